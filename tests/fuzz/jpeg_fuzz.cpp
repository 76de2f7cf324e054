// The JPEG reader on arbitrary bytes: it returns a consistent picture or throws ImageError.
#include "RasterImageCheck.h"
#include "pdf/image/JpegReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantrel;
    return fuzz::fuzzReader(data, size,
                            [](auto b, auto, int, auto l) { return JpegReader::read(b, l); });
}
