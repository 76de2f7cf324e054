// The header value texts on arbitrary text: opening a text in its dialog and pressing OK at once
// gives a text whose words (runs of blanks aside) a second opening and OK give back, for the
// groundwater, surface-elevation and hammer texts under either unit system. A drill-bit type
// that begins like a size ("6 in bit" typed as the type) is read as a size once more, so that
// text settles after the second round. The first byte picks the units.
#include "HeaderTextRules.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace vantrel;
using namespace vantrel::fuzz;

template <class Reopen>
void stable(const char* what, Reopen reopen, const std::string& text, const Units& u,
            int settlingRounds = 1) {
    std::string once = reopen(text, u);
    for (int i = 1; i < settlingRounds; ++i)
        once = reopen(once, u);
    const std::string twice = reopen(once, u);
    if (words(once) != words(twice)) {
        std::fprintf(stderr, "%s: \"%s\" -> \"%s\" -> \"%s\"\n", what, text.c_str(), once.c_str(),
                     twice.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const Units& u = data[0] & 1 ? metric : english;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    stable("groundwater", water, text, u);
    stable("drill bit", drillBit, text, u, 2);
    stable("elevation", elevation, text, u);
    stable("hammer", hammer, text, u);
    return 0;
}
