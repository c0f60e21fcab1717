#pragma once

#include <cstdint>

#include "DataBlockListClass.h"

// The CEA-861 data block collection of one extension block: 1-byte headers (tag code in bits 7-5,
// payload length in bits 4-0), up to 123 blocks of at most 32 bytes each.
class CEADataListClass : public DataBlockListClass {
public:
    enum Kind : int32_t {
        Invalid,
        AudioFormats,
        TVResolutions,
        HDMISupport,
        HDMI2Support,
        FreeSyncRange,
        VendorSpecificData,
        SpeakerSetup,
        VideoCapability,
        VendorSpecificVideo,
        HDMIVideo,
        Colorimetry,
        VideoPreference,
        HDRStaticMetadata,
        HDRDynamicMetadata,
        YCbCr420Resolutions,
        YCbCr420CapabilityMap,
        VendorSpecificAudio,
        HDMIAudio,
        RoomConfiguration,
        SpeakerLocation,
        Extended,
        Other,
        KindCount
    };

    static constexpr int32_t MaxBlocks = 123;
    static constexpr int32_t SlotSize = 32;

    CEADataListClass();

    // The facts of a kind from the kind table: its name, the smallest block it can be, and the kind
    // whose dialog edits it (Invalid for none). A kind out of range reads as Invalid.
    static const char* GetKindName(int32_t kind);
    static int32_t GetKindMinimumSize(int32_t kind);
    static int32_t GetKindEditor(int32_t kind);

    // Only kinds with an editor can be opened.
    bool CanEdit(int32_t index) const override;

    int32_t GetItemKind(int32_t index) const;
    bool GetItemName(int32_t index, char* out, int32_t size) const;
    bool GetItemSummary(int32_t index, char* out, int32_t size) const;

    bool HasHDMISupport() const;
    bool HasHDMI2Support() const;
    bool HasAudio() const;
    // A video capability block says IT video formats are always underscanned.
    bool HasUnderscan() const;
    int32_t CountKind(int32_t kind) const;
    // The index of the first block of a kind, or -1.
    int32_t FindKind(int32_t kind) const;

private:
    bool HasKind(int32_t kind) const;
};
