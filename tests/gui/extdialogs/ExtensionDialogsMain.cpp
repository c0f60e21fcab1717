// Opens the extension block dialog on one block, as the main window does, for the tests that drive
// it: veltrane_gui_extension BLOCK-FILE OUTPUT-FILE, BLOCK-FILE being 128 bytes or "new". The
// template resolution is 1920x1080 at 60 Hz, the display's product ID ABC1234 and serial ID 12345.
// On OK the block's encoding is written to OUTPUT-FILE and the exit code is 1; on Cancel nothing is
// written and the exit code is 2; a failure gives 3.
#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "model/DetailedResolutionClass.h"
#include "model/ExtensionBlockClass.h"
#include "model/PropertiesClass.h"
#include "ui/TExtensionBlockForm.h"

namespace {

constexpr int32_t OkCode = 1;
constexpr int32_t CancelCode = 2;
constexpr int32_t FailureCode = 3;

// 1920x1080 at 60 Hz, 148.5 MHz, as a detailed timing descriptor.
constexpr uint8_t TemplateDescriptor[DetailedResolutionClass::DescriptorSize] = {
    0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58,
    0x2C, 0x45, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1E};

bool ReadBlock(const char* path, ExtensionBlockClass& block) {
    if (lstrcmpA(path, "new") == 0) return true;
    EDIDLayout::BlockBytes bytes = {};
    FILE* file = fopen(path, "rb");
    if (file == nullptr) return false;
    const size_t read = fread(bytes.data(), 1, bytes.size(), file);
    fclose(file);
    return read == bytes.size() && block.Read(bytes.data(), EDIDLayout::BlockSize);
}

bool WriteBlock(const char* path, const ExtensionBlockClass& block) {
    EDIDLayout::BlockBytes bytes = {};
    if (!block.Write(bytes.data(), EDIDLayout::BlockSize)) return false;
    FILE* file = fopen(path, "wb");
    if (file == nullptr) return false;
    const size_t written = fwrite(bytes.data(), 1, bytes.size(), file);
    return fclose(file) == 0 && written == bytes.size();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc != 3) return FailureCode;
    ExtensionBlockClass block;
    DetailedResolutionClass resolution;
    PropertiesClass properties;
    properties.SetProductID("ABC1234");
    properties.SetSerialID(12345);
    if (!ReadBlock(__argv[1], block) || !resolution.Read(TemplateDescriptor, sizeof(TemplateDescriptor)))
        return FailureCode;
    TExtensionBlockForm form(block, resolution, properties);
    const INT_PTR result = form.ShowModal(nullptr);
    if (result == IDCANCEL) return CancelCode;
    return result == IDOK && WriteBlock(__argv[2], block) ? OkCode : FailureCode;
}
