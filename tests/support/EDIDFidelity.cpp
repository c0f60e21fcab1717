/*
 * Compares an EDID image before and after a rewrite and names each kind of difference found, so
 * that the names can be held against two documented lists. Classify splits both images into
 * 128-byte blocks, compares the base blocks, then pairs the extensions by position and picks a
 * comparison by their tag byte. The comparison functions report through one Differences object
 * into a shared set, so a name appears once however often it occurs. Detailed timings and display
 * descriptors of base and CEA blocks go through the same CompareAreas. ReadDocumentedClasses
 * collects the expected names from a text document.
 */
#include "tests/support/EDIDFidelity.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace EDIDFidelity {

namespace {

constexpr size_t BlockSize = 128;
constexpr size_t DescriptorSize = 18;
// Masks for base bytes 35 to 37. A change in a masked bit always counts as an established timing
// change; the other bits may be cleared as legacy, as CompareBaseBlock decides.
constexpr uint8_t EstablishedKept[3] = {0x2F, 0xCF, 0x00};

using Descriptor = Bytes;

// Holds only a reference, so the set passed in must outlive this object.
class Differences {
public:
    explicit Differences(std::set<std::string>& classes) : Classes(classes) {}
    void Add(const std::string& name) { Classes.insert(name); }
    // The format must take exactly one int: "base-byte-%d" with 8 inserts "base-byte-8". A result
    // longer than 95 characters is cut off, which could merge two names into one.
    void Add(const std::string& format, int value) {
        char text[96];
        std::snprintf(text, sizeof text, format.c_str(), value);
        Classes.insert(text);
    }

private:
    std::set<std::string>& Classes;
};

// Gives an empty vector unless block k is there in full. In an image of 300 bytes, block 1 ends at
// 256 and is returned, while block 2 would end at 384 and comes back empty. Callers use that
// emptiness as the test for a missing block.
Bytes BlockOf(const Bytes& image, size_t k) {
    if ((k + 1) * BlockSize > image.size()) return Bytes();
    return Bytes(image.begin() + static_cast<long>(k * BlockSize),
                 image.begin() + static_cast<long>((k + 1) * BlockSize));
}

// The first two bytes hold the pixel clock of a detailed timing; a display descriptor has zeros
// there and its tag in byte 3.
bool IsDetailedTiming(const uint8_t* d) { return d[0] != 0 || d[1] != 0; }

// The caller keeps offset + 18 within the block; nothing is checked here.
Descriptor DescriptorAt(const Bytes& block, size_t offset) {
    return Descriptor(block.begin() + static_cast<long>(offset),
                      block.begin() + static_cast<long>(offset + DescriptorSize));
}

// The differences of two detailed timings, by the fields of the 18-byte format.
void CompareTimings(const Descriptor& in, const Descriptor& out, const char* where, Differences& d) {
    const std::string prefix = std::string(where) + "-timing-";
    // Bytes 0 to 11 hold clock, active, blanking and sync values. One pair of timings can add
    // several names, since each group of bytes is tested on its own.
    if (!std::equal(in.begin(), in.begin() + 12, out.begin())) d.Add(prefix + "values");
    if (!std::equal(in.begin() + 12, in.begin() + 15, out.begin() + 12)) d.Add(prefix + "image-size");
    if (in[15] != out[15] || in[16] != out[16]) d.Add(prefix + "borders");
    if (in[17] != out[17]) d.Add(prefix + "flags");
}

// The descriptors of an area: detailed timings in order, then the display descriptors.
struct DescriptorArea {
    std::vector<Descriptor> Timings;
    std::vector<Descriptor> Displays;
    // Set only by the CEA timing area scan in CompareCEABlock; ReadArea leaves it false.
    bool TimingsAfterPadding = false;
};

// Reads whole 18-byte slots only. The base block's range 54 to 126 gives the four slots at 54, 72,
// 90 and 108. Slots of zeros land in Displays, where EmptySlots counts them.
DescriptorArea ReadArea(const Bytes& block, size_t start, size_t end) {
    DescriptorArea area;
    for (size_t offset = start; offset + DescriptorSize <= end; offset += DescriptorSize) {
        Descriptor d = DescriptorAt(block, offset);
        if (IsDetailedTiming(d.data()))
            area.Timings.push_back(d);
        else
            area.Displays.push_back(d);
    }
    return area;
}

bool IsNameDescriptor(const Descriptor& d) { return d[3] == 0xFC; }
bool IsEmptySlot(const Descriptor& d) {
    return std::all_of(d.begin(), d.end(), [](uint8_t b) { return b == 0; });
}

size_t EmptySlots(const std::vector<Descriptor>& slots) {
    return static_cast<size_t>(std::count_if(slots.begin(), slots.end(), IsEmptySlot));
}

// A dummy, or a slot of zeros: no descriptor, a free slot.
bool IsDummyDescriptor(const Descriptor& d) { return d[3] == 0x10 || IsEmptySlot(d); }
// CompareAreas passes over these descriptors because their codes are gathered by StandardCodes,
// which lets a code move between a descriptor and bytes 38 to 53.
bool IsStandardTimingDescriptor(const Descriptor& d) { return d[2] == 0 && d[3] == 0xFA && d[4] == 0; }

// A range limits descriptor that changed: its values (bytes 4 to 9) or the rest (10 to 17).
void CompareRangeLimits(const Descriptor& in, const Descriptor& out, Differences& d) {
    if (!std::equal(in.begin() + 4, in.begin() + 10, out.begin() + 4)) d.Add("range-limits-values");
    if (!std::equal(in.begin() + 10, in.end(), out.begin() + 10)) d.Add("range-limits-bytes-10-17");
}

// Takes the input area by value because impossible timings are erased from it before the two lists
// are paired.
void CompareAreas(DescriptorArea in, const DescriptorArea& out, const char* where, UserChanges changes,
                  Differences& d) {
    const size_t timings = in.Timings.size();
    in.Timings.erase(std::remove_if(in.Timings.begin(), in.Timings.end(),
                                    [](const Descriptor& t) { return IsImpossibleTiming(t.data()); }),
                     in.Timings.end());
    if (in.Timings.size() != timings) d.Add("impossible-timing");
    // Timings are paired by position once the impossible ones are gone. If the first of three is
    // lost, the remaining two are compared with shifted partners, so value differences can appear
    // beside the dropped timing.
    const size_t common = std::min(in.Timings.size(), out.Timings.size());
    for (size_t i = 0; i < common; i++) CompareTimings(in.Timings[i], out.Timings[i], where, d);
    if (in.Timings.size() > out.Timings.size()) d.Add(std::string(where) + "-timing-dropped");
    if (in.Timings.size() < out.Timings.size()) d.Add(std::string(where) + "-timing-added");

    // Display descriptors: each one kept somewhere, the name and dummies aside.
    std::vector<Descriptor> left = out.Displays;
    // Positions in out.Displays, not in left, because entries of left are overwritten as they are
    // matched. Input A, B against output B, A gives 1, 0, which is not sorted and reports the
    // order. Two equal descriptors both get the first position, which still counts as sorted.
    std::vector<size_t> foundAt;
    for (const Descriptor& descriptor : in.Displays) {
        if (IsDummyDescriptor(descriptor) || IsStandardTimingDescriptor(descriptor)) continue;
        if (changes.Name && IsNameDescriptor(descriptor)) continue;
        auto same = std::find(left.begin(), left.end(), descriptor);
        if (same != left.end()) {
            foundAt.push_back(static_cast<size_t>(
                std::find(out.Displays.begin(), out.Displays.end(), descriptor) - out.Displays.begin()));
            // A nonzero first byte cannot occur in a display descriptor, so a taken entry matches
            // neither a later exact search nor the search by tag, and the final loop can skip it.
            same->assign(DescriptorSize, 0xEE);  // taken
            continue;
        }
        // Without an exact match, the first untaken descriptor of the same tag is treated as the
        // changed form of this one. Only when there is none does it count as dropped.
        auto sameTag = std::find_if(left.begin(), left.end(), [&](const Descriptor& o) {
            return o[0] == 0 && o[1] == 0 && o[3] == descriptor[3];
        });
        if (sameTag == left.end()) {
            d.Add(std::string(where) + "-descriptor-%02X-dropped", descriptor[3]);
            continue;
        }
        if (descriptor[3] == 0xFD)
            CompareRangeLimits(descriptor, *sameTag, d);
        else
            d.Add(std::string(where) + "-descriptor-%02X-changed", descriptor[3]);
        sameTag->assign(DescriptorSize, 0xEE);
    }
    if (!std::is_sorted(foundAt.begin(), foundAt.end())) d.Add("descriptor-order");
    if (EmptySlots(in.Displays) > EmptySlots(out.Displays)) d.Add("empty-slot");
    // What no input descriptor has claimed was added by the output, apart from free slots,
    // standard timings and a name the user changed.
    for (const Descriptor& o : left) {
        if (o[0] == 0xEE || IsDummyDescriptor(o) || IsStandardTimingDescriptor(o)) continue;
        if (changes.Name && IsNameDescriptor(o)) continue;
        d.Add(std::string(where) + "-descriptor-%02X-added", o[3]);
    }
}

// The standard timing codes of bytes 38 to 53 and of standard timing descriptors, without unused ones.
std::vector<int> StandardCodes(const Bytes& base) {
    // Codes come in reading order, the eight slots of bytes 38 to 53 first, then the six of each
    // 0xFA descriptor. Bytes D1 C0 become 0xD1C0. Because unused slots leave no trace, closing a
    // gap between codes gives an equal list and counts as a layout difference only.
    std::vector<int> codes;
    auto add = [&](size_t at) {
        // A first byte of 0 or 1 marks the slot as unused; the usual filler is 01 01.
        if (base[at] > 0x01) codes.push_back(base[at] << 8 | base[at + 1]);
    };
    for (size_t at = 38; at < 54; at += 2) add(at);
    for (size_t offset = 54; offset < 126; offset += DescriptorSize) {
        if (base[offset] == 0 && base[offset + 1] == 0 && base[offset + 2] == 0 && base[offset + 3] == 0xFA)
            for (size_t at = offset + 5; at < offset + 17; at += 2) add(at);
    }
    return codes;
}

bool IsVersion13Or14(const Bytes& base) { return base[18] == 1 && (base[19] == 3 || base[19] == 4); }

void CompareBaseBlock(const Bytes& in, const Bytes& out, size_t realCount, UserChanges changes,
                      Differences& d) {
    // An input that is neither 1.3 nor 1.4 is expected to have its version rewritten, so that
    // change gets a milder name than a change to a 1.3 or 1.4 block.
    const bool normalisedVersion = !IsVersion13Or14(in);
    for (size_t i = 0; i < 18; i++) {
        if (in[i] != out[i]) d.Add("base-byte-%d", static_cast<int>(i));
    }
    if (in[18] != out[18] || in[19] != out[19]) d.Add(normalisedVersion ? "version" : "base-version-changed");
    // Byte 20 may change along with the version only for a digital input, whose bit 7 is set;
    // otherwise the change is reported as one of the input definition.
    if (in[20] != out[20]) d.Add(normalisedVersion && (in[20] & 0x80) ? "version" : "base-input-changed");
    for (size_t i = 21; i < 24; i++) {
        if (in[i] != out[i]) d.Add("base-byte-%d", static_cast<int>(i));
    }
    // The exclusive or leaves the changed bits. Gaining bit 1 is the preferred timing
    // normalisation, while losing it is a changed feature byte.
    const uint8_t feature = in[24] ^ out[24];
    if (feature & 0x02) d.Add((out[24] & 0x02) ? "feature-preferred-timing" : "base-feature-changed");
    if (feature & 0x01) d.Add("feature-range-limits");
    if (feature & 0xFC) d.Add("base-feature-changed");
    for (size_t i = 25; i < 35; i++) {
        if (in[i] != out[i]) d.Add("base-byte-%d", static_cast<int>(i));
    }
    for (size_t i = 0; i < 3; i++) {
        const uint8_t changed = in[35 + i] ^ out[35 + i];
        if (changed & EstablishedKept[i]) d.Add("established-timings-changed");
        // Legacy bits may vanish but not survive in part. If byte 35 goes from 0x80 to 0, the
        // changed bit lies outside 0x2F and no such bit remains, giving "established-legacy"; if
        // another unmasked bit is still set in the output, the change counts as a real one.
        if (changed & ~EstablishedKept[i])
            d.Add((out[35 + i] & ~EstablishedKept[i]) ? "established-timings-changed" : "established-legacy");
    }
    if (!std::equal(in.begin() + 38, in.begin() + 54, out.begin() + 38))
        d.Add(StandardCodes(in) == StandardCodes(out) ? "standard-timings-layout"
                                                      : "standard-timings-changed");
    CompareAreas(ReadArea(in, 54, 126), ReadArea(out, 54, 126), "base", changes, d);
    // realCount is the number of blocks after the base block in the output, so a changed count is
    // a correction when it agrees with the image and an error otherwise.
    if (in[126] != out[126]) d.Add(out[126] == realCount ? "extension-count" : "extension-count-wrong");
}

// The data blocks of a CEA-861 collection from byte 4 up to the timing offset, without filler.
std::vector<Bytes> ReadCollection(const Bytes& block, size_t end, bool& filler, bool& overrun) {
    std::vector<Bytes> blocks;
    size_t at = 4;
    while (at < end) {
        // A data block header of zero would be a block of tag 0 and length 0; it is stepped over
        // one byte at a time as filler.
        if (block[at] == 0) {
            filler = true;
            at++;
            continue;
        }
        // The low five bits are the payload length and the top three the tag: header 0x23 is tag 1
        // with 3 bytes, 4 in all. With end at 10, such a header at 8 would need byte 11 and sets
        // overrun; the blocks read before it are still returned.
        const size_t length = block[at] & 0x1F;
        if (at + 1 + length > end) {
            overrun = true;
            break;
        }
        blocks.emplace_back(block.begin() + static_cast<long>(at),
                            block.begin() + static_cast<long>(at + 1 + length));
        at += 1 + length;
    }
    return blocks;
}

// An offset outside 4 to 127 is read as 4, meaning no data blocks and a timing area straight after
// the header. This also keeps later reads inside the block.
size_t TimingOffset(const Bytes& block) {
    const size_t offset = block[2];
    return offset >= 4 && offset <= 127 ? offset : 4;
}

void CompareCEABlock(const Bytes& in, const Bytes& out, UserChanges changes, Differences& d) {
    if (in[1] != out[1]) d.Add(in[1] != 3 && out[1] == 3 ? "cea-revision" : "cea-revision-changed");
    static const char* const Byte3Flags[] = {"cea-underscan", "cea-basic-audio", "cea-ycbcr444",
                                             "cea-ycbcr422"};
    for (int bit = 7; bit >= 4; bit--) {
        // Bit 7 is the first name of the table and bit 4 the last, hence the index 7 - bit.
        if (((in[3] ^ out[3]) >> bit) & 1) d.Add(Byte3Flags[7 - bit]);
    }
    if ((in[3] ^ out[3]) & 0x0F) d.Add("cea-native-count");
    bool filler = false, outFiller = false, overrun = false, outOverrun = false;
    const size_t inEnd = TimingOffset(in), outEnd = TimingOffset(out);
    const std::vector<Bytes> inBlocks = ReadCollection(in, inEnd, filler, overrun);
    const std::vector<Bytes> outBlocks = ReadCollection(out, outEnd, outFiller, outOverrun);
    if (filler) d.Add("collection-filler");
    if (outFiller || outOverrun) d.Add("cea-collection-broken");
    // An offset byte of 0 is a legal way to say there are no timings or data blocks, so it is
    // exempt; 1 to 3 and values above 127 are malformed. Blocks are not compared then, because
    // their boundaries cannot be relied on.
    if (overrun || (in[2] != 0 && TimingOffset(in) != in[2])) {
        d.Add("malformed-collection");
    } else if (inBlocks.size() != outBlocks.size()) {
        d.Add("cea-data-block-count-changed");
    } else {
        for (size_t i = 0; i < inBlocks.size(); i++) {
            if (inBlocks[i] == outBlocks[i]) continue;
            // Header 0xE2 is tag 7 with two payload bytes, the first being the extended tag 0x78.
            // A changed block of this kind with unchanged size is filed under the extension count
            // instead of under its tag.
            const bool overrideCount = inBlocks[i].size() == outBlocks[i].size() && inBlocks[i].size() > 2 &&
                                       inBlocks[i][0] == 0xE2 && inBlocks[i][1] == 0x78;
            if (overrideCount)
                d.Add("extension-count");
            else
                d.Add("cea-data-block-tag-%d-changed", inBlocks[i][0] >> 5);
        }
    }
    // The timing area: detailed timings wherever they are, display descriptors up to the padding
    // (18 zero bytes).
    auto area = [](const Bytes& block, size_t start) {
        // The second result is the end of the last unit recorded, where the padding check begins.
        // With the area starting at 100, only the unit at 100 fits before the checksum byte 127;
        // if it is a timing, bytes 118 to 126 must be zero or "cea-padding" is reported.
        DescriptorArea read;
        size_t end = start;
        bool padding = false;
        for (size_t at = start; at + DescriptorSize <= 127; at += DescriptorSize) {
            const Descriptor unit = DescriptorAt(block, at);
            if (IsDetailedTiming(unit.data())) {
                read.Timings.push_back(unit);
                // Timings are still collected after a unit of zeros, while display descriptors
                // there are not and count as bytes of the padding instead.
                read.TimingsAfterPadding |= padding;
                end = at + DescriptorSize;
            } else if (std::all_of(unit.begin(), unit.end(), [](uint8_t b) { return b == 0; })) {
                padding = true;
            } else if (!padding) {
                read.Displays.push_back(unit);
                end = at + DescriptorSize;
            }
        }
        return std::make_pair(read, end);
    };
    const auto [inArea, inAreaEnd] = area(in, inEnd);
    if (inArea.TimingsAfterPadding) d.Add("cea-timings-after-padding");
    const auto [outArea, outAreaEnd] = area(out, outEnd);
    CompareAreas(inArea, outArea, "cea", changes, d);
    const bool inPadZero = std::all_of(in.begin() + static_cast<long>(inAreaEnd), in.begin() + 127,
                                       [](uint8_t b) { return b == 0; });
    if (!inPadZero) d.Add("cea-padding");
}

// The data blocks of a DisplayID section up to its zero padding; a section whose padding holds
// other bytes, or whose last block runs past it, is malformed.
std::vector<Bytes> ReadDisplayIDBlocks(const Bytes& block, bool& filler, bool& malformed) {
    std::vector<Bytes> blocks;
    // The section starts at byte 1 and its payload at byte 5. The cap of 121 puts the end at 126
    // at most, leaving that byte for the section checksum and 127 for the block checksum.
    const size_t end = 5 + std::min<size_t>(block[2], 121);
    size_t at = 5;
    while (at + 3 <= end) {
        const size_t length = block[at + 2];
        // Both bytes must be zero, since a block of tag 0 with a payload is a real one.
        if (block[at] == 0 && length == 0) break;  // the padding starts
        if (at + 3 + length > end) {
            malformed = true;
            break;
        }
        blocks.emplace_back(block.begin() + static_cast<long>(at),
                            block.begin() + static_cast<long>(at + 3 + length));
        at += 3 + length;
    }
    // Also covers a tail of one or two bytes, too short for a block header, which the loop never
    // looks at.
    if (std::any_of(block.begin() + static_cast<long>(at), block.begin() + static_cast<long>(end),
                    [](uint8_t b) { return b != 0; }))
        malformed = true;
    else if (at < end)
        filler = true;
    return blocks;
}

// The bytes from 1 through the section checksum at end must add up to 0 modulo 256.
bool IsSectionChecksumValid(const Bytes& block) {
    const size_t end = 5 + std::min<size_t>(block[2], 121);
    uint8_t sum = 0;
    for (size_t i = 1; i <= end && i < 127; i++) sum = static_cast<uint8_t>(sum + block[i]);
    return sum == 0;
}

void CompareDisplayIDBlock(const Bytes& in, const Bytes& out, Differences& d) {
    if (in[1] != out[1]) d.Add("displayid-version");
    if (in[3] != out[3]) d.Add("displayid-product-type");
    if (in[4] != out[4]) d.Add("displayid-extension-count");
    bool filler = false, outFiller = false, malformed = false, outMalformed = false;
    const std::vector<Bytes> inBlocks = ReadDisplayIDBlocks(in, filler, malformed);
    const std::vector<Bytes> outBlocks = ReadDisplayIDBlocks(out, outFiller, outMalformed);
    if (filler) d.Add("collection-filler");
    if (outMalformed) d.Add("displayid-section-broken");
    if (malformed) {
        d.Add("malformed-collection");
    } else if (inBlocks.size() != outBlocks.size()) {
        d.Add("displayid-data-block-count-changed");
    } else {
        for (size_t i = 0; i < inBlocks.size(); i++) {
            if (inBlocks[i] != outBlocks[i]) d.Add("displayid-data-block-%02X-changed", inBlocks[i][0]);
        }
    }
    const size_t inEnd = 5 + std::min<size_t>(in[2], 121), outEnd = 5 + std::min<size_t>(out[2], 121);
    // A section checksum that differs is harmless if the output's own sum is right, as it has to
    // follow any change of the contents.
    if (in[inEnd] != out[outEnd])
        d.Add(IsSectionChecksumValid(out) ? "checksum" : "displayid-section-checksum");
    if (std::any_of(in.begin() + static_cast<long>(inEnd) + 1, in.begin() + 127,
                    [](uint8_t b) { return b != 0; }))
        d.Add("displayid-filler");
}

// True for an empty vector as well, which makes IsEmpty return before it reaches for 127 bytes.
bool IsZero(const Bytes& block) {
    return std::all_of(block.begin(), block.end(), [](uint8_t b) { return b == 0; });
}

// A block of zeros, or of FF filler (its checksum byte aside): no extension.
bool IsEmpty(const Bytes& block) {
    return IsZero(block) ||
           std::all_of(block.begin(), block.begin() + 127, [](uint8_t b) { return b == 0xFF; });
}

}  // namespace

// Reads bytes 2 to 11, joining low bytes with the high bits packed into bytes 4, 7 and 11. For 80
// 18 71 38 2D 40 58 2C 45 00 the active size is 0x780 by 0x438, or 1920x1080, with blanking 280
// and 45. Front porch plus sync is 88 + 44 = 132 and 4 + 5 = 9, both within the blanking, so the
// timing is possible. A back porch of zero is accepted too.
bool IsImpossibleTiming(const uint8_t* t) {
    const int hActive = t[2] | (t[4] >> 4) << 8, hBlank = t[3] | (t[4] & 15) << 8;
    const int vActive = t[5] | (t[7] >> 4) << 8, vBlank = t[6] | (t[7] & 15) << 8;
    const int hFront = t[8] | (t[11] >> 6) << 8, hSync = t[9] | ((t[11] >> 4) & 3) << 8;
    const int vFront = t[10] >> 4 | ((t[11] >> 2) & 3) << 4, vSync = (t[10] & 15) | (t[11] & 3) << 4;
    return hActive == 0 || vActive == 0 || hFront + hSync > hBlank || vFront + vSync > vBlank || hBlank < 2 ||
           vBlank < 2;
}

std::set<std::string> Classify(const Bytes& input, const Bytes& output, UserChanges changes) {
    std::set<std::string> classes;
    Differences d(classes);
    const Bytes base = BlockOf(input, 0);
    // The comparisons below index full blocks without checks, so both base blocks must exist
    // before going on.
    if (base.empty() || output.size() < BlockSize) {
        d.Add("not-written");
        return classes;
    }
    const size_t inBlocks = std::min<size_t>(input.size() / BlockSize, 4);
    const size_t outBlocks = output.size() / BlockSize;
    for (size_t k = 0; k < std::max(inBlocks, outBlocks); k++) {
        const Bytes in = BlockOf(input, k), out = BlockOf(output, k);
        // Byte 127 is compared here alone; the block comparisons stop before it, so a changed
        // checksum does not also count as changed contents.
        if (!in.empty() && !out.empty() && in[127] != out[127]) d.Add("checksum");
    }
    CompareBaseBlock(base, BlockOf(output, 0), outBlocks - 1, changes, d);
    for (size_t k = 1; k < std::max(inBlocks, outBlocks); k++) {
        const Bytes in = BlockOf(input, k), out = BlockOf(output, k);
        if (out.empty()) {
            // The order of the tests matters: an empty block is named so even when the base block
            // counts it. With a count of 1, a filled block 2 is "uncounted-blocks", and only a
            // filled block within the count is a real loss.
            if (IsEmpty(in))
                d.Add("empty-block");
            else if (k > base[126])
                d.Add("uncounted-blocks");
            else
                d.Add("extension-block-dropped");
            continue;
        }
        const bool emptyCEA =
            out[0] == 0x02 && out[1] == 0x03 &&
            std::all_of(out.begin() + 2, out.begin() + 127, [](uint8_t b) { return b == 0; });
        // A bare CEA block of revision 3 is accepted where the input had nothing, an empty block
        // or one beyond its count. In place of a counted block with contents it goes on to the
        // ordinary comparison.
        if (emptyCEA && (in.empty() || IsEmpty(in) || k > base[126])) {
            d.Add("empty-cea-block");
            continue;
        }
        if (in.empty()) {
            d.Add("extension-block-added");
            continue;
        }
        if (in[0] != out[0]) {
            d.Add("extension-tag-changed");
            continue;
        }
        if (in[0] == 0x02)
            CompareCEABlock(in, out, changes, d);
        else if (in[0] == 0x70)
            CompareDisplayIDBlock(in, out, d);
        else if (!std::equal(in.begin(), in.begin() + 127, out.begin()))
            d.Add("extension-%02X-changed", in[0]);
    }
    return classes;
}

DocumentedClasses ReadDocumentedClasses(const std::string& documentPath) {
    // A document that cannot be opened yields no lines, so both sets come back empty.
    DocumentedClasses classes;
    std::set<std::string>* into = &classes.Normalisations;
    std::ifstream file(documentPath);
    std::string line;
    while (std::getline(file, line)) {
        // The heading must match the whole line. From there on names go to Open, and no later
        // heading switches back.
        if (line == "## Not kept yet") into = &classes.Open;
        if (line.rfind("- `", 0) != 0) continue;
        // The name starts after the three characters of the bullet and backtick. For a line
        // starting "- `checksum`" the closing backtick is at 11, so 8 characters are taken; a line
        // without one is ignored.
        const size_t end = line.find('`', 3);
        if (end != std::string::npos) into->insert(line.substr(3, end - 3));
    }
    return classes;
}

}  // namespace EDIDFidelity
