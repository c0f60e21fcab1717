/*
 * Turns the lists of a display into captions and rows of text. Read empties the rows and fills
 * them for one group, while the two readers that take a list can also be called alone. Each row
 * goes through Add into the one vector that GetRows hands out. Each list item gives one row,
 * readable or not, so a row number below the list's count is also the item's index.
 */
#include "DisplayRowsClass.h"

#include <cstdio>

#include "displays/DisplayClass.h"
#include "model/ExtensionBlockClass.h"
#include "model/StandardResolutionClass.h"

namespace {

// The detailed list shows the descriptors of the properties only while it has fewer rows.
constexpr int32_t DetailedVisibleRows = 4;

struct GroupDescription {
    const char* Caption;
    ListClass& (*List)(DisplayClass& display);
};

constexpr GroupDescription Groups[] = {
    {DisplayRowsClass::DetailedCaption,
     [](DisplayClass& display) -> ListClass& { return display.GetDetailedResolutions(); }},
    {DisplayRowsClass::StandardCaption,
     [](DisplayClass& display) -> ListClass& { return display.GetStandardResolutions(); }},
    {DisplayRowsClass::ExtensionCaption,
     [](DisplayClass& display) -> ListClass& { return display.GetExtensionBlocks(); }},
};

// The group's number is the index, so the entries of Groups must stand in the order of the enum:
// Detailed 0, Standard 1, Extension 2.
const GroupDescription& Describe(DisplayRowsClass::Group group) {
    return Groups[static_cast<int32_t>(group)];
}

}  // namespace

void DisplayRowsClass::GetCaption(Group group, DisplayClass& display, char* out, int32_t outSize) {
    const GroupDescription& description = Describe(group);
    if (display.IsKept()) {
        description.List(display).GetSlotsCaption(description.Caption, out, outSize);
    } else {
        snprintf(out, static_cast<size_t>(outSize), "%s", description.Caption);
    }
}

void DisplayRowsClass::Read(Group group, DisplayClass& display, const char* minus) {
    // Cleared before the test, so that a display marked for deletion does not keep the rows of the
    // display read before it.
    Rows.clear();
    if (!display.IsKept()) return;
    switch (group) {
        case Group::Detailed:
            return ReadDetailedGroup(display, minus);
        case Group::Standard:
            return ReadStandardResolutions(display.GetStandardResolutions());
        case Group::Extension:
            return ReadExtensionGroup(display);
    }
}

void DisplayRowsClass::ReadDetailedResolutions(const DetailedResolutionListClass& list, const char* minus) {
    Rows.clear();
    DetailedResolutionClass resolution;
    char text[TextSize];
    for (int32_t i = 0; i < list.GetCount(); i++) {
        // An unreadable item becomes an empty row; skipping it would shift the later rows away
        // from their items.
        if (!list.Get(i, resolution) || !resolution.GetText(text, sizeof text, minus)) text[0] = '\0';
        Add(text, list.CanEdit(i));
    }
}

void DisplayRowsClass::ReadStandardResolutions(const StandardResolutionListClass& list) {
    Rows.clear();
    StandardResolutionClass resolution;
    char text[TextSize];
    for (int32_t i = 0; i < list.GetCount(); i++) {
        if (!list.Get(i, resolution) || !resolution.GetText(text, sizeof text)) text[0] = '\0';
        Add(text, resolution.IsCommonMode());
    }
    if (list.GetCount() == 0) Add("No standard resolutions", false);
}

// The resolutions, the slots that standard resolutions took, then the descriptors: those of the
// properties while the rows are few, and the others as read, of which one that the save would
// leave out is always shown.
void DisplayRowsClass::ReadDetailedGroup(DisplayClass& display, const char* minus) {
    const DetailedResolutionListClass& list = display.GetDetailedResolutions();
    ReadDetailedResolutions(list, minus);
    PropertiesClass properties;
    display.GetProperties(properties);
    // The placeholder appears only while the properties use fewer slots than the list can hold,
    // and it counts towards the row limit below.
    if (list.GetCount() == 0 && properties.GetUsedSlots() < list.GetMaxCount())
        Add("No detailed resolutions", false);
    char text[TextSize];
    for (int32_t i = 0; display.GetTakenSlotCaption(i, text, sizeof text); i++) Add(text, false);
    // With two resolutions and one taken slot there are three rows, so the first property with a
    // description makes the fourth and ends the loop.
    for (int32_t kind = 0; kind < PropertiesClass::DescriptorCount && GetCount() < DetailedVisibleRows;
         kind++) {
        if (properties.GetDescription(kind, text, sizeof text)) Add(text, false);
    }
    const int32_t free = list.GetFreeSlots();
    for (int32_t i = 0; properties.GetOtherDescription(i, free, text, sizeof text); i++) {
        // A dropped descriptor is added even past four rows, the others only below four.
        if (properties.IsOtherDropped(i, free) || GetCount() < DetailedVisibleRows) Add(text, false);
    }
}

void DisplayRowsClass::ReadExtensionGroup(DisplayClass& display) {
    const ExtensionBlockListClass& list = display.GetExtensionBlocks();
    ExtensionBlockClass block;
    char text[TextSize];
    for (int32_t i = 0; i < list.GetCount(); i++) {
        if (!list.Get(i, block) || !block.GetDescription(text, sizeof text)) text[0] = '\0';
        Add(text, block.IsDataKind());
    }
    if (list.GetCount() == 0) Add("No extension blocks", false);
}

// Longer text is cut to 255 characters and the terminator.
void DisplayRowsClass::Add(const char* text, bool normal) {
    Row& row = Rows.emplace_back();
    snprintf(row.Text, sizeof row.Text, "%s", text);
    row.Normal = normal;
}
