/*
 * Loads one display's EDID and override from the registry, lets lists and properties edit them,
 * and writes the override back. Open comes first, then the Match methods, then FinishLoading,
 * which sets the state that later edits are compared with. EditEDID is the working image:
 * ReadLists decodes it into the four lists and EncodeLists writes them back, so code that
 * compares, copies, exports or saves has to encode first. CurrentEDID keeps what the monitor
 * reported and is not touched by editing. Checksums stay zero between encodings and are filled in
 * just before the image leaves the object.
 */
#include "DisplayClass.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "BlockValueName.h"
#include "DiagnosticLogClass.h"
#include "DisplayFilesClass.h"
#include "EDIDListClass.h"
#include "OpenRegistryKeyClass.h"
#include "OverrideJournalClass.h"
#include "PropertiesValuesClass.h"
#include "RegistryClass.h"
#include "ScopedRegistryKeyClass.h"
#include "model/ProcessStateClass.h"
#include "model/TextFormat.h"

namespace {

using Image = DisplayClass::Image;
using KeyHandle = RegistryClass::KeyHandle;

using EDIDLayout::BlockCount;
using EDIDLayout::BlockSize;
using EDIDLayout::ChecksumByte;
using EDIDLayout::ExtensionCountByte;
using EDIDLayout::ImageSize;
constexpr char DefaultMonitorName[] = "Default_Monitor";
constexpr char EDIDValueName[] = "EDID";
constexpr char DescriptionValueName[] = "DeviceDesc";
constexpr uint32_t DescriptionValueSize = 255;
constexpr uint32_t OverrideValueSize = 256;

// Base-block offsets.
constexpr int32_t SerialIDByte = 12;
constexpr int32_t SerialIDSize = 4;
constexpr int32_t VersionByte = 18;
constexpr int32_t RevisionByte = 19;
constexpr int32_t InputByte = 20;
constexpr uint8_t DigitalInput = 0x80;
constexpr int32_t ScreenWidthByte = 21;
constexpr int32_t ScreenHeightByte = 22;
constexpr int32_t FeatureByte = 24;
constexpr uint8_t PreferredTimingFeature = 0x02;
constexpr int32_t EstablishedByte = 35;
constexpr int32_t EstablishedSize = 3;
constexpr int32_t StandardByte = 38;
constexpr int32_t StandardBudget = 64;
constexpr int32_t DescriptorByte = 54;
constexpr int32_t DescriptorSize = 18;
constexpr int32_t DescriptorCount = 4;
constexpr int32_t DescriptorTagByte = 3;
constexpr uint8_t DummyDescriptorTag = 0x10;
// From byte 126: the extension count, the base block checksum and blocks 1 to 3.
constexpr int32_t ExtensionWindowSize = 2 + BlockSize * ExtensionBlockListClass::MaxBlocks;

constexpr int32_t DescriptorBudget = DescriptorSize * DescriptorCount;
constexpr int32_t StandardLimit = StandardResolutionListClass::BaseBlockCountLimit;
// Standard resolutions beyond the eight of bytes 38 to 53 take one descriptor slot per six.
constexpr int32_t StandardInBytes = 8;
constexpr int32_t StandardPerSlot = 6;

// The EDID of a monitor that reports none: the product PNP09FF, EDID 1.3, analog input.
constexpr uint8_t DefaultBaseBlock[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x41,
                                        0xD0, 0xFF, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                        0x01, 0x03, 0x08, 0x00, 0x00, 0x78, 0xEA, 0xEE, 0x95,
                                        0xA3, 0x54, 0x4C, 0x99, 0x26, 0x0F, 0x50, 0x54};

// The display clipboard: bytes 35 to 511 of an image, allocated by the first Copy.
constexpr int32_t ClipboardStart = EstablishedByte;
constexpr int32_t ClipboardSize = ImageSize - ClipboardStart;
struct DisplayClipboard {
    // Null means that nothing has been copied yet, which CanCopy, CanPaste and Paste test before
    // they use the bytes.
    std::unique_ptr<uint8_t[]> Bytes;
    PropertiesClass Properties;
};
using Clipboard = ProcessStateClass<DisplayClipboard>;

uint8_t* Block(Image& image, int32_t k) { return image.data() + k * BlockSize; }
const uint8_t* Block(const Image& image, int32_t k) { return image.data() + k * BlockSize; }
// An absent block is zero because the images are cleared before they are read. The test suits
// blocks 1 to 3 only: block 0 begins with the EDID header, whose first byte is 0 too.
bool IsBlockPresent(const Image& image, int32_t k) { return Block(image, k)[0] != 0; }
bool AreBlocksEqual(const Image& a, const Image& b, int32_t k) {
    return std::memcmp(Block(a, k), Block(b, k), BlockSize) == 0;
}

// Bytes 0 to 126 of a block 1 that stands for no extension: the empty CEA-861 block that an
// override is written with, or FF filler in a monitor's own EDID.
bool IsEmptyExtensionBlock(const uint8_t* block, bool fromOverride) {
    EDIDLayout::BlockBytes pattern = EDIDLayout::EmptyCEABlock();
    if (!fromOverride) pattern.fill(0xFF);
    return std::memcmp(block, pattern.data(), ChecksumByte) == 0;
}

// Reads value name of key into a value buffer; true when it was read and fills a block.
template <uint32_t Size>
bool ReadBlockValue(RegistryClass& registry, KeyHandle key, const char* name, uint8_t (&value)[Size]) {
    // QueryValue takes the buffer's size and gives back the value's. A value shorter than 128
    // bytes is refused; of a longer one the callers copy the first 128 bytes.
    uint32_t size = Size;
    return registry.QueryValue(key, name, value, size) == RegistryClass::StatusSuccess &&
           size >= static_cast<uint32_t>(BlockSize);
}

bool CopyName(char (&name)[DisplayClass::TextSize], const char* source) {
    // A name that does not fit with its terminator is refused, not cut, since a shortened name
    // would lead to a different registry key.
    if (source == nullptr || std::strlen(source) >= sizeof name) return false;
    std::strcpy(name, source);
    return true;
}

}  // namespace

DisplayClass::DisplayClass(RegistryClass& registry, const DiagnosticLogClass& log,
                           const DisplayFilesClass& files)
    : DetailedResolutions(DescriptorCount),
      StandardResolutions(StandardLimit),
      ExtensionBlocks(ExtensionBlockListClass::MaxBlocks),
      Registry(registry),
      Log(log),
      Files(files) {}

// ---- Loading

bool DisplayClass::Open(const char* deviceName, const char* instanceName) {
    if (!CopyName(DeviceName, deviceName) || !CopyName(InstanceName, instanceName)) return false;
    if (!ReadDescription()) return false;
    // Active and HasOverride must be set before the EDID is read, because UseDefaultEDID decides
    // by both. When Open returns false the members are only partly set, and the display is not fit
    // for use.
    Active = Registry.IsPresent(DeviceName, InstanceName);
    ReadOverride();
    if (!ReadEDID() && !UseDefaultEDID()) return false;
    Matched = false;
    Deleted = false;
    RestartRequired = false;
    return true;
}

int32_t DisplayClass::OpenInstanceKey(ScopedRegistryKeyClass& key) const {
    return key.Open({RegistryClass::DisplayKeyPath, DeviceName, InstanceName}, RegistryClass::KeyQueryValue);
}

int32_t DisplayClass::OpenParametersKey(ScopedRegistryKeyClass& key, uint32_t access) const {
    return key.Open(
        {RegistryClass::DisplayKeyPath, DeviceName, InstanceName, RegistryClass::DeviceParametersKeyName},
        access);
}

int32_t DisplayClass::OpenOverrideKey(ScopedRegistryKeyClass& key) const {
    return key.Open({RegistryClass::DisplayKeyPath, DeviceName, InstanceName,
                     RegistryClass::DeviceParametersKeyName, RegistryClass::OverrideKeyName},
                    RegistryClass::KeyQueryValue);
}

int32_t DisplayClass::CreateOverrideKey(ScopedRegistryKeyClass& key) const {
    return key.Create({RegistryClass::DisplayKeyPath, DeviceName, InstanceName,
                       RegistryClass::DeviceParametersKeyName, RegistryClass::OverrideKeyName});
}

bool DisplayClass::ReadDescription() {
    ScopedRegistryKeyClass key(Registry);
    if (OpenInstanceKey(key) != RegistryClass::StatusSuccess) return false;
    char text[DescriptionValueSize + 1];
    uint32_t size = DescriptionValueSize;
    if (Registry.QueryValue(key.Get(), DescriptionValueName, reinterpret_cast<uint8_t*>(text), size) !=
        RegistryClass::StatusSuccess)
        return false;
    // A registry string need not end in a zero, so one is put behind the bytes read; the extra
    // byte of the buffer leaves room for it even when all 255 are used.
    text[std::min(size, DescriptionValueSize)] = 0;
    // The readable part follows the semicolon: "@file,%id%;Generic PnP Monitor" gives "Generic PnP
    // Monitor". Text without a semicolon gives an empty description, and GetText then falls back
    // to its fixed name.
    const char* separator = std::strchr(text, ';');
    SetDescription(separator != nullptr ? separator + 1 : "");
    return true;
}

// At most 29 characters; a text that fills them ends in "...".
void DisplayClass::SetDescription(const char* readable) {
    const size_t length = strnlen(readable, DescriptionLength);
    std::memcpy(Description, readable, length);
    Description[length] = 0;
    // The dots replace the last three of the 29 characters: a text of 40 keeps its first 26 and
    // then the dots. One of exactly 29 is marked as well, since strnlen does not look further.
    if (length == DescriptionLength) std::memcpy(Description + DescriptionLength - 3, "...", 3);
}

void DisplayClass::ReadOverride() {
    HasOverride = false;
    EditEDID.fill(0);
    OverrideAsRead.fill(0);
    ScopedRegistryKeyClass key(Registry);
    if (OpenOverrideKey(key) != RegistryClass::StatusSuccess) return;
    uint8_t value[OverrideValueSize];
    // Without a readable block 0 that has the EDID header the display counts as having no
    // override, even though the key exists. EditEDID is then still all zero, and FinishLoading
    // fills it from the monitor's EDID.
    if (!ReadBlockValue(Registry, key.Get(), BlockValueName(0).Text, value) || !HasHeader(value)) return;
    HasOverride = true;
    std::memcpy(Block(EditEDID, 0), value, BlockSize);
    OpenRegistryKeyClass values(Registry, key.Get());
    PropertiesValuesClass(values).Read(Properties);
    Properties.SetDefaultProductID(DeviceName);
    Properties.Decode(Block(EditEDID, 0), true);
    for (int32_t k = 1; k < BlockCount; k++) {
        // A missing or short value leaves its block zero, which IsBlockPresent reads as absent.
        if (ReadBlockValue(Registry, key.Get(), BlockValueName(k).Text, value))
            std::memcpy(Block(EditEDID, k), value, BlockSize);
    }
    // This copy is taken before FinishLoading normalizes and encodes EditEDID, so it holds the
    // blocks just as the registry had them.
    OverrideAsRead = EditEDID;
}

bool DisplayClass::ReadEDID() {
    CurrentEDID.fill(0);
    ScopedRegistryKeyClass key(Registry);
    if (OpenParametersKey(key, RegistryClass::KeyQueryValue) != RegistryClass::StatusSuccess) return false;
    uint8_t value[ImageSize];
    uint32_t size = sizeof value;
    if (Registry.QueryValue(key.Get(), EDIDValueName, value, size) != RegistryClass::StatusSuccess ||
        size < static_cast<uint32_t>(BlockSize) || size > sizeof value || !HasHeader(value))
        return false;
    // Only whole blocks are taken: of 300 bytes the first 256 are copied, and the rest of the
    // image stays zero.
    std::memcpy(CurrentEDID.data(), value, size - size % BlockSize);
    SetUpCurrentProperties();
    return true;
}

// The default EDID for the system's own generic monitor, when it is present or overridden.
bool DisplayClass::UseDefaultEDID() {
    if (!Active && !HasOverride) return false;
    if (std::strcmp(DeviceName, DefaultMonitorName) != 0) return false;
    ScopedRegistryKeyClass key(Registry);
    // Nothing is read from this key; opening it only makes sure that it exists.
    if (OpenParametersKey(key, RegistryClass::KeyQueryValue) != RegistryClass::StatusSuccess) return false;
    CurrentEDID.fill(0);
    // The table covers bytes 0 to 34. Everything behind it stays zero, so the default EDID starts
    // without timings, descriptors or extension blocks.
    std::memcpy(CurrentEDID.data(), DefaultBaseBlock, sizeof DefaultBaseBlock);
    SetUpCurrentProperties();
    return true;
}

void DisplayClass::SetUpCurrentProperties() {
    CurrentProperties.SetDefaultProductID(DeviceName);
    CurrentProperties.Decode(Block(CurrentEDID, 0), false);
}

void DisplayClass::MatchExact(EDIDListClass& list) {
    // A display that is not present or that an earlier pass matched is skipped, so passes can go
    // from strict to loose without a later one undoing a match.
    if (Active && !Matched) Matched = list.FindExact(CurrentEDID.data());
}

void DisplayClass::MatchExtensions(EDIDListClass& list) {
    // The comparison needs the override as it was read, so the pass has to run before
    // FinishLoading changes EditEDID. Without an override EditEDID is still zero and there is
    // nothing to compare.
    if (Active && HasOverride && !Matched)
        Matched = list.FindSameExtensions(CurrentEDID.data(), EditEDID.data());
}

void DisplayClass::MatchSomeExtensions(EDIDListClass& list) {
    if (Active && HasOverride && !Matched)
        Matched = list.FindMatchingExtensions(CurrentEDID.data(), EditEDID.data());
}

void DisplayClass::MatchBase(EDIDListClass& list) {
    if (Active && !Matched) Matched = list.FindSameBase(CurrentEDID.data());
}

void DisplayClass::FinishLoading() {
    if (HasOverride) {
        // The comparison has to come before Normalize, which clears the serial ID and may change
        // the version; afterwards an override equal to the monitor's EDID could look different.
        RestartRequired = OverrideDiffersFromCurrent();
    } else {
        EditEDID = CurrentEDID;
        Properties = CurrentProperties;
        Properties.IncludePresentOnly();
    }
    // The line is made from Properties, which are complete only now for a display without an
    // override.
    WriteLogEntry();
    Normalize(Block(EditEDID, 0), HasOverride);
    DecodeAndSaveLists();
    // Encoding straight after decoding brings the image into the form that Save will produce.
    // Without this a display that nobody edited could differ from SavedEDID and be written as an
    // override.
    EncodeLists();
    Properties.TrimIncludeFlags(GetDetailedResolutions().GetFreeSlots());
    Properties.Encode(Block(EditEDID, 0));
    // The baseline is taken with the checksums at zero, as EncodeLists leaves them, and Save
    // compares before it fills them in.
    SavedEDID = EditEDID;
    SavedProperties = Properties;
}

// The base blocks differ, or an extension block that both have.
bool DisplayClass::OverrideDiffersFromCurrent() const {
    if (!AreBlocksEqual(CurrentEDID, EditEDID, 0)) return true;
    for (int32_t k = 1; k < BlockCount; k++) {
        if (IsBlockPresent(CurrentEDID, k) && IsBlockPresent(EditEDID, k) &&
            !AreBlocksEqual(CurrentEDID, EditEDID, k))
            return true;
    }
    return false;
}

void DisplayClass::WriteLogEntry() const {
    if (!Log.HasFile()) return;  // the line would be made for nothing
    char line[TextSize];
    GetText(line, sizeof line, true);
    Log.WriteDisplay(Matched, line, Block(CurrentEDID, 0));
}

bool DisplayClass::HasHeader(const uint8_t* block) {
    return block != nullptr && std::memcmp(block, EDIDLayout::Header.data(), EDIDLayout::HeaderSize) == 0;
}

bool DisplayClass::Normalize(uint8_t* block, bool fromOverride) {
    if (!HasHeader(block)) return false;
    std::memset(block + SerialIDByte, 0, SerialIDSize);
    // Versions other than 1.3 and 1.4 become 1.3. The lower bits of a digital input byte mean
    // something else in 1.4, so only the digital bit is kept: 0x81 becomes 0x80. An analog input
    // byte stays as it is.
    if (block[VersionByte] != 1 || (block[RevisionByte] != 3 && block[RevisionByte] != 4)) {
        block[VersionByte] = 1;
        block[RevisionByte] = 3;
        if (block[InputByte] & DigitalInput) block[InputByte] = DigitalInput;
    }
    block[FeatureByte] |= PreferredTimingFeature;
    // The block behind this one is read too, so block must point to the start of a whole image. A
    // lone empty extension is dropped from the count, so that it is not shown as an extension;
    // WriteOverride adds it again when the monitor had extension blocks.
    if (block[ExtensionCountByte] == 1 && IsEmptyExtensionBlock(block + BlockSize, fromOverride))
        block[ExtensionCountByte] = 0;
    return true;
}

// ---- The display's line

bool DisplayClass::GetText(char* out, int32_t outSize, bool withStatus) const {
    const char* name = Properties.GetName()[0] != 0 ? Properties.GetName()
                       : Description[0] != 0        ? Description
                                                    : "Unknown Display";
    return FormatText(out, outSize, "%s - %s%s", Properties.GetProductID(), name,
                      withStatus ? GetStatusText() : "");
}

const char* DisplayClass::GetStatusText() const {
    // The first state that applies wins: a pending deletion hides the others, and a needed restart
    // hides the active mark. The asterisk stands for an override.
    if (Deleted) return " (delete)";
    if (Active && RestartRequired) return " (restart required)";
    if (Active && HasOverride) return " (active)*";
    if (Active) return " (active)";
    if (HasOverride) return "*";
    return "";
}

// ---- Lists and properties

// The standard resolutions beyond bytes 38 to 53 take their slots rounded up; the division
// truncates towards zero, so that up to eight leave all four slots.
DetailedResolutionListClass& DisplayClass::GetDetailedResolutions() {
    const int32_t overflow = StandardResolutions.GetCount() - StandardInBytes;
    // Ten standard resolutions are 2 beyond the eight, and (2 + 5) / 6 = 1 slot leaves 3 for
    // detailed ones. With none, (-8 + 5) / 6 is 0 and all 4 are left.
    DetailedResolutions.SetMaxCount(DescriptorCount - (overflow + StandardPerSlot - 1) / StandardPerSlot);
    return DetailedResolutions;
}

StandardResolutionListClass& DisplayClass::GetStandardResolutions() {
    // This is the counterpart of the limit above: two detailed resolutions lower the limit by 12.
    // Each getter works out its limit from the other list's present count, so after a change to
    // one list the other must be fetched again through its getter.
    StandardResolutions.SetMaxCount(StandardLimit - StandardPerSlot * DetailedResolutions.GetCount());
    return StandardResolutions;
}

EstablishedResolutionListClass& DisplayClass::GetEstablishedResolutions() { return EstablishedResolutions; }

ExtensionBlockListClass& DisplayClass::GetExtensionBlocks() { return ExtensionBlocks; }

void DisplayClass::GetProperties(PropertiesClass& copy) const { copy = Properties; }

void DisplayClass::SetProperties(const PropertiesClass& copy) { Properties = copy; }

bool DisplayClass::IsKept() const { return !Deleted; }

void DisplayClass::MarkDeleted() { Deleted = true; }

void DisplayClass::UnmarkDeleted() { Deleted = false; }

bool DisplayClass::IsDigital() const { return (EditEDID[InputByte] & DigitalInput) != 0; }

// Without a first timing the new one is written with the screen size (in cm) as its image size.
bool DisplayClass::PrepareDetailedResolution(DetailedResolutionClass& item) {
    if (DetailedResolutions.GetFirst(item)) return item.MakeNew(IsDigital());
    // The EDID gives the screen size in centimetres and a timing its image size in millimetres: 52
    // becomes 520.
    item.SetImageSize(EditEDID[ScreenWidthByte] * 10, EditEDID[ScreenHeightByte] * 10);
    return false;
}

bool DisplayClass::GetTakenSlotCaption(int32_t index, char* out, int32_t outSize) {
    const int32_t free = GetStandardResolutions().GetFreeSlots();
    return GetDetailedResolutions().GetTakenSlotCaption(index, out, outSize, free);
}

bool DisplayClass::DecodeAndSaveLists() { return ReadLists(true); }

bool DisplayClass::DecodeLists() { return ReadLists(false); }

bool DisplayClass::ReadLists(bool saveStates) {
    // Here and in EncodeLists the call stands before "&& ok", so that a failure in one list does
    // not keep the next ones from being processed. With saveStates each list also records what it
    // has just read as its saved state.
    bool ok = DetailedResolutions.ReadRun(EditEDID.data() + DescriptorByte, DescriptorBudget);
    if (saveStates) DetailedResolutions.SaveState();
    ok = StandardResolutions.ReadBaseBlock(EditEDID.data() + StandardByte, StandardBudget) && ok;
    if (saveStates) StandardResolutions.SaveState();
    ok = EstablishedResolutions.Read(EditEDID.data() + EstablishedByte, EstablishedSize) && ok;
    if (saveStates) EstablishedResolutions.SaveState();
    // The window begins at byte 126 and reaches the end of the image: 126 + 2 + 3 * 128 = 512.
    ok = ExtensionBlocks.DecodeBlocks(EditEDID.data() + ExtensionCountByte, ExtensionWindowSize) && ok;
    if (saveStates) ExtensionBlocks.SaveState();
    return ok;
}

bool DisplayClass::EncodeLists() {
    // All four slots are first made unused ones, with the dummy tag in byte 3. This must happen
    // before the lists are written, as it would erase their descriptors, and it keeps removed
    // entries from staying behind.
    for (int32_t i = 0; i < DescriptorCount; i++) {
        uint8_t* descriptor = EditEDID.data() + DescriptorByte + i * DescriptorSize;
        std::memset(descriptor, 0, DescriptorSize);
        descriptor[DescriptorTagByte] = DummyDescriptorTag;
    }
    bool ok = DetailedResolutions.WriteRun(EditEDID.data() + DescriptorByte, DescriptorBudget);
    ok = StandardResolutions.WriteBaseBlock(EditEDID.data() + StandardByte) && ok;
    ok = EstablishedResolutions.Write(EditEDID.data() + EstablishedByte, EstablishedSize) && ok;
    ok = ExtensionBlocks.EncodeBlocks(EditEDID.data() + ExtensionCountByte, ExtensionWindowSize) && ok;
    // With the checksums cleared, two encoded images compare equal when their contents are equal,
    // which Save and the clipboard tests rely on. UpdateChecksums has to follow before the image
    // is written anywhere.
    for (int32_t k = 0; k < BlockCount; k++) Block(EditEDID, k)[ChecksumByte] = 0;
    return ok;
}

void DisplayClass::UpdateChecksums() {
    for (int32_t k = 0; k < BlockCount; k++) {
        uint8_t* block = Block(EditEDID, k);
        block[ChecksumByte] = EDIDLayout::BlockChecksum(block);
    }
}

// ---- Files

template <typename Read>
bool DisplayClass::ImportWith(const Read& read) {
    const Image before = EditEDID;
    // The edits made so far go into the image first, so whatever the file does not replace keeps
    // its edited value. The extension count starts at 0, so the blocks of the earlier image are
    // not counted unless the read sets it.
    EncodeLists();
    EditEDID[ExtensionCountByte] = 0;
    if (!read()) {
        // The lists are decoded only after a successful read, so with the image put back both
        // still agree.
        EditEDID = before;
        return false;
    }
    Normalize(EditEDID.data(), true);
    DecodeLists();
    return true;
}

bool DisplayClass::Import(const char* path, bool complete) {
    return ImportWith([&] { return Files.ReadFile(path, complete, EditEDID.data(), Properties); });
}

bool DisplayClass::Import(const uint8_t* data, size_t size, bool complete) {
    return ImportWith([&] { return Files.ReadBytes(data, size, complete, EditEDID.data(), Properties); });
}

bool DisplayClass::Import(ByteStreamClass& input, bool complete) {
    return ImportWith([&] { return Files.Read(input, complete, EditEDID.data(), Properties); });
}

const DisplayClass::Image& DisplayClass::EncodeEDID() {
    EncodeLists();
    // The properties go in after EncodeLists, which resets the descriptor slots, and the checksums
    // come last because both steps change bytes. The reference returned is to the working image
    // itself, and the next EncodeLists clears its checksums again.
    Properties.Encode(EditEDID.data());
    UpdateChecksums();
    return EditEDID;
}

// The driver file installs the blocks as the override does, so it gets the override's empty
// CEA-861 block when the monitor had extension blocks; the next encoding starts from the lists again.
bool DisplayClass::Export(const char* path, int32_t format, const char* modelName) {
    EncodeEDID();
    if (Files.IsDriverFormat(format) && EditEDID[ExtensionCountByte] == 0 &&
        Properties.GetExtensionCount() != 0)
        AddEmptyExtensionBlock();
    return Files.Write(path, format, EditEDID.data(), Properties.GetProductID(), modelName);
}

// ---- The display clipboard

bool DisplayClass::DiffersFromClipboard() {
    EncodeLists();
    // The callers make sure that the clipboard holds bytes before they come here. Both sides were
    // encoded by EncodeLists, so the checksum bytes are zero in both.
    return std::memcmp(EditEDID.data() + ClipboardStart, Clipboard::Get().Bytes.get(), ClipboardSize) != 0;
}

bool DisplayClass::CanCopy() {
    const DisplayClipboard& clipboard = Clipboard::Get();
    if (clipboard.Bytes == nullptr) return true;
    return DiffersFromClipboard() || Properties.CopyDiffers(clipboard.Properties);
}

bool DisplayClass::Copy() {
    DisplayClipboard& clipboard = Clipboard::Get();
    if (clipboard.Bytes == nullptr) clipboard.Bytes = std::make_unique<uint8_t[]>(ClipboardSize);
    EncodeLists();
    std::memcpy(clipboard.Bytes.get(), EditEDID.data() + ClipboardStart, ClipboardSize);
    clipboard.Properties = Properties;
    return true;
}

bool DisplayClass::CanPaste() {
    const DisplayClipboard& clipboard = Clipboard::Get();
    if (clipboard.Bytes == nullptr) return false;
    return DiffersFromClipboard() || Properties.PasteDiffers(clipboard.Properties);
}

bool DisplayClass::Paste() {
    const DisplayClipboard& clipboard = Clipboard::Get();
    if (clipboard.Bytes == nullptr) return false;
    // Bytes 0 to 34 stay those of this display, among them its product ID, input type and screen
    // size. The lists must be decoded afterwards, or the next EncodeLists would write the old
    // entries over the pasted ones.
    std::memcpy(EditEDID.data() + ClipboardStart, clipboard.Bytes.get(), ClipboardSize);
    Properties.Paste(clipboard.Properties);
    DecodeLists();
    return true;
}

void DisplayClass::ResetClipboard() { Clipboard::Reset(); }

// ---- Saving

int32_t DisplayClass::Save() {
    // A deletion goes ahead of everything else, so edits to a display marked as deleted are not
    // written.
    if (Deleted) return DeleteOverride();
    EncodeLists();
    Properties.Encode(Block(EditEDID, 0));
    // The image is built here in the same order as in FinishLoading, lists first and then
    // properties, so an untouched display compares equal and the registry is left alone.
    if (EditEDID == SavedEDID && Properties.Equals(SavedProperties)) return SaveUnchanged;
    UpdateChecksums();
    return WriteOverride();
}

// A write that fails part way gives every value its earlier contents back, and removes the key
// when this write created it, so that the driver never reads a mixture of two overrides.
int32_t DisplayClass::WriteOverride() {
    ScopedRegistryKeyClass earlier(Registry);
    // This is opened before CreateOverrideKey, which would hide whether the key had been there. A
    // key that exists but cannot be read stops the save before any change, because its earlier
    // values could not be put back.
    const int32_t opened = OpenOverrideKey(earlier);
    const bool existed = !RegistryClass::IsAbsent(opened);
    if (existed && opened != RegistryClass::StatusSuccess) return SaveFailed;
    ScopedRegistryKeyClass key(Registry);
    if (CreateOverrideKey(key) != RegistryClass::StatusSuccess) return SaveFailed;
    if (EditEDID[ExtensionCountByte] == 0 && Properties.GetExtensionCount() != 0) AddEmptyExtensionBlock();
    OverrideJournalClass values(Registry, earlier.Get(), key.Get());
    if (WriteOverrideValues(values)) return SaveDone;
    values.Restore();
    if (!existed) {
        // DeleteKey takes the parent key and the name of the subkey, so the key object is opened
        // again on the parent. A key that existed before stays, with the values that Restore gave
        // back.
        key.Open(
            {RegistryClass::DisplayKeyPath, DeviceName, InstanceName, RegistryClass::DeviceParametersKeyName},
            RegistryClass::KeySetValue);
        Registry.DeleteKey(key.Get(), RegistryClass::OverrideKeyName);
    }
    return SaveFailed;
}

// Block 0, the properties' values, then the blocks that the extension count counts; the values of
// the blocks beyond it are deleted.
bool DisplayClass::WriteOverrideValues(RegistryKeyClass& values) {
    auto setBlock = [&](int32_t k) {
        return values.SetValue(BlockValueName(k).Text, RegistryClass::RegBinary, Block(EditEDID, k),
                               BlockSize) == RegistryClass::StatusSuccess;
    };
    if (!setBlock(0)) return false;
    if (!PropertiesValuesClass(values).Write(Properties, GetDetailedResolutions().GetFreeSlots()))
        return false;
    const int32_t count = EditEDID[ExtensionCountByte];
    // With a count of 1, block 1 is written and the values "2" and "3" are deleted, so that blocks
    // of a longer earlier override do not remain. A value that is already absent counts as
    // deleted, and a count above 3 writes no more than blocks 1 to 3.
    for (int32_t k = 1; k < BlockCount; k++) {
        const bool written = k <= count
                                 ? setBlock(k)
                                 : RegistryClass::IsDoneOrAbsent(values.DeleteValue(BlockValueName(k).Text));
        if (!written) return false;
    }
    return true;
}

// The monitor had extension blocks: the override keeps one, an empty CEA-861 block.
void DisplayClass::AddEmptyExtensionBlock() {
    EditEDID[ExtensionCountByte] = 1;
    // All bytes of a block add up to 0 modulo 256. The count has just gone from 0 to 1, so the
    // checksum falls by one, and 0x00 wraps to 0xFF. The callers must therefore come with a count
    // of 0 and checksums already filled in.
    Block(EditEDID, 0)[ChecksumByte]--;
    ExtensionBlocks.WriteEmptyBlock(Block(EditEDID, 1), BlockSize);
}

int32_t DisplayClass::DeleteOverride() {
    ScopedRegistryKeyClass key(Registry);
    const int32_t status = OpenParametersKey(key, RegistryClass::KeySetValue);
    // Without the parameters key there is no override below it, so the deletion counts as done.
    if (RegistryClass::IsAbsent(status)) return SaveDone;
    if (status != RegistryClass::StatusSuccess) return SaveFailed;
    if (!RegistryClass::IsDoneOrAbsent(Registry.DeleteKey(key.Get(), RegistryClass::OverrideKeyName)))
        return SaveFailed;
    // The stored EDID goes as well, but only once the override key is gone; if that step fails,
    // the EDID value is kept.
    if (!RegistryClass::IsDoneOrAbsent(Registry.DeleteValue(key.Get(), EDIDValueName))) return SaveFailed;
    return SaveDone;
}

int32_t DisplayClass::WriteCurrentEDID() {
    if (!Active || Deleted) return SaveUnchanged;
    ScopedRegistryKeyClass key(Registry);
    if (OpenParametersKey(key, RegistryClass::KeySetValue) != RegistryClass::StatusSuccess) return SaveFailed;
    // Trailing absent blocks are left out: with blocks 0 and 1 present, last ends at 1 and 256
    // bytes are written. Block 0 is written in any case, and an absent block before a present one
    // is written as zeros, so that the later one keeps its place.
    int32_t last = BlockCount - 1;
    while (last > 0 && !IsBlockPresent(CurrentEDID, last)) last--;
    const uint32_t size = static_cast<uint32_t>((last + 1) * BlockSize);
    return Registry.SetValue(key.Get(), EDIDValueName, RegistryClass::RegBinary, CurrentEDID.data(), size) ==
                   RegistryClass::StatusSuccess
               ? SaveDone
               : SaveFailed;
}
