// The file operations of DisplayClass, defined here because files build on displays.

#include <cstring>

#include "displays/DisplayClass.h"
#include "files/ByteStreamClass.h"
#include "files/FileReaderClass.h"
#include "files/FileWriterClass.h"
#include "files/ImportTargetClass.h"
#include "model/ExtensionBlockListClass.h"

namespace {

constexpr int32_t BlockSize = DisplayClass::BlockSize;
constexpr int32_t ExtensionCountByte = ImportTargetClass::ExtensionCountByte;
constexpr int32_t ChecksumByte = BlockSize - 1;

// The monitor had extension blocks: the driver file installs an empty CEA-861 block 1, as the
// override does.
void AddEmptyInfBlock(DisplayClass::Image& image) {
    image[ExtensionCountByte] = 1;
    image[ChecksumByte]--;
    ExtensionBlockListClass().WriteEmptyBlock(image.data() + BlockSize, BlockSize);
}

}  // namespace

bool DisplayClass::Import(const char* path, bool complete) {
    ByteStreamClass input;
    if (!input.Open(path)) return false;
    const Image before = EditEDID;
    EncodeLists();
    EditEDID[ExtensionCountByte] = 0;
    ImportTargetClass target(EditEDID.data(), Properties, complete);
    if (!FileReaderClass::Read(input, target)) {
        EditEDID = before;
        return false;
    }
    input.Close();
    Normalize(EditEDID.data(), true);
    DecodeLists();
    return true;
}

bool DisplayClass::Export(const char* path, int32_t format, const char* modelName) {
    EncodeLists();
    Properties.Encode(EditEDID.data());
    UpdateChecksums();
    Image image = EditEDID;
    if (format == FileWriterClass::InfFormat && image[ExtensionCountByte] == 0 &&
        Properties.GetExtensionCount() != 0)
        AddEmptyInfBlock(image);
    return FileWriterClass::Write(path, format, image.data(), Properties.GetProductID(), modelName);
}
