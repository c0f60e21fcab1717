/*
 * Drives RegistryFileClass with file images built in memory and checks what comes back. Header and
 * FileBytes turn a text body into a file, Read turns its bytes into sections, and Apply plays
 * those onto an in-memory registry. From there Capture builds sections from the registry again, or
 * Update merges the registry's changes into the text that was read. Results are compared as
 * sections or as exact bytes, so a change in wrapping, spacing, order or blank lines breaks the
 * expectations.
 */
#include "displays/RegistryFileClass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "displays/MemoryRegistryClass.h"
#include "tests/displays/ScratchFile.h"
#include "tests/support/FailingRegistryClass.h"

namespace {

using Format = RegistryFileClass::Format;
using Bytes = std::vector<uint8_t>;
// Fails calls on demand and counts the keys left open.
using FailingMemoryRegistry = FailingRegistryClass<MemoryRegistryClass>;

const std::string Instance = "SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\VLT0001\\1&inst";
// Left without its closing bracket so that a test can append "]" or "\Control]". Key.substr(1)
// drops the opening bracket for a deletion line, which begins with "[-".
const std::string Key = "[HKEY_LOCAL_MACHINE\\" + Instance;

// The bytes of a file: UTF-16LE with its mark for text of 8-bit characters (taken as Latin-1), or
// the text itself.
Bytes FileBytes(Format format, const std::string& text) {
    Bytes bytes;
    if (format == Format::Ansi) return Bytes(text.begin(), text.end());
    bytes = {0xFF, 0xFE};
    // The cast makes 0xE9 the pair E9 00 whether char is signed or not.
    for (char c : text) bytes.insert(bytes.end(), {static_cast<uint8_t>(c), 0});
    return bytes;
}

// Both headers end in the blank line before the first section. Header and encoding belong
// together: Read refuses the ANSI header in UTF-16 text, and the reverse.
std::string Header(Format format) {
    return format == Format::Unicode ? "Windows Registry Editor Version 5.00\r\n\r\n" : "REGEDIT4\r\n\r\n";
}

// Bytes 0 to 255 under "EDID" and three bytes under a long name, wrapped as reg export wraps them.
const std::string WrappedHex =
    "\"EDID\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\r\n"
    "  16,17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,2b,2c,2d,2e,\\\r\n"
    "  2f,30,31,32,33,34,35,36,37,38,39,3a,3b,3c,3d,3e,3f,40,41,42,43,44,45,46,47,\\\r\n"
    "  48,49,4a,4b,4c,4d,4e,4f,50,51,52,53,54,55,56,57,58,59,5a,5b,5c,5d,5e,5f,60,\\\r\n"
    "  61,62,63,64,65,66,67,68,69,6a,6b,6c,6d,6e,6f,70,71,72,73,74,75,76,77,78,79,\\\r\n"
    "  7a,7b,7c,7d,7e,7f,80,81,82,83,84,85,86,87,88,89,8a,8b,8c,8d,8e,8f,90,91,92,\\\r\n"
    "  93,94,95,96,97,98,99,9a,9b,9c,9d,9e,9f,a0,a1,a2,a3,a4,a5,a6,a7,a8,a9,aa,ab,\\\r\n"
    "  ac,ad,ae,af,b0,b1,b2,b3,b4,b5,b6,b7,b8,b9,ba,bb,bc,bd,be,bf,c0,c1,c2,c3,c4,\\\r\n"
    "  c5,c6,c7,c8,c9,ca,cb,cc,cd,ce,cf,d0,d1,d2,d3,d4,d5,d6,d7,d8,d9,da,db,dc,dd,\\\r\n"
    "  de,df,e0,e1,e2,e3,e4,e5,e6,e7,e8,e9,ea,eb,ec,ed,ee,ef,f0,f1,f2,f3,f4,f5,f6,\\\r\n"
    "  f7,f8,f9,fa,fb,fc,fd,fe,ff\r\n"
    "\"LongNameeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee"
    "eeeeeeeeeeeeeeeeeeeeee\"=hex:01,\\\r\n"
    "  02,03\r\n";

// A file in the form regedit writes, after its header.
const std::string Canonical =
    Key + "]\r\n\"DeviceDesc\"=\"%1;Office \\\"A\\\" \\\\ Monitor\"\r\n\r\n" + Key + "\\Control]\r\n\r\n" +
    Key + "\\Device Parameters]\r\n" + WrappedHex + "\r\n" + Key +
    "\\Device Parameters\\EDID_OVERRIDE]\r\n@=\"Office\"\r\n\"D\"=dword:0000abcd\r\n"
    "\"Q\"=hex(b):01,00,00,00,00,00,00,00\r\n\"Z\"=hex:\r\n\"Gone\"=-\r\n\r\n"
    "[-HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\VLT0002]\r\n\r\n";

// A file in the form Capture gives: keys with values or without subkeys, each before its subkeys.
const std::string Captured =
    Key + "]\r\n\"DeviceDesc\"=\"%1;Office\"\r\n\r\n" + Key + "\\Control]\r\n\r\n" + Key +
    "\\Device Parameters]\r\n" + WrappedHex + "\r\n" + Key +
    "\\Device Parameters\\EDID_OVERRIDE]\r\n\"1\"=hex:02,03\r\n@=\"Office\"\r\n\"D\"=dword:0000abcd\r\n"
    "\"Q\"=hex(b):01,00,00,00,00,00,00,00\r\n\"Z\"=hex:\r\n\r\n" +
    Key + " 2\\Device Parameters]\r\n\r\n";

// A refused text only marks the test as failed here, and the caller goes on with the file as it
// is. The byte buffer dies on return, so the file must hold for itself whatever a later Update
// copies from the text.
RegistryFileClass ReadText(Format format, const std::string& text) {
    RegistryFileClass file;
    const Bytes bytes = FileBytes(format, Header(format) + text);
    EXPECT_TRUE(file.Read(bytes.data(), bytes.size())) << text;
    return file;
}

// A missing value fails the test by itself, so an empty result that passes is a value with no
// bytes. Setting the type to 0 first keeps one left by an earlier call from satisfying a later
// check.
Bytes ValueOf(const MemoryRegistryClass& registry, const std::string& path, const char* name,
              uint32_t& type) {
    Bytes data;
    type = 0;
    EXPECT_TRUE(registry.GetValue(path.c_str(), name, type, data)) << path << " " << name;
    return data;
}

// Copies by length, so a zero at the end counts. Callers pass std::string("Office", 7) to take in
// the literal's terminator, which the registry data holds too.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

}  // namespace

// Needs Canonical to be in exactly the form Write gives. Its wrapping follows a width: the 11
// characters of "EDID"=hex: and 22 bytes at three characters each make 77, and the backslash makes
// 78. A continued line has 2 spaces and 25 bytes, again 77 and 1. The long name is past that width
// already, yet its first byte stays on its line.
TEST(RegistryFileClass, WritesWhatItReadsByteForByte) {
    for (Format format : {Format::Unicode, Format::Ansi}) {
        const Bytes bytes = FileBytes(format, Header(format) + Canonical);
        RegistryFileClass file;
        ASSERT_TRUE(file.Read(bytes.data(), bytes.size()));
        Bytes written;
        ASSERT_TRUE(file.Write(format, written));
        EXPECT_EQ(written, bytes);
    }
}

TEST(RegistryFileClass, AppliesValuesDeletionsAndPresence) {
    FailingMemoryRegistry registry;
    RegistryClass::KeyHandle key;
    // Both keys hold what the file deletes, so the checks at the end see real removals. The first
    // lies two levels below the deleted VLT0002, so a whole tree has to go; the second must lose
    // just its value "Gone".
    for (const char* path : {"SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\VLT0002\\a&b\\Device Parameters",
                             "SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\VLT0001\\1&inst\\Device Parameters\\"
                             "EDID_OVERRIDE"}) {
        ASSERT_EQ(registry.CreateKey(path, key), 0);
        const uint8_t byte = 7;
        ASSERT_EQ(registry.SetValue(key, "Gone", RegistryClass::RegBinary, &byte, 1), 0);
        ASSERT_EQ(registry.CloseKey(key), 0);
    }
    registry.SetPresent("VLT0002", "a&b", true);

    ASSERT_TRUE(ReadText(Format::Unicode, Canonical).Apply(registry));
    uint32_t type;
    // The lower-case name finds "DeviceDesc", as value names match without regard to case. The
    // text is 23 characters once its escapes are undone, and 24 takes in the closing zero.
    EXPECT_EQ(ValueOf(registry, Instance, "devicedesc", type),
              Text(std::string("%1;Office \"A\" \\ Monitor", 24)));
    EXPECT_EQ(type, RegistryClass::RegSz);
    Bytes edid(256);
    for (int32_t i = 0; i < 256; i++) edid[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(ValueOf(registry, Instance + "\\Device Parameters", "EDID", type), edid);
    EXPECT_EQ(type, RegistryClass::RegBinary);
    const std::string override = Instance + "\\Device Parameters\\EDID_OVERRIDE";
    EXPECT_EQ(ValueOf(registry, override, "", type), Text(std::string("Office", 7)));
    // dword:0000abcd is stored low byte first as CD AB 00 00 under type 4. The hex(b) value keeps
    // its bytes as listed, and b is the hexadecimal 11 of its type.
    EXPECT_EQ(ValueOf(registry, override, "D", type), (Bytes{0xCD, 0xAB, 0, 0}));
    EXPECT_EQ(type, 4u);
    EXPECT_EQ(ValueOf(registry, override, "Q", type), (Bytes{1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(type, 11u);
    EXPECT_EQ(ValueOf(registry, override, "Z", type), Bytes{});
    Bytes data;
    EXPECT_FALSE(registry.GetValue(override.c_str(), "Gone", type, data));
    EXPECT_FALSE(registry.HasKey("SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\VLT0002"));
    EXPECT_TRUE(registry.HasKey("SYSTEM\\CurrentControlSet\\Enum\\DISPLAY"));
    // Nothing calls SetPresent for this instance: it counts as present because the file gives it a
    // Control key.
    EXPECT_TRUE(registry.IsPresent("VLT0001", "1&inst"));
    EXPECT_FALSE(registry.IsPresent("VLT0002", "a&b"));
    // The setup closed its own handles, so a count above zero would be a key Apply left open.
    EXPECT_EQ(registry.GetOpenKeyCount(), 0);
}

// The last section tests the order. Comparing whole paths as text would put "1&inst 2" before
// "1&inst\Control", as a space is below a backslash, but subkeys must directly follow their own
// key. Values keep the order in which they were set, with "1" ahead of the unnamed one.
TEST(RegistryFileClass, CapturesWhatItAppliedByteForByte) {
    for (Format format : {Format::Unicode, Format::Ansi}) {
        const Bytes bytes = FileBytes(format, Header(format) + Captured);
        RegistryFileClass file;
        ASSERT_TRUE(file.Read(bytes.data(), bytes.size()));
        EXPECT_EQ(file.GetFormat(), format);
        MemoryRegistryClass registry;
        ASSERT_TRUE(file.Apply(registry));
        RegistryFileClass captured;
        captured.Capture(registry);
        Bytes written;
        ASSERT_TRUE(captured.Write(file.GetFormat(), written));
        EXPECT_EQ(written, bytes);
    }
}

// A key gets a section if it has values or has no subkeys. SYSTEM and SYSTEM\Tree have subkeys and
// no values, so applying the sections below them makes them again.
TEST(RegistryFileClass, CaptureLeavesOutOnlyTheKeysThatApplyingCreatesAnyway) {
    MemoryRegistryClass registry;
    RegistryClass::KeyHandle key;
    // The third path is spelt in lower case but must join the Tree that exists. The expected
    // "SYSTEM\Tree\Values" keeps the first spelling of the shared part and takes the last name as
    // given here.
    for (const char* path : {"SYSTEM\\Empty", "SYSTEM\\Tree\\Leaf", "system\\tree\\Values"}) {
        ASSERT_EQ(registry.CreateKey(path, key), 0);
        ASSERT_EQ(registry.CloseKey(key), 0);
    }
    ASSERT_EQ(registry.OpenKey("SYSTEM\\TREE\\VALUES", RegistryClass::KeySetValue, key), 0);
    ASSERT_EQ(registry.SetValue(key, "v", RegistryClass::RegSz, reinterpret_cast<const uint8_t*>("ab"), 2),
              0);
    ASSERT_EQ(registry.CloseKey(key), 0);
    RegistryFileClass file;
    file.Capture(registry);
    const std::vector<RegistryFileClass::Section> expected = {
        {"SYSTEM\\Empty", false, {}},
        {"SYSTEM\\Tree\\Leaf", false, {}},
        {"SYSTEM\\Tree\\Values", false, {{"v", false, RegistryClass::RegSz, {'a', 'b'}}}},
    };
    EXPECT_EQ(file.GetSections(), expected);

    Bytes written;
    ASSERT_TRUE(file.Write(Format::Unicode, written));
    RegistryFileClass read;
    ASSERT_TRUE(read.Read(written.data(), written.size()));
    MemoryRegistryClass again;
    ASSERT_TRUE(read.Apply(again));
    std::vector<std::string> paths, pathsAgain;
    for (const auto& listing : registry.GetKeys()) paths.push_back(listing.Path);
    for (const auto& listing : again.GetKeys()) pathsAgain.push_back(listing.Path);
    EXPECT_EQ(pathsAgain, paths);
    RegistryFileClass capturedAgain;
    capturedAgain.Capture(again);
    EXPECT_EQ(capturedAgain.GetSections(), expected);
}

TEST(RegistryFileClass, AnInstanceIsPresentExactlyWhileItHasAControlKey) {
    MemoryRegistryClass registry;
    // Cutting the last 6 characters of Key removes "1&inst" and lets "2&inst" take its place. That
    // second instance has a subkey but no Control, so it must count as absent.
    ASSERT_TRUE(ReadText(Format::Ansi, Key + "]\r\n\r\n" + Key + "\\Control]\r\n" +
                                           Key.substr(0, Key.size() - 6) + "2&inst\\Device Parameters]\r\n")
                    .Apply(registry));
    EXPECT_TRUE(registry.IsPresent("VLT0001", "1&inst"));
    EXPECT_FALSE(registry.IsPresent("VLT0001", "2&inst"));
    // A second file applied to the same registry deletes the Control key alone, so presence ends
    // while the instance key remains.
    ASSERT_TRUE(ReadText(Format::Ansi, "[-" + Key.substr(1) + "\\Control]\r\n").Apply(registry));
    EXPECT_FALSE(registry.IsPresent("VLT0001", "1&inst"));
    EXPECT_TRUE(registry.HasKey(Instance.c_str()));
}

// The loose text has lone line feeds, a lower-case root, spaces round the equals sign and the
// commas, tabs before a continued line and a two-digit dword. hex(3) names the type that plain hex
// stands for. Sections are compared because the bytes differ, and they must not depend on the
// format either.
TEST(RegistryFileClass, ReadsTheLooserFormsRegeditAccepts) {
    const RegistryFileClass loose =
        ReadText(Format::Ansi, "; a comment\n  \t\n[hkey_local_machine\\" + Instance +
                                   "]  \n  \"DeviceDesc\" = \"Office\"\n"
                                   "\"EDID\"=hex(3):00, 01 ,02,\\\n\t\t03,04\n@=dword:1f\n");
    const RegistryFileClass strict =
        ReadText(Format::Unicode, Key +
                                      "]\r\n\"DeviceDesc\"=\"Office\"\r\n\"EDID\"=hex:00,01,02,03,04\r\n"
                                      "@=dword:0000001f\r\n\r\n");
    EXPECT_EQ(loose.GetSections(), strict.GetSections());
}

// A backslash joins lines inside a hex value but must not do so in a comment. If it did, the first
// comment would swallow the key line and the second would swallow "V". The real continuation still
// has to give the bytes 1 and 2.
TEST(RegistryFileClass, ACommentEndsAtItsLineEvenAfterABackslash) {
    const RegistryFileClass file =
        ReadText(Format::Ansi,
                 "; ends in a backslash \\\r\n" + Key + "]\r\n  ; again\\\r\n\"V\"=hex:01,\\\r\n  02\r\n");
    ASSERT_EQ(file.GetSections().size(), 1u);
    EXPECT_EQ(file.GetSections()[0].Path, Instance);
    EXPECT_EQ(file.GetSections()[0].Values.at(0).Data, (Bytes{1, 2}));
}

TEST(RegistryFileClass, RefusesMalformedFilesAndKeepsWhatItHad) {
    struct Case {
        const char* Name;
        Bytes File;
    };
    const std::string unicode = Header(Format::Unicode);
    const std::string value = Key + "]\r\n\"V\"=";
    std::vector<Case> cases = {
        {"empty", {}},
        {"no header", FileBytes(Format::Ansi, Key + "]\r\n")},
        {"other header", FileBytes(Format::Ansi, "REGEDIT5\r\n")},
        {"ANSI header in UTF-16", FileBytes(Format::Unicode, Header(Format::Ansi))},
        {"UTF-16 header in ANSI", FileBytes(Format::Ansi, unicode)},
        {"odd UTF-16 size",
         [&] {
             Bytes bytes = FileBytes(Format::Unicode, unicode);
             bytes.push_back('x');
             return bytes;
         }()},
    };
    // Bodies carry no header because each one runs in both formats. Embedded zeros are built with
    // std::string(1, '\0'), since a zero inside a literal would end the text there. The nine-digit
    // dword and type hold small numbers, so the count of digits gets them refused, not the value.
    const std::pair<const char*, std::string> bodies[] = {
        {"value before any key", "\"V\"=\"x\"\r\n"},
        {"value in a deleted key", "[-" + Key.substr(1) + "]\r\n\"V\"=\"x\"\r\n"},
        {"other root", "[HKEY_CURRENT_USER\\Software]\r\n"},
        {"root alone", "[HKEY_LOCAL_MACHINE]\r\n"},
        {"root and backslash", "[HKEY_LOCAL_MACHINE\\]\r\n"},
        {"empty key name", Key + "\\\\Control]\r\n"},
        {"trailing backslash", Key + "\\]\r\n"},
        {"no closing bracket", Key + "\r\n"},
        {"text after the bracket", Key + "] x\r\n"},
        {"path too long", "[HKEY_LOCAL_MACHINE\\" + std::string(256, 'k') + "]\r\n"},
        {"zero in a key name", Key + std::string(1, '\0') + "]\r\n"},
        {"unnamed without @", Key + "]\r\n=\"x\"\r\n"},
        {"unterminated name", Key + "]\r\n\"V=\"x\"\r\n"},
        {"zero in a value name", Key + "]\r\n\"V" + std::string(1, '\0') + "\"=\"x\"\r\n"},
        {"no equals sign", Key + "]\r\n\"V\"\"x\"\r\n"},
        {"unterminated string", value + "\"x\r\n"},
        {"unknown escape", value + "\"a\\nb\"\r\n"},
        {"escape at the end", value + "\"a\\\r\n"},
        {"text after a string", value + "\"x\" y\r\n"},
        {"text after a deletion", value + "- x\r\n"},
        {"unknown type word", value + "qword:1\r\n"},
        {"dword of nine digits", value + "dword:000000001\r\n"},
        {"dword without digits", value + "dword:\r\n"},
        {"dword with a letter", value + "dword:0000000g\r\n"},
        {"single hex digit", value + "hex:0\r\n"},
        {"three hex digits", value + "hex:000\r\n"},
        {"not a hex digit", value + "hex:0g\r\n"},
        {"trailing comma", value + "hex:00,\r\n"},
        {"continuation at the end", value + "hex:00,\\\r\n"},
        {"double comma", value + "hex:00,,01\r\n"},
        {"missing colon", value + "hex 00\r\n"},
        {"unclosed type", value + "hex(3:00\r\n"},
        {"empty type", value + "hex():00\r\n"},
        {"type of nine digits", value + "hex(000000003):00\r\n"},
    };
    for (const auto& [name, body] : bodies) {
        cases.push_back({name, FileBytes(Format::Unicode, unicode + body)});
        cases.push_back({name, FileBytes(Format::Ansi, Header(Format::Ansi) + body)});
    }
    // One file object goes through all the cases, so each refusal must also leave it fit for the
    // next read. Starting from Canonical gives it sections that a half-finished parse would
    // disturb.
    RegistryFileClass file = ReadText(Format::Unicode, Canonical);
    const std::vector<RegistryFileClass::Section> before = file.GetSections();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // For the empty case data() may be null, so Read has to cope with a null pointer and size
        // 0 and still refuse.
        EXPECT_FALSE(file.Read(c.File.data(), c.File.size()));
        EXPECT_EQ(file.GetSections(), before);
    }
}

// Cuts the file at each byte and asks no particular answer of Read, only that what it accepts
// survives a round trip. Sections are compared and not bytes, as a cut can leave a short form: a
// dword cut to 0000ab is written back as 000000ab.
TEST(RegistryFileClass, WhatAnyTruncationReadsWritesBackTheSame) {
    const Bytes bytes = FileBytes(Format::Unicode, Header(Format::Unicode) + Canonical);
    int32_t accepted = 0;
    for (size_t size = 0; size <= bytes.size(); size++) {
        const Bytes prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        RegistryFileClass file;
        if (!file.Read(prefix.data(), prefix.size())) continue;
        accepted++;
        Bytes written;
        ASSERT_TRUE(file.Write(Format::Unicode, written)) << size;
        RegistryFileClass again;
        ASSERT_TRUE(again.Read(written.data(), written.size())) << size;
        EXPECT_EQ(again.GetSections(), file.GetSections()) << size;
    }
    // Without this floor the test would pass if Read refused nearly all prefixes and the checks
    // above hardly ran. The "EDID" list alone offers 256 cuts right after a whole byte.
    EXPECT_GT(accepted, 100);
}

// The quoted form stands for text with one zero, at its end, and dword: for exactly four bytes.
// Other data would change on reading back: {'a', 'b'} in quotes would gain a zero, and a line
// break would split the line. hex(1) and hex(4) keep both type and bytes.
TEST(RegistryFileClass, WritesValuesThatQuotesCannotHoldAsHex) {
    struct Case {
        const char* Name;
        uint32_t Type;
        Bytes Data;
        const char* Line;
    };
    const Case cases[] = {
        {"string with a line break", RegistryClass::RegSz, {'a', '\n', 'b', 0}, "\"V\"=hex(1):61,0a,62,00"},
        {"string without its zero", RegistryClass::RegSz, {'a', 'b'}, "\"V\"=hex(1):61,62"},
        {"string with an inner zero", RegistryClass::RegSz, {'a', 0, 'b', 0}, "\"V\"=hex(1):61,00,62,00"},
        {"empty string data", RegistryClass::RegSz, {}, "\"V\"=hex(1):"},
        {"short dword", 4, {1, 2, 3}, "\"V\"=hex(4):01,02,03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (Format format : {Format::Unicode, Format::Ansi}) {
            RegistryFileClass file;
            file.AddSection({Instance, false, {{"V", false, c.Type, c.Data}}});
            Bytes written;
            ASSERT_TRUE(file.Write(format, written));
            EXPECT_EQ(written, FileBytes(format, Header(format) + Key + "]\r\n" + c.Line + "\r\n\r\n"));
            RegistryFileClass again;
            ASSERT_TRUE(again.Read(written.data(), written.size()));
            EXPECT_EQ(again.GetSections(), file.GetSections());
        }
    }
}

// UTF-16LE bytes of a text given as code units.
Bytes Utf16(const std::u16string& text) {
    Bytes bytes = {0xFF, 0xFE};
    // Works on units and not characters, so a surrogate pair gives four bytes and a lone surrogate
    // passes as it is.
    for (char16_t c : text)
        bytes.insert(bytes.end(), {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8)});
    return bytes;
}

// The same text stands as key name, value name and string, so all three are converted both ways.
// U+1F5B5 is the pair D83D DDB5 in the file and F0 9F 96 B5 in a section. A lone D800 is held as
// ED A0 80, which strict UTF-8 does not allow but which lets the same unit be written again.
TEST(RegistryFileClass, TextsOfAUnicodeFileAreUTF8AndWriteBackAsTheSameUnits) {
    struct Case {
        const char* Name;
        std::u16string Text;  // in the key name, the value name and the string
        std::string Bytes;    // as the sections hold it
    };
    const Case cases[] = {
        {"latin-1", u"\u00E9cran",
         "\xC3\xA9"
         "cran"},
        {"CJK", u"\u663E\u793A\u5668", "\xE6\x98\xBE\xE7\xA4\xBA\xE5\x99\xA8"},
        {"beyond the BMP", u"\U0001F5B5", "\xF0\x9F\x96\xB5"},
        {"unpaired surrogates", u"\xDC00x\xD800", "\xED\xB0\x80x\xED\xA0\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::u16string key = u"[HKEY_LOCAL_MACHINE\\SYSTEM\\" + c.Text + u"]\r\n";
        const Bytes bytes = Utf16(u"Windows Registry Editor Version 5.00\r\n\r\n" + key + u"\"" + c.Text +
                                  u"\"=\"" + c.Text + u"\"\r\n\r\n");
        RegistryFileClass file;
        ASSERT_TRUE(file.Read(bytes.data(), bytes.size()));
        const RegistryFileClass::Section& section = file.GetSections().at(0);
        EXPECT_EQ(section.Path, "SYSTEM\\" + c.Bytes);
        EXPECT_EQ(section.Values.at(0).Name, c.Bytes);
        Bytes data(c.Bytes.begin(), c.Bytes.end());
        data.push_back(0);
        EXPECT_EQ(section.Values.at(0).Data, data);
        Bytes written;
        ASSERT_TRUE(file.Write(Format::Unicode, written));
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(written.data()), written.size() / 2),
                  std::u16string(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2));
    }
}

// E9 opens a three-byte UTF-8 sequence, but x follows after 9B, and the C3 at the end has no
// second byte. So each byte becomes a unit of its own: E9 00, 9B 00, 78 00, C3 00.
TEST(RegistryFileClass, BytesThatAreNotUTF8AreWrittenToAUnicodeFileAsLatin1) {
    RegistryFileClass file;
    file.AddSection({Instance, false, {{"V", false, RegistryClass::RegSz, {0xE9, 0x9B, 'x', 0xC3, 0}}}});
    Bytes written;
    ASSERT_TRUE(file.Write(Format::Unicode, written));
    EXPECT_EQ(written, FileBytes(Format::Unicode,
                                 Header(Format::Unicode) + Key + "]\r\n\"V\"=\"\xE9\x9Bx\xC3\"\r\n\r\n"));
    // The vector still holds the Unicode file, so Write has to replace its content and not append
    // to it.
    ASSERT_TRUE(file.Write(Format::Ansi, written));
    EXPECT_EQ(written,
              FileBytes(Format::Ansi, Header(Format::Ansi) + Key + "]\r\n\"V\"=\"\xE9\x9Bx\xC3\"\r\n\r\n"));
}

// The text of these sections would be refused or misread: no key below the root, an empty name
// between two backslashes, a name broken over two lines, a value under a deleted key. Write must
// fail instead.
TEST(RegistryFileClass, WriteRefusesSectionsThatCannotBeReadBack) {
    const RegistryFileClass::Section sections[] = {
        {"", false, {}},
        {"a\\\\b", false, {}},
        {"a\nb", false, {}},
        {Instance, true, {{"V", true, 0, {}}}},
        {Instance, false, {{"a\r\nb", false, RegistryClass::RegBinary, {}}}},
    };
    for (const RegistryFileClass::Section& section : sections) {
        RegistryFileClass file;
        file.AddSection(section);
        Bytes written;
        EXPECT_FALSE(file.Write(Format::Unicode, written)) << section.Path;
    }
}

// Whatever step fails, Apply has to report it and close what it has open at that moment. "delete
// key fails" strikes at b&1, inside the tree of VLT0002, when the deletion is already under way.
// In the last case "none" names nothing the test creates, so the refusal has to come from deleting
// a key directly below the root.
TEST(RegistryFileClass, ApplyStopsAtTheFirstFailureWithEveryKeyClosed) {
    using Operation = FailingMemoryRegistry::Operation;
    const std::string deletion =
        "[-HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\VLT0002]\r\n";
    struct Case {
        const char* Name;
        std::string Body;
        Operation Kind;
        const char* FailName;
    };
    const Case cases[] = {
        {"create fails", Key + "]\r\n\"V\"=\"x\"\r\n", Operation::CreateKey, nullptr},
        {"set fails", Key + "]\r\n\"V\"=\"x\"\r\n\"W\"=\"y\"\r\n", Operation::SetValue, "V"},
        {"delete value fails", Key + "]\r\n\"V\"=-\r\n", Operation::DeleteValue, nullptr},
        {"delete key fails", deletion, Operation::DeleteKey, "b&1"},
        {"enumerate fails", deletion, Operation::EnumerateSubKey, nullptr},
        {"key below the root", "[-HKEY_LOCAL_MACHINE\\SYSTEM]\r\n", Operation::CloseKey, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FailingMemoryRegistry registry;
        RegistryClass::KeyHandle key;
        ASSERT_EQ(registry.CreateKey("SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\VLT0002\\b&1\\Control", key),
                  0);
        ASSERT_EQ(registry.CloseKey(key), 0);
        ASSERT_EQ(registry.CreateKey(Instance.c_str(), key), 0);
        ASSERT_EQ(
            registry.SetValue(key, "V", RegistryClass::RegSz, reinterpret_cast<const uint8_t*>("old"), 4), 0);
        ASSERT_EQ(registry.CloseKey(key), 0);
        // Set after the setup, or the setup's own CreateKey and SetValue calls could be the ones
        // to fail.
        registry.Fail({c.Kind, RegistryClass::StatusAccessDenied, 0, c.FailName});
        EXPECT_FALSE(ReadText(Format::Ansi, c.Body).Apply(registry));
        EXPECT_EQ(registry.GetOpenKeyCount(), 0);
    }
}

// Reads as Unicode and writes as ANSI: the sections carry over, and only the header and the
// encoding change.
TEST(RegistryFileClass, WritesAndReadsFiles) {
    ScratchFile scratch("registry.reg");
    const RegistryFileClass file = ReadText(Format::Unicode, Canonical);
    ASSERT_TRUE(file.WriteFile(scratch.GetPath().c_str(), Format::Ansi));
    EXPECT_EQ(Text(scratch.Read()), FileBytes(Format::Ansi, Header(Format::Ansi) + Canonical));
    RegistryFileClass again;
    ASSERT_TRUE(again.ReadFile(scratch.GetPath().c_str()));
    EXPECT_EQ(again.GetSections(), file.GetSections());
    EXPECT_FALSE(again.ReadFile("no-such-folder/registry.reg"));
    EXPECT_FALSE(file.WriteFile("no-such-folder/registry.reg", Format::Unicode));
}

// A file as people and other programs leave it: comments, loose spacing, keys of other vendors
// with names beyond Latin-1, a localised description and a key that is only a parent.
const std::u16string Instance16 =
    u"[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\VLT0001\\1&inst";
const std::u16string Vendor16 =
    u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\\u5382\u5546\\\u8BBE\u7F6E]\r\n\"\u540D\u79F0\"="
    u"\"\u663E\u793A\u5668\"\r\n\r\n";
// Holds forms that Write would not give: a comment, spaces round an equals sign, a continued line
// indented by four spaces, a short dword, and a section for DISPLAY, which Capture would leave out
// as a mere parent. Update therefore has to copy the kept parts from the text that was read.
const std::u16string Messy16 = u"Windows Registry Editor Version 5.00\r\n\r\n; kept as it is \\\r\n" +
                               Vendor16 +
                               u"[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Enum\\DISPLAY]\r\n\r\n" +
                               Instance16 + u"]\r\n\"DeviceDesc\" = \"%1;\u30E2\u30CB\u30BF\u30FC\"\r\n\r\n" +
                               Instance16 + u"\\Device Parameters]\r\n\"EDID\"=hex:00,\\\r\n    01\r\n\r\n" +
                               Instance16 + u"\\Device Parameters\\EDID_OVERRIDE]\r\n\"0\"=hex:05\r\n\r\n" +
                               u"[HKEY_LOCAL_MACHINE\\SYSTEM\\\u4E2D\u6587]\r\n@=dword:1\r\n";

TEST(RegistryFileClass, UpdateKeepsTheSectionsOfUnchangedKeysByteForByte) {
    const std::string parameters = Instance + "\\Device Parameters";
    const std::string override = parameters + "\\EDID_OVERRIDE";
    const std::u16string parameters16 = Instance16 + u"\\Device Parameters]\r\n";
    const std::u16string oldParameters = parameters16 + u"\"EDID\"=hex:00,\\\r\n    01\r\n\r\n";
    const std::u16string oldOverride =
        Instance16 + u"\\Device Parameters\\EDID_OVERRIDE]\r\n\"0\"=hex:05\r\n\r\n";
    const uint8_t byte = 9;
    struct Case {
        const char* Name;
        std::function<void(MemoryRegistryClass&)> Change;
        std::u16string Before, After;  // what the change replaces in the file
    };
    const Case cases[] = {
        {"nothing changed", [](MemoryRegistryClass&) {}, u"", u""},
        {"a value set",
         [&](MemoryRegistryClass& registry) {
             RegistryClass::KeyHandle key;
             ASSERT_EQ(registry.OpenKey(parameters.c_str(), RegistryClass::KeySetValue, key), 0);
             // One changed value rewrites its whole section in the form Write gives, so the odd
             // indent goes with the old data.
             ASSERT_EQ(registry.SetValue(key, "EDID", RegistryClass::RegBinary, &byte, 1), 0);
             registry.CloseKey(key);
         },
         oldParameters, parameters16 + u"\"EDID\"=hex:09\r\n\r\n"},
        {"a key deleted",
         [&](MemoryRegistryClass& registry) {
             RegistryClass::KeyHandle key;
             ASSERT_EQ(registry.OpenKey(parameters.c_str(), RegistryClass::KeySetValue, key), 0);
             ASSERT_EQ(registry.DeleteKey(key, "EDID_OVERRIDE"), 0);
             registry.CloseKey(key);
         },
         oldOverride, u""},
        {"a key created below a kept one",
         [&](MemoryRegistryClass& registry) {
             RegistryClass::KeyHandle key;
             // The new section is expected directly after that of its parent, not at the end of
             // the file.
             ASSERT_EQ(registry.CreateKey((override + "\\Modes").c_str(), key), 0);
             ASSERT_EQ(registry.SetValue(key, "M", RegistryClass::RegBinary, &byte, 1), 0);
             registry.CloseKey(key);
         },
         oldOverride,
         oldOverride + Instance16 + u"\\Device Parameters\\EDID_OVERRIDE\\Modes]\r\n\"M\"=hex:09\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Bytes bytes = Utf16(Messy16);
        RegistryFileClass file;
        ASSERT_TRUE(file.Read(bytes.data(), bytes.size()));
        MemoryRegistryClass registry;
        // Apply comes first so that the registry starts as the file describes it, and the change
        // is the one difference Update finds.
        ASSERT_TRUE(file.Apply(registry));
        c.Change(registry);
        std::u16string expected = Messy16;
        // If Before were not in the text, find would give npos and replace would throw, so a
        // mistyped case cannot pass unseen.
        if (!c.Before.empty()) expected.replace(expected.find(c.Before), c.Before.size(), c.After);
        Bytes updated;
        ASSERT_TRUE(file.Update(registry, updated));
        EXPECT_EQ(updated, Utf16(expected));
    }
}

// An ANSI file's bytes of 0x80 and above, in comments and strings, are its own units: the sections
// that Update keeps come back as they stand.
TEST(RegistryFileClass, UpdateKeepsTheBytesOfAnAnsiFileAsTheyStand) {
    const std::string parameters = Key + "\\Device Parameters]\r\n";
    const std::string oldParameters = parameters + "\"EDID\"=hex:00,\\\r\n    01\r\n\r\n";
    // FF and 80 are not valid UTF-8, so a conversion on the way could alter them. The comment
    // after "DeviceDesc" must stay when the section below it is rewritten.
    const std::string messy = "REGEDIT4\r\n\r\n; caf\xE9 \xFF\x80 kept\r\n" + Key +
                              "]\r\n\"DeviceDesc\" = \"%1;\xC9"
                              "cran\"\r\n; \xA0\r\n\r\n" +
                              oldParameters;
    const uint8_t byte = 9;
    const struct {
        const char* Name;
        bool Change;
        std::string Expected;
    } cases[] = {
        {"nothing changed", false, messy},
        {"a value set", true,
         std::string(messy).replace(messy.find(oldParameters), oldParameters.size(),
                                    parameters + "\"EDID\"=hex:09\r\n\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const Bytes bytes = FileBytes(Format::Ansi, messy);
        RegistryFileClass file;
        ASSERT_TRUE(file.Read(bytes.data(), bytes.size()));
        MemoryRegistryClass registry;
        ASSERT_TRUE(file.Apply(registry));
        if (c.Change) {
            RegistryClass::KeyHandle key;
            ASSERT_EQ(
                registry.OpenKey((Instance + "\\Device Parameters").c_str(), RegistryClass::KeySetValue, key),
                0);
            ASSERT_EQ(registry.SetValue(key, "EDID", RegistryClass::RegBinary, &byte, 1), 0);
            registry.CloseKey(key);
        }
        Bytes updated;
        ASSERT_TRUE(file.Update(registry, updated));
        EXPECT_EQ(updated, FileBytes(Format::Ansi, c.Expected));
    }
}

// The file names just the deepest key, and Device Parameters exists as a by-product of it. With
// EDID_OVERRIDE gone, no section would make it any more, so Update has to give it an empty one.
TEST(RegistryFileClass, UpdateKeepsAParentThatOnlyADeletedKeysSectionMade) {
    const std::string body = Key + "\\Device Parameters\\EDID_OVERRIDE]\r\n\"0\"=hex:05\r\n\r\n";
    const RegistryFileClass file = ReadText(Format::Ansi, body);
    MemoryRegistryClass registry;
    ASSERT_TRUE(file.Apply(registry));
    RegistryClass::KeyHandle key;
    ASSERT_EQ(registry.OpenKey((Instance + "\\Device Parameters").c_str(), RegistryClass::KeySetValue, key),
              0);
    ASSERT_EQ(registry.DeleteKey(key, "EDID_OVERRIDE"), 0);
    registry.CloseKey(key);
    Bytes updated;
    ASSERT_TRUE(file.Update(registry, updated));
    EXPECT_EQ(updated, FileBytes(Format::Ansi, Header(Format::Ansi) + Key + "\\Device Parameters]\r\n\r\n"));
}

TEST(RegistryFileClass, UpdateWritesTheWholeFileWhenKeepingSectionsCannotGiveTheKeys) {
    // The key's own section comes before a deletion of the key above it, which a later section of
    // a key below brings back empty: rewriting that section alone would lose its new value.
    const std::string root = "[HKEY_LOCAL_MACHINE\\SYSTEM\\A";
    // Applied in order: B gets v, the deletion removes A with B and v, and C brings A and B back
    // empty.
    const RegistryFileClass file =
        ReadText(Format::Ansi, root + "\\B]\r\n\"v\"=hex:01\r\n\r\n[-" + root.substr(1) + "]\r\n\r\n" + root +
                                   "\\B\\C]\r\n\r\n");
    MemoryRegistryClass registry;
    ASSERT_TRUE(file.Apply(registry));
    RegistryClass::KeyHandle key;
    ASSERT_EQ(registry.OpenKey("SYSTEM\\A\\B", RegistryClass::KeySetValue, key), 0);
    const uint8_t byte = 2;
    ASSERT_EQ(registry.SetValue(key, "w", RegistryClass::RegBinary, &byte, 1), 0);
    registry.CloseKey(key);
    Bytes updated;
    ASSERT_TRUE(file.Update(registry, updated));
    // The deletion and the old "v" are gone, as the new text lists just what the registry holds. A
    // gets no section, being only a parent.
    EXPECT_EQ(updated, FileBytes(Format::Ansi, Header(Format::Ansi) + root + "\\B]\r\n\"w\"=hex:02\r\n\r\n" +
                                                   root + "\\B\\C]\r\n\r\n"));
}
