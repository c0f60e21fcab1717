/*
 * Asks the AMD and NVIDIA driver libraries for the EDIDs of the monitors they see and hands each
 * one out once to complete a display's image. ReadADL and ReadNVAPI load a library at run time,
 * query it and append 512-byte images through Add; a library or function that is not found just
 * means nothing is added. The Find methods then search the list in insertion order with one of
 * four comparisons, from whole image down to base block alone. A hit is removed, so one reported
 * EDID cannot complete two displays, and callers should therefore run the strict searches before
 * the loose ones.
 */
#include "EDIDListClass.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "DiagnosticLogClass.h"
#include "LibraryLoaderClass.h"

namespace {

using EDIDLayout::BlockCount;
using EDIDLayout::BlockSize;
using EDIDLayout::ImageSize;
constexpr int32_t ExtensionsSize = ImageSize - BlockSize;

// A library loaded through the seam, unloaded when it goes out of scope.
class LoadedLibrary {
public:
    LoadedLibrary(LibraryLoaderClass& loader, void* handle) : Loader(loader), Handle(handle) {}
    ~LoadedLibrary() {
        if (Handle != nullptr) Loader.Unload(Handle);
    }
    // A copy would unload the same handle a second time.
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    bool IsLoaded() const { return Handle != nullptr; }
    // The function type comes from the pointer passed in, and nothing checks it against the
    // library, so a wrong signature in ADLFunctions or NVFunctions shows up only when the call is
    // made.
    template <typename Function>
    bool Find(const char* name, Function& function) const {
        function = reinterpret_cast<Function>(Loader.Find(Handle, name));
        return function != nullptr;
    }

private:
    LibraryLoaderClass& Loader;
    void* Handle;
};

// Copies the bytes instead of casting the pointer, as the records are plain byte buffers and a
// cast would break the alignment and aliasing rules.
int32_t ReadInt32(const uint8_t* bytes) {
    int32_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// ---- The AMD display library

constexpr int32_t AdapterRecordSize = 1572;
// Byte positions inside the library's records, which are read as raw bytes and not through a
// struct. The flags at 548 are the last four bytes of a 552-byte display record.
constexpr int32_t AdapterIndexOffset = 4;
constexpr int32_t AdapterTextOffset = 1056;
constexpr int32_t AdapterTextSize = 256;
constexpr int32_t DisplayRecordSize = 552;
constexpr int32_t DisplayIndexOffset = 0;
constexpr int32_t DisplayFlagsOffset = 548;
constexpr int32_t DisplayConnected = 1;
constexpr int ConnectedAdaptersOnly = 1;

struct ADLEDIDRequest {
    int32_t Size;
    int32_t Flags;
    int32_t EDIDSize;
    int32_t BlockIndex;
    uint8_t Data[256];
    int32_t Reserved[4];
};
// The library reads and writes this layout directly: 16 bytes of fields, 256 of data and 16
// reserved.
static_assert(sizeof(ADLEDIDRequest) == 288);

using ADLAllocate = void* (*)(int size);

struct ADLFunctions {
    int (*MainControlCreate)(ADLAllocate allocate, int connectedOnly);
    int (*NumberOfAdaptersGet)(int* count);
    int (*AdapterInfoGet)(void* records, int size);
    int (*DisplayInfoGet)(int adapter, int* count, void** records, int forceDetect);
    int (*EdidDataGet)(int adapter, int display, ADLEDIDRequest* request);
    int (*MainControlDestroy)();
};

bool FindADLFunctions(const LoadedLibrary& library, ADLFunctions& adl) {
    return library.Find("ADL_Main_Control_Create", adl.MainControlCreate) &&
           library.Find("ADL_Adapter_NumberOfAdapters_Get", adl.NumberOfAdaptersGet) &&
           library.Find("ADL_Adapter_AdapterInfo_Get", adl.AdapterInfoGet) &&
           library.Find("ADL_Display_DisplayInfo_Get", adl.DisplayInfoGet) &&
           library.Find("ADL_Display_EdidData_Get", adl.EdidDataGet) &&
           library.Find("ADL_Main_Control_Destroy", adl.MainControlDestroy);
}

// Memory of the program's allocator, which the library also allocates its results with. Each
// block keeps its size in front of it, so that records are never read past what was allocated.
constexpr size_t DriverMemoryHeader = alignof(std::max_align_t);

// Passed to the library as its allocation callback and also used for the adapter records. The size
// goes into the first bytes of the header, and the header is as long as the strictest alignment,
// so the returned address stays as aligned as the one from malloc.
void* AllocateDriverMemory(int size) {
    if (size < 0) return nullptr;
    auto* block = static_cast<uint8_t*>(std::malloc(DriverMemoryHeader + static_cast<size_t>(size)));
    if (block == nullptr) return nullptr;
    std::memcpy(block, &size, sizeof size);
    return block + DriverMemoryHeader;
}

// Valid only for addresses that AllocateDriverMemory returned, as it reads the size stored in
// front of them.
int32_t DriverMemorySize(const void* memory) {
    return ReadInt32(static_cast<const uint8_t*>(memory) - DriverMemoryHeader);
}

// Steps back to the address malloc gave before freeing. A unique_ptr does not call its deleter for
// null, so the subtraction needs no check.
struct FreeDriverMemory {
    void operator()(void* memory) const { std::free(static_cast<uint8_t*>(memory) - DriverMemoryHeader); }
};
using DriverMemory = std::unique_ptr<void, FreeDriverMemory>;

bool QueryADLBlock(const ADLFunctions& adl, int adapter, int display, int32_t block,
                   ADLEDIDRequest& request) {
    // Cleared for each query, so that no data of the previous block remains in the answer.
    request = {};
    request.Size = sizeof request;
    request.BlockIndex = block;
    return adl.EdidDataGet(adapter, display, &request) == 0;
}

void ReadADLDisplay(const ADLFunctions& adl, int adapter, int display, EDIDListClass& list) {
    ADLEDIDRequest request;
    if (!QueryADLBlock(adl, adapter, display, 0, request)) return;
    EDIDListClass::Image image{};
    // The reported size is limited to the 256 bytes the request can hold. With a size of 256 this
    // fills blocks 0 and 1, and the loop below then writes block 1 again from its own query.
    std::memcpy(image.data(), request.Data, static_cast<size_t>(std::clamp(request.EDIDSize, 0, 256)));
    for (int32_t k = 1; k < BlockCount; k++) {
        // The first block that fails ends the reading. The image is still added, with the blocks
        // not reached left at zero, which the searches treat as absent.
        if (!QueryADLBlock(adl, adapter, display, k, request)) break;
        std::memcpy(image.data() + k * BlockSize, request.Data, BlockSize);
    }
    list.Add(image.data());
}

void ReadADLAdapter(const ADLFunctions& adl, int adapter, EDIDListClass& list) {
    int count = 0;
    void* allocated = nullptr;
    int status = adl.DisplayInfoGet(adapter, &count, &allocated, 0);
    // Takes ownership before the status is looked at, so memory handed over by a failing call is
    // freed too.
    DriverMemory records(allocated);
    if (status != 0 || records == nullptr) return;
    // The library's count is not relied on alone: if it reports 5 displays but allocated 1104
    // bytes, 1104 / 552 = 2 records are read. A negative count reads none.
    int32_t usable = std::min(count, DriverMemorySize(records.get()) / DisplayRecordSize);
    for (int32_t i = 0; i < usable; i++) {
        const uint8_t* record = static_cast<const uint8_t*>(records.get()) + i * DisplayRecordSize;
        if (ReadInt32(record + DisplayFlagsOffset) & DisplayConnected) {
            ReadADLDisplay(adl, adapter, ReadInt32(record + DisplayIndexOffset), list);
        }
    }
}

const char* AdapterText(const uint8_t* records, int32_t index) {
    return reinterpret_cast<const char*>(records + index * AdapterRecordSize + AdapterTextOffset);
}

// Lets the adapter loop query just the first record of each text. The comparison stops after 256
// characters, so a text without a terminator does not run on into the following fields.
bool HasEarlierAdapterOfSameText(const uint8_t* records, int32_t index) {
    for (int32_t i = 0; i < index; i++) {
        if (std::strncmp(AdapterText(records, i), AdapterText(records, index), AdapterTextSize) == 0)
            return true;
    }
    return false;
}

void ReadADLAdapters(const ADLFunctions& adl, int count, EDIDListClass& list) {
    // Keeps the multiplication below within an int: at 1572 bytes a record, the largest count
    // accepted is 1366083.
    if (count <= 0 || count > INT_MAX / AdapterRecordSize) return;
    int size = count * AdapterRecordSize;
    DriverMemory memory(AllocateDriverMemory(size));
    if (memory == nullptr) return;
    auto* records = static_cast<uint8_t*>(memory.get());
    // Records the library leaves unfilled then hold an empty text and zeros instead of leftover
    // heap contents.
    std::memset(records, 0, static_cast<size_t>(size));
    if (adl.AdapterInfoGet(records, size) != 0) return;
    for (int32_t i = 0; i < count; i++) {
        if (HasEarlierAdapterOfSameText(records, i)) continue;
        ReadADLAdapter(adl, ReadInt32(records + i * AdapterRecordSize + AdapterIndexOffset), list);
    }
}

// The second name is tried when the first does not load; 32-bit programs on 64-bit Windows find
// the library under it.
void* LoadADL(LibraryLoaderClass& loader) {
    void* library = loader.Load("atiadlxx.dll");
    return library != nullptr ? library : loader.Load("atiadlxy.dll");
}

// ---- NVAPI

// The 64-bit driver installs its 64-bit NVAPI under its own name.
constexpr const char* NVAPILibraryName = sizeof(void*) == 8 ? "nvapi64.dll" : "nvapi.dll";
constexpr int32_t MaxGPUs = 64;
constexpr int32_t MaxOutputs = 32;
constexpr uint32_t NVEDIDChunkSize = 256;

struct NVEDIDRequest {
    uint32_t Version;
    uint8_t Data[NVEDIDChunkSize];
    uint32_t TotalSize;
    uint32_t Identifier;
    uint32_t Offset;
};
static_assert(sizeof(NVEDIDRequest) == 272);
// The structure size in the low 16 bits and the structure version above them: 272 | 3 << 16 is
// 0x30110. The size part follows the struct, but the version has to be changed by hand with the
// layout.
constexpr uint32_t NVEDIDRequestVersion = sizeof(NVEDIDRequest) | 3 << 16;

using NVQueryInterface = void* (*)(uint32_t id);

struct NVFunctions {
    int (*Initialize)();
    int (*EnumPhysicalGPUs)(void** gpus, uint32_t* count);
    int (*GetActiveOutputs)(void* gpu, uint32_t* mask);
    int (*GetEDID)(void* gpu, uint32_t output, NVEDIDRequest* request);
    int (*Unload)();
};

template <typename Function>
bool FindInterface(NVQueryInterface query, uint32_t id, Function& function) {
    function = reinterpret_cast<Function>(query(id));
    return function != nullptr;
}

// The library exports one lookup function, and the others are obtained from it by number. The
// order of the conditions matters, as query has no value until the first one has succeeded.
bool FindNVFunctions(const LoadedLibrary& library, NVFunctions& nv) {
    NVQueryInterface query;
    return library.Find("nvapi_QueryInterface", query) && FindInterface(query, 0x0150E828, nv.Initialize) &&
           FindInterface(query, 0xE5AC921F, nv.EnumPhysicalGPUs) &&
           FindInterface(query, 0xE3E89B6F, nv.GetActiveOutputs) &&
           FindInterface(query, 0x37D32E69, nv.GetEDID) && FindInterface(query, 0xD22BDD7E, nv.Unload);
}

bool QueryNVEDID(const NVFunctions& nv, void* gpu, uint32_t output, uint32_t offset, NVEDIDRequest& request) {
    request = {};
    request.Version = NVEDIDRequestVersion;
    request.Offset = offset;
    return nv.GetEDID(gpu, output, &request) == 0;
}

bool ReadNVOutput(const NVFunctions& nv, void* gpu, uint32_t output, EDIDListClass::Image& image) {
    NVEDIDRequest request;
    if (!QueryNVEDID(nv, gpu, output, 0, request)) return false;
    // Limits the reported size to the image, so neither copy can write past its end. A total of
    // 384 copies 256 bytes here and 384 - 256 = 128 in the loop.
    uint32_t total = std::min<uint32_t>(request.TotalSize, ImageSize);
    image = {};
    std::memcpy(image.data(), request.Data, std::min(total, NVEDIDChunkSize));
    for (uint32_t offset = NVEDIDChunkSize; offset < total; offset += NVEDIDChunkSize) {
        // A later chunk that fails leaves the rest of the image zero, and the output still counts
        // as read.
        if (!QueryNVEDID(nv, gpu, output, offset, request)) break;
        std::memcpy(image.data() + offset, request.Data, std::min(total - offset, NVEDIDChunkSize));
    }
    return true;
}

void ReadNVGPU(const NVFunctions& nv, int32_t index, void* gpu, EDIDListClass& list,
               const DiagnosticLogClass& log) {
    log.WriteNumber("GPU Index", index);
    // Without a known mask no output is known to be active, so every one is marked not active.
    uint32_t mask = 0;
    if (nv.GetActiveOutputs(gpu, &mask) == 0) {
        log.WriteNumber("Output Mask", static_cast<int32_t>(mask));
    } else {
        // A failing call may have written to the mask.
        mask = 0;
    }
    // Tries every bit of the mask, not just the active outputs: an EDID from an inactive output is
    // listed as well and merely marked in the log.
    for (int32_t j = 0; j < MaxOutputs; j++) {
        uint32_t output = 1u << j;
        EDIDListClass::Image image;
        if (!ReadNVOutput(nv, gpu, output, image)) continue;
        list.Add(image.data());
        log.WriteNumber("Output Index", j);
        if ((mask & output) == 0) log.WriteLine("*** NOT ACTIVE ***");
        log.WriteBytes(image.data(), ImageSize);
    }
}

// ---- The searches

bool IsPresent(const uint8_t* block) { return block[0] != 0; }

// The unused third parameter gives all four comparisons the one signature that IndexOf takes.
bool SameBase(const uint8_t* image, const uint8_t* current, const uint8_t*) {
    return std::memcmp(image, current, BlockSize) == 0;
}

bool Exact(const uint8_t* image, const uint8_t* current, const uint8_t*) {
    return std::memcmp(image, current, ImageSize) == 0;
}

// The base block is compared with the current image but the extensions with the edited one. Absent
// blocks are compared too, so a block present on one side alone is a mismatch.
bool SameExtensions(const uint8_t* image, const uint8_t* current, const uint8_t* edit) {
    return SameBase(image, current, edit) &&
           std::memcmp(image + BlockSize, edit + BlockSize, ExtensionsSize) == 0;
}

// Where both have block k they agree, and they have at least one such block.
bool MatchingExtensions(const uint8_t* image, const uint8_t* current, const uint8_t* edit) {
    if (!SameBase(image, current, edit)) return false;
    int32_t shared = 0;
    for (int32_t k = 1; k < BlockCount; k++) {
        const uint8_t* reported = image + k * BlockSize;
        const uint8_t* edited = edit + k * BlockSize;
        // A block missing on either side is no contradiction. If the driver reports blocks 1 and 2
        // and the edited image has just block 1, equal blocks 1 give shared = 1 and a match; with
        // no edited extensions shared stays 0 and the result is false.
        if (!IsPresent(reported) || !IsPresent(edited)) continue;
        if (std::memcmp(reported, edited, BlockSize) != 0) return false;
        shared++;
    }
    return shared > 0;
}

}  // namespace

EDIDListClass::EDIDListClass(LibraryLoaderClass& libraries, const DiagnosticLogClass& log)
    : Libraries(libraries), Log(log) {}

// True when this call added at least one image. Once MainControlCreate has succeeded, every path
// reaches MainControlDestroy, and the library is unloaded after that, when the function returns.
bool EDIDListClass::ReadADL() {
    LoadedLibrary library(Libraries, LoadADL(Libraries));
    ADLFunctions adl;
    if (!library.IsLoaded() || !FindADLFunctions(library, adl)) return false;
    if (adl.MainControlCreate(AllocateDriverMemory, ConnectedAdaptersOnly) != 0) return false;
    int32_t before = Count;
    int adapters = 0;
    if (adl.NumberOfAdaptersGet(&adapters) == 0) ReadADLAdapters(adl, adapters, *this);
    adl.MainControlDestroy();
    return Count > before;
}

bool EDIDListClass::ReadNVAPI() {
    LoadedLibrary library(Libraries, Libraries.Load(NVAPILibraryName));
    NVFunctions nv;
    if (!library.IsLoaded() || !FindNVFunctions(library, nv)) return false;
    if (nv.Initialize() != 0) return false;
    int32_t before = Count;
    void* gpus[MaxGPUs] = {};
    uint32_t gpuCount = 0;
    if (nv.EnumPhysicalGPUs(gpus, &gpuCount) == 0) {
        Log.WriteNumber("GPU Count", static_cast<int32_t>(gpuCount));
        // The array has 64 places, so a larger reported count is cut before it is used as an index
        // limit; the log keeps the reported number.
        int32_t listed = static_cast<int32_t>(std::min<uint32_t>(gpuCount, MaxGPUs));
        for (int32_t g = 0; g < listed; g++) ReadNVGPU(nv, g, gpus[g], *this, Log);
    }
    nv.Unload();
    return Count > before;
}

// Reads a full 512 bytes, so shorter data must be padded by the caller. Equal images are kept as
// separate entries, which lets two identical monitors each take one.
void EDIDListClass::Add(const uint8_t* image) {
    if (image == nullptr) return;
    Image copy;
    std::memcpy(copy.data(), image, ImageSize);
    EDIDs.push_back(copy);
    Count++;
}

// Also accepts the -1 of a failed search and returns false for it. Removing an entry invalidates
// pointers that Get returned earlier.
bool EDIDListClass::Remove(int32_t index) {
    if (index < 0 || index >= Count) return false;
    EDIDs.erase(EDIDs.begin() + index);
    Count--;
    return true;
}

int32_t EDIDListClass::GetCount() const { return Count; }

const uint8_t* EDIDListClass::Get(int32_t index) const {
    return index >= 0 && index < Count ? EDIDs[static_cast<size_t>(index)].data() : nullptr;
}

// Copies nothing, as the whole image already agrees; the entry is removed so that later searches
// cannot give it to another display.
bool EDIDListClass::FindExact(const uint8_t* current) { return Remove(IndexOf(Exact, current, current)); }

bool EDIDListClass::FindSameExtensions(uint8_t* current, const uint8_t* edit) {
    return TakeExtensions(IndexOf(SameExtensions, current, edit), current);
}

bool EDIDListClass::FindMatchingExtensions(uint8_t* current, const uint8_t* edit) {
    return TakeExtensions(IndexOf(MatchingExtensions, current, edit), current);
}

// The loosest search: extensions are taken from the first image with an equal base block, whatever
// they contain, so it can pick the wrong one of two monitors with equal base blocks if run early.
bool EDIDListClass::FindSameBase(uint8_t* current) {
    return TakeExtensions(IndexOf(SameBase, current, current), current);
}

int32_t EDIDListClass::IndexOf(Qualifies qualifies, const uint8_t* current, const uint8_t* edit) const {
    if (current == nullptr || edit == nullptr) return -1;
    for (int32_t i = 0; i < Count; i++) {
        if (qualifies(EDIDs[static_cast<size_t>(i)].data(), current, edit)) return i;
    }
    return -1;
}

// Replaces bytes 128 to 511 of current; the base block was equal already. The copy has to come
// before Remove, because image points into the list entry being erased. With an index of -1,
// current stays unchanged.
bool EDIDListClass::TakeExtensions(int32_t index, uint8_t* current) {
    const uint8_t* image = Get(index);
    if (image == nullptr) return false;
    std::memcpy(current + BlockSize, image + BlockSize, ExtensionsSize);
    return Remove(index);
}
