#pragma once

#include <memory>

#include "SessionClass.h"
#include "displays/DiagnosticLogClass.h"
#include "displays/DisplayListClass.h"
#include "displays/FileLockClass.h"
#include "displays/LibraryLoaderClass.h"
#include "displays/MemoryRegistryClass.h"
#include "displays/RegistryFileClass.h"

// The displays a command works on, loaded and saved as the window loads and saves them: those of
// the system registry (Windows only), or of a regedit .reg file read into an in-memory registry
// and written back in place when saving changed it. A command that changes a .reg file holds its
// lock from reading it to replacing it, so that commands on one file run one after the other; a
// file of several names is not changed, and a save never writes a file larger than the reader
// takes. Every refusal says why; memory that runs out ends the step with a message.
// Each step prints what went wrong and gives the command's exit status: 0, 1 for a failure, 2 for
// a usage error.
class DisplaySessionClass : public SessionClass {
public:
    enum class Log { None, TestLog };
    // How long a command waits for another one to finish with the same .reg file.
    static constexpr int32_t LockTimeoutMilliseconds = 60000;

    // Room for a display's name DEVICE\INSTANCE.
    static constexpr int32_t NameSize = 2 * DisplayClass::TextSize;
    static void GetName(const DisplayClass& display, char (&name)[NameSize]);

    // registryPath: the .reg file, or nullptr for the system registry.
    DisplaySessionClass(const char* registryPath, Log log, Access access = Access::Read);

    // Opens the registry and loads its displays; at least one must be found.
    int Load() override;
    const DisplayListClass& GetDisplays() const { return *Displays; }
    // The display named by its index in display order (from 0) or by DEVICE\INSTANCE.
    int Find(const char* name, DisplayClass*& display) override;
    // Each display's index, DEVICE\INSTANCE name and line with status, in display order.
    int List() const override;
    // Saves every display; a .reg file whose keys changed is then replaced as a whole.
    int Save() override;
    const DiagnosticLogClass& GetDiagnosticLog() const { return DiagnosticLog; }

private:
    int LoadDisplays();
    int OpenRegistry();
    int ReadRegistryFile();
    int PrintRefusal(const RegistryFileClass::Refusal& refusal) const;
    int RefuseSeveralNames() const;
    int WriteBack();
    bool HaveKeysChanged();
    // Says why the .reg file was not replaced, then that the save failed; 1.
    int NotReplaced(const char* reason) const;
    // Says that memory ran out; 1.
    int OutOfMemory(const char* action) const;

    const char* RegistryPath;
    Access FileAccess;
    // On the system's file system, which a session takes from the start: on POSIX systems a write
    // beyond the file size limit (the .reg file, test.log) then fails and is reported instead of
    // ending the process.
    FileLockClass Lock;
    RegistryFileClass File;
    RegistryFileClass Loaded;  // the keys of File as applied, before anything was saved
    MemoryRegistryClass FileRegistry;
    std::unique_ptr<RegistryClass> SystemRegistry;
    std::unique_ptr<LibraryLoaderClass> Libraries;
    DiagnosticLogClass DiagnosticLog;
    std::unique_ptr<DisplayListClass> Displays;
};
