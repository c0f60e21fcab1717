/*
 * Shows the timings of one data block as a list and lets the user add, edit, remove and reorder
 * them directly in the list object passed in. Control events go to DetailedGroup, which calls back
 * into the hooks implemented here to open the edit dialog, to fill the rows and to report a
 * change. Opening the window and a reported change both end in Refresh, which redraws the caption
 * and the rows from the list.
 */
#include "TDIDDetailedResolutionListForm.h"

#include <array>

#include "DialogRoutes.h"
#include "ExtensionDialogIds.h"
#include "ui/framework/ControlTable.h"
#include "ui/framework/EditedCopy.h"
#include "ui/framework/ListGroupTable.h"

using namespace ExtensionDialogIds;
using DIDDetailed::DetailedGroupBox;

namespace {

// The group's ids are one base plus a role, so the control table and the row code below reach the
// same control as long as both go through this function.
constexpr int32_t Id(int32_t role) { return DetailedGroupBox + role; }

constexpr ListGroupControls GroupControls = {Id(GroupBoxRole), Id(ListBoxRole), Id(AddRole),
                                             Id(EditRole),     Id(DeleteRole),  Id(DeleteAllRole),
                                             Id(ResetRole),    Id(UpRole),      Id(DownRole)};
constexpr const char* Caption = " Detailed resolutions ";

constexpr auto Controls =
    JoinControls(ListGroupTable(GroupControls, Caption,
                                {ListGroupArrangement::ArrowsBesideButtonColumn, 1, 1, 50, 18, 32, 5}),
                 std::to_array<ControlDescription>({
                     {ControlKind::DefaultButton, IDOK, "OK", 29, 20, 10, 3},
                     {ControlKind::Button, IDCANCEL, "Cancel", 40, 20, 10, 3},
                 }));

}  // namespace

const FormDescription TDIDDetailedResolutionListForm::Form = {"Detailed Resolutions", 52, 24, Controls};

TDIDDetailedResolutionListForm::TDIDDetailedResolutionListForm(
    DIDDetailedResolutionListClass& list, const DetailedResolutionClass& templateResolution)
    : TCommonForm(Form),
      List(list),
      Template(templateResolution),
      DetailedGroup(GroupControls, Caption, *this) {
    Template.SetType(DetailedResolutionClass::DisplayIdType);
}

void TDIDDetailedResolutionListForm::FormShow() { Refresh(-1); }

bool TDIDDetailedResolutionListForm::HandleEvent(int32_t id, ControlEvent event) {
    return DetailedGroup.Handle(*this, List, id, event, GetEventRow());
}

bool TDIDDetailedResolutionListForm::AddListItem(const ListGroupClass&, ListClass&) {
    // Edit a fresh copy, so values typed for one new timing do not become the start values of the
    // next.
    DetailedResolutionClass resolution = Template;
    return EditedCopy::Add(GetHandle(), &DialogRoutes::EditDetailedResolution, List, resolution);
}

bool TDIDDetailedResolutionListForm::EditListItem(const ListGroupClass&, ListClass&, int32_t row) {
    DetailedResolutionClass resolution(DetailedResolutionClass::DisplayIdType);
    return EditedCopy::Set(GetHandle(), &DialogRoutes::EditDetailedResolution, List, row, resolution);
}

void TDIDDetailedResolutionListForm::ListChanged(const ListGroupClass&, int32_t, int32_t row) {
    Refresh(row);
}

void TDIDDetailedResolutionListForm::Refresh(int32_t row) {
    RefreshScope scope(*this);
    DetailedGroup.RefreshSlotsCaption(*this, List);
    // A list that can hold no entries is passed on as unusable.
    DetailedGroup.RefreshRows(*this, List, List.GetMaxCount() >= 1, row);
}

void TDIDDetailedResolutionListForm::FillRows(const ListGroupClass&, const ListClass&) {
    DetailedResolutionClass resolution(DetailedResolutionClass::DisplayIdType);
    for (int32_t i = 0; List.Get(i, resolution); i++) {
        char text[256];
        resolution.GetText(text, sizeof(text), GetMinusText());
        AddRow(Id(ListBoxRole), text, true);
    }
    // The message is a row of its own, so an empty list still gives a list box with one row.
    if (List.GetCount() == 0) AddRow(Id(ListBoxRole), "No detailed resolutions", false);
}
