// The TGA reader on arbitrary bytes: it returns a consistent picture or throws ImageError.
#include "RasterImageCheck.h"
#include "pdf/image/TgaReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantrel;
    return fuzz::fuzzReader(data, size,
                            [](auto b, auto, int, auto l) { return TgaReader::read(b, l); });
}
