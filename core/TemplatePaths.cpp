#include "core/TemplatePaths.h"

#include "core/Folders.h"

#include <system_error>

namespace fs = std::filesystem;

namespace vantrel::templates {

bool isValidName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name == "." || name == "..")
        return false;
    if (name.front() == ' ' || name.front() == '.' || name.back() == ' ' || name.back() == '.')
        return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f)
            return false;
    }
    return name.find("..") == std::string_view::npos;
}

bool liesIn(const fs::path& folder, const fs::path& file) {
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(folder, ec);
    if (ec)
        return false;
    const fs::path resolved = fs::weakly_canonical(file, ec);
    if (ec)
        return false;
    return resolved.parent_path() == base && resolved.filename() == file.filename();
}

std::optional<fs::path> pathIn(const fs::path& folder, std::string_view name) {
    if (!isValidName(name))
        return std::nullopt;
    fs::path file = folder / (std::string(name) + std::string(extension));
    if (!liesIn(folder, file))
        return std::nullopt;
    return file;
}

std::optional<fs::path> templatePath(std::string_view name) {
    return pathIn(folders::templatesFolder(), name);
}

std::string nameOf(const fs::path& file) {
    std::string name = file.filename().string();
    return name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
}

fs::path referenceTemplate() {
    return folders::resourcesFolder() / "convert.tpl";
}

} // namespace vantrel::templates
