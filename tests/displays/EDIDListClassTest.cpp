/*
 * Tests the list of EDIDs obtained from graphics drivers: how its searches complete a display's
 * EDID, how entries are removed, and how the list is filled through ADL and NVAPI. The search
 * tests fill it with Add, using images whose blocks are each one repeated byte, so a block is
 * recognised by its fill value. The driver tests go through a fake loader to global fake drivers,
 * which have to be reset before their settings are chosen. They then compare the images, the log
 * text and the counts of loads, starts and shutdowns with the expected ones.
 */
#include "displays/EDIDListClass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "displays/DiagnosticLogClass.h"
#include "tests/displays/ScratchFile.h"
#include "tests/fakes/FakeADL.h"
#include "tests/fakes/FakeLibraryLoaderClass.h"
#include "tests/fakes/FakeNVAPI.h"

namespace {

using Image = EDIDListClass::Image;
using Fills = std::array<uint8_t, 4>;

// An image whose block k is 128 bytes of fills[k]; a fill of 0 leaves the block absent.
Image Blocks(const Fills& fills) {
    // Starts with all zeros, so {0xA, 1, 0, 0} becomes 128 bytes of 0A, 128 bytes of 01 and 256
    // zero bytes. There is no EDID header in it, so the searches can depend on block contents
    // only.
    Image image{};
    for (size_t k = 0; k < fills.size(); k++) std::fill_n(image.begin() + 128 * k, 128, fills[k]);
    return image;
}

// Get returns a bare pointer without a length, so the size of Image decides how much is copied.
std::vector<Image> Contents(const EDIDListClass& list) {
    std::vector<Image> images;
    for (int32_t i = 0; i < list.GetCount(); i++) {
        Image image;
        std::copy_n(list.Get(i), image.size(), image.begin());
        images.push_back(image);
    }
    return images;
}

// Satisfies the constructor of the list in tests that fill it with Add; a null from Load stands
// for a library that is not there.
class NoLibraries : public LibraryLoaderClass {
public:
    void* Load(const char*) override { return nullptr; }
    LibraryFunction Find(void*, const char*) override { return nullptr; }
    void Unload(void*) override {}
};

// Lets a table row choose one of the four search methods, which RunSearch then calls.
enum class Search { Exact, SameExtensions, MatchingExtensions, SameBase };

// A successful search changes current. The edit image is passed on only to the two searches that
// compare extension blocks with the override, which is why the rows of the other two leave it
// empty.
bool RunSearch(EDIDListClass& list, Search search, Image& current, const Image& edit) {
    switch (search) {
        case Search::Exact:
            return list.FindExact(current.data());
        case Search::SameExtensions:
            return list.FindSameExtensions(current.data(), edit.data());
        case Search::MatchingExtensions:
            return list.FindMatchingExtensions(current.data(), edit.data());
        case Search::SameBase:
            return list.FindSameBase(current.data());
    }
    // Reached only for a value outside the enumeration, as each case returns.
    return false;
}

// One row of the search table: the driver images, the display's current EDID, its override and the
// expected hit. The base block is compared with Current, the extension blocks with Edit.
// SameExtensions wants blocks 1 to 3 equal, absent ones included. MatchingExtensions compares only
// blocks that both sides have and needs at least one such block: driver {0xA, 1, 2, 0} fits edit
// {0xE, 1, 0, 0} through block 1, while edit {0xE, 0, 2, 0} has no block in common with driver
// {0xA, 1, 0, 0}.
struct SearchCase {
    const char* Name;
    Search Kind;
    std::vector<Fills> Driver;
    Fills Current;
    Fills Edit;
    int32_t Taken;  // the driver image that qualifies first, or -1
};

// Base blocks: 0A is the display's, 0B another one, 0E the override's own (never compared).
const SearchCase SearchCases[] = {
    {"exact: all blocks equal", Search::Exact, {{0xA, 1, 0, 0}, {0xA, 1, 2, 0}}, {0xA, 1, 2, 0}, {}, 1},
    {"exact: block 3 differs", Search::Exact, {{0xA, 1, 2, 3}}, {0xA, 1, 2, 4}, {}, -1},
    {"exact: empty list", Search::Exact, {}, {0xA, 0, 0, 0}, {}, -1},
    {"same: the override's blocks",
     Search::SameExtensions,
     {{0xA, 1, 0, 0}, {0xA, 1, 2, 0}},
     {0xA, 0, 0, 0},
     {0xE, 1, 2, 0},
     1},
    {"same: driver lacks block 2",
     Search::SameExtensions,
     {{0xA, 1, 0, 0}},
     {0xA, 0, 0, 0},
     {0xE, 1, 2, 0},
     -1},
    {"same: other base", Search::SameExtensions, {{0xB, 1, 2, 0}}, {0xA, 0, 0, 0}, {0xE, 1, 2, 0}, -1},
    {"matching: driver lacks block 2",
     Search::MatchingExtensions,
     {{0xA, 1, 0, 0}},
     {0xA, 0, 0, 0},
     {0xE, 1, 2, 0},
     0},
    {"matching: driver adds block 2",
     Search::MatchingExtensions,
     {{0xA, 1, 2, 0}},
     {0xA, 0, 0, 0},
     {0xE, 1, 0, 0},
     0},
    {"matching: block 1 differs",
     Search::MatchingExtensions,
     {{0xA, 3, 0, 0}},
     {0xA, 0, 0, 0},
     {0xE, 1, 0, 0},
     -1},
    {"matching: block 3 differs",
     Search::MatchingExtensions,
     {{0xA, 1, 0, 3}},
     {0xA, 0, 0, 0},
     {0xE, 1, 0, 4},
     -1},
    {"matching: no block in both",
     Search::MatchingExtensions,
     {{0xA, 1, 0, 0}},
     {0xA, 0, 0, 0},
     {0xE, 0, 2, 0},
     -1},
    {"matching: other base",
     Search::MatchingExtensions,
     {{0xB, 1, 0, 0}},
     {0xA, 0, 0, 0},
     {0xE, 1, 0, 0},
     -1},
    {"matching: first that qualifies",
     Search::MatchingExtensions,
     {{0xA, 3, 0, 0}, {0xA, 1, 5, 0}, {0xA, 1, 0, 0}},
     {0xA, 0, 0, 0},
     {0xE, 1, 0, 0},
     1},
    {"base: first that qualifies",
     Search::SameBase,
     {{0xB, 1, 0, 0}, {0xA, 2, 0, 0}, {0xA, 3, 0, 0}},
     {0xA, 0, 0, 0},
     {},
     1},
    {"base: replaces every extension block", Search::SameBase, {{0xA, 2, 0, 0}}, {0xA, 7, 7, 7}, {}, 0},
    {"base: none", Search::SameBase, {{0xB, 1, 0, 0}}, {0xA, 1, 0, 0}, {}, -1},
};

}  // namespace

TEST(EDIDListClass, SearchesTakeTheFirstImageThatQualifies) {
    NoLibraries libraries;
    DiagnosticLogClass log("unused.log");
    for (const SearchCase& c : SearchCases) {
        SCOPED_TRACE(c.Name);
        // A hit removes an image, so each row starts with a list of its own.
        EDIDListClass list(libraries, log);
        // Mirrors what the list should hold; the taken image is erased from it below.
        std::vector<Image> remaining;
        for (const Fills& fills : c.Driver) {
            list.Add(Blocks(fills).data());
            remaining.push_back(Blocks(fills));
        }
        Image current = Blocks(c.Current);
        Image expected = current;
        // A hit keeps the base block and replaces the 384 bytes of blocks 1 to 3, zeros included:
        // current {0xA, 7, 7, 7} with driver {0xA, 2, 0, 0} ends as {0xA, 2, 0, 0}. On a miss both
        // expected and remaining stay as they are, so the checks below also prove that a failed
        // search changes nothing.
        if (c.Taken >= 0) {
            std::copy_n(remaining[c.Taken].begin() + 128, 384, expected.begin() + 128);
            remaining.erase(remaining.begin() + c.Taken);
        }
        EXPECT_EQ(RunSearch(list, c.Kind, current, Blocks(c.Edit)), c.Taken >= 0);
        EXPECT_EQ(current, expected);
        EXPECT_EQ(Contents(list), remaining);
    }
}

TEST(EDIDListClass, OneDriverImageCompletesOneDisplayOnly) {
    NoLibraries libraries;
    DiagnosticLogClass log("unused.log");
    EDIDListClass list(libraries, log);
    list.Add(Blocks({0xA, 1, 0, 0}).data());
    Image first = Blocks({0xA, 0, 0, 0});
    // Copied before the search, which writes the extension block into first.
    Image second = first;
    EXPECT_TRUE(list.FindSameBase(first.data()));
    // The first search used up the only image, so an equal base block no longer finds anything.
    EXPECT_FALSE(list.FindSameBase(second.data()));
    EXPECT_EQ(first, Blocks({0xA, 1, 0, 0}));
    EXPECT_EQ(second, Blocks({0xA, 0, 0, 0}));
}

TEST(EDIDListClass, AnOverrideWithABlockTheDriverLacksMatchesInTheThirdPassOnly) {
    NoLibraries libraries;
    DiagnosticLogClass log("unused.log");
    EDIDListClass list(libraries, log);
    list.Add(Blocks({0xA, 1, 0, 0}).data());
    Image current = Blocks({0xA, 0, 0, 0});
    const Image edit = Blocks({0xA, 1, 2, 0});
    // The override has a block 2 and the driver image has none, so the strict comparison fails.
    // The image must stay in the list, because the next search still needs it.
    EXPECT_FALSE(list.FindSameExtensions(current.data(), edit.data()));
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_TRUE(list.FindMatchingExtensions(current.data(), edit.data()));
    // The driver's blocks are taken as they are; block 2 of the override does not get into the
    // current EDID.
    EXPECT_EQ(current, Blocks({0xA, 1, 0, 0}));
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(EDIDListClass, RemoveClosesTheGapAndRefusesInvalidIndexes) {
    NoLibraries libraries;
    DiagnosticLogClass log("unused.log");
    EDIDListClass list(libraries, log);
    for (uint8_t fill : {1, 2, 3}) list.Add(Blocks({fill, 0, 0, 0}).data());
    // With three images the valid indexes are 0 to 2, so 3 is the first one past the end.
    EXPECT_FALSE(list.Remove(-1));
    EXPECT_FALSE(list.Remove(3));
    EXPECT_TRUE(list.Remove(1));
    // The image of fill 3 moved from index 2 to index 1, so the order is kept and index 2 no
    // longer exists.
    EXPECT_EQ(Contents(list), (std::vector{Blocks({1, 0, 0, 0}), Blocks({3, 0, 0, 0})}));
    EXPECT_EQ(list.Get(2), nullptr);
}

namespace {

// Must be the name that the list asks for, which differs between 32-bit and 64-bit processes.
const char* const NVAPIName = sizeof(void*) == 8 ? "nvapi64.dll" : "nvapi.dll";

// A driver EDID list over the fakes, with a log of its own.
class DriverEDIDs : public ::testing::Test {
protected:
    // The fakes are shared by the whole test process, so settings and call counts of an earlier
    // test would otherwise remain.
    DriverEDIDs() {
        FakeADL() = {};
        FakeNVAPI() = {};
    }

    std::string ReadLog() const { return LogFile.Read(); }

    // The order of these members matters: Log needs the path of LogFile, and List needs Loader and
    // Log, so each is declared before the one that uses it. They are destroyed in reverse, List
    // first.
    ScratchFile LogFile{std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                        ".log"};
    FakeLibraryLoaderClass Loader;
    DiagnosticLogClass Log{LogFile.GetPath()};
    EDIDListClass List{Loader, Log};
};

// The expected log form of a whole image: all four blocks are written, also absent ones as zeros,
// which makes 32 lines of 16 bytes.
std::string ByteLines(const FakeImage& image) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (size_t i = 0; i < image.size(); i++) {
        if (i % 16 != 0) text += ' ';
        // The upper four bits choose the first digit and the lower four the second, so D8 gives
        // "D" and then "8".
        text += digits[image[i] >> 4];
        text += digits[image[i] & 15];
        if (i % 16 == 15) text += "\r\n";
    }
    return text;
}

// The mark for an inactive output stands between its index line and its bytes. The index counts
// within one GPU.
std::string OutputEntry(int32_t index, bool active, const FakeImage& image) {
    return "Output Index: " + std::to_string(index) + "\r\n" + (active ? "" : "*** NOT ACTIVE ***\r\n") +
           ByteLines(image);
}

// ReadADL needs all six; the test of a failed start hides them one at a time.
const char* const ADLFunctions[] = {"ADL_Main_Control_Create",     "ADL_Adapter_NumberOfAdapters_Get",
                                    "ADL_Adapter_AdapterInfo_Get", "ADL_Display_DisplayInfo_Get",
                                    "ADL_Display_EdidData_Get",    "ADL_Main_Control_Destroy"};

}  // namespace

TEST_F(DriverEDIDs, ADLGivesTheConnectedDisplaysOfDistinctAdapters) {
    Loader.Offer("atiadlxx.dll", FakeADLFunction);
    EXPECT_TRUE(List.ReadADL());
    EXPECT_EQ(Contents(List), FakeADLExpectedImages());
    EXPECT_EQ(Loader.GetRequests(), std::vector<std::string>{"atiadlxx.dll"});
    // The library is released again once the images have been copied into the list.
    EXPECT_EQ(Loader.GetLoadedCount(), 0);
    EXPECT_EQ(FakeADL().ConnectedOnly, 1);
    EXPECT_EQ(FakeADL().Creates, 1);
    EXPECT_EQ(FakeADL().Destroys, 1);
    // Unlike ReadNVAPI, ReadADL logs nothing, so the file is not even created.
    EXPECT_FALSE(LogFile.Exists());
}

TEST_F(DriverEDIDs, ADLFallsBackToTheSecondLibraryName) {
    Loader.Offer("atiadlxy.dll", FakeADLFunction);
    EXPECT_TRUE(List.ReadADL());
    EXPECT_EQ(Contents(List), FakeADLExpectedImages());
    // The second name is tried only after the first could not be loaded, hence both requests in
    // this order.
    EXPECT_EQ(Loader.GetRequests(), (std::vector<std::string>{"atiadlxx.dll", "atiadlxy.dll"}));
    EXPECT_EQ(Loader.GetLoadedCount(), 0);
}

TEST_F(DriverEDIDs, ADLThatCannotStartAddsNothingAndUnloads) {
    // One reason why ADL cannot start. Creates is the expected number of create calls, which is 1
    // only when the library and all its functions were found and create itself then failed.
    struct Case {
        std::string Name;
        bool Offered;
        const char* Hidden;
        bool FailCreate;
        int32_t Creates;
    };
    std::vector<Case> cases = {{"no library", false, "", false, 0}, {"create fails", true, "", true, 1}};
    // Even a missing destroy function has to be noticed before create is called, so that nothing
    // is started that could not be ended.
    for (const char* function : ADLFunctions)
        cases.push_back({std::string("no ") + function, true, function, false, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The reset has to come before FailCreate is set, as it would clear that setting again.
        FakeADL() = {};
        FakeADL().FailCreate = c.FailCreate;
        FakeLibraryLoaderClass loader;
        if (c.Offered) loader.Offer("atiadlxx.dll", FakeADLFunction);
        loader.Hide(c.Hidden);
        EDIDListClass list(loader, Log);
        EXPECT_FALSE(list.ReadADL());
        EXPECT_EQ(list.GetCount(), 0);
        EXPECT_EQ(loader.GetLoadedCount(), 0);
        EXPECT_EQ(FakeADL().Creates, c.Creates);
        // A create that failed must not be followed by a destroy.
        EXPECT_EQ(FakeADL().Destroys, 0);
    }
}

TEST_F(DriverEDIDs, AFailingADLQuerySkipsItsDisplayOrEndsItsBlocks) {
    Loader.Offer("atiadlxx.dll", FakeADLFunction);
    // The query for display 0 fails, so that display is left out and the other one is still added.
    FakeADL().FailingDisplay = 0;
    EXPECT_TRUE(List.ReadADL());
    EXPECT_EQ(Contents(List), std::vector{MakeFakeEDID(0x12, 3)});

    EDIDListClass list(Loader, Log);
    // Clears the failing display and also the counters; without this the first read would add to
    // Destroys below.
    FakeADL() = {};
    FakeADL().FailingBlock = 2;
    FakeImage firstBlocks = MakeFakeEDID(0x12, 3);
    // When the query for block 2 fails, the base block and block 1 are kept and the rest stays
    // zero: bytes 0 to 255 of the image remain. The image of 0x10 is not affected.
    std::fill(firstBlocks.begin() + 256, firstBlocks.end(), 0);
    EXPECT_TRUE(list.ReadADL());
    EXPECT_EQ(Contents(list), (std::vector{MakeFakeEDID(0x10, 1), firstBlocks}));
    EXPECT_EQ(FakeADL().Destroys, 1);
}

TEST_F(DriverEDIDs, ADLDisplayRecordsAreReadOnlyAsFarAsAllocated) {
    Loader.Offer("atiadlxx.dll", FakeADLFunction);
    // The fake now reports more displays than before, yet the images must be the same as with the
    // true count.
    FakeADL().ExtraDisplayCount = 4;
    EXPECT_TRUE(List.ReadADL());
    EXPECT_EQ(Contents(List), FakeADLExpectedImages());
}

TEST_F(DriverEDIDs, NVAPIGivesEveryOutputAndLogsIt) {
    Loader.Offer(NVAPIName, FakeNVAPIFunction);
    EXPECT_TRUE(List.ReadNVAPI());
    // The second image is a 384-byte EDID read in two queries (offsets 0 and 256).
    const std::vector<FakeImage> images = FakeNVAPIExpectedImages();
    EXPECT_EQ(Contents(List), images);
    // The mask has one bit for each output. GPU 0 reports 9, binary 1001, so outputs 0 and 3 are
    // active. GPU 1 reports 2, binary 10, so output 1 is active and output 4 is marked, although
    // its EDID is still collected.
    EXPECT_EQ(ReadLog(), "GPU Count: 2\r\nGPU Index: 0\r\nOutput Mask: 9\r\n" +
                             OutputEntry(0, true, images[0]) + OutputEntry(3, true, images[1]) +
                             "GPU Index: 1\r\nOutput Mask: 2\r\n" + OutputEntry(1, true, images[2]) +
                             OutputEntry(4, false, images[3]));
    // Spelled out as a literal, so an error that ByteLines shared with the log would still be
    // noticed.
    EXPECT_NE(ReadLog().find("Output Index: 0\r\n00 FF FF FF FF FF FF 00 31 D8 20 00 2C 2D 2E 2F\r\n"),
              std::string::npos);
    EXPECT_EQ(Loader.GetRequests(), std::vector<std::string>{NVAPIName});
    EXPECT_EQ(Loader.GetLoadedCount(), 0);
    EXPECT_EQ(FakeNVAPI().Initializes, 1);
    // The one successful initialise is matched by one unload.
    EXPECT_EQ(FakeNVAPI().Unloads, 1);
}

TEST_F(DriverEDIDs, NVAPIOutputsOfAnUnknownMaskAreMarkedNotActive) {
    Loader.Offer(NVAPIName, FakeNVAPIFunction);
    // Without its mask GPU 0 gets no mask line, and its outputs 0 and 3 are both marked. Their
    // EDIDs are collected all the same, and GPU 1 is logged as usual.
    FakeNVAPI().FailingMaskGPU = 0;
    EXPECT_TRUE(List.ReadNVAPI());
    const std::vector<FakeImage> images = FakeNVAPIExpectedImages();
    EXPECT_EQ(Contents(List), images);
    EXPECT_EQ(ReadLog(), "GPU Count: 2\r\nGPU Index: 0\r\n" + OutputEntry(0, false, images[0]) +
                             OutputEntry(3, false, images[1]) + "GPU Index: 1\r\nOutput Mask: 2\r\n" +
                             OutputEntry(1, true, images[2]) + OutputEntry(4, false, images[3]));
}

TEST_F(DriverEDIDs, NVAPIReadsNoMoreGPUsThanItsArrayHolds) {
    Loader.Offer(NVAPIName, FakeNVAPIFunction);
    // Two GPUs and 100 more make a reported count of 102. The log shows that number as reported,
    // but the loop must stop after index 63, as the array has 64 places.
    FakeNVAPI().ExtraGPUCount = 100;
    EXPECT_TRUE(List.ReadNVAPI());
    EXPECT_EQ(Contents(List), FakeNVAPIExpectedImages());
    const std::string log = ReadLog();
    EXPECT_EQ(log.rfind("GPU Count: 102\r\n", 0), 0u);
    EXPECT_NE(log.find("GPU Index: 63\r\n"), std::string::npos);
    EXPECT_EQ(log.find("GPU Index: 64\r\n"), std::string::npos);
}

TEST_F(DriverEDIDs, NVAPIThatCannotStartAddsNothingAndLogsNothing) {
    // One reason why NVAPI cannot start. Unloads is the expected number of unload calls, which is
    // 1 only where initialise succeeded and a later step failed.
    struct Case {
        std::string Name;
        bool Offered;
        const char* Hidden;
        uint32_t MissingInterface;
        bool FailInitialize;
        bool FailEnumerate;
        int32_t Unloads;
    };
    std::vector<Case> cases = {{"no library", false, "", 0, false, false, 0},
                               {"no nvapi_QueryInterface", true, "nvapi_QueryInterface", 0, false, false, 0},
                               {"initialise fails", true, "", 0, true, false, 0},
                               {"listing the GPUs fails", true, "", 0, false, true, 1}};
    // Leaving out any one of these five interfaces must make the read fail, with no unload call
    // expected.
    for (uint32_t id : {0x0150E828u, 0xE5AC921Fu, 0xE3E89B6Fu, 0x37D32E69u, 0xD22BDD7Eu}) {
        cases.push_back({"no interface " + std::to_string(id), true, "", id, false, false, 0});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FakeNVAPI() = {};
        FakeNVAPI().MissingInterface = c.MissingInterface;
        FakeNVAPI().FailInitialize = c.FailInitialize;
        FakeNVAPI().FailEnumerate = c.FailEnumerate;
        FakeLibraryLoaderClass loader;
        if (c.Offered) loader.Offer(NVAPIName, FakeNVAPIFunction);
        loader.Hide(c.Hidden);
        EDIDListClass list(loader, Log);
        EXPECT_FALSE(list.ReadNVAPI());
        EXPECT_EQ(list.GetCount(), 0);
        EXPECT_EQ(loader.GetLoadedCount(), 0);
        EXPECT_EQ(FakeNVAPI().Unloads, c.Unloads);
        // All cases share this log file, so a line written by any of them would make the check
        // fail from then on.
        EXPECT_FALSE(LogFile.Exists());
    }
}

TEST_F(DriverEDIDs, DriverEDIDsAreCollectedWhenTheLogCannotBeOpened) {
    Loader.Offer(NVAPIName, FakeNVAPIFunction);
    // The folder does not exist, so the log cannot be opened; the read must still succeed and give
    // the full set of images.
    DiagnosticLogClass log("no-such-folder/test.log");
    EDIDListClass list(Loader, log);
    EXPECT_TRUE(list.ReadNVAPI());
    EXPECT_EQ(Contents(list), FakeNVAPIExpectedImages());
}
