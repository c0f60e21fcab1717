#pragma once

#include <windows.h>

#include <cstdint>

#include "model/ListClass.h"

class DetailedResolutionClass;
class ExtensionBlockClass;
class PropertiesClass;
class StandardResolutionClass;

// The main window opens every item dialog through one of these functions. Each one opens its
// dialog modally over owner on the object it is handed (a copy that the caller made and owns),
// lets the dialog edit that object in place and returns true when the dialog closed with OK, false
// on Cancel or when the dialog could not be shown. The caller hands the object back to the model
// only on true. A dialog plugs in by implementing its function in DialogRoutes.cpp, for example:
//
//     bool EditStandardResolution(HWND owner, StandardResolutionClass& resolution) {
//         TStandardResolutionForm dialog(resolution);
//         return dialog.ShowModal(owner) == IDOK;
//     }
namespace DialogRoutes {

// The properties dialog on a copy from DisplayClass::GetProperties.
bool EditProperties(HWND owner, PropertiesClass& properties);
// The detailed resolution dialog on a record from the list's Get, or from PrepareDetailedResolution
// for Add.
bool EditDetailedResolution(HWND owner, DetailedResolutionClass& resolution);
// The standard resolution dialog on a record from the list's Get, or as constructed for Add.
bool EditStandardResolution(HWND owner, StandardResolutionClass& resolution);
// The extension block dialog on a block from the list's Get, or as constructed for Add; the
// template from PrepareDetailedResolution makes the block's new detailed resolutions, and the
// properties are a copy of the display's.
bool EditExtensionBlock(HWND owner, ExtensionBlockClass& block,
                        const DetailedResolutionClass& detailedTemplate, const PropertiesClass& properties);

// The caller's copy edited in a dialog and handed to the list on OK: added, or set back at row
// after it was read from there. True on OK, whatever the list made of it.
template <class Item>
bool AddToList(HWND owner, bool (*edit)(HWND, Item&), ListClass& list, Item& item) {
    if (!edit(owner, item)) return false;
    list.Add(item);
    return true;
}

template <class Item>
bool EditInList(HWND owner, bool (*edit)(HWND, Item&), ListClass& list, int32_t row, Item& item) {
    if (!list.Get(row, item) || !edit(owner, item)) return false;
    list.Set(row, item);
    return true;
}

}  // namespace DialogRoutes
