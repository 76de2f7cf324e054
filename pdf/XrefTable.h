#pragma once
// Object numbers of one document and the byte offset at which each object begins; from these
// the cross-reference table is written.
#include <cstdint>
#include <string>
#include <vector>

namespace vantrel {

// The upper bound that a table indexed by number gets when index n passes its bound: the growth
// step set with SetMemoryUsage (1 by default).
int grownUpperBound(int memoryStep, int n);

class XrefTable {
public:
    // Objects 1 to `reserved` are numbered by hand later; the next automatic number follows.
    void reset(int reserved, int memoryStep);
    void clear();
    // Numbers an object (0: the next free number) that begins at `offset`; returns the number.
    int begin(int number, std::uint64_t offset);
    int lastObject() const { return lastObject_; }
    std::uint64_t offset(int number) const { return offsets_.at(static_cast<size_t>(number)); }
    // The cross-reference section: "xref", the subsection line and one 20-byte line per object.
    std::string section() const;

private:
    std::vector<std::uint64_t> offsets_; // by object number, index 0 unused
    int lastObject_ = 0;
    int memoryStep_ = 1;
};

} // namespace vantrel
