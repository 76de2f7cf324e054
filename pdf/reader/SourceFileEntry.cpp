#include "pdf/reader/SourceFileEntry.h"

#include "pdf/PdfError.h"
#include "pdf/reader/PdfParser.h"
#include "platform/text/Cp1252.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_set>

namespace vantrel {
namespace {

constexpr size_t kPiece = 1024;

[[noreturn]] void invalid(const std::string& what) {
    throw PdfError("Invalid file format: " + what, 321);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// PDFDocEncoding where it is not Latin-1.
char32_t pdfDocToUnicode(unsigned char c) {
    static constexpr char32_t low[8] = {0x02D8, 0x02C7, 0x02C6, 0x02D9,
                                        0x02DD, 0x02DB, 0x02DA, 0x02DC};
    static constexpr char32_t high[33] = {
        0x2022, 0x2020, 0x2021, 0x2026, 0x2014, 0x2013, 0x0192, 0x2044, 0x2039, 0x203A, 0x2212,
        0x2030, 0x201E, 0x201C, 0x201D, 0x2018, 0x2019, 0x201A, 0x2122, 0xFB01, 0xFB02, 0x0141,
        0x0152, 0x0160, 0x0178, 0x017D, 0x0131, 0x0142, 0x0153, 0x0161, 0x017E, 0xFFFD, 0x20AC};
    if (c >= 0x18 && c <= 0x1F)
        return low[c - 0x18];
    if (c >= 0x80 && c <= 0xA0)
        return high[c - 0x80];
    return c;
}

// A text string of the file (UTF-16 behind its byte-order mark, or PDFDocEncoding) in UTF-8.
std::string textStringToUtf8(std::string_view s) {
    std::string out;
    if (s.size() >= 2 && static_cast<unsigned char>(s[0]) == 0xFE &&
        static_cast<unsigned char>(s[1]) == 0xFF) {
        for (size_t i = 2; i + 1 < s.size(); i += 2) {
            char32_t u =
                static_cast<unsigned char>(s[i]) << 8 | static_cast<unsigned char>(s[i + 1]);
            if (u >= 0xD800 && u < 0xDC00 && i + 3 < s.size()) {
                char32_t lo = static_cast<unsigned char>(s[i + 2]) << 8 |
                              static_cast<unsigned char>(s[i + 3]);
                if (lo >= 0xDC00 && lo < 0xE000) {
                    u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
                    i += 2;
                }
            }
            if (u >= 0xD800 && u < 0xE000)
                u = 0xFFFD;
            text::appendUtf8(out, u);
        }
        return out;
    }
    if (s.size() >= 3 && s.substr(0, 3) == "\xEF\xBB\xBF" && text::isValidUtf8(s.substr(3)))
        return std::string(s.substr(3));
    for (unsigned char c : s)
        text::appendUtf8(out, pdfDocToUnicode(c));
    return out;
}

// Where a keyword that ends an object's text begins in `buf` from `from` on, npos when none:
// "endobj", or "stream" as a word of its own (not the end of "endstream").
size_t findKeyword(const std::string& buf, std::string_view word, size_t from) {
    for (size_t p = buf.find(word, from); p != std::string::npos; p = buf.find(word, p + 1)) {
        bool before = p == 0 || !PdfParser::isRegular(buf[p - 1]);
        size_t after = p + word.size();
        bool behind = after < buf.size() && !PdfParser::isRegular(buf[after]);
        if (before && behind)
            return p;
    }
    return std::string::npos;
}

} // namespace

SourceFileEntry::~SourceFileEntry() {
    close();
}

SourceFileEntry::SourceFileEntry(SourceFileEntry&& o) noexcept {
    *this = std::move(o);
}

SourceFileEntry& SourceFileEntry::operator=(SourceFileEntry&& o) noexcept {
    if (this != &o) {
        close();
        featureLevel = o.featureLevel;
        fileName = std::move(o.fileName);
        path = std::move(o.path);
        pages = std::move(o.pages);
        title = std::move(o.title);
        author = std::move(o.author);
        subject = std::move(o.subject);
        encrypted = o.encrypted;
        objectMap = std::move(o.objectMap);
        fp_ = o.fp_;
        o.fp_ = nullptr;
        size_ = o.size_;
        offsets_ = std::move(o.offsets_);
        entriesRead_ = o.entriesRead_;
        scanned_ = std::move(o.scanned_);
    }
    return *this;
}

void SourceFileEntry::open() {
    if (fp_)
        return;
    fp_ = std::fopen(path.c_str(), "rb");
    if (!fp_)
        throw PdfError("File not found", 53);
    if (std::fseek(fp_, 0, SEEK_END) != 0) {
        close();
        throw PdfError("Path/File access error", 75);
    }
    long long end = ftello(fp_);
    size_ = end > 0 ? static_cast<std::uint64_t>(end) : 0;
}

void SourceFileEntry::close() {
    if (fp_)
        std::fclose(fp_);
    fp_ = nullptr;
}

std::string SourceFileEntry::readAt(std::uint64_t offset, size_t n) {
    if (!fp_ || offset >= size_ || n == 0)
        return {};
    n = static_cast<size_t>(std::min<std::uint64_t>(n, size_ - offset));
    std::string out(n, '\0');
    if (fseeko(fp_, static_cast<off_t>(offset), SEEK_SET) != 0)
        throw PdfError("Path/File access error", 75);
    size_t got = std::fread(out.data(), 1, n, fp_);
    out.resize(got);
    return out;
}

std::uint64_t SourceFileEntry::offsetOf(int n) const {
    auto it = offsets_.find(n);
    return it == offsets_.end() ? 0 : it->second;
}

void SourceFileEntry::Load(const std::string& given) {
    path = given;
    const OpenScope opened(*this);

    std::string head = readAt(0, 8);
    featureLevel = head.size() == 8 && isDigit(head[7]) ? head[7] - '0' - 3 : -3;
    pages.assign(1, SourcePageEntry{});

    if (size_ < 65)
        return;
    std::string tail = readAt(size_ - 65, 65);
    size_t sx = tail.rfind("startxref");
    if (sx == std::string::npos)
        return;
    PdfParser p(std::string_view(tail).substr(sx + 9));
    p.SkipWhite();
    if (!isDigit(p.peek()))
        return;
    double start = p.ReadNumber();

    int root = 0, info = 0;
    encrypted = ReadXref(start >= 0 && start < static_cast<double>(size_)
                             ? static_cast<std::uint64_t>(start)
                             : size_,
                         root, info);
    if (encrypted)
        return;
    if (info != 0) {
        const std::string& text = GetObjectText(info);
        PdfParser ip(text);
        if (ip.FindKey("Title"))
            title = infoText(ip);
        if (ip.FindKey("Author"))
            author = infoText(ip);
        if (ip.FindKey("Subject"))
            subject = infoText(ip);
    }
    if (root != 0) {
        const std::string& catalog = GetObjectText(root);
        PdfParser cp(catalog);
        if (cp.FindKey("Pages"))
            if (int node = cp.ReadReference())
                CollectPages(node);
    }
}

// A value of the information dictionary as the text a reader shows. A string kept in an object
// of its own is read from there.
std::string SourceFileEntry::infoText(PdfParser& p) {
    p.SkipWhite();
    size_t at = p.pos();
    if (int n = p.ReadReference()) {
        const std::string& text = GetObjectText(n);
        PdfParser vp(text);
        vp.SkipWhite();
        char c = vp.peek();
        if (c == '(' || c == '<')
            return textStringToUtf8(vp.ReadDictValue());
        p.setPos(at);
        return p.ReadDictValue();
    }
    char c = p.peek();
    std::string v = p.ReadDictValue();
    return c == '(' || (c == '<' && v.substr(0, 2) != "<<") ? textStringToUtf8(v) : v;
}

bool SourceFileEntry::ReadXref(std::uint64_t offset, int& root, int& info) {
    std::unordered_set<std::uint64_t> visited;
    for (;;) {
        std::uint64_t x = findXref(offset);
        if (x >= size_ || readAt(x, 4) != "xref")
            return false;
        if (!visited.insert(x).second)
            invalid("the cross-reference sections refer to each other in a circle");
        std::uint64_t pos = x + 4;
        if (!readSubsections(pos))
            return false;

        std::string text = "t" + readAt(pos + 1, kPiece);
        PdfParser t(text);
        if (t.FindKey("Encrypt"))
            return true;
        if (info == 0 && t.FindKey("Info"))
            info = t.ReadReference();
        if (root == 0 && t.FindKey("Root"))
            root = t.ReadReference();
        if (!t.FindKey("Prev"))
            return false;
        double prev = t.ReadNumber();
        if (!(prev >= 0 && prev < static_cast<double>(size_)))
            invalid("a /Prev offset outside the file");
        offset = static_cast<std::uint64_t>(prev);
    }
}

// Up to the first "x": an offset a few bytes short of the table still finds it. The size of the
// file when there is none.
std::uint64_t SourceFileEntry::findXref(std::uint64_t offset) {
    std::uint64_t at = offset;
    while (at < size_) {
        std::string piece = readAt(at, kPiece);
        size_t found = piece.find('x');
        if (found != std::string::npos)
            return at + found;
        at += piece.size();
        if (piece.empty())
            break;
    }
    return size_;
}

// The subsections from behind the "xref" keyword; true with `pos` at the "t" of the trailer,
// false when anything else ends them.
bool SourceFileEntry::readSubsections(std::uint64_t& pos) {
    for (;;) {
        skipXrefWhite(pos);
        std::string next = readAt(pos, 1);
        if (next.empty())
            return false;
        if (next[0] == 't')
            return true;
        std::uint64_t first = 0, count = 0;
        if (!isDigit(next[0]) || !readXrefNumber(pos, first))
            return false;
        skipXrefWhite(pos);
        if (!readXrefNumber(pos, count))
            return false;
        if (first + count > static_cast<std::uint64_t>(INT_MAX))
            invalid("an object number too large");
        entriesRead_ += count;
        if (entriesRead_ * 20 > size_)
            invalid("more cross-reference entries than the file can hold");
        skipXrefWhite(pos);
        readXrefEntries(pos, first, count);
        pos += count * 20;
    }
}

// The `count` entries of 20 bytes at `pos`, for the objects from `first` on.
void SourceFileEntry::readXrefEntries(std::uint64_t pos, std::uint64_t first, std::uint64_t count) {
    std::string entries = readAt(pos, static_cast<size_t>(count * 20));
    if (entries.size() != count * 20)
        invalid("a cross-reference table cut short");
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string_view e = std::string_view(entries).substr(i * 20, 20);
        int number = static_cast<int>(first + i);
        if (offsets_.count(number))
            continue; // a newer section has it
        std::uint64_t off = 0;
        for (size_t k = 0; k < 10 && isDigit(e[k]); ++k)
            off = off * 10 + static_cast<std::uint64_t>(e[k] - '0');
        // A free entry's first field names the next free object, not an offset.
        bool free = e[17] == 'f';
        offsets_[number] = free || off >= size_ ? 0 : off;
    }
}

void SourceFileEntry::skipXrefWhite(std::uint64_t& pos) {
    for (;;) {
        std::string b = readAt(pos, 64);
        size_t i = 0;
        while (i < b.size() && PdfParser::isWhite(b[i]))
            ++i;
        pos += i;
        if (i < b.size() || b.empty())
            return;
    }
}

// The digits at `pos`; false when there are none.
bool SourceFileEntry::readXrefNumber(std::uint64_t& pos, std::uint64_t& value) {
    std::string b = readAt(pos, 24);
    size_t i = 0;
    value = 0;
    while (i < b.size() && isDigit(b[i])) {
        if (value > (std::uint64_t{1} << 40))
            invalid("a number too large in a cross-reference table");
        value = value * 10 + static_cast<std::uint64_t>(b[i] - '0');
        ++i;
    }
    pos += i;
    return i > 0;
}

// The text of the object whose header ends at `begin` of `buf` (read from `offset`): up to its
// "stream" or "endobj", or up to the header of the next object when a broken file has neither,
// so that no text runs on through the objects behind it.
SourceFileEntry::Scanned SourceFileEntry::scan(std::uint64_t offset, size_t begin,
                                               std::string buf) {
    size_t end = std::string::npos, stream = std::string::npos, next = std::string::npos;
    size_t searched = begin;
    for (;;) {
        end = findKeyword(buf, "endobj", searched);
        stream = findKeyword(buf, "stream", searched);
        next = findKeyword(buf, "obj", searched);
        if (end != std::string::npos || stream != std::string::npos || next != std::string::npos)
            break;
        std::string more = readAt(offset + buf.size(), kPiece);
        if (more.empty())
            break; // no end keyword: the object runs to the end of the file
        // A keyword may straddle two pieces.
        searched = buf.size() > begin + 8 ? buf.size() - 8 : begin;
        buf += more;
    }
    size_t stop = std::min({end, stream, next, buf.size()});
    Scanned out;
    if (stop == stream)
        out.streamAt = offset + stream;
    size_t textEnd = stop;
    if (stop == next) {
        // Without the next header's object and generation numbers.
        for (int field = 0; field < 2; ++field) {
            while (textEnd > begin && PdfParser::isWhite(buf[textEnd - 1]))
                --textEnd;
            while (textEnd > begin && isDigit(buf[textEnd - 1]))
                --textEnd;
        }
    }
    if (textEnd >= begin + 2 && buf[textEnd - 2] == '\r' && buf[textEnd - 1] == '\n')
        textEnd -= 2;
    else if (textEnd >= begin + 1 && buf[textEnd - 1] == '\r')
        textEnd -= 1;
    out.text = buf.substr(begin, textEnd > begin ? textEnd - begin : 0);
    return out;
}

const SourceFileEntry::Scanned* SourceFileEntry::scanned(int n) {
    std::uint64_t offset = n > 0 ? offsetOf(n) : 0;
    if (offset == 0)
        return nullptr;
    std::string buf = readAt(offset, kPiece);
    size_t begin = buf.find("obj");
    if (begin == std::string::npos)
        return nullptr;
    begin += 3;
    if (begin + 1 < buf.size() && buf[begin] == '\r' && buf[begin + 1] == '\n')
        begin += 2;
    else if (begin < buf.size() && buf[begin] == '\r')
        begin += 1;
    const std::uint64_t at = offset + begin;
    auto found = scanned_.find(at);
    if (found == scanned_.end())
        found = scanned_.emplace(at, scan(offset, begin, std::move(buf))).first;
    return &found->second;
}

const std::string& SourceFileEntry::GetObjectText(int n) {
    static const std::string none;
    const Scanned* s = scanned(n);
    return s ? s->text : none;
}

SourceFileEntry::Object SourceFileEntry::ReadObject(int n, bool withStream) {
    Object obj;
    const Scanned* s = scanned(n);
    if (!s)
        return obj;
    obj.text = s->text;
    const std::uint64_t streamAt = s->streamAt;
    if (streamAt == 0 || !withStream)
        return obj;

    PdfParser p(obj.text);
    if (p.FindKey("Filter"))
        obj.filter = p.ReadDictValue();
    if (p.FindKey("DecodeParms"))
        obj.decodeParms = p.ReadDictValue();
    if (!p.FindKey("Length"))
        return obj;
    std::string lengthText = ReadValue(p);
    double length = PdfParser(lengthText).ReadNumber();
    std::string after = readAt(streamAt + 6, 64);
    size_t data = 0;
    while (data < after.size() && after[data] == ' ')
        ++data;
    if (data < after.size() && after[data] == '\r')
        ++data;
    if (data < after.size() && after[data] == '\n')
        ++data;
    std::uint64_t from = streamAt + 6 + data;
    if (!(length >= 0) || length > static_cast<double>(size_ - std::min(from, size_)))
        invalid("a stream longer than the rest of the file");
    obj.hasStream = true;
    obj.stream = readAt(from, static_cast<size_t>(length));
    if (obj.stream.size() != static_cast<size_t>(length))
        throw PdfError("Input past end of file", 62);
    return obj;
}

std::string SourceFileEntry::ReadValue(PdfParser& p) {
    p.SkipWhite();
    size_t at = p.pos();
    if (int n = p.ReadReference())
        return PdfParser::Flatten(GetObjectText(n));
    p.setPos(at);
    char c = p.peek();
    if (!(isDigit(c) || c == '-' || c == '+' || c == '.'))
        return {};
    double v = p.ReadNumber();
    if (!std::isfinite(v) || std::fabs(v) > 2147483647.0)
        return "0";
    return std::to_string(static_cast<long long>(std::nearbyint(v)));
}

std::string SourceFileEntry::ReadResolvedValue(PdfParser& p) {
    p.SkipWhite();
    char c = p.peek();
    if (isDigit(c) || c == '-' || c == '+' || c == '.')
        return ReadValue(p);
    return p.ReadDictValue();
}

std::string SourceFileEntry::GetInherited(std::string_view pageText, std::string_view key,
                                          bool* found) {
    std::string_view text = pageText;
    std::unordered_set<int> visited;
    if (found)
        *found = false;
    for (;;) {
        PdfParser p(text);
        if (p.FindKey(key)) {
            if (found)
                *found = true;
            return ReadResolvedValue(p);
        }
        if (!p.FindKey("Parent"))
            return {};
        int parent = p.ReadReference();
        if (parent == 0)
            return {};
        if (!visited.insert(parent).second)
            invalid("the /Parent chain of a page is a circle");
        text = GetObjectText(parent);
    }
}

void SourceFileEntry::CollectPages(int node) {
    std::unordered_set<int> visited{node};
    struct Level {
        std::vector<int> kids;
        size_t next = 0;
    };
    auto kidsOf = [this](int n) {
        const std::string& text = GetObjectText(n);
        PdfParser p(text);
        return p.FindKey("Kids") ? p.ReadArray() : std::vector<int>{};
    };
    std::vector<Level> stack;
    stack.push_back({kidsOf(node)});
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next >= level.kids.size()) {
            stack.pop_back();
            continue;
        }
        int kid = level.kids[level.next++];
        const std::string& text = GetObjectText(kid);
        PdfParser p(text);
        if (!p.FindKey("Type"))
            continue;
        std::string type = p.ReadDictValue();
        if (type == "/Page") {
            pages.push_back({kid, 0, 0});
        } else if (type == "/Pages") {
            if (!visited.insert(kid).second)
                invalid("the page tree holds a node twice");
            PdfParser k(text);
            stack.push_back({k.FindKey("Kids") ? k.ReadArray() : std::vector<int>{}});
        }
    }
}

} // namespace vantrel
