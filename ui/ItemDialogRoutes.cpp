#include "ItemDialogRoutes.h"

#include "DialogRoutes.h"
#include "TFreeSyncRangeForm.h"
#include "THDMISupportForm.h"
#include "TTVResolutionListForm.h"

#include "model/CEADataListClass.h"

namespace ItemDialogRoutes {

const DetailedRoute EditDetailed = DialogRoutes::EditDetailedResolution;
const StandardRoute EditStandard = DialogRoutes::EditStandardResolution;

const CEADataRoute CEAData[CEADataTypeCount] = {
    {CEADataListClass::TVResolutions, &TTVResolutionListForm::AddToBlock,
     &TTVResolutionListForm::EditInBlock},
    {CEADataListClass::AudioFormats, nullptr, nullptr},
    {CEADataListClass::SpeakerSetup, nullptr, nullptr},
    {CEADataListClass::HDMISupport, &THDMISupportForm::AddToBlock, &THDMISupportForm::EditInBlock},
    {CEADataListClass::HDMI2Support, nullptr, nullptr},
    {CEADataListClass::FreeSyncRange, &TFreeSyncRangeForm::AddToBlock, &TFreeSyncRangeForm::EditInBlock},
    {CEADataListClass::Colorimetry, nullptr, nullptr},
    {CEADataListClass::VideoCapability, nullptr, nullptr},
    {CEADataListClass::HDRStaticMetadata, nullptr, nullptr},
};

CEAEditRoute FindCEAEditRoute(int32_t kind) {
    const int32_t edited =
        kind == CEADataListClass::YCbCr420Resolutions ? CEADataListClass::TVResolutions : kind;
    for (const CEADataRoute& route : CEAData) {
        if (route.Kind == edited) return route.Edit;
    }
    return nullptr;
}

uint32_t GetCEAAddableTypes() {
    uint32_t types = 0;
    for (int32_t type = 0; type < CEADataTypeCount; type++) {
        if (CEAData[type].Add != nullptr) types |= 1u << type;
    }
    return types;
}

}  // namespace ItemDialogRoutes
