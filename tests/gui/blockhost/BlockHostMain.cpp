// Opens the dialog of a data block kind the way the extension block dialog does, on a CEA-861
// extension block made of the data blocks given in hex: for a new data block (add) or for the
// first one (edit). After OK the block's 128 bytes are written in hex to OUTPUT.
// Usage: veltrane_block_host KIND add|edit OUTPUT BYTE3 [DATA-BLOCK ...]
// Exit codes: 0 when the block took the item, 1 after Cancel or when it refused the item, 2 for bad
// arguments.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "model/CEADataListClass.h"
#include "model/ExtensionBlockClass.h"
#include "ui/ItemDialogRoutes.h"
#include "ui/framework/ApplicationClass.h"

namespace {

// The kinds by the names the tests give them.
struct KindName {
    const char* Name;
    int32_t Kind;
};

constexpr KindName Kinds[] = {
    {"tv", CEADataListClass::TVResolutions},        {"audio", CEADataListClass::AudioFormats},
    {"speaker", CEADataListClass::SpeakerSetup},    {"hdmi", CEADataListClass::HDMISupport},
    {"hdmi2", CEADataListClass::HDMI2Support},      {"freesync", CEADataListClass::FreeSyncRange},
    {"colorimetry", CEADataListClass::Colorimetry}, {"video", CEADataListClass::VideoCapability},
    {"hdr", CEADataListClass::HDRStaticMetadata},
};

constexpr int32_t DataBlocksOffset = 4;

const ItemDialogRoutes::CEADataRoute* FindRoute(const char* name) {
    for (const KindName& kind : Kinds) {
        if (std::strcmp(kind.Name, name) != 0) continue;
        for (const ItemDialogRoutes::CEADataRoute& route : ItemDialogRoutes::CEAData) {
            if (route.Kind == kind.Kind) return &route;
        }
    }
    return nullptr;
}

// Appends the bytes of a hex text at block[at]; false for an odd or non-hex text or no room.
bool AppendHex(const char* text, uint8_t* block, int32_t& at) {
    const size_t length = std::strlen(text);
    if (length % 2 != 0) return false;
    for (size_t i = 0; i < length; i += 2) {
        unsigned value = 0;
        if (at >= EDIDLayout::BlockSize - 1 || std::sscanf(text + i, "%2x", &value) != 1) return false;
        block[at++] = static_cast<uint8_t>(value);
    }
    return true;
}

bool BuildBlock(int argc, char** argv, ExtensionBlockClass& block) {
    EDIDLayout::BlockBytes bytes = {0x02, 0x03};
    int32_t flags = DataBlocksOffset - 1;
    if (!AppendHex(argv[4], bytes.data(), flags)) return false;
    int32_t end = DataBlocksOffset;
    for (int i = 5; i < argc; i++) {
        if (!AppendHex(argv[i], bytes.data(), end)) return false;
    }
    bytes[2] = static_cast<uint8_t>(end);
    return block.Read(bytes.data(), EDIDLayout::BlockSize);
}

bool WriteBlock(const char* path, const ExtensionBlockClass& block) {
    uint8_t bytes[EDIDLayout::BlockSize] = {};
    if (!block.Write(bytes, sizeof(bytes))) return false;
    FILE* file = std::fopen(path, "w");
    if (file == nullptr) return false;
    for (uint8_t b : bytes) std::fprintf(file, "%02X", b);
    std::fprintf(file, "\n");
    return std::fclose(file) == 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    Application.Initialize("Veltrane", 0, nullptr);
    if (__argc < 5) return 2;
    const ItemDialogRoutes::CEADataRoute* route = FindRoute(__argv[1]);
    const bool add = std::strcmp(__argv[2], "add") == 0;
    ExtensionBlockClass block;
    if (route == nullptr || (!add && std::strcmp(__argv[2], "edit") != 0) ||
        !BuildBlock(__argc, __argv, block))
        return 2;
    const bool taken = add ? route->Add(nullptr, block) : route->Edit(nullptr, block, 0);
    if (!taken) return 1;
    return WriteBlock(__argv[3], block) ? 0 : 2;
}
