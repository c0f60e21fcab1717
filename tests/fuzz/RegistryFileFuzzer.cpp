#include <vector>

#include "FuzzSupport.h"
#include "displays/MemoryRegistryClass.h"
#include "displays/RegistryFileClass.h"

// A .reg file of any content. One that reads is written in both formats, unless the writer refuses
// sections that a file cannot hold; what it writes reads back as the same sections and is written
// again as the same bytes. The sections apply to a registry.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ExactBytes input(size, data);
    RegistryFileClass file;
    if (!file.Read(input.Data(), size)) return 0;
    for (const auto format : {RegistryFileClass::Format::Unicode, RegistryFileClass::Format::Ansi}) {
        std::vector<uint8_t> written;
        if (!file.Write(format, written)) continue;
        const ExactBytes copy(written.size(), written.data());
        RegistryFileClass again;
        Require(again.Read(copy.Data(), written.size()));
        Require(again.GetSections() == file.GetSections());
        std::vector<uint8_t> rewritten;
        Require(again.Write(format, rewritten));
        Require(rewritten == written);
    }
    MemoryRegistryClass registry;
    file.Apply(registry);
    return 0;
}
