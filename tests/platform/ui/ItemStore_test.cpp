#include "platform/ui/ItemStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <vector>

namespace store = vantrel::ui::itemStore;

namespace {

constexpr std::size_t itemSize = 104;

// Each object is filled with a pattern of its own, which must survive every other take and give.
void fill(void* object, int n) {
    std::memset(object, n & 0xFF, itemSize);
}
bool holds(const void* object, int n) {
    const auto* bytes = static_cast<const unsigned char*>(object);
    return std::all_of(bytes, bytes + itemSize,
                       [&](unsigned char b) { return b == static_cast<unsigned char>(n & 0xFF); });
}

} // namespace

TEST(ItemStore, ObjectsAreApartAlignedAndKeptThroughAnyOrderOfGiving) {
    std::mt19937 random(7);
    std::vector<void*> objects;
    for (int round = 0; round < 3; ++round) {
        // Take more than several blocks hold, then give a random half back and take again.
        while (objects.size() < 5000)
            objects.push_back(store::take(itemSize));
        std::set<std::uintptr_t> starts;
        for (size_t i = 0; i < objects.size(); ++i) {
            const auto at = reinterpret_cast<std::uintptr_t>(objects[i]);
            EXPECT_EQ(at % alignof(std::max_align_t), 0u);
            starts.insert(at);
            fill(objects[i], static_cast<int>(i));
        }
        ASSERT_EQ(starts.size(), objects.size());
        // No two objects overlap: sorted starts lie at least an object apart.
        std::uintptr_t last = 0;
        for (std::uintptr_t at : starts) {
            EXPECT_TRUE(last == 0 || at - last >= itemSize);
            last = at;
        }
        for (size_t i = 0; i < objects.size(); ++i)
            ASSERT_TRUE(holds(objects[i], static_cast<int>(i))) << i;
        std::shuffle(objects.begin(), objects.end(), random);
        const size_t keep = round == 2 ? 0 : objects.size() / 2;
        for (size_t i = keep; i < objects.size(); ++i)
            store::give(objects[i], itemSize);
        objects.resize(keep);
        for (size_t i = 0; i < objects.size(); ++i)
            fill(objects[i], static_cast<int>(i));
    }
    // Everything given back; the store serves again.
    void* again = store::take(itemSize);
    ASSERT_NE(again, nullptr);
    fill(again, 1);
    store::give(again, itemSize);
}

TEST(ItemStore, OtherSizesComeFromTheHeap) {
    void* kept = store::take(itemSize); // the store's size
    void* larger = store::take(itemSize * 3);
    void* smaller = store::take(8);
    std::memset(larger, 0x5A, itemSize * 3);
    std::memset(smaller, 0x5A, 8);
    store::give(larger, itemSize * 3);
    store::give(smaller, 8);
    store::give(kept, itemSize);
    store::give(nullptr, itemSize);
}
