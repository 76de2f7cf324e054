#pragma once
// What the text fuzz targets share: a failed property stops the run with the input kept.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vantrel::fuzz {

[[noreturn]] inline void fail(const std::string& what) {
    std::fprintf(stderr, "property failed: %s\n", what.c_str());
    std::abort();
}

inline void check(bool ok, const std::string& what) {
    if (!ok)
        fail(what);
}

} // namespace vantrel::fuzz
