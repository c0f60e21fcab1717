/*
 * Checks which EDID firmware file a connector gets from a kernel command line, and how that
 * parameter is rewritten for one connector. Tables of command lines are parsed into a fresh
 * parameter object, whose lookups and rewritten text are compared with expected strings. A
 * rewritten parameter is parsed again and looked up, so text that reads well but selects the wrong
 * file still fails. The last test covers the splitting of a line into names and values, quotes
 * included.
 */
#include "displays/linux/EDIDFirmwareParameterClass.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "displays/linux/KernelCommandLineClass.h"

namespace {

// GoogleTest accepts only letters, digits and underscores in a parameterized test name, so each
// other character becomes an underscore: "after -- belongs to init" gives
// "after____belongs_to_init". Names must also be unique in a suite, so two cases must not differ
// in punctuation alone.
std::string TestCaseName(const char* text) {
    std::string name = text;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// The file is the one drm_edid_load_firmware takes for the connector from that command line.
struct FindCase {
    const char* Name;
    const char* CommandLine;
    const char* Connector;
    // Empty both when no entry applies and when the matching entry gives no file; Named tells
    // these apart.
    std::string File;
    // True when the entry has a connector part that matched, even an empty one; false for an entry
    // without a connector and for no entry.
    bool Named;
};

// An entry matches when its connector part begins the connector's name, and the first match wins:
// DP-1 serves DP-10, but DP-10 does not serve DP-1. An entry without a connector is the fallback
// wherever it stands, the last such entry counting. The deprecated spelling stands first in its
// line, so its win cannot come from the rule that the last parameter counts.
const FindCase FindCases[] = {
    {"no parameter", "ro quiet", "DP-1", "", false},
    {"own entry", "drm.edid_firmware=HDMI-A-1:edid/tv.bin,DP-1:edid/desk.bin", "DP-1", "edid/desk.bin", true},
    {"entry for every connector", "drm.edid_firmware=HDMI-A-1:edid/tv.bin,edid/all.bin", "DP-1",
     "edid/all.bin", false},
    {"own entry after the one for all", "drm.edid_firmware=edid/all.bin,DP-1:edid/desk.bin", "DP-1",
     "edid/desk.bin", true},
    {"the last entry for all", "drm.edid_firmware=edid/a.bin,HDMI-A-1:edid/tv.bin,edid/b.bin,", "DP-1",
     "edid/b.bin", false},
    {"entry of a shorter name", "drm.edid_firmware=DP-1:edid/desk.bin", "DP-10", "edid/desk.bin", true},
    {"the first entry that begins the name", "drm.edid_firmware=DP:edid/any.bin,DP-1:edid/desk.bin", "DP-1",
     "edid/any.bin", true},
    {"entry of a longer name", "drm.edid_firmware=DP-10:edid/desk.bin", "DP-1", "", false},
    {"empty connector", "drm.edid_firmware=:edid/every.bin,DP-1:edid/desk.bin", "DP-1", "edid/every.bin",
     true},
    {"own entry without a file", "drm.edid_firmware=DP-1:,edid/all.bin", "DP-1", "", true},
    {"the last parameter counts", "drm.edid_firmware=DP-1:edid/a.bin drm.edid_firmware=DP-1:edid/b.bin",
     "DP-1", "edid/b.bin", true},
    {"dash spelling", "drm.edid-firmware=DP-1:edid/a.bin", "DP-1", "edid/a.bin", true},
    {"deprecated spelling wins",
     "drm_kms_helper.edid_firmware=DP-1:edid/k.bin drm.edid_firmware=DP-1:edid/d.bin", "DP-1", "edid/k.bin",
     true},
    {"quoted value", "drm.edid_firmware=\"DP-1:edid/my file.bin\" quiet", "DP-1", "edid/my file.bin", true},
    {"quoted word", "\"drm.edid_firmware=DP-1:edid/q.bin\"", "DP-1", "edid/q.bin", true},
    {"any characters", "drm.edid_firmware=DP-1:edid/a@b$c:d.bin", "DP-1", "edid/a@b$c:d.bin", true},
    {"after -- belongs to init", "ro -- drm.edid_firmware=DP-1:edid/a.bin", "DP-1", "", false},
    {"other module", "i915.edid_firmware=DP-1:edid/a.bin", "DP-1", "", false},
};

class FindTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTest, TakesTheFileTheKernelTakes) {
    const FindCase& c = GetParam();
    EDIDFirmwareParameterClass parameter;
    parameter.ParseCommandLine(c.CommandLine);
    // Starts as the opposite of the expected value, so the check fails if Find leaves it unset.
    bool named = !c.Named;
    EXPECT_EQ(parameter.Find(c.Connector, named), c.File);
    EXPECT_EQ(named, c.Named);
}

INSTANTIATE_TEST_SUITE_P(EDIDFirmwareParameter, FindTest, ::testing::ValuesIn(FindCases),
                         [](const auto& info) { return TestCaseName(info.param.Name); });

TEST(EDIDFirmwareParameter, AModuleValueEndsAtItsLineEndAsTheKernelCutsIt) {
    EDIDFirmwareParameterClass parameter;
    // The line end follows the last entry, so without the cut DP-1 would get a file name ending in
    // a newline.
    parameter.SetValue("edid/a.bin,DP-1:edid/b.bin\n", "");
    bool named;
    EXPECT_EQ(parameter.Find("DP-1", named), "edid/b.bin");
    EXPECT_EQ(parameter.Find("HDMI-A-1", named), "edid/a.bin");
}

// The other connectors keep their files wherever the entry can go; every other entry stays as it was.
TEST(EDIDFirmwareParameter, WithAndWithoutChangeOnlyTheConnectorsEntry) {
    const struct {
        const char* Name;
        const char* CommandLine;
        const char* Connector;
        // Connectors whose file must be the same before and after the change.
        std::vector<std::string> Others;
        // The parameter alone, without the line's other words such as quiet. The new entry goes
        // last, unless a shorter name there would match first: behind DP it would never be
        // reached, so it goes before it. Placed ahead of DP-10 it would take that connector's
        // file.
        const char* With;
        // Empty when no entry remains.
        const char* Without;
    } cases[] = {
        {"entries kept in order",
         "quiet drm.edid_firmware=DP-1:edid/old.bin,edid/all.bin,HDMI-A-1:edid/tv.bin",
         "DP-1",
         {"HDMI-A-1"},
         "drm.edid_firmware=edid/all.bin,HDMI-A-1:edid/tv.bin,DP-1:edid/veltrane-DP-1.bin",
         "drm.edid_firmware=edid/all.bin,HDMI-A-1:edid/tv.bin"},
        {"after a longer name's entry",
         "drm.edid_firmware=DP-10:edid/ten.bin",
         "DP-1",
         {"DP-10"},
         "drm.edid_firmware=DP-10:edid/ten.bin,DP-1:edid/veltrane-DP-1.bin",
         "drm.edid_firmware=DP-10:edid/ten.bin"},
        {"before a shorter name's entry",
         "drm.edid_firmware=DP:edid/any.bin",
         "DP-1",
         {"DP-2"},
         "drm.edid_firmware=DP-1:edid/veltrane-DP-1.bin,DP:edid/any.bin",
         "drm.edid_firmware=DP:edid/any.bin"},
        {"names the kernel accepts",
         "drm.edid_firmware=HDMI-A-1:edid/tv@home.bin,DP-1:x",
         "DP-1",
         {"HDMI-A-1"},
         "drm.edid_firmware=HDMI-A-1:edid/tv@home.bin,DP-1:edid/veltrane-DP-1.bin",
         "drm.edid_firmware=HDMI-A-1:edid/tv@home.bin"},
        {"quoted again",
         "drm.edid_firmware=\"HDMI-A-1:edid/my tv.bin\"",
         "DP-1",
         {"HDMI-A-1"},
         "drm.edid_firmware=\"HDMI-A-1:edid/my tv.bin,DP-1:edid/veltrane-DP-1.bin\"",
         "drm.edid_firmware=\"HDMI-A-1:edid/my tv.bin\""},
        {"none", "ro", "eDP-1", {}, "drm.edid_firmware=eDP-1:edid/veltrane-eDP-1.bin", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EDIDFirmwareParameterClass parameter;
        parameter.ParseCommandLine(c.CommandLine);
        const std::string file = std::string("edid/veltrane-") + c.Connector + ".bin";
        const std::string with = parameter.With(c.Connector, file, c.Others);
        EXPECT_EQ(with, c.With);
        EXPECT_EQ(parameter.Without(c.Connector), c.Without);
        // A second object reads the new text, so the first still answers for the original line
        // below.
        EDIDFirmwareParameterClass changed;
        changed.ParseCommandLine(with);
        bool named, before;
        EXPECT_EQ(changed.Find(c.Connector, named), file);
        for (const std::string& other : c.Others)
            EXPECT_EQ(changed.Find(other, named), parameter.Find(other, before)) << other;
    }
}

TEST(EDIDFirmwareParameter, BuiltInAndLoadableNames) {
    EXPECT_TRUE(EDIDFirmwareParameterClass::IsBuiltIn("edid/1024x768.bin"));
    EXPECT_TRUE(EDIDFirmwareParameterClass::IsBuiltIn("edid/1920x1080.bin"));
    EXPECT_FALSE(EDIDFirmwareParameterClass::IsBuiltIn("edid/1920x1200.bin"));
    EXPECT_TRUE(EDIDFirmwareParameterClass::IsLoadable("edid/a@b.bin"));
    EXPECT_TRUE(EDIDFirmwareParameterClass::IsLoadable("/edid/a.bin"));
    EXPECT_FALSE(EDIDFirmwareParameterClass::IsLoadable(""));
    // A ".." in the name is refused, while a leading slash is accepted.
    EXPECT_FALSE(EDIDFirmwareParameterClass::IsLoadable("edid/../../etc/shadow"));
    EXPECT_FALSE(EDIDFirmwareParameterClass::IsLoadable(".."));
}

// next_arg's results for the words of a command line.
TEST(KernelCommandLine, SplitsAsTheKernelsParser) {
    // A word without an equals sign has an empty value. Quotes are dropped when they open the
    // value or the whole word, but stay when they begin inside the value, where they still keep
    // the blank from splitting it. A leading equals sign belongs to the name, so "=a=b" is "=a"
    // with value "b". Nothing from "--" on is returned.
    const struct {
        const char* Line;
        std::vector<std::string> Names;
        std::vector<std::string> Values;
    } cases[] = {
        {"  ro  root=/dev/sda1\tquiet\n", {"ro", "root", "quiet"}, {"", "/dev/sda1", ""}},
        {"a=\"b c\" d", {"a", "d"}, {"b c", ""}},
        {"\"a=b c\" d", {"a", "d"}, {"b c", ""}},
        {"a=x\"y z\"w", {"a"}, {"x\"y z\"w"}},
        {"=a=b", {"=a"}, {"b"}},
        {"a -- b=c", {"a"}, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        std::vector<std::string> names, values;
        for (const KernelCommandLineClass::Parameter& parameter : KernelCommandLineClass::Split(c.Line)) {
            names.push_back(parameter.Name);
            values.push_back(parameter.Value);
        }
        EXPECT_EQ(names, c.Names);
        EXPECT_EQ(values, c.Values);
    }
    // Dash and underscore count as equal, but the whole name must match, not just its beginning.
    EXPECT_TRUE(KernelCommandLineClass::IsNamed("drm.edid-firmware", "drm.edid_firmware"));
    EXPECT_FALSE(KernelCommandLineClass::IsNamed("drm.edid_firmwar", "drm.edid_firmware"));
}

}  // namespace
