// The BMP reader on arbitrary bytes: it returns a consistent picture or throws ImageError.
#include "RasterImageCheck.h"
#include "pdf/image/BmpReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantrel;
    return fuzz::fuzzReader(
        data, size, [](auto b, auto mask, int, auto l) { return BmpReader::read(b, mask, l); });
}
