#include <gtest/gtest.h>

#include <string>

#include "TTestForm.h"
#include "model/StandardResolutionClass.h"
#include "model/StandardResolutionListClass.h"
#include "ui/ListGroupClass.h"

namespace {

enum : int32_t { GroupId = 20, ListId, AddId, EditId, DeleteId, DeleteAllId, ResetId, UpId, DownId };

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

// A list of three standard resolutions (one saved for Reset, two added) shown in a list group.
class ListGroup : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Window.CreateMain());
        StandardResolutionClass resolution;
        ASSERT_TRUE(List.Add(resolution));
        List.SaveState();
        for (int32_t rate : {70, 75}) {
            resolution.SetRate(rate);
            ASSERT_TRUE(List.Add(resolution));
        }
        for (int32_t i = 0; i < List.GetCount(); i++) Window.AddRow(ListId, "row", true);
    }
    std::string Enabled() const {
        std::string flags;
        for (int32_t id : {AddId, EditId, DeleteId, DeleteAllId, ResetId, UpId, DownId}) {
            flags += IsWindowEnabled(Window.GetControl(id)) ? '1' : '0';
        }
        return flags;
    }
    TTestForm Window{Form};
    StandardResolutionListClass List{4};
    ListGroupClass Group{{GroupId, ListId, AddId, EditId, DeleteId, DeleteAllId, ResetId, UpId, DownId},
                         " Standard resolutions "};
};

}  // namespace

TEST_F(ListGroup, ButtonsFollowTheCanTestsOfTheSelectedRow) {
    // Add, Edit, Delete, Delete all, Reset, Up, Down.
    const struct {
        int32_t Row;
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
    ASSERT_TRUE(List.Add(resolution));
    Group.RefreshButtons(Window, List);
    EXPECT_EQ(Enabled()[0], '0');
    Group.DisableButtons(Window);
    EXPECT_EQ(Enabled(), "0000000");
}

TEST_F(ListGroup, PressingTheSelectedRowAgainClearsTheSelection) {
    Window.SelectRow(ListId, 1);
    Group.RefreshButtons(Window, List);
    Group.Press(Window, List, 1);
    EXPECT_EQ(Window.GetSelectedRow(ListId), -1);
    EXPECT_EQ(Group.GetSelected(), -1);
    EXPECT_EQ(Group.GetPressed(), 1);
    EXPECT_EQ(Enabled(), "1001100");

    // A press that selected another row keeps it.
    Window.SelectRow(ListId, 2);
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
    EXPECT_STREQ(caption, " Standard resolutions (1 slot left) ");
    Group.RefreshBytesCaption(Window, List);
    Window.GetText(GroupId, caption, sizeof(caption));
    EXPECT_STREQ(caption, " Standard resolutions (2 bytes left) ");
    Group.RefreshPlainCaption(Window);
    Window.GetText(GroupId, caption, sizeof(caption));
    EXPECT_STREQ(caption, " Standard resolutions ");
}

TEST_F(ListGroup, SelectionAfterDeleteStaysOrIsClearedPastTheEnd) {
    ASSERT_TRUE(List.Delete(1));
    EXPECT_EQ(ListGroupClass::GetRowAfterDelete(List, 1), 1);
    ASSERT_TRUE(List.Delete(1));
    EXPECT_EQ(ListGroupClass::GetRowAfterDelete(List, 1), -1);
    EXPECT_EQ(ListGroupClass::GetRowAfterAdd(List), 0);
}
