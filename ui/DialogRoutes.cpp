#include "DialogRoutes.h"

// Routes whose dialog is not part of the program yet answer Cancel.
namespace DialogRoutes {

bool EditProperties(HWND, PropertiesClass&) { return false; }

bool EditDetailedResolution(HWND, DetailedResolutionClass&) { return false; }

bool EditStandardResolution(HWND, StandardResolutionClass&) { return false; }

bool EditExtensionBlock(HWND, ExtensionBlockClass&, const DetailedResolutionClass&, const PropertiesClass&) {
    return false;
}

}  // namespace DialogRoutes
