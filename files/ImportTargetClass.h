#pragma once

#include <cstdint>

#include "BlockSinkClass.h"
#include "model/PropertiesClass.h"

// What an import changes: a 512-byte EDID image and its properties, filled from the blocks that a
// reader completes. Block 0 must have the header; without the complete choice it replaces only
// bytes 35 to 127 and hands over only the include flags and range limits. The first block taken in
// a run clears the extension blocks; extension blocks read before any base block raise the
// extension count to cover them.
class ImportTargetClass : public BlockSinkClass {
public:
    static constexpr int32_t IdentitySize = 35;  // bytes 0 to 34, kept unless complete

    ImportTargetClass(uint8_t* image, PropertiesClass& properties, bool complete);

    void BeginRun() override;
    bool TakeBlock(int32_t index, const uint8_t* block) override;

private:
    void TakeBaseBlock(const uint8_t* block);
    void TakeExtensionBlock(int32_t index, const uint8_t* block);

    uint8_t* Image;
    PropertiesClass& Properties;
    bool Complete;
    bool BaseRead = false;
    bool FirstBlock = true;
};
