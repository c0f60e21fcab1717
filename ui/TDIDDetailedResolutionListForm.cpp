#include "TDIDDetailedResolutionListForm.h"

#include "DialogRoutes.h"
#include "ExtensionDialogIds.h"

using namespace ExtensionDialogIds;
using DIDDetailed::DetailedGroupBox;

namespace {

constexpr int32_t Id(int32_t role) { return DetailedGroupBox + role; }

constexpr ListGroupControls GroupControls = {Id(GroupBoxRole), Id(ListBoxRole), Id(AddRole),
                                             Id(EditRole),     Id(DeleteRole),  Id(DeleteAllRole),
                                             Id(ResetRole),    Id(UpRole),      Id(DownRole)};

}  // namespace

const ControlDescription TDIDDetailedResolutionListForm::Controls[] = {
    {ControlKind::GroupBox, Id(GroupBoxRole), " Detailed resolutions ", 1, 1, 50, 18},
    {ControlKind::ListBox, Id(ListBoxRole), "", 2, 3, 32, 0, 5},
    {ControlKind::UpButton, Id(UpRole), "", 35, 3, 3, 3},
    {ControlKind::DownButton, Id(DownRole), "", 35, 6, 3, 3},
    {ControlKind::Button, Id(AddRole), "Add...", 39, 3, 11, 3},
    {ControlKind::Button, Id(EditRole), "Edit...", 39, 6, 11, 3},
    {ControlKind::Button, Id(DeleteRole), "Delete", 39, 9, 11, 3},
    {ControlKind::Button, Id(DeleteAllRole), "Delete all", 39, 12, 11, 3},
    {ControlKind::Button, Id(ResetRole), "Reset", 39, 15, 11, 3},
    {ControlKind::DefaultButton, IDOK, "OK", 29, 20, 10, 3},
    {ControlKind::Button, IDCANCEL, "Cancel", 40, 20, 10, 3},
};

const FormDescription TDIDDetailedResolutionListForm::Form = {"Detailed Resolutions", 52, 24, Controls};

TDIDDetailedResolutionListForm::TDIDDetailedResolutionListForm(
    DIDDetailedResolutionListClass& list, const DetailedResolutionClass& templateResolution)
    : TCommonForm(Form),
      List(list),
      Template(templateResolution),
      DetailedGroup(GroupControls, " Detailed resolutions ") {
    Template.SetType(DetailedResolutionClass::DisplayIdType);
}

void TDIDDetailedResolutionListForm::FormShow() { Refresh(-1); }

bool TDIDDetailedResolutionListForm::HandleEvent(int32_t id, ControlEvent event) {
    const int32_t role = id - DetailedGroupBox;
    return role > GroupBoxRole && role < RoleCount && GroupEvent(role, event);
}

bool TDIDDetailedResolutionListForm::GroupEvent(int32_t role, ControlEvent event) {
    if (event == ControlEvent::DrawItem) return false;
    if (role == ListBoxRole) {
        if (event == ControlEvent::Click) DetailedGroup.Press(*this, List, GetEventRow());
        const bool edit =
            event == ControlEvent::DoubleClick && DetailedGroup.DoubleClick(*this, List, GetEventRow());
        DetailedGroup.RefreshButtons(*this, List);
        if (edit) DetailedEditButtonClick();
        return true;
    }
    if (event != ControlEvent::Click) return false;
    switch (role) {
        case AddRole:
            DetailedAddButtonClick();
            break;
        case EditRole:
            DetailedEditButtonClick();
            break;
        case DeleteRole:
            DetailedDeleteButtonClick();
            break;
        case DeleteAllRole:
            List.DeleteAll();
            Refresh(-1);
            break;
        case ResetRole:
            List.Reset();
            Refresh(-1);
            break;
        default:
            DetailedExchange(role == UpRole ? -1 : 1);
    }
    return true;
}

void TDIDDetailedResolutionListForm::DetailedAddButtonClick() {
    DetailedResolutionClass resolution = Template;
    if (DialogRoutes::AddToList(GetHandle(), &DialogRoutes::EditDetailedResolution, List, resolution))
        Refresh(ListGroupClass::GetRowAfterAdd(List));
}

void TDIDDetailedResolutionListForm::DetailedEditButtonClick() {
    const int32_t row = GetSelectedRow(Id(ListBoxRole));
    DetailedResolutionClass resolution(DetailedResolutionClass::DisplayIdType);
    if (DialogRoutes::EditInList(GetHandle(), &DialogRoutes::EditDetailedResolution, List, row, resolution))
        Refresh(row);
}

void TDIDDetailedResolutionListForm::DetailedDeleteButtonClick() {
    const int32_t row = GetSelectedRow(Id(ListBoxRole));
    List.Delete(row);
    Refresh(ListGroupClass::GetRowAfterDelete(List, row));
}

void TDIDDetailedResolutionListForm::DetailedExchange(int32_t step) {
    const int32_t row = GetSelectedRow(Id(ListBoxRole));
    List.Exchange(row, row + step);
    Refresh(row + step);
}

void TDIDDetailedResolutionListForm::Refresh(int32_t row) {
    RefreshScope scope(*this);
    DetailedGroup.RefreshSlotsCaption(*this, List);
    ClearRows(Id(ListBoxRole));
    DetailedResolutionClass resolution(DetailedResolutionClass::DisplayIdType);
    for (int32_t i = 0; List.Get(i, resolution); i++) {
        char text[256];
        resolution.GetText(text, sizeof(text), GetMinusText());
        AddRow(Id(ListBoxRole), text, true);
    }
    if (List.GetCount() == 0) AddRow(Id(ListBoxRole), "No detailed resolutions", false);
    const bool room = List.GetMaxCount() >= 1;
    Enable(Id(ListBoxRole), room);
    SelectRow(Id(ListBoxRole), room ? row : -1);
    DetailedGroup.RefreshButtons(*this, List);
}
