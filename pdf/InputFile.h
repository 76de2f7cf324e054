#pragma once
// Reading a file that the writer is given to place or embed (a picture, a font) whole.
#include <cstdint>
#include <string>

namespace vantrel {

enum class InputFileStatus { Ok, Missing, Unreadable, TooLarge };

// Files the writer reads whole; nothing a document places comes near this.
constexpr std::uintmax_t kMaxInputFileSize = 512u * 1024 * 1024;

InputFileStatus readInputFile(const std::string& path, std::string& bytes,
                              std::uintmax_t maxSize = kMaxInputFileSize);

} // namespace vantrel
