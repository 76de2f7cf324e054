// The JPEG reader on arbitrary bytes: it returns a consistent picture or throws ImageError, and
// every file it embeds is one that libjpeg decodes to its last row and its end of image without
// an error, as a Huffman frame of the size and components the reader found. libjpeg's warnings
// (damaged entropy-coded data, which the reader does not decode) are allowed.
#include "FuzzCheck.h"
#include "RasterImageCheck.h"
#include "pdf/image/JpegReader.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->escape, 1);
}

void onMessage(j_common_ptr, int) {}

int componentsOf(const vantrel::RasterImage& image) {
    return image.colorSpace == vantrel::ImageColorSpace::Gray  ? 1
           : image.colorSpace == vantrel::ImageColorSpace::Rgb ? 3
                                                               : 4;
}

// What the headers tell libjpeg that the reader did not find; nothing when they agree.
const char* headerDisagreement(const jpeg_decompress_struct& info,
                               const vantrel::RasterImage& image) {
    if (info.arith_code)
        return "arithmetic coding";
    if (static_cast<int>(info.image_width) != image.width ||
        static_cast<int>(info.image_height) != image.height)
        return "another size";
    if (info.num_components != componentsOf(image))
        return "another component count";
    if (info.data_precision != 8)
        return "another precision";
    return nullptr;
}

// Decodes the whole file as a PDF reader's DCT decoder would: every row, then the end of image.
// An empty text when it does so without an error. Nothing between the jump's setting and an
// error needs a destructor: the rows' buffer is libjpeg's own.
std::string libjpegDisagrees(const vantrel::RasterImage& image) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.emit_message = onMessage;
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&info);
        return std::string("libjpeg: ") + errors.message;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(image.samples.data()),
                 static_cast<unsigned long>(image.samples.size()));
    jpeg_read_header(&info, TRUE);
    if (const char* why = headerDisagreement(info, image)) {
        jpeg_destroy_decompress(&info);
        return why;
    }
    jpeg_start_decompress(&info);
    JSAMPARRAY rows = (*info.mem->alloc_sarray)(
        reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
        info.output_width * static_cast<JDIMENSION>(info.output_components), 1);
    while (info.output_scanline < info.output_height)
        jpeg_read_scanlines(&info, rows, 1);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantrel;
    return fuzz::fuzzReader(data, size, [](auto b, auto, int, auto l) {
        RasterImage image = JpegReader::read(b, l);
        const std::string why = libjpegDisagrees(image);
        fuzz::check(why.empty(), "an embedded JPEG that libjpeg does not decode: " + why);
        return image;
    });
}
