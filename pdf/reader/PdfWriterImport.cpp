// The writer's members over existing PDF files: their document information and the import of
// their pages as form objects.
#include "pdf/PdfWriter.h"
#include "pdf/reader/PageSizes.h"
#include "pdf/reader/PdfParser.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <unordered_map>

namespace vantrel {
namespace {

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The text with its references replaced by the numbers that `number` gives, and its strings
// (when `encrypt` is given) written again as hexadecimal strings of the bytes it makes of them.
template <typename F>
std::string rewriteReferences(const std::string& text,
                              const std::vector<PdfParser::Reference>& refs, F number,
                              const std::function<std::string(std::string_view)>& encrypt = {}) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() + 8 * refs.size());
    size_t copied = 0;
    for (const PdfParser::Reference& r : refs) {
        if (r.string && !encrypt)
            continue;
        out.append(text, copied, r.begin - copied);
        if (r.string) {
            out += '<';
            for (unsigned char c : encrypt(r.bytes)) {
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
            out += '>';
        } else {
            out += std::to_string(number(r.number)) + " 0 R";
        }
        copied = r.end;
    }
    out.append(text, copied, std::string::npos);
    return out;
}

// Whether a value, as the reader gives it back, is of the kind that begins with `open`.
bool begins(std::string_view value, std::string_view open) {
    PdfParser p(value);
    p.SkipWhite();
    return value.substr(p.pos(), open.size()) == open;
}

bool isReference(std::string_view value) {
    PdfParser p(value);
    p.SkipWhite();
    if (p.ReadReference() == 0)
        return false;
    p.SkipWhite();
    return p.atEnd();
}

// Page n's `what` is wrong: an error of that page, thrown before anything of it is written.
[[noreturn]] void badPage(int page, const std::string& what, const std::string& name) {
    throw PdfError(
        "Invalid file format: page " + std::to_string(page) + " has " + what + " - " + name, 321);
}

bool isFlate(std::string_view filter) {
    PdfParser p(filter);
    p.SkipWhite();
    if (p.peek() == '[') {
        std::string inner(filter.substr(p.pos() + 1));
        PdfParser q(inner);
        std::string first = q.ReadDictValue();
        q.SkipWhite();
        return first == "/FlateDecode" && q.peek() == ']';
    }
    return p.ReadDictValue() == "/FlateDecode";
}

// The page's resources as its form carries them.
std::string pageResources(SourceFileEntry& src, const std::string& pageText, int page,
                          const std::string& name) {
    bool haveResources = false;
    std::string resources = src.GetInherited(pageText, "Resources", &haveResources);
    // A page without resources uses none; one whose entry leads to no dictionary (a value of
    // another kind, or a reference the cross-reference table sends astray) cannot be drawn
    // as the file meant it, and its form would carry an entry without a value.
    if (!haveResources)
        return "<< >>";
    if (!begins(resources, "<<"))
        badPage(page, "resources that are no dictionary", name);
    return resources;
}

// The object numbers of the page's content streams, whether its entry is one or an array.
std::vector<int> contentStreams(SourceFileEntry& src, const std::string& pageText) {
    PdfParser p(pageText);
    if (!p.FindKey("Contents"))
        return {};
    size_t at = p.pos();
    std::string value = src.ReadValue(p);
    PdfParser v(value);
    v.SkipWhite();
    if (v.peek() == '[')
        return PdfParser::ReadRefArray(value);
    p.setPos(at);
    return p.ReadArray();
}

// The objects of a source file that texts refer to and the output does not have yet, in the
// order of copying: depth first, each one after what it refers to. A number is taken at
// discovery, so that objects referring to each other in a circle end.
class CopyOrder {
public:
    struct Pending {
        int source;
        SourceFileEntry::Object obj;
        std::vector<PdfParser::Reference> refs;
        size_t next = 0;
    };

    CopyOrder(SourceFileEntry& src, bool encrypted) : src_(src), encrypted_(encrypted) {}

    // Object n and, before it, everything it refers to.
    void visit(int n) {
        discover(n);
        while (!stack_.empty()) {
            Pending& top = stack_.back();
            if (top.next < top.refs.size()) {
                const PdfParser::Reference& ref = top.refs[top.next++];
                if (!ref.string)
                    discover(ref.number);
                continue;
            }
            found_[top.source] = order_.size();
            order_.push_back(std::move(top));
            stack_.pop_back();
        }
    }
    const std::vector<Pending>& order() const { return order_; }
    // Where a found object stands in the order.
    size_t position(int n) const { return found_.at(n); }

private:
    void discover(int n) {
        if (src_.objectMap.count(n) || found_.count(n))
            return;
        found_[n] = SIZE_MAX;
        Pending pending{n, src_.ReadObject(n), {}};
        pending.refs = PdfParser::FindReferences(pending.obj.text, encrypted_);
        stack_.push_back(std::move(pending));
    }

    SourceFileEntry& src_;
    bool encrypted_;
    std::unordered_map<int, size_t> found_; // source number -> position in `order_`
    std::vector<Pending> order_, stack_;
};

} // namespace

std::string PdfWriter::Inflate(std::string_view data, size_t limit) {
    return inflater.Inflate(data, limit);
}

int PdfWriter::GetInfo(const std::string& name, std::string* title, std::string* subject,
                       std::string* author, bool* encryptedOut) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(name, ec)) {
        RecordError("GetInfo", name, 53, "File not found");
        return 0;
    }
    std::string key = upper(name);
    currentSource = 0;
    for (size_t i = 0; i < sourceFiles.size(); ++i)
        if (sourceFiles[i].fileName == key)
            currentSource = static_cast<int>(i) + 1;
    if (currentSource == 0) {
        sourceFiles.emplace_back();
        currentSource = static_cast<int>(sourceFiles.size());
        SourceFileEntry& f = sourceFiles.back();
        f.fileName = key;
        try {
            f.Load(name);
        } catch (const PdfError& e) {
            RecordError("GetInfo", name, e.number(), e.what());
        } catch (const std::exception& e) {
            RecordError("GetInfo", name, 7, std::string("Out of memory: ") + e.what());
        }
        // An encrypted file is not kept: a later call tries it again.
        if (f.encrypted) {
            sourceFiles.pop_back();
            currentSource = 0;
        }
    }
    if (currentSource == 0) {
        RecordError("GetInfo", name, 321, "Invalid file format");
        return 0;
    }
    const SourceFileEntry& f = sourceFiles[static_cast<size_t>(currentSource) - 1];
    if (title)
        *title = f.title;
    if (subject)
        *subject = f.subject;
    if (author)
        *author = f.author;
    if (encryptedOut)
        *encryptedOut = f.encrypted;
    return f.pageCount();
}

void PdfWriter::ImportPage(const std::string& name, int page, float x, float y, float width,
                           float height) {
    GetInfo(name);
    if (currentSource == 0)
        return;
    const int index = currentSource;
    SourceFileEntry& src = sourceFiles[static_cast<size_t>(index) - 1];
    if (src.encrypted || page < 1 || page > src.pageCount())
        return;
    const std::string formName = "_PDF_" + std::to_string(index) + "." + std::to_string(page);
    if (src.pages[static_cast<size_t>(page)].objectNumber > 0)
        writeImportedPageForm(src, page, name, formName);
    drawImportedPage(src.pages[static_cast<size_t>(page)], formName, x, y, width, height);
    RaiseFeatureLevel(src.featureLevel);
}

void PdfWriter::writeImportedPageForm(SourceFileEntry& src, int page, const std::string& name,
                                      const std::string& formName) {
    const SourceFileEntry::OpenScope opened(src);
    std::string pageText = src.GetObjectText(src.pages[static_cast<size_t>(page)].objectNumber);
    std::string resources = pageResources(src, pageText, page, name);
    PdfMediaBox box = parseMediaBox(src.GetInherited(pageText, "MediaBox"));
    ImportedContent content = readImportedContent(src, pageText, page, name);
    CopyObjectTree(src, {&resources, &content.filter, &content.decodeParms});
    src.close();

    SourcePageEntry& entry = src.pages[static_cast<size_t>(page)];
    entry.width = box.x2 - box.x1;
    entry.height = box.y2 - box.y1;
    // The media box's corner is kept apart, so that the box is drawn where the page was.
    entry.x1 = box.x1;
    entry.y1 = box.y1;
    int form = writePageForm(box, std::move(resources), std::move(content));
    templateResources += "/" + formName + " " + std::to_string(form) + " 0 R \r";
    entry.objectNumber = -entry.objectNumber;
}

PdfWriter::ImportedContent PdfWriter::readImportedContent(SourceFileEntry& src,
                                                          const std::string& pageText, int page,
                                                          const std::string& name) {
    std::vector<int> streams = contentStreams(src, pageText);
    ImportedContent content;
    if (streams.size() == 1) {
        SourceFileEntry::Object obj = src.ReadObject(streams[0]);
        content.data = std::move(obj.stream);
        content.filter = std::move(obj.filter);
        content.decodeParms = std::move(obj.decodeParms);
    } else {
        content.data = joinContentStreams(src, streams, page, name);
    }
    // The stream's own entries go into the form as they stand: only a value of their kind.
    const std::string& filter = content.filter;
    if (!filter.empty() && !begins(filter, "/") && !begins(filter, "[") && !isReference(filter))
        badPage(page, "a content filter that is no name", name);
    const std::string& parms = content.decodeParms;
    if (!parms.empty() && !begins(parms, "<<") && !begins(parms, "[") && !isReference(parms))
        badPage(page, "content decoding parameters that are no dictionary", name);
    return content;
}

// Several streams are one content: each is decoded, as the joined data can carry no filter of
// their own.
std::string PdfWriter::joinContentStreams(SourceFileEntry& src, const std::vector<int>& streams,
                                          int page, const std::string& name) {
    std::string data;
    for (int n : streams) {
        SourceFileEntry::Object obj = src.ReadObject(n);
        if (obj.filter.empty()) {
            data += obj.stream;
            continue;
        }
        if (!isFlate(obj.filter) || !obj.decodeParms.empty())
            throw PdfError("Invalid file format: page " + std::to_string(page) +
                               " has a content stream with the filter " + obj.filter +
                               ", which cannot be joined - " + name,
                           321);
        if (obj.stream.size() < 2)
            throw PdfError("Invalid file format: an empty compressed stream - " + name, 321);
        size_t room =
            Inflater::kDefaultLimit > data.size() ? Inflater::kDefaultLimit - data.size() : 0;
        data += Inflate(std::string_view(obj.stream).substr(2), room);
    }
    return data;
}

int PdfWriter::writePageForm(const PdfMediaBox& box, std::string resources,
                             ImportedContent content) {
    int form = StartObj(0);
    if (encryptionOn) {
        auto encrypt = [this, form](std::string_view bytes) { return Rc4(ObjectKey(form), bytes); };
        auto same = [](int n) { return n; };
        resources =
            rewriteReferences(resources, PdfParser::FindReferences(resources, true), same, encrypt);
        content.data = encrypt(content.data);
    }
    WriteLine("<< /Type /XObject /Subtype /Form /FormType 1");
    WriteLine("   /BBox [" + FormatNumber(box.x1) + " " + FormatNumber(box.y1) + " " +
              FormatNumber(box.x2) + " " + FormatNumber(box.y2) + " ]");
    WriteLine("   /Resources " + resources);
    WriteLine("   /Length " + std::to_string(content.data.size()));
    if (!content.filter.empty())
        WriteLine("   /Filter " + content.filter);
    if (!content.decodeParms.empty())
        WriteLine("   /DecodeParms " + content.decodeParms);
    WriteLine(">>");
    WriteLine("stream\r\n" + content.data + "\rendstream");
    EndObj();
    return form;
}

// Draws the page's form into the box at x, y; a width or height of 0 keeps the page's shape,
// both 0 its size.
void PdfWriter::drawImportedPage(const SourcePageEntry& entry, const std::string& formName, float x,
                                 float y, float width, float height) {
    SetXY(x, y);
    const float unit = scaleFactor;
    const float pw = entry.width, ph = entry.height;
    if (width == 0 && height == 0) {
        width = pw / unit;
        height = ph / unit;
    } else if (width == 0) {
        width = height * pw / ph;
    } else if (height == 0) {
        height = width * ph / pw;
    }
    const float sx = width * unit / pw, sy = height * unit / ph;
    AppendContent("q");
    AppendContent(FormatNumber(sx) + " 0 0 " + FormatNumber(-sy) + " " +
                  FormatNumber(x * unit - entry.x1 * sx) + " " +
                  FormatNumber((y + height) * unit + entry.y1 * sy) + " cm");
    AppendContent("/" + formName + " Do");
    AppendContent("Q");
    NoteLastRect(currentX, pageHeight - currentY, currentX + width * unit,
                 pageHeight - currentY - height * unit);
}

bool PdfWriter::GetSourcePageSize(const std::string& name, int page, float& width, float& height) {
    GetInfo(name);
    if (currentSource == 0)
        return false;
    SourceFileEntry& src = sourceFiles[static_cast<size_t>(currentSource) - 1];
    if (page < 1 || page > src.pageCount())
        return false;
    const SourceFileEntry::OpenScope opened(src);
    const PdfMediaBox box = pageMediaBox(src, page);
    width = (box.x2 - box.x1) / scaleFactor;
    height = (box.y2 - box.y1) / scaleFactor;
    return true;
}

void PdfWriter::CopyObjectTree(SourceFileEntry& src, const std::vector<std::string*>& texts) {
    CopyOrder copies(src, encryptionOn);
    std::vector<std::vector<PdfParser::Reference>> rootRefs;
    for (std::string* text : texts) {
        rootRefs.push_back(PdfParser::FindReferences(*text));
        for (const PdfParser::Reference& r : rootRefs.back())
            if (!r.string)
                copies.visit(r.number);
    }

    // Writing: the copies take the next numbers in the order they are written.
    const int first = xref.lastObject() + 1;
    auto number = [&](int n) {
        auto it = src.objectMap.find(n);
        return it != src.objectMap.end() ? it->second
                                         : first + static_cast<int>(copies.position(n));
    };
    for (const CopyOrder::Pending& p : copies.order()) {
        const int m = StartObj(0);
        // With protection on, the copy's strings and data are encrypted under its own number.
        std::function<std::string(std::string_view)> encrypt;
        if (encryptionOn)
            encrypt = [this, m](std::string_view bytes) { return Rc4(ObjectKey(m), bytes); };
        std::string text = rewriteReferences(p.obj.text, p.refs, number, encrypt);
        bool blank =
            std::all_of(text.begin(), text.end(), [](char c) { return PdfParser::isWhite(c); });
        WriteLine(blank ? "null" : text); // an object the file does not have
        if (p.obj.hasStream)
            WriteLine("stream\r\n" + (encrypt ? encrypt(p.obj.stream) : p.obj.stream) +
                      "\rendstream");
        EndObj();
    }
    for (size_t i = 0; i < copies.order().size(); ++i)
        src.objectMap[copies.order()[i].source] = first + static_cast<int>(i);
    for (size_t i = 0; i < texts.size(); ++i)
        *texts[i] = rewriteReferences(*texts[i], rootRefs[i], number);
}

} // namespace vantrel
