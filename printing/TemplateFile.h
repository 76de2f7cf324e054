#pragma once
// The page template file: how a log is printed. One XML file per template in the templates
// folder; every user loads it afresh when it needs it.
//
// Keys are read in three ways:
//   attribute rule  the attribute under its name, then in lower case, then in upper case (the
//                   first value trimmed); an empty value counts as missing; "true"/"false" become
//                   Booleans and numeric texts numbers (modXML::searchForAttribute);
//   exact rule      the attribute under its exact name, "" when missing;
//   child rule      the text of the first element of the tag anywhere below (columns only;
//                   modXML::searchForTag); an empty element reads as "", not as the default.
//
// The key tables below give every key of every element with its rule and the default the print
// driver uses when it is missing. Values stay in their written form (a length stays "0.15 in");
// the value-form helpers turn them into inches, points, fonts and paper names.
#include "core/Variant.h"
#include "platform/xml/XmlDocument.h"

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

enum class ReadingRule { Attribute, Exact, Child };

// The elements of a template that carry keys.
enum class TemplateElement {
    Root,             // the root element
    Page,             // "key", "firstpage", "remainingpages"
    PlacedSection,    // a child of a page element's "sections"
    PageShape,        // "roundbox", "squarebox", "line" of a page element
    PageText,         // "text" of a page element
    SymbolLegend,     // "symbollegend"
    SymbolLegendFont, // its "titlefont"
    SymbolLegendItem, // its "item"
    TextLegend,       // "textbox"
    TextLegendFont,   // its "titlefont", "boxfont", "descriptionfont"
    TextLegendItem,   // its "item"
    Footer,           // pagedefaults/footer
    Figure,           // pagedefaults/figure
    Sheet,            // pagedefaults/sheet
    Logo,             // pagedefaults/logo
    SectionDefault,   // a child of "sectiondefaults"
    SectionShape,     // "roundbox", "line" of a section default
    Header,           // "header" of a section default (as the print driver reads it)
    Columns,          // "columns"
    Column,           // "column" (child rule)
    FontTag,          // fonttags/tag
    FenceArea,        // fence/sections/<area>
    FenceRoundBox,    // "roundbox" of a fence area (lengths)
    FenceSquareBox,   // "squarebox" of a fence area (plain numbers of inches)
    FenceLine,        // "line" of a fence area (lengths)
    FenceSpecial,     // "special" of a fence area: an information table by "type"
    FenceText,        // "text" of a fence area; X2, Y2 and the font default to the reader's
};

struct TemplateKey {
    std::string_view key;
    ReadingRule rule;
    // The default when the key is missing; nullptr where the reader supplies it (the current log
    // font size, a section default's value, "must be present").
    const char* fallback;
};

// A font text "name, size, style".
struct TemplateFont {
    std::string name = "Arial";
    std::string size = "8";
    std::string style = "Regular";
    bool bold = false;
};

enum class TemplateAlign { Left, Center, Right };

class TemplateFile {
public:
    TemplateFile() = default;
    explicit TemplateFile(xml::Document document) : doc_(std::move(document)) {}

    xml::LoadResult load(const std::filesystem::path& path);
    xml::LoadResult loadString(std::string_view text);
    xml::Document& document() { return doc_; }
    const xml::Document& document() const { return doc_; }
    xml::Element root() const { return doc_.root(); }

    // --- the reading rules ------------------------------------------------------------------
    static Variant attributeRule(const xml::Element& element, std::string_view name,
                                 const Variant& fallback);
    static std::string exactRule(const xml::Element& element, std::string_view name);
    static Variant childRule(const xml::Element& element, std::string_view tag,
                             const Variant& fallback);

    // --- the key tables ---------------------------------------------------------------------
    static std::span<const TemplateKey> keys(TemplateElement kind);
    static const TemplateKey* findKey(TemplateElement kind, std::string_view key);
    // What the page setup editor shows for a key the template lacks: the print driver's default,
    // so that confirming the editor without a change prints the sheet as before; for the keys
    // only the editor reads (the footer's alignment, the figure's and sheet's rotation, a placed
    // log's column top and length) the editor's own. nullptr where the value comes from
    // elsewhere (a placed section's rectangle, width and font size from its section default).
    static const char* editorDefault(TemplateElement kind, std::string_view key);
    // A key read by its rule with the table's default; `fallback` stands in where the table has
    // none. Attribute-rule results (defaults included) are converted alike: "true"/"false" to
    // Booleans, numeric texts to numbers. Unknown keys throw.
    static Variant read(TemplateElement kind, const xml::Element& element, std::string_view key,
                        const Variant& fallback = {});

    // --- the elements -------------------------------------------------------------------------
    // The root's page element of a sheet: 0 "key", 1 "firstpage", 2 and up "remainingpages".
    xml::Element page(int sheet) const;
    static std::string_view pageTag(int sheet);
    // The page element's placed section of that name (first match), or null.
    static xml::Element placedSection(const xml::Element& page, std::string_view name);
    // A key of a placed section ("x1", "y1", "x2", "y2", "width", "fontsize") with its section
    // default's value as the default.
    static Variant placedValue(const xml::Element& placed, const xml::Element& sectionDefault,
                               std::string_view key);
    xml::Element sectionDefaults() const;
    xml::Element sectionDefault(std::string_view name) const;
    xml::Element pageDefault(std::string_view item) const; // "footer", "figure", "sheet", "logo"
    xml::Element columns() const;
    // The texts of columns/displayed/displaycolumn, left to right.
    std::vector<std::string> displayedColumns() const;
    // The column elements printed, left to right: for each displaycolumn every column whose
    // kind's caption matches it (letter case ignored).
    std::vector<xml::Element> printedColumns() const;
    // The header fields of a section default, in document order.
    static std::vector<xml::Element> headers(const xml::Element& sectionDefault);

    // The key page's title and figure number from its "Text" element with "LabelType"
    // "KeyTitle" (the last one counts); nothing when there is none.
    struct KeyTitle {
        std::string label, number;
    };
    std::optional<KeyTitle> keyTitle() const;

    // The default rectangle x1, y1, x2, y2 (inches) of a fence area by its tag in lower case;
    // zeros for an area of another tag.
    static std::array<double, 4> fenceAreaDefault(std::string_view tag);

    // --- values with rules of their own -----------------------------------------------------
    // "Template" reads exactly "true" (attribute rule).
    static bool isBuiltIn(const xml::Element& root);
    // The leading number of "Version" (exact rule), 0 when there is none.
    static double version(const xml::Element& root);
    // A pagedefaults item is drawn when "enabled" is the number 1 (missing counts as "1").
    static bool pageDefaultEnabled(const xml::Element& item);
    // A placed section is drawn when "enabled" is true or missing.
    static bool placedSectionEnabled(const xml::Element& placed);
    // "centercolumns" is the number 1 (missing counts as "1").
    static bool centerColumns(const xml::Element& columns);
    // "centered" of a header field: "left"/"false"/"0", "center"/"centered"/"true"/"1",
    // "right"/"2"; anything else is left.
    static TemplateAlign headerAlignment(const xml::Element& header);
    // "ScreenCaptionIndex" (exact rule), its leading number rounded; 0 when missing.
    static int headerIndex(const xml::Element& header);
    // The kind code of a column: the content of its direct child "columntype" as a whole number;
    // -1 when missing or not a whole number.
    static int columnType(const xml::Element& column);

    // --- value forms --------------------------------------------------------------------------
    // A length text in inches, read by core/LengthText.h; an unknown unit throws vb::Error
    // "Unknown unit conversion".
    static double lengthInches(std::string_view text);
    // A font size in points: a length text, a bare number meaning points.
    static double fontSizePoints(std::string_view text);
    static TemplateFont font(std::string_view text);
    // The paper name lower-cased; any name outside the list reads as "letter".
    static std::string paperName(std::string_view text);

    // --- repair -------------------------------------------------------------------------------
    struct Repair {
        bool renamedKey = false;
        std::vector<std::string> appended; // the sections taken from the reference file
        bool changed() const { return renamedKey || !appended.empty(); }
    };
    // The sections a selected template must have, in the order they are looked for.
    static constexpr std::string_view repairedSections[] = {"fence", "fonttags", "headers",
                                                            "columns"};
    // In memory: renames the first "Key" to "key" when there is no "key", and appends a copy of
    // the reference root's child of each missing section (missing anywhere in the template).
    static Repair repair(xml::Document& templ, const xml::Document& reference,
                         std::span<const std::string_view> sections = repairedSections);

private:
    xml::Document doc_;
};

} // namespace vantrel
