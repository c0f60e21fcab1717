/*
 * Checks how a display's EDID, override and description go from registry values to the display
 * object, and how driver EDIDs complete it. Most tests fill a fake registry, call Open, and
 * compare the current EDID (the monitor's own) and the edit EDID (the override's). FinishLoading
 * then has to run before the tests look at extension blocks, the restart state or the text line.
 * Normalize is tested directly on raw images. The matching tests at the end call the passes right
 * after Open, on a list from which a matched driver EDID is removed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "displays/DisplayClass.h"
#include "displays/EDIDListClass.h"
#include "displays/NoLibraryLoaderClass.h"
#include "files/EDIDFilesClass.h"
#include "tests/displays/DisplayFixture.h"
#include "tests/fakes/FakeEDID.h"

namespace {

using Image = DisplayClass::Image;

// The image expected for a default monitor that has no EDID of its own. Only the first 35 bytes
// are given; HoldsExactly requires the rest, the checksum byte 127 included, to be zero.
const Bytes DefaultEDID = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x41, 0xD0, 0xFF, 0x09,
                           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x03, 0x08, 0x00, 0x00, 0x78,
                           0xEA, 0xEE, 0x95, 0xA3, 0x54, 0x4C, 0x99, 0x26, 0x0F, 0x50, 0x54};

// The first size bytes of image, the rest of it zero.
bool HoldsExactly(const Image& image, const Bytes& bytes) {
    // The padding makes a short list stand for a whole image, so leftovers behind the loaded
    // blocks fail the comparison too. The list must not be longer than the image, because the copy
    // does not check.
    Bytes expected(image.size(), 0);
    std::copy(bytes.begin(), bytes.end(), expected.begin());
    return std::equal(image.begin(), image.end(), expected.begin());
}

// 640 bytes: the test EDID with four extension blocks, then a fifth.
Bytes LongEDID() {
    Bytes image = TestEDID(4);
    // The resize guarantees 640 bytes, the largest size that the cases cut from the front of this
    // image.
    image.resize(640, 0x02);
    return image;
}

// Tests that run a table build a new TestRegistry for each case instead of using the fixture's
// Registry, so no key or override of one case reaches the next.
class DisplayLoading : public DisplayFixture {};

// Size is the length of the registry value, Loaded the number of its bytes expected in the current
// EDID. Loaded is looked at only when the display opens.
struct EDIDSizeCase {
    const char* Name;
    size_t Size;
    bool Opens;
    size_t Loaded;
};

// A partial block at the end is dropped, so 200 bytes load as 128. A value over 512 bytes is
// refused rather than cut: 640 bytes do not open, although their first four blocks would fit. 127
// bytes do not fill the base block and are refused as well.
TEST_F(DisplayLoading, TheEDIDValueLoadsInWholeBlocksUpTo512Bytes) {
    const EDIDSizeCase cases[] = {
        {"one block", 128, true, 128},   {"two blocks", 256, true, 256}, {"200 bytes", 200, true, 128},
        {"four blocks", 512, true, 512}, {"640 bytes", 640, false, 0},   {"127 bytes", 127, false, 0},
    };
    for (const EDIDSizeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TestRegistry registry;
        registry.AddDisplay(Device, Instance, true);
        const Bytes all = LongEDID();
        const Bytes edid(all.begin(), all.begin() + static_cast<long>(c.Size));
        registry.PutEDID(Device, Instance, edid);
        DisplayClass display(registry, Log, EDIDFiles);
        ASSERT_EQ(display.Open(Device, Instance), c.Opens);
        if (c.Opens) {
            EXPECT_TRUE(HoldsExactly(display.GetCurrentEDID(),
                                     Bytes(edid.begin(), edid.begin() + static_cast<long>(c.Loaded))));
        }
        // Checked while the display still exists and also after a refused Open: every path out of
        // Open has to close the keys it opened, without waiting for the destructor.
        EXPECT_EQ(registry.GetOpenKeyCount(), 0);
    }
}

// Byte 7 is the last of the eight header bytes, so a comparison that stops early would miss this
// change.
TEST_F(DisplayLoading, AnEDIDWithoutHeaderIsNotRead) {
    EXPECT_EQ(LoadWithEDID(With(TestEDID(), 7, {0x01})), nullptr);
}

// No case has an EDID value. The flags say what else the registry holds: whether the display is
// present, has an override, and has a Device Parameters key.
struct DefaultCase {
    const char* Name;
    const char* Device;
    bool Present;
    bool Override;
    bool ParametersKey;
    bool Opens;
};

// An override does not replace a missing EDID for an ordinary device: ABC1234 stays closed even
// when present and overridden. Default_Monitor needs its Device Parameters key and either presence
// or an override. Its name is compared with case, so DEFAULT_MONITOR counts as an ordinary device.
TEST_F(DisplayLoading, WithoutEDIDOnlyThePresentOrOverriddenDefaultMonitorOpens) {
    const DefaultCase cases[] = {
        {"absent, no override", "ABC1234", false, false, true, false},
        {"present", "ABC1234", true, false, true, false},
        {"present with override", "ABC1234", true, true, true, false},
        {"Default_Monitor absent", "Default_Monitor", false, false, true, false},
        {"Default_Monitor present", "Default_Monitor", true, false, true, true},
        {"Default_Monitor overridden", "Default_Monitor", false, true, true, true},
        {"Default_Monitor without Device Parameters", "Default_Monitor", true, false, false, false},
        {"the name in another case", "DEFAULT_MONITOR", true, false, true, false},
    };
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TestRegistry registry;
        // The entry is put together from single values because the Device Parameters key is itself
        // one of the conditions under test.
        registry.PutText(registry.InstancePath(c.Device, Instance), "DeviceDesc", "Generic Non-PnP Monitor");
        if (c.ParametersKey) registry.PutKey(registry.ParametersPath(c.Device, Instance));
        if (c.Override) registry.PutOverride(c.Device, Instance, TestEDID());
        registry.SetPresent(c.Device, Instance, c.Present);
        DisplayClass display(registry, Log, EDIDFiles);
        ASSERT_EQ(display.Open(c.Device, Instance), c.Opens);
        if (!c.Opens) continue;
        // This holds for the overridden case too: the override goes to the edit EDID and leaves
        // the default image as the current one.
        EXPECT_TRUE(HoldsExactly(display.GetCurrentEDID(), DefaultEDID));
        display.FinishLoading();
        char line[256];
        display.GetText(line, sizeof line, false);
        // The override's name wins over the description.
        // An override has its own product ID and name.
        EXPECT_STREQ(line, c.Override ? "ABC1234 - Office" : "PNP09FF - Unknown Display");
    }
}

// Description is compared only when Opens is true; after a refused Open an empty description is
// expected.
struct DescriptionCase {
    const char* DeviceDesc;
    bool Opens;
    const char* Description;
};

// The readable part starts after the first semicolon, so "%1;a;b" gives "a;b", and text without a
// semicolon gives an empty description. Up to 28 characters are kept whole. From 29 on, the first
// 26 are followed by three dots, which makes 29 characters in all.
TEST_F(DisplayLoading, TheDescriptionIsTheReadablePartOfDeviceDesc) {
    // Both strings have to outlive the table, which keeps only their c_str pointers. The second is
    // one character longer, 256 bytes with its zero, and that is enough to keep the display from
    // opening.
    const std::string fits(254, 'x');  // 255 bytes with the terminating zero
    const std::string tooLong = fits + ";";
    const DescriptionCase cases[] = {
        {"text;Office Monitor", true, "Office Monitor"},
        {"Generic Non-PnP Monitor", true, ""},
        {"%1;a;b", true, "a;b"},
        {";", true, ""},
        {"x;123456789012345678901234567", true, "123456789012345678901234567"},
        {"x;1234567890123456789012345678", true, "1234567890123456789012345678"},
        {"x;12345678901234567890123456789", true, "12345678901234567890123456..."},
        {"x;1234567890123456789012345678901234567890", true, "12345678901234567890123456..."},
        {fits.c_str(), true, ""},
        {tooLong.c_str(), false, ""},
    };
    for (const DescriptionCase& c : cases) {
        SCOPED_TRACE(c.DeviceDesc);
        TestRegistry registry;
        registry.AddDisplay(Device, Instance, true, c.DeviceDesc);
        registry.PutEDID(Device, Instance, TestEDID());
        DisplayClass display(registry, Log, EDIDFiles);
        ASSERT_EQ(display.Open(Device, Instance), c.Opens);
        EXPECT_STREQ(display.GetDescription(), c.Opens ? c.Description : "");
    }
}

// The first display has an EDID and is present, so the missing DeviceDesc alone must make Open
// fail.
TEST_F(DisplayLoading, ADisplayWithoutDeviceDescOrWithTooLongNamesIsNotListed) {
    Registry.PutEDID(Device, Instance, TestEDID());
    Registry.SetPresent(Device, Instance, true);
    DisplayClass withoutDescription(Registry, Log, EDIDFiles);
    EXPECT_FALSE(withoutDescription.Open(Device, Instance));

    // A name of 255 characters fits into a name but not into a key path; neither reaches the registry.
    const int32_t opened = Registry.GetCallCount(TestRegistry::Operation::OpenKey);
    // The two lengths lie on either side of the limit for a name, so both the path check and the
    // name check are reached.
    for (const std::string& device : {std::string(255, 'n'), std::string(256, 'n')}) {
        DisplayClass display(Registry, Log, EDIDFiles);
        EXPECT_FALSE(display.Open(device.c_str(), Instance));
    }
    // Compared with the count taken before the loop, since the display without a description has
    // already used the same registry.
    EXPECT_EQ(Registry.GetCallCount(TestRegistry::Operation::OpenKey), opened);
}

// Value0 is the raw override value "0"; Counts says whether the display should treat it as an
// override at all.
struct OverrideCase {
    const char* Name;
    Bytes Value0;
    bool Counts;
};

// Lengths from 128 to 256 bytes are accepted, of which the first 128 become block 0. One byte less
// or more, or a damaged header, makes the whole override void, but the display still opens with
// the monitor's own EDID.
TEST_F(DisplayLoading, AnOverrideCountsOnlyWhenValue0IsAWholeBlockWithHeader) {
    const Bytes valid = With(TestEDID(), 16, {0x33});  // another week: not the monitor's EDID
    Bytes longer = valid;
    longer.resize(256, 0xAA);
    const OverrideCase cases[] = {
        {"128 bytes", valid, true},
        {"256 bytes", longer, true},
        {"127 bytes", Bytes(valid.begin(), valid.end() - 1), false},
        {"257 bytes", With(longer, 256, {0xAA}), false},
        {"no header", With(valid, 0, {0x01}), false},
    };
    for (const OverrideCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TestRegistry registry;
        registry.AddDisplay(Device, Instance, true);
        registry.PutEDID(Device, Instance, TestEDID());
        registry.Put(registry.OverridePath(Device, Instance), "0", DisplayTestRegistry::RegBinary, c.Value0);
        // Value "1" and the serial number value are stored in every case, so when value "0" is
        // refused, their absence from the result shows that they were ignored and not merely
        // missing.
        registry.Put(registry.OverridePath(Device, Instance), "1", DisplayTestRegistry::RegBinary,
                     Bytes(128, 0x11));
        registry.Put(registry.OverridePath(Device, Instance), "VLT_Serial_Number",
                     DisplayTestRegistry::RegBinary, {1, 'S', 'N'});
        DisplayClass display(registry, Log, EDIDFiles);
        ASSERT_TRUE(display.Open(Device, Instance));
        EXPECT_EQ(display.GetHasOverride(), c.Counts);
        // Compared before FinishLoading is called. At this point a display without a valid
        // override still has zeros here.
        const Image& edit = display.GetEditEDID();
        const Bytes block0 = c.Counts ? Bytes(c.Value0.begin(), c.Value0.begin() + 128) : Bytes(128, 0);
        EXPECT_TRUE(std::equal(edit.begin(), edit.begin() + 128, block0.begin()));
        // Blocks 1 to 3 and the registry values are read only beside a valid value "0".
        EXPECT_EQ(edit[128] != 0, c.Counts);
        PropertiesClass properties;
        display.GetProperties(properties);
        // This property follows the VLT_Serial_Number value stored above, which makes it the sign
        // that the override's registry values were read.
        EXPECT_EQ(properties.GetIncludeSerialNumber(), c.Counts);
        display.FinishLoading();
        char line[256];
        display.GetText(line, sizeof line, false);
        // The same line is expected either way: with a refused override, the ID and name come from
        // the monitor's EDID, which has the same ones.
        EXPECT_STREQ(line, "ABC1234 - Office");
    }
}

// Each value is judged alone and keeps its own place. Value "2" with 100 bytes is too short and
// leaves bytes 256 to 383 zero, yet value "3" still lands at 384, cut from 200 bytes to 128.
TEST_F(DisplayLoading, OverrideBlocksOneToThreeAreTakenWhenTheyFillABlock) {
    Registry.AddDisplay(Device, Instance, true);
    Registry.PutEDID(Device, Instance, TestEDID());
    const std::string key = Registry.OverridePath(Device, Instance);
    Registry.Put(key, "0", DisplayTestRegistry::RegBinary, TestEDID());
    Registry.Put(key, "1", DisplayTestRegistry::RegBinary, Bytes(128, 0x11));
    Registry.Put(key, "2", DisplayTestRegistry::RegBinary, Bytes(100, 0x22));
    Registry.Put(key, "3", DisplayTestRegistry::RegBinary, Bytes(200, 0x33));
    DisplayClass display(Registry, Log, EDIDFiles);
    ASSERT_TRUE(display.Open(Device, Instance));
    Bytes expected = TestEDID();
    expected.resize(512, 0);
    std::fill_n(expected.begin() + 128, 128, 0x11);
    std::fill_n(expected.begin() + 384, 128, 0x33);
    EXPECT_TRUE(HoldsExactly(display.GetEditEDID(), expected));
}

// The Normal fields hold the expected bytes 18, 19, 20 and 126. FromOverride tells Normalize who
// wrote the image, which decides what counts as an empty block 1.
struct NormalizeCase {
    const char* Name;
    uint8_t Version, Revision, Input;
    uint8_t Count;
    uint8_t Block1[4];  // bytes 0 to 3; the rest of bytes 0 to 126 is the fill
    uint8_t Fill;
    bool FromOverride;
    uint8_t NormalVersion, NormalRevision, NormalInput, NormalCount;
};

// Versions 1.3 and 1.4 stay as they are; all others in the table become 1.3. That change reduces a
// digital input (top bit set) to 0x80, as with 0xA5, and keeps an analog one such as 0x0F. Block 1
// is dropped only when the count is exactly 1 and the block is a bare CEA-861 header in an
// override, or all FF in a monitor's own EDID.
TEST(DisplayNormalize, SetsVersionInputFeaturesAndDropsAnEmptyFirstExtension) {
    // clang-format off
    const NormalizeCase cases[] = {
        {"1.2 digital",             1, 2, 0xA5, 0, {},                       0x00, true,  1, 3, 0x80, 0},
        {"1.3 keeps its input",     1, 3, 0xA5, 0, {},                       0x00, false, 1, 3, 0xA5, 0},
        {"1.4 keeps its input",     1, 4, 0xA5, 0, {},                       0x00, true,  1, 4, 0xA5, 0},
        {"1.2 analog",              1, 2, 0x0F, 0, {},                       0x00, true,  1, 3, 0x0F, 0},
        {"2.0",                     2, 0, 0x81, 0, {},                       0x00, false, 1, 3, 0x80, 0},
        {"1.5",                     1, 5, 0x95, 0, {},                       0x00, true,  1, 3, 0x80, 0},
        {"override: empty CEA-861", 1, 3, 0x80, 1, {0x02, 0x03, 0x00, 0x00}, 0x00, true,  1, 3, 0x80, 0},
        {"own: empty CEA-861",      1, 3, 0x80, 1, {0x02, 0x03, 0x00, 0x00}, 0x00, false, 1, 3, 0x80, 1},
        {"own: FF filler",          1, 3, 0x80, 1, {0xFF, 0xFF, 0xFF, 0xFF}, 0xFF, false, 1, 3, 0x80, 0},
        {"override: FF filler",     1, 3, 0x80, 1, {0xFF, 0xFF, 0xFF, 0xFF}, 0xFF, true,  1, 3, 0x80, 1},
        {"override: two blocks",    1, 3, 0x80, 2, {0x02, 0x03, 0x00, 0x00}, 0x00, true,  1, 3, 0x80, 2},
        {"override: CEA-861 header",1, 3, 0x80, 1, {0x02, 0x03, 0x04, 0x00}, 0x00, true,  1, 3, 0x80, 1},
        {"own: FF with one 00",     1, 3, 0x80, 1, {0xFF, 0xFF, 0x00, 0xFF}, 0xFF, false, 1, 3, 0x80, 1},
    };
    // clang-format on
    for (const NormalizeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Bytes image = TestEDID();
        image.resize(512, 0);
        image[18] = c.Version;
        image[19] = c.Revision;
        image[20] = c.Input;
        image[24] = 0x08;
        image[126] = c.Count;
        // The fill goes in first so that the four given bytes then replace its start.
        std::fill_n(image.begin() + 128, 127, c.Fill);
        std::copy_n(c.Block1, 4, image.begin() + 128);
        image[255] = 0x5A;  // the checksum byte is not compared
        // Starting from a copy of the input means that every byte not changed below must come back
        // untouched. That includes the checksum in byte 127 and the contents of a dropped block 1:
        // only the count in byte 126 goes to 0.
        Bytes expected = image;
        // The four serial number bytes are cleared whatever the version or source.
        std::fill_n(expected.begin() + 12, 4, 0);
        expected[18] = c.NormalVersion;
        expected[19] = c.NormalRevision;
        expected[20] = c.NormalInput;
        // Bit 0x02 is added to the feature byte and the 0x08 already there is kept.
        expected[24] = 0x0A;
        expected[126] = c.NormalCount;
        EXPECT_TRUE(DisplayClass::Normalize(image.data(), c.FromOverride));
        EXPECT_EQ(image, expected);
    }
}

// One wrong header byte is enough. Normalize reports false and must not have changed anything
// before it found out.
TEST(DisplayNormalize, ABlockWithoutHeaderIsLeftAsItIs) {
    Bytes image = With(TestEDID(1), 1, {0x00});
    const Bytes before = image;
    EXPECT_FALSE(DisplayClass::HasHeader(image.data()));
    EXPECT_FALSE(DisplayClass::Normalize(image.data(), true));
    EXPECT_EQ(image, before);
}

// Works on its own copy, so the caller's image keeps its checksum. The result differs from it in
// byte 127 alone.
Bytes OtherChecksum(Bytes image) {
    image[127]++;
    return image;
}

// Image is stored as the override or as the monitor's own EDID, depending on FromOverride. Blocks
// is the number of extension blocks expected after loading.
struct ExtensionCase {
    const char* Name;
    bool FromOverride;
    Bytes Image;
    int32_t Blocks;
};

// Block 1 with bytes 0 to 126 of fill after the given first bytes, and any checksum byte.
Bytes WithBlock1(const Bytes& first, uint8_t fill) {
    Bytes image = TestEDID(1);
    // The given bytes are written over the fill, so an empty list leaves a block of nothing but
    // fill.
    std::fill_n(image.begin() + 128, 127, fill);
    std::copy(first.begin(), first.end(), image.begin() + 128);
    image[255] = 0x77;
    return image;
}

// The Normalize rules seen through a full load. The last case names five extension blocks but
// holds three, and the count has to come down to 3.
TEST_F(DisplayLoading, AnEmptyFirstExtensionBlockIsDroppedByWhoWroteIt) {
    Bytes five = TestEDID(3);
    five[126] = 5;
    // Byte 126 is covered by the base block's checksum, so the checksums are renewed after the
    // count is changed.
    SetChecksums(five);
    const ExtensionCase cases[] = {
        {"override: empty CEA-861", true, WithBlock1({0x02, 0x03}, 0x00), 0},
        {"own: empty CEA-861", false, WithBlock1({0x02, 0x03}, 0x00), 1},
        {"own: FF filler", false, WithBlock1({}, 0xFF), 0},
        {"override: FF filler", true, WithBlock1({}, 0xFF), 1},
        {"own: a count of 5", false, five, 3},
    };
    for (const ExtensionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TestRegistry registry;
        registry.AddDisplay(Device, Instance, true);
        // In an override case the monitor gets the plain test EDID, so the block under test can
        // come only from the override.
        registry.PutEDID(Device, Instance, c.FromOverride ? TestEDID() : c.Image);
        if (c.FromOverride) registry.PutOverride(Device, Instance, c.Image);
        DisplayClass display(registry, Log, EDIDFiles);
        ASSERT_TRUE(display.Open(Device, Instance));
        display.FinishLoading();
        EXPECT_EQ(display.GetExtensionBlocks().GetCount(), c.Blocks);
        // Byte 126 has to agree with the list. Without an override, the edit EDID holds the
        // monitor's own data by now, so this check works for both sources.
        EXPECT_EQ(display.GetEditEDID()[126], c.Blocks);
    }
}

struct RestartCase {
    const char* Name;
    Bytes Current;
    Bytes Override;
    bool RestartRequired;
};

// A block that only one side has is no reason for a restart. In a block that both have, a single
// byte is enough, and in the base block even the checksum byte counts.
TEST_F(DisplayLoading, ARestartIsRequiredWhenTheOverrideDiffersWhereBothHaveBlocks) {
    const Bytes two = TestEDID(1);
    // In the two cases with a block on one side only, the base blocks are kept identical, byte 126
    // included, so that nothing but the extra block could cause a restart.
    const RestartCase cases[] = {
        {"equal", two, two, false},
        {"base blocks differ", two, With(two, 16, {0x22}), true},
        {"block 1 differs", two, With(two, 130, {0x05}), true},
        {"block 1 only in the override", TestEDID(), With(TestEDID(), 128, two), false},
        {"block 2 only in the monitor's", With(two, 256, Bytes(128, 0x70)), two, false},
        {"base block checksum differs", two, OtherChecksum(two), true},
    };
    for (const RestartCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TestRegistry registry;
        registry.AddDisplay(Device, Instance, true);
        registry.PutEDID(Device, Instance, c.Current);
        registry.PutOverride(Device, Instance, c.Override);
        DisplayClass display(registry, Log, EDIDFiles);
        ASSERT_TRUE(display.Open(Device, Instance));
        display.FinishLoading();
        EXPECT_EQ(display.GetRestartRequired(), c.RestartRequired);
    }
}

// Differs matters only together with Override: it gives the override another byte 16 than the
// monitor's EDID.
struct StatusCase {
    const char* Name;
    bool Present;
    bool Override;
    bool Differs;
    bool Deleted;
    const char* Line;
};

// Deletion comes before a required restart, and that before the active state. The asterisk marks
// an override but is left out beside the first two. An absent display never asks for a restart
// here, even though its override differs: it shows just the asterisk.
TEST_F(DisplayLoading, TheLineShowsTheFirstStatusThatApplies) {
    const StatusCase cases[] = {
        {"deleted", true, true, true, true, "ABC1234 - Office (delete)"},
        {"restart required", true, true, true, false, "ABC1234 - Office (restart required)"},
        {"active with override", true, true, false, false, "ABC1234 - Office (active)*"},
        {"active", true, false, false, false, "ABC1234 - Office (active)"},
        {"override of an absent display", false, true, true, false, "ABC1234 - Office*"},
        {"absent", false, false, false, false, "ABC1234 - Office"},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TestRegistry registry;
        registry.AddDisplay(Device, Instance, c.Present);
        registry.PutEDID(Device, Instance, TestEDID());
        if (c.Override)
            registry.PutOverride(Device, Instance, c.Differs ? With(TestEDID(), 16, {7}) : TestEDID());
        DisplayClass display(registry, Log, EDIDFiles);
        ASSERT_TRUE(display.Open(Device, Instance));
        display.FinishLoading();
        if (c.Deleted) display.MarkDeleted();
        char line[256];
        EXPECT_TRUE(display.GetText(line, sizeof line, true));
        EXPECT_STREQ(line, c.Line);
        // With the last argument false, neither status nor asterisk appears, whatever the state,
        // and the call still returns true.
        EXPECT_TRUE(display.GetText(line, sizeof line, false));
        EXPECT_STREQ(line, "ABC1234 - Office");
    }
}

TEST_F(DisplayLoading, TheLineNamesTheNameDescriptorElseTheDescriptionAndIsCutToFit) {
    // Offset 72 is the second descriptor, 54 + 18. Tag 0x10 turns it into a dummy, which takes the
    // name away from the test EDID.
    const Bytes unnamed = With(TestEDID(), 72, {0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    Registry.AddDisplay(Device, Instance, true, "%1;Office Monitor");
    Registry.PutEDID(Device, Instance, unnamed);
    // A second instance of the same device. Its DeviceDesc has no semicolon, so the description is
    // empty as well and the line falls back to "Unknown Display".
    Registry.AddDisplay(Device, "2&inst", true, "Generic Monitor");
    Registry.PutEDID(Device, "2&inst", unnamed);
    char line[256];
    Load()->GetText(line, sizeof line, false);
    EXPECT_STREQ(line, "ABC1234 - Office Monitor");
    auto undescribed = Load(Device, "2&inst");
    undescribed->GetText(line, sizeof line, true);
    EXPECT_STREQ(line, "ABC1234 - Unknown Display (active)");
    // The size includes the terminating zero: with 10 bytes, nine characters remain.
    undescribed->GetText(line, 10, true);
    EXPECT_STREQ(line, "ABC1234 -");
}

// ---- Matching

enum class Pass { Exact, Extensions, SomeExtensions, Base };

// Lets a table name the matching method to run. A pass returns nothing; its result shows in
// GetMatched, in the current EDID and in what is left in the list.
void RunPass(DisplayClass& display, Pass pass, EDIDListClass& list) {
    switch (pass) {
        case Pass::Exact:
            return display.MatchExact(list);
        case Pass::Extensions:
            return display.MatchExtensions(list);
        case Pass::SomeExtensions:
            return display.MatchSomeExtensions(list);
        case Pass::Base:
            return display.MatchBase(list);
    }
}

// Cuts the fake image to the length it really uses, so that the registry value has just the blocks
// it should have.
Bytes Fake(uint8_t product, int32_t extensions) {
    const FakeImage image = MakeFakeEDID(product, extensions);
    return Bytes(image.begin(), image.begin() + FakeEDIDLength(image));
}

// Completed is the expected current EDID: the driver's full image after a match, the unchanged
// Current otherwise.
struct MatchCase {
    const char* Name;
    bool Present;
    Bytes Current;   // the "EDID" value
    Bytes Override;  // values "0" to "3", none when empty
    Bytes Driver;
    Pass Kind;
    bool Matched;
    Bytes Completed;  // CurrentEDID afterwards
};

// Exact compares the monitor's whole EDID. The two extension passes need an override and compare
// its extension blocks with the driver's: Extensions refuses a driver that lacks one of them,
// SomeExtensions ignores blocks that only one side has. Base is content with equal base blocks. An
// absent display is never matched, because its EDID cannot be completed from a driver in use.
TEST_F(DisplayLoading, EachPassSearchesOnlyForAPresentDisplayThatFitsItsCondition) {
    const Bytes full = Fake(0x40, 2);
    const Bytes base(full.begin(), full.begin() + 128);
    // Only the count changes; the bytes of block 2 stay in the image.
    const Bytes firstOnly = With(full, 126, {1});  // block 1 of the driver's, no block 2
    const Bytes otherSecond = With(full, 256, {0x02, 0x03, 0x77});
    // Blocks 1 and 2 are copied from the driver's image, so among the extension blocks only the
    // added block 3 sets the two apart.
    const Bytes moreBlocks = With(Fake(0x40, 3), 128, Bytes(full.begin() + 128, full.end()));
    // clang-format off
    const MatchCase cases[] = {
        {"exact",                        true,  full, {},         full, Pass::Exact,          true,  full},
        {"exact, absent",                false, full, {},         full, Pass::Exact,          false, full},
        {"exact, base only",             true,  base, {},         full, Pass::Exact,          false, base},
        {"extensions: override's",       true,  base, full,       full, Pass::Extensions,     true,  full},
        {"extensions: no override",      true,  base, {},         full, Pass::Extensions,     false, base},
        {"extensions: absent",           false, base, full,       full, Pass::Extensions,     false, base},
        {"extensions: driver lacks 3",   true,  base, moreBlocks, full, Pass::Extensions,     false, base},
        {"some: driver lacks block 3",   true,  base, moreBlocks, full, Pass::SomeExtensions, true,  full},
        {"some: block 2 differs",        true,  base, otherSecond,full, Pass::SomeExtensions, false, base},
        {"some: override lacks block 2", true,  base, firstOnly,  full, Pass::SomeExtensions, true,  full},
        {"some: no override",            true,  base, {},         full, Pass::SomeExtensions, false, base},
        {"base",                         true,  base, {},         full, Pass::Base,           true,  full},
        {"base, absent",                 false, base, {},         full, Pass::Base,           false, base},
        {"base differs",                 true,  Fake(0x41, 0), {},full, Pass::Base,           false, Fake(0x41, 0)},
    };
    // clang-format on
    NoLibraryLoaderClass libraries;
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TestRegistry registry;
        registry.AddDisplay(Device, Instance, c.Present);
        registry.PutEDID(Device, Instance, c.Current);
        if (!c.Override.empty()) registry.PutOverride(Device, Instance, c.Override);
        DisplayClass display(registry, Log, EDIDFiles);
        ASSERT_TRUE(display.Open(Device, Instance));
        EDIDListClass list(libraries, Log);
        Bytes driver = c.Driver;
        // Add receives a bare pointer without a length, so it is given a full 512-byte image with
        // zeros behind the blocks in use.
        driver.resize(512, 0);
        list.Add(driver.data());
        RunPass(display, c.Kind, list);
        EXPECT_EQ(display.GetMatched(), c.Matched);
        // A match takes the entry out of the list, so that no other display can claim the same
        // driver EDID; a failed pass leaves it there.
        EXPECT_EQ(list.GetCount(), c.Matched ? 0 : 1);
        EXPECT_TRUE(HoldsExactly(display.GetCurrentEDID(), c.Completed));
    }
}

// Monitor, override and driver all hold the same image, so each pass would find a match by itself.
// Of two equal entries just one may go, however many passes follow the first match.
TEST_F(DisplayLoading, AMatchedDisplayTakesNoFurtherDriverEDID) {
    Registry.AddDisplay(Device, Instance, true);
    Registry.PutEDID(Device, Instance, Fake(0x40, 1));
    Registry.PutOverride(Device, Instance, Fake(0x40, 1));
    DisplayClass display(Registry, Log, EDIDFiles);
    ASSERT_TRUE(display.Open(Device, Instance));
    NoLibraryLoaderClass libraries;
    EDIDListClass list(libraries, Log);
    for (int32_t i = 0; i < 2; i++) list.Add(MakeFakeEDID(0x40, 1).data());
    for (Pass pass : {Pass::Exact, Pass::Extensions, Pass::SomeExtensions, Pass::Base})
        RunPass(display, pass, list);
    EXPECT_TRUE(display.GetMatched());
    EXPECT_EQ(list.GetCount(), 1);
}

}  // namespace
