/*
 * Reads a regular file whole into the caller's string, checking its kind and size before any
 * memory is taken for it.
 */
#include "pdf/InputFile.h"

#include <filesystem>
#include <fstream>

namespace vantrel {

InputFileStatus readInputFile(const std::string& path, std::string& bytes, std::uintmax_t maxSize) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return InputFileStatus::Missing;
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec)
        return InputFileStatus::Unreadable;
    if (size > maxSize)
        return InputFileStatus::TooLarge;
    // The caller's string is overwritten from here on, so a failed read leaves it at full size,
    // not empty.
    bytes.assign(static_cast<size_t>(size), '\0');
    std::ifstream in(path, std::ios::binary);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return InputFileStatus::Unreadable;
    return InputFileStatus::Ok;
}

} // namespace vantrel
