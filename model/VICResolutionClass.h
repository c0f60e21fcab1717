#pragma once

#include <cstdint>

#include "ItemClass.h"
#include "ResolutionTables.h"

// One video code, chosen by mode and format from a grid of codes or typed under "Other resolution".
// Reads and writes the code as one byte.
class VICResolutionClass : public ItemClass {
public:
    bool Read(const uint8_t* data, int32_t size) override;
    bool Write(uint8_t* data, int32_t size) const override;

    bool GetText(char* buffer, int32_t size) const;
    bool GetModeText(int32_t row, char* buffer, int32_t size) const;
    bool GetFormatText(int32_t column, char* buffer, int32_t size) const;

    int32_t GetMode() const { return IsModeValid() ? Mode : -1; }
    void SetMode(int32_t row);
    int32_t GetFormat() const { return IsFormatValid() ? Format : -1; }
    void SetFormat(int32_t column);
    int32_t GetCode() const { return Code; }
    void SetCode(int32_t value);

    bool IsModeValid() const { return Mode >= 0 && Mode < Tables->ModeCount; }
    bool IsFormatValid() const;
    bool IsCodeValid() const { return Code >= 0 && Code <= 255; }
    bool IsValid() const { return IsModeValid() && IsCodeValid(); }
    bool IsOther() const { return Mode == OtherMode(); }
    bool IsPrimary() const { return IsCodeValid() && Entry(Code).Primary == PrimaryCode; }

protected:
    VICResolutionClass(const ResolutionTables& tables, int32_t code);

    // Takes the code and finds its mode and format; a code in no row is an other resolution.
    void SelectCode(int32_t code);
    // Called at the end of every setter.
    virtual void CodeChanged() {}

    int32_t Mode = 0;
    int32_t Format = 0;
    int32_t Code;
    int32_t OtherCode;

private:
    int32_t OtherMode() const { return Tables->ModeCount - 1; }
    int32_t Cell(int32_t row, int32_t column) const {
        return Tables->Modes[row * Tables->FormatCount + column];
    }
    const VICEntry& Entry(int32_t code) const;

    const ResolutionTables* Tables;
};
