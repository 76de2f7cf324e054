#pragma once
// Small helpers shared by every test executable: fixture paths, scratch folders and running the
// outside tools (qpdf, pdftotext, xmllint, ...) that check what the system writes.
#include <filesystem>
#include <string>
#include <vector>

namespace vantrel::test {

// A file in tests/<folder>/fixtures of the calling test executable. Inline, so that the folder
// is the one each test executable is compiled with.
inline std::filesystem::path fixture(const std::string& name) {
#ifdef VANTREL_FIXTURES
    return std::filesystem::path(VANTREL_FIXTURES) / name;
#else
    return std::filesystem::path(name);
#endif
}

// The source tree's root, for shipped resources and templates.
inline std::filesystem::path sourceRoot() {
#ifdef VANTREL_SOURCE_DIR
    return std::filesystem::path(VANTREL_SOURCE_DIR);
#else
    return std::filesystem::current_path();
#endif
}

// A fresh, private scratch folder, removed when the object goes.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

struct ToolResult {
    int exitCode = -1;
    std::string out; // standard output and standard error, together
};

// Runs a program with an argument vector (no shell), capturing its output.
ToolResult runTool(const std::vector<std::string>& argv);

// True when the program is on PATH. Without it the running test fails, naming the program: a
// check that needs an outside oracle never passes, nor vanishes, because the oracle is missing
// (scripts/setup installs every one).
bool needTool(const std::string& name);

// What the outside tools find wrong with a PDF file: qpdf --check (any warning, or no clean
// result) and mutool draw rendering every page (any error line, or a failure); empty when both
// pass. A tool that is not installed is a complaint of its own.
std::string pdfComplaints(const std::filesystem::path& pdf, const std::string& password = {});

// The page count pdfinfo reads from a PDF file; -1 when it reads none.
int pdfPages(const std::filesystem::path& pdf);

// A PDF file of `objects`, numbered from 1 in their order (the first is the catalog), with its
// cross-reference table and trailer: for hand-made files a test reads back or feeds the reader.
std::string pdfOfObjects(const std::vector<std::string>& objects);

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);

} // namespace vantrel::test
