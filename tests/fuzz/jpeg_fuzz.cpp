// The JPEG reader on arbitrary bytes: it returns a consistent picture or throws ImageError, and
// a file it embeds is one that libjpeg reads the headers of, up to the first scan, without an
// error: a sequential or progressive Huffman frame of the size and components the reader found.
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

// What libjpeg makes of the headers; an empty text when it reads them as the reader did.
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
    const int components = image.colorSpace == vantrel::ImageColorSpace::Gray  ? 1
                           : image.colorSpace == vantrel::ImageColorSpace::Rgb ? 3
                                                                               : 4;
    std::string why;
    if (info.arith_code)
        why = "arithmetic coding";
    else if (static_cast<int>(info.image_width) != image.width ||
             static_cast<int>(info.image_height) != image.height)
        why = "another size";
    else if (info.num_components != components)
        why = "another component count";
    else if (info.data_precision != 8)
        why = "another precision";
    jpeg_destroy_decompress(&info);
    return why;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantrel;
    return fuzz::fuzzReader(data, size, [](auto b, auto, int, auto l) {
        RasterImage image = JpegReader::read(b, l);
        const std::string why = libjpegDisagrees(image);
        fuzz::check(why.empty(), "an embedded JPEG that libjpeg reads otherwise: " + why);
        return image;
    });
}
