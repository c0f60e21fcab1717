/*
 * Keeps a video code and its place in a grid of modes (rows) and formats (columns) in step.
 * SetMode and SetFormat derive the code from the grid, while SelectCode goes the other way and
 * searches the grid for a given code. The last row holds no fixed choice but the typed code, and
 * Blank marks a value that is not chosen. Every setter ends in CodeChanged, which a subclass can
 * override; Read does not call it.
 */
#include "VICResolutionClass.h"

#include "Blank.h"
#include "TextFormat.h"

namespace {

// Returned for codes outside the table, so Entry can always give a reference and callers need only
// test for width 0.
constexpr VICEntry NoFormat{};

const char* ScanSuffix(const VICEntry& entry) { return entry.Interlaced == InterlacedScan ? "i" : ""; }

}  // namespace

VICResolutionClass::VICResolutionClass(const ResolutionTables& tables, int32_t code) : Tables(&tables) {
    SelectCode(code);
}

const VICEntry& VICResolutionClass::Entry(int32_t code) const {
    return code >= 0 && code < Tables->EntryCount ? Tables->Entries[code] : NoFormat;
}

void VICResolutionClass::SelectCode(int32_t code) {
    Code = code;
    // The last row is not searched. A cell of 0 ends a row early, so code 0 is never found and
    // becomes an other resolution.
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
    // IsValid limits Code to 0 to 255, so the cast below loses nothing.
    if (data == nullptr || size < 1 || !IsValid()) return false;
    data[0] = static_cast<uint8_t>(Code);
    return true;
}

bool VICResolutionClass::IsFormatValid() const {
    return IsModeValid() && Format >= 0 && Format < Tables->FormatCount && Cell(Mode, Format) != 0;
}

bool VICResolutionClass::GetText(char* buffer, int32_t size) const {
    if (!IsValid()) return false;
    const VICEntry& entry = Entry(Code);
    if (entry.Width == 0) return FormatText(buffer, size, "Other (%d)", Code);
    return FormatText(buffer, size, "%dx%d%s (%s) @ %d Hz", entry.Width, entry.Height, ScanSuffix(entry),
                      entry.GetAspectLabel(), entry.Rate);
}

bool VICResolutionClass::GetModeText(int32_t row, char* buffer, int32_t size) const {
    if (row < 0 || row >= Tables->ModeCount) return false;
    const VICEntry& entry = Entry(Cell(row, 0));
    if (entry.Width == 0) return FormatText(buffer, size, "Other resolution");
    return FormatText(buffer, size, "%dx%d%s", entry.Width, entry.Height, ScanSuffix(entry));
}

bool VICResolutionClass::GetFormatText(int32_t column, char* buffer, int32_t size) const {
    if (!IsModeValid() || column < 0 || column >= Tables->FormatCount || Cell(Mode, column) == 0)
        return false;
    const VICEntry& entry = Entry(Cell(Mode, column));
    return FormatText(buffer, size, "%d Hz (%s)", entry.Rate, entry.GetAspectLabel());
}

void VICResolutionClass::SetMode(int32_t row) {
    if (row != Mode) {
        Mode = row;
        Format = Blank;
        // OtherCode outlives a visit to the grid rows, so returning to the last row brings the
        // typed code back.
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
