#include "RegistryFileClass.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string_view>

#include "MemoryRegistryClass.h"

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

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// A UTF-16 unit as an 8-bit character: Latin-1, or "?" for what it cannot hold.
char ToByte(char16_t c) { return static_cast<char>(c < 0x100 ? c : u'?'); }

std::string ToBytes(UnitView text) {
    std::string bytes;
    for (char16_t c : text) bytes.push_back(ToByte(c));
    return bytes;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); i++) {
        if (Upper(static_cast<uint8_t>(text[i])) != Upper(static_cast<uint8_t>(prefix[i]))) return false;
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

// The file's text as code units: the bytes of an ANSI file, or the UTF-16LE units after the mark.
bool Decode(const uint8_t* data, size_t size, Units& text, Format& format) {
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
        if (size % 2 != 0) return false;
        format = Format::Unicode;
        for (size_t i = 2; i < size; i += 2)
            text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
        return true;
    }
    format = Format::Ansi;
    for (size_t i = 0; i < size; i++) text.push_back(data[i]);
    return true;
}

UnitView TrimEnd(UnitView line) {
    while (!line.empty() && (IsBlank(line.back()) || line.back() == u'\r')) line.remove_suffix(1);
    return line;
}

UnitView TrimStart(UnitView line) {
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    return line;
}

// The lines of text, where a line that ends in a backslash goes on after the leading blanks of the
// next one.
std::vector<Units> LogicalLines(const Units& text) {
    std::vector<Units> lines;
    Units line;
    bool continued = false;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(u'\n', start), text.size());
        UnitView physical = TrimEnd(UnitView(text).substr(start, end - start));
        if (continued) physical = TrimStart(physical);
        continued = !physical.empty() && physical.back() == u'\\';
        if (continued) physical.remove_suffix(1);
        line.append(physical);
        if (!continued) lines.push_back(std::move(line));
        if (!continued) line.clear();
        start = end + 1;
    }
    if (continued) lines.push_back(line);
    return lines;
}

bool HexDigit(char16_t c, uint32_t& digit) {
    c = Upper(c);
    if (c >= u'0' && c <= u'9') {
        digit = c - u'0';
    } else if (c >= u'A' && c <= u'F') {
        digit = c - u'A' + 10;
    } else {
        return false;
    }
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
        if (Text.size() - Pos < word.size()) return false;
        for (size_t i = 0; i < word.size(); i++) {
            if (Upper(Text[Pos + i]) != Upper(static_cast<uint8_t>(word[i]))) return false;
        }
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

private:
    UnitView Text;
    size_t Pos = 0;
};

// The rest of a quoted text whose opening quote was taken; \\ and \" are the escapes.
bool TakeQuoted(Cursor& cursor, std::string& text) {
    for (char16_t c; cursor.TakeUnit(c);) {
        if (c == u'"') return true;
        if (c == u'\\' && (!cursor.TakeUnit(c) || (c != u'\\' && c != u'"'))) return false;
        text.push_back(ToByte(c));
    }
    return false;
}

// Pairs of hexadecimal digits separated by commas, possibly none.
bool TakeHexBytes(Cursor& cursor, std::vector<uint8_t>& data) {
    cursor.SkipBlanks();
    if (cursor.AtEnd()) return true;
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

bool TakeData(Cursor& cursor, Value& value) {
    if (cursor.Take(u'-')) {
        value.Deleted = true;
        return true;
    }
    if (cursor.Take(u'"')) {
        std::string text;
        if (!TakeQuoted(cursor, text)) return false;
        value.Type = RegistryClass::RegSz;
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
bool ParseValue(UnitView line, Value& value) {
    Cursor cursor(line);
    if (!cursor.Take(u'@') && !(cursor.Take(u'"') && TakeQuoted(cursor, value.Name) && !HasZero(value.Name)))
        return false;
    cursor.SkipBlanks();
    if (!cursor.Take(u'=')) return false;
    cursor.SkipBlanks();
    if (!TakeData(cursor, value)) return false;
    cursor.SkipBlanks();
    return cursor.AtEnd();
}

// [HKEY_LOCAL_MACHINE\path] or [-HKEY_LOCAL_MACHINE\path].
bool ParseSection(UnitView line, Section& section) {
    if (line.size() < 2 || line.front() != u'[' || line.back() != u']') return false;
    UnitView inner = line.substr(1, line.size() - 2);
    section.Deleted = !inner.empty() && inner.front() == u'-';
    if (section.Deleted) inner.remove_prefix(1);
    const std::string path = ToBytes(inner);
    if (!StartsWithIgnoringCase(path, Root)) return false;
    section.Path = path.substr(Root.size());
    return IsValidPath(section.Path);
}

// ---- Writing

class TextWriter {
public:
    TextWriter(Format format, std::vector<uint8_t>& out) : Unicode(format == Format::Unicode), Out(out) {
        Out.clear();
        if (Unicode) Out.insert(Out.end(), {0xFF, 0xFE});
    }

    void Put(char c) {
        Out.push_back(static_cast<uint8_t>(c));
        if (Unicode) Out.push_back(0);
        Column++;
    }
    void Put(std::string_view text) {
        for (char c : text) Put(c);
    }
    void EndLine() {
        Put("\r\n");
        Column = 0;
    }
    size_t GetColumn() const { return Column; }

private:
    bool Unicode;
    std::vector<uint8_t>& Out;
    size_t Column = 0;
};

void PutQuoted(TextWriter& writer, std::string_view text) {
    writer.Put('"');
    for (char c : text) {
        if (c == '\\' || c == '"') writer.Put('\\');
        writer.Put(c);
    }
    writer.Put('"');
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

// What a file can hold so that it reads back the same.
bool IsWritable(const Section& section) {
    if (!IsValidPath(section.Path) || HasLineBreak(section.Path)) return false;
    if (section.Deleted && !section.Values.empty()) return false;
    for (const Value& value : section.Values) {
        if (HasLineBreak(value.Name)) return false;
    }
    return true;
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
        return status == RegistryClass::StatusSuccess || RegistryClass::IsAbsent(status);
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

// The device and instance names of a path at or below DISPLAY\<device>\<instance>.
bool FindDisplayInstance(const std::string& path, std::string& device, std::string& instance) {
    const std::string display = std::string(RegistryClass::DisplayKeyPath) + "\\";
    if (!StartsWithIgnoringCase(path, display)) return false;
    const size_t deviceEnd = path.find('\\', display.size());
    if (deviceEnd == std::string::npos) return false;
    const size_t instanceEnd = std::min(path.find('\\', deviceEnd + 1), path.size());
    device = path.substr(display.size(), deviceEnd - display.size());
    instance = path.substr(deviceEnd + 1, instanceEnd - deviceEnd - 1);
    return true;
}

}  // namespace

bool RegistryFileClass::Read(const uint8_t* data, size_t size) {
    if (data == nullptr && size != 0) return false;
    Units text;
    Format format;
    if (!Decode(data, size, text, format)) return false;
    const std::vector<Units> lines = LogicalLines(text);
    if (ToBytes(lines.front()) != Header(format)) return false;
    std::vector<Section> sections;
    for (size_t i = 1; i < lines.size(); i++) {
        const UnitView line = TrimStart(lines[i]);
        if (line.empty() || line.front() == u';') continue;
        if (line.front() == u'[') {
            sections.emplace_back();
            if (!ParseSection(line, sections.back())) return false;
            continue;
        }
        Value value;
        if (sections.empty() || sections.back().Deleted || !ParseValue(line, value)) return false;
        sections.back().Values.push_back(std::move(value));
    }
    Sections = std::move(sections);
    FileFormat = format;
    return true;
}

bool RegistryFileClass::ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return !in.bad() && Read(bytes.data(), bytes.size());
}

bool RegistryFileClass::Write(Format format, std::vector<uint8_t>& out) const {
    for (const Section& section : Sections) {
        if (!IsWritable(section)) return false;
    }
    TextWriter writer(format, out);
    writer.Put(Header(format));
    writer.EndLine();
    writer.EndLine();
    for (const Section& section : Sections) {
        writer.Put(section.Deleted ? "[-" : "[");
        writer.Put(Root);
        writer.Put(section.Path);
        writer.Put(']');
        writer.EndLine();
        for (const Value& value : section.Values) PutValue(writer, value);
        writer.EndLine();
    }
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

void RegistryFileClass::Capture(const MemoryRegistryClass& registry) {
    const std::vector<MemoryRegistryClass::KeyListing> keys = registry.GetKeys();
    Sections.clear();
    for (size_t i = 0; i < keys.size(); i++) {
        const bool hasSubKeys =
            i + 1 < keys.size() && StartsWithIgnoringCase(keys[i + 1].Path, keys[i].Path + "\\");
        if (hasSubKeys && keys[i].Values.empty()) continue;
        Section section{keys[i].Path, false, {}};
        for (const MemoryRegistryClass::ValueData& value : keys[i].Values)
            section.Values.push_back({value.Name, false, value.Type, value.Data});
        Sections.push_back(std::move(section));
    }
}

bool RegistryFileClass::Apply(MemoryRegistryClass& registry) const {
    std::vector<std::string> touched;
    for (const Section& section : Sections) {
        touched.push_back(section.Path);
        const bool applied =
            section.Deleted ? DeleteTree(registry, section.Path, touched) : ApplyValues(registry, section);
        if (!applied) return false;
    }
    for (const std::string& path : touched) {
        std::string device, instance;
        if (!FindDisplayInstance(path, device, instance)) continue;
        char control[RegistryClass::PathSize];
        const bool fits = RegistryClass::FormatPath(
            control, {RegistryClass::DisplayKeyPath, device.c_str(), instance.c_str(), "Control"});
        registry.SetPresent(device.c_str(), instance.c_str(), fits && registry.HasKey(control));
    }
    return true;
}
