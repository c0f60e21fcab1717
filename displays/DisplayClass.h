#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/DetailedResolutionClass.h"
#include "model/DetailedResolutionListClass.h"
#include "model/EDIDLayout.h"
#include "model/EstablishedResolutionListClass.h"
#include "model/ExtensionBlockListClass.h"
#include "model/PropertiesClass.h"
#include "model/StandardResolutionListClass.h"

class ByteStreamClass;
class DiagnosticLogClass;
class DisplayFilesClass;
class EDIDListClass;
class RegistryClass;
class RegistryKeyClass;
class ScopedRegistryKeyClass;

// One monitor recorded under SYSTEM\CurrentControlSet\Enum\DISPLAY\<device>\<instance>: its
// identity and status, the EDID the system reports, the image being edited (the override if one
// was read) and the snapshot it is compared with when saving, with the product properties and the
// lists the images decode into. Registry failures are results: false, or -2 for saving.
class DisplayClass {
public:
    static constexpr int32_t TextSize = 256;
    static constexpr int32_t DescriptionLength = 29;

    // Results of the saving operations; the display list combines them with a bitwise OR.
    static constexpr int32_t SaveUnchanged = 0;
    static constexpr int32_t SaveDone = 1;
    static constexpr int32_t SaveFailed = -2;

    using Image = std::array<uint8_t, EDIDLayout::ImageSize>;

    DisplayClass(RegistryClass& registry, const DiagnosticLogClass& log, const DisplayFilesClass& files);
    DisplayClass(const DisplayClass&) = delete;
    DisplayClass& operator=(const DisplayClass&) = delete;

    // Reads the description, presence, override and EDID of the instance; false when the display
    // cannot be listed.
    bool Open(const char* deviceName, const char* instanceName);
    // The passes that complete CurrentEDID with a driver-reported EDID, in the order they run.
    void MatchExact(EDIDListClass& list);
    void MatchExtensions(EDIDListClass& list);
    void MatchSomeExtensions(EDIDListClass& list);
    void MatchBase(EDIDListClass& list);
    // After matching: the log entry, normalisation, decoding and the snapshot for change detection.
    void FinishLoading();

    // The display's line "<product ID> - <name>", with its status when withStatus, cut to outSize.
    bool GetText(char* out, int32_t outSize, bool withStatus) const;

    // The lists; the first two move each other's maximum count as they share the descriptor slots.
    DetailedResolutionListClass& GetDetailedResolutions();
    StandardResolutionListClass& GetStandardResolutions();
    EstablishedResolutionListClass& GetEstablishedResolutions();
    ExtensionBlockListClass& GetExtensionBlocks();

    void GetProperties(PropertiesClass& copy) const;
    void SetProperties(const PropertiesClass& copy);
    bool IsKept() const;
    void MarkDeleted();
    void UnmarkDeleted();
    bool IsDigital() const;
    // A new detailed resolution for the Add dialogs, made from the first of the list.
    bool PrepareDetailedResolution(DetailedResolutionClass& item);
    // The caption of the index-th descriptor slot that standard resolutions have taken.
    bool GetTakenSlotCaption(int32_t index, char* out, int32_t outSize);

    bool DecodeAndSaveLists();
    bool DecodeLists();
    // Writes the lists into EditEDID, leaving the descriptor slots they do not use as dummies for
    // the properties and the checksum bytes 0.
    bool EncodeLists();
    void UpdateChecksums();

    // The display clipboard, shared by every display: bytes 35 to 511 of an image and properties.
    bool CanCopy();
    bool Copy();
    bool CanPaste();
    bool Paste();
    // Empties the process-wide display clipboard, as before the first Copy.
    static void ResetClipboard();

    // Through the display's files: a false result leaves the display as it was.
    bool Import(const char* path, bool complete);
    // The same from the bytes of a file held in memory.
    bool Import(const uint8_t* data, size_t size, bool complete);
    // Import from a stream that is open; the stream is closed when a reader took a block.
    bool Import(ByteStreamClass& input, bool complete);
    bool Export(const char* path, int32_t format, const char* modelName);
    // The lists and properties encoded into EditEDID with its checksums, as Export writes it.
    const Image& EncodeEDID();

    // Writes or deletes the override as needed: 0 nothing to do, 1 done, -2 failed.
    int32_t Save();
    int32_t WriteOverride();
    int32_t DeleteOverride();
    // Writes CurrentEDID back as the "EDID" value of an active display that is kept.
    int32_t WriteCurrentEDID();

    // Normalises the base block at block, which block 1 of its image follows; false without header.
    static bool Normalize(uint8_t* block, bool fromOverride);
    static bool HasHeader(const uint8_t* block);

    const char* GetDeviceName() const { return DeviceName; }
    const char* GetInstanceName() const { return InstanceName; }
    const char* GetDescription() const { return Description; }
    const Image& GetCurrentEDID() const { return CurrentEDID; }
    const Image& GetEditEDID() const { return EditEDID; }
    // The override's blocks as the registry held them, before any normalisation; zero without one.
    const Image& GetOverrideAsRead() const { return OverrideAsRead; }
    bool GetActive() const { return Active; }
    bool GetHasOverride() const { return HasOverride; }
    bool GetMatched() const { return Matched; }
    bool GetRestartRequired() const { return RestartRequired; }

private:
    // The keys of this display: its instance key, "Device Parameters" below it and the override.
    int32_t OpenInstanceKey(ScopedRegistryKeyClass& key) const;
    int32_t OpenParametersKey(ScopedRegistryKeyClass& key, uint32_t access) const;
    int32_t OpenOverrideKey(ScopedRegistryKeyClass& key) const;
    int32_t CreateOverrideKey(ScopedRegistryKeyClass& key) const;

    bool ReadDescription();
    void SetDescription(const char* readable);
    void ReadOverride();
    bool ReadEDID();
    bool UseDefaultEDID();
    void SetUpCurrentProperties();
    bool OverrideDiffersFromCurrent() const;
    void WriteLogEntry() const;
    const char* GetStatusText() const;
    bool ReadLists(bool saveStates);
    bool DiffersFromClipboard();
    template <typename Read>
    bool ImportWith(const Read& read);
    void AddEmptyExtensionBlock();
    bool WriteOverrideValues(RegistryKeyClass& values);

    Image CurrentEDID{};
    Image EditEDID{};
    Image SavedEDID{};
    Image OverrideAsRead{};
    char DeviceName[TextSize] = {};
    char InstanceName[TextSize] = {};
    char Description[DescriptionLength + 1] = {};
    bool Active = false;
    bool HasOverride = false;
    bool Matched = false;
    bool Deleted = false;
    bool RestartRequired = false;
    PropertiesClass CurrentProperties;
    PropertiesClass Properties;
    PropertiesClass SavedProperties;
    DetailedResolutionListClass DetailedResolutions;
    StandardResolutionListClass StandardResolutions;
    EstablishedResolutionListClass EstablishedResolutions;
    ExtensionBlockListClass ExtensionBlocks;
    RegistryClass& Registry;
    const DiagnosticLogClass& Log;
    const DisplayFilesClass& Files;
};
