/*
 * Gives access to a page template held as one XML document. Constant tables list the keys of each
 * kind of element with reading rule and default; read() finds the key there, fetches the value by
 * its rule and converts it. Around it stand helpers that step down from the root by tag, and
 * readers that turn written values into flags, inches, points, fonts and paper names. The document
 * has to be given to the constructor or filled by load or loadString before the root-based lookups
 * find anything. Those lookups change nothing; repair alone edits elements, in a document passed
 * to it.
 */
#include "printing/TemplateFile.h"

#include "core/LengthText.h"

#include "core/Strings.h"
#include "core/Vb.h"
#include "core/modVantrel.h"
#include "core/modXML.h"

#include <array>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace vantrel {

namespace {

using R = ReadingRule;
constexpr R A = R::Attribute;
constexpr R E = R::Exact;
constexpr R C = R::Child;

// isBuiltIn and version apply the reading rules directly and bring their own fallbacks, so a
// default changed here does not reach them.
constexpr TemplateKey kRoot[] = {{"Template", A, "false"}, {"Version", E, "0"}};

constexpr TemplateKey kPage[] = {
    {"papersizedesign", A, "letter"},     {"papersizeoutput", A, "letter"},
    {"title", A, "Key to Log of Boring"}, {"figure", A, ""},
    {"spacebetween", A, "0.1 in"},
};

// The placed section falls back on its section default's values.
constexpr TemplateKey kPlacedSection[] = {
    {"enabled", A, "true"},   {"x1", A, nullptr},        {"y1", A, nullptr},
    {"x2", A, nullptr},       {"y2", A, nullptr},        {"width", A, nullptr},
    {"fontsize", A, nullptr}, {"columntop", A, nullptr}, {"columnlength", A, nullptr},
};

constexpr TemplateKey kPageShape[] = {
    {"X1", A, "0"}, {"Y1", A, "0"}, {"X2", A, "0"}, {"Y2", A, "0"}};

constexpr TemplateKey kPageText[] = {
    {"X1", A, "0"},       {"Y1", A, "0"},           {"centered", A, "false"},
    {"fontsize", A, "0"}, {"fontbold", A, "false"}, {"caption", A, ""},
};

constexpr TemplateKey kSymbolLegend[] = {
    {"type", A, ""},
    {"x1", A, ""},
    {"y1", A, ""},
    {"width", A, "1 in"},
    {"numcols", A, "1"},
    {"itemspercol", A, "0"},
    {"title", A, ""},
    {"boxheight", A, "0.2 in"},
    {"boxwidth", A, "0.2 in"},
    {"offsetfrombox", A, "0.1 in"},
    {"itemfontsize", A, nullptr}, // the current log font size
    {"autofill", A, ""},
};

// Serves the fonts of both the symbol legend and the text legend (see keys()), so a change here
// applies to both.
constexpr TemplateKey kLegendFont[] = {{"fontsize", A, nullptr}};

constexpr TemplateKey kSymbolLegendItem[] = {
    {"symboltype", E, ""}, {"symbol", E, ""}, {"description", E, ""}};

constexpr TemplateKey kTextLegend[] = {
    {"type", A, ""},         {"width", A, "1 in"}, {"numcols", A, "1"},
    {"itemspercol", A, "0"}, {"title", A, ""},
};

constexpr TemplateKey kTextLegendItem[] = {
    {"BoxedText", E, ""}, {"BoxSizeText", E, ""}, {"Label", E, ""}, {"Description", E, ""}};

// pageDefaultEnabled reads "enabled" through this table for whichever pagedefaults item it is
// given, so the "enabled" rows of the figure, sheet and logo tables should stay the same as this
// one. The default has to be "1": it becomes the number that function compares with.
constexpr TemplateKey kFooter[] = {
    {"enabled", A, "1"},
    {"x1", A, "0 in"},
    {"y1", A, "0 in"},
    {"rotate", A, "90"},
    {"font", A, "Arial, 8, Regular"},
};

constexpr TemplateKey kFigure[] = {
    {"enabled", A, "1"},      {"x1", A, "0 in"},
    {"y1", A, "0 in"},        {"font", A, "Arial, 8, Regular"},
    {"alignment", A, "left"}, {"label", A, "Figure"},
};

constexpr TemplateKey kSheet[] = {
    {"enabled", A, "1"},        {"x1", A, "0 in"},
    {"y1", A, "0 in"},          {"font", A, "Arial, 8, Regular"},
    {"alignment", A, "center"}, {"label", A, "Sheet"},
};

constexpr TemplateKey kLogo[] = {
    {"enabled", A, "1"},  {"x1", A, "0 in"},   {"y1", A, "0 in"},
    {"width", A, "1 in"}, {"filename", A, ""},
};

// placedValue looks up its key here as well as in kPlacedSection, so a key added there needs a row
// here too; without one, read throws.
constexpr TemplateKey kSectionDefault[] = {
    {"x1", A, "0"},         {"y1", A, "0"},           {"x2", A, "0"},
    {"y2", A, "0"},         {"width", A, "0.005 in"}, {"fontsize", A, "7 pt"},
    {"enabled", A, "true"}, {"columntop", A, "1 in"}, {"columnlength", A, "6 in"},
    {"range1", A, "30"},    {"range2", A, "35"},
};

// Unlike the page and fence shapes, these use the exact rule: "x1" in lower case is not found, and
// a missing coordinate reads as empty text instead of the number 0.
constexpr TemplateKey kSectionShape[] = {
    {"X1", E, ""}, {"Y1", E, ""}, {"X2", E, ""}, {"Y2", E, ""}};

// Keys with the exact rule come back as text even when they hold a number, so their reader
// converts them, as headerIndex does. Those with the attribute rule have already been through
// converted().
constexpr TemplateKey kHeader[] = {
    {"ScreenCaptionIndex", E, ""},
    {"englishlabel", A, ""},
    {"metriclabel", A, ""},
    {"screenlabel", E, ""},
    {"XCoord", E, ""},
    {"YCoord", E, ""},
    {"width", E, ""},
    {"height", E, ""},
    {"rightside", E, ""},
    {"FontName", E, ""},
    {"FontSize", E, ""},
    {"FontBold", A, "false"},
    {"centered", A, "left"},
};

constexpr TemplateKey kColumns[] = {{"colstart", A, "0 in"}, {"centercolumns", A, "1"}};

// The child rule turns only "true" and "false" into Booleans. A missing "shrinktext" therefore
// reads as the Boolean false, but a missing "drawtop" as the text "1", not as a number.
constexpr TemplateKey kColumn[] = {
    {"columntype", C, nullptr}, // must be present
    {"visible", C, "true"},
    {"position", C, nullptr},
    {"width", C, "0"},
    {"englishtitle", C, ""},
    {"metrictitle", C, ""},
    {"englishdescription", C, ""},
    {"metricdescription", C, ""},
    {"englishconvert", C, "1"},
    {"metricconvert", C, "1"},
    {"screentitle", C, nullptr},   // the template loader's default goes by kind
    {"titlefontsize", C, nullptr}, // the current log font size
    {"titlefontbold", C, "1"},
    {"justify", C, "0"},
    {"rotatetext", C, "0"},
    {"printboundary", C, "0"},
    {"sampleboundary", C, "0"},
    {"drawgridlines", C, "0"},
    {"showwater", C, "0"},
    {"showwatertext", C, "0"},
    {"drawleft", C, "0"},
    {"drawright", C, "0"},
    {"drawleftticksleft", C, "0"},
    {"drawleftticksright", C, "0"},
    {"drawleftlabels", C, "0"},
    {"drawrightticksleft", C, "0"},
    {"drawrightticksright", C, "0"},
    {"drawrightlabels", C, "0"},
    {"drawtop", C, "1"},
    {"waterside", C, "0"},
    {"watersize", C, "0.05 in"},
    {"wateroffset", C, "0.15 in"},
    {"shrinktext", C, "false"},
    {"autocontinue", C, "true"},
    {"fittooneline", C, "false"},
    {"pipewidth", C, "0.15"},
    {"showwellkey", C, "false"},
    {"showwellkeywater", C, "false"},
    {"defaultfontsize", C, "7 pt"},
    {"defaultlinewidthl", C, "0.005 in"},
    {"defaultlinewidthr", C, "0.005 in"},
    {"defaultlinewidtht", C, "0.005 in"},
};

constexpr TemplateKey kFontTag[] = {
    {"name", A, ""},       {"fontfamily", A, ""}, {"fontsize", A, "0"},
    {"fontstyle", A, "0"}, {"fontcolor", A, ""},
};

// The rectangle defaults go by the area's tag (fenceAreaDefault).
constexpr TemplateKey kFenceArea[] = {
    {"x1", A, nullptr}, {"y1", A, nullptr},      {"x2", A, nullptr},       {"y2", A, nullptr},
    {"width", A, "0"},  {"fontsize", A, "7 pt"}, {"fontbold", A, "false"},
};

constexpr TemplateKey kFenceShape[] = {
    {"X1", A, "0"},
    {"Y1", A, "0"},
    {"X2", A, "0"},
    {"Y2", A, "0"},
};

constexpr TemplateKey kFenceSpecial[] = {
    {"X1", A, "0"}, {"Y1", A, "0"}, {"X2", A, "0"}, {"Y2", A, "0"}, {"type", A, ""},
};

// X2 defaults to X1's value and Y2 to Y1's, fontsize and fontbold to the area's.
constexpr TemplateKey kFenceText[] = {
    {"X1", A, "0"},           {"Y1", A, "0"},           {"X2", A, nullptr},
    {"Y2", A, nullptr},       {"centered", A, "false"}, {"valign", A, "bottom"},
    {"fontsize", A, nullptr}, {"fontbold", A, nullptr}, {"caption", A, ""},
};

// Attribute-rule values and defaults alike: "true"/"false" become Booleans, numbers numbers.
Variant converted(const Variant& value) {
    // A fallback can arrive already converted, as when placedValue passes on the result of an
    // earlier read; it goes through unchanged.
    if (!value.isText())
        return value;
    const std::string& text = value.text();
    // The comparison heeds letter case: "True" is not turned into a Boolean here and stays text.
    if (text == "true")
        return Variant(true);
    if (text == "false")
        return Variant(false);
    // A bare "30" becomes the number 30, while "0.15 in" is not numeric and stays text, unit
    // included, for lengthInches to read.
    if (vb::isNumeric(text))
        return Variant(vb::val(text));
    return value;
}

// The child rule converts only Booleans.
Variant convertedBool(const Variant& value) {
    if (value.isText() && (value.text() == "true" || value.text() == "false"))
        return Variant(value.text() == "true");
    return value;
}

// Entries must be in lower case, because paperName lowers its input before comparing. The count
// must match the list: with fewer names than 12 the rest would be empty entries, and a blank paper
// name would then match one of them instead of falling back to "letter".
constexpr std::array<std::string_view, 12> kPapers = {"letter",  "letterr",  "legal",  "legalr",
                                                      "tabloid", "tabloidr", "ledger", "ledgerr",
                                                      "a4",      "a4r",      "a5",     "a5r"};

} // namespace

xml::LoadResult TemplateFile::load(const std::filesystem::path& path) {
    return doc_.load(path);
}

xml::LoadResult TemplateFile::loadString(std::string_view text) {
    return doc_.loadString(text);
}

Variant TemplateFile::attributeRule(const xml::Element& element, std::string_view name,
                                    const Variant& fallback) {
    const Variant value = modXML::searchForAttribute(element, name, fallback);
    // A value of blanks only counts as missing, under whichever spelling it was found.
    if (value.isText() && !value.text().empty() && Strings::trim(value.text()).empty())
        return fallback;
    return value;
}

// A null element reads like one without the attribute, so the result of a failed lookup can be
// passed in.
std::string TemplateFile::exactRule(const xml::Element& element, std::string_view name) {
    return element ? element.attribute(name) : std::string();
}

Variant TemplateFile::childRule(const xml::Element& element, std::string_view tag,
                                const Variant& fallback) {
    return modXML::searchForTag(element, tag, fallback);
}

// The span refers to constant tables that live as long as the program, so it and the pointers
// findKey takes from it can be kept.
std::span<const TemplateKey> TemplateFile::keys(TemplateElement kind) {
    switch (kind) {
    case TemplateElement::Root:
        return kRoot;
    case TemplateElement::Page:
        return kPage;
    case TemplateElement::PlacedSection:
        return kPlacedSection;
    case TemplateElement::PageShape:
        return kPageShape;
    case TemplateElement::PageText:
        return kPageText;
    case TemplateElement::SymbolLegend:
        return kSymbolLegend;
    case TemplateElement::SymbolLegendFont:
        return kLegendFont;
    case TemplateElement::SymbolLegendItem:
        return kSymbolLegendItem;
    case TemplateElement::TextLegend:
        return kTextLegend;
    case TemplateElement::TextLegendFont:
        return kLegendFont;
    case TemplateElement::TextLegendItem:
        return kTextLegendItem;
    case TemplateElement::Footer:
        return kFooter;
    case TemplateElement::Figure:
        return kFigure;
    case TemplateElement::Sheet:
        return kSheet;
    case TemplateElement::Logo:
        return kLogo;
    case TemplateElement::SectionDefault:
        return kSectionDefault;
    case TemplateElement::SectionShape:
        return kSectionShape;
    case TemplateElement::Header:
        return kHeader;
    case TemplateElement::Columns:
        return kColumns;
    case TemplateElement::Column:
        return kColumn;
    case TemplateElement::FontTag:
        return kFontTag;
    case TemplateElement::FenceArea:
        return kFenceArea;
    // The three shapes have the same keys and defaults but not the same units: the table does not
    // record that a square box holds plain inches, so the reader must treat its values
    // accordingly.
    case TemplateElement::FenceRoundBox:
    case TemplateElement::FenceSquareBox:
    case TemplateElement::FenceLine:
        return kFenceShape;
    case TemplateElement::FenceSpecial:
        return kFenceSpecial;
    case TemplateElement::FenceText:
        return kFenceText;
    }
    // Every enumerator has a case above, so only a value outside the enumeration gets here. The
    // empty span makes findKey return null and read throw.
    return {};
}

// Compares the key exactly as the table spells it, although the attribute rule is lenient about
// the template's own spelling. For a page shape the caller must ask for "X1"; "x1" is not found,
// and read then throws.
const TemplateKey* TemplateFile::findKey(TemplateElement kind, std::string_view key) {
    for (const TemplateKey& k : keys(kind))
        if (k.key == key)
            return &k;
    return nullptr;
}

namespace {

// One default of the editor's own. It is kept apart from the driver's tables, so that read still
// rejects a key the driver does not have, such as the footer's "alignment".
struct EditorKey {
    TemplateElement kind;
    std::string_view key;
    const char* fallback;
};

// Keys the page setup editor shows and writes that the print driver does not read.
constexpr EditorKey kEditorOnly[] = {
    {TemplateElement::Footer, "alignment", "left"},
    {TemplateElement::Figure, "rotate", "1"},
    {TemplateElement::Sheet, "rotate", "1"},
    // Empty: a placed log without its own column top or length takes its section default's.
    {TemplateElement::PlacedSection, "columntop", ""},
    {TemplateElement::PlacedSection, "columnlength", ""},
};

} // namespace

// The editor's own list must be searched first. "columntop" of a placed section is in both: the
// list gives an empty text, the driver's table a null that would tell the editor the value comes
// from elsewhere. A null result can mean either a key without a default or a key in neither place.
const char* TemplateFile::editorDefault(TemplateElement kind, std::string_view key) {
    for (const EditorKey& k : kEditorOnly)
        if (k.kind == kind && k.key == key)
            return k.fallback;
    const TemplateKey* known = findKey(kind, key);
    return known ? known->fallback : nullptr;
}

Variant TemplateFile::read(TemplateElement kind, const xml::Element& element, std::string_view key,
                           const Variant& fallback) {
    const TemplateKey* known = findKey(kind, key);
    // This comes before the element is looked at, so a key without a table row throws even when
    // the template has an attribute of that name.
    if (!known)
        throw std::invalid_argument("not a template key: " + std::string(key));
    // The table's default wins over the caller's: reading the figure's "label" with another
    // fallback still gives "Figure" when it is missing. The argument has an effect only in rows
    // whose default is null.
    const Variant def = known->fallback ? Variant(known->fallback) : fallback;
    switch (known->rule) {
    case ReadingRule::Attribute:
        return converted(attributeRule(element, key, def));
    case ReadingRule::Exact: {
        std::string value = exactRule(element, key);
        // Only a missing attribute gets the default; one that is present but empty stays empty. A
        // root without "Version" reads as "0", one with an empty "Version" as an empty text.
        if (value.empty() && !element.hasAttribute(key))
            return def.isEmpty() ? Variant(std::string()) : def;
        return Variant(std::move(value));
    }
    case ReadingRule::Child:
        return convertedBool(childRule(element, key, def));
    }
    return def;
}

// Zero and every negative number give the key page; sheets 2, 3 and so on share one element.
std::string_view TemplateFile::pageTag(int sheet) {
    return sheet <= 0 ? "key" : sheet == 1 ? "firstpage" : "remainingpages";
}

xml::Element TemplateFile::page(int sheet) const {
    return root().firstChild(pageTag(sheet));
}

xml::Element TemplateFile::placedSection(const xml::Element& page, std::string_view name) {
    return page.firstChild("sections").firstChild(name);
}

// The section default is read first and its result becomes the fallback of the second read. With
// no "width" on the placed element, a section default of "0.01 in" is used, and if that lacks it
// too, "0.005 in" from kSectionDefault. For "enabled" the placed table has a default of its own,
// so the section default's value is not used.
Variant TemplateFile::placedValue(const xml::Element& placed, const xml::Element& sectionDefault,
                                  std::string_view key) {
    return read(TemplateElement::PlacedSection, placed, key,
                read(TemplateElement::SectionDefault, sectionDefault, key));
}

xml::Element TemplateFile::sectionDefaults() const {
    return root().firstChild("sectiondefaults");
}

xml::Element TemplateFile::sectionDefault(std::string_view name) const {
    return sectionDefaults().firstChild(name);
}

xml::Element TemplateFile::pageDefault(std::string_view item) const {
    return root().firstChild("pagedefaults").firstChild(item);
}

xml::Element TemplateFile::columns() const {
    return root().firstChild("columns");
}

// The texts are returned as written; trimming and lowering are left to printedColumns.
std::vector<std::string> TemplateFile::displayedColumns() const {
    std::vector<std::string> names;
    const xml::Element displayed = columns().firstChild("displayed");
    const int n = displayed.childCount("displaycolumn");
    for (int i = 0; i < n; ++i)
        names.push_back(displayed.child("displaycolumn", i).content());
    return names;
}

// The outer loop follows the displayed names, so their order decides the print order and not that
// of the column elements. A name listed twice yields its columns twice, two columns of one kind
// both go in under its name, and a name that matches nothing adds nothing.
std::vector<xml::Element> TemplateFile::printedColumns() const {
    std::vector<xml::Element> printed;
    const xml::Element cols = columns();
    const int n = cols.childCount("column");
    for (const std::string& name : displayedColumns()) {
        const std::string wanted = Strings::lower(Strings::trim(name));
        for (int i = 0; i < n; ++i) {
            const xml::Element column = cols.child("column", i);
            const int kind = columnType(column);
            // The test for a negative kind must stay first: columnType returns -1 for an unusable
            // code, and that must not be used to look up a caption.
            if (kind >= 0 && Strings::lower(modVantrel::columnKindCaption(kind)) == wanted)
                printed.push_back(column);
        }
    }
    return printed;
}

std::vector<xml::Element> TemplateFile::headers(const xml::Element& sectionDefault) {
    std::vector<xml::Element> list;
    const int n = sectionDefault.childCount("header");
    for (int i = 0; i < n; ++i)
        list.push_back(sectionDefault.child("header", i));
    return list;
}

// Reads the attributes directly and not through the kPageText table, so no defaults apply: a
// missing "Label" or "Number" gives an empty text. The loop does not stop at a match, which is how
// a later title replaces an earlier one.
std::optional<TemplateFile::KeyTitle> TemplateFile::keyTitle() const {
    std::optional<KeyTitle> title;
    const xml::Element key = page(0);
    const int n = key.childCount("Text");
    for (int i = 0; i < n; ++i) {
        const xml::Element text = key.child("Text", i);
        if (text.attribute("LabelType") == "KeyTitle")
            title = KeyTitle{text.attribute("Label"), text.attribute("Number")};
    }
    return title;
}

// Lowers the tag itself, so callers may pass it in any letter case. The known rectangles do not
// overlap: the log ends at y 6.75 and the two blocks start at 7, one ending at x 3.9 and the other
// starting at 7.1.
std::array<double, 4> TemplateFile::fenceAreaDefault(std::string_view tag) {
    const std::string area = Strings::lower(tag);
    if (area == "titleblock")
        return {7.1, 7, 10.3, 8};
    if (area == "boreholeinfo" || area == "sectioninfo")
        return {0.7, 7, 3.9, 8};
    if (area == "log")
        return {0.7, 0.75, 10.3, 6.75};
    return {0, 0, 0, 0};
}

// The fallback "False" is a text and not a Boolean, so a missing attribute fails the isBool test
// and gives false, as does any other value that is not a Boolean.
bool TemplateFile::isBuiltIn(const xml::Element& root) {
    const Variant value = attributeRule(root, "Template", Variant("False"));
    return value.isBool() ? value.boolValue() : false;
}

double TemplateFile::version(const xml::Element& root) {
    // The decimal number at the start, with its fraction and nothing after it: "1e999" is
    // version 1, and a run of digits too long for a number is the highest version there is.
    const std::string text = exactRule(root, "Version");
    std::size_t i = text.find_first_not_of(" \t\r\n");
    if (i == std::string::npos)
        return 0;
    // From here the scan takes an optional sign, digits, one point and more digits, and stops at
    // the first other character: "2.5b" leaves "2.5", and "1.2.3" leaves "1.2".
    const std::size_t start = i;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i;
    if (i < text.size() && text[i] == '.')
        ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i;
    try {
        return vb::val(std::string_view(text).substr(start, i - start));
    } catch (const vb::Error&) {
        // The sign decides which end an overflowing number goes to, so that comparing versions
        // still works: a long run of digits after a minus ranks below every finite version.
        return text[start] == '-' ? -HUGE_VAL : HUGE_VAL;
    }
}

// Needs the number 1: "true" becomes a Boolean in converted() and counts as not enabled.
// placedSectionEnabled is the opposite, needing a Boolean, so "1" does not enable a placed
// section.
bool TemplateFile::pageDefaultEnabled(const xml::Element& item) {
    const Variant value = read(TemplateElement::Footer, item, "enabled");
    return value.isNumber() && value.number() == 1;
}

bool TemplateFile::placedSectionEnabled(const xml::Element& placed) {
    const Variant value = read(TemplateElement::PlacedSection, placed, "enabled");
    return value.isBool() && value.boolValue();
}

bool TemplateFile::centerColumns(const xml::Element& columns) {
    const Variant value = read(TemplateElement::Columns, columns, "centercolumns");
    return value.isNumber() && value.number() == 1;
}

// read has already turned "true" into a Boolean and "1" into a number, so the value is made text
// again before the comparison. Lowering comes after toString, so it does not matter how a Boolean
// is capitalised.
TemplateAlign TemplateFile::headerAlignment(const xml::Element& header) {
    const std::string value =
        Strings::lower(read(TemplateElement::Header, header, "centered").toString());
    if (value == "center" || value == "centered" || value == "true" || value == "1")
        return TemplateAlign::Center;
    if (value == "right" || value == "2")
        return TemplateAlign::Right;
    return TemplateAlign::Left;
}

int TemplateFile::headerIndex(const xml::Element& header) {
    // A number beyond any field ("1e20", "1e999") is no field's, like a missing one.
    double index = 0;
    try {
        // A half goes to the even neighbour: "2.5" gives field 2 and "3.5" field 4.
        index = vb::roundHalfEven(vb::val(Strings::trim(exactRule(header, "ScreenCaptionIndex"))));
    } catch (const vb::Error&) {
        return 0;
    }
    // The range is checked before the cast because converting a double that does not fit an int is
    // undefined in C++. A value that is not a number fails both comparisons and gives 0 as well.
    return index >= -1e9 && index <= 1e9 ? static_cast<int>(index) : 0;
}

// Looks at the direct child instead of using the child rule, which would also accept a
// "columntype" nested deeper.
int TemplateFile::columnType(const xml::Element& column) {
    const xml::Element type = column.firstChild("columntype");
    if (!type)
        return -1;
    const std::string text = Strings::trim(type.content());
    if (!vb::isNumeric(text))
        return -1;
    const double code = vb::val(text);
    // "12" passes as 12, while "5.5", "-3" and "1001" are refused. Since negative codes never
    // pass, -1 is free to mean that there is no usable kind, and the limit keeps the cast within
    // an int.
    if (code != std::floor(code) || code < 0 || code > 1000)
        return -1;
    return static_cast<int>(code);
}

// No fallback is given for a text that cannot be read, so callers must be ready for the exception;
// fontSizePoints lets it through too.
double TemplateFile::lengthInches(std::string_view text) {
    if (const std::optional<double> inches = LengthText::inches(text))
        return *inches;
    throw vb::Error(vb::Error::InvalidCall, "Unknown unit conversion");
}

// A bare number is returned before the conversion, since it is in points already: "7" gives 7.
// Other texts go through inches at 72 points each, so "0.1 in" gives 7.2.
double TemplateFile::fontSizePoints(std::string_view text) {
    const std::string s = Strings::trim(text);
    if (vb::isNumeric(s))
        return vb::val(s);
    return lengthInches(s) * 72;
}

TemplateFont TemplateFile::font(std::string_view text) {
    TemplateFont f;
    const std::vector<std::string> parts = Strings::split(text, ", ");
    // The three parts are taken together or not at all: "Times, 10" has only two, so name, size
    // and style all keep the defaults of TemplateFont. The separator includes the blank, so
    // "Times,10,Bold" counts as a single part. Parts after the third are ignored.
    if (parts.size() >= 3) {
        f.name = parts[0];
        f.size = parts[1];
        f.style = parts[2];
    }
    // Bold is found anywhere in the style and in any letter case, so "Bold Italic" counts.
    f.bold = Strings::contains(Strings::lower(f.style), "bold");
    return f;
}

std::string TemplateFile::paperName(std::string_view text) {
    const std::string name = Strings::lower(Strings::trim(text));
    for (std::string_view paper : kPapers)
        if (paper == name)
            return name;
    return "letter";
}

TemplateFile::Repair TemplateFile::repair(xml::Document& templ, const xml::Document& reference,
                                          std::span<const std::string_view> sections) {
    Repair result;
    xml::Element root = templ.root();
    // Without a root there is nothing to append to; the empty result reports no change.
    if (!root)
        return result;
    // "Key" is renamed only when no "key" exists at any depth, so a template that has both keeps
    // both.
    if (!root.findDescendant("key")) {
        xml::Element upper = root.findDescendant("Key");
        if (upper) {
            upper.setTag("key");
            result.renamedKey = true;
        }
    }
    for (std::string_view section : sections) {
        if (root.findDescendant(section))
            continue;
        const xml::Element source = reference.root().firstChild(section);
        // A section the reference lacks as well is skipped and not reported, so a result without
        // changes does not prove that the template is complete.
        if (!source)
            continue;
        // The copy goes to the end of the root, not to the place the section has in the reference.
        // The reference itself is left as it was.
        root.appendCopy(source);
        result.appended.emplace_back(section);
    }
    return result;
}

} // namespace vantrel
