#pragma once
// The output file of one document. It is written under a temporary name beside the target and
// renamed over the target only when it is finished, so that an abandoned or failed document
// never leaves a half-written file under the name the caller asked for.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace vantrel {

class PdfFile {
public:
    PdfFile() = default;
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    // Creates the temporary file for `target`; on failure returns false and sets the error text.
    bool create(const std::string& target, std::string& error);
    // Opens a sink that counts the bytes and keeps none: a document for trial layouts, whose
    // file is never wanted, leaves nothing on disk.
    void createDiscarding();
    bool isOpen() const { return fp_ != nullptr || discarding_; }
    bool isDiscarding() const { return discarding_; }
    // Throws PdfError when no file is open or the write fails.
    void write(std::string_view bytes);
    void writeLine(std::string_view line);
    // The position of the next byte written, counted from 0.
    std::uint64_t offset() const { return offset_; }
    // The open file's length as the file system reports it, what is buffered written out first.
    std::uint64_t length() const;
    // Overwrites the first bytes of the file in place.
    void overwriteStart(std::string_view bytes);
    // Whether finish syncs the file before its rename, and its folder after (on by default). A
    // scratch file that is deleted once its job is done need not survive a power cut, and its
    // sync costs every part of a long job a disk flush.
    void setSynced(bool synced) { synced_ = synced; }
    // Closes the file and renames it to the target; returns the length written.
    std::uint64_t finish();
    // Closes and deletes the unfinished file.
    void discard();

private:
    std::FILE* fp_ = nullptr;
    std::string target_;
    std::string temporary_;
    std::uint64_t offset_ = 0;
    bool discarding_ = false;
    bool synced_ = true;
};

} // namespace vantrel
