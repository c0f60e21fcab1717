#include "DisplaySessionClass.h"

#include "cli/TerminalTextClass.h"

#include <cstdio>
#include <cstring>
#include <new>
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
    if (kind == InputFileClass::Result::Read && FileAccess == Access::Change) {
        if (const int status = RefuseSeveralNames()) return status;
        if (!Lock.Acquire(RegistryPath, LockTimeoutMilliseconds)) {
            fprintf(stderr,
                    "veltrane-cli: cannot lock the registry file %s: another command is still changing it, "
                    "or its lock file cannot be made beside it\n",
                    RegistryPath);
            return 1;
        }
    }
    InputClass input;
    if (const int status =
            input.Read(RegistryPath, RegistryFileClass::MaxFileSize, InputClass::Kind::Registry))
        return status;
    RegistryFileClass::Refusal refusal;
    if (!File.Read(input.GetData(), input.GetSize(), refusal)) return PrintRefusal(refusal);
    if (!File.Apply(FileRegistry)) {
        fprintf(stderr, "veltrane-cli: the keys of the registry file %s cannot be applied\n", RegistryPath);
        return 1;
    }
    // Only a command that may change the file compares the keys it saves with these.
    if (FileAccess == Access::Change) Loaded.Capture(FileRegistry);
    return 0;
}

// Why the .reg file was not read; 1.
int DisplaySessionClass::PrintRefusal(const RegistryFileClass::Refusal& refusal) const {
    using Kind = RegistryFileClass::Refusal::Kind;
    if (refusal.Reason == Kind::Encoding)
        fprintf(stderr,
                "veltrane-cli: %s is in %s, which is not read: a regedit file is in UTF-16LE with a byte "
                "order mark, or in 8-bit text for REGEDIT4\n",
                RegistryPath, refusal.Encoding);
    else if (refusal.Reason == Kind::Header)
        fprintf(stderr,
                "veltrane-cli: %s is not a regedit file: it does not begin with \"Windows Registry Editor "
                "Version 5.00\" or \"REGEDIT4\"\n",
                RegistryPath);
    else
        fprintf(stderr,
                "veltrane-cli: %s is not a regedit file: line %zu is not a key, a value or a comment\n",
                RegistryPath, refusal.Line);
    return 1;
}

// A save replaces the one name it is given: a file of several names (hard links) is refused, so
// that they never part. 0, or 1 after saying why.
int DisplaySessionClass::RefuseSeveralNames() const {
    const uintmax_t names = AtomicFileClass::CountNames(RegistryPath);
    if (names <= 1) return 0;
    fprintf(stderr,
            "veltrane-cli: the registry file %s has %ju names (hard links); a save would replace only this "
            "one, so it is not changed: give the file a single name\n",
            RegistryPath, names);
    return 1;
}

int DisplaySessionClass::Load() {
    try {
        return LoadDisplays();
    } catch (const std::bad_alloc&) {
        return OutOfMemory("load");
    }
}

int DisplaySessionClass::LoadDisplays() {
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
    try {
        if (!Displays->Save()) return SaveFailed();
        return RegistryPath == nullptr ? 0 : WriteBack();
    } catch (const std::bad_alloc&) {
        OutOfMemory("save");
        return SaveFailed();
    }
}

int DisplaySessionClass::OutOfMemory(const char* action) const {
    if (RegistryPath != nullptr)
        fprintf(stderr, "veltrane-cli: not enough memory to %s the registry file %s\n", action, RegistryPath);
    else
        fprintf(stderr, "veltrane-cli: not enough memory to %s the displays\n", action);
    return 1;
}

// Replaces the .reg file with the keys as saved, unless saving left them as they were. What killed
// saves left beside it goes first: the lock is held, so no other save is under way.
int DisplaySessionClass::WriteBack() {
    FileSystemClass& files = FileSystemClass::GetSystem();
    AtomicFileClass::RemoveLeftovers(files, RegistryPath);
    if (!HaveKeysChanged()) return 0;
    std::vector<uint8_t> bytes;
    if (!File.Update(FileRegistry, bytes)) return NotReplaced("a key cannot be written in the file's format");
    // Every command must still read what a save writes.
    if (bytes.size() > RegistryFileClass::MaxFileSize)
        return NotReplaced("it would be larger than 64 MiB, the most that a registry file may hold");
    if (RefuseSeveralNames() != 0) return SaveFailed();
    FileSystemClass::Failure failure;
    if (!AtomicFileClass::Replace(files, RegistryPath, bytes.data(), bytes.size(),
                                  AtomicFileClass::Flush::Durable, failure))
        return NotReplaced(FileSystemClass::Describe(failure));
    return 0;
}

// Compares the keys with those loaded, which are then let go: a large file needs the memory.
bool DisplaySessionClass::HaveKeysChanged() {
    RegistryFileClass saved;
    saved.Capture(FileRegistry);
    const bool changed = saved.GetSections() != Loaded.GetSections();
    Loaded = RegistryFileClass();
    return changed;
}

int DisplaySessionClass::NotReplaced(const char* reason) const {
    fprintf(stderr, "veltrane-cli: the registry file %s was not replaced: %s\n", RegistryPath, reason);
    return SaveFailed();
}
