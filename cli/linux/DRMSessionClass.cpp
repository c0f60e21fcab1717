/*
 * Lets the commands work on DRM connectors by entering them in Registry, from which the display
 * list then loads them. Load fills Connectors, Find chooses the Target in it, and Save acts on
 * that one connector, so the calls must come in this order. Target points into Connectors, which
 * must therefore not grow after Find. Save writes or removes the connector's firmware file and
 * prints what to change on the kernel command line, which it does not edit itself. With Live it
 * also sets or resets the run-time override and has the kernel probe the connector.
 */
#include "DRMSessionClass.h"

#include "cli/TerminalTextClass.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "displays/linux/DRMDisplaySourceClass.h"
#include "displays/linux/KernelFileClass.h"
#include "displays/linux/VeltraneFirmwareClass.h"
#include "files/EDIDFilesClass.h"
#include "model/EDIDLayout.h"

namespace fs = std::filesystem;

namespace {

// A path names no file to open, so that the diagnostic log writes nothing.
constexpr char NoLogPath[] = "";
constexpr size_t MaxOverrideSize = DRMConnectorClass::MaxEDIDSize;

// The size is tested first, so that HasHeader is not given less than one block. Empty bytes, which
// stand for no override, give false.
bool IsEDID(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= static_cast<size_t>(EDIDLayout::BlockSize) &&
           DisplayClass::HasHeader(bytes.data());
}

bool IsPermissionError(int error) { return error == EACCES || error == EPERM; }

// Reports a file that could not be written or removed; 1.
int FileFailed(const char* action, const fs::path& path, int error) {
    fprintf(stderr, "veltrane-cli: cannot %s %s: %s%s\n", action, path.c_str(), std::strerror(error),
            IsPermissionError(error) ? "; run as root" : "");
    return 1;
}

int SaveFailed() {
    fprintf(stderr, "An error occurred while saving. Not all changes were saved.\n");
    return 1;
}

}  // namespace

DRMSessionClass::DRMSessionClass(const char* root, bool live) : System(root), Live(live), Log(NoLogPath) {}

int DRMSessionClass::Load() {
    const std::vector<DRMConnectorClass> connectors = System.ReadConnectors();
    if (connectors.empty()) {
        fprintf(stderr, "No displays found.\n");
        return 1;
    }
    Parameter = System.ReadFirmwareParameter();
    Connectors.reserve(connectors.size());
    // Registry must hold the connectors before Displays is loaded, since the list finds its
    // displays there.
    for (const DRMConnectorClass& connector : connectors) LoadConnector(connector);
    Displays = std::make_unique<DisplayListClass>(Registry, Libraries, EDIDFiles, Log);
    if (!Displays->Load()) {
        fprintf(stderr, "Failed to load displays from the registry.\n");
        return 1;
    }
    // Displays are matched by name and not by position, because a connector may have no display
    // and would shift those after it.
    for (int32_t i = 0; i < Displays->GetCount(); i++) {
        DisplayClass* display = Displays->Get(i);
        for (ConnectorState& state : Connectors)
            if (state.Connector.GetName() == display->GetDeviceName()) state.Display = display;
    }
    // Keeps the override as Registry gives it before any change. StoreOverride reads it the same
    // way after saving, and equal bytes mean that no firmware file needs writing.
    for (ConnectorState& state : Connectors)
        state.Loaded = DRMDisplaySourceClass::ReadOverride(Registry, state.Connector.GetName());
    return 0;
}

// The override is the firmware file that the kernel command line names for the connector, else the
// one Veltrane wrote for it, waiting for the command line to name it; else the run-time override.
void DRMSessionClass::LoadConnector(const DRMConnectorClass& connector) {
    ConnectorState state;
    state.Connector = connector;
    bool named;
    // An entry that applies to all connectors counts as this one's override too, so named is not
    // looked at here.
    state.OverrideFile = Parameter.Find(connector.GetConnector(), named);
    const VeltraneFirmwareClass own(System, connector.GetConnector());
    if (state.OverrideFile.empty() && own.Exists()) state.OverrideFile = own.GetFileName();
    state.Runtime = System.ReadRuntimeOverride(connector);
    std::vector<uint8_t> override = ReadOverrideFile(state.OverrideFile);
    // A firmware file that is missing or holds no EDID gives way to the run-time override, and
    // without that to an empty one. OverrideFile keeps its name in that case.
    if (!IsEDID(override)) override = IsEDID(state.Runtime) ? state.Runtime : std::vector<uint8_t>();
    DRMDisplaySourceClass::Record(Registry, connector, override);
    Connectors.push_back(std::move(state));
}

std::vector<uint8_t> DRMSessionClass::ReadOverrideFile(const std::string& file) const {
    std::vector<uint8_t> bytes;
    if (file.empty()) return bytes;
    const fs::path path = System.FindFirmware(file);
    // A failed read needs no handling here, because LoadConnector tests the bytes with IsEDID.
    if (!path.empty()) KernelFileClass::Read(path, bytes, MaxOverrideSize);
    return bytes;
}

// A named firmware file counts even when it could not be read, whereas the run-time override must
// hold an EDID.
bool DRMSessionClass::HasOverride(const ConnectorState& state) const {
    return !state.OverrideFile.empty() || IsEDID(state.Runtime);
}

int DRMSessionClass::List() const {
    for (size_t i = 0; i < Connectors.size(); i++) {
        const ConnectorState& state = Connectors[i];
        char line[DisplayClass::TextSize] = "";
        if (state.Display != nullptr) {
            state.Display->GetText(line, sizeof line, true);
        } else {
            // Without a display there is no text to ask for, so the marks are put together here:
            // an active connector with an override shows "(active)*". With neither mark the line
            // stays empty and its tab is left out below.
            const bool active = state.Connector.IsActive();
            snprintf(line, sizeof line, "%s%s", active ? "(active)" : "", HasOverride(state) ? "*" : "");
        }
        // The number is the position in Connectors, which Find takes as index. It is not the
        // position in Displays, which can differ.
        printf("%d\t%s%s%s\n", static_cast<int>(i),
               TerminalTextClass::Escape(state.Connector.GetName().c_str()).c_str(), line[0] != 0 ? "\t" : "",
               TerminalTextClass::Escape(line).c_str());
    }
    return 0;
}

int DRMSessionClass::Find(const char* name, DisplayClass*& display) {
    const int32_t index = ParseIndex(name);
    // Cleared first, so that after a name that is not found, Save has no target and changes
    // nothing.
    Target = nullptr;
    if (index >= 0 && static_cast<size_t>(index) < Connectors.size())
        Target = &Connectors[static_cast<size_t>(index)];
    // Names are compared only while no index has matched, and the first match is kept. A number
    // beyond the list is therefore still tried as a name.
    for (ConnectorState& state : Connectors)
        if (Target == nullptr && state.Connector.GetName() == name) Target = &state;
    if (Target == nullptr) {
        fprintf(stderr, "veltrane-cli: no connector %s; give its index or name as list --drm shows them\n",
                name);
        return 2;
    }
    // A connector without an EDID stays the Target although the result is 1. Save uses
    // Target->Display without a test, so it may follow only a Find that gave 0.
    display = Target->Display;
    if (display != nullptr) return 0;
    fprintf(stderr, "veltrane-cli: %s reports no EDID\n", Target->Connector.GetName().c_str());
    return 1;
}

int DRMSessionClass::Save() {
    if (Target == nullptr) return 0;
    if (Live)
        if (const int status = CheckLive(*Target)) return status;
    // The display list saves first, because StoreOverride reads the new override back from
    // Registry.
    if (!Displays->Save()) return SaveFailed();
    return Target->Display->IsKept() ? StoreOverride(*Target) : RemoveOverride(*Target);
}

// Everything --live needs is checked before anything is written.
int DRMSessionClass::CheckLive(const ConnectorState& state) const {
    const int error = System.CheckOverrideAccess(state.Connector);
    if (error == 0) return 0;
    const fs::path path = System.GetOverridePath(state.Connector);
    // Permission errors are reported before the folder is looked for, since debugfs is normally
    // open to root only and could seem missing to other users.
    if (IsPermissionError(error)) return FileFailed("write", path, error);
    std::error_code ignored;
    // The error_code form does not throw; a folder that cannot be checked counts as missing.
    if (!fs::exists(System.GetDebugFolder(), ignored)) {
        fprintf(stderr,
                "veltrane-cli: debugfs is not mounted (%s is missing); mount it with "
                "mount -t debugfs none /sys/kernel/debug\n",
                System.GetDebugFolder().c_str());
        return 1;
    }
    return FileFailed("write", path, error);
}

int DRMSessionClass::StoreOverride(const ConnectorState& state) {
    const std::vector<uint8_t> saved =
        DRMDisplaySourceClass::ReadOverride(Registry, state.Connector.GetName());
    const VeltraneFirmwareClass own(System, state.Connector.GetConnector());
    // An unchanged override skips the firmware file and its instructions, but --live below is
    // still carried out.
    if (saved == state.Loaded) {
        printf("Nothing to write: the override in place is this EDID.\n");
    } else if (const int status = WriteFirmware(state, own, saved)) {
        return status;
    }
    return Live ? SetLive(state, saved) : 0;
}

int DRMSessionClass::WriteFirmware(const ConnectorState& state, const VeltraneFirmwareClass& own,
                                   const std::vector<uint8_t>& edid) {
    // A file at this path that Veltrane did not write is refused before its contents are compared,
    // so it is neither overwritten nor reported as already holding the EDID.
    if (own.Exists() && !own.IsOwn()) {
        fprintf(stderr, "veltrane-cli: %s was not written by Veltrane; it is left as it is\n",
                own.GetPath().c_str());
        return 1;
    }
    if (own.Holds(edid)) {
        printf("%s holds this EDID already.\n", own.GetPath().c_str());
    } else {
        fs::path failed;
        // Write reports through failed which path it could not write, and the message names that
        // path, not the target.
        if (const int error = own.Write(edid, failed)) return FileFailed("write", failed, error);
        printf("Wrote %s (%zu bytes).\n", own.GetPath().c_str(), edid.size());
    }
    // Printed even when the file was in place already, because the command line may still lack its
    // entry.
    PrintAddToCommandLine(state, own.GetFileName());
    PrintInitramfsCommand();
    return 0;
}

void DRMSessionClass::PrintAddToCommandLine(const ConnectorState& state, const std::string& file) const {
    const std::string& connector = state.Connector.GetConnector();
    bool named;
    // Find sets named, and && evaluates its left side first, so named is ready when it is read. An
    // entry for all connectors does not pass, even with the same file.
    if (Parameter.Find(connector, named) == file && named) {
        printf("The kernel command line names it already; the kernel takes it at the next boot.\n");
    } else if (Parameter.GetText().empty()) {
        printf("Add to the kernel command line: %s\n", Parameter.With(connector, file).c_str());
    } else {
        printf("On the kernel command line, replace %s with: %s\n", Parameter.GetText().c_str(),
               Parameter.With(connector, file).c_str());
    }
    // Entries go by GetConnector, which does not tell graphics cards apart: with an HDMI-A-1 on
    // each of two cards, one entry reaches both.
    for (const ConnectorState& other : Connectors)
        if (&other != &state && other.Connector.GetConnector() == connector)
            printf("The entry %s applies to %s as well.\n", connector.c_str(),
                   other.Connector.GetName().c_str());
}

void DRMSessionClass::PrintInitramfsCommand() const {
    if (const char* command = System.GetInitramfsCommand())
        printf("Then refresh the initramfs, which carries the firmware folder: %s\n", command);
}

int DRMSessionClass::RemoveOverride(const ConnectorState& state) {
    const VeltraneFirmwareClass own(System, state.Connector.GetConnector());
    bool removed = false;
    const int status = RemoveFirmware(own, removed);
    // The advice on the command line is printed even when the firmware file could not be removed,
    // as the entry can be taken out regardless.
    PrintRemoveFromCommandLine(state, own);
    if (removed) PrintInitramfsCommand();
    // The reset runs whatever became of the firmware file. Both statuses are 0 or 1, so | gives 1
    // when either step failed.
    if (Live) return ResetLive(state) | status;
    if (IsEDID(state.Runtime))
        printf("The run-time override stays in force until the next boot; remove it with --live.\n");
    else if (!HasOverride(state) && !removed)
        printf("Nothing to delete: %s has no override.\n", state.Connector.GetName().c_str());
    return status;
}

int DRMSessionClass::RemoveFirmware(const VeltraneFirmwareClass& own, bool& removed) {
    // No file is a success that leaves removed false, so RemoveOverride prints no initramfs
    // command.
    if (!own.Exists()) return 0;
    if (!own.IsOwn()) {
        fprintf(stderr,
                "veltrane-cli: %s was not written by Veltrane (it differs from the copy Veltrane "
                "keeps of what it wrote); it is left in place\n",
                own.GetPath().c_str());
        return 1;
    }
    if (const int error = own.Remove()) return FileFailed("remove", own.GetPath(), error);
    printf("Removed %s.\n", own.GetPath().c_str());
    removed = true;
    return 0;
}

void DRMSessionClass::PrintRemoveFromCommandLine(const ConnectorState& state,
                                                 const VeltraneFirmwareClass& own) const {
    const std::string& connector = state.Connector.GetConnector();
    bool named;
    const std::string file = Parameter.Find(connector, named);
    if (file.empty()) return;
    // An entry without a connector name serves the other connectors as well, so no change to it is
    // suggested for the sake of one.
    if (!named) {
        printf("drm.edid_firmware gives every connector %s; it is left as it is.\n", file.c_str());
        return;
    }
    // With entries for HDMI-A-1 and DP-1, taking out HDMI-A-1 leaves DP-1 to print as the
    // replacement. An empty rest means that this was the last entry and the whole parameter can
    // go.
    const std::string rest = Parameter.Without(connector);
    if (rest.empty())
        printf("Remove from the kernel command line: %s\n", Parameter.GetText().c_str());
    else
        printf("On the kernel command line, replace %s with: %s\n", Parameter.GetText().c_str(),
               rest.c_str());
    if (file != own.GetFileName())
        printf("The file it names, %s, was not written by Veltrane; it is left in place.\n", file.c_str());
}

int DRMSessionClass::SetLive(const ConnectorState& state, const std::vector<uint8_t>& edid) const {
    const char* name = state.Connector.GetName().c_str();
    // Compares with the EDID that the kernel reported when the connectors were read. Without bytes
    // to write, the kernel is left alone too.
    if (edid.empty() || edid == state.Connector.GetEDID()) {
        printf("The kernel reports this EDID for %s already.\n", name);
        return 0;
    }
    if (const int error = System.WriteRuntimeOverride(state.Connector, edid))
        return FileFailed("write", System.GetOverridePath(state.Connector), error);
    std::vector<uint8_t> reported;
    // The override is already written at this point, so that is printed before a failed probe is
    // reported.
    const int error = System.Probe(state.Connector, reported);
    printf("Wrote the run-time override of %s and asked the kernel to probe it.\n", name);
    if (error != 0) return FileFailed("probe", state.Connector.GetName(), error);
    // A kernel that still reports another EDID is mentioned but is no failure; the status stays 0.
    fputs(reported == edid ? "The kernel now reports the new EDID.\n"
                           : "The kernel does not report the new EDID yet.\n",
          stdout);
    return 0;
}

int DRMSessionClass::ResetLive(const ConnectorState& state) const {
    const char* name = state.Connector.GetName().c_str();
    if (const int error = System.ResetRuntimeOverride(state.Connector))
        return FileFailed("write", System.GetOverridePath(state.Connector), error);
    std::vector<uint8_t> reported;
    const int error = System.Probe(state.Connector, reported);
    printf("Reset the run-time override of %s and asked the kernel to probe it.\n", name);
    if (error != 0) return FileFailed("probe", state.Connector.GetName(), error);
    // The comparison needs the override that Load found. When there was none, the reset ends
    // without a word on what the kernel reports.
    if (IsEDID(state.Runtime))
        fputs(reported == state.Runtime ? "The kernel still reports the override.\n"
                                        : "The kernel no longer reports the override.\n",
              stdout);
    return 0;
}
