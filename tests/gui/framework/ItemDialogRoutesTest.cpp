#include <gtest/gtest.h>

#include "model/CEADataListClass.h"
#include "ui/ItemDialogRoutes.h"

// The routes follow the kind table: one for each kind that has a dialog of its own, and every kind
// with an editor opens that editor's dialog.
TEST(ItemDialogRoutes, OneRoutePerKindWithADialogOfItsOwn) {
    using ItemDialogRoutes::CEAData;
    for (int32_t kind = CEADataListClass::Invalid; kind < CEADataListClass::KindCount; kind++) {
        SCOPED_TRACE(CEADataListClass::GetKindName(kind));
        const int32_t editor = CEADataListClass::GetKindEditor(kind);
        int32_t routes = 0;
        for (const ItemDialogRoutes::CEADataRoute& route : CEAData) routes += route.Kind == kind ? 1 : 0;
        EXPECT_EQ(routes, editor == kind && kind != CEADataListClass::Invalid ? 1 : 0);
        EXPECT_EQ(ItemDialogRoutes::FindCEAEditRoute(kind) != nullptr, editor != CEADataListClass::Invalid);
    }
    EXPECT_EQ(ItemDialogRoutes::FindCEAEditRoute(CEADataListClass::YCbCr420Resolutions), CEAData[0].Edit);
    EXPECT_EQ(CEAData[0].Kind, CEADataListClass::TVResolutions);
}
