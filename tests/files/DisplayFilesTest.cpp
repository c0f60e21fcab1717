/*
 * Runs DisplayClass imports and exports end to end through real files in a temporary folder. A
 * test loads a display from a known EDID, writes a file built by the helpers here, imports it and
 * compares the edited EDID, the properties and a fresh BIN export with what they should be. The
 * edited image and the export are checked separately because they can differ: the export takes
 * some fields, such as the serial ID, from the properties. Several tests take an export before the
 * import as a snapshot to compare with afterwards.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "FileTestSupport.h"
#include "files/DefaultDisplayClass.h"
#include "files/EDIDFilesClass.h"
#include "files/FileWriterClass.h"
#include "model/EDIDLayout.h"
#include "tests/displays/DisplayFixture.h"

namespace {

using Writer = FileWriterClass;

// A display with its own EDID and a folder for the files it imports and exports.
class DisplayFilesTest : public DisplayFixture {
protected:
    // The display's encoded EDID as a BIN export writes it.
    std::string ExportBin(DisplayClass& display) {
        // Every call uses the same state.bin, so the bytes are returned as a string and an earlier
        // result stays usable after the next export.
        const std::string path = Folder.File("state.bin");
        EXPECT_TRUE(display.Export(path.c_str(), Writer::BinFormat, "state"));
        return TempFolder::Read(path);
    }
    std::string Write(const std::string& name, const Bytes& bytes) { return Folder.Write(name, bytes); }
    std::string Write(const std::string& name, const std::string& text) { return Folder.Write(name, text); }

    // GoogleTest builds a new fixture for each test, so each test has its own folder and files of
    // the same name do not meet.
    TempFolder Folder;
};

PropertiesClass PropertiesOf(const DisplayClass& display) {
    PropertiesClass properties;
    display.GetProperties(properties);
    return properties;
}

// Block 0 is the base block and extension k starts at byte 128 * k. The index is not checked, so
// it must name a block that lies within the image.
Bytes Block(const DisplayClass::Image& image, int block) {
    return Bytes(image.begin() + 128 * block, image.begin() + 128 * (block + 1));
}

// A base block of another product with a name and a serial number text, EDID 1.<revision>.
Bytes OtherProduct(uint8_t revision = 3, uint8_t extensions = 0) {
    Bytes block = TestEDID(0);
    // Goes to bytes 8 to 20. 0x63 0x3A packs the letters XYZ and 0x01 0x00 is product 0001, giving
    // XYZ0001; the serial ID 0x44332211 is stored low byte first. The last three bytes are
    // version, revision and video input.
    const Bytes identity = {0x63, 0x3A, 0x01, 0x00, 0x11, 0x22, 0x33, 0x44, 0x05, 0x20, 0x01, revision, 0xA5};
    std::copy(identity.begin(), identity.end(), block.begin() + 8);
    const Bytes name = {0x00, 0x00, 0x00, 0xFC, 0x00, 'F',  'i',  'l',  'e',
                        0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
    const Bytes serial = {0x00, 0x00, 0x00, 0xFF, 0x00, 'S',  'N',  '1',  0x0A,
                          0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
    // The name and serial number descriptors fill the third and fourth of the four 18-byte
    // descriptors, at bytes 72 and 108. Tag 0xFC marks a name and 0xFF a serial number, and 0x0A
    // ends the text before the padding.
    std::copy(name.begin(), name.end(), block.begin() + 72);
    std::copy(serial.begin(), serial.end(), block.begin() + 108);
    // Only the announced number; the caller appends the blocks themselves. It has to be set before
    // the checksums, which cover it.
    block[126] = extensions;
    SetChecksums(block);
    return block;
}

// A CEA extension of revision 3. The 4 in byte 2 puts the detailed timings directly after the
// header, so there are no data blocks. fill only serves to tell one block from another.
Bytes CEABlock(uint8_t fill) {
    Bytes block = ExtensionBlock(0x02, 0);
    block[1] = 0x03;
    block[2] = 0x04;
    block[100] = fill;
    SetChecksums(block);
    return block;
}

TEST_F(DisplayFilesTest, RawFilesImportTheirCompleteBlocks) {
    // The base block announces three extensions while the file holds four, five blocks or 640
    // bytes in all. Blocks in the cases below counts the base block too: 200 bytes hold one
    // complete block and the 72 left over are dropped, and 640 bytes still give only four blocks.
    const Bytes four = Join({OtherProduct(3, 3), CEABlock(1), CEABlock(2), CEABlock(3), CEABlock(4)});
    struct Case {
        size_t Size;
        int Blocks;
    };
    for (const Case& c : {Case{256, 2}, Case{200, 1}, Case{640, 4}}) {
        auto display = LoadWithEDID(TestEDID(2));
        ASSERT_TRUE(
            display->Import(Write("raw.bin", Bytes(four.begin(), four.begin() + c.Size)).c_str(), true));
        // Blocks that the file did not supply must read as zeros, not as leftovers of the EDID the
        // display was loaded with.
        for (int k = 1; k < 4; k++)
            EXPECT_EQ(Block(display->GetEditEDID(), k),
                      k < c.Blocks ? CEABlock(static_cast<uint8_t>(k)) : Bytes(128, 0))
                << c.Size << " block " << k;
        EXPECT_STREQ(PropertiesOf(*display).GetName(), "File");
    }
}

TEST_F(DisplayFilesTest, ExtensionBlocksAloneKeepTheBaseBlockAndSetTheCount) {
    std::string dat = "EDID BYTES:\r\n0x   00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\r\n    ----\r\n";
    const Bytes block = CEABlock(9);
    for (int row = 0; row < 8; row++) {
        char offset[8];
        // Rows are labelled 80 to F0, the offsets of the second 128 bytes of an EDID, so the text
        // supplies block 1 and no base block.
        snprintf(offset, sizeof offset, "%X0 | ", 8 + row);
        dat.append(offset).append(
            HexLines(Bytes(block.begin() + 16 * row, block.begin() + 16 * row + 16), 16, " "));
    }
    // Without a base block in the file there is no identity to take over, so both modes must give
    // the same result.
    for (bool complete : {false, true}) {
        auto display = LoadWithEDID(TestEDID(0));
        const std::string before = ExportBin(*display);
        ASSERT_TRUE(display->Import(Write("block1.dat", dat).c_str(), complete));
        EXPECT_EQ(display->GetEditEDID()[126], 1) << complete;
        EXPECT_EQ(Block(display->GetEditEDID(), 1), block) << complete;
        // Stops before byte 126 because the extension count goes from 0 to 1, and the checksum in
        // byte 127 changes with it.
        EXPECT_EQ(ExportBin(*display).substr(0, 126), before.substr(0, 126)) << complete;
        EXPECT_STREQ(PropertiesOf(*display).GetName(), "Office") << complete;
    }
}

// Bytes 35 to 125 of the edited EDID come from the file in both modes. The first 35 bytes of the
// export, the product ID, the serial ID and the two texts come from the file only in a complete
// import.
TEST_F(DisplayFilesTest, WithoutCompleteTheDisplayKeepsItsIdentity) {
    struct Case {
        bool Complete;
        const char* ProductID;
        int64_t SerialID;
        const char* Name;
        const char* SerialNumber;
    };
    const Case cases[] = {{false, "ABC1234", 0x04030201, "Office", ""},
                          {true, "XYZ0001", 0x44332211, "File", "SN1"}};
    const Bytes file = OtherProduct();
    for (const Case& c : cases) {
        auto display = LoadWithEDID(TestEDID(0));
        const std::string before = ExportBin(*display);
        ASSERT_TRUE(display->Import(Write("other.bin", file).c_str(), c.Complete));
        EXPECT_TRUE(std::equal(file.begin() + 35, file.begin() + 126, display->GetEditEDID().begin() + 35));
        const std::string after = ExportBin(*display);
        // Compares two booleans: the first 35 bytes must be unchanged without complete and must
        // differ with it.
        EXPECT_EQ(after.substr(0, 35) == before.substr(0, 35), !c.Complete);
        const PropertiesClass properties = PropertiesOf(*display);
        EXPECT_STREQ(properties.GetProductID(), c.ProductID);
        EXPECT_EQ(properties.GetSerialID(), c.SerialID);
        EXPECT_STREQ(properties.GetName(), c.Name);
        EXPECT_STREQ(properties.GetSerialNumber(), c.SerialNumber);
        // Whether a serial number is included follows the file in both modes, so without complete
        // the flag is set while the text itself stays empty.
        EXPECT_TRUE(properties.GetIncludeSerialNumber());  // present in the file
    }
}

TEST_F(DisplayFilesTest, AnImportedEdid12IsNormalisedAndExportsItsSerialIDFromTheProperties) {
    auto display = LoadWithEDID(TestEDID(0));
    ASSERT_TRUE(display->Import(Write("old.bin", OtherProduct(2)).c_str(), true));
    // The edited image is brought to revision 3, with its serial ID bytes cleared. Of the video
    // input byte 0xA5 only the top bit, which marks a digital input, remains, giving 0x80.
    const DisplayClass::Image& image = display->GetEditEDID();
    EXPECT_EQ(Bytes(image.begin() + 12, image.begin() + 16), Bytes(4, 0));
    EXPECT_EQ(image[19], 3);
    EXPECT_EQ(image[20], 0x80);
    const std::string bin = ExportBin(*display);
    ASSERT_EQ(bin.size(), 128u);
    // The export puts the serial ID back from the properties, low byte first, so the checksum has
    // to be worked out after that; the next line confirms it.
    EXPECT_EQ(bin.substr(12, 4), "\x11\x22\x33\x44");
    EXPECT_TRUE(AreChecksumsValid(reinterpret_cast<const uint8_t*>(bin.data()), bin.size()));
}

TEST_F(DisplayFilesTest, ADisplayWhoseMonitorHadExtensionsExportsAnEmptyCEABlockToTheDriverFileOnly) {
    // The display is loaded with an extension and then given a base block without any. The driver
    // file must then carry an empty CEA block as block 1, while the display's own list and the BIN
    // export stay without extensions.
    auto display = LoadWithEDID(TestEDID(1));
    ASSERT_TRUE(display->Import(Write("base.bin", OtherProduct()).c_str(), true));
    ASSERT_EQ(display->GetEditEDID()[126], 0);

    const std::string inf = Folder.File("Office.inf");
    ASSERT_TRUE(display->Export(inf.c_str(), Writer::InfFormat, "Office"));
    const std::string text = TempFolder::Read(inf);
    const EDIDLayout::BlockBytes empty = EDIDLayout::EmptyCEABlock();
    // The quoted value name is the block number and the 0x01 after it is the type flag of the
    // line; the 128 data bytes follow. Searching for the whole line including its end shows that
    // nothing comes after them.
    std::string line = "HKR,EDID_OVERRIDE,\"1\",0x01";
    for (uint8_t byte : empty) line.append(",0x").append(HexByte(byte));
    EXPECT_NE(text.find(line + "\r\n"), std::string::npos);
    EXPECT_NE(text.find("HKR,EDID_OVERRIDE,\"0\",0x01,0x00,0xFF"), std::string::npos);
    EXPECT_EQ(text.find("HKR,EDID_OVERRIDE,\"2\""), std::string::npos);
    EXPECT_EQ(display->GetExtensionBlocks().GetCount(), 0);
    EXPECT_EQ(ExportBin(*display).size(), 128u);

    // Read back, the empty block is the override's and counts no more.
    DefaultDisplayClass other;
    ASSERT_TRUE(other.GetDisplay().Import(inf.c_str(), true));
    EXPECT_EQ(other.GetDisplay().GetEditEDID()[126], 0);
    EXPECT_EQ(ExportBin(other.GetDisplay()), ExportBin(*display));
}

// The blocks of the data lines of a driver file, in order, each with its block number.
std::vector<std::pair<int, Bytes>> InfBlocks(const std::string& text) {
    std::vector<std::pair<int, Bytes>> blocks;
    const std::string prefix = "HKR,EDID_OVERRIDE,\"";
    for (size_t line = text.find(prefix); line != std::string::npos; line = text.find(prefix, line + 1)) {
        // One character is enough for the number, so this reads block numbers 0 to 9 only.
        const int number = text[line + prefix.size()] - '0';
        Bytes bytes;
        // The 7 skips the digit, the closing quote and \",0x01\", the type flag, so the search
        // starts at the first data byte. The loop ends only at 128 bytes, so each line must hold a
        // whole block.
        for (size_t at = text.find(",0x", line + prefix.size() + 7); bytes.size() < 128;
             at = text.find(",0x", at + 1))
            bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(at + 3, 2), nullptr, 16)));
        blocks.emplace_back(number, bytes);
    }
    return blocks;
}

TEST_F(DisplayFilesTest, EveryExportCountsExactlyTheBlocksThatItWrites) {
    for (const ExtensionCountCase& c : ExtensionCountCases()) {
        SCOPED_TRACE(c.Name);
        // Each case gets a registry and display of its own, so no extension block carries over
        // from the case before.
        DisplayTestRegistry registry;
        registry.AddDisplay(Device, Instance, true);
        registry.PutEDID(Device, Instance, c.EDID);
        DisplayClass display(registry, Log, EDIDFiles);
        ASSERT_TRUE(display.Open(Device, Instance));
        display.FinishLoading();

        const std::string bin = ExportBin(display);
        // Exported counts extension blocks only; the 1 is for the base block.
        ASSERT_EQ(bin.size(), 128u * static_cast<size_t>(c.Exported + 1));
        std::vector<Bytes> blocks;
        for (size_t start = 0; start < bin.size(); start += 128)
            blocks.emplace_back(bin.begin() + static_cast<long>(start),
                                bin.begin() + static_cast<long>(start + 128));
        ExpectCountedBlocks(blocks);
        // The same EDID arrives here through a file instead of the registry, and has to lead to an
        // export of the same size with the same extension count.
        DefaultDisplayClass imported;
        ASSERT_TRUE(imported.GetDisplay().Import(Write("count.bin", c.EDID).c_str(), true));
        EXPECT_EQ(imported.GetDisplay().GetExtensionBlocks().GetCount(), c.Listed);
        const std::string again = ExportBin(imported.GetDisplay());
        EXPECT_EQ(again.size(), bin.size());
        EXPECT_EQ(again[126], bin[126]);

        const std::string inf = Folder.File("count.inf");
        ASSERT_TRUE(display.Export(inf.c_str(), Writer::InfFormat, "Count"));
        blocks.clear();
        for (const auto& [number, bytes] : InfBlocks(TempFolder::Read(inf))) {
            // The number must equal how many blocks came before it, so the driver file has to list
            // them as 0, 1, 2 without gaps or repeats.
            EXPECT_EQ(number, static_cast<int>(blocks.size()));
            blocks.push_back(bytes);
        }
        // Written is kept apart from Exported because a driver file can hold an empty CEA block
        // that the BIN export does not have.
        EXPECT_EQ(blocks.size(), static_cast<size_t>(c.Written + 1));
        ExpectCountedBlocks(blocks);
    }
}

TEST_F(DisplayFilesTest, ImportKeepsTheSavedStatesOfLoading) {
    auto display = LoadWithEDID(TestEDID(0));
    ASSERT_EQ(display->GetStandardResolutions().GetCount(), 2);
    Bytes none = OtherProduct();
    // Bytes 38 to 53 are the eight standard timings of two bytes each, and 0x01 0x01 marks an
    // unused one, so this file has none.
    std::fill(none.begin() + 38, none.begin() + 54, 0x01);
    SetChecksums(none);
    ASSERT_TRUE(display->Import(Write("none.bin", none).c_str(), true));
    EXPECT_EQ(display->GetStandardResolutions().GetCount(), 0);
    // Reset returns to the two resolutions read at loading, so an import must change the current
    // list without replacing the saved one.
    EXPECT_TRUE(display->GetStandardResolutions().Reset());
    EXPECT_EQ(display->GetStandardResolutions().GetCount(), 2);
}

TEST_F(DisplayFilesTest, AFailedImportLeavesTheDisplayUnchanged) {
    // A fixed seed gives the same noise files on every run, so a failure can be repeated.
    std::mt19937 random(11);
    auto noise = [&](size_t size) {
        Bytes bytes(size);
        for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
        return bytes;
    };
    auto display = LoadWithEDID(TestEDID(1));
    ASSERT_TRUE(display->Export(Folder.File("whole.inf").c_str(), Writer::InfFormat, "Whole"));
    const std::string inf = TempFolder::Read(Folder.File("whole.inf"));
    const size_t data = inf.find("HKR,EDID_OVERRIDE,\"0\"");

    std::vector<std::string> files = {Folder.File("missing.bin"), Write("empty.bin", "")};
    for (size_t size : {size_t{1}, size_t{127}, size_t{4096}, size_t{1} << 20})
        files.push_back(Write("noise" + std::to_string(size), noise(size)));
    files.push_back(Write("long.txt", std::string(10000, '0') + "\n" + std::string(10000, 'x')));
    // The first data line has 26 characters before its data and five for each byte. The cuts fall
    // before the data, inside it, and at 660, after 126 whole bytes and the first digit of the
    // next, so block 0 is never complete.
    for (size_t cut : {data + 20, data + 400, data + 660})
        files.push_back(Write("cut" + std::to_string(cut) + ".inf", inf.substr(0, cut)));

    const DisplayClass::Image image = display->GetEditEDID();
    const PropertiesClass properties = PropertiesOf(*display);
    const std::string bin = ExportBin(*display);
    for (const std::string& file : files) {
        // Nothing is reloaded between attempts, so one failed import that left a trace would also
        // make the following files fail.
        for (bool complete : {false, true}) {
            EXPECT_FALSE(display->Import(file.c_str(), complete)) << file;
            EXPECT_EQ(display->GetEditEDID(), image) << file;
            EXPECT_TRUE(PropertiesOf(*display).Equals(properties)) << file;
            EXPECT_EQ(ExportBin(*display), bin) << file;
        }
    }

    // An INF cut in its second data line still imports its first block.
    EXPECT_TRUE(display->Import(
        Write("half.inf", inf.substr(0, inf.find("HKR,EDID_OVERRIDE,\"1\"") + 100)).c_str(), true));
    // The cut second line holds only some of its bytes, and none of them may reach the image.
    EXPECT_EQ(Block(display->GetEditEDID(), 1), Bytes(128, 0));
}

// The export fails for format numbers 0 and 5, for a folder that does not exist, and for a model
// name with a line break; quotes in the name are accepted.
TEST_F(DisplayFilesTest, ExportFailsForAnUnknownFormatAndAFileThatCannotBeCreated) {
    auto display = LoadWithEDID(TestEDID(0));
    EXPECT_FALSE(display->Export(Folder.File("x.bin").c_str(), 0, "x"));
    EXPECT_FALSE(display->Export(Folder.File("x.bin").c_str(), 5, "x"));
    EXPECT_FALSE(display->Export(Folder.File("no/x.bin").c_str(), Writer::BinFormat, "x"));
    EXPECT_FALSE(display->Export(Folder.File("x.inf").c_str(), Writer::InfFormat, "two\r\nlines"));
    EXPECT_TRUE(display->Export(Folder.File("x.inf").c_str(), Writer::InfFormat, "one \"line\""));
}

}  // namespace
