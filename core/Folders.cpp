#include "core/Folders.h"

#include "platform/fs/AtomicFile.h"
#include "platform/fs/ReadFile.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Lines.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace vantrel::folders {

namespace {

std::optional<fs::path> cachedProgramFolder;
std::unique_ptr<QTemporaryDir> runTemp;

fs::path fromQt(const QString& path) {
    return fs::path(path.toStdString());
}

fs::path locateProgramFolder() {
    QByteArray home = qgetenv("VANTREL_HOME");
    if (!home.isEmpty())
        return fs::path(home.toStdString());
    QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (location.isEmpty())
        location = QDir::homePath() + "/.local/share/vantrel";
    return fromQt(location);
}

} // namespace

fs::path shippedFolder() {
    QByteArray data = qgetenv("VANTREL_DATA");
    if (!data.isEmpty())
        return fs::path(data.toStdString());
    if (QCoreApplication::instance())
        return fromQt(QCoreApplication::applicationDirPath());
    return fs::current_path();
}

bool seedFolder(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (fs::exists(to, ec))
        return true;
    if (!fs::is_directory(from, ec)) {
        fs::create_directories(to, ec);
        return !ec;
    }
    // Copied beside the target first and renamed, so that a start interrupted half-way seeds
    // again next time instead of leaving a half-filled folder.
    fs::path partial = to;
    partial += ".seeding";
    fs::remove_all(partial, ec);
    fs::create_directories(partial.parent_path(), ec);
    fs::copy(from, partial, fs::copy_options::recursive, ec);
    if (ec) {
        // Nothing is left in its place: an empty folder would count as seeded and never be
        // filled, while a missing one is seeded again at the next start.
        fs::remove_all(partial, ec);
        return false;
    }
    fs::rename(partial, to, ec);
    return !ec;
}

namespace {

std::vector<std::string> notes;

bool sameBytes(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (!fs::is_regular_file(a, ec) || !fs::is_regular_file(b, ec) ||
        fs::file_size(a, ec) != fs::file_size(b, ec))
        return false;
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    return x && y &&
           std::equal(std::istreambuf_iterator<char>(x), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(y), std::istreambuf_iterator<char>());
}

// The copy goes through the atomic write, so that another instance starting at the same time
// reads the old file or the new one, never a part, and no link standing at any name it uses is
// followed.
bool copyOver(const fs::path& from, const fs::path& to) {
    std::string error;
    return files::writeProgramCopy(from, to, error);
}

} // namespace

// A file the program folder holds outside resources/: copied when missing.
bool seedFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (fs::exists(to, ec) || !fs::is_regular_file(from, ec))
        return true;
    return copyOver(from, to);
}

bool refreshFile(const fs::path& from, const fs::path& to, bool keepChanged) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec) || sameBytes(from, to))
        return true;
    if (keepChanged && fs::is_regular_file(fs::symlink_status(to, ec))) {
        fs::path kept = to;
        kept += ".bak";
        if (!copyOver(to, kept)) {
            notes.push_back(to.string() + " differs from the file shipped with the program, but " +
                            "it could not be kept as " + kept.filename().string() +
                            ", so it was not replaced.");
            return false;
        }
        notes.push_back(to.string() + " differed from the file shipped with the program; it " +
                        "was replaced, and the old file is kept as " + kept.filename().string() +
                        ".");
    }
    return copyOver(from, to);
}

std::vector<std::string> takeStartNotes() {
    return std::exchange(notes, {});
}

// A word list seeded from an older, shorter shipped list (a few hundred field terms) is brought
// up to the shipped one: the shipped words first, then every word the user added that the
// shipped list lacks, in the user's order. A list as long as the shipped one, or longer, is the
// user's own and stays as it is; so does a list that cannot be read.
void upgradeWordList(const fs::path& shipped, const fs::path& own) {
    std::error_code ec;
    if (!fs::is_regular_file(shipped, ec) || !fs::is_regular_file(own, ec))
        return;
    std::string newer, older;
    if (!files::readWholeFile(shipped, newer) || !files::readWholeFile(own, older) ||
        !text::isValidUtf8(newer))
        return;
    // An older list in the system's code page joins the shipped one in its encoding.
    if (!text::isValidUtf8(older))
        older = text::cp1252ToUtf8(older);
    const std::vector<std::string_view> shippedWords = text::splitLines(newer);
    const std::vector<std::string_view> ownWords = text::splitLines(older);
    if (ownWords.size() >= shippedWords.size())
        return;
    std::unordered_set<std::string_view> known(shippedWords.begin(), shippedWords.end());
    std::string merged = newer;
    if (!merged.empty() && merged.back() != '\n' && merged.back() != '\r')
        merged += "\r\n";
    for (std::string_view word : ownWords)
        if (!word.empty() && known.insert(word).second)
            (merged += word) += "\r\n";
    std::string error;
    if (!files::writeFile(own, merged, error)) // a list that cannot be written stays as it was
        notes.push_back("The word list could not take the words shipped since it was made: " +
                        error);
}

fs::path programFolder() {
    if (cachedProgramFolder)
        return *cachedProgramFolder;
    fs::path folder = locateProgramFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::path shipped = shippedFolder();
    if (seedFolder(shipped / "resources", folder / "resources"))
        for (const char* name : {"materials_std.xml", "samplers_std.xml", "hatch_pl.xml"})
            refreshFile(shipped / "resources" / name, folder / "resources" / name, true);
    seedFolder(shipped / "templates", folder / "templates");
    // The word list is the user's to extend, so it lives beside resources/; a folder seeded
    // before the list was shipped gets it too.
    seedFile(shipped / "resources" / "dictionary.txt", folder / "dictionary.txt");
    upgradeWordList(shipped / "resources" / "dictionary.txt", folder / "dictionary.txt");
    refreshFile(shipped / "guide.pdf", guideFileIn(folder));
    cachedProgramFolder = folder;
    return folder;
}

fs::path guideFileIn(const fs::path& folder) {
    return folder / "guide.pdf";
}
fs::path guideFile() {
    return guideFileIn(programFolder());
}
fs::path resourcesFolder() {
    return programFolder() / "resources";
}
fs::path templatesFolder() {
    return programFolder() / "templates";
}
fs::path errorLogFile() {
    return programFolder() / "Log.txt";
}
fs::path errorCopyFile() {
    return programFolder() / "errxml.vtl";
}
fs::path dictionaryFile() {
    return programFolder() / "dictionary.txt";
}
fs::path pdfProbeFile() {
    return programFolder() / "deleteme.pdf";
}
fs::path installFolder() {
    return programFolder() / "install";
}

fs::path tempFolder() {
    if (!runTemp || !runTemp->isValid()) {
        runTemp = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/vantrel-XXXXXX");
        // QTemporaryDir makes the folder readable by its owner only.
    }
    if (!runTemp->isValid())
        throw std::runtime_error("The temporary folder could not be made");
    return fromQt(runTemp->path());
}

fs::path tempFile(const fs::path& name) {
    return tempFolder() / name;
}

void resetForTests() {
    cachedProgramFolder.reset();
}

} // namespace vantrel::folders
