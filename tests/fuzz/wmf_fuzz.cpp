// Metafiles (WmfPlayer): any bytes give balanced q/Q content or a refusal with no lines.
#include "pdf/WmfPlayer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vantrel::VectorPlacement place{0, 0, size % 2 ? 0.f : 3.f, 0, 72};
    vantrel::VectorDrawing d = vantrel::WmfPlayer::play(bytes, place);
    if (d.lines.empty() ? d.error.empty() : d.lines.front() != "q" || d.lines.back() != "Q")
        std::abort();
    for (const std::string& l : d.lines)
        if (l.find("inf") != std::string::npos || l.find("nan") != std::string::npos)
            std::abort();
    return 0;
}
