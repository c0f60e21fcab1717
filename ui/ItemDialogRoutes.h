#pragma once

#include <windows.h>

#include <cstdint>

#include "model/ExtensionBlockClass.h"

// The dialogs that the extension block dialog opens on the data blocks of a CEA-861 block.
namespace ItemDialogRoutes {

// Makes a new data block of the kind, edits it and adds it to the block's list on OK; true then.
using CEAAddRoute = bool (*)(HWND owner, ExtensionBlockClass& block);
// Edits the block's data block at index and sets it back on OK; true then.
using CEAEditRoute = bool (*)(HWND owner, ExtensionBlockClass& block, int32_t index);

// One type of the add-data-block dialog: the data block kind it makes and its dialog.
struct CEADataRoute {
    int32_t Kind;  // CEADataListClass::Kind
    CEAAddRoute Add;
    CEAEditRoute Edit;
};

inline constexpr int32_t CEADataTypeCount = 9;

// By type of the add-data-block dialog.
extern const CEADataRoute CEAData[CEADataTypeCount];

// The edit route of a data block kind, null for a kind without a dialog; 4:2:0 resolutions are
// edited as TV resolutions.
CEAEditRoute FindCEAEditRoute(int32_t kind);

}  // namespace ItemDialogRoutes
