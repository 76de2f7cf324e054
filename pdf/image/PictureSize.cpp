#include "pdf/image/PictureSize.h"

#include "pdf/image/JpegReader.h"
#include "pdf/image/RasterReader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace vantrel {

namespace {

// Bytes at an offset; false when the file ends before them.
bool readAt(std::ifstream& in, std::uint64_t offset, unsigned char* out, std::size_t size) {
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(
        in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(size)));
}

unsigned le16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}
unsigned be16(const unsigned char* p) {
    return (p[0] << 8) | p[1];
}
std::int32_t le32(const unsigned char* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (p[1] << 8) | (p[2] << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
}

using Size = std::optional<std::pair<int, int>>;

Size positive(long long width, long long height) {
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX)
        return std::nullopt;
    return std::make_pair(static_cast<int>(width), static_cast<int>(height));
}

Size jpegSize(std::ifstream& in) {
    // The reader takes a file that starts with its start of image, and no other.
    unsigned char head[3];
    if (!readAt(in, 0, head, sizeof head) || head[0] != 0xFF || head[1] != 0xD8 || head[2] != 0xFF)
        return std::nullopt;
    std::uint64_t at = 2;
    // Every segment names its length, so the frame header is reached with a seek per segment.
    for (int segments = 0; segments < 100000; ++segments) {
        unsigned char b[1];
        if (!readAt(in, at, b, 1) || b[0] != 0xFF)
            return std::nullopt;
        unsigned marker = 0xFF;
        while (marker == 0xFF) {
            if (!readAt(in, ++at, b, 1))
                return std::nullopt;
            marker = b[0];
        }
        ++at;
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01)
            continue;
        if (marker == 0xD9 || marker == 0xDA)
            return std::nullopt; // no frame header before the image data
        unsigned char seg[7];
        if (!readAt(in, at, seg, 2))
            return std::nullopt;
        const unsigned length = be16(seg);
        if (length < 2)
            return std::nullopt;
        if (isJpegFrameMarker(marker)) {
            if (!isEmbeddedJpegFrame(marker))
                return std::nullopt;
            if (length < 7 || !readAt(in, at, seg, 7))
                return std::nullopt;
            return positive(be16(seg + 5), be16(seg + 3));
        }
        at += length;
    }
    return std::nullopt;
}

Size bmpSize(std::ifstream& in) {
    unsigned char h[26];
    if (!readAt(in, 0, h, sizeof h) || h[0] != 'B' || h[1] != 'M')
        return std::nullopt;
    const std::int32_t headerSize = le32(h + 14);
    if (headerSize == 12)
        return positive(le16(h + 18), le16(h + 20));
    if (headerSize < 40 || headerSize > 256)
        return std::nullopt;
    const long long height = le32(h + 22);
    return positive(le32(h + 18), height < 0 ? -height : height);
}

Size gifSize(std::ifstream& in) {
    unsigned char h[10];
    if (!readAt(in, 0, h, sizeof h) || std::string(reinterpret_cast<char*>(h), 3) != "GIF")
        return std::nullopt;
    // The reader places every frame on the logical screen.
    return positive(le16(h + 6), le16(h + 8));
}

Size tgaSize(std::ifstream& in) {
    unsigned char h[18];
    if (!readAt(in, 0, h, sizeof h) || (h[2] != 2 && h[2] != 10))
        return std::nullopt;
    return positive(le16(h + 12), le16(h + 14));
}

} // namespace

std::optional<std::pair<int, int>> pictureSize(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::error_code ec;
    // A pipe or a device would block or never end: only a plain file is opened.
    if (!isRasterExtension(ext) || !std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    if (ext == ".JPG" || ext == ".JPEG")
        return jpegSize(in);
    if (ext == ".BMP")
        return bmpSize(in);
    if (ext == ".GIF")
        return gifSize(in);
    return tgaSize(in);
}

} // namespace vantrel
