#pragma once

#include <cstdint>

#include "ui/TAddDataForm.h"

// "Add Data Block" for a CEA-861 block: one type per kind with a dialog of its own, in the order of
// ItemDialogRoutes::CEAData.
class TAddCEADataForm : public TAddDataForm {
public:
    explicit TAddCEADataForm(int32_t freeBytes);
};
