#pragma once

#include <cstdint>

#include "Blank.h"
#include "ItemClass.h"

// One standard timing: a 2-byte code of width, aspect ratio and refresh rate.
class StandardResolutionClass : public ItemClass {
public:
    static constexpr int32_t CommonModeCount = 20;
    static constexpr int32_t OtherModeIndex = CommonModeCount;

    // Decodes any code, even one outside the limits; false only for null data or fewer than 2 bytes.
    bool Read(const uint8_t* data, int32_t size) override;
    // Encodes the code; false for null data, fewer than 2 bytes or a resolution that is not valid.
    bool Write(uint8_t* data, int32_t size) const override;

    bool IsValid() const;
    bool IsValidModeIndex() const;
    bool IsValidAspect() const;
    bool IsValidWidth() const;
    bool IsValidRate() const;

    // "%dx%d (%d:%d) @ %d Hz"; false if the resolution is not valid.
    bool GetText(char* out, int32_t outSize) const;
    // The row of the mode list for index 0 ... 20; false outside.
    static bool GetModeText(int32_t index, char* out, int32_t outSize);

    // ModeIndex, or -1 outside 0 ... 20.
    int32_t GetModeIndex() const;
    // Takes aspect, width and height from the table, from the other values (20) or Blank (outside).
    void SetModeIndex(int32_t index);
    int32_t GetAspect() const { return Aspect; }
    int32_t GetWidth() const { return Width; }
    void SetWidth(int32_t value);
    int32_t GetHeight() const { return Height; }
    void SetHeight(int32_t value);
    int32_t GetRate() const { return Rate; }
    void SetRate(int32_t value) { Rate = value; }
    // Aspect and OtherAspect = the first aspect code that gives Height from Width, or Blank.
    void FindAspect();

    bool IsCommonMode() const { return ModeIndex >= 0 && ModeIndex < CommonModeCount; }
    bool IsOtherMode() const { return ModeIndex == OtherModeIndex; }

private:
    void SetSize(int32_t aspect, int32_t width, int32_t height);

    int32_t ModeIndex = 0;
    int32_t Aspect = 1;
    int32_t Width = 640;
    int32_t Height = 480;
    int32_t OtherAspect = Blank;
    int32_t OtherWidth = Blank;
    int32_t OtherHeight = Blank;
    int32_t Rate = 60;
};
