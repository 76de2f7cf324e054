// EPS and AI files (EpsReader): any bytes give balanced q/Q content or a refusal with no lines.
#include "pdf/EpsReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vantrel::VectorDrawing d = vantrel::EpsReader::translate(bytes, {1, 2, 0, 0, 72});
    if (d.error.empty() == d.lines.empty())
        std::abort();
    if (!d.lines.empty() && (d.lines.front() != "q" || d.lines.back() != "Q"))
        std::abort();
    for (size_t i = 1; i + 1 < d.lines.size(); ++i)
        for (char c : d.lines[i])
            if (c == '(' || c == '/' || c == '{' || c == '\r' || c == '\n')
                std::abort();
    return 0;
}
