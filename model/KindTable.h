#pragma once

#include <cstddef>
#include <cstdint>

// Tables of facts with one row per kind of item, in the order of the kinds, each row naming its kind
// in its field Kind; kind 0 is that of no item.
namespace KindTable {

// Writes the summary of a block of the given size into out; writes nothing when there is none.
using SummaryFunction = void (*)(const uint8_t* block, int32_t size, char* out, int32_t outSize);

// True when there is a row for each of kindCount kinds and row k is that of kind k.
template <typename Row, size_t N>
constexpr bool HasRowPerKind(const Row (&rows)[N], int32_t kindCount) {
    if (static_cast<int32_t>(N) != kindCount) return false;
    for (int32_t kind = 0; kind < kindCount; kind++)
        if (rows[kind].Kind != kind) return false;
    return true;
}

// The row of a kind; a kind out of range reads as kind 0.
template <typename Row, size_t N>
constexpr const Row& RowOf(const Row (&rows)[N], int32_t kind) {
    return rows[kind >= 0 && kind < static_cast<int32_t>(N) ? kind : 0];
}

}  // namespace KindTable
