/*
 * Tests how the properties of a monitor are written to the values of an EDID override key and read
 * back. The fixture seeds and changes an in-memory registry through an open handle, then checks
 * the result by key path, so a test sees what was really stored. Failures are injected by
 * operation and value name, to show that one bad value turns the result to false without stopping
 * the others. The last test replaces the registry with a stub key that reports an impossible size.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "displays/MemoryRegistryClass.h"
#include "displays/OpenRegistryKeyClass.h"
#include "displays/PropertiesValuesClass.h"
#include "model/PropertiesClass.h"
#include "tests/model/PropertiesTestBlocks.h"
#include "tests/support/FailingRegistryClass.h"

namespace {

using Bytes = std::vector<uint8_t>;
using FailingMemoryRegistry = FailingRegistryClass<MemoryRegistryClass>;
using Operation = FailingMemoryRegistry::Operation;

// Used both to open the handle that writes and to look values up by path, so the two always refer
// to the same key.
constexpr char kOverride[] =
    "SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\DEL1234\\1&2\\Device Parameters\\EDID_OVERRIDE";
// The values that Write handles. The empty name is the default value of the key, stored as RegSz
// text, while the VLT_ values are binary.
const char* const kValueNames[] = {"", "VLT_Name", "VLT_Serial_Number", "VLT_Range_Limits", "VLT_Extensions"};

// Properties of an EDID 1.<revision> monitor with one extension block.
PropertiesClass Decoded(uint8_t revision = 3) {
    PropertiesClass properties;
    const auto block = BaseBlock(revision, 1);
    properties.Decode(block.data(), false);
    return properties;
}

// Creates the key, then reopens it with query and set rights only, so the tests run with no more
// access than that. The checks are EXPECT because ASSERT cannot be used in a function that returns
// a value.
RegistryClass::KeyHandle OpenOverride(MemoryRegistryClass& registry) {
    RegistryClass::KeyHandle key = RegistryClass::KeyHandle::None;
    EXPECT_EQ(registry.CreateKey(kOverride, key), 0);
    registry.CloseKey(key);
    EXPECT_EQ(registry.OpenKey(kOverride, RegistryClass::KeyQueryValue | RegistryClass::KeySetValue, key), 0);
    return key;
}

// An override key in an in-memory registry, open for query and set.
class PropertiesValues : public ::testing::Test {
protected:
    // The body of a destructor runs before the members are destroyed, so Registry still exists
    // when the handle is closed.
    ~PropertiesValues() override { Registry.CloseKey(Handle); }

    // A failed ASSERT here leaves only this helper, not the test that called it.
    void Seed(const char* name, const Bytes& bytes, uint32_t type = RegistryClass::RegBinary) {
        ASSERT_EQ(Registry.SetValue(Handle, name, type, bytes.data(), static_cast<uint32_t>(bytes.size())),
                  0);
    }
    // Results are ignored because some of the values may not exist.
    void DeleteAll() {
        for (const char* name : kValueNames) Registry.DeleteValue(Handle, name);
    }
    bool Has(const char* name) {
        uint32_t type;
        Bytes data;
        return Registry.GetValue(kOverride, name, type, data);
    }
    // A missing value is reported here and the test goes on; type starts at 0 so that it is never
    // read uninitialised.
    Bytes Value(const char* name, uint32_t expectedType = RegistryClass::RegBinary) {
        uint32_t type = 0;
        Bytes data;
        EXPECT_TRUE(Registry.GetValue(kOverride, name, type, data)) << name;
        EXPECT_EQ(type, expectedType) << name;
        return data;
    }

    // The order of these members matters: each one is initialised from those above it, and they
    // are destroyed in reverse.
    FailingMemoryRegistry Registry;
    RegistryClass::KeyHandle Handle = OpenOverride(Registry);
    OpenRegistryKeyClass Key{Registry, Handle};
    PropertiesValuesClass Values{Key};
};

}  // namespace

TEST_F(PropertiesValues, WriteSetsEveryValue) {
    PropertiesClass properties = Decoded();
    properties.SetName("Office");
    properties.SetSerialNumber("SN0001");
    SetRange(properties, 56, 76, 30, 83, 170);
    properties.SetIncludeRangeLimits(true);
    // The second argument is the number of free descriptor slots. With the name left without one,
    // the default value is written as well, so all five values can be checked.
    EXPECT_TRUE(Values.Write(properties, 1));  // the range limits take the only slot

    // The text value ends with a zero, whereas VLT_Name and VLT_Serial_Number start with an
    // include flag and have no terminator.
    EXPECT_EQ(Value("", RegistryClass::RegSz), (Bytes{'O', 'f', 'f', 'i', 'c', 'e', 0}));
    EXPECT_EQ(Value("VLT_Name"), (Bytes{1, 'O', 'f', 'f', 'i', 'c', 'e'}));
    EXPECT_EQ(Value("VLT_Serial_Number"), (Bytes{0, 'S', 'N', '0', '0', '0', '1'}));
    // The include flag is followed by five 16-bit numbers, high byte first: minimum and maximum
    // vertical rate, minimum and maximum horizontal rate, and maximum pixel clock.
    EXPECT_EQ(Value("VLT_Range_Limits"), (Bytes{1, 0, 56, 0, 76, 0, 30, 0, 83, 0, 170}));
    EXPECT_EQ(Value("VLT_Extensions"), Bytes{1});
}

TEST_F(PropertiesValues, WriteKeepsOnlyTheFlagOfWhatIsNotAcceptable) {
    struct Case {
        const char* Name;
        const char* Text;
        int32_t MaxPClock;  // with rates 56-76 Hz, 30-83 kHz; Blank: all five blank
        Bytes ExpectName, ExpectRange;
    };
    // Text stops at the line feed, so "AB\nCD" is stored as "AB". The clock 2550 is 9 * 256 + 246,
    // hence the bytes 0x09 and 0xF6. One unacceptable limit, such as the clock 165, drops all five
    // numbers and leaves the flag byte alone.
    const Case cases[] = {
        {"empty name", "", 170, {1}, {1, 0, 56, 0, 76, 0, 30, 0, 83, 0, 170}},
        {"name with line feed", "AB\nCD", 2550, {1, 'A', 'B'}, {1, 0, 56, 0, 76, 0, 30, 0, 83, 0x09, 0xF6}},
        {"clock not acceptable", "A", 165, {1, 'A'}, {1}},
        {"blank range limits", "A", Blank, {1, 'A'}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PropertiesClass properties = Decoded();
        properties.SetName(c.Text);
        if (c.MaxPClock == Blank) {
            SetRange(properties, Blank, Blank, Blank, Blank, Blank);
        } else {
            SetRange(properties, 56, 76, 30, 83, c.MaxPClock);
        }
        // Set in every case, so the first byte must be 1 even when no limits follow it.
        properties.SetIncludeRangeLimits(true);
        EXPECT_TRUE(Values.Write(properties, 4));
        EXPECT_EQ(Value("VLT_Name"), c.ExpectName);
        EXPECT_EQ(Value("VLT_Range_Limits"), c.ExpectRange);
    }
}

TEST_F(PropertiesValues, DefaultValueHoldsTheNameOnlyWhenItIsLeftOutOfTheEDID) {
    struct Case {
        const char* Name;
        const char* Text;
        bool IncludeName, IncludeRange;
        int32_t FreeSlots;
        bool Written;
    };
    // Included range limits take a slot before the name does. With one slot, 1 - 1 leaves none and
    // the default value carries the name; with two, one is left and the default value is deleted.
    // An empty name is never written there, even when it is not included.
    const Case cases[] = {
        {"name fits", "Office", true, false, 1, false},
        {"range limits take the only slot", "Office", true, true, 1, true},
        {"room for both", "Office", true, true, 2, false},
        {"no slot", "Office", true, false, 0, true},
        {"name not included", "Office", false, false, 4, true},
        {"empty name", "", false, false, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without an old value to remove, the cases that expect no default value would also pass
        // if Write did nothing.
        Seed("", {'O', 'l', 'd', 0}, RegistryClass::RegSz);
        PropertiesClass properties = Decoded();
        properties.SetName(c.Text);
        properties.SetIncludeName(c.IncludeName);
        SetRange(properties, 56, 76, 30, 83, 170);
        properties.SetIncludeRangeLimits(c.IncludeRange);
        EXPECT_TRUE(Values.Write(properties, c.FreeSlots));
        EXPECT_EQ(Has(""), c.Written);
        if (c.Written) {
            EXPECT_EQ(Value("", RegistryClass::RegSz), (Bytes{'O', 'f', 'f', 'i', 'c', 'e', 0}));
        }
        // A missing default value is not a failure when it is to be deleted.
        EXPECT_TRUE(Values.Write(properties, c.FreeSlots));
    }
}

TEST_F(PropertiesValues, AFailingValueDoesNotStopTheOthers) {
    for (const char* failing : kValueNames) {
        SCOPED_TRACE(std::string("failing: \"") + failing + "\"");
        // Starts each round with no values, so a value found afterwards was written in this round.
        DeleteAll();
        Registry.Fail({.Kind = Operation::SetValue, .Name = failing});
        PropertiesClass properties = Decoded();
        properties.SetName("Office");
        // Leaving the name out makes Write set the default value instead of deleting it, so
        // SetValue is tried for all five names.
        properties.SetIncludeName(false);
        SetRange(properties, 56, 76, 30, 83, 170);
        EXPECT_FALSE(Values.Write(properties, 4));
        for (const char* name : kValueNames)
            EXPECT_EQ(Has(name), std::strcmp(name, failing) != 0) << '"' << name << '"';
        // Otherwise this failure would still be active in the next round, where only one value may
        // be missing.
        Registry.ClearFailures();
    }

    // Deleting the default value fails for another reason than its absence.
    Seed("", {'O', 0}, RegistryClass::RegSz);
    Registry.Fail({.Kind = Operation::DeleteValue, .Name = ""});
    PropertiesClass properties = Decoded();
    properties.SetName("Office");
    // The name is included and has a slot, so Write tries to delete the default value, and that
    // fails.
    EXPECT_FALSE(Values.Write(properties, 4));
    EXPECT_TRUE(Has(""));
    // The loop above stored this value with flag 0, so flag 1 proves that it was written again
    // despite the failed delete.
    EXPECT_EQ(Value("VLT_Name"), (Bytes{1, 'O', 'f', 'f', 'i', 'c', 'e'}));
}

TEST_F(PropertiesValues, ReadReturnsWhatWriteWrote) {
    PropertiesClass written = Decoded();
    written.SetName("Office");
    written.SetIncludeName(false);
    written.SetSerialNumber("SN0001");
    written.SetIncludeSerialNumber(true);
    SetRange(written, 56, 76, 30, 83, 170);
    written.SetIncludeRangeLimits(true);
    ASSERT_TRUE(Values.Write(written, 4));

    // Starts from fresh properties, so whatever is checked below came from the registry. The name
    // is in both the default value and VLT_Name, but only the latter carries the cleared include
    // flag.
    PropertiesClass read;
    EXPECT_TRUE(Values.Read(read));
    EXPECT_STREQ(read.GetName(), "Office");
    EXPECT_FALSE(read.GetIncludeName());
    EXPECT_STREQ(read.GetSerialNumber(), "SN0001");
    EXPECT_TRUE(read.GetIncludeSerialNumber());
    EXPECT_EQ(read.GetMinVRate(), 56);
    EXPECT_EQ(read.GetMaxHRate(), 83);
    EXPECT_EQ(read.GetMaxPClock(), 170);
    EXPECT_TRUE(read.GetIncludeRangeLimits());
    EXPECT_EQ(read.GetExtensionCount(), 1);
}

// Rates above 255 are acceptable only in EDID 1.4; the registry is read before the EDID version
// is known, so Decode judges them.
TEST_F(PropertiesValues, RatesAbove255SurviveTheRegistryForEDID14) {
    PropertiesClass written = Decoded(4);
    SetRange(written, 56, 300, 30, 83, 170);
    ASSERT_TRUE(Values.Write(written, 4));
    // 300 is 0x012C, stored as 0x01, 0x2C, so a rate above 255 needs both bytes. The leading 0 is
    // the include flag, which was not set.
    EXPECT_EQ(Value("VLT_Range_Limits"), (Bytes{0, 0, 56, 0x01, 0x2C, 0, 30, 0, 83, 0, 170}));

    for (uint8_t revision : {4, 3}) {
        SCOPED_TRACE(revision);
        PropertiesClass read;
        ASSERT_TRUE(Values.Read(read));
        const auto block = BaseBlock(revision);
        // Decode comes after Read and brings the revision: with 4 the 300 Hz limit stays, with 3
        // the whole set of limits becomes blank.
        read.Decode(block.data(), true);
        EXPECT_EQ(read.GetMaxVRate(), revision == 4 ? 300 : Blank);
        EXPECT_EQ(read.IsRangeLimitsBlank(), revision == 3);
    }
}

TEST_F(PropertiesValues, ReadTakesOnlyValuesThatHoldSomething) {
    // Text ends at a zero, at a line feed or after 13 characters, so 20 characters are cut to 13.
    // Any flag byte other than 0 means included, as 2 and 'y' show. An empty VLT_ value changes
    // nothing, but an empty default value clears the name. Range limits that are too short or not
    // acceptable still set the flag and blank all limits; bytes beyond the eleventh are ignored.
    struct Case {
        const char* Name;
        const char* ValueName;
        Bytes Data;
        const char* ExpectName;
        bool ExpectInclude;  // of the name, or of the range limits for VLT_Range_Limits
        int32_t ExpectMaxVRate;
        int32_t ExpectExtensions;
    };
    // Before reading: name "Before" included, range limits 50-60 Hz not included, no extension count.
    const Case cases[] = {
        {"nothing", nullptr, {}, "Before", true, 60, Blank},
        {"default value", "", {'O', 'f', 'f', 'i', 'c', 'e', 0}, "Office", true, 60, Blank},
        {"default value with line feed", "", {'A', '\n', 'B'}, "A", true, 60, Blank},
        {"default value too long", "", Bytes(20, 'x'), "xxxxxxxxxxxxx", true, 60, Blank},
        {"empty default value", "", {}, "", true, 60, Blank},
        {"empty VLT_Name", "VLT_Name", {}, "Before", true, 60, Blank},
        {"VLT_Name flag only", "VLT_Name", {0}, "", false, 60, Blank},
        {"VLT_Name ending at zero", "VLT_Name", {2, 'A', 0, 'B'}, "A", true, 60, Blank},
        {"VLT_Name of 20 characters", "VLT_Name", Bytes(21, 'y'), "yyyyyyyyyyyyy", true, 60, Blank},
        {"range limits of 5 bytes", "VLT_Range_Limits", {1, 0, 56, 0, 76}, "Before", true, Blank, Blank},
        {"range limits not acceptable",
         "VLT_Range_Limits",
         {1, 0, 56, 0, 76, 0, 30, 0, 83, 0, 165},
         "Before",
         true,
         Blank,
         Blank},
        {"range limits of 12 bytes",
         "VLT_Range_Limits",
         {1, 0, 56, 0, 76, 0, 30, 0, 83, 0, 170, 9},
         "Before",
         true,
         76,
         Blank},
        {"range limits flag off",
         "VLT_Range_Limits",
         {0, 0, 56, 0, 76, 0, 30, 0, 83, 0, 170},
         "Before",
         false,
         76,
         Blank},
        {"empty range limits", "VLT_Range_Limits", {}, "Before", false, 60, Blank},
        {"extensions", "VLT_Extensions", {7}, "Before", true, 60, 7},
        {"empty extensions", "VLT_Extensions", {}, "Before", true, 60, Blank},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        DeleteAll();
        // The default value is seeded as binary too. QueryValue passes no type back, so Read
        // cannot depend on it.
        if (c.ValueName != nullptr) Seed(c.ValueName, c.Data);
        PropertiesClass properties;
        properties.SetName("Before");
        // The old maximum of 60 Hz differs from the seeded 76 Hz, which tells kept limits from
        // limits that were read.
        SetRange(properties, 50, 60, 31, 80, 150);
        EXPECT_TRUE(Values.Read(properties));
        EXPECT_STREQ(properties.GetName(), c.ExpectName);
        // The null check must come first, because strcmp may not be given a null pointer.
        const bool rangeValue = c.ValueName != nullptr && std::strcmp(c.ValueName, "VLT_Range_Limits") == 0;
        EXPECT_EQ(rangeValue ? properties.GetIncludeRangeLimits() : properties.GetIncludeName(),
                  c.ExpectInclude);
        EXPECT_EQ(properties.GetMaxVRate(), c.ExpectMaxVRate);
        EXPECT_EQ(properties.IsRangeLimitsBlank(), c.ExpectMaxVRate == Blank);
        EXPECT_EQ(properties.GetExtensionCount(), c.ExpectExtensions);
    }
}

TEST_F(PropertiesValues, AnUnreadableValueLeavesItsFieldsAndTheOthersAreRead) {
    Seed("", Bytes(300, 'x'), RegistryClass::RegSz);  // does not fit the 256-byte buffer
    Seed("VLT_Serial_Number", {1, 'S', 'N'});
    // Neither of the two values above can be read, so a count of 2 shows that Read went on past
    // them.
    Seed("VLT_Extensions", {2});
    Registry.Fail({.Kind = Operation::QueryValue, .Status = 5, .Name = "VLT_Serial_Number"});
    PropertiesClass properties;
    properties.SetName("Before");
    properties.SetSerialNumber("Kept");
    EXPECT_FALSE(Values.Read(properties));
    EXPECT_STREQ(properties.GetName(), "Before");
    EXPECT_STREQ(properties.GetSerialNumber(), "Kept");
    // The seeded flag was 1, so false shows that nothing of the failed value was used.
    EXPECT_FALSE(properties.GetIncludeSerialNumber());
    EXPECT_EQ(properties.GetExtensionCount(), 2);
}

namespace {

// A registry key whose every value claims success with more bytes than any buffer holds.
class OversizedKey : public RegistryKeyClass {
public:
    int32_t QueryValue(const char*, uint8_t* data, uint32_t& size) override {
        // Puts a plausible first byte in the buffer: a reader that trusted the status alone would
        // take it as a set flag or as an extension count of 1. The check avoids writing to a
        // buffer of size zero.
        if (size > 0) data[0] = 1;
        size = 100000;
        return StatusSuccess;
    }
    int32_t SetValue(const char*, uint32_t, const uint8_t*, uint32_t) override { return StatusSuccess; }
    int32_t DeleteValue(const char*) override { return StatusSuccess; }
};

}  // namespace

// A reported size above the buffer size must count as a failure even with a success status, since
// using it as a length would read past the end of the buffer. All properties must stay as they
// were.
TEST(PropertiesValuesClass, ReadRefusesValuesLargerThanItsBuffer) {
    OversizedKey key;
    PropertiesClass properties;
    properties.SetName("Kept");
    EXPECT_FALSE(PropertiesValuesClass(key).Read(properties));
    EXPECT_STREQ(properties.GetName(), "Kept");
    EXPECT_TRUE(properties.IsRangeLimitsBlank());
    EXPECT_FALSE(properties.GetIncludeRangeLimits());
    EXPECT_EQ(properties.GetExtensionCount(), Blank);
}
