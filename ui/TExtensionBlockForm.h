#pragma once

#include <cstdint>

#include "model/DetailedResolutionClass.h"
#include "model/ExtensionBlockClass.h"
#include "model/PropertiesClass.h"
#include "ui/ListGroupClass.h"
#include "ui/TCommonForm.h"

// "Extension Block": edits one extension block in place. Its kind chooses the visible groups
// (detailed resolutions, CEA-861 data blocks, standard resolutions, DisplayID data blocks) and the
// dialog's height; the group captions show the room that the block's shared budgets leave.
class TExtensionBlockForm : public TCommonForm {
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
    bool ListBoxEvent(int32_t group, ControlEvent event);

    void ExtensionTypeComboBoxChange();
    void ExtensionCopyButtonClick();
    void ExtensionPasteButtonClick();
    void ExtensionResetButtonClick();

    void AddButtonClick(int32_t group);
    void EditButtonClick(int32_t group);
    void DeleteButtonClick(int32_t group);
    void DeleteAllButtonClick(int32_t group);
    void ResetButtonClick(int32_t group);
    void ExchangeButtonClick(int32_t group, int32_t step);

    void DetailedAdd();
    void DetailedEdit(int32_t row);
    void StandardAdd();
    void StandardEdit(int32_t row);
    void CEADataAdd();
    void CEADataEdit(int32_t row);
    void DIDDataAdd();
    void DIDDataEdit(int32_t row);
    bool AddDIDDetailed(int32_t freeBytes);
    bool AddTiledDisplayTopology();
    void ClearYCbCrFlags();

    ListClass& GetList(int32_t group);
    int32_t GetControlId(int32_t group, int32_t role) const;
    bool CanEditRow(int32_t group, int32_t row);

    // A refresh after a change in group (NoGroup: everything), selecting row in its list box.
    void Refresh(int32_t group, int32_t row);
    void RefreshBlockButtons();
    void RefreshLayout();
    void RefreshGroup(int32_t group, int32_t row);
    void FillDetailedRows();
    void FillStandardRows();
    void FillDataBlockRows(int32_t group);
    void RefreshButtons(int32_t group);
    void DrawDataBlockRow(int32_t group);

    ExtensionBlockClass& Block;
    DetailedResolutionClass Template;
    PropertiesClass Properties;
    ListGroupClass Groups[GroupCount];
};
