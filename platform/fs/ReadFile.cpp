#include "platform/fs/ReadFile.h"

#include <cerrno>
#include <cstdio>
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

} // namespace vantrel::files
