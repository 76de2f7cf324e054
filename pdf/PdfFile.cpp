/*
 * Collects a document's bytes in a buffered temporary file, or only counts them in discarding
 * mode, and gives the result its real name at the end. create or createDiscarding chooses the
 * mode, and both start from discard, which drops whatever an earlier document left unfinished.
 * write then advances offset_, the running count of bytes accepted in either mode, and finish or
 * discard ends the cycle. create reports failure through its return value, while write,
 * overwriteStart and finish throw PdfError.
 */
#include "pdf/PdfFile.h"

#include "pdf/PdfError.h"
#include "platform/fs/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace vantrel {
namespace {

constexpr size_t kBufferSize = 1 << 20;

std::string systemMessage(int err) {
    return std::generic_category().message(err);
}

} // namespace

PdfFile::~PdfFile() {
    discard();
}

bool PdfFile::create(const std::string& target, std::string& error) {
    discard();
    std::filesystem::path path(target);
    std::error_code ec;
    // Caught before any output, because the rename in finish would fail on a folder only after the
    // whole document was written.
    if (std::filesystem::is_directory(path, ec)) {
        error = "The path names a folder";
        return false;
    }
    std::random_device rd;
    for (int attempt = 0; attempt < 20; ++attempt) {
        char suffix[24];
        // "a.pdf" becomes something like "a.pdf.0012ab34.part": 14 characters and the terminator,
        // within the 24. Staying in the target's folder keeps the rename inside one file system.
        std::snprintf(suffix, sizeof suffix, ".%08x.part", static_cast<unsigned>(rd()));
        std::string candidate = target + suffix;
        // "x": never reuse a name that exists already (another writer's file, a planted link).
        std::FILE* fp = std::fopen(candidate.c_str(), "wbx");
        if (fp) {
            fp_ = fp;
            std::setvbuf(fp_, nullptr, _IOFBF, kBufferSize);
            target_ = target;
            temporary_ = candidate;
            offset_ = 0;
            return true;
        }
        // Only a name collision is worth another random suffix; a missing folder or a denied
        // permission would fail the same way each time.
        if (errno != EEXIST) {
            error = systemMessage(errno);
            return false;
        }
    }
    error = "No free temporary name beside the file";
    return false;
}

void PdfFile::createDiscarding() {
    discard();
    discarding_ = true;
}

void PdfFile::write(std::string_view bytes) {
    if (discarding_) {
        offset_ += bytes.size();
        return;
    }
    if (!fp_)
        throw PdfError("Bad file name or number", 52);
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), fp_) != bytes.size())
        throw PdfError("Device I/O error: " + systemMessage(errno), 57);
    offset_ += bytes.size();
}

std::uint64_t PdfFile::length() const {
    if (!fp_)
        return 0;
    struct stat st {};
    if (std::fflush(fp_) != 0 || ::fstat(fileno(fp_), &st) != 0)
        return offset_;
    return static_cast<std::uint64_t>(st.st_size);
}

void PdfFile::writeLine(std::string_view line) {
    write(line);
    write("\n");
}

void PdfFile::overwriteStart(std::string_view bytes) {
    if (discarding_)
        return;
    if (!fp_)
        throw PdfError("Bad file name or number", 52);
    // The text must not be longer than what is already written, because offset_ is left unchanged.
    // The second seek puts the next write back at the end.
    if (std::fseek(fp_, 0, SEEK_SET) != 0 ||
        std::fwrite(bytes.data(), 1, bytes.size(), fp_) != bytes.size() ||
        std::fseek(fp_, 0, SEEK_END) != 0)
        throw PdfError("Device I/O error: " + systemMessage(errno), 57);
}

std::uint64_t PdfFile::finish() {
    if (discarding_) {
        discarding_ = false;
        return offset_;
    }
    if (!fp_)
        throw PdfError("Bad file name or number", 52);
    // Given up before anything below can throw, so that a later discard neither closes the stream
    // twice nor deletes the finished file.
    std::FILE* fp = fp_;
    fp_ = nullptr;
    // Synced before the rename, and the folder after it, as a document save does: a file
    // reported written survives a power cut whole.
    bool ok = std::fflush(fp) == 0 && (!synced_ || ::fsync(fileno(fp)) == 0);
    int err = errno;
    // fclose stands first in the condition so that it runs even when the flush or sync has failed.
    ok = std::fclose(fp) == 0 && ok;
    if (!ok) {
        std::remove(temporary_.c_str());
        throw PdfError("Device I/O error: " + systemMessage(err), 57);
    }
    std::error_code ec;
    std::filesystem::rename(temporary_, target_, ec);
    if (ec) {
        std::remove(temporary_.c_str());
        throw PdfError("Path/File access error: " + ec.message() + " - " + target_, 75);
    }
    // A bare name such as "a.pdf" has an empty parent path, which stands for the current folder.
    const std::filesystem::path folder = std::filesystem::path(target_).parent_path();
    if (synced_)
        files::syncFolder(folder.empty() ? std::filesystem::path(".") : folder);
    temporary_.clear();
    return offset_;
}

// Also switches syncing back on, so setSynced(false) has to come after create, not before it.
void PdfFile::discard() {
    discarding_ = false;
    synced_ = true;
    if (fp_) {
        std::fclose(fp_);
        fp_ = nullptr;
        std::remove(temporary_.c_str());
    }
    temporary_.clear();
    offset_ = 0;
}

} // namespace vantrel
