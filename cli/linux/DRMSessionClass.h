#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli/SessionClass.h"
#include "displays/DiagnosticLogClass.h"
#include "displays/DisplayListClass.h"
#include "displays/MemoryRegistryClass.h"
#include "displays/NoLibraryLoaderClass.h"
#include "displays/linux/DRMConnectorClass.h"
#include "displays/linux/DRMSystemClass.h"
#include "displays/linux/EDIDFirmwareParameterClass.h"

class VeltraneFirmwareClass;

// The connectors of the kernel's DRM drivers as displays: each one's EDID and configured override
// recorded in an in-memory registry, loaded, edited and saved by the display list as the registry's
// displays are, and the override that saving leaves carried to the firmware folder (and, with live,
// to debugfs), with the kernel command line it needs printed.
class DRMSessionClass : public SessionClass {
public:
    DRMSessionClass(const char* root, bool live);

    int Load() override;
    // Each connector's index, name, display line with status (none without an EDID).
    int List() const override;
    // By index or by connector name (card0-DP-1); a connector without an EDID cannot be edited.
    int Find(const char* name, DisplayClass*& display) override;
    // Writes or removes the override of the display that Find gave.
    int Save() override;

private:
    struct ConnectorState {
        DRMConnectorClass Connector;
        std::string OverrideFile;      // the firmware file configured for it, or ""
        std::vector<uint8_t> Runtime;  // the run-time override in force, or empty
        std::vector<uint8_t> Loaded;   // the override the display was loaded with, or empty
        DisplayClass* Display = nullptr;
    };

    void LoadConnector(const DRMConnectorClass& connector);
    std::vector<uint8_t> ReadOverrideFile(const std::string& file) const;
    bool HasOverride(const ConnectorState& state) const;
    int CheckLive(const ConnectorState& state) const;
    int StoreOverride(const ConnectorState& state);
    int RemoveOverride(const ConnectorState& state);
    int WriteFirmware(const ConnectorState& state, const VeltraneFirmwareClass& own,
                      const std::vector<uint8_t>& edid);
    int RemoveFirmware(const VeltraneFirmwareClass& own, bool& removed);
    void PrintAddToCommandLine(const ConnectorState& state, const std::string& file) const;
    void PrintRemoveFromCommandLine(const ConnectorState& state, const VeltraneFirmwareClass& own) const;
    void PrintInitramfsCommand() const;
    int SetLive(const ConnectorState& state, const std::vector<uint8_t>& edid) const;
    int ResetLive(const ConnectorState& state) const;

    DRMSystemClass System;
    bool Live;
    EDIDFirmwareParameterClass Parameter;
    std::vector<ConnectorState> Connectors;
    MemoryRegistryClass Registry;
    NoLibraryLoaderClass Libraries;
    DiagnosticLogClass Log;
    std::unique_ptr<DisplayListClass> Displays;
    ConnectorState* Target = nullptr;
};
