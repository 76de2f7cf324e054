/*
 * Reads hatch patterns from XML and answers lookups by pattern name and by line width. Both read
 * functions hand the document to fromDocument, which takes the root's attributes as named widths
 * and passes each child of the root to readPattern. Widths stay text in the patterns and become
 * inches only in lineWidthInches, where the named widths are at hand. PatternCache keeps parsed
 * files, shared by all callers, until they change on disk or clear is called.
 */
#include "symbols/HatchPatternFile.h"

#include "core/LengthText.h"

#include "core/Strings.h"
#include "core/Vb.h"
#include "platform/xml/XmlDocument.h"
#include "symbols/FileCache.h"
#include "symbols/SymbolFile.h"

#include <cmath>

namespace vantrel::symbols {
namespace fs = std::filesystem;

namespace {

// The numbers of an element's text: pairs "u,v", one a line. False when any piece is no number.
bool readNumbers(std::string_view text, std::vector<double>& numbers) {
    // Empty pieces are skipped, so the gap inside a CR LF pair or a trailing comma adds no number.
    // "0,0" and "1,0.5" on two lines give 0, 0, 1, 0.5. Empty text succeeds with no numbers, and
    // the caller's count check then rejects it.
    size_t start = 0;
    while (start <= text.size()) {
        size_t stop = text.find_first_of(",\r\n", start);
        if (stop == std::string_view::npos)
            stop = text.size();
        const std::string_view piece = trimSpaceView(text.substr(start, stop - start));
        if (!piece.empty()) {
            if (!vb::isNumeric(piece))
                return false;
            numbers.push_back(vb::cdbl(piece));
        }
        start = stop + 1;
    }
    return true;
}

// An absent attribute gives nullopt rather than false, so that "not stated" stays distinct from
// "not filled".
std::optional<bool> fillAttribute(const xml::Element& element) {
    if (!element.hasAttribute("fill"))
        return std::nullopt;
    const std::string f = Strings::lower(trimSpaceView(element.attribute("fill")));
    return f == "true" || f == "1";
}

} // namespace

// Text whose number makes vb::val throw counts as 0, so one bad attribute does not stop the whole
// file from being read.
double leadingNumber(std::string_view text) {
    try {
        return vb::val(text);
    } catch (const vb::Error&) {
        return 0;
    }
}

// Text that LengthText cannot read as a length also gives 0.
double lengthInches(std::string_view text) {
    try {
        return LengthText::inches(text).value_or(0.0);
    } catch (const vb::Error&) {
        return 0; // a number beyond range: a broken file still reads
    }
}

HatchPattern HatchPatternFile::readPattern(const xml::Element& element) {
    HatchPattern p;
    p.name = element.tag();
    p.description = element.attribute("description");
    // A size that is not a number, or is zero or negative, leaves the default of HatchPattern in
    // place. The point size below is treated alike, except that zero is accepted. isNumeric is
    // asked first because cdbl throws on text that is no number.
    const std::string size = element.attribute("defaultsize");
    if (vb::isNumeric(size) && vb::cdbl(size) > 0)
        p.size = vb::cdbl(size);
    p.fill = Strings::lower(trimSpaceView(element.attribute("defaultfill"))) == "true";
    p.defaultWidth = element.attribute("defaultwidth");
    const std::string pointSize = element.attribute("pointsize");
    if (vb::isNumeric(pointSize) && vb::cdbl(pointSize) >= 0)
        p.pointSize = vb::cdbl(pointSize);
    p.rotate = leadingNumber(element.attribute("rotate"));
    for (int i = 0; i < element.childCount(); ++i) {
        const xml::Element child = element.child(i);
        const std::string tag = child.tag();
        PatternElement e;
        // The least number of coordinate pairs the element needs: three for a shape, two for a
        // line, one for a point. Children with other tags are skipped.
        size_t needed = 0;
        if (tag == "shape") {
            e.kind = PatternElement::Kind::Shape;
            needed = 3;
        } else if (tag == "line") {
            e.kind = PatternElement::Kind::Line;
            needed = 2;
        } else if (tag == "point") {
            e.kind = PatternElement::Kind::Point;
            needed = 1;
        } else {
            continue;
        }
        std::vector<double> numbers;
        // An element that cannot be read whole is left out; the rest of the pattern still draws.
        // Lines and dots take only their first pairs, so what follows them need not pair up, as
        // on the printed log; a shape takes every pair.
        if (!readNumbers(child.content(), numbers) || numbers.size() / 2 < needed)
            continue;
        // Seven numbers hold three whole pairs and so pass the check above, but the odd one left
        // over rules the shape out here.
        if (e.kind == PatternElement::Kind::Shape && numbers.size() % 2 != 0)
            continue;
        // The bound drops an unpaired last number: five numbers give two points. The resizes below
        // only ever shorten the list, since the count was checked before.
        for (size_t k = 0; k + 1 < numbers.size(); k += 2)
            e.points.emplace_back(numbers[k], numbers[k + 1]);
        if (e.kind == PatternElement::Kind::Line)
            e.points.resize(2);
        if (e.kind == PatternElement::Kind::Point)
            e.points.resize(1);
        e.width = child.attribute("width");
        e.fill = fillAttribute(child);
        p.elements.push_back(std::move(e));
    }
    return p;
}

namespace {

// The child's tag is the pattern's name, so there is no fixed tag to look for. A document without
// a root leaves both lists empty.
void fromDocument(const xml::Document& doc, std::vector<HatchPattern>& patterns,
                  std::vector<std::pair<std::string, std::string>>& widths) {
    const xml::Element root = doc.root();
    if (!root)
        return;
    for (int i = 0; i < root.attributeCount(); ++i)
        widths.emplace_back(root.attributeName(i), root.attributeValue(i));
    for (int i = 0; i < root.childCount(); ++i)
        patterns.push_back(HatchPatternFile::readPattern(root.child(i)));
}

} // namespace

HatchPatternFile HatchPatternFile::read(const fs::path& path) {
    xml::Document doc;
    doc.load(path);
    HatchPatternFile file;
    fromDocument(doc, file.patterns_, file.widths_);
    return file;
}

HatchPatternFile HatchPatternFile::readString(std::string_view text) {
    xml::Document doc;
    doc.loadString(text);
    HatchPatternFile file;
    fromDocument(doc, file.patterns_, file.widths_);
    return file;
}

// The match is exact, letter case included, and the first pattern of a name wins. The pointer
// leads into this object's own list, so it must not outlive the file it came from.
const HatchPattern* HatchPatternFile::find(std::string_view name) const {
    for (const HatchPattern& p : patterns_)
        if (p.name == name)
            return &p;
    return nullptr;
}

// The line's own width comes before the pattern's default; with neither, nullopt lets the caller
// tell "no width given" from a width of 0. The text is tried as a name from the root's attributes
// first and otherwise read as a length itself, so both "thin" and "0.01 in" can work.
std::optional<double> HatchPatternFile::lineWidthInches(const HatchPattern& pattern,
                                                        const PatternElement& line) const {
    std::string w = Strings::lower(line.width);
    if (w.empty())
        w = pattern.defaultWidth;
    if (w.empty())
        return std::nullopt;
    for (const auto& [name, value] : widths_)
        if (name == w)
            return lengthInches(value);
    return lengthInches(w);
}

namespace {
// A static inside the function is built at first use, so it is ready even for a call made during
// the start-up of other static objects.
FileCache<HatchPatternFile>& patternCache() {
    static FileCache<HatchPatternFile> files;
    return files;
}
} // namespace

std::shared_ptr<const HatchPatternFile> PatternCache::file(const fs::path& path) {
    return patternCache().get(path, "patterns",
                              [](const fs::path& p) { return HatchPatternFile::read(p); });
}

// Callers still holding a file from before keep it alive through their shared pointer; only later
// lookups read the disk again.
void PatternCache::clear() {
    patternCache().clear();
}

} // namespace vantrel::symbols
