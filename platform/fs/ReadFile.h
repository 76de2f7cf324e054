#pragma once
// Reading a whole file into memory, for every reader that parses a file at once.
#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel::files {

// The file's bytes; false (and errno set) when it is no plain file or cannot be read whole.
bool readWholeFile(const std::filesystem::path& path, std::string& bytes);

// Whether the file still holds exactly these bytes (false when it cannot be read). It is read a
// block at a time and not kept: a long log's file is compared on every save.
bool fileHolds(const std::filesystem::path& path, std::string_view bytes);

} // namespace vantrel::files
