#include "platform/ui/ItemStore.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace vantrel::ui::itemStore {

namespace {

// A block is found from any of its objects by its address: blocks are aligned to their size.
constexpr std::size_t blockBytes = 64 * 1024;
constexpr std::size_t grain = alignof(std::max_align_t);

std::size_t roundUp(std::size_t n) {
    return (n + grain - 1) / grain * grain;
}

struct Block {
    Block* prev = nullptr; // among the blocks with room
    Block* next = nullptr;
    void* free = nullptr;  // objects given back, each holding the next
    std::size_t fresh = 0; // objects from this one on were never handed out
    std::size_t used = 0;
};

struct Store {
    std::size_t asked = 0; // the size kept here
    std::size_t size = 0;  // room for one object
    std::size_t first = 0; // where a block's first object starts
    std::size_t count = 0; // objects to a block
    Block* room = nullptr; // blocks with room, the last touched first
    Block* spare = nullptr;
};

// Never destroyed: items may be freed after static objects are gone.
Store& store() {
    static Store* s = new Store;
    return *s;
}

Block* blockOf(void* object) {
    return reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(object) & ~(blockBytes - 1));
}

bool isFull(const Store& s, const Block* b) {
    return !b->free && b->fresh == s.count;
}

void link(Store& s, Block* b) {
    b->prev = nullptr;
    b->next = s.room;
    if (s.room)
        s.room->prev = b;
    s.room = b;
}

void unlink(Store& s, Block* b) {
    if (b->prev)
        b->prev->next = b->next;
    else
        s.room = b->next;
    if (b->next)
        b->next->prev = b->prev;
    b->prev = b->next = nullptr;
}

} // namespace

void* take(std::size_t size) {
    Store& s = store();
    if (s.asked == 0 && size > 0 && roundUp(std::max(size, sizeof(void*))) * 16 <= blockBytes) {
        s.asked = size;
        s.size = roundUp(std::max(size, sizeof(void*)));
        s.first = roundUp(sizeof(Block));
        s.count = (blockBytes - s.first) / s.size;
    }
    if (size != s.asked || s.asked == 0)
        return ::operator new(size);
    Block* b = s.room;
    if (!b) {
        if (s.spare) {
            b = s.spare;
            s.spare = nullptr;
        } else {
            void* memory = std::aligned_alloc(blockBytes, blockBytes);
            if (!memory)
                throw std::bad_alloc();
            b = new (memory) Block;
        }
        link(s, b);
    }
    void* object = nullptr;
    if (b->free) {
        object = b->free;
        b->free = *static_cast<void**>(object);
    } else {
        object = reinterpret_cast<char*>(b) + s.first + b->fresh * s.size;
        ++b->fresh;
    }
    ++b->used;
    if (isFull(s, b))
        unlink(s, b);
    return object;
}

void give(void* object, std::size_t size) {
    if (!object)
        return;
    Store& s = store();
    if (size != s.asked || s.asked == 0) {
        ::operator delete(object);
        return;
    }
    Block* b = blockOf(object);
    const bool wasFull = isFull(s, b);
    *static_cast<void**>(object) = b->free;
    b->free = object;
    --b->used;
    if (wasFull)
        link(s, b);
    if (b->used > 0)
        return;
    unlink(s, b);
    if (!s.spare) {
        b->free = nullptr;
        b->fresh = 0;
        s.spare = b;
    } else {
        b->~Block();
        std::free(b);
    }
}

} // namespace vantrel::ui::itemStore
