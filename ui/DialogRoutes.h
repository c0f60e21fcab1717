#pragma once

#include <windows.h>

#include <cstdint>

class DetailedResolutionClass;
class ExtensionBlockClass;
class PropertiesClass;
class StandardResolutionClass;

// The item dialogs of the main window and the extension block dialog, as edits of EditedCopy: each
// opens its dialog modally over owner on the caller's copy and is true when it closed with OK.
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
