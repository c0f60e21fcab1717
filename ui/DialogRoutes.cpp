#include "DialogRoutes.h"

#include "TDetailedResolutionForm.h"
#include "TExtensionBlockForm.h"
#include "TPropertiesForm.h"
#include "TStandardResolutionForm.h"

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

bool EditExtensionBlock(HWND owner, ExtensionBlockClass& block,
                        const DetailedResolutionClass& detailedTemplate, const PropertiesClass& properties) {
    TExtensionBlockForm dialog(block, detailedTemplate, properties);
    return dialog.ShowModal(owner) == IDOK;
}

}  // namespace DialogRoutes
