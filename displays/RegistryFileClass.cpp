#include "RegistryFileClass.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string_view>
#include <type_traits>

#include "InputFileClass.h"
#include "MemoryRegistryClass.h"
#include "Utf8Class.h"
#include "model/HexDigits.h"
#include "model/TextCase.h"

namespace {

using Format = RegistryFileClass::Format;
using Section = RegistryFileClass::Section;
using Value = RegistryFileClass::Value;
using Units = std::u16string;
using UnitView = std::u16string_view;

constexpr char UnicodeHeader[] = "Windows Registry Editor Version 5.00";
constexpr char AnsiHeader[] = "REGEDIT4";
constexpr std::string_view Root = "HKEY_LOCAL_MACHINE\\";
constexpr uint32_t RegDword = 4;
// A hex line is broken after the first comma that reaches this column.
constexpr size_t WrapColumn = 77;

const char* Header(Format format) { return format == Format::Unicode ? UnicodeHeader : AnsiHeader; }

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Texts are 8-bit: the bytes of an ANSI file as they stand, and the UTF-16 of a Unicode file as
// UTF-8, where an unpaired surrogate takes the three bytes of its code point, so that every text of
// a file converts back to the same units.
bool IsHighSurrogate(uint32_t c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLowSurrogate(uint32_t c) { return c >= 0xDC00 && c < 0xE000; }

std::string ToBytes(UnitView text, Format format) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); i++) {
        uint32_t c = text[i];
        if (format == Format::Ansi) {
            bytes.push_back(static_cast<char>(c));
            continue;
        }
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        Utf8Class::Append(bytes, c);
    }
    return bytes;
}

void AppendUnits(Units& units, std::string_view text, Format format) {
    for (size_t i = 0; i < text.size();) {
        if (format == Format::Ansi) {
            units.push_back(static_cast<uint8_t>(text[i++]));
            continue;
        }
        // A byte that is not UTF-8 stands for itself, as Latin-1.
        bool valid;
        const uint32_t c = Utf8Class::Next(text, i, valid);
        if (c < 0x10000) {
            units.push_back(static_cast<char16_t>(c));
        } else {
            units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
}

// Whether text (bytes or UTF-16 units) starts with prefix, ASCII letters folded.
template <typename Text>
bool StartsWithIgnoringCase(const Text& text, std::string_view prefix) {
    using Unit = std::make_unsigned_t<typename Text::value_type>;
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); i++) {
        if (ToUpperCase(static_cast<Unit>(text[i])) != ToUpperCase(static_cast<uint8_t>(prefix[i])))
            return false;
    }
    return true;
}

// Paths and value names reach the registry as C strings, which a zero character would end.
bool HasZero(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// Key names separated by single backslashes, fitting into a registry path.
bool IsValidPath(std::string_view path) {
    return !path.empty() && path.size() < static_cast<size_t>(RegistryClass::PathSize) &&
           path.front() != '\\' && path.back() != '\\' && path.find("\\\\") == std::string_view::npos &&
           !HasZero(path);
}

// ---- Reading

// The code units of a file's bytes, read where they stand: the bytes of an ANSI file, or the UTF-16LE
// units after the mark.
class FileUnits {
public:
    // False for a UTF-16 file of an odd size.
    bool Open(const uint8_t* data, size_t size, Format& format) {
        if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
            if (size % 2 != 0) return false;
            format = Format::Unicode;
            Data = data + 2;
            Count = size / 2 - 1;
            Wide = true;
            return true;
        }
        format = Format::Ansi;
        Data = data;
        Count = size;
        Wide = false;
        return true;
    }
    size_t Size() const { return Count; }
    // The number of line feeds before end.
    size_t CountLines(size_t end) const {
        size_t lines = 0;
        for (size_t at = Find(u'\n', 0); at < end; at = Find(u'\n', at + 1)) lines++;
        return lines;
    }
    // The first unit c at or after from, or Size().
    size_t Find(char16_t c, size_t from) const {
        if (!Wide) {
            const void* found = from < Count ? std::memchr(Data + from, c, Count - from) : nullptr;
            return found == nullptr ? Count : static_cast<size_t>(static_cast<const uint8_t*>(found) - Data);
        }
        while (from < Count && At(from) != c) from++;
        return from;
    }
    // Appends the units from start to end to out.
    void Append(size_t start, size_t end, Units& out) const {
        const size_t at = out.size();
        out.resize(at + (end - start));
        char16_t* units = out.data() + at;
        if (Wide) {
            for (size_t i = start; i < end; i++) *units++ = At(i);
        } else {
            for (size_t i = start; i < end; i++) *units++ = Data[i];
        }
    }

private:
    char16_t At(size_t i) const {
        return Wide ? static_cast<char16_t>(Data[2 * i] | Data[2 * i + 1] << 8)
                    : static_cast<char16_t>(Data[i]);
    }

    const uint8_t* Data = nullptr;
    size_t Count = 0;
    bool Wide = false;
};

// The encoding that the first bytes of a file show, when a regedit file is never in it: null for
// UTF-16LE with its mark and for 8-bit text.
const char* FindForeignEncoding(const uint8_t* data, size_t size) {
    struct Mark {
        std::string_view Start;
        const char* Encoding;
    };
    static constexpr Mark Marks[] = {
        {std::string_view("\xFF\xFE\0\0", 4), "UTF-32LE"},
        {std::string_view("\0\0\xFE\xFF", 4), "UTF-32BE"},
        {"\xEF\xBB\xBF", "UTF-8 with a byte order mark"},
        {"\xFE\xFF", "UTF-16BE"},
    };
    const std::string_view start(reinterpret_cast<const char*>(data), std::min<size_t>(size, 4));
    for (const Mark& mark : Marks)
        if (start.starts_with(mark.Start)) return mark.Encoding;
    if (start.starts_with("\xFF\xFE")) return nullptr;
    if (start.size() >= 2 && (start[0] == '\0') != (start[1] == '\0'))
        return start[0] == '\0' ? "UTF-16BE without a byte order mark" : "UTF-16LE without a byte order mark";
    return nullptr;
}

UnitView TrimEnd(UnitView line) {
    while (!line.empty() && (IsBlank(line.back()) || line.back() == u'\r')) line.remove_suffix(1);
    return line;
}

UnitView TrimStart(UnitView line) {
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    return line;
}

bool IsComment(UnitView line) {
    line = TrimStart(line);
    return !line.empty() && line.front() == u';';
}

// Hands every line of text to take(start, line), with where it starts in the text, until take
// returns false; the line is valid during the call. A line that ends in a backslash goes on after the
// leading blanks of the next one; a comment ends at its own line end. Each line is converted into
// one buffer, which grows to the longest line, and a joined line is built in another.
template <typename Take>
bool ForEachLogicalLine(const FileUnits& text, const Take& take) {
    Units joined, units;
    size_t lineStart = 0;
    bool continued = false;
    for (size_t start = 0; start <= text.Size();) {
        const size_t end = text.Find(u'\n', start);
        units.clear();
        text.Append(start, end, units);
        UnitView physical = TrimEnd(UnitView(units));
        const bool starts = !continued;
        if (starts) lineStart = start;
        if (!starts) physical = TrimStart(physical);
        continued = !physical.empty() && physical.back() == u'\\' && !(starts && IsComment(physical));
        if (continued) physical.remove_suffix(1);
        if (continued || !starts) joined.append(physical);
        if (!continued) {
            if (!take(lineStart, starts ? physical : UnitView(joined))) return false;
            joined.clear();
        }
        start = end + 1;
    }
    return !continued || take(lineStart, UnitView(joined));
}

bool HexDigit(char16_t c, uint32_t& digit) {
    const int32_t value = c < 0x80 ? HexValue(static_cast<char>(c)) : -1;
    if (value < 0) return false;
    digit = static_cast<uint32_t>(value);
    return true;
}

// Reads a line from left to right; every step checks the end.
class Cursor {
public:
    explicit Cursor(UnitView text) : Text(text) {}

    bool AtEnd() const { return Pos == Text.size(); }
    bool Take(char16_t c) {
        if (AtEnd() || Text[Pos] != c) return false;
        Pos++;
        return true;
    }
    bool TakeUnit(char16_t& c) {
        if (AtEnd()) return false;
        c = Text[Pos++];
        return true;
    }
    // The word, with letters of either case.
    bool TakeWord(std::string_view word) {
        if (!StartsWithIgnoringCase(Rest(), word)) return false;
        Pos += word.size();
        return true;
    }
    bool TakeHexDigit(uint32_t& digit) {
        if (AtEnd() || !HexDigit(Text[Pos], digit)) return false;
        Pos++;
        return true;
    }
    // One to maxDigits hexadecimal digits.
    bool TakeHexNumber(size_t maxDigits, uint32_t& number) {
        number = 0;
        size_t digits = 0;
        for (uint32_t digit; TakeHexDigit(digit);) {
            if (++digits > maxDigits) return false;
            number = number << 4 | digit;
        }
        return digits > 0;
    }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(Text[Pos])) Pos++;
    }
    // The units not yet taken.
    UnitView Rest() const { return Text.substr(Pos); }
    void Skip(size_t units) { Pos += units; }

private:
    UnitView Text;
    size_t Pos = 0;
};

// The rest of a quoted text whose opening quote was taken; \\ and \" are the escapes.
bool TakeQuoted(Cursor& cursor, Format format, std::string& text) {
    // A text without escapes converts from the line as it stands.
    const UnitView rest = cursor.Rest();
    const size_t end = rest.find_first_of(u"\\\"");
    if (end != UnitView::npos && rest[end] == u'"') {
        text = ToBytes(rest.substr(0, end), format);
        cursor.Skip(end + 1);
        return true;
    }
    Units units;
    for (char16_t c; cursor.TakeUnit(c);) {
        if (c == u'"') {
            text = ToBytes(units, format);
            return true;
        }
        if (c == u'\\' && (!cursor.TakeUnit(c) || (c != u'\\' && c != u'"'))) return false;
        units.push_back(c);
    }
    return false;
}

// Pairs of hexadecimal digits separated by commas, possibly none.
bool TakeHexBytes(Cursor& cursor, std::vector<uint8_t>& data) {
    cursor.SkipBlanks();
    if (cursor.AtEnd()) return true;
    // Every byte but the last takes two digits and a comma: room for as many as the rest can hold.
    data.reserve(data.size() + (cursor.Rest().size() + 1) / 3);
    for (;;) {
        uint32_t high, low;
        if (!cursor.TakeHexDigit(high) || !cursor.TakeHexDigit(low)) return false;
        data.push_back(static_cast<uint8_t>(high << 4 | low));
        cursor.SkipBlanks();
        if (cursor.AtEnd()) return true;
        if (!cursor.Take(u',')) return false;
        cursor.SkipBlanks();
    }
}

bool TakeData(Cursor& cursor, Format format, Value& value) {
    if (cursor.Take(u'-')) {
        value.Deleted = true;
        return true;
    }
    if (cursor.Take(u'"')) {
        std::string text;
        if (!TakeQuoted(cursor, format, text)) return false;
        value.Type = RegistryClass::RegSz;
        value.Data.reserve(text.size() + 1);
        value.Data.assign(text.begin(), text.end());
        value.Data.push_back(0);
        return true;
    }
    if (cursor.TakeWord("dword:")) {
        uint32_t number;
        if (!cursor.TakeHexNumber(8, number)) return false;
        value.Type = RegDword;
        for (int32_t i = 0; i < 4; i++) value.Data.push_back(static_cast<uint8_t>(number >> 8 * i));
        return true;
    }
    if (!cursor.TakeWord("hex")) return false;
    value.Type = RegistryClass::RegBinary;
    if (cursor.Take(u'(') && !(cursor.TakeHexNumber(8, value.Type) && cursor.Take(u')'))) return false;
    return cursor.Take(u':') && TakeHexBytes(cursor, value.Data);
}

// "name"=data or @=data.
bool ParseValue(UnitView line, Format format, Value& value) {
    Cursor cursor(line);
    if (!cursor.Take(u'@') &&
        !(cursor.Take(u'"') && TakeQuoted(cursor, format, value.Name) && !HasZero(value.Name)))
        return false;
    cursor.SkipBlanks();
    if (!cursor.Take(u'=')) return false;
    cursor.SkipBlanks();
    if (!TakeData(cursor, format, value)) return false;
    cursor.SkipBlanks();
    return cursor.AtEnd();
}

// [HKEY_LOCAL_MACHINE\path] or [-HKEY_LOCAL_MACHINE\path].
bool ParseSection(UnitView line, Format format, Section& section) {
    if (line.size() < 2 || line.front() != u'[' || line.back() != u']') return false;
    UnitView inner = line.substr(1, line.size() - 2);
    section.Deleted = !inner.empty() && inner.front() == u'-';
    if (section.Deleted) inner.remove_prefix(1);
    // The root is ASCII, which no other unit converts to: the rest of the line is the path.
    if (!StartsWithIgnoringCase(inner, Root)) return false;
    section.Path = ToBytes(inner.substr(Root.size()), format);
    return IsValidPath(section.Path);
}

// ---- Writing

// Writes the units of a file's text; 8-bit texts are converted as the format has them.
class TextWriter {
public:
    TextWriter(Format format, Units& out) : FileFormat(format), Out(out) {}

    void Put(char c) { Put(std::string_view(&c, 1)); }
    void Put(std::string_view text) {
        const size_t before = Out.size();
        AppendUnits(Out, text, FileFormat);
        Column += Out.size() - before;
    }
    void EndLine() {
        Put("\r\n");
        Column = 0;
    }
    size_t GetColumn() const { return Column; }

private:
    Format FileFormat;
    Units& Out;
    size_t Column = 0;
};

// The bytes of a file's text: UTF-16LE after its mark, or one byte per unit.
void Encode(Format format, UnitView text, std::vector<uint8_t>& out) {
    out.clear();
    if (format == Format::Unicode) out.insert(out.end(), {0xFF, 0xFE});
    for (char16_t c : text) {
        out.push_back(static_cast<uint8_t>(c));
        if (format == Format::Unicode) out.push_back(static_cast<uint8_t>(c >> 8));
    }
}

void PutQuoted(TextWriter& writer, std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') quoted.push_back('\\');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    writer.Put(quoted);
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// A string that can be written in quotes: one terminating zero and no line break.
bool IsPlainString(const Value& value) {
    if (value.Type != RegistryClass::RegSz || value.Data.empty() || value.Data.back() != 0) return false;
    const std::string_view text(reinterpret_cast<const char*>(value.Data.data()), value.Data.size() - 1);
    return text.find('\0') == std::string_view::npos && !HasLineBreak(text);
}

void PutHex(TextWriter& writer, const Value& value) {
    char text[16];
    if (value.Type == RegistryClass::RegBinary) {
        writer.Put("hex:");
    } else {
        std::snprintf(text, sizeof text, "hex(%x):", static_cast<unsigned>(value.Type));
        writer.Put(text);
    }
    for (size_t i = 0; i < value.Data.size(); i++) {
        std::snprintf(text, sizeof text, "%02x", value.Data[i]);
        writer.Put(text);
        if (i + 1 == value.Data.size()) break;
        writer.Put(',');
        if (writer.GetColumn() >= WrapColumn) {
            writer.Put('\\');
            writer.EndLine();
            writer.Put("  ");
        }
    }
}

void PutValue(TextWriter& writer, const Value& value) {
    if (value.Name.empty()) {
        writer.Put('@');
    } else {
        PutQuoted(writer, value.Name);
    }
    writer.Put('=');
    if (value.Deleted) {
        writer.Put('-');
    } else if (IsPlainString(value)) {
        PutQuoted(writer,
                  std::string_view(reinterpret_cast<const char*>(value.Data.data()), value.Data.size() - 1));
    } else if (value.Type == RegDword && value.Data.size() == 4) {
        const uint32_t number =
            value.Data[0] | value.Data[1] << 8 | value.Data[2] << 16 | value.Data[3] << 24;
        char text[16];
        std::snprintf(text, sizeof text, "dword:%08x", static_cast<unsigned>(number));
        writer.Put(text);
    } else {
        PutHex(writer, value);
    }
    writer.EndLine();
}

// The text as it reads back from a file of the format.
std::string AsReadBack(std::string_view text, Format format) {
    Units units;
    AppendUnits(units, text, format);
    return ToBytes(units, format);
}

// What a file of the format can hold so that it reads back the same.
bool IsWritable(const Section& section, Format format) {
    const std::string path = AsReadBack(section.Path, format);
    if (!IsValidPath(path) || HasLineBreak(path)) return false;
    if (section.Deleted && !section.Values.empty()) return false;
    for (const Value& value : section.Values) {
        if (HasLineBreak(value.Name)) return false;
    }
    return true;
}

void PutSection(TextWriter& writer, const Section& section) {
    writer.Put(section.Deleted ? "[-" : "[");
    writer.Put(Root);
    writer.Put(section.Path);
    writer.Put(']');
    writer.EndLine();
    for (const Value& value : section.Values) PutValue(writer, value);
    writer.EndLine();
}

// ---- Applying

using KeyHandle = RegistryClass::KeyHandle;

// Deletes the key at path with everything below it, noting the paths of the keys deleted.
bool DeleteTree(RegistryClass& registry, const std::string& path, std::vector<std::string>& deleted) {
    KeyHandle key;
    const int32_t opened = registry.OpenKey(path.c_str(), RegistryClass::KeyEnumerateSubKeys, key);
    if (RegistryClass::IsAbsent(opened)) return true;
    if (opened != RegistryClass::StatusSuccess) return false;
    char name[RegistryClass::PathSize];
    bool emptied = true;
    while (emptied && registry.EnumerateSubKey(key, 0, name, sizeof name) == RegistryClass::StatusSuccess) {
        emptied = DeleteTree(registry, path + "\\" + name, deleted);
    }
    registry.CloseKey(key);
    const size_t cut = path.rfind('\\');
    if (!emptied || cut == std::string::npos) return false;
    KeyHandle parent;
    if (registry.OpenKey(path.substr(0, cut).c_str(), RegistryClass::KeySetValue, parent) != 0) return false;
    const int32_t status = registry.DeleteKey(parent, path.c_str() + cut + 1);
    registry.CloseKey(parent);
    if (status != RegistryClass::StatusSuccess) return false;
    deleted.push_back(path);
    return true;
}

bool ApplyValue(RegistryClass& registry, KeyHandle key, const Value& value) {
    if (value.Deleted) {
        const int32_t status = registry.DeleteValue(key, value.Name.c_str());
        return RegistryClass::IsDoneOrAbsent(status);
    }
    if (value.Data.size() > UINT32_MAX) return false;
    return registry.SetValue(key, value.Name.c_str(), value.Type, value.Data.data(),
                             static_cast<uint32_t>(value.Data.size())) == RegistryClass::StatusSuccess;
}

bool ApplyValues(RegistryClass& registry, const Section& section) {
    KeyHandle key;
    if (registry.CreateKey(section.Path.c_str(), key) != RegistryClass::StatusSuccess) return false;
    bool applied = true;
    for (size_t i = 0; applied && i < section.Values.size(); i++)
        applied = ApplyValue(registry, key, section.Values[i]);
    registry.CloseKey(key);
    return applied;
}

// The device and instance names of a path at or below DISPLAY\<device>\<instance>, each as a C string
// in a buffer that the path fits into.
bool FindDisplayInstance(std::string_view path, char (&device)[RegistryClass::PathSize],
                         char (&instance)[RegistryClass::PathSize]) {
    constexpr std::string_view display = RegistryClass::DisplayKeyPath;
    if (path.size() >= sizeof device || path.size() <= display.size() || path[display.size()] != '\\' ||
        !StartsWithIgnoringCase(path, display))
        return false;
    const size_t deviceStart = display.size() + 1;
    const size_t deviceEnd = path.find('\\', deviceStart);
    if (deviceEnd == std::string_view::npos) return false;
    const size_t instanceEnd = std::min(path.find('\\', deviceEnd + 1), path.size());
    const std::string_view deviceName = path.substr(deviceStart, deviceEnd - deviceStart);
    const std::string_view instanceName = path.substr(deviceEnd + 1, instanceEnd - deviceEnd - 1);
    deviceName.copy(device, deviceName.size());
    device[deviceName.size()] = '\0';
    instanceName.copy(instance, instanceName.size());
    instance[instanceName.size()] = '\0';
    return true;
}

// Marks display instances present exactly when they have a Control subkey, once the registry holds
// its final keys. Consecutive paths of one instance mark it once, as they would mark it the same.
class PresenceMarker {
public:
    explicit PresenceMarker(MemoryRegistryClass& registry) : Registry(registry) {}

    // The instance at or above path.
    void Mark(std::string_view path) {
        char device[RegistryClass::PathSize], instance[RegistryClass::PathSize];
        if (!FindDisplayInstance(path, device, instance)) return;
        if (Marked && std::strcmp(device, Device) == 0 && std::strcmp(instance, Instance) == 0) return;
        char control[RegistryClass::PathSize];
        const bool fits =
            RegistryClass::FormatPath(control, {RegistryClass::DisplayKeyPath, device, instance, "Control"});
        Registry.SetPresent(device, instance, fits && Registry.HasKey(control));
        std::strcpy(Device, device);
        std::strcpy(Instance, instance);
        Marked = true;
    }

private:
    MemoryRegistryClass& Registry;
    bool Marked = false;
    char Device[RegistryClass::PathSize] = {};
    char Instance[RegistryClass::PathSize] = {};
};

// ---- Updating

using Listing = MemoryRegistryClass::KeyListing;
using Listings = std::map<std::string, const Listing*>;  // by folded path

std::string FoldPath(std::string_view path) {
    std::string folded(path);
    for (char& c : folded) c = static_cast<char>(ToUpperCase(static_cast<uint8_t>(c)));
    return folded;
}

Listings ByFoldedPath(const std::vector<Listing>& keys) {
    Listings listings;
    for (const Listing& key : keys) listings[FoldPath(key.Path)] = &key;
    return listings;
}

bool SameValues(const Listing& a, const Listing& b) {
    return std::equal(a.Values.begin(), a.Values.end(), b.Values.begin(), b.Values.end(),
                      [](const MemoryRegistryClass::ValueData& x, const MemoryRegistryClass::ValueData& y) {
                          return x.Name == y.Name && x.Type == y.Type && x.Data == y.Data;
                      });
}

bool IsBelow(const std::string& path, const std::string& ancestor) {
    return path.size() > ancestor.size() && path.compare(0, ancestor.size(), ancestor) == 0 &&
           path[ancestor.size()] == '\\';
}

// A file's text with the sections of some keys written anew from a registry and the rest kept as
// they stand, comments and layout included.
class TextPatch {
public:
    TextPatch(const FileUnits& text, const std::vector<size_t>& starts, const std::vector<Section>& sections,
              Format format)
        : Text(text), Starts(starts), Sections(sections), FileFormat(format) {
        for (size_t i = 0; i < Sections.size(); i++) Folded.push_back(FoldPath(Sections[i].Path));
        for (size_t i = 0; i < Sections.size(); i++) LastSection[Folded[i]] = i;
    }

    // The text that gives the keys of after, where before holds the keys that the text gives.
    bool Make(const std::vector<Listing>& before, const std::vector<Listing>& after, Units& out) {
        Old = ByFoldedPath(before);
        Now = ByFoldedPath(after);
        FindKeysToRewrite();
        for (const Listing& key : after) {
            const std::string folded = FoldPath(key.Path);
            if (Rewrite.count(folded) != 0 && LastSection.count(folded) == 0)
                NewKeys[InsertionPoint(folded)].push_back(folded);
        }
        TextWriter writer(FileFormat, out);
        out.clear();
        Text.Append(0, Starts.empty() ? Text.Size() : Starts[0], out);
        bool written = true;
        for (size_t i = 0; i < Sections.size(); i++) {
            const bool rewritten = Rewrite.count(Folded[i]) != 0;
            const size_t end = i + 1 < Starts.size() ? Starts[i + 1] : Text.Size();
            if (!rewritten || Sections[i].Deleted) Text.Append(Starts[i], end, out);
            if (rewritten && LastSection[Folded[i]] == i && Now.count(Folded[i]) != 0)
                written = written && PutKey(writer, out, Folded[i]);
            for (const std::string& key : NewKeys[i]) written = written && PutKey(writer, out, key);
        }
        for (const std::string& key : NewKeys[Sections.size()]) written = written && PutKey(writer, out, key);
        return written;
    }

private:
    // The keys whose values differ, that came or went, and the parents that only their sections made.
    void FindKeysToRewrite() {
        for (const auto& [path, key] : Old) {
            const auto now = Now.find(path);
            if (now == Now.end() || !SameValues(*key, *now->second)) Rewrite.insert(path);
        }
        for (const auto& [path, key] : Now)
            if (Old.count(path) == 0) Rewrite.insert(path);
        for (const std::string& path : std::set<std::string>(Rewrite)) {
            const size_t cut = path.rfind('\\');
            if (Now.count(path) != 0 || cut == std::string::npos) continue;
            const std::string parent = path.substr(0, cut);
            if (Now.count(parent) != 0 && !IsKeptBySections(parent)) Rewrite.insert(parent);
        }
    }

    // Whether a kept section makes the key, or a key below it.
    bool IsKeptBySections(const std::string& key) const {
        for (size_t i = 0; i < Sections.size(); i++) {
            const bool kept = !Sections[i].Deleted && Rewrite.count(Folded[i]) == 0;
            if (kept && (Folded[i] == key || IsBelow(Folded[i], key))) return true;
        }
        return false;
    }

    // After the last section of the key's nearest ancestor, or at the end.
    size_t InsertionPoint(const std::string& key) const {
        size_t point = Sections.size(), depth = 0;
        for (size_t i = 0; i < Sections.size(); i++) {
            if (Sections[i].Deleted || !IsBelow(key, Folded[i]) || Folded[i].size() < depth) continue;
            point = i;
            depth = Folded[i].size();
        }
        return point;
    }

    bool PutKey(TextWriter& writer, Units& out, const std::string& folded) {
        const Listing& key = *Now.at(folded);
        Section section{key.Path, false, {}};
        for (const MemoryRegistryClass::ValueData& value : key.Values)
            section.Values.push_back({value.Name, false, value.Type, value.Data});
        if (!IsWritable(section, FileFormat)) return false;
        if (!out.empty() && out.back() != u'\n') writer.EndLine();
        PutSection(writer, section);
        return true;
    }

    const FileUnits& Text;
    const std::vector<size_t>& Starts;
    const std::vector<Section>& Sections;
    Format FileFormat;
    std::vector<std::string> Folded;            // the sections' paths
    std::map<std::string, size_t> LastSection;  // the last section of each path
    Listings Old, Now;
    std::set<std::string> Rewrite;
    std::map<size_t, std::vector<std::string>> NewKeys;  // by the section they follow
};

}  // namespace

bool RegistryFileClass::Read(const uint8_t* data, size_t size) {
    Refusal refusal;
    return Read(data, size, refusal);
}

bool RegistryFileClass::Read(const uint8_t* data, size_t size, Refusal& refusal) {
    refusal = {};
    if (data == nullptr && size != 0) return false;
    FileUnits text;
    Format format;
    refusal.Encoding = FindForeignEncoding(data, size);
    if (refusal.Encoding == nullptr && !text.Open(data, size, format))
        refusal.Encoding = "UTF-16LE of an odd number of bytes";
    if (refusal.Encoding != nullptr) {
        refusal.Reason = Refusal::Kind::Encoding;
        return false;
    }
    std::vector<Section> sections;
    std::vector<size_t> starts;
    bool header = true;
    size_t lineStart = 0;
    const bool read = ForEachLogicalLine(text, [&](size_t start, UnitView whole) {
        lineStart = start;
        if (header) {
            header = false;
            return ToBytes(whole, format) == Header(format);
        }
        const UnitView line = TrimStart(whole);
        if (line.empty() || line.front() == u';') return true;
        if (line.front() == u'[') {
            sections.emplace_back();
            starts.push_back(start);
            return ParseSection(line, format, sections.back());
        }
        Value value;
        if (sections.empty() || sections.back().Deleted || !ParseValue(line, format, value)) return false;
        sections.back().Values.push_back(std::move(value));
        return true;
    });
    if (!read) {
        refusal.Reason = lineStart == 0 ? Refusal::Kind::Header : Refusal::Kind::Line;
        refusal.Line = text.CountLines(lineStart) + 1;
        if (refusal.Reason == Refusal::Kind::Header && format == Format::Ansi &&
            StartsWithIgnoringCase(std::string_view(reinterpret_cast<const char*>(data), size),
                                   UnicodeHeader)) {
            refusal.Reason = Refusal::Kind::Encoding;
            refusal.Encoding = "8-bit text, with the header of a UTF-16 file";
        }
        return false;
    }
    Sections = std::move(sections);
    SectionStarts = std::move(starts);
    FileBytes.assign(data, data + size);
    FileFormat = format;
    return true;
}

bool RegistryFileClass::ReadFile(const char* path) {
    std::vector<uint8_t> bytes;
    return InputFileClass::Read(path, MaxFileSize, bytes) == InputFileClass::Result::Read &&
           Read(bytes.data(), bytes.size());
}

bool RegistryFileClass::Write(Format format, std::vector<uint8_t>& out) const {
    for (const Section& section : Sections) {
        if (!IsWritable(section, format)) return false;
    }
    Units text;
    TextWriter writer(format, text);
    writer.Put(Header(format));
    writer.EndLine();
    writer.EndLine();
    for (const Section& section : Sections) PutSection(writer, section);
    Encode(format, text, out);
    return true;
}

bool RegistryFileClass::WriteFile(const char* path, Format format) const {
    std::vector<uint8_t> bytes;
    if (!Write(format, bytes)) return false;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

bool RegistryFileClass::Update(const MemoryRegistryClass& registry, std::vector<uint8_t>& out) const {
    if (Patch(registry, out) && Reproduces(out, registry)) return true;
    RegistryFileClass captured;
    captured.Capture(registry);
    return captured.Write(FileFormat, out);
}

// The keys of the file and its text go once the patched text is made, before it is checked.
bool RegistryFileClass::Patch(const MemoryRegistryClass& registry, std::vector<uint8_t>& out) const {
    // Sections added after reading have no text of their own.
    if (SectionStarts.size() != Sections.size()) return false;
    MemoryRegistryClass before;
    // The sections' starts count the code units of the file's text.
    FileUnits units;
    Format format;
    Units text;
    if (!units.Open(FileBytes.data(), FileBytes.size(), format) || !Apply(before) ||
        !TextPatch(units, SectionStarts, Sections, FileFormat)
             .Make(before.GetKeys(), registry.GetKeys(), text))
        return false;
    Encode(FileFormat, text, out);
    return true;
}

bool RegistryFileClass::Reproduces(const std::vector<uint8_t>& bytes, const MemoryRegistryClass& registry) {
    MemoryRegistryClass applied;
    if (!ApplyFile(bytes, applied)) return false;
    RegistryFileClass expected, actual;
    expected.Capture(registry);
    actual.Capture(applied);
    return actual.GetSections() == expected.GetSections();
}

bool RegistryFileClass::ApplyFile(const std::vector<uint8_t>& bytes, MemoryRegistryClass& registry) {
    RegistryFileClass file;
    return file.Read(bytes.data(), bytes.size()) && file.Apply(registry);
}

void RegistryFileClass::Capture(const MemoryRegistryClass& registry) {
    // The listing's texts and bytes move into the sections.
    std::vector<MemoryRegistryClass::KeyListing> keys = registry.GetKeys();
    Sections.clear();
    for (size_t i = 0; i < keys.size(); i++) {
        const bool hasSubKeys =
            i + 1 < keys.size() && StartsWithIgnoringCase(keys[i + 1].Path, keys[i].Path + "\\");
        if (hasSubKeys && keys[i].Values.empty()) continue;
        Section section{std::move(keys[i].Path), false, {}};
        section.Values.reserve(keys[i].Values.size());
        for (MemoryRegistryClass::ValueData& value : keys[i].Values)
            section.Values.push_back({std::move(value.Name), false, value.Type, std::move(value.Data)});
        Sections.push_back(std::move(section));
    }
}

bool RegistryFileClass::Apply(MemoryRegistryClass& registry) const {
    // The keys that [-KEY] sections deleted; a presence depends only on the keys there are at the
    // end, so the instances of the sections and of these are marked in any order.
    std::vector<std::string> deleted;
    registry.ReserveKeys(Sections.size());
    for (const Section& section : Sections) {
        const bool applied =
            section.Deleted ? DeleteTree(registry, section.Path, deleted) : ApplyValues(registry, section);
        if (!applied) return false;
    }
    PresenceMarker presence(registry);
    for (const Section& section : Sections) presence.Mark(section.Path);
    for (const std::string& path : deleted) presence.Mark(path);
    return true;
}
