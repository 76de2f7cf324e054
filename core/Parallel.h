#pragma once
// Work cut into parts that run side by side, on the calling thread and a few threads kept for
// the purpose (starting a thread for each call would cost about as much as a part of a long
// log's read saves). The parts must not depend on each other: they run in any order, and all on
// the calling thread when no other thread is to be had or the call is made from within a part.
#include <cstddef>
#include <functional>

namespace vantrel {

// How many parts `items` are worth cutting into, each of at least `perPart` items: 1 when the
// work is small or no other thread is to be had, else a few for each thread.
unsigned partsFor(size_t items, size_t perPart);

// Runs work(0) to work(parts - 1) and returns when every part has ended. An exception thrown in
// a part is thrown again here, after all parts have ended (that of the lowest part that threw).
void inParallel(unsigned parts, const std::function<void(unsigned part)>& work);

} // namespace vantrel
