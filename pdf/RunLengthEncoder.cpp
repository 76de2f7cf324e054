#include "pdf/RunLengthEncoder.h"

namespace vantrel {

std::string RunLengthEncoder::encode(std::string_view bytes) {
    std::string out;
    size_t n = bytes.size();
    out.reserve(n + n / 128 + 2);
    size_t i = 0;
    while (i < n) {
        if (i == n - 1) {
            out += '\0';
            out += bytes[i];
            ++i;
        } else if (bytes[i] == bytes[i + 1]) {
            size_t count = 2;
            while (count < 128 && i + count < n && bytes[i + count] == bytes[i])
                ++count;
            out += static_cast<char>(257 - count);
            out += bytes[i];
            i += count;
        } else {
            // A literal run stops before a byte that starts a repeat, and at 128 bytes; the last
            // byte of the input joins it while there is room.
            size_t start = i++;
            while (i < n && i - start < 128) {
                if (i != n - 1 && bytes[i] == bytes[i + 1])
                    break;
                ++i;
            }
            out += static_cast<char>(i - start - 1);
            out.append(bytes.substr(start, i - start));
        }
    }
    out += static_cast<char>(128);
    return out;
}

} // namespace vantrel
