#include <vector>

#include "FuzzSupport.h"
#include "displays/MemoryRegistryClass.h"
#include "displays/RegistryFileClass.h"

// A .reg file of any content. One that reads is written in both formats, unless the writer refuses
// sections that a file cannot hold; what it writes in its own format reads back as the same
// sections, and what it writes in either reads back as sections that are written again as the same
// bytes (an ANSI file's bytes that are not UTF-8 become the Latin-1 characters they are in a
// Unicode one). The sections apply to a registry, and the file updated from that registry is the
// file as it was read.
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
        if (format == file.GetFormat()) Require(again.GetSections() == file.GetSections());
        std::vector<uint8_t> rewritten;
        Require(again.Write(format, rewritten));
        Require(rewritten == written);
    }
    MemoryRegistryClass registry;
    if (!file.Apply(registry)) return 0;
    std::vector<uint8_t> updated;
    Require(file.Update(registry, updated));
    Require(updated == std::vector<uint8_t>(data, data + size));
    return 0;
}
