#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class MemoryRegistryClass;

// A regedit .reg file of keys under HKEY_LOCAL_MACHINE: "Windows Registry Editor Version 5.00" in
// UTF-16LE with a byte order mark, or "REGEDIT4" in the ANSI code page. It holds the file's sections
// in order; reading is strict and leaves the object as it was on failure, writing follows regedit's
// layout. Texts are 8-bit, as the registry's ANSI functions see them: the bytes of an ANSI file as
// they stand, and the text of a UTF-16 file as UTF-8, so that every name and string of it converts
// back to the same UTF-16 (a byte that is not UTF-8 is written as the Latin-1 character it is).
// hex(N) data is carried as it stands.
class RegistryFileClass {
public:
    enum class Format { Unicode, Ansi };

    struct Value {
        std::string Name;      // "" is the key's default value, written @
        bool Deleted = false;  // "name"=-
        uint32_t Type = 0;
        std::vector<uint8_t> Data;  // a string with its terminating zero
        bool operator==(const Value&) const = default;
    };

    struct Section {
        std::string Path;      // below HKEY_LOCAL_MACHINE
        bool Deleted = false;  // [-KEY]: the key and everything below it
        std::vector<Value> Values;
        bool operator==(const Section&) const = default;
    };

    // Why Read refused a file.
    struct Refusal {
        enum class Kind { None, Encoding, Header, Line };
        Kind Reason = Kind::None;
        const char* Encoding = nullptr;  // Encoding: the one the file is in
        size_t Line = 0;                 // Line: its number, from 1
    };

    // The largest file that ReadFile reads, and that a save may write.
    static constexpr size_t MaxFileSize = 64 << 20;

    bool Read(const uint8_t* data, size_t size);
    // The same, saying why a file was refused.
    bool Read(const uint8_t* data, size_t size, Refusal& refusal);
    bool ReadFile(const char* path);
    bool Write(Format format, std::vector<uint8_t>& out) const;
    bool WriteFile(const char* path, Format format) const;

    // Imports the sections into registry in order, as regedit does, and then marks every display
    // instance that a section names present exactly when it has a Control subkey (the volatile key
    // that Windows keeps only under present device instances). False at the first failure.
    bool Apply(MemoryRegistryClass& registry) const;

    // Replaces the sections with registry's keys that have values or no subkeys, each followed by
    // those below it in enumeration order; the keys above them come back as their parents when the
    // document is applied, so that reading what this writes and applying it gives the same keys.
    void Capture(const MemoryRegistryClass& registry);

    // The file last read, in its own format, with the keys that registry holds: the sections of the
    // keys that the file gives exactly as registry holds them are kept byte for byte, comments and
    // layout included, and the keys that differ are written anew (a new key after the sections of
    // the keys above it). Should that not give registry's keys, the whole file is written from them
    // in the form Capture gives. False when a key cannot be written.
    bool Update(const MemoryRegistryClass& registry, std::vector<uint8_t>& out) const;

    // The format of the file last read; Unicode before any.
    Format GetFormat() const { return FileFormat; }
    const std::vector<Section>& GetSections() const { return Sections; }
    void AddSection(const Section& section) { Sections.push_back(section); }

private:
    // The file last read with the sections of the keys that differ from registry's written anew;
    // false when a key cannot be written, or nothing was read.
    bool Patch(const MemoryRegistryClass& registry, std::vector<uint8_t>& out) const;
    // Whether the file bytes gives exactly the keys of registry when applied.
    static bool Reproduces(const std::vector<uint8_t>& bytes, const MemoryRegistryClass& registry);
    // Reads the file bytes and applies it to registry, letting go of the file's sections after.
    static bool ApplyFile(const std::vector<uint8_t>& bytes, MemoryRegistryClass& registry);

    std::vector<Section> Sections;
    std::vector<uint8_t> FileBytes;     // the file last read, as it stands
    std::vector<size_t> SectionStarts;  // where each section's line starts in its code units
    Format FileFormat = Format::Unicode;
};
