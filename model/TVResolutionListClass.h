#pragma once

#include <cstdint>

#include "ItemClass.h"
#include "ListClass.h"

// The short video descriptors of one Video Data Block, or of one YCbCr 4:2:0 Video Data Block
// while Is420 is set; the extended tag byte of the latter takes one byte of the budget.
class TVResolutionListClass : public ListClass, public ItemClass {
public:
    TVResolutionListClass();

    bool SaveState() override;
    bool CanReset() const override;
    bool Reset() override;
    bool CanUndoReset() const override;
    bool UndoReset() override;

    // The whole data block, header included, within room bytes.
    bool Read(const uint8_t* data, int32_t room) override;
    bool Write(uint8_t* data, int32_t room) const override;

    bool CanToggle420() const;
    bool Get420() const { return Is420; }
    bool Set420(bool flag);

private:
    int32_t HeaderLength() const { return 1 + Is420; }
    // Moves the byte budget, which is also the count limit, within 0 to CountLimit.
    void MoveBudget(int32_t delta);
    void SetBudget(int32_t budget);

    bool Is420 = false;
    bool SavedIs420 = false;
    bool ReplacedIs420 = false;
};
