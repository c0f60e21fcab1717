/*
 * Checks what the display override commands do to registry keys, with scenarios written once as
 * typed tests so that more than one target can run them. A test seeds keys, hands a command line
 * to the target, then reads the keys back and compares single values or the whole text that Keys
 * makes of them. The target holds the state shared by these steps, so seeding has to come before
 * the first run, and seeding again inside a loop starts a new case. Failure tests take the text
 * before the commands and expect it unchanged afterwards.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "displays/RegistryFileClass.h"
#include "model/EDIDLayout.h"
#include "tests/cli/CommandTarget.h"
#include "tests/displays/TestEDID.h"

// The scenarios of list, export, import and delete, run by each build on its CommandTarget: A is a
// present display whose override the commands change, B another present display, C an absent one.
template <class TargetType>
class OverrideCommands : public ::testing::Test {
protected:
    static constexpr const char* A = "VLT0101\\1&a";
    static inline const std::string OverrideA = DisplayTestRegistry::OverridePath("VLT0101", "1&a");
    static inline const std::string ParametersA = DisplayTestRegistry::ParametersPath("VLT0101", "1&a");
    static inline const std::string ParametersB = DisplayTestRegistry::ParametersPath("VLT0102", "1&b");
    static inline const std::string ParametersC = DisplayTestRegistry::ParametersPath("VLT0103", "1&c");
    static inline const std::string SaveFailed =
        "An error occurred while saving. Not all changes were saved.\n";

    // The test EDID followed by an empty block: the "EDID" value of B and C, which saving writes
    // back as its one present block.
    static Bytes PaddedEDID() {
        Bytes edid = TestEDID(0);
        edid.resize(256, 0);
        return edid;
    }
    // Blocks count from zero: Block(image, 1) copies bytes 128 to 255. The image must hold at
    // least 128 * (k + 1) bytes.
    static Bytes Block(const Bytes& image, size_t k) {
        return Bytes(image.begin() + 128 * k, image.begin() + 128 * (k + 1));
    }
    // The empty CEA-861 block that stands for the monitor's extension blocks.
    static Bytes EmptyCEABlock() {
        const EDIDLayout::BlockBytes block = EDIDLayout::EmptyCEABlock();
        return Bytes(block.begin(), block.end());
    }

    // A with edid and override (none when empty), B and C with the padded EDID.
    void SeedDisplays(const Bytes& edid, const Bytes& overrideImage = {}) {
        // B and C carry the padding as a marker: a save that rewrites their "EDID" value cuts it
        // from 256 bytes to 128, so the length tells whether the display was touched.
        DisplaySeed seed;
        seed.AddDisplay("VLT0101", "1&a", true);
        seed.Registry.PutEDID("VLT0101", "1&a", edid);
        if (!overrideImage.empty()) seed.Registry.PutOverride("VLT0101", "1&a", overrideImage);
        seed.AddDisplay("VLT0102", "1&b", true);
        seed.Registry.PutEDID("VLT0102", "1&b", PaddedEDID());
        seed.AddDisplay("VLT0103", "1&c", false);
        seed.Registry.PutEDID("VLT0103", "1&c", PaddedEDID());
        Seed(seed);
    }
    void Seed(const DisplaySeed& seed) { Target.Seed(seed); }

    // The seeded keys as the text of a .reg file, for comparing all of them at once.
    std::string Keys() {
        RegistryFileClass file;
        file.Capture(Target.ReadBack());
        std::vector<uint8_t> text;
        // EXPECT is used because a fatal assertion of googletest needs a function returning void.
        EXPECT_TRUE(file.Write(RegistryFileClass::Format::Ansi, text));
        return std::string(text.begin(), text.end());
    }

    // Returns the command's exit status, for tests that have no use for standard output; error may
    // stay null.
    int Run(const std::vector<std::string>& arguments, std::string* error = nullptr) {
        return Target.Run(arguments, nullptr, error);
    }
    // What the command printed on stderr; it must end with status.
    std::string RunError(const std::vector<std::string>& arguments, int status) {
        // A wrong status is recorded without ending the test, so the caller still gets the text to
        // compare.
        std::string error;
        EXPECT_EQ(Target.Run(arguments, nullptr, &error), status);
        return error;
    }

    // Googletest constructs a fixture for each test, so no test sees the keys or files of another
    // through this member.
    TargetType Target;
};

// The tests reach fixture members through this-> because the base class depends on the type
// parameter, and a bare name would not be looked up in it.
TYPED_TEST_SUITE_P(OverrideCommands);

TYPED_TEST_P(OverrideCommands, ListShowsIndexNameAndLineOfEveryDisplay) {
    // A's override equals its "EDID" value here, which the expected line shows as active with a
    // star. With a one-block "EDID" value and a two-block override, the .reg file test expects
    // "restart required" instead.
    this->SeedDisplays(TestEDID(1), TestEDID(1));
    std::string output;
    ASSERT_EQ(this->Target.Run({"list"}, &output), 0);
    EXPECT_NE(output.find("\tVLT0101\\1&a\tABC1234 - Office (active)*\n"), std::string::npos) << output;
    EXPECT_NE(output.find("\tVLT0102\\1&b\tABC1234 - Office (active)\n"), std::string::npos) << output;
    EXPECT_NE(output.find("\tVLT0103\\1&c\tABC1234 - Office\n"), std::string::npos) << output;

    // Every other command takes a display by the index that list shows.
    const size_t line = output.find("\tVLT0101\\1&a\t");
    // The index is the text between the preceding newline and the tab. On the first line there is
    // no such newline and rfind returns npos, so the index then starts at offset 0.
    const size_t start = output.rfind('\n', line) == std::string::npos ? 0 : output.rfind('\n', line) + 1;
    const std::string byIndex = this->Target.FilePath("by-index.bin");
    const std::string byName = this->Target.FilePath("by-name.bin");
    ASSERT_EQ(this->Run({"export", output.substr(start, line - start), byIndex}), 0);
    // The letter case differs from the seeded name on purpose: display names have to match without
    // regard to case.
    ASSERT_EQ(this->Run({"export", "vlt0101\\1&A", byName}), 0);
    EXPECT_EQ(this->Target.ReadFile(byName).size(), 256u);
    EXPECT_EQ(this->Target.ReadFile(byIndex), this->Target.ReadFile(byName));
}

TYPED_TEST_P(OverrideCommands, ImportIntoADisplayWithoutOverrideWritesBothBlocksAndTheAdditionalValues) {
    this->SeedDisplays(TestEDID(0));
    const Bytes file = TestEDID(1);
    ASSERT_EQ(this->Run({"import", this->A, this->Target.WriteFile("two-blocks.bin", file)}), 0);

    const DisplayTestRegistry after = this->Target.ReadBack();
    const Bytes zero = after.Read(this->OverrideA, "0");
    const Bytes one = after.Read(this->OverrideA, "1");
    ASSERT_EQ(zero.size(), 128u);
    EXPECT_TRUE(AreChecksumsValid(zero.data(), zero.size()));
    // Byte 126 of an EDID base block counts the extension blocks after it. The file brings one, so
    // the saved block must say 1 and still have a valid checksum.
    EXPECT_EQ(zero[126], 1);
    EXPECT_EQ(one, this->Block(file, 1));
    EXPECT_FALSE(after.Has(this->OverrideA, "2"));
    EXPECT_FALSE(after.Has(this->OverrideA, "3"));
    for (const char* name : {"VLT_Name", "VLT_Serial_Number", "VLT_Range_Limits"})
        EXPECT_TRUE(after.Has(this->OverrideA, name)) << name;
    // This value keeps the count from before the import: A's own EDID had no extension block, so
    // it is 0 although the saved override has one.
    EXPECT_EQ(after.Read(this->OverrideA, "VLT_Extensions"), Bytes{0});
    // Saving rewrote the "EDID" value of every present display, and of no other.
    EXPECT_EQ(after.Read(this->ParametersA, "EDID"), TestEDID(0));
    // B is present and shrinks from 256 bytes to 128; C is absent and keeps all 256.
    EXPECT_EQ(after.Read(this->ParametersB, "EDID"), TestEDID(0));
    EXPECT_EQ(after.Read(this->ParametersC, "EDID"), this->PaddedEDID());

    // Export writes the override as saved.
    const std::string exported = this->Target.FilePath("exported.bin");
    ASSERT_EQ(this->Run({"export", this->A, exported}), 0);
    // The exported file is value "0" followed by value "1", 256 bytes in all.
    Bytes saved = zero;
    saved.insert(saved.end(), one.begin(), one.end());
    EXPECT_EQ(this->Target.ReadFile(exported), saved);
}

TYPED_TEST_P(OverrideCommands, ImportOfOneBlockKeepsAnEmptyCEABlockForTheMonitorsExtensions) {
    struct Case {
        const char* Name;
        Bytes EDID;
        Bytes Override;
        // The expected byte of VLT_Extensions, which differs from the number of extension blocks
        // saved: the second case expects 3 while a single one is written.
        uint8_t ExtensionCount;
    };
    const Case cases[] = {
        {"the monitor had one extension block", TestEDID(1), {}, 1},
        {"the override had three", TestEDID(0), TestEDID(3), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Seeding inside the loop gives the case keys of its own; otherwise the second one would
        // start from the override that the first import saved.
        this->SeedDisplays(c.EDID, c.Override);
        const Bytes file = With(TestEDID(0), 35, {0x21, 0x08, 0x01});
        ASSERT_EQ(this->Run({"import", this->A, this->Target.WriteFile("one-block.bin", file)}), 0);
        const DisplayTestRegistry after = this->Target.ReadBack();
        const Bytes zero = after.Read(this->OverrideA, "0");
        ASSERT_EQ(zero.size(), 128u);
        EXPECT_EQ(zero[126], 1);
        EXPECT_TRUE(AreChecksumsValid(zero.data(), zero.size()));
        // The file has no second block, yet byte 126 above says 1, so the override needs a block
        // "1" to match that count.
        EXPECT_EQ(after.Read(this->OverrideA, "1"), this->EmptyCEABlock());
        EXPECT_FALSE(after.Has(this->OverrideA, "2"));
        EXPECT_FALSE(after.Has(this->OverrideA, "3"));
        EXPECT_EQ(after.Read(this->OverrideA, "VLT_Extensions"), Bytes{c.ExtensionCount});
    }
}

TYPED_TEST_P(OverrideCommands, ASecondIdenticalImportWritesNothing) {
    this->SeedDisplays(TestEDID(0));
    const std::string file = this->Target.WriteFile("two-blocks.bin", TestEDID(1));
    ASSERT_EQ(this->Run({"import", this->A, file}), 0);
    // Had saving written anything, B's "EDID" value would lose its empty block again.
    this->Target.SetValue(this->ParametersB, "EDID", this->PaddedEDID());
    // Taken after the padding is put back, so the snapshot holds B's 256 bytes and a rewrite by
    // the second import would show as a difference.
    const auto before = this->Keys();
    ASSERT_EQ(this->Run({"import", this->A, file}), 0);
    EXPECT_EQ(this->Keys(), before);
}

TYPED_TEST_P(OverrideCommands, DeleteRemovesTheOverrideAndTheEDIDValue) {
    this->SeedDisplays(TestEDID(0), TestEDID(1));
    ASSERT_EQ(this->Run({"delete", this->A}), 0);
    const DisplayTestRegistry after = this->Target.ReadBack();
    EXPECT_FALSE(after.HasKey(this->OverrideA.c_str()));
    EXPECT_FALSE(after.Has(this->ParametersA, "EDID"));
    // The key itself stays; just its "EDID" value goes, unlike the override, whose whole key is
    // removed.
    EXPECT_TRUE(after.HasKey(this->ParametersA.c_str()));
    // Deleting is a save too, so B's padded value is rewritten as one block.
    EXPECT_EQ(after.Read(this->ParametersB, "EDID"), TestEDID(0));
}

TYPED_TEST_P(OverrideCommands, FailuresAreReportedAndChangeNothing) {
    this->SeedDisplays(TestEDID(0), TestEDID(1));
    const auto before = this->Keys();
    // In order: an unknown device, a name without instance, an empty instance, an index past the
    // last display, a negative number and a name with a part too many. None may fall back to a
    // near match, since A exists and has an override to lose.
    for (const char* name : {"VLT0199\\1&a", "VLT0101", "VLT0101\\1&", "999", "-1", "VLT0101\\1&a\\x"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(this->RunError({"delete", name}, 2),
                  std::string("veltrane-cli: no display ") + name +
                      "; give its index or DEVICE\\INSTANCE as list shows them\n");
    }
    // 300 bytes are not a whole number of 128-byte blocks, and 'A' is not how an EDID begins.
    const std::string garbage = this->Target.WriteFile("garbage.bin", Bytes(300, 0x41));
    EXPECT_EQ(this->RunError({"import", this->A, garbage}, 1), "Failed to import file.\n");
    EXPECT_EQ(this->RunError({"import", this->A, this->Target.FilePath("missing.bin")}, 1),
              "Failed to import file.\n");
    EXPECT_EQ(this->RunError({"export", this->A, this->Target.FilePath("no-such-folder/out.bin")}, 1),
              "Failed to write file.\n");
    // One comparison after all the failed runs is enough, since a change by any of them would
    // remain in the keys.
    EXPECT_EQ(this->Keys(), before);
}

TYPED_TEST_P(OverrideCommands, AFailedSaveIsReportedAndLeavesTheKeys) {
    DisplaySeed seed;
    seed.AddDisplay("VLT0101", "1&a", true);
    seed.Registry.PutEDID("VLT0101", "1&a", TestEDID(0));
    seed.Registry.PutOverride("VLT0101", "1&a", TestEDID(1));
    // An override key with a subkey of its own cannot be deleted.
    seed.Registry.PutText(this->OverrideA + "\\Modes", "Mode1", "1920,1080");
    this->Seed(seed);
    const auto before = this->Keys();
    EXPECT_EQ(this->RunError({"delete", this->A}, 1), this->SaveFailed);
    // A successful delete also removes the "EDID" value, so equal text shows that the failure left
    // this value in place as well as the override.
    EXPECT_EQ(this->Keys(), before);
}

// A test defined above but not named here makes googletest stop with an error at startup, so new
// scenarios have to be added to this list.
REGISTER_TYPED_TEST_SUITE_P(OverrideCommands, ListShowsIndexNameAndLineOfEveryDisplay,
                            ImportIntoADisplayWithoutOverrideWritesBothBlocksAndTheAdditionalValues,
                            ImportOfOneBlockKeepsAnEmptyCEABlockForTheMonitorsExtensions,
                            ASecondIdenticalImportWritesNothing, DeleteRemovesTheOverrideAndTheEDIDValue,
                            FailuresAreReportedAndChangeNothing, AFailedSaveIsReportedAndLeavesTheKeys);
