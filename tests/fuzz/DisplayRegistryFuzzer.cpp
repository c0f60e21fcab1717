#include <vector>

#include "FuzzSupport.h"
#include "RegistryInput.h"
#include "displays/DiagnosticLogClass.h"
#include "displays/DisplayClass.h"
#include "displays/MemoryRegistryClass.h"

namespace {

// Every override value that the display wrote is one block whose bytes sum to 0 modulo 256.
void RequireChecksums(const MemoryRegistryClass& registry, const RegistryInput& input) {
    for (int32_t k = 0; k < DisplayClass::BlockCount; k++) {
        uint32_t type = 0;
        std::vector<uint8_t> block;
        if (!registry.GetValue(input.OverridePath().c_str(), RegistryInput::Names[1 + k], type, block)) {
            Require(k > 0);
            continue;
        }
        Require(block.size() == static_cast<size_t>(DisplayClass::BlockSize));
        uint8_t sum = 0;
        for (uint8_t byte : block) sum = static_cast<uint8_t>(sum + byte);
        Require(sum == 0);
    }
}

}  // namespace

// A display loaded from arbitrary "EDID" and override values. Right after loading, saving finds
// nothing changed; the override it writes has correct checksums, and a display loaded from that
// override holds the same EDID and properties and again finds nothing changed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const RegistryInput input = RegistryInput::Parse(data, size);
    MemoryRegistryClass registry;
    input.Store(registry);
    const DiagnosticLogClass log("");  // no log file: its writes are skipped

    DisplayClass first(registry, log);
    if (!first.Open(input.DeviceName(), RegistryInput::InstanceName)) return 0;
    first.FinishLoading();
    Require(first.Save() == DisplayClass::SaveUnchanged);
    first.UpdateChecksums();
    Require(first.WriteOverride() == DisplayClass::SaveDone);
    RequireChecksums(registry, input);

    DisplayClass second(registry, log);
    Require(second.Open(input.DeviceName(), RegistryInput::InstanceName));
    second.FinishLoading();
    Require(second.Save() == DisplayClass::SaveUnchanged);
    second.UpdateChecksums();
    Require(second.GetEditEDID() == first.GetEditEDID());
    PropertiesClass firstProperties;
    PropertiesClass secondProperties;
    first.GetProperties(firstProperties);
    second.GetProperties(secondProperties);
    Require(secondProperties.Equals(firstProperties));
    return 0;
}
