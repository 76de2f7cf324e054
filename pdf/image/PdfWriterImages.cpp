// Placing pictures: the image list with its reuse rule, the readers behind DrawImage and the
// image objects.
#include "pdf/InputFile.h"
#include "pdf/PdfWriter.h"
#include "pdf/image/RasterReader.h"

#include <filesystem>
#include <fstream>

namespace vantrel {
namespace {

constexpr int kBadFormat = 321;

// Changes ASCII letters only, whatever the locale, so the other bytes of a name, such as those of
// accented letters, stay as they are.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The extension in upper case, with its dot: ".JPG".
std::string extensionOf(const std::string& key) {
    // The last dot counts only when it comes after the last slash of either kind: "A.B/C" has its
    // dot at 1 and its slash at 3, so it has no extension and the result is empty.
    size_t dot = key.rfind('.');
    size_t slash = key.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return key.substr(dot);
}

// Each number is followed by a space, the last one too: {1, 0} gives "1 0 ", and an empty list
// gives an empty string.
std::string joinNumbers(const std::vector<int>& values) {
    std::string s;
    for (int v : values)
        s += std::to_string(v) + " ";
    return s;
}

const char* deviceSpace(ImageColorSpace space) {
    switch (space) {
    case ImageColorSpace::Gray:
        return "DeviceGray";
    case ImageColorSpace::Cmyk:
        return "DeviceCMYK";
    default:
        return "DeviceRGB";
    }
}

} // namespace

// On failure the error is recorded under the caller's member name and detail, so callers only have
// to stop; they use the bytes only after true.
bool PdfWriter::readOutsideFile(const std::string& member, const std::string& path,
                                const std::string& detail, std::string& bytes) {
    switch (readInputFile(path, bytes)) {
    case InputFileStatus::Ok:
        return true;
    case InputFileStatus::Missing:
        RecordError(member, detail, 53, "File not found");
        return false;
    case InputFileStatus::TooLarge:
        RecordError(member, detail, 75, "The file is too large");
        return false;
    default:
        RecordError(member, detail, 75, "The file cannot be read");
        return false;
    }
}

void PdfWriter::DrawImage(const std::string& fileName, float x, float y, float width, float height,
                          int frame, const std::string& maskColor) {
    // The upper-case key serves for comparing, choosing the format and error details; files are
    // opened by fileName as given, since case can matter to the file system.
    const std::string key = upper(fileName);
    const std::string ext = extensionOf(key);
    // Vector pictures are translated into the content at every placement; they make no object.
    if (ext == ".EPS" || ext == ".AI") {
        ReadEps(fileName, x, y, width, height);
        return;
    }
    if (ext == ".WMF") {
        PlayWmf(fileName, x, y, width, height);
        return;
    }

    // Image numbers start at 1, which leaves 0 free to mean that no entry matches; the loop stops
    // at the first match.
    size_t number = 0;
    for (size_t i = 0; i < images.size() && number == 0; ++i)
        if (images[i].fileKey == key && images[i].frame == frame)
            number = i + 1;
    if (number == 0) {
        std::optional<RasterImage> picture = readPicture(fileName, key, frame, maskColor);
        if (!picture)
            return;
        // The entry is made once its object is written, so that no placement names a missing one.
        number = images.size() + 1;
        const std::string name = "_IMG_" + std::to_string(number);
        int object = WriteImageObject(*picture, name);
        images.push_back({key, picture->width, picture->height, frame});
        imageResources += "/" + name + " " + std::to_string(object) + " 0 R ";
    }
    const ImageEntry& entry = images[number - 1];

    SetXY(x, y);
    const float f = scaleFactor;
    const float pw = static_cast<float>(entry.width), ph = static_cast<float>(entry.height);
    // With both sizes zero, one pixel takes one point: at a scale factor of 2, an image 100 pixels
    // wide becomes 50 units wide. With one size zero, the other fixes it by the pixel proportions:
    // 200 by 100 pixels at width 50 gives height 25.
    if (width == 0 && height == 0) {
        width = pw / f;
        height = ph / f;
    } else if (width == 0) {
        width = height * pw / ph;
    } else if (height == 0) {
        height = width * ph / pw;
    }
    // The rectangle is noted in points measured from the page's bottom, hence the subtraction from
    // pageHeight and the factor f on both sizes.
    NoteLastRect(currentX, pageHeight - currentY, currentX + width * f,
                 pageHeight - currentY - height * f);
    // The page runs with y downwards and the samples hold the top row first: the matrix
    // puts the image's top edge at y.
    AppendContent("q " + FormatCoord(width) + " 0 0 " + FormatCoord(-height) + " " +
                  FormatCoord(x) + " " + FormatCoord(y + height) + " cm /_IMG_" +
                  std::to_string(number) + " Do Q");
}

std::optional<RasterImage> PdfWriter::readPicture(const std::string& fileName,
                                                  const std::string& key, int frame,
                                                  const std::string& maskColor) {
    const std::string ext = extensionOf(key);
    // Checked before the file is opened, so an unsupported kind is reported as such even when the
    // file is missing.
    if (!isRasterExtension(ext)) {
        RecordError("DrawImage", key, kBadFormat,
                    "Pictures of this kind cannot be placed (JPEG, BMP, GIF and TGA can)");
        return std::nullopt;
    }
    std::string bytes;
    if (!readOutsideFile("DrawImage", fileName, key, bytes))
        return std::nullopt;
    try {
        std::optional<std::array<uint8_t, 3>> mask;
        if (ext == ".BMP" && !maskColor.empty()) {
            ParsedColor parsed = PdfColor::parse(maskColor);
            // Seven characters are one leading sign and three pairs of hexadecimal digits:
            // "#FF8000" gives 255, 128 and 0. A colour of another form leaves the mask unset, and
            // the picture is read without it.
            if (parsed.valid && !parsed.isPattern() && parsed.color.size() == 7) {
                std::array<uint8_t, 3> rgb{};
                for (size_t i = 0; i < 3; ++i)
                    rgb[i] = static_cast<uint8_t>(
                        std::stoi(parsed.color.substr(1 + 2 * i, 2), nullptr, 16));
                mask = rgb;
            }
        }
        return readRaster(ext, bytes, frame, mask);
    } catch (const ImageError& e) {
        // Both handlers record the message and fall through to the empty result, so a picture that
        // cannot be read never leaves this method as an exception of these kinds.
        RecordError("DrawImage", key, kBadFormat, e.what());
    } catch (const std::exception& e) { // a colour text that is not hexadecimal
        RecordError("DrawImage", key, kBadFormat, e.what());
    }
    return std::nullopt;
}

int PdfWriter::WriteImageObject(const RasterImage& image, const std::string& name) {
    // Only indexed samples that are not DCT data need a palette, which is written as a second
    // object after the image.
    const bool indexed = image.colorSpace == ImageColorSpace::Indexed && !image.dct;
    const int n = StartObj(0);
    WriteLine("<< /Type /XObject /Subtype /Image /Name /" + name + " /Width " +
              std::to_string(image.width) + " /Height " + std::to_string(image.height));
    if (!image.mask.empty())
        WriteLine("/Mask [" + joinNumbers(image.mask) + "]");
    // The image names its palette as object n + 1 before that object exists. The highest index
    // follows from the depth: 4 bits give 15, 8 bits give 255.
    if (indexed)
        WriteLine("/BitsPerComponent " + std::to_string(image.bitsPerComponent) +
                  " /ColorSpace [/Indexed /DeviceRGB " +
                  std::to_string((1 << image.bitsPerComponent) - 1) + " " + std::to_string(n + 1) +
                  " 0 R]");
    else
        WriteLine(std::string("/BitsPerComponent 8 /ColorSpace /") + deviceSpace(image.colorSpace));
    if (!image.decode.empty())
        WriteLine("/Decode [" + joinNumbers(image.decode) + "]");
    WriteStream(image.samples, 0, image.dct ? "/DCTDecode " : "", 0, 1);
    EndObj();
    if (indexed) {
        // The reference to n + 1 is already written, so any object started in between would make
        // it point to the wrong one; the check stops the document instead.
        if (StartObj(0) != n + 1)
            throw PdfError("The palette object does not follow its image", 5);
        WriteLine("<<");
        WriteStream(image.palette, 0, {}, 0, 1);
        EndObj();
    }
    // The caller lists the image itself in the resources, so its number is returned even when a
    // palette object followed.
    return n;
}

} // namespace vantrel
