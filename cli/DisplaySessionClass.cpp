#include "DisplaySessionClass.h"

#include "cli/TerminalTextClass.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/InputClass.h"
#include "displays/AtomicFileClass.h"
#ifdef _WIN32
#include "displays/win32/SystemLibraryLoaderClass.h"
#include "displays/win32/WindowsRegistryClass.h"
#else
#include "displays/NoLibraryLoaderClass.h"
#endif
#include "files/EDIDFilesClass.h"
#include "model/TextCase.h"

namespace {

#ifdef _WIN32
std::unique_ptr<RegistryClass> MakeSystemRegistry() { return std::make_unique<WindowsRegistryClass>(); }
using VendorLibraryLoaderClass = SystemLibraryLoaderClass;
#else
// No system registry and no vendor library exist outside Windows.
std::unique_ptr<RegistryClass> MakeSystemRegistry() { return nullptr; }
using VendorLibraryLoaderClass = NoLibraryLoaderClass;
#endif

// A path names no file to open, so that every write of the log is skipped.
constexpr char NoLogPath[] = "";

// Reports a failed save as the window does; 1.
int SaveFailed() {
    fprintf(stderr, "An error occurred while saving. Not all changes were saved.\n");
    return 1;
}

}  // namespace

DisplaySessionClass::DisplaySessionClass(const char* registryPath, Log log, Access access)
    : RegistryPath(registryPath),
      FileAccess(access),
      Libraries(std::make_unique<VendorLibraryLoaderClass>()),
      DiagnosticLog(log == Log::TestLog ? DiagnosticLogClass() : DiagnosticLogClass(NoLogPath)) {}

int DisplaySessionClass::OpenRegistry() {
    if (RegistryPath == nullptr) {
        SystemRegistry = MakeSystemRegistry();
        if (SystemRegistry != nullptr) return 0;
        fprintf(stderr,
                "veltrane-cli: this build has no system registry; name a file with --registry FILE.reg\n");
        return 2;
    }
    return ReadRegistryFile();
}

// Locks the file when the command may change it, then reads it and applies its keys.
int DisplaySessionClass::ReadRegistryFile() {
    const InputFileClass::Result kind = InputFileClass::Check(RegistryPath, RegistryFileClass::MaxFileSize);
    if (kind == InputFileClass::Result::Read && FileAccess == Access::Change &&
        !Lock.Acquire(RegistryPath, LockTimeoutMilliseconds)) {
        fprintf(stderr,
                "veltrane-cli: cannot lock the registry file %s: another command is still changing it, or "
                "its lock file cannot be made beside it\n",
                RegistryPath);
        return 1;
    }
    const std::string unreadable = std::string("veltrane-cli: cannot read the registry file ") + RegistryPath;
    InputClass input;
    if (const int status = input.Read(RegistryPath, RegistryFileClass::MaxFileSize, unreadable.c_str()))
        return status;
    if (!File.Read(input.GetData(), input.GetSize()) || !File.Apply(FileRegistry)) {
        fprintf(stderr, "%s\n", unreadable.c_str());
        return 1;
    }
    // Only a command that may change the file compares the keys it saves with these.
    if (FileAccess == Access::Change) Loaded.Capture(FileRegistry);
    return 0;
}

int DisplaySessionClass::Load() {
    if (const int status = OpenRegistry()) return status;
    RegistryClass& registry = SystemRegistry != nullptr ? *SystemRegistry : FileRegistry;
    Displays = std::make_unique<DisplayListClass>(registry, *Libraries, EDIDFiles, DiagnosticLog);
    if (!Displays->Load()) {
        fprintf(stderr, "Failed to load displays from the registry.\n");
        return 1;
    }
    if (Displays->GetCount() == 0) {
        fprintf(stderr, "No displays found in the registry.\n");
        return 1;
    }
    return 0;
}

void DisplaySessionClass::GetName(const DisplayClass& display, char (&name)[NameSize]) {
    snprintf(name, sizeof name, "%s\\%s", display.GetDeviceName(), display.GetInstanceName());
}

int DisplaySessionClass::List() const {
    char line[DisplayClass::TextSize];
    for (int32_t i = 0; Displays->GetText(i, line, sizeof line); i++) {
        char name[NameSize];
        GetName(*Displays->Get(i), name);
        printf("%d\t%s\t%s\n", static_cast<int>(i), TerminalTextClass::Escape(name).c_str(),
               TerminalTextClass::Escape(line).c_str());
    }
    return 0;
}

int DisplaySessionClass::Find(const char* name, DisplayClass*& display) {
    display = Displays->Get(ParseIndex(name));
    for (int32_t i = 0; display == nullptr && i < Displays->GetCount(); i++) {
        char candidate[NameSize];
        GetName(*Displays->Get(i), candidate);
        // Names compare as the registry compares them, without regard to the case of letters.
        if (EqualsIgnoringCase(candidate, name)) display = Displays->Get(i);
    }
    if (display != nullptr) return 0;
    fprintf(stderr, "veltrane-cli: no display %s; give its index or DEVICE\\INSTANCE as list shows them\n",
            name);
    return 2;
}

int DisplaySessionClass::Save() {
    if (!Displays->Save()) return SaveFailed();
    return RegistryPath == nullptr ? 0 : WriteBack();
}

// Replaces the .reg file with the keys as saved, unless saving left them as they were.
int DisplaySessionClass::WriteBack() {
    RegistryFileClass saved;
    saved.Capture(FileRegistry);
    if (saved.GetSections() == Loaded.GetSections()) return 0;
    std::vector<uint8_t> bytes;
    if (!File.Update(FileRegistry, bytes) ||
        !AtomicFileClass::Replace(RegistryPath, bytes.data(), bytes.size()))
        return SaveFailed();
    return 0;
}
