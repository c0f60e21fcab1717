#pragma once

#include <cstdint>

#include "DataBlockListClass.h"

// The DisplayID data blocks of one DisplayID section: 3-byte headers (tag, revision, payload length),
// up to 40 blocks of at most 121 bytes each.
class DIDDataListClass : public DataBlockListClass {
public:
    enum Kind : int32_t {
        Invalid,
        ProductIdentification,
        DisplayParameters,
        ColorCharacteristics,
        DetailedResolutions,
        Type2Resolutions,
        Type3Resolutions,
        Type4Resolutions,
        VESAResolutions,
        CEAResolutions,
        RangeLimits,
        SerialNumber,
        ASCIIString,
        DisplayDeviceData,
        PowerSequencing,
        TransferCharacteristics,
        DisplayInterface,
        StereoDisplayInterface,
        Type5Resolutions,
        TiledDisplayTopology,
        Type6Resolutions,
        VendorSpecificData,
        Other,
        KindCount
    };

    static constexpr int32_t MaxBlocks = 40;
    static constexpr int32_t SlotSize = 121;

    DIDDataListClass();

    // The facts of a kind from the kind table: its name and the smallest block it can be. A kind out
    // of range reads as Invalid.
    static const char* GetKindName(int32_t kind);
    static int32_t GetKindMinimumSize(int32_t kind);

    // At least one 3-byte header must fit.
    bool CanAdd() const override;
    bool CanEdit(int32_t index) const override;

    int32_t GetItemKind(int32_t index) const;
    bool GetItemName(int32_t index, char* out, int32_t size) const;
    bool GetItemSummary(int32_t index, char* out, int32_t size) const;
};
