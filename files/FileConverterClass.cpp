/*
 * Converts by importing into a display made for that one call and exporting from it, so nothing
 * carries over between conversions. The two Convert functions differ only in their input and share
 * Export. A failed import returns before anything is written to out.
 */
#include "FileConverterClass.h"

#include "DefaultDisplayClass.h"
#include "FileNameClass.h"
#include "FileWriterClass.h"

FileConverterClass::Result FileConverterClass::Convert(const char* in, const char* out, int32_t format,
                                                       const char* modelName, bool complete) {
    DefaultDisplayClass display;
    if (!display.IsLoaded() || !display.GetDisplay().Import(in, complete)) return ImportFailed;
    return Export(display.GetDisplay(), out, format, modelName);
}

FileConverterClass::Result FileConverterClass::Convert(const uint8_t* data, size_t size, const char* out,
                                                       int32_t format, const char* modelName, bool complete) {
    DefaultDisplayClass display;
    if (!display.IsLoaded() || !display.GetDisplay().Import(data, size, complete)) return ImportFailed;
    return Export(display.GetDisplay(), out, format, modelName);
}

FileConverterClass::Result FileConverterClass::Export(DisplayClass& display, const char* out, int32_t format,
                                                      const char* modelName) {
    char name[DisplayClass::TextSize];
    if (modelName == nullptr) {
        // An out of "out/Panel.inf" names the model "Panel". The buffer lives in this function
        // because modelName points into it until the export returns.
        FileNameClass::GetModelName(out, name, sizeof name);
        modelName = name;
    }
    return display.Export(out, format, modelName) ? Converted : WriteFailed;
}

int32_t FileConverterClass::FindFormat(const char* formatName, const char* out) {
    // A given format name decides alone: an unknown one yields 0 even when the extension of out
    // would match a format.
    if (formatName != nullptr) return FileWriterClass::FindFormat(formatName);
    return FileWriterClass::FindFormat(FileNameClass::GetExtension(out));
}
