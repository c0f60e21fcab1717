/*
 * Reads and writes an audio block as one header byte followed by three-byte descriptors. ListClass
 * does the work on the items; the code here checks and builds the header.
 */
#include "AudioFormatListClass.h"

#include <algorithm>

#include "AudioFormatClass.h"
#include "DataBlockFormat.h"

namespace {
constexpr int32_t MaxFormats = 10;
constexpr int32_t HeaderLength = 1;
}  // namespace

AudioFormatListClass::AudioFormatListClass() : ListClass(MaxFormats, AudioFormatClass::Size) {}

bool AudioFormatListClass::Read(const uint8_t* data, int32_t size) {
    using namespace DataBlockFormat;
    if (!IsBlockOf(data, size, AudioTagCode, HeaderLength)) return false;
    const int32_t room = size - HeaderLength;
    AudioFormatClass format;
    // The header may claim more than the room holds, so the smaller length counts: 30 claimed
    // bytes in a room of 16 are cut to 15.
    return ReadItems(data + HeaderLength, std::min(PayloadLength(data), room), room, format);
}

bool AudioFormatListClass::Write(uint8_t* data, int32_t size) const {
    if (!WriteItems(data, size, HeaderLength)) return false;
    data[0] = DataBlockFormat::Header(DataBlockFormat::AudioTagCode, UsedBytes);
    return true;
}
