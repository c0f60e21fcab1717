#include "ItemDialogRoutes.h"

#include "TAudioFormatListForm.h"
#include "TColorimetryForm.h"
#include "TFreeSyncRangeForm.h"
#include "THDMI2SupportForm.h"
#include "THDMISupportForm.h"
#include "THDRStaticMetadataForm.h"
#include "TSpeakerSetupForm.h"
#include "TTVResolutionListForm.h"
#include "TVideoCapabilityForm.h"

#include "model/CEADataListClass.h"

namespace ItemDialogRoutes {

const CEADataRoute CEAData[CEADataTypeCount] = {
    {CEADataListClass::TVResolutions, &TTVResolutionListForm::AddToBlock,
     &TTVResolutionListForm::EditInBlock},
    {CEADataListClass::AudioFormats, &TAudioFormatListForm::AddToBlock, &TAudioFormatListForm::EditInBlock},
    {CEADataListClass::SpeakerSetup, &TSpeakerSetupForm::AddToBlock, &TSpeakerSetupForm::EditInBlock},
    {CEADataListClass::HDMISupport, &THDMISupportForm::AddToBlock, &THDMISupportForm::EditInBlock},
    {CEADataListClass::HDMI2Support, &THDMI2SupportForm::AddToBlock, &THDMI2SupportForm::EditInBlock},
    {CEADataListClass::FreeSyncRange, &TFreeSyncRangeForm::AddToBlock, &TFreeSyncRangeForm::EditInBlock},
    {CEADataListClass::Colorimetry, &TColorimetryForm::AddToBlock, &TColorimetryForm::EditInBlock},
    {CEADataListClass::VideoCapability, &TVideoCapabilityForm::AddToBlock,
     &TVideoCapabilityForm::EditInBlock},
    {CEADataListClass::HDRStaticMetadata, &THDRStaticMetadataForm::AddToBlock,
     &THDRStaticMetadataForm::EditInBlock},
};

CEAEditRoute FindCEAEditRoute(int32_t kind) {
    const int32_t edited =
        kind == CEADataListClass::YCbCr420Resolutions ? CEADataListClass::TVResolutions : kind;
    for (const CEADataRoute& route : CEAData) {
        if (route.Kind == edited) return route.Edit;
    }
    return nullptr;
}

}  // namespace ItemDialogRoutes
