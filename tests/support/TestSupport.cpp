/*
 * Runs outside programs as child processes and turns their exit codes and printed text into
 * answers about PDF files, alongside helpers for scratch folders, whole-file input and output, and
 * hand-built PDFs. Each tool is started by runTool, which merges both output streams into one
 * string, so pdfComplaints can judge by the text as well as by the exit code. needTool and
 * pdfComplaints share one PATH lookup and one message: the first fails the running test with it,
 * the second returns it to the caller.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace vantrel::test {

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so path_ can be taken from the pattern only after
    // this call.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a scratch folder");
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the whole test run.
    std::filesystem::remove_all(path_, ec);
}

ToolResult runTool(const std::vector<std::string>& argv) {
    ToolResult result;
    if (argv.empty())
        return result;
    int fds[2];
    if (pipe(fds) != 0)
        return result;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when execvp fails. _exit leaves the parent's copied stdio buffers and exit
        // handlers alone in the child, and 127 is the shell's code for a command not found.
        _exit(127);
    }
    // The parent must drop its write end before reading: read reports the end only once no write
    // end is open, so the loop would otherwise hang.
    close(fds[1]);
    std::array<char, 4096> buf{};
    ssize_t n;
    while ((n = read(fds[0], buf.data(), buf.size())) > 0)
        result.out.append(buf.data(), static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    // The wait comes after the pipe is drained, because a child with more output than the pipe
    // holds would block and never exit. Death by a signal gives -1.
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

namespace {

bool onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path)
        return false;
    std::stringstream ss(path);
    std::string dir;
    while (std::getline(ss, dir, ':')) {
        if (!dir.empty() && access((std::filesystem::path(dir) / name).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

std::string notInstalled(const std::string& name) {
    return name + " is not installed, and a check needs it (scripts/setup installs it)";
}

} // namespace

bool needTool(const std::string& name) {
    if (onPath(name))
        return true;
    ADD_FAILURE() << notInstalled(name);
    return false;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string pdfOfObjects(const std::vector<std::string>& objects) {
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so it points at its "N 0 obj" line; the first is 9,
        // the length of the header.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[24];
        // Each entry must be exactly 20 bytes, hence the space before the newline: offset 9
        // becomes "0000000009 00000 n ".
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

std::string pdfComplaints(const std::filesystem::path& pdf, const std::string& password) {
    std::string complaints;
    for (const char* tool : {"qpdf", "mutool"})
        if (!onPath(tool))
            complaints += notInstalled(tool) + "\n";
    if (onPath("qpdf")) {
        std::vector<std::string> argv = {"qpdf", "--check"};
        if (!password.empty())
            argv.push_back("--password=" + password);
        argv.push_back(pdf.string());
        const ToolResult r = runTool(argv);
        if (r.exitCode != 0 || r.out.find("WARNING") != std::string::npos ||
            r.out.find("No syntax or stream encoding errors") == std::string::npos)
            complaints += "qpdf --check:\n" + r.out;
    }
    if (onPath("mutool")) {
        // Without an output file mutool renders each page and keeps nothing.
        std::vector<std::string> argv = {"mutool", "draw", "-q"};
        if (!password.empty())
            argv.insert(argv.end(), {"-p", password});
        argv.push_back(pdf.string());
        const ToolResult r = runTool(argv);
        std::istringstream lines(r.out);
        std::string line, errors;
        while (std::getline(lines, line))
            if (line.rfind("error", 0) == 0)
                errors += line + "\n";
        if (r.exitCode != 0 || !errors.empty())
            complaints += "mutool draw:\n" + r.out;
    }
    return complaints;
}

int pdfPages(const std::filesystem::path& pdf) {
    const ToolResult r = runTool({"pdfinfo", pdf.string()});
    const size_t at = r.out.find("Pages:");
    // The 6 skips "Pages:"; stoi then passes over the padding and stops after the digits.
    return at == std::string::npos ? -1 : std::stoi(r.out.substr(at + 6));
}

} // namespace vantrel::test
