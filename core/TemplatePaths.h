#pragma once
// Template names and the files they stand for. A template's name is its file name without
// ".tpl"; the name comes from the template tree, from a name the user types or from an imported
// file, so it is turned into a path only when it is one plain file name inside the templates
// folder. Every reader and writer of a template by name goes through here.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::templates {

inline constexpr std::string_view extension = ".tpl";
inline constexpr std::string_view stockTemplateName = "Boring Log";

// True for a name that can be a template's: not empty, at most 200 bytes, no "/" or "\", not
// "." or "..", no control characters, no leading blank or dot, no trailing blank or dot.
bool isValidName(std::string_view name);

// True for a file name ending in ".tpl" in any letter case, as the folder listing matches it.
bool hasTemplateExtension(const std::filesystem::path& file);

// The file of a template in a templates folder; nothing when the name is not valid or the
// resolved path would lie outside the folder (a link included). An existing file whose
// extension is ".tpl" in other letters (".TPL") is the template's file; a new one gets ".tpl".
std::optional<std::filesystem::path> pathIn(const std::filesystem::path& folder,
                                            std::string_view name);
// The same in the program's templates folder.
std::optional<std::filesystem::path> templatePath(std::string_view name);

// The name of a template file: its file name without the last four characters.
std::string nameOf(const std::filesystem::path& file);

// True when `file` is a regular file directly inside `folder` (after resolving links).
bool liesIn(const std::filesystem::path& folder, const std::filesystem::path& file);

// The reference template resources/convert.tpl of the program folder.
std::filesystem::path referenceTemplate();

} // namespace vantrel::templates
