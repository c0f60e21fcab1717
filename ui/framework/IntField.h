#pragma once

#include <cstdint>

class TCommonForm;

// Integer edit fields: the leading decimal integer of the text (Blank when there is none), and the
// value shown as decimal text (empty for Blank) in the colours of its validity.
namespace IntField {

int32_t Read(const TCommonForm& form, int32_t id);
// Enables the field, colours it by the field-colour rule and, unless it has the focus, shows value.
void Show(TCommonForm& form, int32_t id, int32_t value, bool enabled, bool valid);

}  // namespace IntField
