#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ItemClass.h"

// A collection of items kept as encoded bytes, one fixed-size slot per item, with a count limit,
// a byte budget and a saved state for Reset.
class ListClass {
public:
    ListClass(int32_t maxCount, int32_t itemSize);
    virtual ~ListClass() = default;

    ListClass(const ListClass&) = default;
    ListClass& operator=(const ListClass&) = default;

    virtual int32_t GetCount() const;
    virtual int32_t GetMaxCount() const;
    virtual int32_t GetUsedBytes() const;
    virtual int32_t GetMaxBytes() const;
    virtual int32_t GetItemSize(int32_t index) const;
    virtual int32_t GetItemRoom(int32_t index) const;
    virtual int32_t GetFreeSlots() const;
    virtual int32_t GetFreeBytes() const;
    virtual bool GetSlotsCaption(const char* prefix, char* out, int32_t outSize) const;
    virtual bool GetBytesCaption(const char* prefix, char* out, int32_t outSize) const;
    virtual bool UpdateUsedBytes();
    virtual bool SetMaxCount(int32_t n);
    virtual bool SetMaxBytes(int32_t n);
    virtual bool CanAdd() const;
    virtual bool Add(const ItemClass& item);
    virtual bool CanEdit(int32_t index) const;
    virtual bool Get(int32_t index, ItemClass& item) const;
    virtual bool Set(int32_t index, const ItemClass& item);
    virtual bool CanDelete(int32_t index) const;
    virtual bool Delete(int32_t index);
    virtual bool CanDeleteAll() const;
    virtual bool DeleteAll();
    virtual bool SaveState();
    virtual bool CanReset() const;
    virtual bool Reset();
    virtual bool CanUndoReset() const;
    virtual bool UndoReset();
    virtual bool CanExchange(int32_t a, int32_t b) const;
    virtual bool Exchange(int32_t a, int32_t b);

    // The encoded bytes of the items, slot by slot (ByteLimit bytes).
    const uint8_t* GetData() const { return Storage.data(); }
    int32_t GetItemSlotSize() const { return ItemSize; }
    int32_t GetByteLimit() const { return ByteLimit; }

protected:
    bool IsValidIndex(int32_t index) const { return index >= 0 && index < Count; }
    // A slot to write into: it counts as written from now on.
    uint8_t* Slot(int32_t index) {
        if (index >= DataSlots) DataSlots = index + 1;
        return Storage.data() + static_cast<size_t>(index) * ItemSize;
    }
    const uint8_t* Slot(int32_t index) const {
        return Storage.data() + static_cast<size_t>(index) * ItemSize;
    }

    // For lists that are items: decodes the items of payloadLength bytes at payload (at most room
    // bytes are read) with scratch and stores each one's own encoding, within a byte budget of room;
    // then saves the state. False when room is negative.
    bool ReadItems(const uint8_t* payload, int32_t payloadLength, int32_t room, ItemClass& scratch);
    // Zeroes size bytes at data and copies the used bytes behind a header of headerLength bytes.
    bool WriteItems(uint8_t* data, int32_t size, int32_t headerLength) const;

    // A state of the list kept aside: the saved one that Reset restores, and the one that Reset
    // replaced, which UndoReset restores. Its bytes are the Buffer-th ByteLimit bytes of Storage.
    struct KeptState {
        int32_t Count = 0;
        int32_t Bytes = 0;
        int32_t Buffer = 0;
        // The leading slots of its bytes that may hold non-zero bytes; the slots after them are zero.
        int32_t Slots = 0;
    };
    const uint8_t* KeptBytes(const KeptState& state) const {
        return Storage.data() + static_cast<size_t>(state.Buffer) * ByteLimit;
    }
    uint8_t* KeptBytes(const KeptState& state) {
        return Storage.data() + static_cast<size_t>(state.Buffer) * ByteLimit;
    }

    int32_t Count = 0;
    int32_t MaxCount;
    int32_t CountLimit;
    int32_t ItemSize;
    int32_t UsedBytes = 0;
    int32_t MaxBytes;
    int32_t ByteLimit;
    // One block for the items and both kept states, ByteLimit bytes each: the items first.
    std::vector<uint8_t> Storage;
    KeptState Saved;

private:
    bool Fits(const KeptState& state) const;
    bool DiffersFromCurrent(const KeptState& state) const;
    // Copies the current state into state.
    void Keep(KeptState& state);
    // Keeps the current state in kept, then makes state the current one; false when it does not fit.
    bool Restore(const KeptState& state, KeptState& kept);
    // Copies the bytes at from into to, touching only the slots that either may have written.
    void CopySlots(const uint8_t* from, int32_t fromSlots, uint8_t* to, int32_t& toSlots) const;

    KeptState Replaced;
    // The leading slots of the items that may hold non-zero bytes; the slots after them are zero.
    int32_t DataSlots = 0;
};
