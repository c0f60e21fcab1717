/*
 * Runs the host program for one data block dialog and decodes the hex file it writes. Open must
 * come first, as it sets the output path and starts the process; Accept then presses OK and waits
 * for the exit. The getters read the file afresh on each call.
 */
#include "BlockHostClass.h"

#include <cstdio>
#include <fstream>

namespace {

constexpr uint32_t ExitTimeoutMs = 20000;
constexpr size_t DataBlocksOffset = 4;

}  // namespace

HWND BlockHostClass::Open(const char* kind, const char* action, const char* byte3,
                          std::initializer_list<const char*> blocks) {
    char temp[MAX_PATH] = "";
    GetTempPathA(sizeof(temp), temp);
    Output = std::string(temp) + "veltrane-block-" + kind + ".hex";
    // The path depends on the kind alone, so a file left by an earlier run would otherwise pass
    // for this run's block.
    DeleteFileA(Output.c_str());
    std::string arguments = std::string(kind) + " " + action + " \"" + Output + "\" " + byte3;
    for (const char* block : blocks) arguments += std::string(" ") + block;
    if (!Driver.Start(WindowDriverClass::ProgramFolder() + "veltrane_block_host.exe", arguments))
        return nullptr;
    return Driver.WaitForWindow("#32770", nullptr);
}

int32_t BlockHostClass::Accept(HWND dialog) {
    if (!Driver.Click(dialog, IDOK)) return -1;
    return Driver.WaitForExit(ExitTimeoutMs);
}

std::string BlockHostClass::ReadOutput() const {
    std::string hex;
    std::ifstream(Output) >> hex;
    return hex;
}

std::string BlockHostClass::GetDataBlocks() const {
    const std::string hex = ReadOutput();
    if (hex.size() < 2 * DataBlocksOffset) return "no block written";
    // Byte 2 gives the offset just past the data blocks: 0B makes end 11, so 7 bytes, or 14
    // digits, follow the header.
    const size_t end = std::stoul(hex.substr(4, 2), nullptr, 16);
    return hex.substr(2 * DataBlocksOffset, 2 * (end - DataBlocksOffset));
}

std::string BlockHostClass::GetByte3() const {
    const std::string hex = ReadOutput();
    return hex.size() < 2 * DataBlocksOffset ? "no block written" : hex.substr(6, 2);
}

std::string BlockHostClass::Filler(int32_t size) {
    char header[3];
    // The tag 3 sits in the top three bits and the payload length below it: size 32 gives 7F.
    snprintf(header, sizeof(header), "%02X", 0x60 | (size - 1));
    return header + std::string("FFFFFF") + std::string(2 * (size - 4), '0');
}
