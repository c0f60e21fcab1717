/*
 * Answers adapter, display and EDID queries in the binary layout of a C library, from a fixed
 * table. A successful create stores the caller's allocator, which also marks the fake as open: the
 * queries fail until then and again after destroy. A reader goes from the adapter records to the
 * display records of an adapter index, then asks for EDID bytes by adapter index, display index
 * and block. The state from FakeADL() injects failures and counts calls, and FakeADLFunction hands
 * out the entry points by name.
 */
#include "tests/fakes/FakeADL.h"

#include <cstring>
#include <string_view>

namespace {

constexpr int32_t AdapterRecordSize = 1572;
constexpr int32_t DisplayRecordSize = 552;
constexpr int32_t RequestSize = 288;
constexpr int ErrorStatus = -1;

struct FakeDisplay {
    int32_t Index;
    bool Connected;
    uint8_t Product;
    int32_t Extensions;
};

struct FakeAdapter {
    int32_t Index;
    const char* Text;
    FakeDisplay Displays[2];
    // Bounds the search of Displays: adapter 3 leaves its second slot zeroed, which would
    // otherwise match a display index of 0.
    int32_t DisplayCount;
};

const FakeAdapter Adapters[] = {
    {7, "FakeDriverA", {{0, true, 0x10, 1}, {5, false, 0x11, 0}}, 2},
    {3, "FakeDriverB", {{2, true, 0x12, 3}}, 1},
    {9, "FakeDriverA", {{0, true, 0x13, 0}}, 1},
};
constexpr int32_t AdapterCount = 3;

using Allocate = void* (*)(int size);
// Lives outside FakeADLState, so assigning {} to the state leaves it set; destroy clears it.
Allocate Allocator = nullptr;

void WriteInt32(uint8_t* bytes, int32_t offset, int32_t value) {
    // memcpy works at any alignment and stores the value in the host's byte order.
    std::memcpy(bytes + offset, &value, sizeof value);
}
int32_t ReadInt32(const uint8_t* bytes, int32_t offset) {
    int32_t value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

const FakeAdapter* FindAdapter(int index) {
    for (const FakeAdapter& adapter : Adapters) {
        if (adapter.Index == index) return &adapter;
    }
    return nullptr;
}

const FakeDisplay* FindDisplay(const FakeAdapter& adapter, int index) {
    for (int32_t i = 0; i < adapter.DisplayCount; i++) {
        if (adapter.Displays[i].Index == index) return &adapter.Displays[i];
    }
    return nullptr;
}

// Records are filled with a pattern around the fields, so that a field read at a wrong offset
// gives a wrong value.
void FillAdapterRecord(uint8_t* record, const FakeAdapter& adapter, bool repeated) {
    std::memset(record, 0x5A, AdapterRecordSize);
    WriteInt32(record, 0, AdapterRecordSize);
    WriteInt32(record, 4, adapter.Index);
    char* text = reinterpret_cast<char*>(record + 1056);
    // Records after the first get 'x' behind the terminator, so the texts of adapters 7 and 9 are
    // equal as strings but differ over the full 256 bytes.
    std::memset(text, repeated ? 'x' : 0, 256);
    std::memcpy(text, adapter.Text, std::strlen(adapter.Text) + 1);
}

void FillDisplayRecord(uint8_t* record, const FakeDisplay& display) {
    std::memset(record, 0x5A, DisplayRecordSize);
    WriteInt32(record, 0, display.Index);
    WriteInt32(record, 544, 0xFF);
    // The two values differ in bit 0 alone, so a test for nonzero would take a disconnected
    // display for a connected one.
    WriteInt32(record, 548, display.Connected ? 0x0B : 0x0A);
}

}  // namespace

FakeADLState& FakeADL() {
    static FakeADLState state;
    return state;
}

extern "C" int ADL_Main_Control_Create(Allocate allocate, int connectedOnly) {
    // Counted before the failure check, so failed creates count too.
    FakeADL().Creates++;
    FakeADL().ConnectedOnly = connectedOnly;
    if (FakeADL().FailCreate || allocate == nullptr) return ErrorStatus;
    Allocator = allocate;
    return 0;
}

extern "C" int ADL_Main_Control_Destroy() {
    FakeADL().Destroys++;
    Allocator = nullptr;
    return 0;
}

extern "C" int ADL_Adapter_NumberOfAdapters_Get(int* count) {
    if (Allocator == nullptr || count == nullptr) return ErrorStatus;
    *count = AdapterCount;
    return 0;
}

extern "C" int ADL_Adapter_AdapterInfo_Get(void* records, int size) {
    if (Allocator == nullptr || records == nullptr || size < AdapterCount * AdapterRecordSize)
        return ErrorStatus;
    for (int32_t i = 0; i < AdapterCount; i++) {
        FillAdapterRecord(static_cast<uint8_t*>(records) + i * AdapterRecordSize, Adapters[i], i > 0);
    }
    return 0;
}

extern "C" int ADL_Display_DisplayInfo_Get(int adapterIndex, int* count, void** records, int) {
    const FakeAdapter* adapter = FindAdapter(adapterIndex);
    if (Allocator == nullptr || count == nullptr || records == nullptr || adapter == nullptr)
        return ErrorStatus;
    // The records come from the caller's allocator and are neither kept nor freed here, so
    // releasing them is up to the caller; adapter 7 takes 2 * 552 = 1104 bytes.
    auto* bytes = static_cast<uint8_t*>(Allocator(adapter->DisplayCount * DisplayRecordSize));
    if (bytes == nullptr) return ErrorStatus;
    for (int32_t i = 0; i < adapter->DisplayCount; i++) {
        FillDisplayRecord(bytes + i * DisplayRecordSize, adapter->Displays[i]);
    }
    *records = bytes;
    *count = adapter->DisplayCount + FakeADL().ExtraDisplayCount;
    return 0;
}

// Block index b answers the EDID from byte 128 b on, at most 256 bytes of it.
extern "C" int ADL_Display_EdidData_Get(int adapterIndex, int displayIndex, void* request) {
    const FakeAdapter* adapter = FindAdapter(adapterIndex);
    const FakeDisplay* display = adapter != nullptr ? FindDisplay(*adapter, displayIndex) : nullptr;
    auto* bytes = static_cast<uint8_t*>(request);
    if (Allocator == nullptr || display == nullptr || bytes == nullptr) return ErrorStatus;
    // FailingDisplay is compared with the display index alone, so 0 fails on adapters 7 and 9
    // alike.
    if (ReadInt32(bytes, 0) != RequestSize || displayIndex == FakeADL().FailingDisplay) return ErrorStatus;
    int32_t block = ReadInt32(bytes, 12);
    FakeImage edid = MakeFakeEDID(display->Product, display->Extensions);
    int32_t offset = 128 * block;
    int32_t left = FakeEDIDLength(edid) - offset;
    if (block < 0 || block >= FakeADL().FailingBlock || left <= 0) return ErrorStatus;
    // Display 2 of adapter 3 has 512 bytes: block 0 gives bytes 0 to 255, block 2 the other 256,
    // and block 3 only the last 128.
    int32_t size = left < 256 ? left : 256;
    std::memcpy(bytes + 16, edid.data() + offset, static_cast<size_t>(size));
    WriteInt32(bytes, 8, size);
    return 0;
}

LibraryFunction FakeADLFunction(const char* name) {
    struct Export {
        std::string_view Name;
        LibraryFunction Function;
    };
    static const Export exports[] = {
        {"ADL_Main_Control_Create", reinterpret_cast<LibraryFunction>(ADL_Main_Control_Create)},
        {"ADL_Main_Control_Destroy", reinterpret_cast<LibraryFunction>(ADL_Main_Control_Destroy)},
        {"ADL_Adapter_NumberOfAdapters_Get",
         reinterpret_cast<LibraryFunction>(ADL_Adapter_NumberOfAdapters_Get)},
        {"ADL_Adapter_AdapterInfo_Get", reinterpret_cast<LibraryFunction>(ADL_Adapter_AdapterInfo_Get)},
        {"ADL_Display_DisplayInfo_Get", reinterpret_cast<LibraryFunction>(ADL_Display_DisplayInfo_Get)},
        {"ADL_Display_EdidData_Get", reinterpret_cast<LibraryFunction>(ADL_Display_EdidData_Get)},
    };
    for (const Export& e : exports) {
        // The string_view compares characters, not pointers.
        if (e.Name == name) return e.Function;
    }
    return nullptr;
}
