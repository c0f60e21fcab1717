#pragma once

#include <array>
#include <cstdint>

#include "ControlDescription.h"
#include "ListGroupControls.h"

// Where a list group's buttons sit around its list.
enum class ListGroupArrangement {
    // Up and Down stacked right of the list; Add to Reset in a row at the box's bottom.
    ArrowsBesideButtonsBelow,
    // Up and Down stacked right of the list; Add to Reset in a column right of them.
    ArrowsBesideButtonColumn,
    // Add to Reset in a column right of the list; Up and Down side by side below it.
    ButtonColumnArrowsBelow,
    // Add to Reset, then Up and Down sharing the last cell, across two columns right of the list.
    TwoButtonColumns,
};

// A list group's place in spacing units: its group box, and the list inside it two units below the
// box's top and one unit in from its left.
struct ListGroupPlace {
    ListGroupArrangement Arrangement;
    int32_t Left;
    int32_t Top;
    int32_t Width;
    int32_t Height;
    int32_t ListWidth;
    int32_t ListRows;
    uint32_t ListStyle = 0;
};

namespace ListGroupCells {

// A button's cell: its left, top and width; every button is three units high.
struct Cell {
    int32_t Left;
    int32_t Top;
    int32_t Width;
};
enum Button { Add, Edit, Delete, DeleteAll, Reset, Up, Down, ButtonCount };
using Cells = std::array<Cell, ButtonCount>;
// Add to Reset, the buttons with captions.
constexpr int32_t TextButtons = Reset + 1;

constexpr int32_t ButtonHeight = 3;
constexpr int32_t ArrowWidth = 3;
constexpr int32_t ColumnWidth = 11;

constexpr int32_t ListLeft(const ListGroupPlace& place) { return place.Left + 1; }
constexpr int32_t ListTop(const ListGroupPlace& place) { return place.Top + 2; }
constexpr int32_t ListRight(const ListGroupPlace& place) { return ListLeft(place) + place.ListWidth; }

// Add to Reset one below the other from top.
constexpr Cells Column(int32_t left, int32_t top) {
    Cells cells{};
    for (int32_t i = 0; i < TextButtons; i++) cells[i] = {left, top + i * ButtonHeight, ColumnWidth};
    return cells;
}

// Up above Down, right of the list.
constexpr Cells StackArrows(Cells cells, const ListGroupPlace& place) {
    const int32_t left = ListRight(place) + 1;
    cells[Up] = {left, ListTop(place), ArrowWidth};
    cells[Down] = {left, ListTop(place) + ButtonHeight, ArrowWidth};
    return cells;
}

constexpr Cells ArrowsBesideButtonsBelow(const ListGroupPlace& place) {
    // Delete all is a unit wider than the others.
    constexpr int32_t widths[TextButtons] = {9, 9, 9, 10, 9};
    Cells cells{};
    int32_t left = ListLeft(place);
    for (int32_t i = 0; i < TextButtons; i++) {
        cells[i] = {left, place.Top + place.Height - 4, widths[i]};
        left += widths[i] + 1;
    }
    return StackArrows(cells, place);
}

constexpr Cells ArrowsBesideButtonColumn(const ListGroupPlace& place) {
    const int32_t arrows = ListRight(place) + 1;
    return StackArrows(Column(arrows + ArrowWidth + 1, ListTop(place)), place);
}

constexpr Cells ButtonColumnArrowsBelow(const ListGroupPlace& place) {
    constexpr int32_t half = ColumnWidth / 2;
    Cells cells = Column(ListRight(place) + 1, ListTop(place));
    const int32_t top = cells[Reset].Top + 4;
    cells[Up] = {cells[Reset].Left, top, half};
    cells[Down] = {cells[Reset].Left + half + 1, top, half};
    return cells;
}

constexpr Cells TwoButtonColumns(const ListGroupPlace& place) {
    constexpr int32_t width = 10;
    const int32_t left = ListRight(place) + 2;
    Cells cells{};
    for (int32_t i = 0; i < TextButtons; i++)
        cells[i] = {left + i % 2 * (width + 1), ListTop(place) + i / 2 * ButtonHeight, width};
    // Up and Down halve the cell beside Reset.
    cells[Up] = {cells[Reset].Left + width + 1, cells[Reset].Top, width / 2};
    cells[Down] = {cells[Up].Left + width / 2, cells[Reset].Top, width / 2};
    return cells;
}

constexpr Cells CellsOf(const ListGroupPlace& place) {
    switch (place.Arrangement) {
        case ListGroupArrangement::ArrowsBesideButtonsBelow:
            return ArrowsBesideButtonsBelow(place);
        case ListGroupArrangement::ArrowsBesideButtonColumn:
            return ArrowsBesideButtonColumn(place);
        case ListGroupArrangement::ButtonColumnArrowsBelow:
            return ButtonColumnArrowsBelow(place);
        case ListGroupArrangement::TwoButtonColumns:
            return TwoButtonColumns(place);
    }
    return {};
}

}  // namespace ListGroupCells

// The nine controls of a list group, in the order of ListGroupControls: the group box with its
// caption, the list box and the buttons where the arrangement puts them.
constexpr std::array<ControlDescription, 9> ListGroupTable(const ListGroupControls& ids, const char* caption,
                                                           const ListGroupPlace& place) {
    using namespace ListGroupCells;
    const Cells cells = CellsOf(place);
    const auto button = [&](ControlKind kind, int32_t id, const char* text, Button which) {
        const Cell& cell = cells[which];
        return ControlDescription{kind, id, text, cell.Left, cell.Top, cell.Width, ButtonHeight};
    };
    return {{
        {ControlKind::GroupBox, ids.GroupBox, caption, place.Left, place.Top, place.Width, place.Height},
        {ControlKind::ListBox, ids.ListBox, "", ListLeft(place), ListTop(place), place.ListWidth, 0,
         place.ListRows, place.ListStyle},
        button(ControlKind::Button, ids.Add, "Add...", Add),
        button(ControlKind::Button, ids.Edit, "Edit...", Edit),
        button(ControlKind::Button, ids.Delete, "Delete", Delete),
        button(ControlKind::Button, ids.DeleteAll, "Delete all", DeleteAll),
        button(ControlKind::Button, ids.Reset, "Reset", Reset),
        // The arrows show glyphs; their captions name them for screen readers and tooltips.
        button(ControlKind::UpButton, ids.Up, "Up", Up),
        button(ControlKind::DownButton, ids.Down, "Down", Down),
    }};
}
