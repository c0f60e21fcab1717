#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli/SessionClass.h"
#include "displays/DiagnosticLogClass.h"
#include "displays/DisplayListClass.h"
#include "displays/FileLockClass.h"
#include "displays/MemoryRegistryClass.h"
#include "displays/NoLibraryLoaderClass.h"
#include "displays/linux/BootConfigurationClass.h"
#include "displays/linux/DRMConnectorClass.h"
#include "displays/linux/DRMSystemClass.h"
#include "displays/linux/EDIDFirmwareParameterClass.h"

class VeltraneFirmwareClass;

// The connectors of the kernel's DRM drivers as displays: each one's EDID and the override the
// kernel uses for it (the run-time one of debugfs, else the firmware file of the next boot)
// recorded in an in-memory registry, loaded, edited and saved by the display list as the registry's
// displays are, and the override that saving leaves carried to the firmware folder (and, with live,
// to debugfs), with the edit of the boot configuration it needs printed.
class DRMSessionClass : public SessionClass {
public:
    DRMSessionClass(const char* root, bool live, Access access);

    int Load() override;
    // Each connector's index, name, display line with status (none without an EDID or override).
    int List() const override;
    // By index or by connector name (card0-DP-1); a connector without an EDID or override can only
    // be imported into or deleted.
    int Find(const char* name, DisplayClass*& display) override;
    bool ImportsWhole() const override;
    // Writes or removes the override of the display that Find gave.
    int Save() override;

private:
    struct ConnectorState {
        DRMConnectorClass Connector;
        std::string OverrideFile;      // the firmware file of the next boot, or ""
        bool BootFound = false;        // a built-in EDID, or a file the kernel finds
        std::vector<uint8_t> Boot;     // its bytes as the kernel would load them, or empty
        std::vector<uint8_t> Runtime;  // the run-time override in force, or empty
        DisplayClass* Display = nullptr;
    };

    void LoadConnector(const DRMConnectorClass& connector);
    void ReadBootOverride(ConnectorState& state) const;
    bool HasOverride(const ConnectorState& state) const;
    static bool HasEDIDToShow(const ConnectorState& state);
    std::vector<std::string> GetOtherConnectors(const ConnectorState& state) const;
    int CheckLive(const ConnectorState& state) const;
    int LockConnector(const VeltraneFirmwareClass& own);
    int StoreOverride(ConnectorState& state);
    int RemoveOverride(ConnectorState& state);
    int WriteFirmware(const ConnectorState& state, const VeltraneFirmwareClass& own,
                      const std::vector<uint8_t>& edid);
    int RemoveFirmware(const VeltraneFirmwareClass& own, bool& removed);
    void PrintAddToCommandLine(const ConnectorState& state, const std::string& file) const;
    void PrintRemoveFromCommandLine(const ConnectorState& state, const VeltraneFirmwareClass& own) const;
    void PrintCommandLineEdit(const std::string& newText) const;
    void PrintInitramfsCommand() const;
    int SetLive(const ConnectorState& state, const std::vector<uint8_t>& edid) const;
    int ResetLive(const ConnectorState& state, bool removed) const;

    DRMSystemClass System;
    bool Live;
    Access ConnectorAccess;
    BootConfigurationClass BootConfiguration;
    bool HasBootConfiguration = false;
    EDIDFirmwareParameterClass Parameter;
    std::vector<ConnectorState> Connectors;
    MemoryRegistryClass Registry;
    NoLibraryLoaderClass Libraries;
    DiagnosticLogClass Log;
    std::unique_ptr<DisplayListClass> Displays;
    FileLockClass Lock;
    ConnectorState* Target = nullptr;
};
