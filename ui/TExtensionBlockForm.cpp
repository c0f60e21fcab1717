#include "TExtensionBlockForm.h"

#include <array>
#include <cstdio>

#include "DialogRoutes.h"
#include "ExtensionDialogIds.h"
#include "ItemDialogRoutes.h"
#include "TAddCEADataForm.h"
#include "TAddDIDDataForm.h"
#include "TDIDDetailedResolutionListForm.h"
#include "TTiledDisplayTopologyForm.h"
#include "model/PluralSuffix.h"
#include "model/StandardResolutionClass.h"
#include "model/TiledDisplayTopologyClass.h"
#include "ui/framework/ControlTable.h"
#include "ui/framework/EditedCopy.h"
#include "ui/framework/ListGroupTable.h"

using namespace ExtensionDialogIds;
using namespace ExtensionDialogIds::ExtensionBlock;

namespace {

// Gives each group a run of GroupStride ids, one per role. HandleEvent undoes this with a division
// and a remainder, so a role must stay below GroupStride or it would be taken for a control of the
// next group.
constexpr int32_t Id(int32_t group, int32_t role) { return FirstGroup + group * GroupStride + role; }

// The initialisers are positional, so their order must follow the fields of ListGroupControls; two
// swapped ids would make one button do the work of another.
constexpr ListGroupControls ControlsOf(int32_t group) {
    return {Id(group, GroupBoxRole), Id(group, ListBoxRole), Id(group, AddRole),
            Id(group, EditRole),     Id(group, DeleteRole),  Id(group, DeleteAllRole),
            Id(group, ResetRole),    Id(group, UpRole),      Id(group, DownRole)};
}

// What each group shows: its caption before the room, whether the room is counted in bytes, and
// the row of an empty list.
struct GroupRow {
    const char* Caption;
    bool Bytes;
    const char* Empty;
};

// Indexed by group number. Groups 1 and 3 can share a caption because no layout shows both.
constexpr GroupRow GroupRows[TExtensionBlockForm::GroupCount] = {
    {" Detailed resolutions ", false, "No detailed resolutions"},
    {" Data blocks ", true, "No data blocks"},
    {" Standard resolutions ", false, "No standard resolutions"},
    {" Data blocks ", true, "No data blocks"},
};

// The groups of each kind, the Default frame and the row of OK and Cancel, which sets the height.
struct KindLayout {
    bool Groups[TExtensionBlockForm::GroupCount];
    bool DefaultFrame;
    int32_t ButtonTop;
};

// Indexed by the block's kind, so the rows must stay in the order of the kinds. ButtonTop is one
// row below the lowest visible box: the data blocks of the first kind start at 24 and are 19 high,
// ending at 43, which puts the buttons at 44; the Default frame starts at 5 and is 9 high, which
// gives 15.
constexpr KindLayout KindLayouts[ExtensionBlockClass::KindCount] = {
    {{true, true, false, false}, false, 44},
    {{true, false, true, false}, false, 43},
    {{false, false, false, true}, false, 44},
    {{false, false, false, false}, true, 15},
};
// A block of no kind shows none of them.
constexpr KindLayout NoKindLayout = {{false, false, false, false}, false, 6};
// The buttons are 3 rows high, which leaves one row of margin below them.
constexpr int32_t ButtonRowHeight = 4;

// The range check covers a kind outside the table, so callers can pass Block.GetKind() unchecked
// and still get a layout.
const KindLayout& LayoutOf(int32_t kind) {
    return kind >= 0 && kind < ExtensionBlockClass::KindCount ? KindLayouts[kind] : NoKindLayout;
}

// Bytes taken off the free room before it is offered to a new list of timings, see AddDIDDetailed.
constexpr int32_t DIDHeaderLength = 3;
// Shares of the row width for name, size, unit and summary. They add up to DIDColumnWhole, 9 + 2 +
// 5 + 8 = 24, and must keep doing so for the columns to fill the row.
constexpr int32_t DIDColumnParts[] = {9, 2, 5, 8};
constexpr int32_t DIDColumnWhole = 24;

// The group box, list box and buttons of a list group whose box starts at row top; the form sets
// the captions.
constexpr std::array<ControlDescription, RoleCount> ListGroup(int32_t group, int32_t top, int32_t height,
                                                              int32_t rows, uint32_t listStyle = 0) {
    // The caption is left empty here because RefreshGroup writes it together with the room that is
    // left.
    return ListGroupTable(
        ControlsOf(group), "",
        {ListGroupArrangement::ArrowsBesideButtonColumn, 1, top, 58, height, 40, rows, listStyle});
}

// The fourth number of the selector's rectangle is followed by KindCount, so the drop-down list
// grows with the number of kinds.
constexpr std::array<ControlDescription, 5> TopRow = {{
    {ControlKind::Label, ExtensionTypeLabel, "Type:", 1, 2, 5, 2},
    {ControlKind::DropDownList, ExtensionTypeComboBox, "", 6, 1, 16, 3, ExtensionBlockClass::KindCount},
    {ControlKind::Button, ExtensionCopyButton, "Copy", 25, 1, 10, 3},
    {ControlKind::Button, ExtensionPasteButton, "Paste", 36, 1, 10, 3},
    {ControlKind::Button, ExtensionResetButton, "Reset", 47, 1, 11, 3},
}};

// The tops of OK and Cancel are starting values; RefreshLayout moves both to the row of the
// current kind.
constexpr std::array<ControlDescription, 4> BottomRow = {{
    {ControlKind::DottedFrame, DefaultOutline, "", 1, 5, 58, 9},
    {ControlKind::Label, DefaultLabel, "Default extension block", 21, 9, 20, 2},
    {ControlKind::DefaultButton, IDOK, "OK", 37, 44, 10, 3},
    {ControlKind::Button, IDCANCEL, "Cancel", 48, 44, 10, 3},
}};

// The groups overlap on purpose: the CEA data and standard groups both start at row 24, and the
// DisplayID group covers the area of the detailed group and the one below it. This works because
// RefreshLayout shows just the groups of one kind.
constexpr auto Controls =
    JoinControls(TopRow, ListGroup(TExtensionBlockForm::DetailedGroup, 5, 18, 6),
                 ListGroup(TExtensionBlockForm::CEADataGroup, 24, 19, 8),
                 ListGroup(TExtensionBlockForm::StandardGroup, 24, 18, 6, LBS_MULTICOLUMN | WS_HSCROLL),
                 ListGroup(TExtensionBlockForm::DIDDataGroup, 5, 38, 18), BottomRow);

}  // namespace

// The height of 48 fits the tallest layouts, 44 + 4; RefreshLayout shrinks the form for the
// others.
const FormDescription TExtensionBlockForm::Form = {"Extension Block", 60, 48, Controls};

// The elements of Groups must stand in the order of the group numbers, because IndexOf derives the
// number from an element's position. Each gets this form as its hooks.
TExtensionBlockForm::TExtensionBlockForm(ExtensionBlockClass& block,
                                         const DetailedResolutionClass& templateResolution,
                                         const PropertiesClass& properties)
    : TCommonForm(Form),
      Block(block),
      Template(templateResolution),
      Properties(properties),
      Groups{{ControlsOf(DetailedGroup), GroupRows[DetailedGroup].Caption, *this},
             {ControlsOf(CEADataGroup), GroupRows[CEADataGroup].Caption, *this},
             {ControlsOf(StandardGroup), GroupRows[StandardGroup].Caption, *this},
             {ControlsOf(DIDDataGroup), GroupRows[DIDDataGroup].Caption, *this}} {}

void TExtensionBlockForm::FormCreate() {
    SetHalfColumnWidth(Id(StandardGroup, ListBoxRole));
    SetFieldColours(DefaultLabel, false, true);
}

void TExtensionBlockForm::FormShow() {
    RefreshScope scope(*this);
    char name[256];
    // Names are added from kind 0 upwards until the model has no more, so an item's index in the
    // selector equals its kind. Refresh and ExtensionTypeComboBoxChange depend on that and convert
    // nothing.
    for (int32_t kind = 0; ExtensionBlockClass::GetKindName(kind, name, sizeof(name)); kind++)
        AddItem(ExtensionTypeComboBox, name);
    Refresh(NoGroup, -1);
}

// Returns true when the event was taken. OK and Cancel have no case here, so their clicks come
// back as false.
bool TExtensionBlockForm::HandleEvent(int32_t id, ControlEvent event) {
    // An id below FirstGroup gives a negative offset, which the range test below rejects before
    // the division. With offset = 2 * GroupStride + 3, the event belongs to group 2, role 3.
    const int32_t offset = id - FirstGroup;
    if (offset >= 0 && offset < GroupCount * GroupStride)
        return GroupEvent(offset / GroupStride, offset % GroupStride, event);
    if (id == ExtensionTypeComboBox && event == ControlEvent::Change) {
        ExtensionTypeComboBoxChange();
        return true;
    }
    if (event != ControlEvent::Click) return false;
    switch (id) {
        case ExtensionCopyButton:
            ExtensionCopyButtonClick();
            return true;
        case ExtensionPasteButton:
            ExtensionPasteButtonClick();
            return true;
        case ExtensionResetButton:
            ExtensionResetButtonClick();
            return true;
        default:
            return false;
    }
}

// Drawing a list box row is handled here, everything else by the group object. The detailed and
// standard lists have no drawing of their own, so their draw events return false.
bool TExtensionBlockForm::GroupEvent(int32_t group, int32_t role, ControlEvent event) {
    if (role != ListBoxRole || event != ControlEvent::DrawItem)
        return Groups[group].Handle(*this, GetList(group), Id(group, role), event, GetEventRow());
    if (group != CEADataGroup && group != DIDDataGroup) return false;
    DrawDataBlockRow(group);
    return true;
}

// Rows selected under the former kind mean nothing under the new one, so the refresh drops every
// selection.
void TExtensionBlockForm::ExtensionTypeComboBoxChange() {
    Block.SetKind(GetItemIndex(ExtensionTypeComboBox));
    Refresh(NoGroup, -1);
}

void TExtensionBlockForm::ExtensionCopyButtonClick() {
    Block.Copy();
    RefreshScope scope(*this);
    // Copying can change whether Paste is possible, so the three buttons are asked again; the
    // layout and lists need no redraw.
    RefreshBlockButtons();
}

// The pasted block may be of another kind with other lists, so selector, layout and rows are all
// rebuilt with nothing selected.
void TExtensionBlockForm::ExtensionPasteButtonClick() {
    Block.Paste();
    Refresh(NoGroup, -1);
}

void TExtensionBlockForm::ExtensionResetButtonClick() {
    Block.Reset();
    Refresh(NoGroup, -1);
}

// Returns whether the list took an item; a cancelled dialog gives false. The list argument is
// unused because each Add fetches its own list from Block with its concrete type.
bool TExtensionBlockForm::AddListItem(const ListGroupClass& group, ListClass&) {
    switch (IndexOf(group)) {
        case DetailedGroup:
            return DetailedAdd();
        case CEADataGroup:
            return CEADataAdd();
        case StandardGroup:
            return StandardAdd();
        default:
            return DIDDataAdd();
    }
}

bool TExtensionBlockForm::EditListItem(const ListGroupClass& group, ListClass&, int32_t row) {
    const int32_t index = IndexOf(group);
    // Checked before any dialog opens, so the Edit methods below start from a row that exists and
    // can be edited.
    if (!CanEditRow(index, row)) return false;
    switch (index) {
        case DetailedGroup:
            return DetailedEdit(row);
        case CEADataGroup:
            return CEADataEdit(row);
        case StandardGroup:
            return StandardEdit(row);
        default:
            return DIDDataEdit(row);
    }
}

// The colour format flags follow the CEA-861 data blocks: they are cleared with the last HDMI
// support block and reset with the list.
void TExtensionBlockForm::ListChanged(const ListGroupClass& group, int32_t id, int32_t row) {
    const int32_t index = IndexOf(group);
    // Undoes Id for the group, which is right as long as GroupBoxRole is role 0.
    const int32_t role = id - Id(index, GroupBoxRole);
    if (index == CEADataGroup) {
        // The test looks at what the list holds after the deletion, not at which block went. With
        // two HDMI support blocks, deleting one keeps the flags; deleting any block that leaves
        // none behind clears them.
        if ((role == DeleteRole || role == DeleteAllRole) && !Block.GetCEADataList().HasHDMISupport())
            ClearYCbCrFlags();
        if (role == ResetRole) Block.GetColorFormats().Reset();
    }
    // Comes last because CanResetList reads the colour formats, so the flags must have their final
    // values before the group is redrawn.
    Refresh(index, row);
}

bool TExtensionBlockForm::CanEditListItem(const ListGroupClass& group, const ListClass&, int32_t row) {
    return CanEditRow(IndexOf(group), row);
}

// The CEA data group can also be reset when just the colour formats differ, since its Reset
// restores both, see ListChanged.
bool TExtensionBlockForm::CanResetList(const ListGroupClass& group, const ListClass& list) {
    return list.CanReset() || (IndexOf(group) == CEADataGroup && Block.GetColorFormats().CanReset());
}

// Subtracts the start of the array, so &Groups[2] gives 2. The argument must be an element of
// Groups itself; a copy would give a meaningless number.
int32_t TExtensionBlockForm::IndexOf(const ListGroupClass& group) const {
    return static_cast<int32_t>(&group - Groups);
}

bool TExtensionBlockForm::DetailedAdd() {
    // A copy, so that what the user enters does not alter Template and the next Add starts from
    // the same values.
    DetailedResolutionClass resolution = Template;
    return EditedCopy::Add(GetHandle(), &DialogRoutes::EditDetailedResolution, Block.GetDetailedList(),
                           resolution);
}

// Unlike DetailedAdd this does not start from Template; the row number tells EditedCopy::Set which
// item is concerned.
bool TExtensionBlockForm::DetailedEdit(int32_t row) {
    DetailedResolutionClass resolution;
    return EditedCopy::Set(GetHandle(), &DialogRoutes::EditDetailedResolution, Block.GetDetailedList(), row,
                           resolution);
}

bool TExtensionBlockForm::StandardAdd() {
    StandardResolutionClass resolution;
    return EditedCopy::Add(GetHandle(), &DialogRoutes::EditStandardResolution, Block.GetStandardList(),
                           resolution);
}

bool TExtensionBlockForm::StandardEdit(int32_t row) {
    StandardResolutionClass resolution;
    return EditedCopy::Set(GetHandle(), &DialogRoutes::EditStandardResolution, Block.GetStandardList(), row,
                           resolution);
}

// Two dialogs in a row: the first picks the type and is given the free bytes, the second is the
// route of that type. The selected type indexes the route table directly, so both must keep the
// same order. The && keeps the second from opening after a cancel.
bool TExtensionBlockForm::CEADataAdd() {
    TAddCEADataForm dialog(Block.GetFreeBytes());
    return dialog.ShowModal(GetHandle()) == IDOK &&
           ItemDialogRoutes::CEAData[dialog.GetSelectedType()].Add(GetHandle(), Block);
}

bool TExtensionBlockForm::CEADataEdit(int32_t row) {
    const ItemDialogRoutes::CEAEditRoute edit =
        ItemDialogRoutes::FindCEAEditRoute(Block.GetCEADataList().GetItemKind(row));
    // A null route means that blocks of this kind have no edit dialog; the row then stays as it
    // is.
    return edit != nullptr && edit(GetHandle(), Block, row);
}

bool TExtensionBlockForm::DIDDataAdd() {
    // Read once, so that the choice of types and the limit of a new timings list rest on the same
    // number.
    const int32_t freeBytes = Block.GetFreeBytes();
    TAddDIDDataForm dialog(freeBytes);
    if (dialog.ShowModal(GetHandle()) != IDOK) return false;
    return dialog.GetSelectedType() == TAddDIDDataForm::DetailedResolutions ? AddDIDDetailed(freeBytes)
                                                                            : AddTiledDisplayTopology();
}

// The DisplayID timings dialog as an edit, with the template for new timings.
auto TExtensionBlockForm::EditDIDDetailed() const {
    // The lambda keeps a pointer to this form and must not outlive it; both callers use it up
    // within the call. The return type is deduced, so this definition has to stay above
    // AddDIDDetailed and DIDDataEdit.
    return [this](HWND owner, DIDDetailedResolutionListClass& timings) {
        return EditedCopy::Show<TDIDDetailedResolutionListForm>(owner, timings, Template);
    };
}

bool TExtensionBlockForm::AddDIDDetailed(int32_t freeBytes) {
    DIDDetailedResolutionListClass list;
    // The limit covers the timings alone: with 100 free bytes the list may hold 97, and the
    // remaining 3 are for the header. It has to be set before the dialog opens.
    list.SetMaxBytes(freeBytes - DIDHeaderLength);
    return EditedCopy::Add(GetHandle(), EditDIDDetailed(), Block.GetDIDDataList(), list);
}

// A new topology starts from the current display: the active size of the template as tile size,
// and the product and serial IDs of the properties. The product ID is set both as the value and as
// the default.
bool TExtensionBlockForm::AddTiledDisplayTopology() {
    TiledDisplayTopologyClass topology;
    topology.Set(TiledDisplayTopologyClass::HSize, Template.GetHActive());
    topology.Set(TiledDisplayTopologyClass::VSize, Template.GetVActive());
    topology.SetProductID(Properties.GetProductID());
    topology.SetDefaultProductID(Properties.GetProductID());
    topology.SetSerialID(Properties.GetSerialID());
    return EditedCopy::Add(GetHandle(),
                           &EditedCopy::Show<TTiledDisplayTopologyForm, TiledDisplayTopologyClass>,
                           Block.GetDIDDataList(), topology);
}

bool TExtensionBlockForm::DIDDataEdit(int32_t row) {
    DIDDataListClass& list = Block.GetDIDDataList();
    // Any other kind is treated as a tiled display topology, so a further kind of block would need
    // its own branch here.
    if (list.GetItemKind(row) == DIDDataListClass::DetailedResolutions) {
        DIDDetailedResolutionListClass timings;
        return EditedCopy::Set(GetHandle(), EditDIDDetailed(), list, row, timings);
    }
    TiledDisplayTopologyClass topology;
    const auto edit = [this](HWND owner, TiledDisplayTopologyClass& copy) {
        // Just the default is supplied, at the moment the dialog opens on the copy; the block's
        // own product ID is not overwritten as it is for a new topology.
        copy.SetDefaultProductID(Properties.GetProductID());
        return EditedCopy::Show<TTiledDisplayTopologyForm>(owner, copy);
    };
    return EditedCopy::Set(GetHandle(), edit, list, row, topology);
}

void TExtensionBlockForm::ClearYCbCrFlags() {
    Block.GetColorFormats().SetYCbCr422(false);
    Block.GetColorFormats().SetYCbCr444(false);
}

ListClass& TExtensionBlockForm::GetList(int32_t group) {
    switch (group) {
        case DetailedGroup:
            return Block.GetDetailedList();
        case CEADataGroup:
            return Block.GetCEADataList();
        case StandardGroup:
            return Block.GetStandardList();
        default:
            return Block.GetDIDDataList();
    }
}

// Decides both whether Edit may run and how a row is marked when filled or drawn. A CEA data block
// needs an edit route besides the list's consent, and the list is asked first so that GetItemKind
// is reached just for a row it accepted.
bool TExtensionBlockForm::CanEditRow(int32_t group, int32_t row) {
    if (!GetList(group).CanEdit(row)) return false;
    return group != CEADataGroup ||
           ItemDialogRoutes::FindCEAEditRoute(Block.GetCEADataList().GetItemKind(row)) != nullptr;
}

// Redraws everything from Block. The given row is selected in the given group and the other
// visible groups keep their selection; NoGroup clears the selection in all of them. After an edit
// of row 2 in the CEA data group, that group selects 2 and the detailed group stays where it was.
void TExtensionBlockForm::Refresh(int32_t group, int32_t row) {
    RefreshScope scope(*this);
    SetItemIndex(ExtensionTypeComboBox, Block.GetKind());
    RefreshBlockButtons();
    RefreshLayout();
    const KindLayout& layout = LayoutOf(Block.GetKind());
    for (int32_t shown = 0; shown < GroupCount; shown++) {
        // Hidden groups keep stale rows; a change of kind comes through here again and fills them
        // when they become visible.
        if (!layout.Groups[shown]) continue;
        // Has to be read before RefreshGroup, which fills the list box anew.
        const int32_t kept = group == NoGroup ? -1 : GetSelectedRow(Id(shown, ListBoxRole));
        RefreshGroup(shown, shown == group ? row : kept);
    }
}

void TExtensionBlockForm::RefreshBlockButtons() {
    Enable(ExtensionCopyButton, Block.CanCopy());
    Enable(ExtensionPasteButton, Block.CanPaste());
    Enable(ExtensionResetButton, Block.CanReset());
}

// Sets every group control both ways, since a group shown for the last kind may have to go. The
// client height follows the buttons: 43 gives 47, 15 gives 19.
void TExtensionBlockForm::RefreshLayout() {
    const KindLayout& layout = LayoutOf(Block.GetKind());
    for (int32_t group = 0; group < GroupCount; group++) {
        for (int32_t role = 0; role < RoleCount; role++) SetVisible(Id(group, role), layout.Groups[group]);
    }
    SetVisible(DefaultOutline, layout.DefaultFrame);
    SetVisible(DefaultLabel, layout.DefaultFrame);
    SetControlTop(IDOK, layout.ButtonTop);
    SetControlTop(IDCANCEL, layout.ButtonTop);
    SetClientHeight(layout.ButtonTop + ButtonRowHeight);
}

void TExtensionBlockForm::RefreshGroup(int32_t group, int32_t row) {
    ListClass& list = GetList(group);
    if (GroupRows[group].Bytes) {
        Groups[group].RefreshBytesCaption(*this, list);
    } else {
        Groups[group].RefreshSlotsCaption(*this, list);
    }
    // A list with no capacity gets an unusable list box, even if FillDetailedRows has taken slots
    // to show in it.
    Groups[group].RefreshRows(*this, list, list.GetMaxCount() > 0, row);
}

void TExtensionBlockForm::FillRows(const ListGroupClass& group, const ListClass&) {
    const int32_t index = IndexOf(group);
    if (index == DetailedGroup) FillDetailedRows();
    if (index == StandardGroup) FillStandardRows();
    if (index == CEADataGroup || index == DIDDataGroup) FillDataBlockRows(index);
}

// The resolutions come first, so that row i of the list box is item i of the list. The extra rows
// are added after them and marked false.
void TExtensionBlockForm::FillDetailedRows() {
    const int32_t listBox = Id(DetailedGroup, ListBoxRole);
    DetailedResolutionListClass& list = Block.GetDetailedList();
    DetailedResolutionClass resolution;
    char text[256];
    for (int32_t i = 0; list.Get(i, resolution); i++) {
        resolution.GetText(text, sizeof(text), GetMinusText());
        AddRow(listBox, text, CanEditRow(DetailedGroup, i));
    }
    // With a capacity of 0 the list is not called empty; the captions of the taken slots below are
    // then the only rows.
    if (list.GetCount() == 0 && list.GetMaxCount() > 0)
        AddRow(listBox, GroupRows[DetailedGroup].Empty, false);
    for (int32_t slot = 0; Block.GetTakenSlotCaption(slot, text, sizeof(text)); slot++)
        AddRow(listBox, text, false);
}

void TExtensionBlockForm::FillStandardRows() {
    const int32_t listBox = Id(StandardGroup, ListBoxRole);
    StandardResolutionListClass& list = Block.GetStandardList();
    StandardResolutionClass resolution;
    for (int32_t i = 0; list.Get(i, resolution); i++) {
        char text[256];
        resolution.GetText(text, sizeof(text));
        // The mark follows IsCommonMode here, not CanEditRow as in the other lists, so an unmarked
        // standard resolution can still be editable.
        AddRow(listBox, text, resolution.IsCommonMode());
    }
    if (list.GetCount() == 0) AddRow(listBox, GroupRows[StandardGroup].Empty, false);
}

// The rows carry the block names; DrawDataBlockRow draws their columns.
void TExtensionBlockForm::FillDataBlockRows(int32_t group) {
    const int32_t listBox = Id(group, ListBoxRole);
    const int32_t count = GetList(group).GetCount();
    for (int32_t i = 0; i < count; i++) {
        char name[256] = "";
        if (group == CEADataGroup) {
            Block.GetCEADataList().GetItemName(i, name, sizeof(name));
        } else {
            Block.GetDIDDataList().GetItemName(i, name, sizeof(name));
        }
        AddRow(listBox, name, CanEditRow(group, i));
    }
    if (count == 0) AddRow(listBox, GroupRows[group].Empty, false);
}

void TExtensionBlockForm::DrawDataBlockRow(int32_t group) {
    const DRAWITEMSTRUCT& item = GetDrawnItem();
    const int32_t row = static_cast<int32_t>(item.itemID);
    ListClass& list = GetList(group);
    // Row 0 of an empty list is the placeholder and has no item behind it, so it is drawn before
    // any item is asked for.
    if (list.GetCount() == 0) {
        DrawRow(item, GroupRows[group].Empty, false, false);
        return;
    }
    char name[256] = "";
    char summary[256] = "";
    if (group == CEADataGroup) {
        Block.GetCEADataList().GetItemName(row, name, sizeof(name));
        Block.GetCEADataList().GetItemSummary(row, summary, sizeof(summary));
    } else {
        Block.GetDIDDataList().GetItemName(row, name, sizeof(name));
        Block.GetDIDDataList().GetItemSummary(row, summary, sizeof(summary));
    }
    const int32_t size = list.GetItemSize(row);
    char sizeText[16];
    char bytesText[16];
    FormatInt(size, sizeText, sizeof(sizeText));
    // Kept apart from the number so that sizes line up on the right while the unit starts at a
    // fixed place after them.
    snprintf(bytesText, sizeof(bytesText), " byte%s", PluralSuffix(size));
    // A unit of space between the size and the summary.
    int32_t widths[4] = {GetTextWidth("HDR dynamic metadata "), GetTextWidth(" 99"),
                         GetTextWidth(" bytes") + GetUnit(), item.rcItem.right - item.rcItem.left};
    if (group == DIDDataGroup) {
        for (int32_t i = 0; i < 4; i++)
            widths[i] = (item.rcItem.right - item.rcItem.left) * DIDColumnParts[i] / DIDColumnWhole;
    }
    const ColumnText columns[] = {{name, widths[0], DT_LEFT},
                                  {sizeText, widths[1], DT_RIGHT},
                                  {bytesText, widths[2], DT_LEFT},
                                  {summary, widths[3], DT_LEFT}};
    DrawColumns(item, columns, 4, CanEditRow(group, row), false);
}
