/*
 * Serves a fixed table of GPUs and outputs through numbered functions. nvapi_QueryInterface maps a
 * number to a function, and Initialize must succeed before the GPU, mask and EDID queries answer;
 * Unload shuts them off again. The handles listed by EnumPhysicalGPUs are what the other two
 * queries take, with an output chosen by its bit. FakeNVAPI() holds the failures to inject and the
 * call counts.
 */
#include "tests/fakes/FakeNVAPI.h"

#include <cstring>
#include <string_view>

namespace {

constexpr int ErrorStatus = -1;
constexpr int IncompatibleVersion = -9;
// The shift binds before the or: the low half is the request size, 4 + 256 + 3 * 4 = 272, and the
// high half is 3, together 0x30110.
constexpr uint32_t RequestVersion = 272 | 3 << 16;
constexpr int32_t GPUCount = 2;

struct FakeOutput {
    uint32_t Bit;
    uint8_t Product;
    int32_t Extensions;
};

struct FakeGPU {
    uint32_t Mask;
    FakeOutput Outputs[2];
};

const FakeGPU GPUs[GPUCount] = {
    {0x9, {{1u << 0, 0x20, 1}, {1u << 3, 0x21, 2}}},
    {0x2, {{1u << 1, 0x22, 0}, {1u << 4, 0x23, 1}}},
};

// Not part of FakeNVAPIState, so assigning {} to the state does not clear it.
bool Initialized = false;

const FakeGPU* FindGPU(void* handle) {
    for (const FakeGPU& gpu : GPUs) {
        // A handle is the address of a table element, so any other pointer is unknown.
        if (handle == &gpu) return &gpu;
    }
    return nullptr;
}

int Initialize() {
    FakeNVAPI().Initializes++;
    if (FakeNVAPI().FailInitialize) return ErrorStatus;
    Initialized = true;
    return 0;
}

int Unload() {
    FakeNVAPI().Unloads++;
    Initialized = false;
    return 0;
}

int EnumPhysicalGPUs(void** handles, uint32_t* count) {
    if (!Initialized || handles == nullptr || count == nullptr || FakeNVAPI().FailEnumerate)
        return ErrorStatus;
    for (int32_t i = 0; i < GPUCount; i++) handles[i] = const_cast<FakeGPU*>(&GPUs[i]);
    *count = GPUCount + FakeNVAPI().ExtraGPUCount;
    return 0;
}

int GetActiveOutputs(void* handle, uint32_t* mask) {
    const FakeGPU* gpu = FindGPU(handle);
    if (!Initialized || gpu == nullptr || mask == nullptr) return ErrorStatus;
    if (gpu - GPUs == FakeNVAPI().FailingMaskGPU) {
        *mask = 0xFFFFFFFF;  // a failing query may leave anything behind
        return ErrorStatus;
    }
    *mask = gpu->Mask;
    return 0;
}

// Request layout: version word, 256 data bytes, total size, identifier, start offset.
int GetEDID(void* handle, uint32_t bit, void* request) {
    const FakeGPU* gpu = FindGPU(handle);
    auto* bytes = static_cast<uint8_t*>(request);
    if (!Initialized || gpu == nullptr || bytes == nullptr) return ErrorStatus;
    uint32_t version, offset;
    std::memcpy(&version, bytes, 4);
    std::memcpy(&offset, bytes + 268, 4);
    if (version != RequestVersion) return IncompatibleVersion;
    for (const FakeOutput& output : gpu->Outputs) {
        if (output.Bit != bit) continue;
        FakeImage edid = MakeFakeEDID(output.Product, output.Extensions);
        uint32_t length = static_cast<uint32_t>(FakeEDIDLength(edid));
        // Must precede the subtraction below, which would wrap in unsigned arithmetic. Product
        // 0x21 has 384 bytes: offset 0 gives 256, offset 256 gives 128 and offset 384 fails.
        if (offset >= length) return ErrorStatus;
        uint32_t size = length - offset < 256 ? length - offset : 256;
        std::memcpy(bytes + 4, edid.data() + offset, size);
        // Reports the total length, not the size copied, so the caller can tell whether another
        // query is needed.
        std::memcpy(bytes + 260, &length, 4);
        return 0;
    }
    return ErrorStatus;
}

}  // namespace

FakeNVAPIState& FakeNVAPI() {
    static FakeNVAPIState state;
    return state;
}

extern "C" void* nvapi_QueryInterface(uint32_t id) {
    // The default of 0 hides nothing, as no number below is 0.
    if (id == FakeNVAPI().MissingInterface) return nullptr;
    switch (id) {
        case 0x0150E828:
            return reinterpret_cast<void*>(Initialize);
        case 0xE5AC921F:
            return reinterpret_cast<void*>(EnumPhysicalGPUs);
        case 0xE3E89B6F:
            return reinterpret_cast<void*>(GetActiveOutputs);
        case 0x37D32E69:
            return reinterpret_cast<void*>(GetEDID);
        case 0xD22BDD7E:
            return reinterpret_cast<void*>(Unload);
        default:
            return nullptr;
    }
}

LibraryFunction FakeNVAPIFunction(const char* name) {
    if (std::string_view(name) != "nvapi_QueryInterface") return nullptr;
    return reinterpret_cast<LibraryFunction>(nvapi_QueryInterface);
}
