// Opens one dialog on an item as its callers do (on a copy, written back only on OK) and writes the
// item afterwards to a file, for the tests that drive the dialogs.
// Usage: veltrane_gui_dialogs OUTPUT KIND [HEX]
//   KIND: properties, descriptor or displayid (a detailed resolution of that type, read from HEX),
//   standard (a standard resolution, read from HEX). Exit code: the dialog's result.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/Blank.h"
#include "model/DetailedResolutionClass.h"
#include "model/PropertiesClass.h"
#include "model/StandardResolutionClass.h"
#include "ui/TDetailedResolutionForm.h"
#include "ui/TPropertiesForm.h"
#include "ui/TStandardResolutionForm.h"
#include "ui/framework/ApplicationClass.h"

namespace {

// Takes the digits in pairs, so a single digit left over at the end is dropped: "0A1F3" gives the
// bytes 0A 1F. A null text gives no bytes, and the callers then skip Read and keep the item as
// constructed.
std::vector<uint8_t> FromHex(const char* hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; hex != nullptr && hex[i] != '\0' && hex[i + 1] != '\0'; i += 2) {
        const char pair[3] = {hex[i], hex[i + 1], '\0'};
        bytes.push_back(static_cast<uint8_t>(std::strtoul(pair, nullptr, 16)));
    }
    return bytes;
}

std::string ToHex(const std::vector<uint8_t>& bytes) {
    std::string hex;
    // Room for two digits and the terminating null; the width in %02X keeps the leading zero, so
    // 10 becomes "0A" and each byte takes exactly two characters.
    char pair[3];
    for (uint8_t byte : bytes) {
        snprintf(pair, sizeof(pair), "%02X", byte);
        hex += pair;
    }
    return hex;
}

// The encoding of an item, or "invalid" when it does not encode.
std::string Encode(const ItemClass& item, int32_t size) {
    // Write gets the exact size of the encoding, so the caller must pass the one that belongs to
    // the item's type.
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    return item.Write(bytes.data(), size) ? ToHex(bytes) : "invalid";
}

// The dialog on a copy of the item; the copy replaces the item on OK.
template <class Form, class Item>
INT_PTR Edit(Item& item) {
    // Declared before the form, so the copy outlives the form that works on it. A result other
    // than IDOK leaves the caller's item untouched.
    Item copy = item;
    Form form(copy);
    const INT_PTR result = form.ShowModal(nullptr);
    if (result == IDOK) item = copy;
    return result;
}

// Keeps the Blank marker apart from a real number, so a test can tell an emptied field from a
// value.
std::string FormatValue(int64_t value) { return value == Blank ? "blank" : std::to_string(value); }

INT_PTR EditProperties(std::string& out) {
    // Starts from fixed values instead of HEX. They are read back after the dialog has closed, so
    // the output after Cancel describes the item as it was set up here.
    PropertiesClass properties;
    properties.SetDefaultProductID("VLT0001");
    properties.SetProductID("VLT0001");
    properties.SetSerialID(12345);
    properties.SetName("Test monitor");
    properties.SetSerialNumber("SN42");
    properties.SetMinVRate(50);
    properties.SetMaxVRate(75);
    properties.SetMinHRate(30);
    properties.SetMaxHRate(83);
    properties.SetMaxPClock(170);
    const INT_PTR result = Edit<TPropertiesForm>(properties);
    out = "ProductID=" + std::string(properties.GetProductID()) +
          "\nSerialID=" + FormatValue(properties.GetSerialID()) + "\nName=" + properties.GetName() +
          "\nIncludeName=" + std::to_string(properties.GetIncludeName()) +
          "\nSerialNumber=" + properties.GetSerialNumber() +
          "\nIncludeSerialNumber=" + std::to_string(properties.GetIncludeSerialNumber()) +
          "\nRange=" + FormatValue(properties.GetMinVRate()) + "," + FormatValue(properties.GetMaxVRate()) +
          "," + FormatValue(properties.GetMinHRate()) + "," + FormatValue(properties.GetMaxHRate()) + "," +
          FormatValue(properties.GetMaxPClock()) +
          "\nIncludeRangeLimits=" + std::to_string(properties.GetIncludeRangeLimits()) + "\n";
    return result;
}

INT_PTR EditDetailed(int32_t type, const char* hex, std::string& out) {
    DetailedResolutionClass resolution(type);
    const std::vector<uint8_t> bytes = FromHex(hex);
    // Bytes that Read refuses end the run before a dialog opens. The output text is still empty
    // then, and WinMain writes an empty file.
    if (!bytes.empty() && !resolution.Read(bytes.data(), static_cast<int32_t>(bytes.size()))) return -1;
    const INT_PTR result = Edit<TDetailedResolutionForm>(resolution);
    // The preset word is what the output shows if GetText leaves the buffer alone.
    char text[256] = "invalid";
    resolution.GetText(text, sizeof(text), "-");
    // The two types encode to different lengths, and Encode needs the one that matches the type
    // the resolution was constructed with.
    const int32_t size = type == DetailedResolutionClass::DisplayIdType
                             ? DetailedResolutionClass::DisplayIdSize
                             : DetailedResolutionClass::DescriptorSize;
    out = "Text=" + std::string(text) + "\nBytes=" + Encode(resolution, size) + "\n";
    return result;
}

INT_PTR EditStandard(const char* hex, std::string& out) {
    StandardResolutionClass resolution;
    const std::vector<uint8_t> bytes = FromHex(hex);
    if (!bytes.empty() && !resolution.Read(bytes.data(), static_cast<int32_t>(bytes.size()))) return -1;
    const INT_PTR result = Edit<TStandardResolutionForm>(resolution);
    char text[256] = "invalid";
    resolution.GetText(text, sizeof(text));
    // A standard resolution is encoded in 2 bytes, so a valid one prints four hex digits.
    out = "Text=" + std::string(text) + "\nBytes=" + Encode(resolution, 2) + "\n";
    return result;
}

// An unknown kind gives -1, the same result as HEX that cannot be read.
INT_PTR EditKind(const std::string& kind, const char* hex, std::string& out) {
    if (kind == "properties") return EditProperties(out);
    if (kind == "descriptor") return EditDetailed(DetailedResolutionClass::DescriptorType, hex, out);
    if (kind == "displayid") return EditDetailed(DetailedResolutionClass::DisplayIdType, hex, out);
    if (kind == "standard") return EditStandard(hex, out);
    return -1;
}

}  // namespace

// Uses __argc and __argv because WinMain receives its command line as one unsplit string. The
// dialog's result becomes the exit code, for example 1 for IDOK and 2 for IDCANCEL.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    Application.Initialize("Veltrane", 1, __argv);
    if (__argc < 3) return -1;
    std::string out;
    const INT_PTR result = EditKind(__argv[2], __argc > 3 ? __argv[3] : nullptr, out);
    // Binary mode keeps each "\n" a single byte, where text mode would write a carriage return
    // before it.
    FILE* file = std::fopen(__argv[1], "wb");
    if (file == nullptr) return -1;
    std::fputs(out.c_str(), file);
    std::fclose(file);
    return static_cast<int>(result);
}
