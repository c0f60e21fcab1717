#include "DialogRoutes.h"

#include "TDetailedResolutionForm.h"
#include "TPropertiesForm.h"
#include "TStandardResolutionForm.h"

// Routes whose dialog is not part of the program yet answer Cancel.
namespace DialogRoutes {

bool EditProperties(HWND owner, PropertiesClass& properties) {
    TPropertiesForm dialog(properties);
    return dialog.ShowModal(owner) == IDOK;
}

bool EditDetailedResolution(HWND owner, DetailedResolutionClass& resolution) {
    TDetailedResolutionForm dialog(resolution);
    return dialog.ShowModal(owner) == IDOK;
}

bool EditStandardResolution(HWND owner, StandardResolutionClass& resolution) {
    TStandardResolutionForm dialog(resolution);
    return dialog.ShowModal(owner) == IDOK;
}

bool EditExtensionBlock(HWND, ExtensionBlockClass&, const DetailedResolutionClass&, const PropertiesClass&) {
    return false;
}

}  // namespace DialogRoutes
