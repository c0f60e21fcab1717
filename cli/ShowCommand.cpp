#include <cstdio>
#include <cstring>

#include "cli/CheckReportClass.h"
#include "cli/Commands.h"
#include "cli/InputClass.h"
#include "cli/TerminalTextClass.h"
#include "displays/DisplayClass.h"
#include "displays/DisplayRowsClass.h"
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

// Rows and the display's line carry texts of the EDID.
void PrintRow(const char* text, bool normal) {
    // The string that Escape returns lives until the end of the whole printf statement, so its
    // c_str() stays valid for the call.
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

void PrintRows(const DisplayRowsClass& rows) {
    for (const DisplayRowsClass::Row& row : rows.GetRows()) PrintRow(row.Text, row.Normal);
}

// The slots of the block that standard resolutions took.
void PrintTakenSlots(ExtensionBlockClass& block) {
    char text[TextSize];
    for (int32_t i = 0; block.GetTakenSlotCaption(i, text, sizeof text); i++) PrintRow(text, false);
}

void PrintStandardResolutions(const StandardResolutionListClass& list) {
    DisplayRowsClass rows;
    rows.ReadStandardResolutions(list);
    PrintRows(rows);
}

// The four columns of a data block row: name, size, " byte(s)" and summary.
template <typename DataList>
void PrintDataBlocks(const DataList& list) {
    // Name and summary are at most 255 characters each, so 768 bytes leave ample room for the size
    // column and the spaces between.
    char name[TextSize], summary[TextSize], row[3 * TextSize];
    for (int32_t i = 0; i < list.GetCount(); i++) {
        if (!list.GetItemName(i, name, sizeof name)) name[0] = '\0';
        if (!list.GetItemSummary(i, summary, sizeof summary)) summary[0] = '\0';
        const int32_t size = list.GetItemSize(i);
        // The fixed widths line up the summaries: size 1 gives "  1 byte  " and size 12 gives " 12
        // bytes ", both ten characters. A name longer than 21 characters is not cut but pushes the
        // rest to the right.
        snprintf(row, sizeof row, "%-21s%3d %-5s %s", name, static_cast<int>(size),
                 size == 1 ? "byte" : "bytes", summary);
        // An empty summary leaves the padding of the columns at the end of the row, which is cut
        // here. Testing end first keeps the loop from reading before the buffer.
        for (size_t end = strlen(row); end > 0 && row[end - 1] == ' '; end--) row[end - 1] = '\0';
        PrintRow(row, list.CanEdit(i));
    }
    if (list.GetCount() == 0) PrintRow("No data blocks", false);
}

void PrintEstablished(DisplayClass& display) {
    printf("%s\n", DisplayRowsClass::EstablishedCaption);
    for (const DisplayRowsClass::EstablishedResolution& resolution : DisplayRowsClass::EstablishedResolutions)
        if (display.GetEstablishedResolutions().GetBit(resolution.Tag)) PrintRow(resolution.Caption, true);
}

// A group of the main window: its caption, then its rows.
void PrintMainGroup(DisplayClass& display, DisplayRowsClass::Group group) {
    char caption[TextSize];
    DisplayRowsClass::GetCaption(group, display, caption, sizeof caption);
    printf("%s\n", caption);
    DisplayRowsClass rows;
    rows.Read(group, display, Minus);
    PrintRows(rows);
}

void PrintBlockDetailed(ExtensionBlockClass& block) {
    DetailedResolutionListClass& list = block.GetDetailedList();
    PrintSlotsCaption(list, DisplayRowsClass::DetailedCaption);
    DisplayRowsClass rows;
    rows.ReadDetailedResolutions(list, Minus);
    PrintRows(rows);
    if (list.GetCount() == 0 && list.GetMaxCount() > 0) PrintRow("No detailed resolutions", false);
    PrintTakenSlots(block);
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
            PrintSlotsCaption(block.GetStandardList(), DisplayRowsClass::StandardCaption);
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
    PrintEstablished(display);
    PrintMainGroup(display, DisplayRowsClass::Group::Detailed);
    PrintMainGroup(display, DisplayRowsClass::Group::Standard);
    PrintMainGroup(display, DisplayRowsClass::Group::Extension);

    ExtensionBlockListClass& extensions = display.GetExtensionBlocks();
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
