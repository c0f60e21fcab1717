/*
 * Connects a display's file operations to the shared reader and writer. Input from a path or from
 * memory becomes a ByteStreamClass and ends in the same Read, so both go through the same layouts.
 */
#include "EDIDFilesClass.h"

#include "files/ByteStreamClass.h"
#include "files/FileReaderClass.h"
#include "files/FileWriterClass.h"
#include "files/ImportTargetClass.h"

bool EDIDFilesClass::Read(ByteStreamClass& input, bool complete, uint8_t* image,
                          PropertiesClass& properties) const {
    ImportTargetClass target(image, properties, complete);
    return FileReaderClass::Read(input, target);
}

bool EDIDFilesClass::ReadFile(const char* path, bool complete, uint8_t* image,
                              PropertiesClass& properties) const {
    ByteStreamClass input;
    // When the file does not open, Read is not reached, and image and properties stay as they
    // were. The local stream closes the file on return.
    return input.Open(path) && Read(input, complete, image, properties);
}

bool EDIDFilesClass::ReadBytes(const uint8_t* data, size_t size, bool complete, uint8_t* image,
                               PropertiesClass& properties) const {
    ByteStreamClass input(data, size);
    return Read(input, complete, image, properties);
}

bool EDIDFilesClass::IsDriverFormat(int32_t format) const { return format == FileWriterClass::InfFormat; }

bool EDIDFilesClass::Write(const char* path, int32_t format, const uint8_t* image, const char* productID,
                           const char* modelName) const {
    return FileWriterClass::Write(path, format, image, productID, modelName);
}
