#include "platform/xml/XmlDocument.h"

#include "platform/fs/AtomicFile.h"
#include "platform/fs/ReadFile.h"
#include "platform/text/Cp1252.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace vantrel::xml {

struct DocumentData {
    pugi::xml_document doc;
    // Removed and free-standing elements live here, a last child of the document node that is
    // never saved, searched or counted; handles to them stay valid.
    pugi::xml_node limbo;
    std::string buffer; // the file's text, parsed in place: it must live as long as the tree
    std::string encoding = "UTF-8";
    bool singleByte = false;
    LoadResult lastLoad;
    // For each shape of row (a tag and its attribute names) a parsed model row in the holding
    // place, or null where the names would not parse. Copies of a parsed element share its
    // names, so a new row stores only its values.
    struct RowModel {
        std::string tag;
        std::vector<std::string> names;
        pugi::xml_node node;
    };
    std::vector<RowModel> rowModels;
    std::filesystem::path failedPath; // a file that exists but could not be loaded

    pugi::xml_node holding() {
        if (!limbo)
            limbo = doc.append_child(pugi::node_element);
        return limbo;
    }
};

namespace {

using pugi::xml_node;

std::string str(std::string_view s) {
    return std::string(s);
}

bool isElement(const xml_node& n) {
    return n.type() == pugi::node_element;
}

bool isAncestorOrSelf(const xml_node& maybeAncestor, xml_node n) {
    for (; n; n = n.parent())
        if (n == maybeAncestor)
            return true;
    return false;
}

// The next node after `n` in document order within `top`'s subtree, or null.
xml_node preorderNext(xml_node n, const xml_node& top) {
    if (n.first_child())
        return n.first_child();
    while (n && n != top) {
        if (n.next_sibling())
            return n.next_sibling();
        n = n.parent();
    }
    return xml_node();
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The encoding named by the XML declaration at the start of the bytes, or empty. A processing
// instruction whose target merely begins with "xml" ("<?xmlQ ...") is no declaration.
std::string declaredEncoding(std::string_view bytes) {
    if (bytes.substr(0, 5) != "<?xml" || bytes.size() < 6 ||
        std::string_view(" \t\r\n").find(bytes[5]) == std::string_view::npos)
        return {};
    auto end = bytes.find("?>");
    std::string_view decl = bytes.substr(0, end == std::string_view::npos ? 200 : end);
    auto at = decl.find("encoding");
    if (at == std::string_view::npos)
        return {};
    at = decl.find_first_of("\"'", at);
    if (at == std::string_view::npos)
        return {};
    auto close = decl.find(decl[at], at + 1);
    if (close == std::string_view::npos)
        return {};
    return std::string(decl.substr(at + 1, close - at - 1));
}

bool isSingleByteName(const std::string& name) {
    static const char* const names[] = {"windows-1252", "cp1252",  "iso-8859-1", "iso8859-1",
                                        "latin1",       "latin-1", "us-ascii",   "ascii"};
    std::string l = lower(name);
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return l == n; });
}

// UTF-8 to the single-byte encoding; what the code page lacks becomes a character reference,
// which is legal in text and attribute values, so nothing is lost.
std::string toSingleByte(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = text::nextCodePoint(utf8, pos);
        int b = text::unicodeToCp1252(cp);
        if (b >= 0)
            out += static_cast<char>(b);
        else
            out += "&#" + std::to_string(static_cast<unsigned long>(cp)) + ";";
    }
    return out;
}

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};

// Line ends inside text are kept as they stand: the choice lists store their items separated by
// CR LF, and normalising would change them on every load.
constexpr unsigned kParseFlags =
    (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_declaration | pugi::parse_comments;
constexpr unsigned kFormat = pugi::format_indent;

} // namespace

// ---- Element ----

Element::Element(std::shared_ptr<DocumentData> data, const pugi::xml_node& node)
    : data_(node ? std::move(data) : nullptr), node_(node.internal_object()) {}

pugi::xml_node Element::node() const {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(node_));
}

bool Element::isNull() const {
    return !data_ || !node_;
}

bool Element::operator==(const Element& other) const {
    return node_ == other.node_ && (node_ == nullptr || data_ == other.data_);
}

Element Element::create(std::string_view tag) {
    Document doc;
    return doc.createElement(tag);
}

std::string Element::tag() const {
    return isNull() ? std::string() : node().name();
}

bool Element::hasTag(std::string_view tag) const {
    return !isNull() && tag == node().name();
}

void Element::setTag(std::string_view tag) {
    if (!isNull())
        node().set_name(str(tag).c_str());
}

std::string Element::content() const {
    return isNull() ? std::string() : node().text().get();
}

void Element::setContent(std::string_view text) {
    if (!isNull())
        node().text().set(str(text).c_str());
}

std::string Element::attribute(std::string_view name) const {
    if (isNull())
        return {};
    return node().attribute(str(name).c_str()).value();
}

bool Element::hasAttribute(std::string_view name) const {
    return !isNull() && node().attribute(str(name).c_str());
}

void Element::setAttribute(std::string_view name, std::string_view value) {
    if (isNull())
        return;
    std::string n = str(name);
    pugi::xml_attribute a = node().attribute(n.c_str());
    if (!a)
        a = node().append_attribute(n.c_str());
    a.set_value(value.data(), value.size());
}

void Element::appendAttribute(std::string_view name, std::string_view value) {
    if (!isNull())
        node().append_attribute(str(name).c_str()).set_value(value.data(), value.size());
}

void Element::appendAttribute(const char* name, std::string_view value) {
    if (!isNull())
        node().append_attribute(name).set_value(value.data(), value.size());
}

bool Element::removeAttribute(std::string_view name) {
    return !isNull() && node().remove_attribute(str(name).c_str());
}

int Element::attributeCount() const {
    if (isNull())
        return 0;
    int n = 0;
    for (auto a = node().first_attribute(); a; a = a.next_attribute())
        ++n;
    return n;
}

Attribute Element::firstAttribute() const {
    return isNull() ? Attribute() : Attribute(node().first_attribute().internal_object());
}

void Element::attributes(std::vector<AttributeText>& out) const {
    out.clear();
    if (isNull())
        return;
    for (auto a = node().first_attribute(); a; a = a.next_attribute())
        out.push_back({a.name(), a.value()});
}

namespace {
pugi::xml_attribute attribute(void* attr) {
    return pugi::xml_attribute(static_cast<pugi::xml_attribute_struct*>(attr));
}
} // namespace

std::string_view Attribute::name() const {
    return attr_ ? attribute(attr_).name() : std::string_view();
}

std::string_view Attribute::value() const {
    return attr_ ? attribute(attr_).value() : std::string_view();
}

Attribute Attribute::next() const {
    return attr_ ? Attribute(attribute(attr_).next_attribute().internal_object()) : Attribute();
}

namespace {
pugi::xml_attribute attributeAt(const xml_node& node, int position) {
    if (position < 0)
        return {};
    auto a = node.first_attribute();
    for (int i = 0; a && i < position; ++i)
        a = a.next_attribute();
    return a;
}
} // namespace

std::string Element::attributeName(int position) const {
    return isNull() ? std::string() : attributeAt(node(), position).name();
}

std::string Element::attributeValue(int position) const {
    return isNull() ? std::string() : attributeAt(node(), position).value();
}

int Element::childCount() const {
    if (isNull())
        return 0;
    int n = 0;
    for (auto c = node().first_child(); c; c = c.next_sibling())
        n += isElement(c);
    return n;
}

Element Element::child(int position) const {
    if (isNull() || position < 0)
        return {};
    int i = 0;
    for (auto c = node().first_child(); c; c = c.next_sibling()) {
        if (!isElement(c))
            continue;
        if (i++ == position)
            return Element(data_, c);
    }
    return {};
}

int Element::childCount(std::string_view tag) const {
    if (isNull())
        return 0;
    std::string t = str(tag);
    int n = 0;
    for (auto c = node().child(t.c_str()); c; c = c.next_sibling(t.c_str()))
        ++n;
    return n;
}

Element Element::child(std::string_view tag, int n) const {
    if (isNull() || n < 0)
        return {};
    std::string t = str(tag);
    int i = 0;
    for (auto c = node().child(t.c_str()); c; c = c.next_sibling(t.c_str()))
        if (i++ == n)
            return Element(data_, c);
    return {};
}

Element Element::firstChild(std::string_view tag) const {
    if (isNull())
        return {};
    return Element(data_, node().child(str(tag).c_str()));
}

Element Element::nextSibling() const {
    if (isNull())
        return {};
    for (auto c = node().next_sibling(); c; c = c.next_sibling())
        if (isElement(c) && c != data_->limbo)
            return Element(data_, c);
    return {};
}

std::vector<Element> Element::children(bool* onlyElements) const {
    std::vector<Element> out;
    if (onlyElements)
        *onlyElements = true;
    if (isNull())
        return out;
    for (auto c = node().first_child(); c; c = c.next_sibling()) {
        if (c == data_->limbo)
            continue;
        if (isElement(c))
            out.push_back(Element(data_, c));
        else if (onlyElements)
            *onlyElements = false;
    }
    return out;
}

Element Element::parent() const {
    if (isNull())
        return {};
    xml_node p = node().parent();
    if (!isElement(p) || p == data_->limbo)
        return {};
    return Element(data_, p);
}

int Element::position() const {
    if (isNull())
        return -1;
    xml_node p = node().parent();
    if (!p || p == data_->limbo)
        return -1;
    int i = 0;
    for (auto c = p.first_child(); c; c = c.next_sibling()) {
        if (c == node())
            return i;
        i += isElement(c);
    }
    return -1;
}

Element Element::findDescendant(std::string_view tag) const {
    if (isNull())
        return {};
    const xml_node top = node();
    for (xml_node n = preorderNext(top, top); n; n = preorderNext(n, top))
        if (isElement(n) && tag == n.name())
            return Element(data_, n);
    return {};
}

Element Element::appendChild(std::string_view tag, std::string_view text) {
    if (isNull())
        return {};
    xml_node c = node().append_child(str(tag).c_str());
    if (!text.empty())
        c.text().set(str(text).c_str());
    return Element(data_, c);
}

namespace {

pugi::xml_node rowModel(DocumentData& d, std::string_view tag, const char* const* names,
                        int count) {
    // Looked up for every row: compared in place, without building a key.
    for (const DocumentData::RowModel& m : d.rowModels) {
        if (m.tag != tag || m.names.size() != static_cast<size_t>(count))
            continue;
        int i = 0;
        while (i < count && std::strcmp(m.names[i].c_str(), names[i]) == 0)
            ++i;
        if (i == count)
            return m.node;
    }
    std::string text = "<" + std::string(tag);
    for (int i = 0; i < count; ++i)
        ((text += ' ') += names[i]) += "=\"\"";
    text += "/>";
    xml_node holder = d.holding().append_child(pugi::node_element);
    xml_node model;
    if (holder.append_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8) &&
        tag == holder.first_child().name()) {
        model = holder.first_child();
        int i = 0;
        for (auto a = model.first_attribute(); a && model; a = a.next_attribute(), ++i)
            if (i >= count || std::strcmp(a.name(), names[i]) != 0)
                model = xml_node();
        if (i != count)
            model = xml_node();
    }
    d.rowModels.push_back(
        {std::string(tag), std::vector<std::string>(names, names + count), model});
    return model;
}

} // namespace

Element Element::appendRow(std::string_view tag, const char* const* names,
                           const std::string_view* values, int count) {
    if (isNull())
        return {};
    xml_node model = rowModel(*data_, tag, names, count);
    if (!model) {
        Element row = appendChild(tag);
        for (int i = 0; i < count; ++i)
            row.appendAttribute(names[i], values[i]);
        return row;
    }
    xml_node row = node().append_copy(model);
    int i = 0;
    for (auto a = row.first_attribute(); a; a = a.next_attribute(), ++i)
        a.set_value(values[i].data(), values[i].size());
    return Element(data_, row);
}

bool Element::isRow(std::string_view tag, const char* const* names, const std::string_view* values,
                    int count) const {
    if (isNull())
        return false;
    const xml_node n = node();
    if (tag != n.name() || n.first_child())
        return false;
    int i = 0;
    for (auto a = n.first_attribute(); a; a = a.next_attribute(), ++i)
        if (i == count || std::strcmp(a.name(), names[i]) != 0 || values[i] != a.value())
            return false;
    return i == count;
}

Element Element::insertChildBefore(std::string_view tag, const Element& before) {
    if (isNull())
        return {};
    if (before.isNull() || before.data_ != data_ || before.node().parent() != node())
        return appendChild(tag);
    return Element(data_, node().insert_child_before(str(tag).c_str(), before.node()));
}

Element Element::appendCopy(const Element& source) {
    if (isNull() || source.isNull())
        return {};
    if (source.data_ == data_ && isAncestorOrSelf(source.node(), node())) {
        // Copying an element into its own subtree: take a snapshot first.
        pugi::xml_document snapshot;
        xml_node copy = snapshot.append_copy(source.node());
        return Element(data_, node().append_copy(copy));
    }
    return Element(data_, node().append_copy(source.node()));
}

Element Element::appendMove(Element source) {
    if (isNull() || source.isNull())
        return {};
    if (source.data_ != data_) {
        Element copy = appendCopy(source);
        source.detach();
        return copy;
    }
    if (isAncestorOrSelf(source.node(), node()))
        return {};
    return Element(data_, node().append_move(source.node()));
}

bool Element::removeChild(int position) {
    Element c = child(position);
    if (c.isNull())
        return false;
    c.detach();
    return true;
}

void Element::removeChildren() {
    if (isNull())
        return;
    xml_node hold = data_->holding();
    while (xml_node c = node().first_child())
        hold.append_move(c);
}

void Element::detach() {
    if (isNull() || node().parent() == data_->limbo)
        return;
    data_->holding().append_move(node());
}

void Element::exchangeContent(Element& other) {
    if (isNull() || other.isNull() || *this == other)
        return;
    xml_node a = node(), b = other.node();
    if (data_ == other.data_ && (isAncestorOrSelf(a, b) || isAncestorOrSelf(b, a)))
        return;

    std::string tagA = a.name(), tagB = b.name();
    std::vector<std::pair<std::string, std::string>> attrsA, attrsB;
    for (auto x = a.first_attribute(); x; x = x.next_attribute())
        attrsA.emplace_back(x.name(), x.value());
    for (auto x = b.first_attribute(); x; x = x.next_attribute())
        attrsB.emplace_back(x.name(), x.value());
    auto setAttrs = [](xml_node n, const std::vector<std::pair<std::string, std::string>>& as) {
        n.remove_attributes();
        for (const auto& [k, v] : as)
            n.append_attribute(k.c_str()).set_value(v.c_str());
    };
    setAttrs(a, attrsB);
    setAttrs(b, attrsA);
    a.set_name(tagB.c_str());
    b.set_name(tagA.c_str());

    if (data_ == other.data_) {
        // Same tree: move the children, so handles to them follow their content.
        xml_node hold = data_->holding().append_child(pugi::node_element);
        while (xml_node c = a.first_child())
            hold.append_move(c);
        while (xml_node c = b.first_child())
            a.append_move(c);
        while (xml_node c = hold.first_child())
            b.append_move(c);
        data_->holding().remove_child(hold);
        return;
    }
    pugi::xml_document snapA, snapB;
    for (auto c = a.first_child(); c; c = c.next_sibling())
        snapA.append_copy(c);
    for (auto c = b.first_child(); c; c = c.next_sibling())
        snapB.append_copy(c);
    removeChildren();
    other.removeChildren();
    for (auto c = snapB.first_child(); c; c = c.next_sibling())
        a.append_copy(c);
    for (auto c = snapA.first_child(); c; c = c.next_sibling())
        b.append_copy(c);
}

std::string Element::toString() const {
    if (isNull())
        return {};
    StringWriter w;
    node().print(w, "  ", kFormat, pugi::encoding_utf8);
    return w.out;
}

Document Element::document() const {
    return data_ ? Document(data_) : Document();
}

// ---- Document ----

Document::Document() : data_(std::make_shared<DocumentData>()) {}

Document::Document(std::shared_ptr<DocumentData> data) : data_(std::move(data)) {}

namespace {

// Character references are decoded by the parser whatever they name: one beyond Unicode or to a
// surrogate leaves bytes that are not UTF-8, which a save would write and the next load would
// take for another encoding. Such a file is malformed, as the XML rules have it.
std::string badCharacterReference(const pugi::xml_document& doc, const std::string& buffer) {
    auto bad = [](const char* s) { return !text::isValidUtf8(s); };
    for (xml_node n = doc.first_child(); n; n = preorderNext(n, doc)) {
        bool wrong = bad(n.name()) || bad(n.value());
        for (auto a = n.first_attribute(); a && !wrong; a = a.next_attribute())
            wrong = bad(a.name()) || bad(a.value());
        if (wrong) {
            ptrdiff_t offset = n.offset_debug();
            long line =
                offset < 0
                    ? 0
                    : 1 + std::count(buffer.begin(),
                                     buffer.begin() + std::min<size_t>(offset, buffer.size()),
                                     '\n');
            return "a character reference names no character" +
                   (line > 0 ? " at line " + std::to_string(line) : std::string());
        }
    }
    return {};
}

// A declaration holds a version, an encoding and a standalone flag, each once and in that order.
// The parser takes any attributes there, even one holding "?>" (where the declaration really
// ends), and a save would then write a declaration that the next load reads otherwise.
bool isWellFormedDeclaration(const xml_node& declaration) {
    static const char* const order[] = {"version", "encoding", "standalone"};
    size_t next = 0;
    for (auto a = declaration.first_attribute(); a; a = a.next_attribute()) {
        while (next < std::size(order) && std::strcmp(a.name(), order[next]) != 0)
            ++next;
        if (next == std::size(order) || std::strstr(a.value(), "?>"))
            return false;
        ++next;
    }
    return true;
}

struct ParseInput {
    pugi::xml_encoding encoding = pugi::encoding_auto;
    bool mayHoldBadText = false;
};

// Brings the file's bytes to what the parser reads: UTF-8 or UTF-16 as they stand, single-byte
// text converted to UTF-8.
ParseInput prepareBytes(DocumentData& d, std::string& bytes) {
    ParseInput input;
    auto starts = [&](std::string_view mark) { return bytes.compare(0, mark.size(), mark) == 0; };
    const bool utf16 = starts("\xFF\xFE") || starts("\xFE\xFF");
    // A UTF-8 mark before bytes that are not UTF-8 is wrong about the file: the text is read as
    // the system's code page, like undeclared single-byte text.
    // The bytes after such a mark are read that way too, also when they start with another mark.
    bool markLies = false;
    if (starts("\xEF\xBB\xBF") && !text::isValidUtf8(std::string_view(bytes).substr(3))) {
        bytes.erase(0, 3);
        markLies = true;
    }
    const bool hasBom = !markLies && (utf16 || starts("\xEF\xBB\xBF"));
    const std::string declared = hasBom ? std::string() : declaredEncoding(bytes);
    if (!hasBom) {
        if (!declared.empty() && isSingleByteName(declared)) {
            bytes = text::cp1252ToUtf8(bytes);
            d.encoding = declared;
            d.singleByte = true;
            input.encoding = pugi::encoding_utf8;
        } else if (!text::isValidUtf8(bytes)) {
            // Undeclared single-byte text: read it as the system's code page rather than pass
            // broken UTF-8 on; it is saved back as UTF-8.
            bytes = text::cp1252ToUtf8(bytes);
            input.encoding = pugi::encoding_utf8;
        }
    }
    // Parsed from UTF-8, only a character reference can leave bytes that are not UTF-8 in the
    // tree; text the parser may take for UTF-16 or UTF-32 (a NUL among the first bytes) is
    // checked all the same.
    input.mayHoldBadText = utf16 || bytes.find("&#") != std::string::npos ||
                           bytes.substr(0, 4).find('\0') != std::string::npos;
    return input;
}

LoadResult malformed(DocumentData& d, std::string message) {
    d.doc.reset();
    d.buffer.clear();
    LoadResult result;
    result.status = LoadResult::Status::Malformed;
    result.message = std::move(message);
    return result;
}

// The parser keeps line ends, so the line of the error can be counted in its buffer.
std::string parseErrorText(const pugi::xml_parse_result& r, const std::string& buffer) {
    auto offset = std::clamp<ptrdiff_t>(r.offset, 0, static_cast<ptrdiff_t>(buffer.size()));
    long line = 1 + std::count(buffer.begin(), buffer.begin() + offset, '\n');
    return std::string(r.description()) + " at line " + std::to_string(line);
}

// What the parser took but the XML rules refuse; empty when there is nothing.
std::string wellFormednessProblem(const DocumentData& d, bool mayHoldBadText) {
    std::string bad = mayHoldBadText ? badCharacterReference(d.doc, d.buffer) : std::string();
    for (auto c = d.doc.first_child(); c && bad.empty(); c = c.next_sibling())
        if (c.type() == pugi::node_declaration && !isWellFormedDeclaration(c))
            bad = "the XML declaration is not well formed";
    return bad;
}

// Whatever the file was read from, a document that is not kept single-byte is written as
// UTF-8, so its declaration must say so (a UTF-16 or ISO-8859-15 file would otherwise be
// saved under a declaration that no longer matches its bytes).
void declareUtf8(DocumentData& d) {
    for (auto c = d.doc.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_declaration && c.attribute("encoding"))
            c.attribute("encoding").set_value("UTF-8");
}

LoadResult parseInto(DocumentData& d, std::string bytes) {
    const ParseInput input = prepareBytes(d, bytes);
    d.buffer = std::move(bytes);
    pugi::xml_parse_result r =
        d.doc.load_buffer_inplace(d.buffer.data(), d.buffer.size(), kParseFlags, input.encoding);
    if (!r)
        return malformed(d, parseErrorText(r, d.buffer));
    std::string bad = wellFormednessProblem(d, input.mayHoldBadText);
    if (!bad.empty())
        return malformed(d, std::move(bad));
    if (!d.singleByte)
        declareUtf8(d);
    return LoadResult();
}

} // namespace

LoadResult Document::load(const std::filesystem::path& path) {
    std::string bytes;
    return loadFile(path, bytes, false);
}

LoadResult Document::load(const std::filesystem::path& path, std::string& fileBytes) {
    return loadFile(path, fileBytes, true);
}

LoadResult Document::loadFile(const std::filesystem::path& path, std::string& bytes,
                              bool keepBytes) {
    bytes.clear();
    // A fresh tree, so that elements handed out before stay valid (they keep the old one).
    data_ = std::make_shared<DocumentData>();
    LoadResult result;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        result.status = LoadResult::Status::Missing;
        result.message = "The file " + path.string() + " does not exist.";
        data_->lastLoad = result;
        return result;
    }
    if (!files::readWholeFile(path, bytes)) {
        bytes.clear();
        result.status = LoadResult::Status::Unreadable;
        result.message = "The file " + path.string() + " cannot be read: " + std::strerror(errno);
        data_->failedPath = path;
        data_->lastLoad = result;
        return result;
    }
    result = parseInto(*data_, keepBytes ? std::string(bytes) : std::move(bytes));
    if (!result) {
        result.message = "The file " + path.string() + " is not valid XML: " + result.message;
        // An empty file holds nothing to lose; anything else is kept from being overwritten.
        if (std::filesystem::file_size(path, ec) > 0 || ec)
            data_->failedPath = path;
        data_->encoding = "UTF-8";
        data_->singleByte = false;
    }
    data_->lastLoad = result;
    return result;
}

LoadResult Document::loadString(std::string_view xml) {
    data_ = std::make_shared<DocumentData>();
    LoadResult result = parseInto(*data_, std::string(xml));
    if (!result) {
        data_->encoding = "UTF-8";
        data_->singleByte = false;
    }
    data_->lastLoad = result;
    return result;
}

const LoadResult& Document::lastLoad() const {
    return data_->lastLoad;
}

namespace {

// Writes the saved form of the tree: the declaration (added when the file had none), the root
// and whatever stands beside it, never the holding place of removed elements.
void printTree(const DocumentData& d, pugi::xml_writer& w) {
    // A text of white space alone would be written as plain white space, which the next load
    // drops: it is kept as a CDATA section, which is read back as the same text.
    std::vector<xml_node> blank;
    for (xml_node n = d.doc.first_child(); n; n = preorderNext(n, d.doc))
        if (n.type() == pugi::node_pcdata && *n.value() &&
            std::strspn(n.value(), " \t\r\n") == std::strlen(n.value()))
            blank.push_back(n);
    for (xml_node n : blank) {
        n.parent().insert_child_before(pugi::node_cdata, n).set_value(n.value());
        n.parent().remove_child(n);
    }
    bool declared = false;
    for (auto c = d.doc.first_child(); c; c = c.next_sibling())
        declared |= c.type() == pugi::node_declaration;
    if (!declared) {
        static const char decl[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        w.write(decl, sizeof decl - 1);
    }
    for (auto c = d.doc.first_child(); c; c = c.next_sibling())
        if (c != d.limbo)
            c.print(w, "  ", kFormat, pugi::encoding_utf8);
}

} // namespace

std::string Document::toString() const {
    StringWriter w;
    printTree(*data_, w);
    return data_->singleByte ? toSingleByte(w.out) : std::move(w.out);
}

namespace {

bool samePath(const std::filesystem::path& a, const std::filesystem::path& b) {
    if (a.empty() || b.empty())
        return false;
    std::error_code ec1, ec2;
    auto ca = std::filesystem::weakly_canonical(a, ec1);
    auto cb = std::filesystem::weakly_canonical(b, ec2);
    return (ec1 || ec2) ? a == b : ca == cb;
}

// The tree's bytes, straight into the file that replaces the target.
struct AtomicWriter : pugi::xml_writer {
    explicit AtomicWriter(files::AtomicFile& file) : file(file) {}
    void write(const void* data, size_t size) override { file.write(data, size); }
    files::AtomicFile& file;
};

} // namespace

bool Document::save(const std::filesystem::path& path, std::string* error) const {
    std::string why;
    bool ok = false;
    if (samePath(path, data_->failedPath)) {
        why = "The file " + path.string() +
              " could not be read when it was opened, so it is not overwritten.";
    } else {
        files::AtomicFile file(path);
        if (file.open(why)) {
            if (data_->singleByte) {
                file.write(toString());
            } else {
                AtomicWriter w(file);
                printTree(*data_, w);
            }
            ok = file.commit(why);
        }
    }
    if (error)
        *error = ok ? std::string() : why;
    return ok;
}

Element Document::root() const {
    for (auto c = data_->doc.first_child(); c; c = c.next_sibling())
        if (isElement(c) && c != data_->limbo)
            return Element(data_, c);
    return {};
}

Element Document::setRoot(std::string_view tag) {
    while (Element r = root())
        r.detach();
    std::string t = str(tag);
    xml_node n = data_->limbo ? data_->doc.insert_child_before(t.c_str(), data_->limbo)
                              : data_->doc.append_child(t.c_str());
    return Element(data_, n);
}

Element Document::nextElement(std::string_view tag, const Element& after) const {
    Element top = root();
    if (top.isNull())
        return {};
    xml_node topNode = top.node();
    xml_node n = topNode;
    if (!after.isNull()) {
        if (after.data_ != data_ || !isAncestorOrSelf(topNode, after.node()))
            return {};
        n = preorderNext(after.node(), topNode);
    }
    for (; n; n = preorderNext(n, topNode))
        if (isElement(n) && tag == n.name())
            return Element(data_, n);
    return {};
}

Element Document::createElement(std::string_view tag) {
    return Element(data_, data_->holding().append_child(str(tag).c_str()));
}

std::string Document::encoding() const {
    return data_->encoding;
}

} // namespace vantrel::xml
