#pragma once
// One existing PDF file that the writer reads pages and document information from.
//
// Loading reads the file's end, its cross-reference tables along the /Prev chain, its
// information dictionary and its page tree; objects are read later one at a time from their
// recorded offsets, and the file is open only while a load or an import runs. Only classic
// cross-reference tables are read. Everything read is checked against the file: a broken
// offset, length, object number, /Prev chain or page tree throws PdfError (number 321) and
// never reads outside the file or loops.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vantrel {

class PdfParser;

struct SourcePageEntry {
    int objectNumber = 0;        // made negative once the page has been imported
    float width = 0, height = 0; // points, set when the page is imported
    float x1 = 0, y1 = 0;        // the lower-left corner of its media box
};

class SourceFileEntry {
public:
    SourceFileEntry() = default;
    ~SourceFileEntry();
    SourceFileEntry(const SourceFileEntry&) = delete;
    SourceFileEntry& operator=(const SourceFileEntry&) = delete;
    SourceFileEntry(SourceFileEntry&& other) noexcept;
    SourceFileEntry& operator=(SourceFileEntry&& other) noexcept;

    // The last digit of the header minus 3 (%PDF-1.4 gives 1); -3 when it is no digit.
    int featureLevel = -3;
    std::string fileName; // the path in upper case: the key by which the file is found again
    std::string path;     // the path as given
    std::vector<SourcePageEntry> pages; // from index 1, in document order
    // Texts of the information dictionary, in UTF-8.
    std::string title, author, subject;
    bool encrypted = false;
    // For each object of this file copied into the output: the number of its copy.
    std::unordered_map<int, int> objectMap;

    int pageCount() const { return static_cast<int>(pages.size()) - 1; }

    // Opens the file, reads its structure and closes it again. What was read before a failure
    // stays (a page list cut short); the failure is thrown.
    void Load(const std::string& path);

    // Opening for an import; the destructor closes too.
    void open();
    void close();
    // Open while it lives, closed again however its scope ends.
    class OpenScope {
    public:
        explicit OpenScope(SourceFileEntry& file) : file_(file) { file_.open(); }
        ~OpenScope() { file_.close(); }
        OpenScope(const OpenScope&) = delete;
        OpenScope& operator=(const OpenScope&) = delete;

    private:
        SourceFileEntry& file_;
    };

    struct Object {
        std::string text;
        bool hasStream = false;
        std::string stream; // the raw bytes, filters not decoded
        std::string filter; // the value of /Filter as read, empty when none
        std::string decodeParms;
    };
    // Object n: its text behind "obj" up to "stream" or "endobj"; with `withStream`, the data of
    // its stream. An object without a recorded offset is empty.
    Object ReadObject(int n, bool withStream = true);
    // The same text, kept by the entry until it goes.
    const std::string& GetObjectText(int n);
    // The value of a key of a page, or of the nearest ancestor that has it, references resolved;
    // empty when none has it. `found` tells an empty value apart from no key.
    std::string GetInherited(std::string_view pageText, std::string_view key,
                             bool* found = nullptr);
    // A number as a whole number's text, or the text of the object that a reference points to
    // (line breaks as blanks); empty for anything else.
    std::string ReadValue(PdfParser& p);
    // The value at the position; a reference, a dictionary or an array resolved as ReadValue
    // does.
    std::string ReadResolvedValue(PdfParser& p);

    // The largest object the reader takes in one piece.
    std::uint64_t size() const { return size_; }

private:
    std::string readAt(std::uint64_t offset, size_t n);
    std::uint64_t offsetOf(int n) const;
    bool ReadXref(std::uint64_t offset, int& root, int& info);
    std::uint64_t findXref(std::uint64_t offset);
    bool readSubsections(std::uint64_t& pos);
    void readXrefEntries(std::uint64_t pos, std::uint64_t first, std::uint64_t count);
    void skipXrefWhite(std::uint64_t& pos);
    bool readXrefNumber(std::uint64_t& pos, std::uint64_t& value);
    void CollectPages(int node);
    std::string infoText(PdfParser& p);
    struct Scanned {
        std::string text;
        std::uint64_t streamAt = 0; // where its "stream" keyword is, 0 when it has none
    };
    Scanned scan(std::uint64_t offset, size_t begin, std::string buf);
    const Scanned* scanned(int n);

    std::FILE* fp_ = nullptr;
    std::uint64_t size_ = 0;
    std::unordered_map<int, std::uint64_t> offsets_; // 0: free, or no offset
    std::uint64_t entriesRead_ = 0;
    // The texts read so far, by where they begin: each is scanned once, however many object
    // numbers point to it.
    std::unordered_map<std::uint64_t, Scanned> scanned_;
};

} // namespace vantrel
