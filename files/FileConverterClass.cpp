#include "FileConverterClass.h"

#include "DefaultDisplayClass.h"
#include "FileNameClass.h"
#include "FileWriterClass.h"

FileConverterClass::Result FileConverterClass::Convert(const char* in, const char* out, int32_t format,
                                                       const char* modelName, bool complete) {
    DefaultDisplayClass display;
    if (!display.IsLoaded() || !display.GetDisplay().Import(in, complete)) return ImportFailed;
    char name[DisplayClass::TextSize];
    if (modelName == nullptr) {
        FileNameClass::GetModelName(out, name, sizeof name);
        modelName = name;
    }
    return display.GetDisplay().Export(out, format, modelName) ? Converted : WriteFailed;
}

int32_t FileConverterClass::FindFormat(const char* formatName, const char* out) {
    if (formatName != nullptr) return FileWriterClass::FindFormat(formatName);
    return FileWriterClass::FindFormat(FileNameClass::GetExtension(out));
}
