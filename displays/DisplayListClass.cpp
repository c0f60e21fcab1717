#include "DisplayListClass.h"

#include <algorithm>
#include <cstring>

#include "EDIDListClass.h"
#include "RegistryClass.h"
#include "ScopedRegistryKeyClass.h"
#include "model/TextCase.h"

namespace {

constexpr int32_t TextSize = DisplayClass::TextSize;

// A display's place in the sort: its presence and where its line without status, letters folded to
// lower case, starts in the text of all lines.
struct SortEntry {
    bool Active;
    size_t Display;
    size_t Text;
};

void FoldToLowerCase(char* text) {
    for (; *text != '\0'; text++) *text = ToLowerCase(*text);
}

// Present displays first, then by their lines, ignoring case; displays that compare equal keep their
// order. The lines are made once and kept together, so that sorting moves and compares small entries
// and short texts instead of lines of TextSize.
void Sort(std::vector<std::unique_ptr<DisplayClass>>& displays) {
    std::vector<SortEntry> entries(displays.size());
    std::vector<char> texts;
    for (size_t i = 0; i < displays.size(); i++) {
        char line[TextSize] = {};
        displays[i]->GetText(line, TextSize, false);
        FoldToLowerCase(line);
        entries[i] = {displays[i]->GetActive(), i, texts.size()};
        texts.insert(texts.end(), line, line + std::strlen(line) + 1);
    }
    std::stable_sort(entries.begin(), entries.end(), [&texts](const SortEntry& a, const SortEntry& b) {
        if (a.Active != b.Active) return a.Active;
        return std::strcmp(texts.data() + a.Text, texts.data() + b.Text) < 0;
    });
    std::vector<std::unique_ptr<DisplayClass>> sorted(displays.size());
    for (size_t i = 0; i < entries.size(); i++) sorted[i] = std::move(displays[entries[i].Display]);
    displays = std::move(sorted);
}

}  // namespace

DisplayListClass::DisplayListClass(RegistryClass& registry, LibraryLoaderClass& libraries,
                                   const DisplayFilesClass& files, const DiagnosticLogClass& log)
    : Registry(registry), Libraries(libraries), Files(files), Log(log) {}

bool DisplayListClass::Load() {
    // Every display asks for its presence while it opens: one look at the present monitors serves all.
    Registry.SnapshotPresence();
    EDIDListClass drivers(Libraries, Log);
    const bool opened = OpenDisplays(drivers);
    Registry.ForgetPresence();
    if (!opened) return false;
    if (Count == 0) return true;
    if (drivers.GetCount() != 0) {
        CompleteWithDriverEDIDs(drivers);
        for (const auto& display : Displays) display->FinishLoading();
    }
    Sort(Displays);
    return true;
}

bool DisplayListClass::OpenDisplays(EDIDListClass& drivers) {
    ScopedRegistryKeyClass key(Registry);
    if (key.Open({RegistryClass::DisplayKeyPath}, RegistryClass::KeyEnumerateSubKeys) !=
        RegistryClass::StatusSuccess)
        return false;
    char device[TextSize];
    for (uint32_t i = 0;
         Registry.EnumerateSubKey(key.Get(), i, device, sizeof device) == RegistryClass::StatusSuccess; i++)
        OpenDevice(device, drivers);
    return true;
}

// Lists every instance of a device whose display opens; a device key that cannot be enumerated is
// skipped. The drivers' EDIDs are read once the first display has opened, as a list without displays
// needs none. When the drivers report none, no display is matched, and each display finishes
// loading as it opens, while it is still in the caches, rather than in a pass over all of them.
void DisplayListClass::OpenDevice(const char* device, EDIDListClass& drivers) {
    ScopedRegistryKeyClass key(Registry);
    if (key.Open({RegistryClass::DisplayKeyPath, device}, RegistryClass::KeyEnumerateSubKeys) !=
        RegistryClass::StatusSuccess)
        return;
    char instance[TextSize];
    for (uint32_t i = 0;
         Registry.EnumerateSubKey(key.Get(), i, instance, sizeof instance) == RegistryClass::StatusSuccess;
         i++) {
        auto display = std::make_unique<DisplayClass>(Registry, Log, Files);
        if (!display->Open(device, instance)) continue;
        if (Count == 0) {
            drivers.ReadADL();
            drivers.ReadNVAPI();
        }
        if (drivers.GetCount() == 0) display->FinishLoading();
        Displays.push_back(std::move(display));
        Count++;
    }
}

// Each pass runs over every display before the next; a driver EDID completes one display at most.
void DisplayListClass::CompleteWithDriverEDIDs(EDIDListClass& list) {
    for (const auto pass : {&DisplayClass::MatchExact, &DisplayClass::MatchExtensions,
                            &DisplayClass::MatchSomeExtensions, &DisplayClass::MatchBase}) {
        for (const auto& display : Displays) ((*display).*pass)(list);
    }
}

int32_t DisplayListClass::GetCount() const { return Count; }

DisplayClass* DisplayListClass::Get(int32_t index) const {
    return index >= 0 && index < Count ? Displays[static_cast<size_t>(index)].get() : nullptr;
}

bool DisplayListClass::GetText(int32_t index, char* out, int32_t outSize) const {
    const DisplayClass* display = Get(index);
    return display != nullptr && display->GetText(out, outSize, true);
}

bool DisplayListClass::Save() {
    int32_t result = DisplayClass::SaveUnchanged;
    for (const auto& display : Displays) result |= display->Save();
    if (result & DisplayClass::SaveDone) {
        for (const auto& display : Displays) result |= display->WriteCurrentEDID();
    }
    return result >= 0;
}
