#pragma once

#include <windows.h>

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

}  // namespace DialogRoutes
