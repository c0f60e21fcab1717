/*
 * Checks which EDID file a kernel command line yields for a connector, and how that parameter's
 * text is rewritten. Table rows drive Parse followed by Find, which must give both the file and
 * whether an entry named the connector. A separate test compares the whole parameter text after
 * With and Without. Parse comes first in both, since it supplies the text that the other calls
 * work on.
 */
#include "displays/linux/EDIDFirmwareParameterClass.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

struct FindCase {
    const char* Name;
    const char* CommandLine;
    const char* Connector;
    std::string File;
    // True where the file comes from an entry with a connector name; the entry for every connector
    // yields a file but false.
    bool Named;
};

const FindCase FindCases[] = {
    {"no parameter", "ro quiet", "DP-1", "", false},
    {"own entry", "drm.edid_firmware=HDMI-A-1:edid/tv.bin,DP-1:edid/desk.bin", "DP-1", "edid/desk.bin", true},
    {"entry for every connector", "drm.edid_firmware=HDMI-A-1:edid/tv.bin,edid/all.bin", "DP-1",
     "edid/all.bin", false},
    {"own entry before the one for all", "drm.edid_firmware=edid/all.bin,DP-1:edid/desk.bin", "DP-1",
     "edid/desk.bin", true},
    // The kernel compares the entry's name with the start of the connector's.
    {"entry of a shorter name", "drm.edid_firmware=DP-1:edid/desk.bin", "DP-10", "edid/desk.bin", true},
    {"the last parameter counts", "drm.edid_firmware=DP-1:edid/a.bin drm.edid_firmware=DP-1:edid/b.bin",
     "DP-1", "edid/b.bin", true},
    {"parent folder", "drm.edid_firmware=DP-1:edid/../../etc/shadow", "DP-1", "", false},
    {"absolute path", "drm.edid_firmware=DP-1:/etc/shadow", "DP-1", "", false},
    {"odd characters", "drm.edid_firmware=DP-1:edid/a$b.bin", "DP-1", "", false},
    {"connector name with a slash", "drm.edid_firmware=DP/1:edid/a.bin", "DP/1", "", false},
};

class FindTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTest, TakesTheFileTheKernelTakes) {
    const FindCase& c = GetParam();
    EDIDFirmwareParameterClass parameter;
    parameter.Parse(c.CommandLine);
    // Starts as the opposite of the expected value, so a Find that leaves it unset fails the test.
    bool named = !c.Named;
    EXPECT_EQ(parameter.Find(c.Connector, named), c.File);
    EXPECT_EQ(named, c.Named);
}

INSTANTIATE_TEST_SUITE_P(EDIDFirmwareParameter, FindTest, ::testing::ValuesIn(FindCases),
                         [](const auto& info) {
                             std::string name = info.param.Name;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "parent folder" becomes parent_folder; the names must
                             // still differ after that.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(EDIDFirmwareParameter, WithAndWithoutChangeOnlyTheConnectorsEntry) {
    EDIDFirmwareParameterClass parameter;
    parameter.Parse("quiet drm.edid_firmware=DP-1:edid/old.bin,edid/all.bin,HDMI-A-1:edid/tv.bin splash");
    EXPECT_EQ(parameter.GetText(), "drm.edid_firmware=DP-1:edid/old.bin,edid/all.bin,HDMI-A-1:edid/tv.bin");
    // The old DP-1 entry goes, and the new one lands after HDMI-A-1 but before the nameless
    // edid/all.bin, which moves to the end.
    EXPECT_EQ(parameter.With("DP-1", "edid/veltrane-DP-1.bin"),
              "drm.edid_firmware=HDMI-A-1:edid/tv.bin,DP-1:edid/veltrane-DP-1.bin,edid/all.bin");
    EXPECT_EQ(parameter.Without("DP-1"), "drm.edid_firmware=edid/all.bin,HDMI-A-1:edid/tv.bin");
    // DP-10 must come before DP-1, whose entry the kernel would give it too.
    EXPECT_EQ(parameter.With("DP-10", "edid/veltrane-DP-10.bin"),
              "drm.edid_firmware=HDMI-A-1:edid/tv.bin,DP-10:edid/veltrane-DP-10.bin,DP-1:edid/old.bin,edid/"
              "all.bin");

    EDIDFirmwareParameterClass single;
    single.Parse("drm.edid_firmware=DP-1:edid/veltrane-DP-1.bin");
    // Without its only entry the parameter vanishes altogether, with no bare prefix left.
    EXPECT_EQ(single.Without("DP-1"), "");
    EDIDFirmwareParameterClass none;
    none.Parse("ro");
    EXPECT_EQ(none.GetText(), "");
    EXPECT_EQ(none.With("eDP-1", "edid/veltrane-eDP-1.bin"),
              "drm.edid_firmware=eDP-1:edid/veltrane-eDP-1.bin");
}

}  // namespace
