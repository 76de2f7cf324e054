// The block of a table's texts against std::vector, small and large enough to be cut into parts.
#include "document/CellStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vantrel;

namespace {

// Texts that differ cell by cell, every seventh one too long to be held in place.
std::string text(size_t i) {
    return i % 7 == 0 ? "a description longer than any short text, cell " + std::to_string(i)
                      : std::to_string(i);
}

void expectSame(const CellStore& store, const std::vector<std::string>& model) {
    ASSERT_EQ(store.size(), model.size());
    ASSERT_GE(store.capacity(), store.size());
    for (size_t i = 0; i < model.size(); ++i)
        ASSERT_EQ(store[i], model[i]) << i;
    EXPECT_EQ(store.texts().size(), model.size());
    EXPECT_EQ(store.texts().data(), store.begin());
}

} // namespace

TEST(CellStore, BehavesAsAVectorOfTexts) {
    for (size_t n : {size_t(0), size_t(1), size_t(50), size_t(100'000)}) {
        SCOPED_TRACE(n);
        CellStore store(n);
        std::vector<std::string> model(n);
        expectSame(store, model);
        for (size_t i = 0; i < n; ++i)
            store[i] = model[i] = text(i);
        expectSame(store, model);

        CellStore copy(store);
        expectSame(copy, model);
        copy = copy; // a copy onto itself changes nothing
        expectSame(copy, model);
        if (n > 0)
            copy[0] = "changed";
        expectSame(store, model); // the copy is a table of its own

        // Growing keeps the texts and adds empty ones; the block grows at least twofold.
        const size_t before = store.capacity();
        store.resize(n + 3);
        model.resize(n + 3);
        expectSame(store, model);
        EXPECT_GE(store.capacity(), std::max(n + 3, 2 * before));
        store.resize(n / 2);
        model.resize(n / 2);
        expectSame(store, model);
        store.reserve(3 * n);
        EXPECT_GE(store.capacity(), 3 * n);
        expectSame(store, model);

        CellStore moved(std::move(store));
        expectSame(moved, model);
        EXPECT_EQ(store.size(), 0u);
        store = std::move(moved);
        expectSame(store, model);

        CellStore fromTexts{std::span<const std::string>(model)};
        expectSame(fromTexts, model);
        CellStore other(2);
        other.swap(fromTexts);
        expectSame(other, model);
        EXPECT_EQ(fromTexts.size(), 2u);
    }
}
