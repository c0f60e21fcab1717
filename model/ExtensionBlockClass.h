#pragma once

#include <array>
#include <cstdint>

#include "CEADataListClass.h"
#include "ColorFormatListClass.h"
#include "DIDDataListClass.h"
#include "DetailedResolutionListClass.h"
#include "EDIDLayout.h"
#include "ItemClass.h"
#include "StandardResolutionListClass.h"

// One 128-byte extension block: CEA-861, VTB-EXT and DisplayID blocks are decoded into their lists
// and written back in their normalised form, a Default block as zeros, any other block unchanged.
class ExtensionBlockClass : public ItemClass {
public:
    // NoKind is what GetKind and KindOfTag report for a block without kind, whose Kind holds Blank.
    enum Kind : int32_t { NoKind = -1, CEA861, VTBEXT, DisplayID, Default, KindCount };

    ExtensionBlockClass();

    bool Read(const uint8_t* data, int32_t size) override;
    bool Write(uint8_t* data, int32_t size) const override;

    bool IdentifyKind();
    // Decodes Block into the lists of its kind, takes their saved states and normalises Block.
    bool DecodeBlock();
    // Decodes Block into the lists of its kind, keeping the saved states and Block as they are.
    bool ReloadBlock();
    bool EncodeBlock();

    // The kind, or -1 for a block of no kind.
    int32_t GetKind() const;
    // Changes the kind; empties the data blocks or standard resolutions when they no longer fit.
    bool SetKind(int32_t kind);
    static bool GetKindName(int32_t index, char* out, int32_t size);
    bool GetDescription(char* out, int32_t size) const;
    bool IsKnownKind() const;
    // A known kind other than Default.
    bool IsDataKind() const;
    int32_t GetFreeBytes() const;
    // The kind of a block whose first byte is tag, or NoKind when no kind has that tag.
    static int32_t KindOfTag(int32_t tag);

    // The lists, with their limits moved to what the other lists of the block leave.
    DetailedResolutionListClass& GetDetailedList();
    CEADataListClass& GetCEADataList();
    StandardResolutionListClass& GetStandardList();
    DIDDataListClass& GetDIDDataList();
    ColorFormatListClass& GetColorFormats();

    // The caption of the index-th detailed resolution slot that the other list of the block has taken.
    bool GetTakenSlotCaption(int32_t index, char* out, int32_t size);

    bool CanCopy();
    bool Copy();
    bool CanPaste();
    bool Paste();
    // Empties the process-wide block clipboard, as before the first Copy.
    static void ResetClipboard();
    bool CanReset();
    bool Reset();

    const EDIDLayout::BlockBytes& GetBlock() const { return Block; }

private:
    // The lists as bits of a set.
    enum ListBit : uint32_t {
        DetailedBit = 1,
        CEADataBit = 2,
        StandardBit = 4,
        DIDDataBit = 8,
        ColorFormatsBit = 16,
        AllLists = 31
    };

    struct KindRow;
    static const KindRow Kinds[KindCount];
    const KindRow* CurrentKind() const;
    uint32_t CurrentLists() const;
    void MoveLimits();
    bool IsClipboardDifferent();

    void ClearLists(uint32_t lists);
    void SaveListStates(uint32_t lists);
    // Empties the stale lists of the set and takes their saved states, as decoding did for them.
    void PrepareLists(uint32_t lists);
    void DecodeCurrentKind();
    void EncodeTo(uint8_t* out) const;

    void DecodeCEA();
    void DecodeVTB();
    void DecodeDisplayID();
    void EncodeCEA(uint8_t* out) const;
    void EncodeVTB(uint8_t* out) const;
    void EncodeDisplayID(uint8_t* out) const;
    int32_t CEAFreeBytes() const;
    int32_t VTBFreeBytes() const;
    int32_t DisplayIDFreeBytes() const;
    void MoveCEALimits();
    void MoveVTBLimits();
    void MoveDisplayIDLimits();
    bool EmptyCEAData();
    bool EmptyStandard();
    bool DescribeCEA(char* out, int32_t size) const;
    bool DescribeVTB(char* out, int32_t size) const;
    bool DescribeDisplayID(char* out, int32_t size) const;
    bool CEATakenSlotCaption(int32_t index, char* out, int32_t size);
    void KeepReadState();
    void KeepCEADescriptors();
    void KeepCoordinatedTimings();
    bool IsHeaderAsRead(uint8_t tag) const;
    // What a CEA-861 block's flags byte describes, gathered in one pass over its data blocks.
    struct CEAFactsClass {
        int32_t AudioBlocks = 0;  // audio formats and speaker setup blocks
        bool HDMISupport = false;
        int32_t VideoCapability = -1;  // the index of the first video capability block
    };
    CEAFactsClass GatherCEAFacts() const;
    uint8_t CEAFlags() const;
    bool IsVideoCapabilityAsRead(int32_t index) const;
    bool AreTimingsAsRead() const;
    uint8_t ColorFormatBits() const;
    bool VTBTakenSlotCaption(int32_t index, char* out, int32_t size);

    // What a decoded block said that its lists do not hold: its header bytes, and for CEA-861 the
    // data blocks that its flags byte describes. A flag is written as read until what it describes
    // changes.
    struct ReadStateClass {
        uint8_t Header[5] = {};
        int32_t AudioBlocks = 0;
        bool HDMISupport = false;
        int32_t VideoCapabilitySize = 0;  // 0 when the block had none
        uint8_t VideoCapability[CEADataListClass::SlotSize] = {};
        uint8_t ColorFormats = 0;  // the YCbCr bits that the colour formats read
        int32_t TimingBytes = 0;   // the detailed timings as decoded
        uint8_t Timings[6 * DetailedResolutionClass::DescriptorSize] = {};
        // The display descriptors among a CEA-861 block's detailed timings, written after them.
        int32_t DescriptorCount = 0;
        uint8_t Descriptors[6][DetailedResolutionClass::DescriptorSize] = {};
        // A VTB-EXT block's 3-byte coordinated video timing codes, written after its timings.
        int32_t CoordinatedCount = 0;
        uint8_t Coordinated[EDIDLayout::BlockSize] = {};
    };

    EDIDLayout::BlockBytes SavedBlock;
    ReadStateClass ReadState;
    EDIDLayout::BlockBytes Block;
    int32_t Kind;
    int32_t Tag;
    // The lists that still hold what an earlier block left: a decoding empties only the lists of
    // its kind, the others when they are first used.
    uint32_t StaleLists = 0;
    ColorFormatListClass ColorFormats;
    DetailedResolutionListClass DetailedList;
    CEADataListClass CEADataList;
    StandardResolutionListClass StandardList;
    DIDDataListClass DIDDataList;
};
