/*
 * Enlarges the content buffer when an append lacks room.
 */
#include "pdf/ContentBuilder.h"

#include <algorithm>

namespace vantrel {

void ContentBuilder::grow(size_t n) {
    // The second size wins for an empty buffer or a large append.
    text_.resize(std::max(text_.size() * 2, used_ + n + 256));
}

} // namespace vantrel
