#pragma once
// JPEG files are embedded unchanged as DCT images; the reader only finds their size and colour
// space in the frame header and checks that the file is whole.
#include "pdf/image/RasterImage.h"

#include <cstdint>

namespace vantrel {

// A start-of-frame marker: C0 to CF, less the table and extension markers among them.
bool isJpegFrameMarker(uint8_t marker);
// A frame the reader embeds: the baseline, extended sequential and progressive processes with
// Huffman coding, which every DCT decoder of a PDF reader handles. The size probe asks the same,
// so that it measures no file the reader refuses.
bool isEmbeddedJpegFrame(uint8_t marker);

class JpegReader {
public:
    static RasterImage read(std::string_view bytes, const ImageLimits& limits = {});
};

} // namespace vantrel
