#pragma once
// JPEG files are embedded unchanged as DCT images; the reader finds their size and colour space
// in the frame header and checks, segment by segment to the end of image, that a decoder can
// show them.
#include "pdf/image/RasterImage.h"

#include <cstddef>
#include <cstdint>

namespace vantrel {

// A start-of-frame marker: C0 to CF, less the table and extension markers among them.
bool isJpegFrameMarker(uint8_t marker);
// A frame the reader embeds: the baseline, extended sequential and progressive processes with
// Huffman coding, which every DCT decoder of a PDF reader handles. The size probe asks the same,
// so that it measures no file the reader refuses.
bool isEmbeddedJpegFrame(uint8_t marker);

// The most fill bytes (FF) the reader and the size probe take before one marker. The standard
// sets no bound, but no program writes more than a few; a file of millions of them is crafted.
inline constexpr std::size_t kMaxJpegFillBytes = 65536;

class JpegReader {
public:
    static RasterImage read(std::string_view bytes, const ImageLimits& limits = {});
};

} // namespace vantrel
