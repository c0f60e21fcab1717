// The file operations of DisplayClass, defined here because files build on displays.

#include "displays/DisplayClass.h"
#include "files/ByteStreamClass.h"
#include "files/FileReaderClass.h"
#include "files/FileWriterClass.h"
#include "files/ImportTargetClass.h"
#include "model/EDIDLayout.h"

namespace {

using EDIDLayout::ExtensionCountByte;

}  // namespace

bool DisplayClass::Import(const char* path, bool complete) {
    ByteStreamClass input;
    return input.Open(path) && Import(input, complete);
}

bool DisplayClass::Import(const uint8_t* data, size_t size, bool complete) {
    ByteStreamClass input(data, size);
    return Import(input, complete);
}

bool DisplayClass::Import(ByteStreamClass& input, bool complete) {
    const Image before = EditEDID;
    EncodeLists();
    EditEDID[ExtensionCountByte] = 0;
    ImportTargetClass target(EditEDID.data(), Properties, complete);
    if (!FileReaderClass::Read(input, target)) {
        EditEDID = before;
        return false;
    }
    Normalize(EditEDID.data(), true);
    DecodeLists();
    return true;
}

const DisplayClass::Image& DisplayClass::EncodeEDID() {
    EncodeLists();
    Properties.Encode(EditEDID.data());
    UpdateChecksums();
    return EditEDID;
}

// The driver file installs the blocks as the override does, so it gets the override's empty
// CEA-861 block when the monitor had extension blocks; the next encoding starts from the lists again.
bool DisplayClass::Export(const char* path, int32_t format, const char* modelName) {
    EncodeEDID();
    if (format == FileWriterClass::InfFormat && EditEDID[ExtensionCountByte] == 0 &&
        Properties.GetExtensionCount() != 0)
        AddEmptyExtensionBlock();
    return FileWriterClass::Write(path, format, EditEDID.data(), Properties.GetProductID(), modelName);
}
