#include "TAddDIDDataForm.h"

static_assert(TAddDIDDataForm::Kinds[TAddDIDDataForm::DetailedResolutions] ==
                  DIDDataListClass::DetailedResolutions &&
              TAddDIDDataForm::Kinds[TAddDIDDataForm::TiledDisplayTopology] ==
                  DIDDataListClass::TiledDisplayTopology);

namespace {

std::vector<AddDataType> KindTypes() {
    std::vector<AddDataType> types;
    for (const int32_t kind : TAddDIDDataForm::Kinds)
        types.push_back({DIDDataListClass::GetKindName(kind), DIDDataListClass::GetKindMinimumSize(kind)});
    return types;
}

}  // namespace

TAddDIDDataForm::TAddDIDDataForm(int32_t freeBytes) : TAddDataForm(KindTypes(), freeBytes) {}
