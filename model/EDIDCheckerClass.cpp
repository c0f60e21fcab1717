/*
 * Walks the raw bytes of an EDID and turns what does not fit into one-line problems. Check drives
 * everything: it judges the structure first, then gathers the detailed timings of all counted
 * blocks into one array, and last compares them with the declared limits and with one another. The
 * steps share Image, Blocks, Limits and Timings, so Limits.Read and CollectTimings have to run
 * before the checks that use them. The order of collection matters too, because timing 0 is taken
 * as the preferred one.
 */
#include "EDIDCheckerClass.h"

#include <cstdio>
#include <cstring>

#include "EDIDBlockWalk.h"
#include "EDIDLayout.h"

namespace {

using EDIDLayout::BlockCount;
using EDIDLayout::BlockSize;
using EDIDLayout::ChecksumByte;
using EDIDLayout::ExtensionCountByte;

// Four descriptors of 18 bytes from byte 54 end at byte 125, just before the extension count.
constexpr int32_t FirstDescriptor = 54;
constexpr int32_t DescriptorCount = 4;
constexpr int32_t DescriptorSize = DetailedResolutionClass::DescriptorSize;
constexpr int32_t DisplayIdTimingSize = DetailedResolutionClass::DisplayIdSize;
constexpr int32_t VTBFirstDescriptor = 5;
// Six descriptors from byte 5 end at byte 112; a seventh would run to byte 130, past the block.
constexpr int32_t VTBMaxDescriptors = 6;
constexpr int32_t ExtendedTag = 7;
constexpr int32_t OverrideTag = 0x78;
constexpr uint8_t DisplayIdTypeI = 0x03;
constexpr uint8_t DisplayIdTypeVII = 0x22;

const char* Plural(int32_t count) { return count == 1 ? "" : "s"; }

// A clock in 10 kHz units as megahertz with thousands separators and no trailing zero decimals:
// "1,188", "148.5", "25.18".
constexpr size_t ClockTextSize = 48;
// Taking the array by reference keeps its size known, so sizeof gives 48 and not the size of a
// pointer.
void FormatMHz(int64_t clock, char (&out)[ClockTextSize]) {
    const size_t outSize = sizeof out;
    const int64_t megahertz = clock / 100;
    char whole[24];
    if (megahertz >= 1000)
        snprintf(whole, sizeof whole, "%lld,%03lld", static_cast<long long>(megahertz / 1000),
                 static_cast<long long>(megahertz % 1000));
    else
        snprintf(whole, sizeof whole, "%lld", static_cast<long long>(megahertz));
    // The two-digit form keeps a leading zero: 14805 gives 148 and 5, printed as "148.05", where a
    // plain number would read "148.5".
    const int64_t hundredths = clock % 100;
    if (hundredths == 0)
        snprintf(out, outSize, "%s", whole);
    else if (hundredths % 10 == 0)
        snprintf(out, outSize, "%s.%lld", whole, static_cast<long long>(hundredths / 10));
    else
        snprintf(out, outSize, "%s.%02lld", whole, static_cast<long long>(hundredths));
}

}  // namespace

// A block counts as present when its first byte is not 0. An empty block before a present one is
// counted too: with blocks 1 and 3 present and 2 empty, the result is 4.
int32_t EDIDCheckerClass::CountBlocks(const uint8_t* image) {
    int32_t blocks = 1;
    for (int32_t index = 1; index < BlockCount; index++)
        if (image[index * BlockSize] != 0) blocks = index + 1;
    return blocks;
}

// The image must hold all four blocks even when blocks is smaller, since SetTags reads the first
// byte of each. The pointer is kept, not copied, so the bytes must stay unchanged until the call
// returns.
void EDIDCheckerClass::Check(const uint8_t* image, int32_t blocks) {
    Image = image;
    Blocks = blocks < 1 ? 1 : blocks > BlockCount ? BlockCount : blocks;
    Problems.Clear();
    // Has to come before the first check, as Problems.Add names a block by its saved tag.
    Problems.SetTags(image);
    CheckChecksums();
    CheckExtensionCount();
    for (int32_t index = 1; index < Blocks; index++) {
        const uint8_t* block = Image + index * BlockSize;
        if (block[0] == EDIDBlockWalk::CEATag) CheckCEABlock(index, block);
        if (block[0] == EDIDBlockWalk::DisplayIDTag) CheckDisplayIDBlock(index, block);
    }
    Limits.Read(Image, Blocks);
    CollectTimings();
    for (int32_t i = 0; i < TimingCount; i++) {
        CheckRangeLimits(Timings[i]);
        CheckLink(Timings[i]);
    }
    CheckPreferred();
    CheckDuplicates();
    CheckFreeSync();
}

// ---- Structure

void EDIDCheckerClass::CheckChecksums() {
    for (int32_t index = 0; index < Blocks; index++) {
        const uint8_t* block = Image + index * BlockSize;
        const uint8_t wanted = EDIDLayout::BlockChecksum(block);
        if (block[ChecksumByte] != wanted)
            Problems.Add(Severity::Error, index, "checksum",
                         "byte 127 is 0x%02X but the block needs 0x%02X, so a driver will reject it",
                         block[ChecksumByte], wanted);
    }
}

// A monitor that has more extension blocks than byte 126 can announce to older sources counts
// them in an HDMI Forum extension override data block instead (HDMI 2.1 10.3.6); the image holds
// at most three, so a count beyond them cannot be judged when all three are there.
void EDIDCheckerClass::CheckExtensionCount() {
    // Blocks includes the base block, which the announced count leaves out.
    const int32_t present = Blocks - 1;
    const int32_t overrideCount = GetOverrideCount();
    const int32_t counted = overrideCount != Blank ? overrideCount : Image[ExtensionCountByte];
    // With all three extensions there, a count of 5 passes but a count of 2 is an error; with only
    // two there, 5 is an error as well.
    if (counted == present || (present == BlockCount - 1 && counted > present)) return;
    if (overrideCount != Blank)
        Problems.Add(Severity::Error, 1, "HDMI Forum extension override",
                     "it counts %d extension block%s but the EDID holds %d", static_cast<int>(counted),
                     Plural(counted), static_cast<int>(present));
    else
        Problems.Add(Severity::Error, 0, "extension count",
                     "byte 126 counts %d extension block%s but the EDID holds %d", static_cast<int>(counted),
                     Plural(counted), static_cast<int>(present));
}

int32_t EDIDCheckerClass::GetOverrideCount() const {
    // The override is looked for in block 1 only, so without an extension there is nothing to
    // read.
    if (Blocks < 2) return Blank;
    const uint8_t* block = Image + BlockSize;
    // The collection must reach at least to byte 7, so that the three bytes read below lie inside
    // it.
    if (block[0] != EDIDBlockWalk::CEATag ||
        EDIDBlockWalk::CEADataEnd(block) < EDIDBlockWalk::CEAFirstDataBlock + 3)
        return Blank;
    const uint8_t* first = block + EDIDBlockWalk::CEAFirstDataBlock;
    // The top three bits hold the tag and the low five the length after the header. 0xE2 is the
    // smallest header that passes: tag 7, with two bytes for the extended tag and the count.
    if (first[0] >> 5 != ExtendedTag || (first[0] & 0x1F) < 2 || first[1] != OverrideTag) return Blank;
    return first[2];
}

// Data blocks came with revision 3 (CTA-861-B); earlier revisions use the bytes before the offset
// in other ways, which drivers no longer read.
void EDIDCheckerClass::CheckCEABlock(int32_t index, const uint8_t* block) {
    if (block[1] < 3) return;
    const int32_t offset = block[2];
    // An offset of 0 is valid and means no data blocks and no timings; the walk below then ends at
    // once.
    if (offset != 0 && (offset < EDIDBlockWalk::CEAFirstDataBlock || offset > EDIDBlockWalk::CEAMaxOffset)) {
        Problems.Add(Severity::Error, index, "detailed timing offset",
                     "byte 2 is %d, outside 4 to 127, so the data blocks and timings cannot be found",
                     static_cast<int>(offset));
        // With such an offset CEADataEnd falls back to 4, so a walk would find nothing to judge.
        return;
    }
    const int32_t end = EDIDBlockWalk::CEADataEnd(block);
    const int32_t stop = EDIDBlockWalk::ForEachCEADataBlock(block, [](int32_t, int32_t) {});
    // The walk stops short of the end only at a data block that reaches past it. The last byte is
    // the header's position plus the length: a header at byte 20 with length 10 runs to byte 30,
    // which is too far if the timings start at byte 28.
    if (stop < end)
        Problems.Add(Severity::Error, index, "data blocks",
                     "the data block at byte %d runs to byte %d, past the detailed timings at byte %d",
                     static_cast<int>(stop), static_cast<int>(stop + (block[stop] & 0x1F)),
                     static_cast<int>(end));
}

// The section's checksum byte follows its data blocks and makes bytes 1 to it add up to 0.
void EDIDCheckerClass::CheckDisplayIDBlock(int32_t index, const uint8_t* block) {
    if (block[2] > EDIDBlockWalk::DisplayIDMaxLength) {
        Problems.Add(Severity::Error, index, "section length",
                     "byte 2 is %d, more than the 121 bytes that fit", static_cast<int>(block[2]));
        // DisplayIDDataEnd would cut the length to 121, so the checksum and the data blocks would
        // be judged at a place that the section does not declare.
        return;
    }
    // At the greatest length, 121, this is byte 126, right before the checksum of the whole block.
    const int32_t checksumByte = EDIDBlockWalk::DisplayIDDataEnd(block);
    uint32_t sum = 0;
    // Byte 0 is the extension tag and no part of the section, so the sum starts at 1.
    for (int32_t i = 1; i < checksumByte; i++) sum += block[i];
    const uint8_t wanted = static_cast<uint8_t>(0x100 - (sum & 0xFF));
    if (block[checksumByte] != wanted)
        Problems.Add(Severity::Error, index, "section checksum",
                     "byte %d is 0x%02X but the section needs 0x%02X", static_cast<int>(checksumByte),
                     block[checksumByte], wanted);
    const int32_t stop = EDIDBlockWalk::ForEachDisplayIDDataBlock(block, [](int32_t, int32_t) {});
    // Filler makes the walk return the section's end, so a smaller value means a data block that
    // does not fit. Its last byte is 2 plus the length after its start: at byte 5 with length 20
    // it runs to byte 27.
    if (stop < checksumByte)
        Problems.Add(Severity::Error, index, "data blocks",
                     "the data block at byte %d runs to byte %d, past the section's end at byte %d",
                     static_cast<int>(stop), static_cast<int>(stop + 2 + block[stop + 2]),
                     static_cast<int>(checksumByte - 1));
}

// ---- The timings

void EDIDCheckerClass::CollectTimings() {
    TimingCount = 0;
    // The base block goes first, so that its first accepted timing becomes Timings[0], on which
    // CheckPreferred relies.
    CollectDescriptors(0, Image + FirstDescriptor, DescriptorCount);
    for (int32_t index = 1; index < Blocks; index++) {
        const uint8_t* block = Image + index * BlockSize;
        // Only whole descriptors before the checksum byte count: an offset of 4 leaves room for
        // 123 / 18 = 6, an offset of 100 for one.
        if (block[0] == EDIDBlockWalk::CEATag && block[2] >= EDIDBlockWalk::CEAFirstDataBlock &&
            block[2] <= EDIDBlockWalk::CEAMaxOffset)
            CollectDescriptors(index, block + block[2], (ChecksumByte - block[2]) / DescriptorSize);
        if (block[0] == EDIDBlockWalk::VTBTag)
            CollectDescriptors(index, block + VTBFirstDescriptor,
                               block[2] < VTBMaxDescriptors ? block[2] : VTBMaxDescriptors);
        if (block[0] == EDIDBlockWalk::DisplayIDTag) CollectDisplayIDTimings(index, block);
    }
}

// Numbers follow the accepted timings, not the slots: if the second slot is refused, the third
// becomes number 2.
void EDIDCheckerClass::CollectDescriptors(int32_t index, const uint8_t* from, int32_t count) {
    int32_t number = 1;
    for (int32_t i = 0; i < count; i++) AddTiming(index, number, false, from + i * DescriptorSize);
}

// Type I timings count the pixel clock in 10 kHz units, type VII timings of DisplayID 2.0 in kHz;
// both store it minus one in bytes 0 to 2 and share the rest of the layout.
void EDIDCheckerClass::CollectDisplayIDTimings(int32_t index, const uint8_t* block) {
    // Declared outside the walk, so numbering runs on through all timing data blocks of the
    // section.
    int32_t number = 1;
    EDIDBlockWalk::ForEachDisplayIDDataBlock(block, [&](int32_t p, int32_t size) {
        const uint8_t tag = block[p];
        if (tag != DisplayIdTypeI && tag != DisplayIdTypeVII) return;
        // A remainder shorter than one timing at the end of the data block is ignored.
        for (int32_t t = p + EDIDBlockWalk::DisplayIDBlockHeader; t + DisplayIdTimingSize <= p + size;
             t += DisplayIdTimingSize) {
            // The image is read-only, so the clock is rewritten in a copy.
            uint8_t timing[DisplayIdTimingSize];
            std::memcpy(timing, block + t, sizeof timing);
            if (tag == DisplayIdTypeVII) {
                const uint32_t kilohertz = (timing[0] | timing[1] << 8 | timing[2] << 16) + 1u;
                // Converts to 10 kHz units, rounded down, and takes one off again: 148499 stored
                // means 148500 kHz and becomes 14849. Without the lower bound, a clock under 10
                // kHz would wrap around to a huge value.
                const uint32_t stored = kilohertz >= 20 ? kilohertz / 10 - 1 : 0;
                timing[0] = static_cast<uint8_t>(stored);
                timing[1] = static_cast<uint8_t>(stored >> 8);
                timing[2] = static_cast<uint8_t>(stored >> 16);
            }
            AddTiming(index, number, true, timing);
        }
    });
}

void EDIDCheckerClass::AddTiming(int32_t index, int32_t& number, bool displayId, const uint8_t* data) {
    // Further timings are dropped without a problem being added; the slot read into below would
    // lie past the array.
    if (TimingCount == MaxTimings) return;
    // A refused timing leaves TimingCount as it is, so the next one reuses the slot.
    if (Timings[TimingCount].Read(index, number, displayId, data)) {
        TimingCount++;
        number++;
    }
}

// The three tests are independent, so one timing can give up to three warnings.
void EDIDCheckerClass::CheckRangeLimits(const CheckedTimingClass& timing) {
    const DetailedResolutionClass& record = timing.GetRecord();
    if (Limits.IsClockAboveRange(record)) {
        char clock[ClockTextSize];
        FormatMHz(record.GetPClock(), clock);
        Problems.Add(Severity::Warning, timing.GetBlock(), timing.GetLabel(),
                     "the pixel clock of %s MHz is above the %d MHz that the range limits allow", clock,
                     static_cast<int>(Limits.GetMaxPClock()));
    }
    if (Limits.IsVRateOutsideRange(record))
        Problems.Add(Severity::Warning, timing.GetBlock(), timing.GetLabel(),
                     "the refresh rate of %lld Hz is outside the %d-%d Hz that the range limits allow",
                     static_cast<long long>(timing.GetRoundedVRate()), static_cast<int>(Limits.GetMinVRate()),
                     static_cast<int>(Limits.GetMaxVRate()));
    if (Limits.IsHRateOutsideRange(record))
        Problems.Add(Severity::Warning, timing.GetBlock(), timing.GetLabel(),
                     "the horizontal rate of %lld kHz is outside the %d-%d kHz that the range limits allow",
                     static_cast<long long>(timing.GetRoundedHRate()), static_cast<int>(Limits.GetMinHRate()),
                     static_cast<int>(Limits.GetMaxHRate()));
}

void EDIDCheckerClass::CheckLink(const CheckedTimingClass& timing) {
    using Source = MonitorLimitsClass::LinkSource;
    MonitorLimitsClass::LinkLimit link;
    // Needed is in 10 kHz units and Limit in MHz, hence the factor: a limit of 340 is 34000, which
    // a need of 59400 (594 MHz) exceeds. Exactly reaching the limit is allowed.
    if (!Limits.GetLinkLimit(timing.GetRecord(), link) || link.Needed <= link.Limit * 100) return;
    char allowed[96];
    if (link.Source == Source::HDMI14)
        snprintf(allowed, sizeof allowed,
                 "the 340 MHz of HDMI 1.4, the most that a monitor with only an HDMI 1.x block takes");
    else
        snprintf(allowed, sizeof allowed, "the %lld MHz that this monitor's %s block allows",
                 static_cast<long long>(link.Limit),
                 link.Source == Source::HDMIBlock ? "HDMI" : "HDMI Forum");
    char clock[ClockTextSize];
    FormatMHz(link.Needed, clock);
    Problems.Add(Severity::Warning, timing.GetBlock(), timing.GetLabel(), "%s MHz%s needs more than %s",
                 clock, link.Halved ? " in YCbCr 4:2:0" : "", allowed);
}

// The first timing of the base block is the preferred one; it should be the native one that
// DisplayID marks, or else the largest that the monitor lists.
void EDIDCheckerClass::CheckPreferred() {
    // When the base block gave no timing, Timings[0] comes from an extension and is not the
    // preferred one.
    if (TimingCount == 0 || Timings[0].GetBlock() != 0) return;
    const CheckedTimingClass& preferred = Timings[0];
    const CheckedTimingClass* largest = &preferred;
    for (int32_t i = 1; i < TimingCount; i++) {
        const CheckedTimingClass& timing = Timings[i];
        if (timing.GetRecord().GetNative() && timing.GetArea() != preferred.GetArea()) {
            Problems.Add(Severity::Warning, 0, preferred.GetLabel(),
                         "the preferred timing differs from %s, %s of block %d, which is marked native",
                         timing.GetSize(), timing.GetName(), static_cast<int>(timing.GetBlock()));
            // The first native timing of another area settles the matter, so the largest is not
            // reported as well.
            return;
        }
        // Only a strictly greater area replaces the current one, so among equals the earliest is
        // named.
        if (timing.GetArea() > largest->GetArea()) largest = &timing;
    }
    if (largest != &preferred)
        Problems.Add(
            Severity::Warning, 0, preferred.GetLabel(),
            "the preferred timing is smaller than %s, %s of block %d, the largest this monitor lists",
            largest->GetSize(), largest->GetName(), static_cast<int>(largest->GetBlock()));
}

// Within one block a second copy of a timing is pointless; across blocks it is common and harmless,
// as monitors repeat their preferred timing in the CEA-861 block for sources that read only that.
void EDIDCheckerClass::CheckDuplicates() {
    for (int32_t i = 1; i < TimingCount; i++)
        for (int32_t j = 0; j < i; j++)
            if (Timings[i].GetBlock() == Timings[j].GetBlock() && Timings[i].SameTiming(Timings[j])) {
                Problems.Add(Severity::Warning, Timings[i].GetBlock(), Timings[i].GetLabel(),
                             "the same timing as %s", Timings[j].GetName());
                // One warning per repeated timing: three equal ones give two warnings, both naming
                // the first.
                break;
            }
}

void EDIDCheckerClass::CheckFreeSync() {
    if (!Limits.HasFreeSync() || !Limits.HasRangeLimits()) return;
    // Equal bounds pass. With range limits of 48-120 Hz, a FreeSync range of 48-144 Hz is
    // reported.
    if (Limits.GetFreeSyncMin() >= Limits.GetMinVRate() && Limits.GetFreeSyncMax() <= Limits.GetMaxVRate())
        return;
    Problems.Add(Severity::Warning, Limits.GetFreeSyncBlock(), "FreeSync range",
                 "%d-%d Hz reaches beyond the %d-%d Hz that the range limits allow",
                 static_cast<int>(Limits.GetFreeSyncMin()), static_cast<int>(Limits.GetFreeSyncMax()),
                 static_cast<int>(Limits.GetMinVRate()), static_cast<int>(Limits.GetMaxVRate()));
}
