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
// The cells of Add, Edit, Delete, Delete all, Reset, Up and Down.
using Cells = std::array<Cell, 7>;

constexpr int32_t ButtonHeight = 3;
constexpr int32_t ArrowWidth = 3;
constexpr int32_t ColumnWidth = 11;

constexpr int32_t ListLeft(const ListGroupPlace& place) { return place.Left + 1; }
constexpr int32_t ListTop(const ListGroupPlace& place) { return place.Top + 2; }
constexpr int32_t ListRight(const ListGroupPlace& place) { return ListLeft(place) + place.ListWidth; }

// Add to Reset one below the other from top.
constexpr Cells Column(int32_t left, int32_t top) {
    Cells cells{};
    for (int32_t i = 0; i < 5; i++) cells[i] = {left, top + i * ButtonHeight, ColumnWidth};
    return cells;
}

// Up above Down, right of the list.
constexpr Cells StackArrows(Cells cells, const ListGroupPlace& place) {
    const int32_t left = ListRight(place) + 1;
    cells[5] = {left, ListTop(place), ArrowWidth};
    cells[6] = {left, ListTop(place) + ButtonHeight, ArrowWidth};
    return cells;
}

constexpr Cells ArrowsBesideButtonsBelow(const ListGroupPlace& place) {
    // Delete all is a unit wider than the others.
    constexpr int32_t widths[5] = {9, 9, 9, 10, 9};
    Cells cells{};
    int32_t left = ListLeft(place);
    for (int32_t i = 0; i < 5; i++) {
        cells[i] = {left, place.Top + place.Height - 4, widths[i]};
        left += widths[i] + 1;
    }
    return StackArrows(cells, place);
}

constexpr Cells ArrowsBesideButtonColumn(const ListGroupPlace& place) {
    return StackArrows(Column(ListRight(place) + ArrowWidth + 2, ListTop(place)), place);
}

constexpr Cells ButtonColumnArrowsBelow(const ListGroupPlace& place) {
    Cells cells = Column(ListRight(place) + 1, ListTop(place));
    const int32_t top = cells[4].Top + 4;
    cells[5] = {cells[4].Left, top, 5};
    cells[6] = {cells[4].Left + 6, top, 5};
    return cells;
}

constexpr Cells TwoButtonColumns(const ListGroupPlace& place) {
    constexpr int32_t width = 10;
    const int32_t left = ListRight(place) + 2;
    Cells cells{};
    for (int32_t i = 0; i < 5; i++)
        cells[i] = {left + i % 2 * (width + 1), ListTop(place) + i / 2 * ButtonHeight, width};
    cells[5] = {cells[4].Left + width + 1, cells[4].Top, width / 2};
    cells[6] = {cells[5].Left + width / 2, cells[4].Top, width / 2};
    return cells;
}

constexpr Cells Of(const ListGroupPlace& place) {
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
    using ListGroupCells::ButtonHeight;
    const ListGroupCells::Cells cells = ListGroupCells::Of(place);
    const auto button = [&](ControlKind kind, int32_t id, const char* text, int32_t index) {
        const ListGroupCells::Cell& cell = cells[index];
        return ControlDescription{kind, id, text, cell.Left, cell.Top, cell.Width, ButtonHeight};
    };
    return {{
        {ControlKind::GroupBox, ids.GroupBox, caption, place.Left, place.Top, place.Width, place.Height},
        {ControlKind::ListBox, ids.ListBox, "", ListGroupCells::ListLeft(place),
         ListGroupCells::ListTop(place), place.ListWidth, 0, place.ListRows, place.ListStyle},
        button(ControlKind::Button, ids.Add, "Add...", 0),
        button(ControlKind::Button, ids.Edit, "Edit...", 1),
        button(ControlKind::Button, ids.Delete, "Delete", 2),
        button(ControlKind::Button, ids.DeleteAll, "Delete all", 3),
        button(ControlKind::Button, ids.Reset, "Reset", 4),
        button(ControlKind::UpButton, ids.Up, "", 5),
        button(ControlKind::DownButton, ids.Down, "", 6),
    }};
}
