#include <cstdio>
#include <cstring>

#include "cli/CheckReportClass.h"
#include "cli/Commands.h"
#include "cli/InputClass.h"
#include "cli/TerminalTextClass.h"
#include "displays/DisplayClass.h"
#include "files/ByteStreamClass.h"
#include "files/DefaultDisplayClass.h"
#include "model/CEADataListClass.h"
#include "model/DIDDataListClass.h"
#include "model/DetailedResolutionClass.h"
#include "model/ExtensionBlockClass.h"
#include "model/ExtensionBlockListClass.h"
#include "model/StandardResolutionClass.h"

// veltrane-cli show FILE: imports FILE (standard input for -), as an import of the complete EDID, into a
// display that starts from the default EDID, and prints what the main window shows for it: the display's
// line, the ticked established resolutions and the three list groups, each with its caption and rows; then,
// for every extension block that can be opened, what the extension block dialog shows. Rows that the window
// draws grey begin with "~ ". Last come the problems that check finds in the file.

namespace {

constexpr int32_t TextSize = 256;
constexpr char Minus[] = "-";
constexpr int32_t MaxDetailedRows = 4;
constexpr int32_t DescriptorKinds = 4;  // the properties' descriptors are asked for by kinds 0 to 3

struct EstablishedCheckBox {
    int32_t Tag;
    const char* Caption;
};

constexpr EstablishedCheckBox EstablishedCheckBoxes[] = {
    {2, "640x480 @ 60 Hz"},   {4, "640x480 @ 72 Hz"},   {5, "640x480 @ 75 Hz"},    {6, "800x600 @ 56 Hz"},
    {7, "800x600 @ 60 Hz"},   {8, "800x600 @ 72 Hz"},   {9, "800x600 @ 75 Hz"},    {12, "1024x768 @ 60 Hz"},
    {13, "1024x768 @ 70 Hz"}, {14, "1024x768 @ 75 Hz"}, {15, "1280x1024 @ 75 Hz"},
};

// Rows and the display's line carry texts of the EDID.
void PrintRow(const char* text, bool normal) {
    printf("%s%s\n", normal ? "" : "~ ", TerminalTextClass::Escape(text).c_str());
}

void PrintSlotsCaption(const ListClass& list, const char* prefix) {
    char caption[TextSize];
    list.GetSlotsCaption(prefix, caption, sizeof caption);
    printf("%s\n", caption);
}

void PrintBytesCaption(const ListClass& list, const char* prefix) {
    char caption[TextSize];
    list.GetBytesCaption(prefix, caption, sizeof caption);
    printf("%s\n", caption);
}

// One row per detailed resolution; the number of rows.
int32_t PrintDetailedResolutions(const DetailedResolutionListClass& list) {
    DetailedResolutionClass record;
    char text[TextSize];
    for (int32_t i = 0; i < list.GetCount(); i++) {
        if (!list.Get(i, record) || !record.GetText(text, sizeof text, Minus)) text[0] = '\0';
        PrintRow(text, list.CanEdit(i));
    }
    return list.GetCount();
}

// One row per taken slot, as long as caption gives one; the number of rows.
template <typename Caption>
int32_t PrintTakenSlots(Caption caption) {
    char text[TextSize];
    int32_t rows = 0;
    for (; caption(rows, text, static_cast<int32_t>(sizeof text)); rows++) PrintRow(text, false);
    return rows;
}

void PrintStandardResolutions(const StandardResolutionListClass& list) {
    StandardResolutionClass item;
    char text[TextSize];
    for (int32_t i = 0; i < list.GetCount(); i++) {
        if (!list.Get(i, item) || !item.GetText(text, sizeof text)) text[0] = '\0';
        PrintRow(text, item.IsCommonMode());
    }
    if (list.GetCount() == 0) PrintRow("No standard resolutions", false);
}

// The four columns of a data block row: name, size, " byte(s)" and summary.
template <typename DataList>
void PrintDataBlocks(const DataList& list) {
    char name[TextSize], summary[TextSize], row[3 * TextSize];
    for (int32_t i = 0; i < list.GetCount(); i++) {
        if (!list.GetItemName(i, name, sizeof name)) name[0] = '\0';
        if (!list.GetItemSummary(i, summary, sizeof summary)) summary[0] = '\0';
        const int32_t size = list.GetItemSize(i);
        snprintf(row, sizeof row, "%-21s%3d %-5s %s", name, static_cast<int>(size),
                 size == 1 ? "byte" : "bytes", summary);
        for (size_t end = strlen(row); end > 0 && row[end - 1] == ' '; end--) row[end - 1] = '\0';
        PrintRow(row, list.CanEdit(i));
    }
    if (list.GetCount() == 0) PrintRow("No data blocks", false);
}

void PrintEstablished(DisplayClass& display) {
    printf(" Established resolutions \n");
    for (const EstablishedCheckBox& box : EstablishedCheckBoxes)
        if (display.GetEstablishedResolutions().GetBit(box.Tag)) PrintRow(box.Caption, true);
}

void PrintMainDetailed(DisplayClass& display, const PropertiesClass& properties) {
    DetailedResolutionListClass& list = display.GetDetailedResolutions();
    PrintSlotsCaption(list, " Detailed resolutions ");
    int32_t rows = PrintDetailedResolutions(list);
    if (list.GetCount() == 0 && properties.GetUsedSlots() < list.GetMaxCount()) {
        PrintRow("No detailed resolutions", false);
        rows++;
    }
    rows += PrintTakenSlots(
        [&](int32_t i, char* out, int32_t size) { return display.GetTakenSlotCaption(i, out, size); });
    char text[TextSize];
    for (int32_t kind = 0; kind < DescriptorKinds && rows < MaxDetailedRows; kind++) {
        if (!properties.GetDescription(kind, text, sizeof text)) continue;
        PrintRow(text, false);
        rows++;
    }
    const int32_t free = list.GetFreeSlots();
    for (int32_t i = 0; properties.GetOtherDescription(i, free, text, sizeof text); i++) {
        if (!properties.IsOtherDropped(i, free) && rows >= MaxDetailedRows) continue;
        PrintRow(text, false);
        rows++;
    }
}

void PrintMainExtensions(ExtensionBlockListClass& list) {
    PrintSlotsCaption(list, " Extension blocks ");
    ExtensionBlockClass block;
    char text[TextSize];
    for (int32_t i = 0; i < list.GetCount(); i++) {
        if (!list.Get(i, block) || !block.GetDescription(text, sizeof text)) text[0] = '\0';
        PrintRow(text, block.IsDataKind());
    }
    if (list.GetCount() == 0) PrintRow("No extension blocks", false);
}

void PrintBlockDetailed(ExtensionBlockClass& block) {
    DetailedResolutionListClass& list = block.GetDetailedList();
    PrintSlotsCaption(list, " Detailed resolutions ");
    PrintDetailedResolutions(list);
    if (list.GetCount() == 0 && list.GetMaxCount() > 0) PrintRow("No detailed resolutions", false);
    PrintTakenSlots(
        [&](int32_t i, char* out, int32_t size) { return block.GetTakenSlotCaption(i, out, size); });
}

// The groups of the extension block dialog for the block's kind.
void PrintExtensionBlockDialog(ExtensionBlockClass& block) {
    char kind[TextSize];
    if (!ExtensionBlockClass::GetKindName(block.GetKind(), kind, sizeof kind)) return;
    printf("Extension Block\nType: %s\n", kind);
    switch (block.GetKind()) {
        case ExtensionBlockClass::CEA861:
            PrintBlockDetailed(block);
            PrintBytesCaption(block.GetCEADataList(), " Data blocks ");
            PrintDataBlocks(block.GetCEADataList());
            break;
        case ExtensionBlockClass::VTBEXT:
            PrintBlockDetailed(block);
            PrintSlotsCaption(block.GetStandardList(), " Standard resolutions ");
            PrintStandardResolutions(block.GetStandardList());
            break;
        case ExtensionBlockClass::DisplayID:
            PrintBytesCaption(block.GetDIDDataList(), " Data blocks ");
            PrintDataBlocks(block.GetDIDDataList());
            break;
        default:
            PrintRow("Default extension block", false);
            break;
    }
}

void Show(DisplayClass& display) {
    char line[TextSize];
    display.GetText(line, sizeof line, false);
    PrintRow(line, true);
    PropertiesClass properties;
    display.GetProperties(properties);
    PrintEstablished(display);
    PrintMainDetailed(display, properties);
    PrintSlotsCaption(display.GetStandardResolutions(), " Standard resolutions ");
    PrintStandardResolutions(display.GetStandardResolutions());

    ExtensionBlockListClass& extensions = display.GetExtensionBlocks();
    PrintMainExtensions(extensions);
    ExtensionBlockClass block;
    for (int32_t i = 0; i < extensions.GetCount(); i++)
        if (extensions.CanEdit(i) && extensions.Get(i, block)) PrintExtensionBlockDialog(block);
}

void PrintProblems(const InputClass& input) {
    printf(" Problems \n");
    CheckReportClass report;
    if (report.CheckFile(input.GetData(), input.GetSize()) && report.HasProblems())
        report.Print(stdout);
    else
        PrintRow("No problems", false);
}

}  // namespace

int RunShow(int argc, char** argv) {
    if (argc != 2 || strncmp(argv[1], "--", 2) == 0) return UsageError(argv[0]);
    InputClass input;
    if (const int status = input.Read(argv[1], ByteStreamClass::MaxFileSize, InputClass::Kind::EDID))
        return status;
    DefaultDisplayClass display;
    if (!display.IsLoaded() || !display.GetDisplay().Import(input.GetData(), input.GetSize(), true)) {
        fprintf(stderr, "Failed to import file.\n");
        return 1;
    }
    Show(display.GetDisplay());
    PrintProblems(input);
    return 0;
}
