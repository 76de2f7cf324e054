#pragma once
// Where the program keeps its files.
//
// The program folder is one writable folder per user (the platform's application data folder, or
// the folder named by the environment variable VANTREL_HOME). On first use its resources/ and
// templates/ are seeded from the folders shipped beside the executable (or beside the folder
// named by VANTREL_DATA). It holds resources/, templates/, Log.txt, errxml.vtl, dictionary.txt and
// the user guide guide.pdf. The guide and the standard symbol and pattern files of resources/
// follow the shipped ones at every start, so that a folder seeded by an earlier release gets the
// guide and the symbols shipped since.
//
// The temporary folder is private to this run (mode 0700) and removed at exit; the scratch and
// output files of printing and drawing keep their names inside it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::folders {

std::filesystem::path programFolder(); // created and seeded on first use
std::filesystem::path resourcesFolder();
std::filesystem::path templatesFolder();
std::filesystem::path shippedFolder(); // where the shipped resources/ and templates/ are

std::filesystem::path errorLogFile();  // Log.txt
std::filesystem::path errorCopyFile(); // errxml.vtl
std::filesystem::path dictionaryFile();
std::filesystem::path guideFile(); // guide.pdf
std::filesystem::path guideFileIn(const std::filesystem::path& programFolder);
std::filesystem::path pdfProbeFile(); // deleteme.pdf in the program folder

// Files whose contents a new start empties (downloads of an update).
std::filesystem::path installFolder();

std::filesystem::path tempFolder();
std::filesystem::path tempFile(const std::filesystem::path& name);
inline std::filesystem::path tmpPdf() {
    return tempFile("tmp.pdf");
}
inline std::filesystem::path tmpAppendPdf() {
    return tempFile("tmpappend.pdf");
}
inline std::filesystem::path junkPdf() {
    return tempFile("junkpdf.pdf");
}
inline std::filesystem::path deleteMePdf() {
    return tempFile("deleteme.pdf");
}
inline std::filesystem::path deleteMeBmp() {
    return tempFile("deleteme.bmp");
}
inline std::filesystem::path fenceLogPdf() {
    return tempFile("fencelog.pdf");
}
inline std::filesystem::path updateConfigFile() {
    return tempFile("_vclu.txt");
}

// Where a picture that a log or a template names lies: printing and the image editor's preview
// go through here, so that what the editor shows is what prints. Documents come from Windows as
// well as from here: a backslash separates folders, a drive letter ("C:\\") or two separators
// ("\\\\server") begin an absolute name, and names that differ only in letter case are one file.
// A relative name is looked for beside the document (`documentFolder`; empty for a log never
// saved), then in each folder of `alsoIn`, then in the program folder. An absolute name is taken
// as it stands, and where it does not exist here (a document brought from another machine) its
// file name is looked for in those same folders. Where no file has the exact name, one whose name
// differs only in letter case is taken. The working folder is never looked in, so that a print
// does not depend on where the program was started. Nothing when no plain file is found.
std::optional<std::filesystem::path>
findPicture(std::string_view name, const std::filesystem::path& documentFolder,
            const std::vector<std::filesystem::path>& alsoIn = {});
// The folders findPicture looks in, in its order (for a message that names them).
std::vector<std::filesystem::path>
pictureFolders(const std::filesystem::path& documentFolder,
               const std::vector<std::filesystem::path>& alsoIn = {});
// The folder of a document file named by its absolute path (a document window's caption);
// empty for anything else, such as the caption "Document 2" of a window never saved.
std::filesystem::path documentFolderOf(std::string_view documentPath);

// Copies `from` into `to` when `to` does not exist yet. Returns false when copying failed; `to`
// is then still missing, so that a later call tries again.
bool seedFolder(const std::filesystem::path& from, const std::filesystem::path& to);
bool seedFile(const std::filesystem::path& from, const std::filesystem::path& to);
// Makes `to` a copy of `from` when they differ, through the atomic write: the guide and the
// shipped standard symbol and pattern files, which are the program's and never the user's (the
// user's own entries live in the *_user.xml files beside them). With `keepChanged` a file that
// differs is first kept beside itself as "<name>.bak" (one edited by hand is not lost), and the
// start notes say so; when it cannot be kept it is not replaced. False when copying failed.
bool refreshFile(const std::filesystem::path& from, const std::filesystem::path& to,
                 bool keepChanged = false);

// What seeding and refreshing the program folder did that the user should be able to read
// later (a file kept as .bak, a word list that could not be brought up to date), one text each,
// since the last call. Start-up writes them into the error log of the run.
std::vector<std::string> takeStartNotes();

// Forgets the program folder found so far, so that the next call looks again (tests that move
// VANTREL_HOME).
void resetForTests();

} // namespace vantrel::folders
