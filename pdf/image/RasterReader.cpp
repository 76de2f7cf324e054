/*
 * Chooses a picture's reader by its extension and hands it the file's bytes. The check of a file
 * on disk goes through the same choice: it loads the whole file, decodes it with the default
 * frame, mask colour and limits, drops the picture and keeps only the reason of a failure.
 */
#include "pdf/image/RasterReader.h"

#include "pdf/InputFile.h"
#include "pdf/image/BmpReader.h"
#include "pdf/image/GifReader.h"
#include "pdf/image/JpegReader.h"
#include "pdf/image/TgaReader.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace vantrel {

// Must name the same extensions as the branches of readRaster.
bool isRasterExtension(std::string_view ext) {
    return ext == ".JPG" || ext == ".JPEG" || ext == ".BMP" || ext == ".GIF" || ext == ".TGA";
}

std::string rasterFileProblem(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // The comparisons in readRaster are exact, so ".jpg" has to become ".JPG" first.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::string bytes;
    if (readInputFile(path, bytes) != InputFileStatus::Ok)
        return "cannot be read";
    try {
        (void)readRaster(ext, bytes);
    } catch (const std::exception& error) {
        return std::string("is not a picture the program can place: ") + error.what();
    }
    return {};
}

RasterImage readRaster(std::string_view ext, std::string_view bytes, int frame,
                       std::optional<std::array<uint8_t, 3>> maskColor, const ImageLimits& limits) {
    if (ext == ".BMP")
        return BmpReader::read(bytes, maskColor, limits);
    if (ext == ".GIF")
        return GifReader::read(bytes, frame, limits);
    if (ext == ".TGA")
        return TgaReader::read(bytes, limits);
    if (ext == ".JPG" || ext == ".JPEG")
        return JpegReader::read(bytes, limits);
    throw ImageError("no reader for pictures of the kind " + std::string(ext));
}

} // namespace vantrel
