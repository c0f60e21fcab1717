#pragma once

#include <cstdint>

// The control ids of the extension block dialog and of the dialogs it opens, shared with the tests
// that drive them. The controls of each list group follow its group box in the order of
// ListGroupControls.
namespace ExtensionDialogIds {

// A list group's controls from its first id on.
enum GroupRole : int32_t {
    GroupBoxRole,
    ListBoxRole,
    AddRole,
    EditRole,
    DeleteRole,
    DeleteAllRole,
    ResetRole,
    UpRole,
    DownRole,
    RoleCount
};

namespace ExtensionBlock {
inline constexpr int32_t ExtensionTypeLabel = 101;
inline constexpr int32_t ExtensionTypeComboBox = 102;
inline constexpr int32_t ExtensionCopyButton = 103;
inline constexpr int32_t ExtensionPasteButton = 104;
inline constexpr int32_t ExtensionResetButton = 105;
inline constexpr int32_t DefaultOutline = 106;
inline constexpr int32_t DefaultLabel = 107;
// The four groups in the order detailed resolutions, CEA-861 data blocks, standard resolutions,
// DisplayID data blocks; group g starts at FirstGroup + g * GroupStride.
inline constexpr int32_t FirstGroup = 200;
inline constexpr int32_t GroupStride = 20;
inline constexpr int32_t DetailedGroupBox = FirstGroup;
inline constexpr int32_t CEADataGroupBox = FirstGroup + GroupStride;
inline constexpr int32_t StandardGroupBox = FirstGroup + 2 * GroupStride;
inline constexpr int32_t DIDDataGroupBox = FirstGroup + 3 * GroupStride;
}  // namespace ExtensionBlock

namespace AddData {
inline constexpr int32_t TypeGroupBox = 101;
// The radio buttons of the types, type t at FirstType + t.
inline constexpr int32_t FirstType = 110;
}  // namespace AddData

namespace DIDDetailed {
inline constexpr int32_t DetailedGroupBox = 200;
}  // namespace DIDDetailed

namespace TiledTopology {
inline constexpr int32_t PhysicalEnclosuresGroupBox = 101;
inline constexpr int32_t SingleTileBehaviorGroupBox = 102;
inline constexpr int32_t MultipleTileBehaviorGroupBox = 103;
inline constexpr int32_t TilesGroupBox = 104;
inline constexpr int32_t LocationGroupBox = 105;
inline constexpr int32_t SizeGroupBox = 106;
inline constexpr int32_t BezelGroupBox = 107;
inline constexpr int32_t TopologyIDGroupBox = 108;
// Radio button of value v in a group: the group's first id + v.
inline constexpr int32_t PhysicalEnclosuresRadioButton0 = 120;
inline constexpr int32_t SingleTileBehaviorRadioButton0 = 130;
inline constexpr int32_t MultipleTileBehaviorRadioButton0 = 140;
// The integer edits, in the order of TiledDisplayTopologyClass::Field from HTiles on.
inline constexpr int32_t FirstFieldEdit = 150;
inline constexpr int32_t HTiles = 150;
inline constexpr int32_t VTiles = 151;
inline constexpr int32_t HLocation = 152;
inline constexpr int32_t VLocation = 153;
inline constexpr int32_t HSize = 154;
inline constexpr int32_t VSize = 155;
inline constexpr int32_t PixelMultiplier = 156;
inline constexpr int32_t TopBezelSize = 157;
inline constexpr int32_t BottomBezelSize = 158;
inline constexpr int32_t RightBezelSize = 159;
inline constexpr int32_t LeftBezelSize = 160;
inline constexpr int32_t ProductID = 170;
inline constexpr int32_t ProductIDResetButton = 171;
inline constexpr int32_t SerialID = 172;
// Labels, without handlers.
inline constexpr int32_t FirstLabel = 180;
}  // namespace TiledTopology

}  // namespace ExtensionDialogIds
