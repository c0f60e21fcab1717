/*
 * Reads and shows integers in edit fields through the form's own text, parsing and colour methods.
 */
#include "IntField.h"

#include "TCommonForm.h"

namespace IntField {

int32_t Read(const TCommonForm& form, int32_t id) {
    char text[32];
    form.GetText(id, text, sizeof(text));
    return TCommonForm::ParseInt(text);
}

void Show(TCommonForm& form, int32_t id, int32_t value, bool enabled, bool valid) {
    char text[32];
    TCommonForm::FormatInt(value, text, sizeof(text));
    // Disabling a focused field moves the focus on, and SetFieldText skips a field with the focus,
    // so Enable comes first.
    form.Enable(id, enabled);
    form.SetFieldText(id, text);
    form.SetFieldColours(id, enabled, valid);
}

}  // namespace IntField
