// TrueType font files (TrueTypeFont): any bytes are read or refused with FontError; what is
// read has widths and metrics a font descriptor can carry.
#include "pdf/text/TrueTypeFont.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        vantrel::TrueTypeMetrics m = vantrel::TrueTypeFont::read(bytes);
        // 65535 units at 16 units per em: the largest width a font can give.
        for (int w : m.widths)
            if (w < 0 || w > 4096000)
                std::abort();
        if (m.descent > 0 || m.descriptor().empty())
            std::abort();
    } catch (const vantrel::FontError&) {
    }
    return 0;
}
