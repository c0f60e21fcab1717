#pragma once

#include <cstdint>

#include "VICResolutionClass.h"

// One short video descriptor: a video code of the VIC table and the native flag, which codes 1 to
// 64 carry in bit 7.
class TVResolutionClass : public VICResolutionClass {
public:
    TVResolutionClass();

    bool Read(const uint8_t* data, int32_t size) override;
    bool Write(uint8_t* data, int32_t size) const override;

    bool GetNative() const { return Native; }
    void SetNative(bool flag);
    bool IsNativeAllowed() const { return !IsCodeValid() || IsNativeCode(Code); }

protected:
    void CodeChanged() override;

private:
    static bool IsNativeCode(int32_t code) { return code >= 1 && code <= 64; }

    bool Native = false;
};
