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

// Copies `from` into `to` when `to` does not exist yet. Returns false when copying failed; `to`
// is then still missing, so that a later call tries again.
bool seedFolder(const std::filesystem::path& from, const std::filesystem::path& to);
bool seedFile(const std::filesystem::path& from, const std::filesystem::path& to);
// Makes `to` a copy of `from` when they differ, through a temporary name: the shipped standard
// symbol and pattern files, which are the program's and never the user's (the user's own
// entries live in the *_user.xml files beside them). False when copying failed.
bool refreshFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Forgets the program folder found so far, so that the next call looks again (tests that move
// VANTREL_HOME).
void resetForTests();

} // namespace vantrel::folders
