/*
 * Merges a standard and a user XML file into the combined one, for materials, samplers and hatch
 * patterns. Each merge loads both sources, copies elements into a new document, saves it and then
 * empties the symbol and pattern caches, so later lookups read the new content. Problems don't
 * stop a merge: they gather in a CombineResult, which the buildCombinedFiles functions join over
 * their three merges. Symbols are matched by id and the user's win, while patterns are simply
 * appended, standard first.
 */
#include "symbols/CombinedFiles.h"

#include "core/Strings.h"
#include "core/modVantrel.h"
#include "platform/xml/XmlDocument.h"
#include "symbols/HatchPatternFile.h"
#include "symbols/SymbolFile.h"

#include <map>
#include <set>
#include <vector>

namespace vantrel::symbols {
namespace fs = std::filesystem;

namespace {

// Adds a load failure to the result without ending the merge, so one message can name both
// sources.
void note(CombineResult& result, const fs::path& path, const xml::LoadResult& load) {
    // A missing user file is the normal case: the user has made no symbols yet.
    if (load.ok() || load.status == xml::LoadResult::Status::Missing)
        return;
    result.ok = false;
    result.message += path.string() + ": " + load.message + "\n";
}

// The caches are emptied after the write, not before it, as a lookup in between could store the
// old content again. This happens after a failed save too.
void save(CombineResult& result, const xml::Document& doc, const fs::path& path) {
    std::string error;
    if (!doc.save(path, &error)) {
        result.ok = false;
        result.message += path.string() + ": " + error + "\n";
    }
    // The caches tell a changed file by its time and size, which a rewrite within one tick of a
    // coarse disk clock may leave as they were.
    SymbolCache::clear();
    PatternCache::clear();
}

// Only entries with a non-empty id pass, which idOf relies on: it reads the id element without
// checking that there is one.
std::vector<xml::Element> entriesOf(const xml::Document& doc, const char* tag) {
    std::vector<xml::Element> out;
    for (xml::Element e = doc.nextElement(tag); e; e = doc.nextElement(tag, e)) {
        const xml::Element id = e.findDescendant("id");
        if (id && !id.content().empty())
            out.push_back(e);
    }
    return out;
}

std::string idOf(const xml::Element& entry) {
    return Strings::lower(entry.findDescendant("id").content());
}

} // namespace

CombineResult combineSymbolFiles(const fs::path& standard, const fs::path& user,
                                 const fs::path& combined, bool samplers) {
    CombineResult result;
    const SymbolKind kind = samplers ? SymbolKind::Sampler : SymbolKind::Material;
    const char* tag = entryTag(kind);
    xml::Document std_, usr;
    note(result, standard, std_.load(standard));
    note(result, user, usr.load(user));
    const auto standardEntries = entriesOf(std_, tag);
    const auto userEntries = entriesOf(usr, tag);

    // One id may have several user entries; all are kept, in file order.
    std::map<std::string, std::vector<xml::Element>> userById;
    for (const auto& e : userEntries)
        userById[idOf(e)].push_back(e);

    xml::Document out;
    xml::Element root = out.setRoot(rootTag(kind));
    // Holds the ids whose user entries have already taken a standard entry's place. It stops a
    // second standard entry of that id from writing them again, and tells the last loop which user
    // entries are still to be added. Standard A, B, C with user b, b, D gives A, b, b, C, D.
    std::set<std::string> placed;
    for (const auto& e : standardEntries) {
        const std::string id = idOf(e);
        auto it = userById.find(id);
        if (it == userById.end()) {
            root.appendCopy(e);
        } else if (placed.insert(id).second) {
            for (const auto& u : it->second)
                root.appendCopy(u);
        }
    }
    for (const auto& e : userEntries)
        if (!placed.count(idOf(e)))
            root.appendCopy(e);
    save(result, out, combined);
    return result;
}

CombineResult combinePatternFiles(const fs::path& standard, const fs::path& user,
                                  const fs::path& combined) {
    CombineResult result;
    xml::Document std_, usr;
    note(result, standard, std_.load(standard));
    note(result, user, usr.load(user));
    xml::Document out;
    const xml::Element stdRoot = std_.root();
    xml::Element root = out.setRoot(stdRoot ? stdRoot.tag() : std::string("hatchpatterns"));
    // The standard root must come first, because an attribute already set is not overwritten: with
    // thin="0.005" there and thin="0.01" from the user, 0.005 stays. Children are not compared, so
    // a pattern name in both files appears twice, and HatchPatternFile::find then returns the
    // standard one.
    for (const xml::Element& from : {stdRoot, usr.root()}) {
        if (!from)
            continue;
        for (int i = 0; i < from.attributeCount(); ++i)
            if (!root.hasAttribute(from.attributeName(i)))
                root.setAttribute(from.attributeName(i), from.attributeValue(i));
        for (int i = 0; i < from.childCount(); ++i)
            root.appendCopy(from.child(i));
    }
    save(result, out, combined);
    return result;
}

// Once a step has failed, ok stays false, yet the later steps still run and add their messages.
static void add(CombineResult& result, const CombineResult& step) {
    result.ok = result.ok && step.ok;
    result.message += step.message;
}

CombineResult buildCombinedFiles(const fs::path& dir) {
    CombineResult result;
    add(result, combineSymbolFiles(dir / "materials_std.xml", dir / "materials_user.xml",
                                   dir / "materials.xml", false));
    add(result, combineSymbolFiles(dir / "samplers_std.xml", dir / "samplers_user.xml",
                                   dir / "samplers.xml", true));
    add(result,
        combinePatternFiles(dir / "hatch_pl.xml", dir / "hatch_user.xml", dir / "hatch.xml"));
    return result;
}

CombineResult buildCombinedFiles() {
    CombineResult result;
    add(result, combineSymbolFiles(modVantrel::materialsStdFile, modVantrel::materialsUserFile,
                                   modVantrel::materialsFile, false));
    add(result, combineSymbolFiles(modVantrel::samplersStdFile, modVantrel::samplersUserFile,
                                   modVantrel::samplersFile, true));
    add(result, combinePatternFiles(modVantrel::hatchStdFile, modVantrel::hatchUserFile,
                                    modVantrel::hatchFile));
    return result;
}

} // namespace vantrel::symbols
