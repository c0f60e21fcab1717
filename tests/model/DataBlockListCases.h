#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "DataBlockBytes.h"

// Tables of cases for the collections of data blocks (CEADataListClass, DIDDataListClass).
namespace DataBlockBytes {

template <typename List>
List Decoded(const Bytes& area) {
    List list;
    const Bytes held = Padded(area, 1, 0xEE);  // never a null pointer, even for an empty area
    EXPECT_TRUE(list.DecodeCollection(held.data(), static_cast<int32_t>(area.size())));
    return list;
}

template <typename List>
std::string ItemName(const List& list, int32_t index) {
    char out[256] = "unchanged";
    EXPECT_TRUE(list.GetItemName(index, out, sizeof out));
    return out;
}

template <typename List>
std::string ItemSummary(const List& list, int32_t index) {
    char out[256] = "unchanged";
    EXPECT_TRUE(list.GetItemSummary(index, out, sizeof out));
    return out;
}

struct DecodeCase {
    const char* Name;
    Bytes Area;
    std::vector<Bytes> Items;
};

// Decodes each area: it holds the items, which use their bytes of a budget of the whole area.
template <typename List, size_t N>
void ExpectDecodes(const DecodeCase (&cases)[N]) {
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const List list = Decoded<List>(c.Area);
        EXPECT_EQ(AllItems(list), c.Items);
        int32_t used = 0;
        for (const Bytes& item : c.Items) used += static_cast<int32_t>(item.size());
        EXPECT_EQ(list.GetUsedBytes(), used);
        EXPECT_EQ(list.GetMaxBytes(), static_cast<int32_t>(c.Area.size()));
    }
}

struct KindCase {
    Bytes Block;
    int32_t Kind;
    const char* Name;
    const char* Summary;
    bool Editable;
};

// Decodes each block alone and checks how the list names and offers it.
template <typename List, size_t N>
void ExpectKinds(const KindCase (&cases)[N]) {
    for (const KindCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Block));
        const List list = Decoded<List>(c.Block);
        ASSERT_EQ(list.GetCount(), 1);
        EXPECT_EQ(list.GetItemSize(0), static_cast<int32_t>(c.Block.size()));
        EXPECT_EQ(list.GetItemKind(0), c.Kind);
        EXPECT_EQ(ItemName(list, 0), c.Name);
        EXPECT_EQ(ItemSummary(list, 0), c.Summary);
        EXPECT_EQ(list.CanEdit(0), c.Editable);
    }
}

// Each index has no item: no kind, size, name, summary or editor, and the text buffer is kept.
template <typename List>
void ExpectNoItemsAt(const List& list, std::initializer_list<int32_t> indices) {
    char out[8] = "keep";
    for (int32_t index : indices) {
        SCOPED_TRACE(index);
        EXPECT_EQ(list.GetItemKind(index), List::Invalid);
        EXPECT_EQ(list.GetItemSize(index), 0);
        EXPECT_FALSE(list.GetItemName(index, out, sizeof out));
        EXPECT_FALSE(list.GetItemSummary(index, out, sizeof out));
        EXPECT_FALSE(list.CanEdit(index));
    }
    EXPECT_STREQ(out, "keep");
}

}  // namespace DataBlockBytes
