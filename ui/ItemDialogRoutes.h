#pragma once

#include <windows.h>

#include <cstdint>

#include "model/DetailedResolutionClass.h"
#include "model/ExtensionBlockClass.h"
#include "model/StandardResolutionClass.h"

// The dialogs that the extension block dialog opens on the items of its block. A null route is a
// dialog that does not exist: its item can be neither added nor edited.
namespace ItemDialogRoutes {

// Edits a resolution in its dialog; true on OK.
using DetailedRoute = bool (*)(HWND owner, DetailedResolutionClass& resolution);
using StandardRoute = bool (*)(HWND owner, StandardResolutionClass& resolution);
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

extern const DetailedRoute EditDetailed;
extern const StandardRoute EditStandard;
// By type of the add-data-block dialog.
extern const CEADataRoute CEAData[CEADataTypeCount];

// The edit route of a data block kind, null when it has none; 4:2:0 resolutions are edited as TV
// resolutions.
CEAEditRoute FindCEAEditRoute(int32_t kind);
// The add-data-block types that have a dialog, bit t for type t.
uint32_t GetCEAAddableTypes();

}  // namespace ItemDialogRoutes
