#include "DisplayListClass.h"

#include <algorithm>
#include <cstring>

#include "EDIDListClass.h"
#include "RegistryClass.h"
#include "ScopedRegistryKeyClass.h"
#include "model/TextCase.h"

namespace {

constexpr int32_t TextSize = DisplayClass::TextSize;

// A display with its line without status, letters folded to lower case, made once for sorting.
struct SortEntry {
    std::unique_ptr<DisplayClass> Display;
    char Text[TextSize];
};

void FoldToLowerCase(char* text) {
    for (; *text != '\0'; text++) *text = ToLowerCase(*text);
}

// Present displays first, then by their lines, ignoring case.
bool ComesBefore(const SortEntry& a, const SortEntry& b) {
    if (a.Display->GetActive() != b.Display->GetActive()) return a.Display->GetActive();
    return std::strncmp(a.Text, b.Text, TextSize) < 0;
}

// Displays that compare equal keep their order.
void Sort(std::vector<std::unique_ptr<DisplayClass>>& displays) {
    std::vector<SortEntry> entries(displays.size());
    for (size_t i = 0; i < displays.size(); i++) {
        entries[i].Display = std::move(displays[i]);
        entries[i].Display->GetText(entries[i].Text, TextSize, false);
        FoldToLowerCase(entries[i].Text);
    }
    std::stable_sort(entries.begin(), entries.end(), ComesBefore);
    for (size_t i = 0; i < displays.size(); i++) displays[i] = std::move(entries[i].Display);
}

}  // namespace

DisplayListClass::DisplayListClass(RegistryClass& registry, LibraryLoaderClass& libraries,
                                   const DisplayFilesClass& files, const DiagnosticLogClass& log)
    : Registry(registry), Libraries(libraries), Files(files), Log(log) {}

bool DisplayListClass::Load() {
    // Every display asks for its presence while it opens: one look at the present monitors serves all.
    Registry.SnapshotPresence();
    const bool opened = OpenDisplays();
    Registry.ForgetPresence();
    if (!opened) return false;
    if (Count == 0) return true;
    CompleteWithDriverEDIDs();
    for (const auto& display : Displays) display->FinishLoading();
    Sort(Displays);
    return true;
}

bool DisplayListClass::OpenDisplays() {
    ScopedRegistryKeyClass key(Registry);
    if (key.Open({RegistryClass::DisplayKeyPath}, RegistryClass::KeyEnumerateSubKeys) !=
        RegistryClass::StatusSuccess)
        return false;
    char device[TextSize];
    for (uint32_t i = 0;
         Registry.EnumerateSubKey(key.Get(), i, device, sizeof device) == RegistryClass::StatusSuccess; i++)
        OpenDevice(device);
    return true;
}

// Lists every instance of a device whose display opens; a device key that cannot be enumerated is
// skipped.
void DisplayListClass::OpenDevice(const char* device) {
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
        Displays.push_back(std::move(display));
        Count++;
    }
}

// Each pass runs over every display before the next; a driver EDID completes one display at most.
void DisplayListClass::CompleteWithDriverEDIDs() {
    EDIDListClass list(Libraries, Log);
    list.ReadADL();
    list.ReadNVAPI();
    if (list.GetCount() == 0) return;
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
