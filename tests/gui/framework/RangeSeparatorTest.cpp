/*
 * Opens two real forms, reads the separator labels from their windows and compares each with the
 * text that TCommonForm supplies.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "model/FreeSyncRangeClass.h"
#include "model/PropertiesClass.h"
#include "ui/DataBlockDialogIds.h"
#include "ui/PropertiesControlIds.h"
#include "ui/TFreeSyncRangeForm.h"
#include "ui/TPropertiesForm.h"

// Every range shows the same separator between its two values: the minus text of the code page.
TEST(RangeSeparator, TheFreeSyncRangeAndThePropertiesRatesShowTheSameOne) {
    // Creates the window anew for each label and destroys it after reading, so the properties form
    // goes through this twice. EXPECT_TRUE is used since ASSERT_TRUE cannot stand in a lambda that
    // returns a value.
    const auto shown = [](TCommonForm& form, int32_t id) {
        EXPECT_TRUE(form.CreateMain());
        form.Show();
        char text[16] = "";
        form.GetText(id, text, sizeof(text));
        DestroyWindow(form.GetHandle());
        return std::string(text);
    };
    FreeSyncRangeClass range;
    TFreeSyncRangeForm freeSync(range);
    PropertiesClass properties;
    TPropertiesForm propertiesForm(properties);
    EXPECT_EQ(shown(freeSync, FreeSyncRangeIds::DashLabel), TCommonForm::GetMinusText());
    EXPECT_EQ(shown(propertiesForm, PropertiesControlIds::VRateDash), TCommonForm::GetMinusText());
    EXPECT_EQ(shown(propertiesForm, PropertiesControlIds::HRateDash), TCommonForm::GetMinusText());
}
