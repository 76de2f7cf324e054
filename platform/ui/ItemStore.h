#pragma once
// Room for the grid's cell items. A long log makes and frees hundreds of thousands of them at
// each open; taking them from blocks of their own keeps that work off the general heap, and a
// block goes back to it once no item uses it (one empty block is kept for the next fill).
//
// The window thread alone makes and frees cell items, so the store takes no lock.
#include <cstddef>

namespace vantrel::ui::itemStore {

// Room for an object of `size` bytes. The store keeps objects of the first size it is asked for;
// any other size comes from the general heap.
void* take(std::size_t size);
// Gives back what take() handed out, with the same size.
void give(void* object, std::size_t size);

} // namespace vantrel::ui::itemStore
