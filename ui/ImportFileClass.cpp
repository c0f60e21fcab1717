#include "ImportFileClass.h"

#include <memory>

#include "files/ByteStreamClass.h"

const char* ImportFileClass::Read(const wchar_t* path) {
    Bytes.clear();
    const std::unique_ptr<void, decltype(&CloseHandle)> file(
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                    nullptr),
        &CloseHandle);
    if (file.get() == INVALID_HANDLE_VALUE) return "cannot be opened";
    LARGE_INTEGER size = {};
    if (GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileSizeEx(file.get(), &size))
        return "cannot be opened";
    if (size.QuadPart > static_cast<LONGLONG>(ByteStreamClass::MaxFileSize)) return "larger than 4 MiB";
    Bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    if (!Bytes.empty() &&
        (!ReadFile(file.get(), Bytes.data(), static_cast<DWORD>(Bytes.size()), &read, nullptr) ||
         read != Bytes.size()))
        return "cannot be read";
    return nullptr;
}
