/*
 * Reads symbol entries from XML into plain structures and writes changes back to the user's file.
 * Both ways of reading go through readDocument, which hands each entry element to readEntry. A
 * change loads the whole document, collects the entries concerned, edits the tree in memory and
 * saves it as the last step, so a failure before that leaves the file alone. The cache uses the
 * same reading path and holds separate lists for materials and samplers.
 */
#include "symbols/SymbolFile.h"

#include "core/Strings.h"
#include "platform/xml/XmlDocument.h"
#include "symbols/FileCache.h"

#include <algorithm>

namespace vantrel::symbols {
namespace fs = std::filesystem;

namespace {

// A missing element and an empty one both give an empty string, so readers of optional fields need
// no test of their own.
std::string descendantText(const xml::Element& element, std::string_view tag) {
    const xml::Element found = element.findDescendant(tag);
    return found ? found.content() : std::string();
}

// "-1" is the numeric form of True in Visual Basic. Other texts, "yes" and the empty one included,
// count as false.
bool flagText(const std::string& text) {
    const std::string t = Strings::lower(trimSpace(text));
    return t == "1" || t == "true" || t == "-1";
}

std::vector<SymbolEntry> readDocument(const xml::Document& doc, SymbolKind kind) {
    std::vector<SymbolEntry> entries;
    const char* tag = entryTag(kind);
    for (xml::Element e = doc.nextElement(tag); e; e = doc.nextElement(tag, e)) {
        SymbolEntry entry;
        if (SymbolFile::readEntry(e, entry))
            entries.push_back(std::move(entry));
    }
    return entries;
}

// Shared by adding and replacing, which differ only in where the element is put. Empty type,
// location, colour and origin are written as "none", "whole", "0" and "user"; an empty thickness
// or spacing is left out and reads back as empty.
void fillEntry(xml::Element element, const SymbolEntry& entry) {
    element.appendChild("id", entry.id);
    element.appendChild("description", entry.description);
    element.appendChild("onkey", entry.onKey ? "1" : "0");
    element.appendChild("inuscs", entry.inUscs ? "1" : "0");
    element.appendChild("from", entry.from.empty() ? std::string("user") : entry.from);
    for (const HatchLayer& layer : entry.layers) {
        xml::Element h = element.appendChild("hatch");
        h.appendChild("type", layer.type.empty() ? std::string("none") : layer.type);
        h.appendChild("location", layer.location.empty() ? std::string("whole") : layer.location);
        h.appendChild("color", layer.color.empty() ? std::string("0") : layer.color);
        if (!layer.thickness.empty())
            h.appendChild("thickness", layer.thickness);
        if (!layer.spacing.empty())
            h.appendChild("spacing", layer.spacing);
    }
}

// The entries of the file whose id, in lower case, is one of the ids wanted (empty ones ignored).
std::vector<xml::Element> entriesWithIds(const xml::Document& doc, SymbolKind kind,
                                         std::initializer_list<std::string_view> ids) {
    std::vector<std::string> wanted;
    for (std::string_view id : ids)
        if (!id.empty())
            wanted.push_back(Strings::lower(id));
    // The matches are gathered before the callers detach any, because the walk needs each element
    // in its place to find the next one. Dropping empty ids above also means that an entry with an
    // empty id is never matched.
    std::vector<xml::Element> found;
    const char* tag = entryTag(kind);
    for (xml::Element e = doc.nextElement(tag); e; e = doc.nextElement(tag, e)) {
        const xml::Element id = e.findDescendant("id");
        if (id &&
            std::find(wanted.begin(), wanted.end(), Strings::lower(id.content())) != wanted.end())
            found.push_back(e);
    }
    return found;
}

// Loads the user's file for a change; a file that is there but unreadable is never replaced.
bool loadUserFile(xml::Document& doc, const fs::path& path, SymbolKind kind, std::string* error) {
    const xml::LoadResult result = doc.load(path);
    // A missing file becomes a new document with only a root; nothing reaches the disk until the
    // caller saves.
    if (result.status == xml::LoadResult::Status::Missing) {
        doc.setRoot(rootTag(kind));
        return true;
    }
    if (!result.ok()) {
        if (error)
            *error = result.message;
        return false;
    }
    // A file can load without having a root element, and saveUserEntry needs one to append to.
    if (!doc.root())
        doc.setRoot(rootTag(kind));
    return true;
}

} // namespace

// The result points into the caller's text and must not outlive it. The test for emptiness comes
// first because front() and back() need at least one character; a text of blanks alone ends up
// empty.
std::string_view trimSpaceView(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string trimSpace(std::string_view text) {
    return std::string(trimSpaceView(text));
}

const char* entryTag(SymbolKind kind) {
    return kind == SymbolKind::Sampler ? "sampler" : "material";
}

const char* rootTag(SymbolKind kind) {
    return kind == SymbolKind::Sampler ? "samplers" : "materials";
}

std::vector<SymbolEntry> SymbolFile::read(const fs::path& path, SymbolKind kind) {
    xml::Document doc;
    // The load result is not passed on, so a caller cannot tell a broken file from one without
    // entries.
    doc.load(path);
    return readDocument(doc, kind);
}

std::vector<SymbolEntry> SymbolFile::readString(std::string_view text, SymbolKind kind) {
    xml::Document doc;
    doc.loadString(text);
    return readDocument(doc, kind);
}

bool SymbolFile::readEntry(const xml::Element& element, SymbolEntry& entry) {
    const xml::Element idElement = element.findDescendant("id");
    if (!idElement || idElement.content().empty())
        return false;
    // Filled aside and moved over at the end, so no layers or texts left in the caller's `entry`
    // mix with the new ones.
    SymbolEntry out;
    out.id = idElement.content();
    out.description = descendantText(element, "description");
    out.onKey = flagText(descendantText(element, "onkey"));
    out.inUscs = flagText(descendantText(element, "inuscs"));
    out.from = trimSpace(descendantText(element, "from"));
    // Layers in document order, wherever they stand below the entry.
    const xml::Document doc = element.document();
    // The search runs on through the whole document, past the end of this entry. Climbing the
    // parents tells whether a layer still belongs to it; descendants follow their element without
    // a gap in document order, so the first layer outside ends the loop.
    for (xml::Element h = doc.nextElement("hatch", element); h; h = doc.nextElement("hatch", h)) {
        bool inside = false;
        for (xml::Element p = h.parent(); p; p = p.parent())
            if (p == element) {
                inside = true;
                break;
            }
        if (!inside)
            break;
        HatchLayer layer;
        layer.type = descendantText(h, "type");
        layer.location = descendantText(h, "location");
        layer.color = descendantText(h, "color");
        layer.thickness = descendantText(h, "thickness");
        layer.spacing = descendantText(h, "spacing");
        out.layers.push_back(std::move(layer));
    }
    entry = std::move(out);
    return true;
}

// Appends only. saveUserEntry calls fillEntry itself when the entry has to stand at an older one's
// place.
void SymbolFile::writeEntry(xml::Element parent, const SymbolEntry& entry, SymbolKind kind) {
    fillEntry(parent.appendChild(entryTag(kind)), entry);
}

bool SymbolFile::saveUserEntry(const fs::path& userFile, SymbolKind kind, const SymbolEntry& entry,
                               std::string_view replacing, std::string* error) {
    xml::Document doc;
    if (!loadUserFile(doc, userFile, kind, error))
        return false;
    // Renaming "SM" to "SP" while "SP" exists finds both, so one entry remains afterwards. With
    // `replacing` empty, an entry that already has the same id is still replaced.
    const std::vector<xml::Element> old = entriesWithIds(doc, kind, {replacing, entry.id});
    if (old.empty()) {
        writeEntry(doc.root(), entry, kind);
    } else {
        // The new entry takes the place of the first old one, so the file keeps its order.
        xml::Element parent = old.front().parent();
        // Inserted before the old entries are detached, since the first of them marks the place.
        // Its own parent is used because entries may stand deeper than the root.
        fillEntry(parent.insertChildBefore(entryTag(kind), old.front()), entry);
        for (xml::Element e : old)
            e.detach();
    }
    return doc.save(userFile, error);
}

bool SymbolFile::removeUserEntry(const fs::path& userFile, SymbolKind kind, std::string_view id,
                                 std::string* error) {
    xml::Document doc;
    // Unlike saving, this creates no root for a missing file: there is nothing to remove, so the
    // call ends in false and writes nothing.
    const xml::LoadResult result = doc.load(userFile);
    if (!result.ok()) {
        if (error)
            *error = result.message;
        return false;
    }
    const std::vector<xml::Element> found = entriesWithIds(doc, kind, {id});
    if (found.empty()) {
        if (error)
            *error = "No symbol \"" + std::string(id) + "\" in " + userFile.string();
        return false;
    }
    for (xml::Element e : found)
        e.detach();
    return doc.save(userFile, error);
}

namespace {
// Created at the first call, so it does not depend on the order in which the program's static
// objects are built.
FileCache<std::vector<SymbolEntry>>& symbolCache() {
    static FileCache<std::vector<SymbolEntry>> files;
    return files;
}
} // namespace

std::shared_ptr<const std::vector<SymbolEntry>> SymbolCache::entries(const fs::path& path,
                                                                     SymbolKind kind) {
    // The same path gives different entries for each kind, so the tag goes to the cache along with
    // the path.
    return symbolCache().get(path, entryTag(kind),
                             [kind](const fs::path& p) { return SymbolFile::read(p, kind); });
}

void SymbolCache::clear() {
    symbolCache().clear();
}

} // namespace vantrel::symbols
