/*
 * Manages one raw block by hand: the first size_ places hold live strings, the places from there
 * to capacity_ are bare memory. Every path keeps that split, since destruction covers size_ places
 * but freeing must name the full capacity_. Constructors allocate and then fill, both assignments
 * build a temporary and swap with it, and growth goes through moveTo.
 */
#include "document/CellStore.h"

#include "core/Parallel.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace vantrel {

namespace {

// Below this a part would cost more to hand out than it saves.
constexpr size_t cellsPerPart = 16384;

std::string* allocate(size_t count) {
    return count == 0 ? nullptr : std::allocator<std::string>().allocate(count);
}

void deallocate(std::string* block, size_t count) {
    if (block)
        std::allocator<std::string>().deallocate(block, count);
}

// f(begin, end) over [0, count) in parts; f must not throw.
template <class F> void inParts(size_t count, F f) {
    const unsigned parts = partsFor(count, cellsPerPart);
    // Each part ends where the next begins, so no index is missed or done twice: 40000 texts in 3
    // parts split at 13333 and 26666.
    inParallel(parts, [&](unsigned part) { f(count * part / parts, count * (part + 1) / parts); });
}

void makeEmpty(std::string* at, size_t count) {
    inParts(count, [&](size_t b, size_t e) {
        for (size_t i = b; i < e; ++i)
            new (at + i) std::string();
    });
}

void destroy(std::string* at, size_t count) {
    inParts(count, [&](size_t b, size_t e) { std::destroy(at + b, at + e); });
}

// Copies `count` texts into raw room at `to`. When a copy fails (no memory) every text made
// is freed again before the failure goes on.
void copyInto(const std::string* from, size_t count, std::string* to) {
    const unsigned parts = partsFor(count, cellsPerPart);
    // One char per part, as the parts set their flags at the same time and the packed bits of a
    // vector<bool> would share bytes.
    std::vector<char> made(parts, 0);
    auto range = [&](unsigned part) {
        return std::pair<size_t, size_t>(count * part / parts, count * (part + 1) / parts);
    };
    try {
        inParallel(parts, [&](unsigned part) {
            auto [b, e] = range(part);
            size_t i = b;
            try {
                for (; i < e; ++i)
                    new (to + i) std::string(from[i]);
            } catch (...) {
                // A failing part removes only the texts it had made and leaves its flag at 0, so
                // the outer handler does not destroy them twice.
                std::destroy(to + b, to + i);
                throw;
            }
            made[part] = 1;
        });
    } catch (...) {
        for (unsigned part = 0; part < parts; ++part)
            if (made[part]) {
                auto [b, e] = range(part);
                std::destroy(to + b, to + e);
            }
        throw;
    }
}

} // namespace

CellStore::CellStore(size_t count) : data_(allocate(count)), size_(count), capacity_(count) {
    makeEmpty(data_, count);
}

CellStore::CellStore(std::span<const std::string> texts)
    : data_(allocate(texts.size())), size_(texts.size()), capacity_(texts.size()) {
    try {
        copyInto(texts.data(), texts.size(), data_);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the block must be
        // freed here.
        deallocate(data_, capacity_);
        throw;
    }
}

// The copy gets room for the texts only; spare capacity is not carried over.
CellStore::CellStore(const CellStore& other) : CellStore(other.texts()) {}

CellStore::CellStore(CellStore&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

CellStore& CellStore::operator=(const CellStore& other) {
    if (this != &other) {
        // The copy is complete before anything changes, so a failed one leaves this store as it
        // was.
        CellStore copy(other);
        swap(copy);
    }
    return *this;
}

CellStore& CellStore::operator=(CellStore&& other) noexcept {
    // Moving a store to itself keeps its texts: they go to the temporary and come back with the
    // swap.
    CellStore taken(std::move(other));
    swap(taken);
    return *this;
}

CellStore::~CellStore() {
    destroy(data_, size_);
    deallocate(data_, capacity_);
}

void CellStore::swap(CellStore& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
}

// Needs capacity >= size_. Allocation comes first, so a failure there changes nothing; afterwards
// pointers into the old block are dead.
void CellStore::moveTo(size_t capacity) {
    std::string* block = allocate(capacity);
    inParts(size_, [&](size_t b, size_t e) {
        for (size_t i = b; i < e; ++i)
            new (block + i) std::string(std::move(data_[i]));
    });
    // Moved-from strings are still live objects and must be destroyed before their memory is
    // freed.
    destroy(data_, size_);
    deallocate(data_, capacity_);
    data_ = block;
    capacity_ = capacity;
}

void CellStore::reserve(size_t count) {
    if (count > capacity_)
        moveTo(count);
}

void CellStore::resize(size_t count) {
    if (count < size_) {
        destroy(data_ + count, size_ - count);
    } else if (count > size_) {
        // With capacity 100, a resize to 101 makes room for 200 and one to 500 for exactly 500.
        if (count > capacity_)
            moveTo(std::max(count, 2 * capacity_));
        makeEmpty(data_ + size_, count - size_);
    }
    // Set last, because moveTo and makeEmpty above work from the old size.
    size_ = count;
}

} // namespace vantrel
