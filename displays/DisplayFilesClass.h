#pragma once

#include <cstddef>
#include <cstdint>

class ByteStreamClass;
class PropertiesClass;

// The EDID files of a display: reading a file into a 512-byte image and its properties, and writing
// an image as a file. Declared here and implemented with the file formats, which build on displays.
class DisplayFilesClass {
public:
    virtual ~DisplayFilesClass() = default;

    // Reads the blocks of an open stream into image and properties; only bytes 35 to 127 of the base
    // block unless complete. False when the file holds no EDID; image may have changed then.
    virtual bool Read(ByteStreamClass& input, bool complete, uint8_t* image,
                      PropertiesClass& properties) const = 0;
    // The same for the file at path, and for the bytes of a file held in memory.
    virtual bool ReadFile(const char* path, bool complete, uint8_t* image,
                          PropertiesClass& properties) const = 0;
    virtual bool ReadBytes(const uint8_t* data, size_t size, bool complete, uint8_t* image,
                           PropertiesClass& properties) const = 0;
    // Whether format is the monitor driver file, which installs the blocks as the override does.
    virtual bool IsDriverFormat(int32_t format) const = 0;
    // Writes image in format as the file at path; true when every byte was stored.
    virtual bool Write(const char* path, int32_t format, const uint8_t* image, const char* productID,
                       const char* modelName) const = 0;
};
