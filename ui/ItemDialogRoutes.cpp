#include "ItemDialogRoutes.h"

#include "DataBlockDialog.h"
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

using namespace DataBlockDialog;

namespace {

constexpr CEADataRoute Routes[] = {
    {CEADataListClass::TVResolutions, &AddNewList<TTVResolutionListForm, TVResolutionListClass>,
     &EditAt<TTVResolutionListForm, TVResolutionListClass>},
    {CEADataListClass::AudioFormats, &AddNewList<TAudioFormatListForm, AudioFormatListClass>,
     &EditAt<TAudioFormatListForm, AudioFormatListClass>},
    {CEADataListClass::SpeakerSetup, &AddNew<TSpeakerSetupForm, SpeakerSetupClass>,
     &EditAt<TSpeakerSetupForm, SpeakerSetupClass>},
    {CEADataListClass::HDMISupport, &THDMISupportForm::AddToBlock, &THDMISupportForm::EditInBlock},
    {CEADataListClass::HDMI2Support, &AddNew<THDMI2SupportForm, HDMI2SupportClass>,
     &EditAt<THDMI2SupportForm, HDMI2SupportClass>},
    {CEADataListClass::FreeSyncRange, &AddNew<TFreeSyncRangeForm, FreeSyncRangeClass>,
     &EditAt<TFreeSyncRangeForm, FreeSyncRangeClass>},
    {CEADataListClass::Colorimetry, &AddNew<TColorimetryForm, ColorimetryClass>,
     &EditAt<TColorimetryForm, ColorimetryClass>},
    {CEADataListClass::VideoCapability, &AddNew<TVideoCapabilityForm, VideoCapabilityClass>,
     &EditAt<TVideoCapabilityForm, VideoCapabilityClass>},
    {CEADataListClass::HDRStaticMetadata, &THDRStaticMetadataForm::AddToBlock,
     &THDRStaticMetadataForm::EditInBlock},
};

}  // namespace

constinit const std::span<const CEADataRoute> CEAData = Routes;

CEAEditRoute FindCEAEditRoute(int32_t kind) {
    const int32_t editor = CEADataListClass::GetKindEditor(kind);
    for (const CEADataRoute& route : CEAData) {
        if (route.Kind == editor) return route.Edit;
    }
    return nullptr;
}

}  // namespace ItemDialogRoutes
