#pragma once
// Reading a whole file into memory, for every reader that parses a file at once.
#include <filesystem>
#include <string>

namespace vantrel::files {

// The file's bytes; false (and errno set) when it is no plain file or cannot be read whole.
bool readWholeFile(const std::filesystem::path& path, std::string& bytes);

} // namespace vantrel::files
