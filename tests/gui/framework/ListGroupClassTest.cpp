/*
 * Drives a list group, the block of a list box and seven buttons, on a real window built from a
 * control table, with a list model behind it. A click goes to Group.Handle, which changes the list
 * or asks the hooks for an item, then reports the row to select through ListChanged.
 * RecordingHooks logs those requests as text, so a test can compare both their order and their
 * rows. The list box is filled in SetUp and is not redrawn after a change, so the tests read the
 * model and the log rather than the rows on screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "TTestForm.h"
#include "model/StandardResolutionClass.h"
#include "model/StandardResolutionListClass.h"
#include "ui/framework/ListGroupClass.h"

namespace {

enum : int32_t { GroupId = 20, ListId, AddId, EditId, DeleteId, DeleteAllId, ResetId, UpId, DownId };

// Positions and sizes are in grid units, not pixels. The list box has height 0 because its height
// comes from the 4 rows given last.
const ControlDescription Controls[] = {
    {ControlKind::GroupBox, GroupId, "", 1, 1, 30, 14},
    {ControlKind::ListBox, ListId, "", 2, 3, 15, 0, 4},
    {ControlKind::Button, AddId, "Add...", 18, 3, 10, 3},
    {ControlKind::Button, EditId, "Edit...", 18, 6, 10, 3},
    {ControlKind::Button, DeleteId, "Delete", 18, 9, 10, 3},
    {ControlKind::Button, DeleteAllId, "Delete all", 18, 12, 10, 3},
    {ControlKind::Button, ResetId, "Reset", 2, 12, 6, 3},
    {ControlKind::UpButton, UpId, "", 9, 12, 3, 3},
    {ControlKind::DownButton, DownId, "", 12, 12, 3, 3},
};
const FormDescription Form = {"List", 32, 16, Controls};

// Records what the group asks of its owner: Add and Edit give Taken, FillRows adds a row per item.
class RecordingHooks final : public ListGroupHooks {
public:
    explicit RecordingHooks(TTestForm& window) : Window(window) {}
    bool AddListItem(const ListGroupClass&, ListClass&) override {
        Calls += "add ";
        return Taken;
    }
    bool EditListItem(const ListGroupClass&, ListClass&, int32_t row) override {
        Calls += "edit " + std::to_string(row) + " ";
        return Taken;
    }
    void ListChanged(const ListGroupClass&, int32_t id, int32_t row) override {
        Calls += "changed " + std::to_string(row) + " ";
        ChangedId = id;
    }
    void FillRows(const ListGroupClass&, const ListClass& list) override {
        for (int32_t i = 0; i < list.GetCount(); i++) Window.AddRow(ListId, "row", true);
    }

    TTestForm& Window;
    // The answer of both item hooks: true stands for a dialog that handed an item back, false for
    // one that was cancelled. Neither hook touches the list itself.
    bool Taken = true;
    // Requests in the order they came, each ended by a space, so an accepted edit of row 1 reads
    // "edit 1 changed 1 ".
    std::string Calls;
    // The control id of the last ListChanged. It is kept out of the log, so tests check it
    // separately.
    int32_t ChangedId = 0;
};

// A list of three standard resolutions (one saved for Reset, two added) shown in a list group.
class ListGroup : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Window.CreateMain());
        StandardResolutionClass resolution;
        ASSERT_TRUE(List.Add(resolution));
        // The state is saved while the list holds one resolution. That is why Reset later brings
        // the count back to 1 and not to 3.
        List.SaveState();
        // The rates mark rows 1 and 2, so a test can tell by RateAt which item a move brought to a
        // row.
        for (int32_t rate : {70, 75}) {
            resolution.SetRate(rate);
            ASSERT_TRUE(List.Add(resolution));
        }
        // SelectRow needs rows to select, and nothing has asked the group to fill the box yet.
        for (int32_t i = 0; i < List.GetCount(); i++) Window.AddRow(ListId, "row", true);
    }
    std::string Enabled() const {
        std::string flags;
        for (int32_t id : {AddId, EditId, DeleteId, DeleteAllId, ResetId, UpId, DownId}) {
            // One character per button in the order of the loop: "1001100" means Add, Delete all
            // and Reset are enabled.
            flags += IsWindowEnabled(Window.GetControl(id)) ? '1' : '0';
        }
        return flags;
    }
    // Clicks the button id with row selected; what the hooks were asked.
    std::string Click(int32_t id, int32_t row) {
        // Dropping the earlier log makes the returned text cover this click alone.
        Hooks.Calls.clear();
        Window.SelectRow(ListId, row);
        EXPECT_TRUE(Group.Handle(Window, List, id, ControlEvent::Click, -1));
        return Hooks.Calls;
    }
    int32_t RateAt(int32_t row) const {
        StandardResolutionClass resolution;
        EXPECT_TRUE(List.Get(row, resolution));
        return resolution.GetRate();
    }
    // Hooks binds a reference to Window and Group is given Hooks, so the members must stay
    // declared in this order: they are constructed from top to bottom and destroyed in reverse.
    TTestForm Window{Form};
    StandardResolutionListClass List{4};
    RecordingHooks Hooks{Window};
    ListGroupClass Group{{GroupId, ListId, AddId, EditId, DeleteId, DeleteAllId, ResetId, UpId, DownId},
                         " Standard resolutions ",
                         Hooks};
};

}  // namespace

TEST_F(ListGroup, ButtonsFollowTheCanTestsOfTheSelectedRow) {
    // Add, Edit, Delete, Delete all, Reset, Up, Down.
    const struct {
        int32_t Row;
        // Without a selection Edit, Delete, Up and Down are off. Row 0 cannot move up and row 2,
        // the last of three, cannot move down.
        const char* Enabled;
    } cases[] = {{-1, "1001100"}, {0, "1111101"}, {1, "1111111"}, {2, "1111110"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.Row));
        Window.SelectRow(ListId, c.Row);
        Group.RefreshButtons(Window, List);
        EXPECT_EQ(Group.GetSelected(), c.Row);
        EXPECT_EQ(Enabled(), c.Enabled);
    }
    StandardResolutionClass resolution;
    // The fourth resolution fills the list of 4 slots, which must switch Add off.
    ASSERT_TRUE(List.Add(resolution));
    Group.RefreshButtons(Window, List);
    EXPECT_EQ(Enabled()[0], '0');
    Group.DisableButtons(Window);
    EXPECT_EQ(Enabled(), "0000000");
}

TEST_F(ListGroup, PressingTheSelectedRowAgainClearsTheSelection) {
    Window.SelectRow(ListId, 1);
    // RefreshButtons makes the group remember row 1. Press compares the pressed row with that
    // memory, so the same row counts as pressed again.
    Group.RefreshButtons(Window, List);
    Group.Press(Window, List, 1);
    EXPECT_EQ(Window.GetSelectedRow(ListId), -1);
    EXPECT_EQ(Group.GetSelected(), -1);
    EXPECT_EQ(Group.GetPressed(), 1);
    EXPECT_EQ(Enabled(), "1001100");

    // A press that selected another row keeps it.
    Window.SelectRow(ListId, 2);
    // The group still remembers -1 from the press before, so row 2 is a new selection and stays.
    Group.Press(Window, List, 2);
    EXPECT_EQ(Window.GetSelectedRow(ListId), 2);
    EXPECT_EQ(Enabled(), "1111110");
}

TEST_F(ListGroup, DoubleClickSelectsItsRowForEditing) {
    EXPECT_TRUE(Group.DoubleClick(Window, List, 2));
    EXPECT_EQ(Window.GetSelectedRow(ListId), 2);
    EXPECT_EQ(Group.GetSelected(), 2);
    EXPECT_FALSE(Group.DoubleClick(Window, List, -1));
}

TEST_F(ListGroup, CaptionsShowTheFreeSlotsOrBytes) {
    char caption[64];
    Group.RefreshSlotsCaption(Window, List);
    Window.GetText(GroupId, caption, sizeof(caption));
    // Three of 4 slots are taken, which leaves one. The same free slot is shown as 2 bytes in the
    // next caption.
    EXPECT_STREQ(caption, " Standard resolutions (1 slot left) ");
    Group.RefreshBytesCaption(Window, List);
    Window.GetText(GroupId, caption, sizeof(caption));
    EXPECT_STREQ(caption, " Standard resolutions (2 bytes left) ");
    Group.RefreshPlainCaption(Window);
    Window.GetText(GroupId, caption, sizeof(caption));
    EXPECT_STREQ(caption, " Standard resolutions ");
}

TEST_F(ListGroup, SelectionAfterDeleteStaysOrIsClearedPastTheEnd) {
    // Deleting row 1 of three leaves rows 0 and 1, so row 1 can stay selected. After the second
    // delete only row 0 is left, row 1 lies past the end and the result is -1.
    ASSERT_TRUE(List.Delete(1));
    EXPECT_EQ(ListGroupClass::GetRowAfterDelete(List, 1), 1);
    ASSERT_TRUE(List.Delete(1));
    EXPECT_EQ(ListGroupClass::GetRowAfterDelete(List, 1), -1);
    // With one item in the list, the row after an add is the last one, 0.
    EXPECT_EQ(ListGroupClass::GetRowAfterAdd(List), 0);
}

TEST_F(ListGroup, ButtonsChangeTheListAndAskTheHooksToRedraw) {
    const int32_t first = RateAt(0);
    EXPECT_EQ(Click(UpId, 1), "changed 0 ");
    EXPECT_EQ(Hooks.ChangedId, UpId);
    EXPECT_EQ(RateAt(0), 70);
    EXPECT_EQ(Click(DownId, 0), "changed 1 ");
    EXPECT_EQ(RateAt(0), first);

    // Add and Edit redraw only when the hooks' dialogs handed an item back.
    Hooks.Taken = false;
    EXPECT_EQ(Click(AddId, -1), "add ");
    EXPECT_EQ(Click(EditId, 1), "edit 1 ");
    Hooks.Taken = true;
    // The hook adds nothing, so the list still has three items and the row reported is the last
    // one, 2.
    EXPECT_EQ(Click(AddId, -1), "add changed 2 ");
    EXPECT_EQ(Hooks.ChangedId, AddId);
    EXPECT_EQ(Click(EditId, 1), "edit 1 changed 1 ");
    EXPECT_EQ(Hooks.ChangedId, EditId);

    // Deleting the last row leaves nothing at row 2, hence -1. Deleting row 0 next keeps 0, as
    // another item has moved up into it.
    EXPECT_EQ(Click(DeleteId, 2), "changed -1 ");
    EXPECT_EQ(List.GetCount(), 2);
    EXPECT_EQ(Click(DeleteId, 0), "changed 0 ");
    EXPECT_EQ(List.GetCount(), 1);
    EXPECT_EQ(Click(DeleteAllId, -1), "changed -1 ");
    EXPECT_EQ(List.GetCount(), 0);
    // Reset restores the one resolution saved in SetUp, even though the list was just emptied.
    EXPECT_EQ(Click(ResetId, -1), "changed -1 ");
    EXPECT_EQ(List.GetCount(), 1);
    EXPECT_EQ(Hooks.ChangedId, ResetId);
}

TEST_F(ListGroup, DoubleClickEditsAnEditableRowAndOtherEventsAreNotTheGroups) {
    EXPECT_TRUE(Group.Handle(Window, List, ListId, ControlEvent::DoubleClick, 2));
    EXPECT_EQ(Hooks.Calls, "edit 2 changed 2 ");
    // A double click is reported under the Edit button's id, as if that button had been clicked.
    EXPECT_EQ(Hooks.ChangedId, EditId);
    Hooks.Calls.clear();
    // A double click below the rows is still the group's event, so Handle returns true, but no
    // hook is called.
    EXPECT_TRUE(Group.Handle(Window, List, ListId, ControlEvent::DoubleClick, -1));
    EXPECT_EQ(Hooks.Calls, "");
    // False tells the owner to deal with the event itself: drawing, a click on the frame, and a
    // Change from a button are not the group's.
    EXPECT_FALSE(Group.Handle(Window, List, ListId, ControlEvent::DrawItem, 0));
    EXPECT_FALSE(Group.Handle(Window, List, GroupId, ControlEvent::Click, -1));
    EXPECT_FALSE(Group.Handle(Window, List, AddId, ControlEvent::Change, -1));
    EXPECT_EQ(List.GetCount(), 3);
}

TEST_F(ListGroup, RowsAreFilledByTheHooksAndSelectedOnlyWhenUsable) {
    Group.RefreshRows(Window, List, true, 1);
    // SetUp had already put three rows in the box. A count of 3 rather than 6 shows that the old
    // rows are removed before FillRows adds new ones.
    EXPECT_EQ(Window.GetRowCount(ListId), 3);
    EXPECT_EQ(Window.GetSelectedRow(ListId), 1);
    EXPECT_TRUE(IsWindowEnabled(Window.GetControl(ListId)));
    EXPECT_EQ(Enabled(), "1111111");
    // An unusable group still shows its rows, but the wanted row 1 is ignored and the list box is
    // disabled.
    Group.RefreshRows(Window, List, false, 1);
    EXPECT_EQ(Window.GetRowCount(ListId), 3);
    EXPECT_EQ(Window.GetSelectedRow(ListId), -1);
    EXPECT_FALSE(IsWindowEnabled(Window.GetControl(ListId)));
}
