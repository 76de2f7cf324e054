#include "platform/fs/ReadFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

namespace vantrel::files {

bool readWholeFile(const std::filesystem::path& path, std::string& bytes) {
    // A folder reports a meaningless size and a pipe blocks until someone writes to it: only a
    // plain file is read.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        errno = ec ? ec.value() : std::filesystem::is_directory(path, ec) ? EISDIR : EINVAL;
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(f) : -1;
    ok = size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        try {
            bytes.resize(static_cast<size_t>(size));
        } catch (const std::bad_alloc&) {
            bytes.clear();
            ok = false;
            errno = ENOMEM;
        }
    }
    if (ok)
        ok = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    int saved = errno;
    std::fclose(f);
    errno = saved;
    return ok;
}

bool fileHolds(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) ||
        std::filesystem::file_size(path, ec) != bytes.size() || ec)
        return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    char block[64 * 1024];
    size_t at = 0;
    bool same = true;
    while (same) {
        const size_t got = std::fread(block, 1, sizeof block, f);
        same = got <= bytes.size() - at && std::memcmp(block, bytes.data() + at, got) == 0;
        at += got;
        if (got < sizeof block)
            break;
    }
    // A file that grew or shrank while it was read is no longer the one compared.
    same = same && !std::ferror(f) && at == bytes.size();
    std::fclose(f);
    return same;
}

} // namespace vantrel::files
