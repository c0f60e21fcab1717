#pragma once

#include <cstdint>

#include "Blank.h"
#include "ItemClass.h"

// The FreeSync vendor-specific data block (identifier 00-00-1A): a refresh rate range between two
// bytes and a tail that are kept unchanged.
class FreeSyncRangeClass : public ItemClass {
public:
    static constexpr int32_t MaxExtraLength = 24;

    // Read and Write take the whole block, header included. Write puts 0 in place of an invalid
    // rate and refuses a room too small for the tail.
    bool Read(const uint8_t* data, int32_t size) override;
    bool Write(uint8_t* data, int32_t size) const override;

    // In Hz, or Blank; stored without checking.
    int32_t GetMinRefresh() const { return MinRefresh; }
    int32_t GetMaxRefresh() const { return MaxRefresh; }
    void SetMinRefresh(int32_t value) { MinRefresh = value; }
    void SetMaxRefresh(int32_t value) { MaxRefresh = value; }

    bool IsMinValid() const;
    bool IsMaxValid() const;
    bool IsValid() const;

private:
    int32_t MinRefresh = Blank;
    int32_t MaxRefresh = Blank;
    int32_t Byte4 = 1;
    int32_t Byte5 = 1;
    int32_t ExtraLength = 1;
    uint8_t ExtraBytes[MaxExtraLength] = {};
};
