// The writer's inflate on any bytes: it ends with its output or with PdfError, within its
// size limit. Where zlib (the oracle) decodes the same raw deflate data to their end, the two
// outputs are the same.
#include "pdf/PdfError.h"
#include "pdf/reader/Inflate.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr size_t kLimit = 1 << 20;

// zlib's raw inflate of all the data; false when it fails, stops early or passes the limit.
bool zlibInflate(const uint8_t* data, size_t size, std::string& out) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK)
        return false;
    out.assign(kLimit + 1, '\0');
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    int r = inflate(&z, Z_FINISH);
    bool ok = r == Z_STREAM_END && z.avail_in == 0 && z.total_out <= kLimit;
    out.resize(z.total_out);
    inflateEnd(&z);
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static vantrel::Inflater inflater;
    std::string ours;
    bool ok = true;
    try {
        ours =
            inflater.Inflate(std::string_view(reinterpret_cast<const char*>(data), size), kLimit);
    } catch (const vantrel::PdfError&) {
        ok = false;
    }
    if (ok && ours.size() > kLimit)
        std::abort();
    std::string theirs;
    if (zlibInflate(data, size, theirs)) {
        // zlib read the data to their end, so no checksum followed: ours must agree.
        if (!ok || ours != theirs)
            std::abort();
    }
    return 0;
}
