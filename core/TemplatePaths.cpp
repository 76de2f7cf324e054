/*
 * Turns a template name into a file path in two stages: the name is checked as plain text, then
 * the path is resolved on disk and must still lie directly in the folder. The second stage catches
 * links, which the text of a name cannot show.
 */
#include "core/TemplatePaths.h"

#include "core/Folders.h"

#include <cctype>
#include <system_error>

namespace fs = std::filesystem;

namespace vantrel::templates {

bool isValidName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name == "." || name == "..")
        return false;
    if (name.front() == ' ' || name.front() == '.' || name.back() == ' ' || name.back() == '.')
        return false;
    for (char c : name) {
        // As a signed char, a UTF-8 byte from 0x80 up would be negative and pass for a control
        // character.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f)
            return false;
    }
    return name.find("..") == std::string_view::npos;
}

bool liesIn(const fs::path& folder, const fs::path& file) {
    std::error_code ec;
    // The weak form also resolves a path whose last part does not exist yet, so a new template
    // passes.
    const fs::path base = fs::weakly_canonical(folder, ec);
    if (ec)
        return false;
    const fs::path resolved = fs::weakly_canonical(file, ec);
    if (ec)
        return false;
    // A link to another folder fails the first test, one to another name in the same folder the
    // second.
    return resolved.parent_path() == base && resolved.filename() == file.filename();
}

bool hasTemplateExtension(const fs::path& file) {
    std::string ext = file.extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == extension;
}

std::optional<fs::path> pathIn(const fs::path& folder, std::string_view name) {
    if (!isValidName(name))
        return std::nullopt;
    fs::path file = folder / (std::string(name) + std::string(extension));
    std::error_code ec;
    // The other letter cases of the extension, tried only when the usual one is not there.
    for (int variant = 1; variant < 8 && !fs::exists(fs::symlink_status(file, ec)); ++variant) {
        // Each bit of the variant puts one letter in upper case: 1 gives ".Tpl", 5 ".TpL" and 7
        // ".TPL".
        std::string ext(extension);
        for (int i = 0; i < 3; ++i)
            if (variant & (1 << i))
                ext[1 + i] =
                    static_cast<char>(std::toupper(static_cast<unsigned char>(ext[1 + i])));
        fs::path candidate = folder / (std::string(name) + ext);
        if (fs::exists(fs::symlink_status(candidate, ec))) {
            file = candidate;
            break;
        }
    }
    if (!liesIn(folder, file))
        return std::nullopt;
    return file;
}

std::optional<fs::path> templatePath(std::string_view name) {
    return pathIn(folders::templatesFolder(), name);
}

std::string nameOf(const fs::path& file) {
    std::string name = file.filename().string();
    // "Log.tpl" gives "Log"; a bare ".tpl" or anything shorter gives an empty name.
    return name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
}

fs::path referenceTemplate() {
    return folders::resourcesFolder() / "convert.tpl";
}

} // namespace vantrel::templates
