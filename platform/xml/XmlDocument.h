#pragma once
// The XML layer: every XML file of the system (documents, page templates, symbol and pattern
// files, settings) is read and written through these two handle types.
//
// Handles are cheap to copy and keep their document alive: an Element taken from a Document stays
// valid after the Document handle is gone. Elements that are removed or detached are kept inside
// their document (out of the saved tree), so no handle ever dangles.
//
// Strings are UTF-8. Files that declare a single-byte encoding (windows-1252, iso-8859-1) are
// decoded on load and written back in the same encoding. No DTD is processed and no external
// entity is ever fetched.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_node;
}

namespace vantrel::xml {

struct DocumentData; // the pugixml tree and what the layer remembers about it
class Document;

// One attribute of an element, for reading them all in one pass in file order. Its texts stay
// valid while the element's document lives and the attribute is not changed or removed.
class Attribute {
public:
    Attribute() = default;
    explicit operator bool() const { return attr_ != nullptr; }
    std::string_view name() const;
    std::string_view value() const;
    Attribute next() const; // null after the last

private:
    friend class Element;
    explicit Attribute(void* attr) : attr_(attr) {}
    void* attr_ = nullptr; // pugi::xml_attribute_struct*
};

// An attribute's name and value, valid as long as an Attribute's texts are.
struct AttributeText {
    std::string_view name, value;
};

class Element {
public:
    Element() = default;

    bool isNull() const;
    explicit operator bool() const { return !isNull(); }
    bool operator==(const Element& other) const;

    // A free-standing element in a document of its own, to be appended somewhere later.
    static Element create(std::string_view tag);

    std::string tag() const;
    bool hasTag(std::string_view tag) const; // without making a string of the tag
    void setTag(std::string_view tag);

    // The element's own text (its first text or CDATA child).
    std::string content() const;
    void setContent(std::string_view text);

    // Attributes, in the order they stand in the file.
    std::string attribute(std::string_view name) const; // empty when missing
    bool hasAttribute(std::string_view name) const;
    // Replaces the value where the attribute stands, or appends it after the others.
    void setAttribute(std::string_view name, std::string_view value);
    // Appends an attribute after the others without looking for one of that name: for building
    // a new element from names the caller knows to be distinct (a writer of thousands of rows).
    void appendAttribute(std::string_view name, std::string_view value);
    void appendAttribute(const char* name, std::string_view value); // no copy of the name made
    bool removeAttribute(std::string_view name);
    int attributeCount() const;
    Attribute firstAttribute() const; // null when there is none
    // Every attribute in file order, in one call, into `out` (its old content replaced): for
    // reading elements of many attributes, thousands of times.
    void attributes(std::vector<AttributeText>& out) const;
    std::string attributeName(int position) const;  // empty when out of range
    std::string attributeValue(int position) const; // empty when out of range

    // Direct children that are elements, counted from 0.
    int childCount() const;
    Element child(int position) const; // null when out of range
    int childCount(std::string_view tag) const;
    Element child(std::string_view tag, int n) const; // the n-th child with that tag, or null
    Element firstChild(std::string_view tag) const;
    // The next element among the parent's children, or null: walking the children this way takes
    // one step each, where child(position) counts from the first every time.
    Element nextSibling() const;
    // A handle on each element child, in order: a list of many thousands of rows is walked once,
    // and its rows can then be read on several threads at a time while nothing changes the tree.
    // With `onlyElements`, tells also whether they are all it holds (no text, comment or
    // instruction among them).
    std::vector<Element> children(bool* onlyElements = nullptr) const;
    Element parent() const;
    // Position of this element among its parent's element children, or -1.
    int position() const;

    // The first element with the tag anywhere below this one (depth first, document order,
    // this element excluded), or null.
    Element findDescendant(std::string_view tag) const;

    // A new last child with a tag and (optional) text.
    Element appendChild(std::string_view tag, std::string_view text = {});
    // A new last child with `count` attributes of distinct names set to the values, in that
    // order: for a writer of thousands of rows of the same names, which are then stored once.
    Element appendRow(std::string_view tag, const char* const* names,
                      const std::string_view* values, int count);
    // Whether this element is such a row as appendRow would make of the same: that tag, those
    // attributes alone and in that order with those values, and nothing inside. Safe to ask from
    // several threads at a time while nothing changes the tree.
    bool isRow(std::string_view tag, const char* const* names, const std::string_view* values,
               int count) const;
    // A new child placed just before `before`, which must be a child of this element; appended
    // when `before` is null or not a child.
    Element insertChildBefore(std::string_view tag, const Element& before);
    // Appends a deep copy of `source` (from this or any other document) as the last child.
    Element appendCopy(const Element& source);
    // Moves `source` with its subtree to the end of this element's children; from another
    // document it is copied and the original detached.
    Element appendMove(Element source);

    // Removes the child element at a position; false when out of range.
    bool removeChild(int position);
    void removeChildren();
    // Takes this element with its subtree out of its parent. The handle stays usable.
    void detach();
    // Exchanges everything two elements hold: tag, attributes and children.
    void exchangeContent(Element& other);

    // The subtree as indented XML text (UTF-8, no declaration).
    std::string toString() const;

    Document document() const;

private:
    friend class Document;
    Element(std::shared_ptr<DocumentData> data, const pugi::xml_node& node);
    pugi::xml_node node() const;

    std::shared_ptr<DocumentData> data_;
    void* node_ = nullptr; // pugi::xml_node_struct*, kept opaque so pugixml stays private
};

// The outcome of a load. A failed load leaves the document empty.
struct LoadResult {
    enum class Status { Ok, Missing, Unreadable, Malformed };
    Status status = Status::Ok;
    std::string message; // for the user: what was wrong, with the line where it was found

    bool ok() const { return status == Status::Ok; }
    explicit operator bool() const { return ok(); }
};

class Document {
public:
    // A new empty document with no root.
    Document();

    // Replaces the content with the file's; this handle then refers to a new tree (elements and
    // copies of the handle taken before keep the old one). A missing or broken file leaves the
    // document empty; every lookup then finds nothing. A file that exists but could not be read or
    // parsed is remembered: save() refuses to write over it, so a broken file is never lost.
    LoadResult load(const std::filesystem::path& path);
    // The same, giving also the file's bytes as they were read, before any decoding (empty when
    // it could not be read): the caller may tell later whether the file still holds what this
    // tree was parsed from.
    LoadResult load(const std::filesystem::path& path, std::string& fileBytes);
    LoadResult loadString(std::string_view xml);
    const LoadResult& lastLoad() const;

    // Writes the whole document to a temporary file beside the target and renames it over the
    // target. Returns false (and the reason in `error`) when it could not, or when the target is
    // a file this document failed to load.
    bool save(const std::filesystem::path& path, std::string* error = nullptr) const;
    std::string toString() const;

    Element root() const;
    // Makes a new root element with the tag, replacing any root there was.
    Element setRoot(std::string_view tag);

    // The next element with the tag after `after` in document order over the whole tree (from the
    // start when `after` is null), or null.
    Element nextElement(std::string_view tag, const Element& after = {}) const;

    // A free-standing element of this document, outside the tree until appended.
    Element createElement(std::string_view tag);

    // "UTF-8" unless the loaded file declared a single-byte encoding.
    std::string encoding() const;

private:
    friend class Element;
    explicit Document(std::shared_ptr<DocumentData> data);
    LoadResult loadFile(const std::filesystem::path& path, std::string& bytes, bool keepBytes);
    std::shared_ptr<DocumentData> data_;
};

} // namespace vantrel::xml
