#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

#include "model/ExtensionBlockClass.h"

// The dialogs that the extension block dialog opens on the data blocks of a CEA-861 block.
namespace ItemDialogRoutes {

// Makes a new data block of the kind, edits it and adds it to the block's list on OK; true then.
using CEAAddRoute = bool (*)(HWND owner, ExtensionBlockClass& block);
// Edits the block's data block at index and sets it back on OK; true then.
using CEAEditRoute = bool (*)(HWND owner, ExtensionBlockClass& block, int32_t index);

// The dialogs of a data block kind.
struct CEADataRoute {
    int32_t Kind;  // CEADataListClass::Kind
    CEAAddRoute Add;
    CEAEditRoute Edit;
};

// One per kind with a dialog of its own, in the order of the types of the add-data-block dialog.
extern const std::span<const CEADataRoute> CEAData;

// The edit route of a data block kind: that of the kind whose dialog edits it, null for none.
CEAEditRoute FindCEAEditRoute(int32_t kind);

}  // namespace ItemDialogRoutes
