#include <vector>

#include "FuzzSupport.h"
#include "RegistryInput.h"
#include "displays/DiagnosticLogClass.h"
#include "displays/DisplayClass.h"
#include "displays/MemoryRegistryClass.h"
#include "displays/RegistryFileClass.h"
#include "files/EDIDFilesClass.h"
#include "model/EDIDLayout.h"

namespace {

// Every override value that the display wrote is one block whose bytes sum to 0 modulo 256.
void RequireChecksums(const MemoryRegistryClass& registry, const RegistryInput& input) {
    for (int32_t k = 0; k < EDIDLayout::BlockCount; k++) {
        uint32_t type = 0;
        std::vector<uint8_t> block;
        if (!registry.GetValue(input.OverridePath().c_str(), RegistryInput::Names[1 + k], type, block)) {
            Require(k > 0);
            continue;
        }
        Require(block.size() == static_cast<size_t>(EDIDLayout::BlockSize));
        uint8_t sum = 0;
        for (uint8_t byte : block) sum = static_cast<uint8_t>(sum + byte);
        Require(sum == 0);
    }
}

// Forces the display to write its override, as saving a change does.
void WriteOverride(DisplayClass& display) {
    display.UpdateChecksums();
    Require(display.WriteOverride() == DisplayClass::SaveDone);
}

}  // namespace

// A display loaded from arbitrary "EDID" and override values. Right after loading, saving finds
// nothing changed, and the override it then writes has correct checksums. A display loaded from
// that override again finds nothing changed, has the same properties and writes the same registry.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const RegistryInput input = RegistryInput::Parse(data, size);
    MemoryRegistryClass registry;
    input.Store(registry);
    const DiagnosticLogClass log("");  // no log file: its writes are skipped

    DisplayClass first(registry, log, EDIDFiles);
    if (!first.Open(input.DeviceName(), RegistryInput::InstanceName)) return 0;
    first.FinishLoading();
    Require(first.Save() == DisplayClass::SaveUnchanged);
    WriteOverride(first);
    RequireChecksums(registry, input);
    RegistryFileClass written;
    written.Capture(registry);

    DisplayClass second(registry, log, EDIDFiles);
    Require(second.Open(input.DeviceName(), RegistryInput::InstanceName));
    second.FinishLoading();
    Require(second.Save() == DisplayClass::SaveUnchanged);
    PropertiesClass firstProperties;
    PropertiesClass secondProperties;
    first.GetProperties(firstProperties);
    second.GetProperties(secondProperties);
    Require(secondProperties.Equals(firstProperties));
    WriteOverride(second);
    RegistryFileClass rewritten;
    rewritten.Capture(registry);
    Require(rewritten.GetSections() == written.GetSections());
    return 0;
}
