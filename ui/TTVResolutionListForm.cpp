/*
 * Shows a list of TV resolutions with its buttons and a check box that switches the list's 4:2:0
 * state. HandleEvent deals with the check box itself and leaves other events to the list group,
 * which works on the model and hands back a row. Refresh then redraws the check box and the group
 * from the model, passing that row on to the group.
 */
#include "TTVResolutionListForm.h"

#include <array>

#include "DataBlockDialogIds.h"
#include "ui/framework/ControlTable.h"
#include "ui/framework/ListGroupTable.h"

using namespace TVResolutionListIds;

namespace {

constexpr int32_t Rows = 16;
constexpr const char* Caption = " TV resolutions ";
// Used both to create the controls below and to construct Group, so that the two agree on the ids.
constexpr ListGroupControls GroupControls = {TVGroupBox,    TVListBox,      TVAddButton,
                                             TVEditButton,  TVDeleteButton, TVDeleteAllButton,
                                             TVResetButton, TVUpButton,     TVDownButton};

constexpr auto Controls = JoinControls(
    std::to_array<ControlDescription>({{ControlKind::CheckBox, YCbCr420, "4:2:0 resolutions", 40, 1, 0, 2}}),
    ListGroupTable(GroupControls, Caption,
                   {ListGroupArrangement::ButtonColumnArrowsBelow, 1, 3, 60, 35, 46, Rows, LBS_MULTICOLUMN}),
    std::to_array<ControlDescription>({
        {ControlKind::DefaultButton, IDOK, "OK", 41, 39, 10, 3},
        {ControlKind::Button, IDCANCEL, "Cancel", 52, 39, 10, 3},
    }));

}  // namespace

const FormDescription TTVResolutionListForm::Form = {"TV Resolutions", 63, 43, Controls};

TTVResolutionListForm::TTVResolutionListForm(TVResolutionListClass& list)
    : TCommonForm(Form),
      List(list),
      Group(GroupControls, Caption, "No TV resolutions", &TTVResolutionListForm::RowOf) {}

void TTVResolutionListForm::RowOf(const TVResolutionClass& item, char* text, int32_t size, bool& normal,
                                  bool& bold) {
    item.GetText(text, size);
    normal = item.IsPrimary();
    bold = item.GetNative();
}

void TTVResolutionListForm::FormCreate() {
    // Two columns of rows side by side.
    SetHalfColumnWidth(TVListBox);
}

void TTVResolutionListForm::FormShow() { Refresh(-1); }

bool TTVResolutionListForm::HandleEvent(int32_t id, ControlEvent event) {
    if (id == YCbCr420 && event == ControlEvent::Click) {
        List.Set420(IsChecked(YCbCr420));
        // Reads the selected row before the redraw and passes it on, where opening the form passes
        // -1.
        Refresh(GetSelectedRow(TVListBox));
        return true;
    }
    int32_t row = 0;
    if (!Group.Handle(*this, List, id, event, GetEventRow(), row)) return false;
    // The group can take an event without needing a redraw; row is then Unchanged, and the event
    // still counts as handled.
    if (row != Group.Unchanged) Refresh(row);
    return true;
}

void TTVResolutionListForm::Refresh(int32_t row) {
    RefreshScope scope(*this);
    Enable(YCbCr420, List.CanToggle420());
    SetChecked(YCbCr420, List.Get420());
    Group.Refresh(*this, List, row);
}
