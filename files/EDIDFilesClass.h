#pragma once

#include "displays/DisplayFilesClass.h"

// The EDID files of a display in the formats that the readers and FileWriterClass know.
class EDIDFilesClass : public DisplayFilesClass {
public:
    bool Read(ByteStreamClass& input, bool complete, uint8_t* image,
              PropertiesClass& properties) const override;
    bool ReadFile(const char* path, bool complete, uint8_t* image,
                  PropertiesClass& properties) const override;
    bool ReadBytes(const uint8_t* data, size_t size, bool complete, uint8_t* image,
                   PropertiesClass& properties) const override;
    bool IsDriverFormat(int32_t format) const override;
    bool Write(const char* path, int32_t format, const uint8_t* image, const char* productID,
               const char* modelName) const override;
};

// The file formats that every display is given; they hold no state.
inline const EDIDFilesClass EDIDFiles;
