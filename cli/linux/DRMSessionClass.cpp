/*
 * Loads the DRM connectors with the EDID override each one has, and carries a changed override
 * back to a firmware file and, with Live set, to the kernel's run-time override. Load records
 * connectors and overrides in Registry, from which the display list is built. Find sets Target,
 * and Save works for that connector: it saves the list into Registry, then stores or removes the
 * override. Edits of the kernel parameter and the initramfs are printed for the user, not made.
 * Load must come before Find, and Find before Save, which does nothing without a Target.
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

// The size is tested first, since HasHeader reads the data. An empty vector is no EDID, so this
// also serves as the test for an absent override.
bool IsEDID(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= static_cast<size_t>(EDIDLayout::BlockSize) &&
           DisplayClass::HasHeader(bytes.data());
}

bool IsPermissionError(int error) { return error == EACCES || error == EPERM; }

// Reports a file that could not be written or removed; 1.
int FileFailed(const char* action, const fs::path& path, int error) {
    fprintf(stderr, "veltrane-cli: cannot %s %s: %s%s\n", action, path.c_str(),
            KernelFileClass::Describe(error), IsPermissionError(error) ? "; run as root" : "");
    return 1;
}

int SaveFailed() {
    fprintf(stderr, "An error occurred while saving. Not all changes were saved.\n");
    return 1;
}

}  // namespace

DRMSessionClass::DRMSessionClass(const char* root, bool live, Access access)
    : System(root), Live(live), ConnectorAccess(access), Log(NoLogPath) {}

int DRMSessionClass::Load() {
    const std::vector<DRMConnectorClass> connectors = System.ReadConnectors();
    if (connectors.empty()) {
        fprintf(stderr, "No displays found.\n");
        return 1;
    }
    // The parameter has to be known before LoadConnector, which looks up each connector's firmware
    // file in it. The overrides have to be in Registry before Displays is loaded from it.
    HasBootConfiguration = System.ReadBootConfiguration(BootConfiguration);
    Parameter = System.ReadFirmwareParameter(HasBootConfiguration ? &BootConfiguration : nullptr);
    Connectors.reserve(connectors.size());
    for (const DRMConnectorClass& connector : connectors) LoadConnector(connector);
    Displays = std::make_unique<DisplayListClass>(Registry, Libraries, EDIDFiles, Log);
    if (!Displays->Load()) {
        fprintf(stderr, "Failed to load displays from the registry.\n");
        return 1;
    }
    // Displays are matched to connectors by name, not by position, because the index that List
    // prints and Find takes counts Connectors.
    for (int32_t i = 0; i < Displays->GetCount(); i++) {
        DisplayClass* display = Displays->Get(i);
        for (ConnectorState& state : Connectors)
            if (state.Connector.GetName() == display->GetDeviceName()) state.Display = display;
    }
    return 0;
}

// The override the kernel uses: the run-time one, as drm_edid_override_get takes it first; else the
// firmware file that the next boot's parameter names for the connector, else the one Veltrane wrote
// for it, waiting for the parameter to name it.
void DRMSessionClass::LoadConnector(const DRMConnectorClass& connector) {
    ConnectorState state;
    state.Connector = connector;
    state.Runtime = System.ReadRuntimeOverride(connector);
    ReadBootOverride(state);
    // A run-time override that is not an EDID counts as none, and the boot override takes its
    // place. If that is no EDID either, an empty override is recorded.
    const std::vector<uint8_t>& override = IsEDID(state.Runtime) ? state.Runtime : state.Boot;
    DRMDisplaySourceClass::Record(Registry, connector, IsEDID(override) ? override : std::vector<uint8_t>());
    Connectors.push_back(std::move(state));
}

// A built-in EDID is known by what the connector reports while no run-time override covers it; a
// compressed file is known to be there, not read.
void DRMSessionClass::ReadBootOverride(ConnectorState& state) const {
    // Runs at loading and again in StoreOverride, so it sets the boot fields afresh. It uses
    // Runtime, which must be filled before. BootFound with an empty Boot means that an override
    // exists whose bytes are not known here.
    bool named;
    state.OverrideFile = Parameter.Find(state.Connector.GetConnector(), named);
    const VeltraneFirmwareClass own(System, state.Connector.GetConnector());
    if (state.OverrideFile.empty() && own.Exists()) state.OverrideFile = own.GetFileName();
    state.Boot.clear();
    state.BootFound = EDIDFirmwareParameterClass::IsBuiltIn(state.OverrideFile);
    if (state.BootFound) {
        if (!IsEDID(state.Runtime)) state.Boot = state.Connector.GetEDID();
        return;
    }
    if (!EDIDFirmwareParameterClass::IsLoadable(state.OverrideFile)) return;
    const DRMSystemClass::FirmwareFile file = System.FindFirmware(state.OverrideFile);
    state.BootFound = !file.Path.empty();
    if (state.BootFound && !file.Compressed) KernelFileClass::Read(file.Path, state.Boot, MaxOverrideSize);
}

// BootFound counts without bytes, so this can be true for a compressed file while the display's
// GetHasOverride is false; List adds the star in that case.
bool DRMSessionClass::HasOverride(const ConnectorState& state) const {
    return state.BootFound || IsEDID(state.Runtime);
}

// The connector reports an EDID or has an override with its bytes: its display has a line to show.
bool DRMSessionClass::HasEDIDToShow(const ConnectorState& state) {
    return state.Display != nullptr && (IsEDID(state.Connector.GetEDID()) || state.Display->GetHasOverride());
}

int DRMSessionClass::List() const {
    for (size_t i = 0; i < Connectors.size(); i++) {
        const ConnectorState& state = Connectors[i];
        char line[DisplayClass::TextSize] = "";
        if (HasEDIDToShow(state)) {
            // The star goes into the room left after the text. With 1 byte left, snprintf writes
            // just the terminator and the star is dropped.
            state.Display->GetText(line, sizeof line, true);
            // An override whose bytes are not read (a compressed file) is in force all the same.
            if (HasOverride(state) && !state.Display->GetHasOverride())
                snprintf(line + std::strlen(line), sizeof line - std::strlen(line), "*");
        } else {
            const bool active = state.Connector.IsActive();
            snprintf(line, sizeof line, "%s%s", active ? "(active)" : "", HasOverride(state) ? "*" : "");
        }
        printf("%d\t%s%s%s\n", static_cast<int>(i),
               TerminalTextClass::Escape(state.Connector.GetName().c_str()).c_str(), line[0] != 0 ? "\t" : "",
               TerminalTextClass::Escape(line).c_str());
    }
    return 0;
}

int DRMSessionClass::Find(const char* name, DisplayClass*& display) {
    // An index in range wins over a name. With 3 connectors, 7 is out of range and is looked for
    // as a name; when no connector is called 7, the status is 2.
    const int32_t index = ParseIndex(name);
    Target = nullptr;
    if (index >= 0 && static_cast<size_t>(index) < Connectors.size())
        Target = &Connectors[static_cast<size_t>(index)];
    for (ConnectorState& state : Connectors)
        if (Target == nullptr && state.Connector.GetName() == name) Target = &state;
    if (Target == nullptr) {
        fprintf(stderr, "veltrane-cli: no connector %s; give its index or name as list --drm shows them\n",
                name);
        return 2;
    }
    display = Target->Display;
    // With Change, a connector that reports no EDID is accepted as long as it has a display, so
    // that an import can give it one.
    if (display != nullptr && (HasEDIDToShow(*Target) || ConnectorAccess == Access::Change)) return 0;
    fprintf(stderr, "veltrane-cli: %s reports no EDID\n", Target->Connector.GetName().c_str());
    return 1;
}

// A connector that reports no EDID has none to merge a file into.
bool DRMSessionClass::ImportsWhole() const {
    return Target != nullptr && !IsEDID(Target->Connector.GetEDID());
}

int DRMSessionClass::Save() {
    // The order matters: CheckLive can still refuse before anything is saved, and StoreOverride
    // reads its bytes from Registry, where Displays->Save puts them. The whole list is saved, but
    // files are written or removed for Target alone.
    if (Target == nullptr) return 0;
    if (Live)
        if (const int status = CheckLive(*Target)) return status;
    if (!Displays->Save()) return SaveFailed();
    return Target->Display->IsKept() ? StoreOverride(*Target) : RemoveOverride(*Target);
}

// Every file that --live writes is checked before anything is written.
int DRMSessionClass::CheckLive(const ConnectorState& state) const {
    std::error_code ignored;
    if (!fs::exists(System.GetDebugFolder(), ignored)) {
        fprintf(stderr,
                "veltrane-cli: debugfs is not mounted (%s is missing); mount it with "
                "mount -t debugfs none /sys/kernel/debug\n",
                System.GetDebugFolder().c_str());
        return 1;
    }
    for (const fs::path& path :
         {System.GetOverridePath(state.Connector), System.GetStatusPath(state.Connector)})
        if (const int error = KernelFileClass::CheckWritable(path)) return FileFailed("write", path, error);
    return 0;
}

// Commands on one connector run one after the other, from reading its files to writing them.
int DRMSessionClass::LockConnector(const VeltraneFirmwareClass& own) {
    // Lock is a member, so it outlasts this method and is still there for the reads and writes
    // that the callers do next.
    const int error = own.Lock(Lock);
    if (error == KernelFileClass::NotRegularFile) {
        fprintf(stderr, "veltrane-cli: %s is not a regular file; it is left as it is\n",
                own.GetRecordPath().c_str());
        return 1;
    }
    if (error != 0) {
        fprintf(stderr,
                "veltrane-cli: cannot lock %s: another command is still changing it, or its lock file "
                "cannot be made beside its record\n",
                Target->Connector.GetName().c_str());
        return 1;
    }
    return 0;
}

int DRMSessionClass::StoreOverride(ConnectorState& state) {
    const std::vector<uint8_t> saved =
        DRMDisplaySourceClass::ReadOverride(Registry, state.Connector.GetName());
    const VeltraneFirmwareClass own(System, state.Connector.GetConnector());
    fs::path failed;
    // The folders are made before the lock is taken, because the lock file lies beside the record.
    // Boot is read again under the lock, since another command may have changed the firmware file
    // after Load.
    if (const int error = own.MakeFolders(failed)) return FileFailed("write", failed, error);
    if (const int status = LockConnector(own)) return status;
    ReadBootOverride(state);
    // An empty saved would equal a Boot left empty for a compressed file, so Boot must be an EDID
    // for the two to count as the same. SetLive can still follow, because the run-time override is
    // separate.
    if (IsEDID(state.Boot) && saved == state.Boot) {
        printf("Nothing to write: the override in place is this EDID.\n");
    } else if (const int status = WriteFirmware(state, own, saved)) {
        return status;
    }
    return Live ? SetLive(state, saved) : 0;
}

int DRMSessionClass::WriteFirmware(const ConnectorState& state, const VeltraneFirmwareClass& own,
                                   const std::vector<uint8_t>& edid) {
    if (own.Exists() && !own.IsOwn()) {
        fprintf(stderr, "veltrane-cli: %s was not written by Veltrane; it is left as it is\n",
                own.GetPath().c_str());
        return 1;
    }
    // Equal bytes are not written again, but the instructions below still follow, since the
    // parameter may not name the file yet.
    if (own.Holds(edid)) {
        printf("%s holds this EDID already.\n", own.GetPath().c_str());
    } else {
        fs::path failed;
        if (const int error = own.Write(edid, failed)) return FileFailed("write", failed, error);
        printf("Wrote %s (%zu bytes).\n", own.GetPath().c_str(), edid.size());
    }
    // The search runs after the write, because a file of the same name elsewhere may be found
    // first. That gives a notice and leaves the status at 0.
    const DRMSystemClass::FirmwareFile found = System.FindFirmware(own.GetFileName());
    if (found.Path != own.GetPath())
        printf("The kernel loads %s in its place; remove that file for this one to take effect.\n",
               found.Path.c_str());
    PrintAddToCommandLine(state, own.GetFileName());
    PrintInitramfsCommand();
    return 0;
}

std::vector<std::string> DRMSessionClass::GetOtherConnectors(const ConnectorState& state) const {
    // Connectors are told apart by address, so state must be an element of Connectors; a copy
    // would find itself among the others. One of the same name on another card counts as another.
    std::vector<std::string> others;
    for (const ConnectorState& other : Connectors)
        if (&other != &state) others.push_back(other.Connector.GetConnector());
    return others;
}

// The whole parameter to put in place: in the modprobe options that set it, else in the boot
// configuration where one was found, else on the kernel command line.
void DRMSessionClass::PrintCommandLineEdit(const std::string& newText) const {
    // An empty oldText means that no parameter is set, an empty newText that nothing of it
    // remains. The conditional makes a temporary string, whose life the reference extends to the
    // end of the method.
    const std::string& oldText = Parameter.IsSet() ? Parameter.GetText() : std::string();
    const EDIDFirmwareParameterClass::Setting& setting = Parameter.GetSetting();
    if (!setting.File.empty()) {
        std::string line = setting.Line;
        const size_t at = line.find(oldText);
        const size_t value = newText.find('=');
        // The old text alone is replaced, so other options on the modprobe line stay. What
        // precedes the equals sign is exchanged: drm.edid_firmware=DP-1:a.bin becomes
        // edid_firmware=DP-1:a.bin.
        line.replace(at, oldText.size(), newText.empty() ? "" : "edid_firmware" + newText.substr(value));
        printf("In %s, replace the line %s with: %s\n", setting.File.c_str(), setting.Line.c_str(),
               line.c_str());
    } else if (const BootConfigurationClass::Edit edit = BootConfiguration.GetEdit(oldText, newText);
               HasBootConfiguration && !edit.File.empty()) {
        if (edit.OldLine.empty())
            printf("Add to %s the line: %s\n", edit.File.c_str(), edit.NewLine.c_str());
        else
            printf("In %s, replace the line %s with: %s\n", edit.File.c_str(), edit.OldLine.c_str(),
                   edit.NewLine.c_str());
        printf("Then apply it with: %s\n", BootConfiguration.GetCommand().c_str());
    } else if (newText.empty()) {
        printf("Remove from the kernel command line: %s\n", oldText.c_str());
    } else if (oldText.empty()) {
        printf("Add to the kernel command line: %s\n", newText.c_str());
    } else {
        printf("On the kernel command line, replace %s with: %s\n", oldText.c_str(), newText.c_str());
    }
}

// Names the other connectors that the entry gives the file as well: those of the same name on other
// cards, and those whose names it begins that have no entry of their own.
void DRMSessionClass::PrintAddToCommandLine(const ConnectorState& state, const std::string& file) const {
    const std::string& connector = state.Connector.GetConnector();
    bool named;
    EDIDFirmwareParameterClass changed = Parameter;
    // named is false when the file comes from an entry for every connector; an entry for this
    // connector is then still added. In this branch changed stays a copy of Parameter, so the loop
    // below works for both.
    if (Parameter.Find(connector, named) == file && named) {
        printf("The kernel command line names it already; the kernel takes it at the next boot.\n");
    } else {
        const std::string text = Parameter.With(connector, file, GetOtherConnectors(state));
        PrintCommandLineEdit(text);
        changed.ParseCommandLine(text);
    }
    // changed holds the parameter as it will be after the edit, so the others are tested against
    // the new entry: one for DP-1 also reaches DP-10 unless DP-10 has its own.
    for (const ConnectorState& other : Connectors)
        if (&other != &state && changed.Find(other.Connector.GetConnector(), named) == file)
            printf("The entry %s applies to %s as well.\n", connector.c_str(),
                   other.Connector.GetName().c_str());
}

void DRMSessionClass::PrintInitramfsCommand() const {
    if (const char* command = System.GetInitramfsCommand())
        printf("Then refresh the initramfs, which carries the firmware folder: %s\n", command);
}

int DRMSessionClass::RemoveOverride(ConnectorState& state) {
    const VeltraneFirmwareClass own(System, state.Connector.GetConnector());
    // The lock file lies beside the record, so without a record folder no lock is taken, and no
    // folder is made just for a deletion.
    if (own.HasRecordFolder())
        if (const int status = LockConnector(own)) return status;
    bool removed = false;
    // A refused or failed removal does not stop here: the parameter edit is still printed and a
    // live reset still tried, and status carries the failure to the end.
    const int status = RemoveFirmware(own, removed);
    PrintRemoveFromCommandLine(state, own);
    if (removed) PrintInitramfsCommand();
    state.Runtime = System.ReadRuntimeOverride(state.Connector);
    // The bitwise or runs ResetLive whatever status holds; both are 0 or 1, so the result is 1
    // when either step failed.
    if (Live) return ResetLive(state, removed) | status;
    // BootFound is as Load left it, so removed is asked as well: when the parameter names a file
    // that is not there, BootFound is false although Veltrane's own file may just have been
    // removed.
    if (IsEDID(state.Runtime))
        printf("The run-time override stays in force until the next boot; remove it with --live.\n");
    else if (!HasOverride(state) && !removed)
        printf("Nothing to delete: %s has no override.\n", state.Connector.GetName().c_str());
    return status;
}

int DRMSessionClass::RemoveFirmware(const VeltraneFirmwareClass& own, bool& removed) {
    // A missing file is a success that leaves removed false, so the caller prints no initramfs
    // hint for it.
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
    const bool hasEntry = Parameter.HasEntry(connector);
    // rest is parsed again below to see what still reaches the connector. From DP-1:a.bin,b.bin
    // the entry for DP-1 goes, and b.bin, which names no connector, is left and reported as given
    // to every connector.
    const std::string rest = Parameter.Without(connector);
    if (hasEntry) PrintCommandLineEdit(rest);
    EDIDFirmwareParameterClass changed;
    changed.ParseCommandLine(rest);
    const std::string left = changed.Find(connector, named);
    if (!left.empty() && !named)
        printf("drm.edid_firmware gives every connector %s; it is left as it is.\n", left.c_str());
    else if (!left.empty())
        printf(
            "drm.edid_firmware gives %s the file %s by an entry for more connectors; it is left as it "
            "is.\n",
            state.Connector.GetName().c_str(), left.c_str());
    if (hasEntry && !file.empty() && file != own.GetFileName())
        printf("The file it names, %s, was not written by Veltrane; it is left in place.\n", file.c_str());
}

int DRMSessionClass::SetLive(const ConnectorState& state, const std::vector<uint8_t>& edid) const {
    const char* name = state.Connector.GetName().c_str();
    if (edid.empty() || edid == state.Connector.GetEDID()) {
        printf("The kernel reports this EDID for %s already.\n", name);
        return 0;
    }
    if (const int error = System.WriteRuntimeOverride(state.Connector, edid))
        return FileFailed("write", System.GetOverridePath(state.Connector), error);
    std::vector<uint8_t> reported;
    // The probe follows the write so that reported shows whether the override took effect. A
    // failed probe gives 1 although the override is written; an EDID not reported yet still gives
    // 0.
    const int error = System.Probe(state.Connector, reported);
    printf("Wrote the run-time override of %s and asked the kernel to probe it.\n", name);
    if (error != 0) return FileFailed("probe", state.Connector.GetName(), error);
    fputs(reported == edid ? "The kernel now reports the new EDID.\n"
                           : "The kernel does not report the new EDID yet.\n",
          stdout);
    return 0;
}

// Only a run-time override in force is reset: a reset without one makes some drivers forget the
// monitor's EDID until it is plugged in again.
int DRMSessionClass::ResetLive(const ConnectorState& state, bool removed) const {
    const char* name = state.Connector.GetName().c_str();
    if (!IsEDID(state.Runtime)) {
        if (!HasOverride(state) && !removed)
            printf("Nothing to delete: %s has no override.\n", name);
        else
            printf(
                "%s has no run-time override; the kernel keeps the EDID it reports now until the next "
                "boot.\n",
                name);
        return 0;
    }
    if (const int error = System.ResetRuntimeOverride(state.Connector))
        return FileFailed("write", System.GetOverridePath(state.Connector), error);
    std::vector<uint8_t> reported;
    const int error = System.Probe(state.Connector, reported);
    printf("Reset the run-time override of %s and asked the kernel to probe it.\n", name);
    if (error != 0) return FileFailed("probe", state.Connector.GetName(), error);
    // Runtime still holds the override as it was before the reset, so reported can be compared
    // with it. The three outcomes differ in their message and give 0, since the reset itself went
    // through.
    if (!IsEDID(reported))
        printf(
            "The kernel reports no EDID for %s now: its driver reads the monitor's EDID again only when the "
            "monitor is plugged in again or the driver is loaded again (at the latest at the next boot).\n",
            name);
    else
        fputs(reported == state.Runtime ? "The kernel still reports the override.\n"
                                        : "The kernel no longer reports the override.\n",
              stdout);
    return 0;
}
