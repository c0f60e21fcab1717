/*
 * Keeps a list of 18-byte timing descriptors, decodes the leading one on request, and words a
 * caption for each slot that other content has claimed.
 */
#include "DetailedResolutionListClass.h"

#include "PluralSuffix.h"
#include "TextFormat.h"

namespace {

constexpr int32_t kDescriptorSize = DetailedResolutionClass::DescriptorSize;

struct TakenSlotCaption {
    int32_t UnitsPerSlot;
    const char* Format;  // the count of units, then the plural ending
};

// Indexed by TakenSlotVariant.
constexpr TakenSlotCaption kTakenSlotCaptions[] = {
    {6, "Standard resolutions (%d resolution%s)"},
    {18, "Data blocks (%d byte%s)"},
    {9, "Standard resolutions (%d resolution%s)"},
};

}  // namespace

DetailedResolutionListClass::DetailedResolutionListClass(int32_t maxCount)
    : RunListClass(maxCount, kDescriptorSize) {}

bool DetailedResolutionListClass::ReadRun(const uint8_t* data, int32_t size) {
    DetailedResolutionClass scratch(DetailedResolutionClass::DescriptorType);
    return ReadRunWith(data, size, scratch);
}

bool DetailedResolutionListClass::GetFirst(DetailedResolutionClass& record) const {
    if (Count > 0 && record.Read(GetData(), kDescriptorSize)) return true;
    return Saved.Count > 0 && record.Read(KeptBytes(Saved), kDescriptorSize);
}

bool DetailedResolutionListClass::GetTakenSlotCaption(int32_t index, char* out, int32_t outSize, int32_t free,
                                                      TakenSlotVariant variant) const {
    // MaxCount must be up to date here, because its gap to CountLimit is the number of taken
    // slots.
    const int32_t taken = CountLimit - MaxCount;
    if (index < 0 || index >= taken) return false;
    const TakenSlotCaption& caption = kTakenSlotCaptions[static_cast<int32_t>(variant)];
    const int32_t units = caption.UnitsPerSlot;
    // The last taken slot may be part full, so the free units that fall in it are subtracted. With
    // 18 units per slot, two taken slots and 10 free, slot 0 gives 18 and slot 1 gives 18 - 10 %
    // 18 = 8.
    const int32_t n = index < taken - 1 ? units : units - free % units;
    return FormatText(out, outSize, caption.Format, n, PluralSuffix(n));
}
