#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "RegistryClass.h"

// A registry held in memory, for the native build and for tests: keys with typed values, names
// compared without regard to case, subkeys enumerated in case-insensitive name order (letters
// compared as upper case) and presence set per device instance.
class MemoryRegistryClass : public RegistryClass {
public:
    // A value as it is stored: its name as first set, its type and its bytes.
    struct ValueData {
        std::string Name;
        uint32_t Type;
        std::vector<uint8_t> Data;
    };
    // A key as the inspection lists it: its path with every name as created, and its values in the
    // order in which they were first set.
    struct KeyListing {
        std::string Path;
        std::vector<ValueData> Values;
    };

    void SetPresent(const char* device, const char* instance, bool present);
    // Room in the key index for count more keys, so that creating them does not grow it step by step.
    void ReserveKeys(size_t count);

    // Inspection without handles.
    bool HasKey(const char* path) const;
    // The type and bytes of value name of the key at path; false when either is missing.
    bool GetValue(const char* path, const char* name, uint32_t& type, std::vector<uint8_t>& data) const;
    // Every key, each one followed by its subkeys in enumeration order (as regedit exports them).
    std::vector<KeyListing> GetKeys() const;

    int32_t OpenKey(const char* path, uint32_t access, KeyHandle& key) override;
    int32_t CreateKey(const char* path, KeyHandle& key) override;
    int32_t EnumerateSubKey(KeyHandle key, uint32_t index, char* name, uint32_t nameSize) override;
    int32_t QueryValue(KeyHandle key, const char* name, uint8_t* data, uint32_t& size) override;
    int32_t SetValue(KeyHandle key, const char* name, uint32_t type, const uint8_t* data,
                     uint32_t size) override;
    int32_t DeleteValue(KeyHandle key, const char* name) override;
    int32_t DeleteKey(KeyHandle key, const char* name) override;
    int32_t CloseKey(KeyHandle key) override;
    bool IsPresent(const char* device, const char* instance) override;

private:
    // A key's values in the order in which they were first set. A few are found by a scan, more
    // through a hash index of their folded names, so that setting or finding one takes the same time
    // however many the key holds. A deleted value leaves a gap, and the gaps are closed once they are
    // as many as the values, so that a deletion does not move all the values after it.
    class ValueList {
    public:
        ValueList() = default;
        // A copy builds its index afresh when it needs one.
        ValueList(const ValueList& other) : Slots(other.Slots), Count(other.Count) {}
        ValueList(ValueList&&) = default;
        ValueList& operator=(const ValueList& other);
        ValueList& operator=(ValueList&&) = default;

        ValueData* Find(const char* name);
        const ValueData* Find(const char* name) const;
        // The value of that name, added after the others when there is none.
        ValueData& FindOrAdd(const char* name);
        // False when there is no value of that name.
        bool Remove(const char* name);
        // The values in order.
        std::vector<ValueData> List() const;

    private:
        using Index = std::unordered_map<std::string, size_t>;  // folded name -> slot

        // The slot of value name, or Slots.size().
        size_t FindSlot(const char* name) const;
        void Close();

        std::vector<std::optional<ValueData>> Slots;  // empty: a deleted value
        size_t Count = 0;                             // the values, without the gaps
        mutable std::unique_ptr<Index> Folded;        // built once the values are too many to scan
    };

    struct KeyData {
        std::string Name;  // the last part of the path as created
        ValueList Values;
    };

    // Folded paths in an order where every key is followed by its subkeys: the backslash sorts
    // before every other character. Paths are looked up as views, so that no lookup makes a string.
    struct PathOrder {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    using KeyMap = std::map<std::string, KeyData, PathOrder>;  // by folded path
    // Where the enumeration of a key's subkeys stands: the index-th subkey, found while the keys
    // were as Generation says.
    struct Cursor {
        uint32_t Index = 0;
        KeyMap::const_iterator SubKey;
        uint64_t Generation = 0;  // 0: none
    };
    // An open key; Key is Keys.end() once the key has been deleted, whatever is created later.
    struct HandleData {
        KeyMap::iterator Key;
        uint32_t Access;
        Cursor Enumeration;
    };

    // The key that handle key has open with at least access; else the status that says why not.
    int32_t FindKey(KeyHandle key, uint32_t access, KeyMap::iterator& found);
    KeyHandle NewHandle(KeyMap::iterator key, uint32_t access);
    // The key at a folded path, or Keys.end().
    KeyMap::iterator Find(std::string_view folded);
    KeyMap::const_iterator Find(std::string_view folded) const;
    // Creates the key at the folded path and the missing keys above it, each named as in path.
    KeyMap::iterator CreateKeys(const char* path, std::string_view folded);
    // The index-th direct subkey of path in enumeration order, or Keys.end().
    KeyMap::const_iterator FindSubKey(const std::string& path, uint32_t index) const;
    // The same, continuing from the cursor when it stands on the subkey before index.
    KeyMap::const_iterator FindSubKey(const std::string& path, uint32_t index, Cursor& cursor) const;
    // The first key after key and the keys below it.
    KeyMap::const_iterator SkipSubTree(KeyMap::const_iterator key) const;
    bool HasSubKeys(const std::string& path) const;
    // The folded device path of an instance; false when it does not fit into a path.
    static bool DevicePath(const char* device, const char* instance, char (&folded)[PathSize]);

    // Every key of Keys by its folded path, which the key's own string holds, and the generation
    // that enumeration cursors are checked against. Both belong to this registry's own keys, so a
    // copy of the registry starts afresh: its index is built at its first lookup, and its generation
    // is one that no cursor has seen.
    struct KeyIndex {
        KeyIndex() = default;
        KeyIndex(const KeyIndex&) {}
        KeyIndex& operator=(const KeyIndex&);
        // A generation of no registry before; it changes whenever a key is created or deleted.
        static uint64_t NewGeneration();

        // The index's nodes come from pools of their own, not one allocation each.
        std::pmr::unsynchronized_pool_resource Nodes;
        std::pmr::unordered_map<std::string_view, KeyMap::const_iterator> Entries{&Nodes};
        uint64_t Generation = NewGeneration();
    };

    KeyMap Keys;
    mutable KeyIndex Index;
    std::map<uintptr_t, HandleData> Handles;
    std::set<std::string, std::less<>> Present;  // folded device paths
    uint64_t NextId = 1;
};
