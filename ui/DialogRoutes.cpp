/*
 * Binds each item type to the form that edits it and leaves the modal run and the OK result to
 * EditedCopy::Show. The form headers are included here alone, so callers of DialogRoutes.h need
 * only the forward declared item classes.
 */
#include "DialogRoutes.h"

#include "ui/framework/EditedCopy.h"

#include "TDetailedResolutionForm.h"
#include "TExtensionBlockForm.h"
#include "TPropertiesForm.h"
#include "TStandardResolutionForm.h"

namespace DialogRoutes {

bool EditProperties(HWND owner, PropertiesClass& properties) {
    return EditedCopy::Show<TPropertiesForm>(owner, properties);
}

bool EditDetailedResolution(HWND owner, DetailedResolutionClass& resolution) {
    return EditedCopy::Show<TDetailedResolutionForm>(owner, resolution);
}

bool EditStandardResolution(HWND owner, StandardResolutionClass& resolution) {
    return EditedCopy::Show<TStandardResolutionForm>(owner, resolution);
}

bool EditExtensionBlock(HWND owner, ExtensionBlockClass& block,
                        const DetailedResolutionClass& detailedTemplate, const PropertiesClass& properties) {
    // The template and the properties go through Show as extra arguments and are const, so only
    // block can carry edits back.
    return EditedCopy::Show<TExtensionBlockForm>(owner, block, detailedTemplate, properties);
}

}  // namespace DialogRoutes
