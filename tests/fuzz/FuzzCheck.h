#pragma once
// What the text fuzz targets share: a failed property stops the run with the input kept.
#include <unistd.h>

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

// A private folder under /tmp for the files of one target's runs, made at its first use.
inline const std::string& scratchFolder(const char* target) {
    static const std::string dir = [target] {
        std::string pattern = std::string("/tmp/") + target + ".XXXXXX";
        if (!mkdtemp(pattern.data()))
            fail("no scratch folder");
        return pattern;
    }();
    return dir;
}

} // namespace vantrel::fuzz
