#include "TAddCEADataForm.h"

#include "ItemDialogRoutes.h"
#include "model/CEADataListClass.h"

namespace {

std::vector<AddDataType> RouteTypes() {
    std::vector<AddDataType> types;
    for (const ItemDialogRoutes::CEADataRoute& route : ItemDialogRoutes::CEAData)
        types.push_back(
            {CEADataListClass::GetKindName(route.Kind), CEADataListClass::GetKindMinimumSize(route.Kind)});
    return types;
}

}  // namespace

TAddCEADataForm::TAddCEADataForm(int32_t freeBytes) : TAddDataForm(RouteTypes(), freeBytes) {}
