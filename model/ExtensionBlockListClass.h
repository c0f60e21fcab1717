#pragma once

#include <cstdint>

#include "ExtensionBlockClass.h"
#include "ListClass.h"

// The extension blocks of one EDID image, one 128-byte slot per block in its normalised form.
class ExtensionBlockListClass : public ListClass {
public:
    static constexpr int32_t MaxBlocks = 3;

    explicit ExtensionBlockListClass(int32_t maxCount = MaxBlocks);

    // Blocks without a kind cannot be opened.
    bool CanEdit(int32_t index) const override;

    // data points at byte 126 of the EDID image: the extension count, the base block checksum
    // (ignored), then the blocks.
    bool DecodeBlocks(const uint8_t* data, int32_t size);
    // Writes the count and the blocks from byte 126 on; the base block checksum is left 0. The
    // count leaves out Default blocks at the end, which are not written, and an extension override
    // data block counts the same blocks.
    bool EncodeBlocks(uint8_t* out, int32_t size) const;
    // An empty CEA-861 block with its checksum; the list is not changed.
    bool WriteEmptyBlock(uint8_t* out, int32_t size) const;

private:
    // The blocks up to the last one that is not a Default block.
    int32_t CountWrittenBlocks() const;
};
