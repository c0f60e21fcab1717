/*
 * Checks the control table that ListGroupTable builds from a set of ids, a caption and a place,
 * without creating a window. The table has a fixed order that the tests index into: group box,
 * list box, then the seven buttons from Add to Down. One test compares button cells for each case,
 * one compares the frame and list field by field, and one checks the id, kind, caption and style
 * of each entry.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

#include "ui/framework/ListGroupTable.h"

namespace {

// The ids all differ, so a control that got another role's id fails the comparison.
constexpr ListGroupControls Ids = {20, 21, 22, 23, 24, 25, 26, 27, 28};

// A button's cell: left, top, width.
struct Cell {
    int32_t Left;
    int32_t Top;
    int32_t Width;
};

// One group of each arrangement, with the cells of Add, Edit, Delete, Delete all, Reset, Up and Down
// that the forms place them in.
struct ArrangementCase {
    const char* Name;
    ListGroupPlace Place;
    Cell Buttons[7];
};

// Every field of a control, for comparing two of them.
std::string Describe(const ControlDescription& control) {
    char text[256];
    snprintf(text, sizeof(text), "kind %d id %d \"%s\" at %d,%d size %dx%d limit %d style %#x",
             static_cast<int>(control.Kind), control.Id, control.Caption, control.Left, control.Top,
             control.Width, control.Height, control.Limit, control.Style);
    return text;
}

// In each place the numbers are the group's left, top, width and height, then the list's width and
// row limit. The list starts one cell inside the group: in the extension block case it covers 2 to
// 42, the arrows start at 43 and end at 46, and the buttons run from 47 to 58, one cell short of
// the group's right edge at 59.
const ArrangementCase Cases[] = {
    {"main window detailed group",
     {ListGroupArrangement::ArrowsBesideButtonsBelow, 1, 19, 72, 15, 66, 4},
     {{2, 30, 9}, {12, 30, 9}, {22, 30, 9}, {32, 30, 10}, {43, 30, 9}, {69, 21, 3}, {69, 24, 3}}},
    {"extension block CEA-861 group",
     {ListGroupArrangement::ArrowsBesideButtonColumn, 1, 24, 58, 19, 40, 8},
     {{47, 26, 11}, {47, 29, 11}, {47, 32, 11}, {47, 35, 11}, {47, 38, 11}, {43, 26, 3}, {43, 29, 3}}},
    {"DisplayID detailed resolutions",
     {ListGroupArrangement::ArrowsBesideButtonColumn, 1, 1, 50, 18, 32, 5},
     {{39, 3, 11}, {39, 6, 11}, {39, 9, 11}, {39, 12, 11}, {39, 15, 11}, {35, 3, 3}, {35, 6, 3}}},
    {"TV resolutions",
     {ListGroupArrangement::ButtonColumnArrowsBelow, 1, 3, 60, 35, 46, 16, LBS_MULTICOLUMN},
     {{49, 5, 11}, {49, 8, 11}, {49, 11, 11}, {49, 14, 11}, {49, 17, 11}, {49, 21, 5}, {55, 21, 5}}},
    {"HDMI resolutions",
     {ListGroupArrangement::TwoButtonColumns, 1, 37, 78, 16, 52, 7},
     {{56, 39, 10}, {67, 39, 10}, {56, 42, 10}, {67, 42, 10}, {56, 45, 10}, {67, 45, 5}, {72, 45, 5}}},
};

TEST(ListGroupTable, PlacesTheButtonsWhereTheFormsHaveThem) {
    for (const ArrangementCase& row : Cases) {
        SCOPED_TRACE(row.Name);
        const auto table = ListGroupTable(Ids, " Caption ", row.Place);
        for (int32_t i = 0; i < 7; i++) {
            SCOPED_TRACE(i);
            // Entries 0 and 1 are the group box and the list box, so button i is entry 2 + i.
            const ControlDescription& button = table[2 + i];
            EXPECT_EQ(button.Left, row.Buttons[i].Left);
            EXPECT_EQ(button.Top, row.Buttons[i].Top);
            EXPECT_EQ(button.Width, row.Buttons[i].Width);
            EXPECT_EQ(button.Height, 3);
        }
    }
}

TEST(ListGroupTable, FramesTheListInTheGroupBox) {
    const ListGroupPlace place = {
        ListGroupArrangement::ArrowsBesideButtonsBelow, 1, 35, 72, 25, 66, 8, LBS_MULTICOLUMN | WS_HSCROLL};
    const auto table = ListGroupTable(Ids, " Standard resolutions ", place);
    EXPECT_EQ(Describe(table[0]),
              Describe({ControlKind::GroupBox, Ids.GroupBox, " Standard resolutions ", 1, 35, 72, 25}));
    // The list lies one cell right of and two below the group's corner: 1,35 gives 2,37. Its
    // height stays 0 and the 8 goes into Limit; the style reaches the list, not the frame.
    EXPECT_EQ(Describe(table[1]), Describe({ControlKind::ListBox, Ids.ListBox, "", 2, 37, 66, 0, 8,
                                            LBS_MULTICOLUMN | WS_HSCROLL}));
}

// Each id gets the kind and caption of its role, in the order of ListGroupControls.
TEST(ListGroupTable, GivesEachRoleItsKindAndCaption) {
    struct Role {
        int32_t Id;
        ControlKind Kind;
        const char* Caption;
    };
    // Must keep the table's order and have an entry for each of its controls, as the loop below is
    // bounded by the table's size.
    const Role roles[] = {
        {Ids.GroupBox, ControlKind::GroupBox, ""},   {Ids.ListBox, ControlKind::ListBox, ""},
        {Ids.Add, ControlKind::Button, "Add..."},    {Ids.Edit, ControlKind::Button, "Edit..."},
        {Ids.Delete, ControlKind::Button, "Delete"}, {Ids.DeleteAll, ControlKind::Button, "Delete all"},
        {Ids.Reset, ControlKind::Button, "Reset"},   {Ids.Up, ControlKind::UpButton, "Up"},
        {Ids.Down, ControlKind::DownButton, "Down"},
    };
    const auto table =
        ListGroupTable(Ids, "", {ListGroupArrangement::ButtonColumnArrowsBelow, 1, 1, 60, 24, 46, 10});
    for (size_t i = 0; i < table.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table[i].Id, roles[i].Id);
        EXPECT_EQ(table[i].Kind, roles[i].Kind);
        EXPECT_STREQ(table[i].Caption, roles[i].Caption);
        // The place above names no list style, so the list box has none either.
        EXPECT_EQ(table[i].Style, 0u);
    }
}

}  // namespace
