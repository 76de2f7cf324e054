// The GIF reader on arbitrary bytes: it returns a consistent picture or throws ImageError.
#include "RasterImageCheck.h"
#include "pdf/image/GifReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantrel;
    return fuzz::fuzzReader(
        data, size, [](auto b, auto, int frame, auto l) { return GifReader::read(b, frame, l); });
}
