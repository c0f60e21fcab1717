/*
 * Keeps a registry in memory: a sorted map from folded path to key, each key holding its name as
 * created and its values. A hash index beside the map finds a key by its full path, and the map's
 * order serves enumeration and listing. Callers open or create a key, work through the handle, and
 * close it; FindKey checks the handle and its access before each such operation. Creating or
 * deleting a key must update the map and the index together and renew the generation, which tells
 * the enumeration cursors in the handles that their position is out of date.
 */
#include "MemoryRegistryClass.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <utility>

#include "model/TextCase.h"

namespace {

// Names compare as their upper-case forms, as the registry orders them.
std::string Fold(const char* text) {
    // A null name counts as the empty name, as it does in FindOrAdd.
    std::string folded = text == nullptr ? "" : text;
    for (char& c : folded) c = ToUpperCase(c);
    return folded;
}

// A valid path folded into a buffer of its own.
class FoldedPath {
public:
    // The text gets no terminator, and the view points into this object, so the object must
    // outlive it. A temporary is enough for a lookup within one expression.
    explicit FoldedPath(const char* path) {
        while (Length < sizeof Text && path[Length] != '\0') {
            Text[Length] = ToUpperCase(path[Length]);
            Length++;
        }
    }
    std::string_view View() const { return {Text, Length}; }

private:
    char Text[RegistryClass::PathSize];
    size_t Length = 0;
};

// Key names separated by single backslashes, fitting into a path buffer.
bool IsValidPath(const char* path) {
    // The checks keep one spelling per path: a doubled, leading or trailing backslash would
    // otherwise name a key with an empty name. The length must leave room for a terminator.
    if (path == nullptr) return false;
    const size_t length = std::strlen(path);
    if (length == 0 || length >= static_cast<size_t>(RegistryClass::PathSize)) return false;
    if (path[0] == '\\' || path[length - 1] == '\\') return false;
    return std::strstr(path, "\\\\") == nullptr;
}

// Up to this many values of a key are found by comparing their names one by one.
constexpr size_t ScannedValues = 8;

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// A backslash sorts before every other character, so the keys below a key follow it without a gap.
// "A\X" comes before "A B" here, while plain character order would put "A B" between "A" and
// "A\X".
bool MemoryRegistryClass::PathOrder::operator()(std::string_view a, std::string_view b) const {
    const size_t common = std::min(a.size(), b.size());
    // Paths share long prefixes: skip the equal ones eight bytes at a time.
    size_t i = 0;
    // The blocks are only tested for equality, so the machine's byte order does not matter. On a
    // difference, i stays at the start of the block and the loop below finds the exact character.
    for (uint64_t x, y; i + sizeof x <= common; i += sizeof x) {
        std::memcpy(&x, a.data() + i, sizeof x);
        std::memcpy(&y, b.data() + i, sizeof y);
        if (x != y) break;
    }
    for (; i < common; i++) {
        if (a[i] == b[i]) continue;
        if (a[i] == '\\' || b[i] == '\\') return a[i] == '\\';
        return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
    }
    // All common characters are equal, so the shorter path comes first: a parent stands before its
    // children.
    return a.size() < b.size();
}

bool MemoryRegistryClass::DevicePath(const char* device, const char* instance, char (&folded)[PathSize]) {
    if (!FormatPath(folded, {"DISPLAY", device, instance})) return false;
    for (char* c = folded; *c != '\0'; c++) *c = ToUpperCase(*c);
    return true;
}

void MemoryRegistryClass::SetPresent(const char* device, const char* instance, bool present) {
    char path[PathSize];
    if (!DevicePath(device, instance, path)) return;
    // Looked up as a view: a string is made only for a path that is added.
    const std::string_view folded(path);
    // The lower bound serves both as the test for an equal path and as the hint for the insertion,
    // so one search does for both. Setting a state that already holds changes nothing.
    const auto found = Present.lower_bound(folded);
    const bool there = found != Present.end() && *found == folded;
    if (present && !there) Present.emplace_hint(found, folded);
    if (!present && there) Present.erase(found);
}

bool MemoryRegistryClass::IsPresent(const char* device, const char* instance) {
    char path[PathSize];
    return DevicePath(device, instance, path) && Present.find(std::string_view(path)) != Present.end();
}

bool MemoryRegistryClass::HasKey(const char* path) const {
    return IsValidPath(path) && Find(FoldedPath(path).View()) != Keys.end();
}

// On failure type and data keep what they held; on success data receives a copy.
bool MemoryRegistryClass::GetValue(const char* path, const char* name, uint32_t& type,
                                   std::vector<uint8_t>& data) const {
    if (!IsValidPath(path)) return false;
    const auto key = Find(FoldedPath(path).View());
    if (key == Keys.end()) return false;
    const ValueData* value = key->second.Values.Find(name);
    if (value == nullptr) return false;
    type = value->Type;
    data = value->Data;
    return true;
}

std::vector<MemoryRegistryClass::KeyListing> MemoryRegistryClass::GetKeys() const {
    std::vector<KeyListing> keys;
    // The depth and listing of each key above the current one: a key's path is its parent's path
    // and its name as created, and every key comes right after the keys above it.
    std::vector<std::pair<size_t, size_t>> above;
    for (const auto& [folded, key] : Keys) {
        // The backslashes in the path give the depth. For "A", "A\B", "C" the depths are 0, 1, 0:
        // at "C" both earlier entries are dropped, so it gets no parent. This relies on every
        // key's parent existing, which CreateKeys and DeleteKey maintain.
        const auto depth = static_cast<size_t>(std::count(folded.begin(), folded.end(), '\\'));
        while (!above.empty() && above.back().first >= depth) above.pop_back();
        std::string path = above.empty() ? key.Name : keys[above.back().second].Path + "\\" + key.Name;
        keys.push_back({std::move(path), key.Values.List()});
        above.emplace_back(depth, keys.size() - 1);
    }
    return keys;
}

// Only the hash index can reserve room; it spares rehashing while many keys are added.
void MemoryRegistryClass::ReserveKeys(size_t count) { Index.Entries.reserve(Keys.size() + count); }

// The entries of the other index hold iterators into the other map, so none are copied. Find fills
// the emptied index from its own map, and the new generation makes older cursors invalid.
MemoryRegistryClass::KeyIndex& MemoryRegistryClass::KeyIndex::operator=(const KeyIndex&) {
    Entries.clear();
    Generation = NewGeneration();
    return *this;
}

// The counter is shared by all registries, so two of them do not get the same generation. Zero is
// not handed out, as the first number is 1.
uint64_t MemoryRegistryClass::KeyIndex::NewGeneration() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

MemoryRegistryClass::KeyMap::iterator MemoryRegistryClass::Find(std::string_view folded) {
    // Without as_const the call would choose this same function and recurse without end.
    const auto key = std::as_const(*this).Find(folded);
    return Keys.erase(key, key);  // the same position, as an iterator that can change the key
}

MemoryRegistryClass::KeyMap::const_iterator MemoryRegistryClass::Find(std::string_view folded) const {
    // Different sizes mean that the index was emptied by an assignment. Additions and deletions
    // change both containers together, so equal sizes mean it is current. A lookup in a const
    // registry can therefore still write to the index.
    if (Index.Entries.size() != Keys.size()) {
        Index.Entries.clear();
        for (auto key = Keys.cbegin(); key != Keys.cend(); ++key) Index.Entries.emplace(key->first, key);
    }
    const auto key = Index.Entries.find(folded);
    return key == Index.Entries.end() ? Keys.end() : key->second;
}

// The deleted key is tested before the access. Every bit asked for must have been granted when the
// handle was made; an access of 0 asks for none and passes for any open handle of an existing key.
int32_t MemoryRegistryClass::FindKey(KeyHandle key, uint32_t access, KeyMap::iterator& found) {
    const auto handle = Handles.find(static_cast<uintptr_t>(key));
    if (handle == Handles.end()) return StatusInvalidHandle;
    found = handle->second.Key;
    if (found == Keys.end()) return StatusKeyDeleted;
    if ((handle->second.Access & access) != access) return StatusAccessDenied;
    return StatusSuccess;
}

RegistryClass::KeyHandle MemoryRegistryClass::NewHandle(KeyMap::iterator key, uint32_t access) {
    const auto handle = static_cast<uintptr_t>(NextId++);
    Handles[handle] = {key, access, {}};
    return static_cast<KeyHandle>(handle);
}

MemoryRegistryClass::KeyMap::const_iterator MemoryRegistryClass::FindSubKey(const std::string& path,
                                                                            uint32_t index) const {
    const std::string prefix = path + "\\";
    uint32_t child = 0;
    for (auto key = Keys.lower_bound(prefix); key != Keys.end() && StartsWith(key->first, prefix); ++key) {
        // Only a direct child has no further backslash after the prefix. With "A\B", "A\B\C" and
        // "A\D" below "A", index 1 passes over "A\B\C" and gives "A\D".
        const bool isChild = key->first.find('\\', prefix.size()) == std::string::npos;
        if (isChild && child++ == index) return key;
    }
    return Keys.end();
}

MemoryRegistryClass::KeyMap::const_iterator MemoryRegistryClass::FindSubKey(const std::string& path,
                                                                            uint32_t index,
                                                                            Cursor& cursor) const {
    KeyMap::const_iterator subKey;
    // The generation is compared first, because after a deletion the cursor's iterator may point
    // to an erased key. With an unchanged generation, the next index continues from the last
    // child; any other index counts from the first child again.
    if (cursor.Generation == Index.Generation && cursor.Index + 1 == index && cursor.SubKey != Keys.end()) {
        subKey = SkipSubTree(cursor.SubKey);
        // The start of the previous child's own path is the parent's path and its backslash, so no
        // string has to be built. A key without that prefix lies beyond the parent, which ends the
        // enumeration.
        const std::string_view prefix(cursor.SubKey->first.data(), path.size() + 1);
        if (subKey != Keys.end() && !std::string_view(subKey->first).starts_with(prefix)) subKey = Keys.end();
    } else {
        subKey = FindSubKey(path, index);
    }
    cursor = {index, subKey, Index.Generation};
    return subKey;
}

// Every key below key follows it at once, as the backslash sorts before every other character. A
// few steps forward pass a small subtree in the keys' own order; a larger one is passed with one
// search for key's path followed by the smallest character of a name, which sorts after the subtree.
MemoryRegistryClass::KeyMap::const_iterator MemoryRegistryClass::SkipSubTree(
    KeyMap::const_iterator key) const {
    constexpr int32_t Steps = 8;
    const std::string_view path = key->first;
    auto next = std::next(key);
    for (int32_t step = 0; step < Steps && next != Keys.end(); step++, ++next) {
        const std::string_view below = next->first;
        // The length test must come first, as it guards the access to the character after path.
        if (below.size() <= path.size() || below[path.size()] != '\\' || !below.starts_with(path))
            return next;
    }
    if (next == Keys.end()) return next;
    // A stored path has at most PathSize - 1 characters, so the added one fits. With ten keys
    // below "A\B", eight steps do not leave the subtree, and the search for "A\B" followed by
    // character 1 lands behind it.
    char bound[PathSize + 1];
    std::memcpy(bound, path.data(), path.size());
    bound[path.size()] = '\x01';
    return Keys.lower_bound(std::string_view(bound, path.size() + 1));
}

bool MemoryRegistryClass::HasSubKeys(const std::string& path) const {
    return FindSubKey(path, 0) != Keys.end();
}

int32_t MemoryRegistryClass::OpenKey(const char* path, uint32_t access, KeyHandle& key) {
    key = KeyHandle::None;
    if (!IsValidPath(path)) return StatusBadPathName;
    const auto found = Find(FoldedPath(path).View());
    if (found == Keys.end()) return StatusFileNotFound;
    // Access is only recorded here; FindKey refuses a call that needs more.
    key = NewHandle(found, access);
    return StatusSuccess;
}

int32_t MemoryRegistryClass::CreateKey(const char* path, KeyHandle& key) {
    key = KeyHandle::None;
    if (!IsValidPath(path)) return StatusBadPathName;
    const FoldedPath folded(path);
    auto found = Find(folded.View());
    if (found == Keys.end()) found = CreateKeys(path, folded.View());
    // The handle carries KeySetValue alone, whether the key was found or just made.
    key = NewHandle(found, KeySetValue);
    return StatusSuccess;
}

// The key itself must be missing. For "A\B\C" where only "A" exists, the search backs up from
// "A\B" to "A" and sets nameStart to 2; the loop then adds "A\B" with the name "B" and "A\B\C"
// with the name "C". Parents are added before children, so no key stands without its parent.
MemoryRegistryClass::KeyMap::iterator MemoryRegistryClass::CreateKeys(const char* path,
                                                                      std::string_view folded) {
    // The deepest key above that exists: the keys are created from there down.
    size_t nameStart = folded.rfind('\\');
    while (nameStart != std::string_view::npos && Find(folded.substr(0, nameStart)) == Keys.end())
        nameStart = nameStart == 0 ? std::string_view::npos : folded.rfind('\\', nameStart - 1);
    nameStart = nameStart == std::string_view::npos ? 0 : nameStart + 1;
    KeyMap::iterator created;
    for (;;) {
        const size_t nameEnd = std::min(folded.find('\\', nameStart), folded.size());
        // The name comes from path, which keeps the caller's case; folding keeps the length, so
        // positions in both texts agree. The hint affects only speed, not where the key goes.
        created = Keys.emplace_hint(Keys.end(), std::string(folded.substr(0, nameEnd)),
                                    KeyData{std::string(path + nameStart, nameEnd - nameStart), {}});
        Index.Entries.emplace(created->first, created);
        Index.Generation = KeyIndex::NewGeneration();
        if (nameEnd == folded.size()) return created;
        nameStart = nameEnd + 1;
    }
}

int32_t MemoryRegistryClass::EnumerateSubKey(KeyHandle key, uint32_t index, char* name, uint32_t nameSize) {
    KeyMap::iterator found;
    if (const int32_t status = FindKey(key, KeyEnumerateSubKeys, found)) return status;
    // FindKey has just found this handle, so the lookup cannot fail. Each handle has its own
    // cursor, so enumerations through different handles do not disturb each other.
    Cursor& cursor = Handles.find(static_cast<uintptr_t>(key))->second.Enumeration;
    const auto subKey = FindSubKey(found->first, index, cursor);
    if (subKey == Keys.end()) return StatusNoMoreItems;
    const std::string& subKeyName = subKey->second.Name;
    // The terminator needs room too: a name of seven characters needs a nameSize of 8.
    if (name == nullptr || subKeyName.size() >= nameSize) return StatusMoreData;
    std::memcpy(name, subKeyName.c_str(), subKeyName.size() + 1);
    return StatusSuccess;
}

int32_t MemoryRegistryClass::QueryValue(KeyHandle key, const char* name, uint8_t* data, uint32_t& size) {
    KeyMap::iterator found;
    if (const int32_t status = FindKey(key, KeyQueryValue, found)) return status;
    const ValueData* value = found->second.Values.Find(name);
    if (value == nullptr) return StatusFileNotFound;
    // A null data counts as no room, which lets a caller ask for the size. For a value of 128
    // bytes and a size of 100, size becomes 128, nothing is copied and StatusMoreData is returned.
    const uint32_t room = data == nullptr ? 0 : size;
    size = static_cast<uint32_t>(value->Data.size());
    if (size > room) return StatusMoreData;
    if (size != 0) std::memcpy(data, value->Data.data(), size);
    return StatusSuccess;
}

int32_t MemoryRegistryClass::SetValue(KeyHandle key, const char* name, uint32_t type, const uint8_t* data,
                                      uint32_t size) {
    KeyMap::iterator found;
    if (const int32_t status = FindKey(key, KeySetValue, found)) return status;
    // A null data with size 0 is accepted and stores an empty value.
    if (data == nullptr && size != 0) return StatusInvalidParameter;
    ValueData& value = found->second.Values.FindOrAdd(name);
    value.Type = type;
    value.Data.assign(data, data + size);
    return StatusSuccess;
}

int32_t MemoryRegistryClass::DeleteValue(KeyHandle key, const char* name) {
    KeyMap::iterator found;
    if (const int32_t status = FindKey(key, KeySetValue, found)) return status;
    return found->second.Values.Remove(name) ? StatusSuccess : StatusFileNotFound;
}

int32_t MemoryRegistryClass::DeleteKey(KeyHandle key, const char* name) {
    KeyMap::iterator found;
    if (const int32_t status = FindKey(key, 0, found)) return status;
    if (!IsValidPath(name)) return StatusBadPathName;
    const auto subKey = Find(found->first + "\\" + Fold(name));
    if (subKey == Keys.end()) return StatusFileNotFound;
    // Deleting a key with subkeys would leave them without a parent, which GetKeys and the
    // enumeration rely on.
    if (HasSubKeys(subKey->first)) return StatusAccessDenied;
    // Handles open on the key are turned to the end of the map, from which FindKey reports
    // StatusKeyDeleted. This must come before the erase, which makes their iterators invalid.
    for (auto& [number, handle] : Handles)
        if (handle.Key == subKey) handle.Key = Keys.end();
    // The index entry goes first, as its path is read from the key that the next line destroys.
    Index.Entries.erase(subKey->first);
    Keys.erase(subKey);
    Index.Generation = KeyIndex::NewGeneration();
    return StatusSuccess;
}

// The key is not looked at, so a handle whose key was deleted can still be closed.
int32_t MemoryRegistryClass::CloseKey(KeyHandle key) {
    return Handles.erase(static_cast<uintptr_t>(key)) == 0 ? StatusInvalidHandle : StatusSuccess;
}

MemoryRegistryClass::ValueList& MemoryRegistryClass::ValueList::operator=(const ValueList& other) {
    Slots = other.Slots;
    Count = other.Count;
    // The name index is not copied; FindSlot builds a new one when a lookup needs it.
    Folded.reset();
    return *this;
}

MemoryRegistryClass::ValueData* MemoryRegistryClass::ValueList::Find(const char* name) {
    const size_t slot = FindSlot(name);
    return slot == Slots.size() ? nullptr : &*Slots[slot];
}

const MemoryRegistryClass::ValueData* MemoryRegistryClass::ValueList::Find(const char* name) const {
    const size_t slot = FindSlot(name);
    return slot == Slots.size() ? nullptr : &*Slots[slot];
}

MemoryRegistryClass::ValueData& MemoryRegistryClass::ValueList::FindOrAdd(const char* name) {
    const size_t slot = FindSlot(name);
    if (slot != Slots.size()) return *Slots[slot];
    Slots.emplace_back(ValueData{name == nullptr ? "" : name, 0, {}});
    Count++;
    // An existing name index must learn the new position, or later lookups would miss the value
    // and add it twice.
    if (Folded != nullptr) Folded->emplace(Fold(name), Slots.size() - 1);
    return *Slots.back();
}

bool MemoryRegistryClass::ValueList::Remove(const char* name) {
    const size_t slot = FindSlot(name);
    if (slot == Slots.size()) return false;
    if (Folded != nullptr) Folded->erase(Fold(name));
    // The slot is emptied but stays, so the positions in the name index remain right and the order
    // of the other values is kept.
    Slots[slot].reset();
    Count--;
    // The list closes up once empty slots outnumber values: of nine slots, the fifth removal
    // leaves five empty against four used. Waiting for that spreads the cost of moving over many
    // removals.
    if (Slots.size() - Count > Count) Close();
    return true;
}

std::vector<MemoryRegistryClass::ValueData> MemoryRegistryClass::ValueList::List() const {
    std::vector<ValueData> values;
    values.reserve(Count);
    for (const std::optional<ValueData>& slot : Slots)
        if (slot) values.push_back(*slot);
    return values;
}

// Gives the slot of the value, or Slots.size() when there is none. Emptied slots count towards the
// limit for scanning. Past it, the first lookup builds the name index, which FindOrAdd and Remove
// then keep current.
size_t MemoryRegistryClass::ValueList::FindSlot(const char* name) const {
    if (Slots.size() <= ScannedValues) {
        for (size_t i = 0; i < Slots.size(); i++)
            if (Slots[i] && EqualsIgnoringCase(Slots[i]->Name.c_str(), name)) return i;
        return Slots.size();
    }
    if (Folded == nullptr) {
        Folded = std::make_unique<Index>();
        Folded->reserve(Count);
        for (size_t i = 0; i < Slots.size(); i++)
            if (Slots[i]) Folded->emplace(Fold(Slots[i]->Name.c_str()), i);
    }
    const auto found = Folded->find(Fold(name));
    return found == Folded->end() ? Slots.size() : found->second;
}

void MemoryRegistryClass::ValueList::Close() {
    Slots.erase(std::remove_if(Slots.begin(), Slots.end(),
                               [](const std::optional<ValueData>& slot) { return !slot.has_value(); }),
                Slots.end());
    // Values have moved to lower positions, so the old name index would point to wrong slots.
    Folded.reset();
}
