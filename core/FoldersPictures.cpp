// The picture lookup of the folders module (declared in Folders.h): where a picture named by a
// log or a template lies.
#include "core/Folders.h"

#include "core/Strings.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace vantrel::folders {

namespace {

// A picture's name split into its folders and file name, whichever separator the document's
// system used.
struct PictureName {
    bool absolute = false; // "/..." here, "C:\..." or "\\server\..." on Windows
    bool windows = false;  // a drive letter or a server: no such file here
    std::vector<std::string> parts;
};

PictureName parseName(std::string_view name) {
    std::string text(name);
    std::replace(text.begin(), text.end(), '\\', '/');
    PictureName parsed;
    std::string_view rest = text;
    if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
        // "C:\photo.jpg", and the drive-relative "C:photo.jpg" alike: a place on another
        // machine's drive.
        parsed.absolute = parsed.windows = true;
        rest.remove_prefix(2);
    } else if (rest.size() >= 2 && rest[0] == '/' && rest[1] == '/') {
        parsed.absolute = parsed.windows = true;
    } else if (!rest.empty() && rest[0] == '/') {
        parsed.absolute = true;
    }
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find('/', start);
        if (end == std::string_view::npos)
            end = rest.size();
        const std::string_view part = rest.substr(start, end - start);
        if (!part.empty() && part != ".")
            parsed.parts.emplace_back(part);
        start = end + 1;
    }
    // A name ending in a separator names a folder, never a picture.
    if (!text.empty() && text.back() == '/')
        parsed.parts.clear();
    return parsed;
}

bool sameLetters(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// The entry of `folder` named `part`, or when there is none, the first (in name order) whose
// name differs from it only in letter case.
std::optional<fs::path> entryIn(const fs::path& folder, const std::string& part) {
    std::error_code ec;
    const fs::path exact = folder / part;
    if (part == ".." || fs::exists(exact, ec))
        return exact;
    std::optional<fs::path> found;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path candidate = it->path();
        if (sameLetters(candidate.filename().string(), part) &&
            (!found || candidate.filename() < found->filename()))
            found = candidate;
    }
    return found;
}

// The plain file the parts name below `base`, each part matched as entryIn does.
std::optional<fs::path> resolveIn(const fs::path& base, const std::vector<std::string>& parts) {
    if (base.empty() || parts.empty())
        return std::nullopt;
    fs::path at = base;
    for (const std::string& part : parts) {
        const std::optional<fs::path> next = entryIn(at, part);
        if (!next)
            return std::nullopt;
        at = *next;
    }
    std::error_code ec;
    // A pipe or a device would block or never end: only a plain file is a picture.
    if (!fs::is_regular_file(at, ec))
        return std::nullopt;
    return at;
}

} // namespace

std::vector<fs::path> pictureFolders(const fs::path& documentFolder,
                                     const std::vector<fs::path>& alsoIn) {
    std::vector<fs::path> folders;
    if (!documentFolder.empty())
        folders.push_back(documentFolder);
    folders.insert(folders.end(), alsoIn.begin(), alsoIn.end());
    folders.push_back(programFolder());
    return folders;
}

std::optional<fs::path> findPicture(std::string_view name, const fs::path& documentFolder,
                                    const std::vector<fs::path>& alsoIn) {
    const PictureName parsed = parseName(Strings::trimmedView(name));
    if (parsed.parts.empty())
        return std::nullopt;
    if (parsed.absolute && !parsed.windows)
        if (auto found = resolveIn("/", parsed.parts))
            return found;
    // An absolute name from elsewhere by its file name, a relative one as it is, in each folder.
    const std::vector<std::string> parts =
        parsed.absolute ? std::vector<std::string>{parsed.parts.back()} : parsed.parts;
    for (const fs::path& folder : pictureFolders(documentFolder, alsoIn))
        if (auto found = resolveIn(folder, parts))
            return found;
    return std::nullopt;
}

fs::path documentFolderOf(std::string_view documentPath) {
    const fs::path path{std::string(documentPath)};
    return path.is_absolute() ? path.parent_path() : fs::path();
}

} // namespace vantrel::folders
