#include "VICResolutionClass.h"

#include <cstdio>

#include "Blank.h"

namespace {

constexpr VICEntry NoFormat{};

}  // namespace

VICResolutionClass::VICResolutionClass(const ResolutionTables& tables, int32_t code) : Tables(&tables) {
    SelectCode(code);
}

const VICEntry& VICResolutionClass::Entry(int32_t code) const {
    return code >= 0 && code < Tables->EntryCount ? Tables->Entries[code] : NoFormat;
}

void VICResolutionClass::SelectCode(int32_t code) {
    Code = code;
    for (int32_t row = 0; row < OtherMode(); row++) {
        for (int32_t column = 0; column < Tables->FormatCount && Cell(row, column) != 0; column++) {
            if (Cell(row, column) == code) {
                Mode = row;
                Format = column;
                OtherCode = Blank;
                return;
            }
        }
    }
    Mode = OtherMode();
    Format = Blank;
    OtherCode = code;
}

bool VICResolutionClass::Read(const uint8_t* data, int32_t size) {
    if (data == nullptr || size < 1) return false;
    SelectCode(data[0]);
    return true;
}

bool VICResolutionClass::Write(uint8_t* data, int32_t size) const {
    if (data == nullptr || size < 1 || !IsValid()) return false;
    data[0] = static_cast<uint8_t>(Code);
    return true;
}

bool VICResolutionClass::IsFormatValid() const {
    return IsModeValid() && Format >= 0 && Format < Tables->FormatCount && Cell(Mode, Format) != 0;
}

bool VICResolutionClass::GetText(char* buffer, int32_t size) const {
    if (buffer == nullptr || size < 1 || !IsValid()) return false;
    const VICEntry& entry = Entry(Code);
    if (entry.Width == 0) {
        snprintf(buffer, static_cast<size_t>(size), "Other (%d)", Code);
    } else {
        snprintf(buffer, static_cast<size_t>(size), "%dx%d%s (%s) @ %d Hz", entry.Width, entry.Height,
                 entry.Interlaced == InterlacedScan ? "i" : "", entry.GetAspectLabel(), entry.Rate);
    }
    return true;
}

bool VICResolutionClass::GetModeText(int32_t row, char* buffer, int32_t size) const {
    if (buffer == nullptr || size < 1 || row < 0 || row >= Tables->ModeCount) return false;
    const VICEntry& entry = Entry(Cell(row, 0));
    if (entry.Width == 0) {
        snprintf(buffer, static_cast<size_t>(size), "Other resolution");
    } else {
        snprintf(buffer, static_cast<size_t>(size), "%dx%d%s", entry.Width, entry.Height,
                 entry.Interlaced == InterlacedScan ? "i" : "");
    }
    return true;
}

bool VICResolutionClass::GetFormatText(int32_t column, char* buffer, int32_t size) const {
    if (buffer == nullptr || size < 1 || !IsModeValid() || column < 0 || column >= Tables->FormatCount)
        return false;
    const int32_t code = Cell(Mode, column);
    if (code == 0) return false;
    const VICEntry& entry = Entry(code);
    snprintf(buffer, static_cast<size_t>(size), "%d Hz (%s)", entry.Rate, entry.GetAspectLabel());
    return true;
}

void VICResolutionClass::SetMode(int32_t row) {
    if (row != Mode) {
        Mode = row;
        Format = Blank;
        Code = IsOther() ? OtherCode : Blank;
    }
    CodeChanged();
}

void VICResolutionClass::SetFormat(int32_t column) {
    Format = column;
    Code = IsFormatValid() ? Cell(Mode, Format) : Blank;
    CodeChanged();
}

void VICResolutionClass::SetCode(int32_t value) {
    Code = OtherCode = value;
    CodeChanged();
}
