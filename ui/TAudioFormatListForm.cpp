/*
 * Shows the audio formats of a list, one per row, and lets the user add, edit, delete and reorder
 * them. Group handles the buttons and the selection and reports which row to select, after which
 * Refresh rebuilds the rows. The form draws the rows itself, so that the cells line up in columns.
 */
#include "TAudioFormatListForm.h"

#include <array>
#include <cstdio>

#include "DataBlockDialogIds.h"
#include "model/PluralSuffix.h"
#include "ui/framework/ControlTable.h"
#include "ui/framework/ListGroupTable.h"

using namespace AudioFormatListIds;

namespace {

constexpr int32_t Rows = 10;
constexpr const char* Placeholder = "No audio formats";
constexpr int32_t CellCount = 4;
// Cell widths in twelfths of the row.
constexpr int32_t CellTwelfths[CellCount] = {2, 1, 3, 4};
// The count is right-aligned and the word after it left-aligned, so that the two read as one
// phrase, such as "2 channels".
constexpr uint32_t CellAlignments[CellCount] = {DT_LEFT, DT_RIGHT, DT_LEFT, DT_LEFT};

// The texts of a descriptor's cells.
struct AudioCells {
    // Zeroed first, so a cell that receives no text is drawn empty.
    char Text[CellCount][64] = {};

    explicit AudioCells(const AudioFormatClass& item) {
        AudioFormatClass::GetFormatName(item.GetFormatCode(), Text[0], sizeof(Text[0]));
        snprintf(Text[1], sizeof(Text[1]), "%d", item.GetChannels());
        // The leading space separates the word from the number in the cell before it.
        snprintf(Text[2], sizeof(Text[2]), " channel%s", PluralSuffix(item.GetChannels()));
        item.GetDetails(Text[3], sizeof(Text[3]));
    }
};

constexpr const char* Caption = " Audio formats ";
constexpr ListGroupControls GroupControls = {AudioGroupBox,    AudioListBox,      AudioAddButton,
                                             AudioEditButton,  AudioDeleteButton, AudioDeleteAllButton,
                                             AudioResetButton, AudioUpButton,     AudioDownButton};

constexpr auto Controls =
    JoinControls(ListGroupTable(GroupControls, Caption,
                                {ListGroupArrangement::ButtonColumnArrowsBelow, 1, 1, 60, 24, 46, Rows}),
                 std::to_array<ControlDescription>({
                     {ControlKind::DefaultButton, IDOK, "OK", 41, 26, 10, 3},
                     {ControlKind::Button, IDCANCEL, "Cancel", 52, 26, 10, 3},
                 }));

}  // namespace

const FormDescription TAudioFormatListForm::Form = {"Audio Formats", 63, 30, Controls};

// List is held by reference, so adding, deleting and moving change the caller's list at once, not
// on OK.
TAudioFormatListForm::TAudioFormatListForm(AudioFormatListClass& list)
    : TCommonForm(Form),
      List(list),
      Group(GroupControls, Caption, Placeholder, &TAudioFormatListForm::RowOf) {}

// The row's text holds the cells separated by tabs.
void TAudioFormatListForm::RowOf(const AudioFormatClass& item, char* text, int32_t size, bool& normal,
                                 bool& bold) {
    const AudioCells cells(item);
    snprintf(text, size, "%s\t%s\t%s\t%s", cells.Text[0], cells.Text[1], cells.Text[2], cells.Text[3]);
    // Formats that are not known are drawn grey.
    normal = item.IsKnownFormat();
    bold = false;
}

// No row is selected at the start.
void TAudioFormatListForm::FormShow() { Refresh(-1); }

bool TAudioFormatListForm::HandleEvent(int32_t id, ControlEvent event) {
    // Must come before Group.Handle, which returns false for the draw event of its list box.
    if (id == AudioListBox && event == ControlEvent::DrawItem) {
        DrawAudioRow();
        return true;
    }
    int32_t row = 0;
    if (!Group.Handle(*this, List, id, event, GetEventRow(), row)) return false;
    // Unchanged, for example after a cancelled edit, keeps the rows and selection as they are. A
    // row of -1 is different: it refreshes and clears the selection.
    if (row != Group.Unchanged) Refresh(row);
    return true;
}

void TAudioFormatListForm::Refresh(int32_t row) {
    RefreshScope scope(*this);
    Group.Refresh(*this, List, row);
}

void TAudioFormatListForm::DrawAudioRow() {
    const DRAWITEMSTRUCT& drawn = GetDrawnItem();
    AudioFormatClass item;
    // The placeholder row of an empty list has no item behind it, so its text is drawn grey across
    // the row instead of in cells.
    if (!List.Get(static_cast<int32_t>(drawn.itemID), item)) {
        DrawRow(drawn, Placeholder, false, false);
        return;
    }
    const AudioCells cells(item);
    // A row 240 pixels wide gives 20 per twelfth and cells of 40, 20, 60 and 80 pixels. The cells
    // use ten of the twelve parts, so the rest stays free on the right.
    const int32_t twelfth = (drawn.rcItem.right - drawn.rcItem.left) / 12;
    ColumnText columns[CellCount];
    for (int32_t i = 0; i < CellCount; i++)
        columns[i] = {cells.Text[i], twelfth * CellTwelfths[i], CellAlignments[i]};
    DrawColumns(drawn, columns, CellCount, item.IsKnownFormat(), false);
}
