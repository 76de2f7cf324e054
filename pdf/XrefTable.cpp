/*
 * Records where numbered objects begin and prints those offsets as a cross-reference section.
 * reset or clear starts a document, and begin then registers objects in whatever order they are
 * written. section comes last, since it prints what is recorded at that moment.
 */
#include "pdf/XrefTable.h"

#include <cmath>
#include <cstdio>

namespace vantrel {

int grownUpperBound(int memoryStep, int n) {
    if (memoryStep <= 1)
        return n + 10;
    // With step 5 and n = 100 this gives 100 + 10 + 100 = 210.
    return n + 10 + static_cast<int>(std::nearbyint(memoryStep * static_cast<double>(n) / 5.0));
}

void XrefTable::reset(int reserved, int memoryStep) {
    memoryStep_ = memoryStep;
    offsets_.assign(1, 0);
    lastObject_ = reserved;
}

void XrefTable::clear() {
    offsets_.assign(1, 0);
    lastObject_ = 0;
}

int XrefTable::begin(int number, std::uint64_t offset) {
    if (number == 0)
        number = lastObject_ + 1;
    if (number > lastObject_)
        lastObject_ = number;
    size_t needed = static_cast<size_t>(lastObject_) + 1;
    if (offsets_.size() < needed) {
        size_t bound = offsets_.size() <= 1 ? static_cast<size_t>(memoryStep_) * 10 : 0;
        bound = std::max(bound, static_cast<size_t>(grownUpperBound(memoryStep_, lastObject_)));
        offsets_.reserve(bound + 1);
        offsets_.resize(needed, 0);
    }
    offsets_[static_cast<size_t>(number)] = offset;
    return number;
}

std::string XrefTable::section() const {
    std::string out = "xref\n0 " + std::to_string(lastObject_ + 1) + "\n0000000000 65535 f\r\n";
    out.reserve(out.size() + 20 * static_cast<size_t>(lastObject_));
    char line[32];
    for (int i = 1; i <= lastObject_; ++i) {
        // reset can raise lastObject_ without growing offsets_, so a reserved number may lie past
        // the vector's end.
        std::uint64_t off = static_cast<size_t>(i) < offsets_.size() ? offsets_[i] : 0;
        std::snprintf(line, sizeof line, "%010llu 00000 n\r\n",
                      static_cast<unsigned long long>(off));
        out += line;
    }
    return out;
}

} // namespace vantrel
