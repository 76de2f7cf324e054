#include "pdf/image/PictureSize.h"

#include "pdf/image/JpegReader.h"
#include "pdf/image/RasterReader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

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

// The file read forward in blocks: the probe passes over a segment with a jump and takes the
// bytes between segments (markers and their fill bytes) from the block in memory, so that no
// run of bytes costs a read of the file each.
class BlockReader {
public:
    explicit BlockReader(std::ifstream& in) : in_(in) {}
    // The byte at an offset; false when the file ends before it.
    bool byteAt(std::uint64_t offset, unsigned char& out) {
        if (offset < start_ || offset >= start_ + length_) {
            in_.clear();
            in_.seekg(static_cast<std::streamoff>(offset));
            in_.read(reinterpret_cast<char*>(block_.data()),
                     static_cast<std::streamsize>(block_.size()));
            start_ = offset;
            length_ = in_.gcount() > 0 ? static_cast<std::uint64_t>(in_.gcount()) : 0;
            if (length_ == 0)
                return false;
        }
        out = block_[static_cast<std::size_t>(offset - start_)];
        return true;
    }
    bool bytesAt(std::uint64_t offset, unsigned char* out, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i)
            if (!byteAt(offset + i, out[i]))
                return false;
        return true;
    }

private:
    std::ifstream& in_;
    std::vector<unsigned char> block_ = std::vector<unsigned char>(64 * 1024);
    std::uint64_t start_ = 0, length_ = 0;
};

Size jpegSize(std::ifstream& file) {
    BlockReader in(file);
    // The reader takes a file that starts with its start of image, and no other.
    unsigned char head[3];
    if (!in.bytesAt(0, head, sizeof head) || head[0] != 0xFF || head[1] != 0xD8 || head[2] != 0xFF)
        return std::nullopt;
    std::uint64_t at = 2;
    // Every segment names its length, so the frame header is reached with a jump per segment;
    // the fill bytes before a marker count against the reader's own limit of them.
    for (int segments = 0; segments < 100000; ++segments) {
        unsigned char b = 0;
        if (!in.byteAt(at, b) || b != 0xFF)
            return std::nullopt;
        unsigned marker = 0xFF;
        for (std::size_t fill = 0; marker == 0xFF; ++fill) {
            if (fill > kMaxJpegFillBytes || !in.byteAt(++at, b))
                return std::nullopt;
            marker = b;
        }
        ++at;
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01)
            return std::nullopt; // never a segment the reader takes before its frame
        if (marker == 0xD9 || marker == 0xDA)
            return std::nullopt; // no frame header before the image data
        unsigned char seg[7];
        if (!in.bytesAt(at, seg, 2))
            return std::nullopt;
        const unsigned length = be16(seg);
        if (length < 2)
            return std::nullopt;
        if (isJpegFrameMarker(marker)) {
            if (!isEmbeddedJpegFrame(marker))
                return std::nullopt;
            if (length < 7 || !in.bytesAt(at, seg, 7))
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
