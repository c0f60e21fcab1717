#pragma once

#include <cstdint>

#include "model/DetailedResolutionClass.h"
#include "model/ExtensionBlockClass.h"
#include "model/PropertiesClass.h"
#include "ui/framework/ListGroupClass.h"
#include "ui/framework/TCommonForm.h"

// "Extension Block": edits one extension block in place. Its kind chooses the visible groups
// (detailed resolutions, CEA-861 data blocks, standard resolutions, DisplayID data blocks) and the
// dialog's height; the group captions show the room that the block's shared budgets leave.
class TExtensionBlockForm : public TCommonForm, private ListGroupHooks {
public:
    enum Group : int32_t {
        DetailedGroup,
        CEADataGroup,
        StandardGroup,
        DIDDataGroup,
        GroupCount,
        NoGroup = -1
    };

    // New detailed resolutions start from the template; new tiled display topology blocks take
    // the properties' topology ID.
    TExtensionBlockForm(ExtensionBlockClass& block, const DetailedResolutionClass& templateResolution,
                        const PropertiesClass& properties);

private:
    static const FormDescription Form;

    void FormCreate() override;
    void FormShow() override;
    bool HandleEvent(int32_t id, ControlEvent event) override;
    bool GroupEvent(int32_t group, int32_t role, ControlEvent event);

    void ExtensionTypeComboBoxChange();
    void ExtensionCopyButtonClick();
    void ExtensionPasteButtonClick();
    void ExtensionResetButtonClick();

    bool AddListItem(const ListGroupClass& group, ListClass& list) override;
    bool EditListItem(const ListGroupClass& group, ListClass& list, int32_t row) override;
    void ListChanged(const ListGroupClass& group, int32_t id, int32_t row) override;
    void FillRows(const ListGroupClass& group, const ListClass& list) override;
    bool CanEditListItem(const ListGroupClass& group, const ListClass& list, int32_t row) override;
    bool CanResetList(const ListGroupClass& group, const ListClass& list) override;
    int32_t IndexOf(const ListGroupClass& group) const;

    // The Add and Edit of each group; true when the block took the item.
    bool DetailedAdd();
    bool DetailedEdit(int32_t row);
    bool StandardAdd();
    bool StandardEdit(int32_t row);
    bool CEADataAdd();
    bool CEADataEdit(int32_t row);
    bool DIDDataAdd();
    bool DIDDataEdit(int32_t row);
    auto EditDIDDetailed() const;
    bool AddDIDDetailed(int32_t freeBytes);
    bool AddTiledDisplayTopology();
    void ClearYCbCrFlags();

    ListClass& GetList(int32_t group);
    bool CanEditRow(int32_t group, int32_t row);

    // A refresh after a change in group (NoGroup: everything), selecting row in its list box.
    void Refresh(int32_t group, int32_t row);
    void RefreshBlockButtons();
    void RefreshLayout();
    void RefreshGroup(int32_t group, int32_t row);
    void FillDetailedRows();
    void FillStandardRows();
    void FillDataBlockRows(int32_t group);
    void DrawDataBlockRow(int32_t group);

    ExtensionBlockClass& Block;
    DetailedResolutionClass Template;
    PropertiesClass Properties;
    ListGroupClass Groups[GroupCount];
};
