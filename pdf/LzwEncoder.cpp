/*
 * Packs bytes into LZW codes in one pass, holding the longest string matched so far as its code in
 * prefix. A lookup of that code plus the next byte either lengthens the match or stores a new
 * string, emits prefix and restarts from that byte. The counter of codes sets both the code width
 * and the next clear, so it must keep step with the decoder's table.
 */
#include "pdf/LzwEncoder.h"

#include <cstdint>
#include <vector>

namespace vantrel {
namespace {

constexpr int kSlots = 5021; // a prime above the 3,838 strings of the largest table
constexpr int kClear = 256;
constexpr int kEnd = 257;

class CodeWriter {
public:
    explicit CodeWriter(std::string& out) : out_(out) {}
    void put(int code, int width) {
        // At most 7 bits wait between calls, so 12 more make 19; bits already written drop off the
        // top.
        buffer_ = buffer_ << width | static_cast<std::uint32_t>(code);
        bits_ += width;
        while (bits_ >= 8) {
            bits_ -= 8;
            out_ += static_cast<char>((buffer_ >> bits_) & 0xFF);
        }
    }
    void flush() {
        if (bits_ > 0)
            out_ += static_cast<char>((buffer_ << (8 - bits_)) & 0xFF);
        bits_ = 0;
    }

private:
    std::string& out_;
    std::uint32_t buffer_ = 0;
    int bits_ = 0;
};

struct Slot {
    int codePlusOne = 0; // 0: empty
    int prefix = 0;
    unsigned char byte = 0;
};

} // namespace

std::string LzwEncoder::encode(std::string_view bytes, int level) {
    level = level < 0 ? 0 : (level > 3 ? 3 : level);
    const int maxCode = (1 << (level + 9)) - 1;
    const int shift = level + 1;
    std::string out;
    out.reserve(bytes.size() * 3 / 2 + 8);
    CodeWriter writer(out);
    if (bytes.empty()) {
        // Nothing to encode still makes a stream a reader accepts.
        writer.put(kClear, 9);
        writer.put(kEnd, 9);
        writer.flush();
        return out;
    }
    std::vector<Slot> table(kSlots);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    int prefix = p[0];
    int counter = maxCode;
    int width = 9;
    for (size_t pos = 0; pos < n; ++pos) {
        // The counter starts at maxCode, so the first pass writes the opening clear code here.
        if (counter == maxCode) {
            writer.put(kClear, width);
            std::fill(table.begin(), table.end(), Slot{});
            counter = 257;
            width = 9;
        }
        bool last = pos == n - 1;
        int c = last ? 0 : p[pos + 1];
        int slot = 0;
        if (!last) {
            slot = (c << shift) ^ prefix;
            // A step below the prime table size reaches every slot, and the clear comes before the
            // table fills, so the probing ends.
            int step = slot == 0 ? 1 : kSlots - slot;
            while (table[static_cast<size_t>(slot)].codePlusOne != 0 &&
                   !(table[static_cast<size_t>(slot)].prefix == prefix &&
                     table[static_cast<size_t>(slot)].byte == c)) {
                slot -= step;
                if (slot < 0)
                    slot += kSlots;
            }
            // For "AAA", AA is stored as 258 and then found, giving the codes 256, 65, 258, 257.
            if (table[static_cast<size_t>(slot)].codePlusOne != 0) {
                prefix = table[static_cast<size_t>(slot)].codePlusOne - 1;
                continue;
            }
        }
        // Counted for the last code too, though nothing is stored: the decoder adds an entry
        // there, and the end code must have the width it then expects.
        ++counter;
        if (!last)
            table[static_cast<size_t>(slot)] =
                Slot{counter + 1, prefix, static_cast<unsigned char>(c)};
        writer.put(prefix, width);
        if (counter == 511)
            width = 10;
        else if (counter == 1023)
            width = 11;
        else if (counter == 2047)
            width = 12;
        prefix = c;
    }
    writer.put(kEnd, width);
    writer.flush();
    return out;
}

} // namespace vantrel
