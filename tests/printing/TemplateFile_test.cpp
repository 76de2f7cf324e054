/*
 * Checks how template files are read, defaulted and repaired, first on small inline templates and
 * then on the shipped ones. A lookup goes through a key table that gives each key its reading rule
 * and default, and typed helpers turn the resulting text into lengths, font sizes, alignments and
 * flags. The small tests pin down those rules and defaults. The parameterised test then walks each
 * shipped template with the same tables, so a key added to a table must also be present there.
 */
#include "printing/TemplateFile.h"

#include "core/Vb.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

using vantrel::ReadingRule;
using vantrel::TemplateAlign;
using vantrel::TemplateElement;
using vantrel::TemplateFile;
using vantrel::Variant;
namespace xml = vantrel::xml;
namespace t = vantrel::test;
using E = TemplateElement;

namespace {

// A failed load is reported with its text but does not stop the test, and the caller gets the file
// in whatever state the load left it.
TemplateFile parse(const std::string& text) {
    TemplateFile file;
    EXPECT_TRUE(file.loadString(text)) << text;
    return file;
}

// The root is compared first, so a tag can name the root as well as an element below it. The
// search takes no index, so templates used with it should hold the wanted tag once.
xml::Element first(const TemplateFile& file, const std::string& tag) {
    return file.root().tag() == tag ? file.root() : file.root().findDescendant(tag);
}

// The source tree, where the shipped templates are.
std::filesystem::path repoRoot() {
    return VANTREL_SOURCE_DIR;
}

} // namespace

TEST(TemplateFileRules, AttributeExactAndChild) {
    // Both flag and Flag are present on purpose, with values that differ in letter case, so that
    // the tests can tell which of the two attributes a lookup reached.
    const TemplateFile f = parse(R"(<t>
      <e X1="1.5" blank="   " word=" left " flag="true" Flag="True" num="30" len="0.15 in"
         lower="a" UPPER="b"/>
      <column><width></width><deep><visible>false</visible></deep><columntype>8</columntype>
      </column></t>)");
    const xml::Element e = first(f, "e");
    // The fallback "d" occurs nowhere as an attribute value, so getting it back proves that the
    // default was taken. The exact rule has no default and reports a missing name as an empty
    // string, which is why its rows leave the fallback empty.
    struct Case {
        const char* name;
        ReadingRule rule;
        const char* fallback;
        std::string expected;
    };
    const Case cases[] = {
        // the attribute rule also finds the name in upper case; the exact rule does not
        {"x1", ReadingRule::Attribute, "d", "1.5"},
        {"x1", ReadingRule::Exact, "", ""},
        {"X1", ReadingRule::Exact, "", "1.5"},
        {"upper", ReadingRule::Attribute, "d", "b"},
        {"LOWER", ReadingRule::Attribute, "d", "a"},
        // blanks only count as missing; a found value is trimmed
        {"blank", ReadingRule::Attribute, "d", "d"},
        {"blank", ReadingRule::Exact, "", "   "},
        {"word", ReadingRule::Attribute, "d", "left"},
        // "true" is a Boolean only in lower case; numbers become numbers
        {"flag", ReadingRule::Attribute, "d", "True"},
        {"missing", ReadingRule::Attribute, "d", "d"},
        {"missing", ReadingRule::Exact, "", ""},
        {"len", ReadingRule::Attribute, "d", "0.15 in"},
    };
    for (const Case& c : cases) {
        const std::string got =
            c.rule == ReadingRule::Attribute
                ? TemplateFile::attributeRule(e, c.name, Variant(c.fallback)).toString()
                : TemplateFile::exactRule(e, c.name);
        EXPECT_EQ(got, c.expected) << c.name;
    }
    // The string comparison above cannot show the type, since a Boolean true and the text "True"
    // both print as "True". The third check also fixes the order of the lookup: the name as given
    // comes before its lower-case form, or "Flag" would reach flag="true" and be a Boolean.
    EXPECT_TRUE(TemplateFile::attributeRule(e, "flag", Variant("x")).isBool());
    EXPECT_TRUE(TemplateFile::attributeRule(e, "num", Variant("x")).isNumber());
    EXPECT_TRUE(TemplateFile::attributeRule(e, "Flag", Variant("x")).isText()); // "True"
    // a missing element gives the default
    EXPECT_EQ(TemplateFile::attributeRule(xml::Element(), "x1", Variant("7")).toString(), "7");

    const xml::Element column = first(f, "column");
    // an empty child reads as "", not as the default; a missing one gives the default
    EXPECT_EQ(TemplateFile::childRule(column, "width", Variant("0")).toString(), "");
    // Because an empty child does not fall back to "0", the length reader has to accept empty text
    // as zero. Columns with an empty width depend on this pair of rules.
    EXPECT_EQ(TemplateFile::lengthInches(
                  TemplateFile::childRule(column, "width", Variant("0")).toString()),
              0);
    EXPECT_EQ(TemplateFile::childRule(column, "justify", Variant("0")).toString(), "0");
    // found anywhere below the column; "true"/"false" become Booleans
    const Variant visible = TemplateFile::childRule(column, "visible", Variant("true"));
    // Fatal, because boolValue below is meaningful only for a Boolean. The default passed in is
    // the text "true", so a lookup that missed the nested element would stop here.
    ASSERT_TRUE(visible.isBool());
    EXPECT_FALSE(visible.boolValue());
    EXPECT_EQ(TemplateFile::columnType(column), 8);
}

// Every default of the key tables, read from a template that lacks the key (the element present
// without attributes) and from one that lacks the element itself.
TEST(TemplateFileDefaults, EveryKeyMissing) {
    // Each row is read twice, from an element without attributes or children and from a null
    // element, and both must give the same default. Expected values are the printed form, so
    // "False" stands for a Boolean default or that text, while "0" and "1" are numbers or digits.
    struct Case {
        E kind;
        const char* key;
        const char* expected; // nullptr: the reader supplies the default
    };
    const Case cases[] = {
        {E::Root, "Template", "False"},
        {E::Root, "Version", "0"},
        {E::Page, "papersizedesign", "letter"},
        {E::Page, "papersizeoutput", "letter"},
        {E::Page, "title", "Key to Log of Boring"},
        {E::Page, "figure", ""},
        {E::Page, "spacebetween", "0.1 in"},
        {E::PlacedSection, "enabled", "True"},
        {E::PlacedSection, "x1", nullptr},
        {E::PlacedSection, "width", nullptr},
        {E::PlacedSection, "fontsize", nullptr},
        {E::PlacedSection, "columntop", nullptr},
        {E::PageShape, "X1", "0"},
        {E::PageShape, "Y2", "0"},
        {E::PageText, "X1", "0"},
        {E::PageText, "Y1", "0"},
        {E::PageText, "centered", "False"},
        {E::PageText, "fontsize", "0"},
        {E::PageText, "fontbold", "False"},
        {E::PageText, "caption", ""},
        {E::SymbolLegend, "type", ""},
        {E::SymbolLegend, "x1", ""},
        {E::SymbolLegend, "y1", ""},
        {E::SymbolLegend, "width", "1 in"},
        {E::SymbolLegend, "numcols", "1"},
        {E::SymbolLegend, "itemspercol", "0"},
        {E::SymbolLegend, "title", ""},
        {E::SymbolLegend, "boxheight", "0.2 in"},
        {E::SymbolLegend, "boxwidth", "0.2 in"},
        {E::SymbolLegend, "offsetfrombox", "0.1 in"},
        {E::SymbolLegend, "itemfontsize", nullptr},
        {E::SymbolLegend, "autofill", ""},
        {E::SymbolLegendFont, "fontsize", nullptr},
        {E::SymbolLegendItem, "symboltype", ""},
        {E::SymbolLegendItem, "symbol", ""},
        {E::SymbolLegendItem, "description", ""},
        {E::TextLegend, "type", ""},
        {E::TextLegend, "width", "1 in"},
        {E::TextLegend, "numcols", "1"},
        {E::TextLegend, "itemspercol", "0"},
        {E::TextLegend, "title", ""},
        {E::TextLegendFont, "fontsize", nullptr},
        {E::TextLegendItem, "BoxedText", ""},
        {E::TextLegendItem, "BoxSizeText", ""},
        {E::TextLegendItem, "Label", ""},
        {E::TextLegendItem, "Description", ""},
        {E::Footer, "enabled", "1"},
        {E::Footer, "x1", "0 in"},
        {E::Footer, "y1", "0 in"},
        {E::Footer, "rotate", "90"},
        {E::Footer, "font", "Arial, 8, Regular"},
        {E::Figure, "enabled", "1"},
        {E::Figure, "font", "Arial, 8, Regular"},
        {E::Figure, "alignment", "left"},
        {E::Figure, "label", "Figure"},
        {E::Sheet, "enabled", "1"},
        {E::Sheet, "alignment", "center"},
        {E::Sheet, "label", "Sheet"},
        {E::Logo, "enabled", "1"},
        {E::Logo, "x1", "0 in"},
        {E::Logo, "y1", "0 in"},
        {E::Logo, "width", "1 in"},
        {E::Logo, "filename", ""},
        {E::SectionDefault, "x1", "0"},
        {E::SectionDefault, "y1", "0"},
        {E::SectionDefault, "x2", "0"},
        {E::SectionDefault, "y2", "0"},
        {E::SectionDefault, "width", "0.005 in"},
        {E::SectionDefault, "fontsize", "7 pt"},
        {E::SectionDefault, "enabled", "True"},
        {E::SectionDefault, "columntop", "1 in"},
        {E::SectionDefault, "columnlength", "6 in"},
        {E::SectionDefault, "range1", "30"},
        {E::SectionDefault, "range2", "35"},
        {E::SectionShape, "X1", ""},
        {E::SectionShape, "Y2", ""},
        {E::Header, "ScreenCaptionIndex", ""},
        {E::Header, "englishlabel", ""},
        {E::Header, "metriclabel", ""},
        {E::Header, "screenlabel", ""},
        {E::Header, "XCoord", ""},
        {E::Header, "YCoord", ""},
        {E::Header, "width", ""},
        {E::Header, "height", ""},
        {E::Header, "rightside", ""},
        {E::Header, "FontName", ""},
        {E::Header, "FontSize", ""},
        {E::Header, "FontBold", "False"},
        {E::Header, "centered", "left"},
        {E::Columns, "colstart", "0 in"},
        {E::Columns, "centercolumns", "1"},
        {E::Column, "columntype", nullptr},
        {E::Column, "visible", "True"},
        {E::Column, "position", nullptr},
        {E::Column, "width", "0"},
        {E::Column, "englishtitle", ""},
        {E::Column, "metrictitle", ""},
        {E::Column, "englishdescription", ""},
        {E::Column, "metricdescription", ""},
        {E::Column, "englishconvert", "1"},
        {E::Column, "metricconvert", "1"},
        {E::Column, "screentitle", nullptr},
        {E::Column, "titlefontsize", nullptr},
        {E::Column, "titlefontbold", "1"},
        {E::Column, "justify", "0"},
        {E::Column, "rotatetext", "0"},
        {E::Column, "printboundary", "0"},
        {E::Column, "sampleboundary", "0"},
        {E::Column, "drawgridlines", "0"},
        {E::Column, "showwater", "0"},
        {E::Column, "showwatertext", "0"},
        {E::Column, "drawleft", "0"},
        {E::Column, "drawright", "0"},
        {E::Column, "drawleftticksleft", "0"},
        {E::Column, "drawleftticksright", "0"},
        {E::Column, "drawleftlabels", "0"},
        {E::Column, "drawrightticksleft", "0"},
        {E::Column, "drawrightticksright", "0"},
        {E::Column, "drawrightlabels", "0"},
        {E::Column, "drawtop", "1"},
        {E::Column, "waterside", "0"},
        {E::Column, "watersize", "0.05 in"},
        {E::Column, "wateroffset", "0.15 in"},
        {E::Column, "shrinktext", "False"},
        {E::Column, "autocontinue", "True"},
        {E::Column, "fittooneline", "False"},
        {E::Column, "pipewidth", "0.15"},
        {E::Column, "showwellkey", "False"},
        {E::Column, "showwellkeywater", "False"},
        {E::Column, "defaultfontsize", "7 pt"},
        {E::Column, "defaultlinewidthl", "0.005 in"},
        {E::Column, "defaultlinewidthr", "0.005 in"},
        {E::Column, "defaultlinewidtht", "0.005 in"},
        {E::FontTag, "name", ""},
        {E::FontTag, "fontfamily", ""},
        {E::FontTag, "fontsize", "0"},
        {E::FontTag, "fontstyle", "0"},
        {E::FontTag, "fontcolor", ""},
        {E::FenceArea, "x1", nullptr},
        {E::FenceArea, "width", "0"},
        {E::FenceArea, "fontsize", "7 pt"},
        {E::FenceArea, "fontbold", "False"},
    };
    const TemplateFile bare = parse("<t><e/></t>");
    const xml::Element empty = bare.root().firstChild("e");
    for (const Case& c : cases) {
        const std::string expected = c.expected ? c.expected : "from the reader";
        // Where the table has its own default, an empty Variant is passed, so the expected text
        // can only have come from the table. Where it has none, the marker text must come back
        // unchanged.
        const Variant fallback = c.expected ? Variant() : Variant("from the reader");
        // A key missing from the table ends the test at once, so that a misspelt row is not
        // mistaken for a wrong default.
        ASSERT_NE(TemplateFile::findKey(c.kind, c.key), nullptr) << c.key;
        EXPECT_EQ(TemplateFile::read(c.kind, empty, c.key, fallback).toString(), expected)
            << c.key << " on an element without it";
        EXPECT_EQ(TemplateFile::read(c.kind, xml::Element(), c.key, fallback).toString(), expected)
            << c.key << " without the element";
    }
    // The tables hold no key that the cases above leave out of sight by accident.
    for (E kind : {E::Page, E::SymbolLegend, E::TextLegend, E::Column, E::Header, E::Footer,
                   E::SectionDefault, E::FontTag}) {
        // This is the reverse check: for these kinds, a key added to the table without a row above
        // fails the test. The remaining kinds are checked in one direction, from the rows to the
        // table.
        for (const auto& key : TemplateFile::keys(kind)) {
            bool listed = false;
            for (const Case& c : cases)
                listed = listed || (c.kind == kind && c.key == key.key);
            EXPECT_TRUE(listed) << key.key;
        }
    }
}

TEST(TemplateFileDefaults, ReadsWrittenValues) {
    // The values are chosen to sit on the edge of the rules: upper-case attribute names, "1" where
    // another element wants "true" and the reverse, blanks around a number, and two KeyTitle texts
    // of which one must win.
    const TemplateFile f = parse(R"(<T Template="true" Version="3.5b">
      <key PAPERSIZEDESIGN="LegalR"><sections><log enabled="1"/><top/></sections>
        <Text LabelType="KeyTitle" Label="first" Number="1"/>
        <Text LabelType="KeyTitle" Label="Key to Log" Number="A-1"/></key>
      <pagedefaults><footer enabled="true"/><figure enabled="1"/><sheet/><logo enabled="0"/>
      </pagedefaults>
      <columns centercolumns="true"><column><columntype> 3 </columntype></column></columns>
    </T>)");
    EXPECT_TRUE(TemplateFile::isBuiltIn(f.root()));
    EXPECT_DOUBLE_EQ(TemplateFile::version(f.root()), 3.5);
    // The number at the start with its fraction: no exponent, and never an overflow.
    struct Case {
        const char* text;
        double version;
    } cases[] = {{"1e999", 1}, {"3E2", 3}, {" 2.9x", 2.9}, {"", 0}, {"v3", 0}, {".5", 0.5}};
    for (const Case& c : cases) {
        const TemplateFile v = parse(std::string("<T Version=\"") + c.text + "\"/>");
        EXPECT_DOUBLE_EQ(TemplateFile::version(v.root()), c.version) << c.text;
    }
    // 400 nines lie far beyond the largest double, about 1.8e308, so no exact value is expected.
    // What matters is that the result still passes the version floor of 3 that the shipped
    // templates are held to below.
    const TemplateFile huge = parse("<T Version=\"" + std::string(400, '9') + "\"/>");
    EXPECT_GE(TemplateFile::version(huge.root()), 3);
    // attribute rule: the name is found in lower case
    EXPECT_EQ(TemplateFile::read(E::Page, f.page(0), "papersizedesign").toString(), "LegalR");
    // The name is returned in lower case, and one that is not known, such as "folio", becomes
    // "letter".
    EXPECT_EQ(TemplateFile::paperName("LegalR"), "legalr");
    EXPECT_EQ(TemplateFile::paperName("folio"), "letter");
    // a page item draws with "1" or no value, not with "true"
    EXPECT_FALSE(TemplateFile::pageDefaultEnabled(f.pageDefault("footer")));
    EXPECT_TRUE(TemplateFile::pageDefaultEnabled(f.pageDefault("figure")));
    EXPECT_TRUE(TemplateFile::pageDefaultEnabled(f.pageDefault("sheet")));
    EXPECT_FALSE(TemplateFile::pageDefaultEnabled(f.pageDefault("logo")));
    // a placed section the other way round
    EXPECT_FALSE(TemplateFile::placedSectionEnabled(TemplateFile::placedSection(f.page(0), "log")));
    // The top section has no enabled attribute and takes the table's default, which is true. The
    // log above carries "1", which a placed section does not accept as enabled.
    EXPECT_TRUE(TemplateFile::placedSectionEnabled(TemplateFile::placedSection(f.page(0), "top")));
    // "centercolumns" "true" does not centre; "1" or nothing does
    EXPECT_FALSE(TemplateFile::centerColumns(f.columns()));
    EXPECT_TRUE(TemplateFile::centerColumns(xml::Element()));
    EXPECT_EQ(TemplateFile::columnType(f.columns().firstChild("column")), 3);
    // the last KeyTitle counts
    ASSERT_TRUE(f.keyTitle());
    EXPECT_EQ(f.keyTitle()->label, "Key to Log");
    EXPECT_EQ(f.keyTitle()->number, "A-1");
    EXPECT_FALSE(parse("<t><key/></t>").keyTitle());
    // "Template" counts only as the exact lower-case "true"
    EXPECT_FALSE(TemplateFile::isBuiltIn(parse(R"(<t Template="True"/>)").root()));
}

TEST(TemplateFileValues, LengthsFontsAndAlignment) {
    // A number without a unit is taken as inches, and empty text is zero. Units are matched
    // without regard to letter case, may follow the number with no space, and have several
    // spellings. Pixels count 600 to the inch, twips 1440 and points 72, so "36 points" is half an
    // inch.
    const struct {
        const char* text;
        double inches;
    } lengths[] = {{"", 0},        {"1", 1},           {"0.15 in", 0.15}, {"2 inches", 2},
                   {"2.54 cm", 1}, {"25.4 mm", 1},     {"1440 twips", 1}, {"600 pixels", 1},
                   {"72 pt", 1},   {"36 points", 0.5}, {"7pt", 7.0 / 72}, {"1 IN", 1}};
    for (const auto& c : lengths)
        EXPECT_NEAR(TemplateFile::lengthInches(c.text), c.inches, 1e-9) << c.text;
    // The exception is caught by hand because its message is checked as well as its type, which
    // EXPECT_THROW alone would not do.
    try {
        TemplateFile::lengthInches("3 furlongs");
        ADD_FAILURE() << "an unknown unit was read";
    } catch (const vantrel::vb::Error& error) {
        EXPECT_STREQ(error.what(), "Unknown unit conversion");
    }
    // Here a bare number means points, unlike in lengthInches, where it means inches. A value with
    // another unit is converted through inches: 0.125 * 72 = 9.
    EXPECT_DOUBLE_EQ(TemplateFile::fontSizePoints("7"), 7);
    EXPECT_DOUBLE_EQ(TemplateFile::fontSizePoints("7 pt"), 7);
    EXPECT_DOUBLE_EQ(TemplateFile::fontSizePoints("0.125 in"), 9);

    // The text splits at a comma followed by a space into name, size and style, and the size stays
    // text. Bold is recognised inside a combined style such as BoldItalic.
    auto font = TemplateFile::font("Times, 10, BoldItalic");
    EXPECT_EQ(font.name, "Times");
    EXPECT_EQ(font.size, "10");
    EXPECT_TRUE(font.bold);
    font = TemplateFile::font("Courier,9,Bold"); // not separated by ", ": the defaults
    EXPECT_EQ(font.name, "Arial");
    EXPECT_EQ(font.size, "8");
    EXPECT_EQ(font.style, "Regular");
    EXPECT_FALSE(font.bold);

    // Older-looking Boolean and numeric values share the attribute with the words, so "1" and
    // "true" both mean centre and "2" means right. Letter case is ignored.
    const struct {
        const char* value;
        TemplateAlign align;
    } aligns[] = {{"left", TemplateAlign::Left},       {"false", TemplateAlign::Left},
                  {"0", TemplateAlign::Left},          {"Center", TemplateAlign::Center},
                  {"centered", TemplateAlign::Center}, {"true", TemplateAlign::Center},
                  {"1", TemplateAlign::Center},        {"RIGHT", TemplateAlign::Right},
                  {"2", TemplateAlign::Right}};
    for (const auto& c : aligns) {
        const TemplateFile f = parse(std::string("<t><header centered=\"") + c.value +
                                     "\" ScreenCaptionIndex=\" 4.5\"/></t>");
        const xml::Element header = f.root().firstChild("header");
        EXPECT_EQ(TemplateFile::headerAlignment(header), c.align) << c.value;
        EXPECT_EQ(TemplateFile::headerIndex(header), 4); // rounded half to even
    }
    // An index beyond any field reads as none, never as an overflow.
    for (const char* index : {"1e20", "-1e20", "1e999", "x"}) {
        // Header fields are numbered from 1, so 0 is free to mean that there is no field. Both
        // signs are tried, because either could leave the range of an int when converted.
        const TemplateFile f =
            parse(std::string("<t><header ScreenCaptionIndex=\"") + index + "\"/></t>");
        EXPECT_EQ(TemplateFile::headerIndex(f.root().firstChild("header")), 0) << index;
    }
}

TEST(TemplateFileColumns, DisplayedColumnsMatchKindsWithoutLetterCase) {
    // The columns stand in the file as kinds 1, 8 and 12, but the display list names 8, 1 and 12,
    // so a result in file order would fail. The fourth column has no numeric kind and the last
    // display name matches nothing; neither may reach the result.
    const TemplateFile f = parse(R"(<t><columns>
      <column><columntype>1</columntype><width>0.5 in</width></column>
      <column><columntype>8</columntype><width/></column>
      <column><columntype>12</columntype></column>
      <column><columntype>x</columntype></column>
      <displayed><displaycolumn>material description</displaycolumn>
        <displaycolumn>DEPTH</displaycolumn><displaycolumn>Custom Column 2</displaycolumn>
        <displaycolumn>No Such Column</displaycolumn></displayed></columns></t>)");
    const std::vector<xml::Element> printed = f.printedColumns();
    // Fatal, because the checks below index the first three entries. It also shows that the
    // unknown name is dropped and leaves no empty element in its place.
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(TemplateFile::columnType(printed[0]), 8);
    EXPECT_EQ(TemplateFile::columnType(printed[1]), 1);
    EXPECT_EQ(TemplateFile::columnType(printed[2]), 12);
    // an empty width and a missing width are both 0
    EXPECT_EQ(
        TemplateFile::lengthInches(TemplateFile::read(E::Column, printed[0], "width").toString()),
        0);
    EXPECT_EQ(
        TemplateFile::lengthInches(TemplateFile::read(E::Column, printed[2], "width").toString()),
        0);
    // a column without "titlefontbold" or "drawtop" gets a bold title and a top line; one
    // without "drawleft" no left line
    EXPECT_TRUE(TemplateFile::read(E::Column, printed[2], "titlefontbold").toBool());
    EXPECT_TRUE(TemplateFile::read(E::Column, printed[2], "drawtop").toBool());
    EXPECT_FALSE(TemplateFile::read(E::Column, printed[2], "drawleft").toBool());
}

TEST(TemplateFileRepair, RenamesKeyAndAppendsMissingSections) {
    xml::Document reference;
    // The tag inside the reference's fonttags would show up if that section were appended, but the
    // template already has a fonttags below its page, and one at any depth is enough.
    ASSERT_TRUE(reference.loadString(R"(<ref><fence><sections/></fence><fonttags><tag name="b"/>
      </fonttags><headers/><columns colstart="0 in"/></ref>)"));
    xml::Document templ;
    ASSERT_TRUE(templ.loadString(R"(<t><Key/><page><fonttags/></page></t>)"));
    TemplateFile::Repair repair = TemplateFile::repair(templ, reference);
    EXPECT_TRUE(repair.renamedKey);
    // The list follows the order of the sections in the reference, and fonttags is absent from it.
    // The new sections land behind the existing children, so page stays at index 1 and fence comes
    // at 2.
    EXPECT_EQ(repair.appended, (std::vector<std::string>{"fence", "headers", "columns"}));
    const xml::Element root = templ.root();
    EXPECT_EQ(root.child(0).tag(), "key");
    EXPECT_EQ(root.child(2).tag(), "fence");
    EXPECT_EQ(root.child(3).tag(), "headers");
    EXPECT_EQ(root.child(4).tag(), "columns");
    // Attributes and nested elements must come along with an appended section; an empty element
    // with the right tag would not do. The nested sections element is checked the same way on the
    // next line.
    EXPECT_EQ(root.child(4).attribute("colstart"), "0 in");
    EXPECT_TRUE(root.child(2).firstChild("sections"));
    // a second repair finds everything
    EXPECT_FALSE(TemplateFile::repair(templ, reference).changed());

    // both spellings: nothing renamed; a deep fence counts as present
    ASSERT_TRUE(templ.loadString(R"(<t><key/><Key/><a><fence/></a></t>)"));
    // The third argument limits which sections are looked for. Without it, the headers and columns
    // that this template lacks would be appended and the repair would count as a change.
    repair = TemplateFile::repair(templ, reference, std::vector<std::string_view>{"fence"});
    EXPECT_FALSE(repair.changed());
    EXPECT_EQ(templ.root().child(1).tag(), "Key");

    // without a readable reference nothing is appended
    ASSERT_TRUE(templ.loadString("<t/>"));
    // The bare root lacks all the sections, so an unchanged result comes from the empty reference
    // and not from a template that was already complete.
    EXPECT_FALSE(TemplateFile::repair(templ, xml::Document()).changed());
}

TEST(TemplateFileDefaults, PlacedSectionsFallBackOnTheirDefaults) {
    const TemplateFile f = parse(R"(<t><firstpage><sections><log x1="1 in" fontsize=" "/>
      </sections></firstpage><sectiondefaults><log x1="0.5 in" x2="8 in" fontsize="8 pt"/>
      </sectiondefaults></t>)");
    // The value is sought in three steps: the placed section, then the section default, then the
    // key table. Thus x1 keeps its own "1 in", x2 comes from the default's "8 in", and width,
    // written in neither, is the table's "0.005 in". A blank fontsize counts as missing and moves
    // on to "8 pt".
    const xml::Element placed = TemplateFile::placedSection(f.page(1), "log");
    const xml::Element def = f.sectionDefault("log");
    EXPECT_EQ(TemplateFile::placedValue(placed, def, "x1").toString(), "1 in");
    EXPECT_EQ(TemplateFile::placedValue(placed, def, "x2").toString(), "8 in");
    EXPECT_EQ(TemplateFile::placedValue(placed, def, "fontsize").toString(), "8 pt");
    EXPECT_EQ(TemplateFile::placedValue(placed, def, "width").toString(), "0.005 in");
    EXPECT_EQ(TemplateFile::placedValue(placed, def, "y1").toString(), "0");
}

TEST(TemplateFileDefaults, FenceAreas) {
    using Rect = std::array<double, 4>;
    // The four doubles are compared exactly, so a default worked out by arithmetic could fail here
    // by its last bit even if it prints the same.
    EXPECT_EQ(TemplateFile::fenceAreaDefault("TitleBlock"), (Rect{7.1, 7, 10.3, 8}));
    EXPECT_EQ(TemplateFile::fenceAreaDefault("boreholeinfo"), (Rect{0.7, 7, 3.9, 8}));
    EXPECT_EQ(TemplateFile::fenceAreaDefault("sectioninfo"), (Rect{0.7, 7, 3.9, 8}));
    EXPECT_EQ(TemplateFile::fenceAreaDefault("log"), (Rect{0.7, 0.75, 10.3, 6.75}));
}

// The shipped templates: well-formed, current, stock, and holding every key the print driver
// reads.
class ShippedTemplate : public ::testing::TestWithParam<std::string> {};

namespace {

// A missing element ends this helper alone, because a fatal assertion returns from the function it
// stands in; the calling test carries on with its next element. The skip list names keys that the
// table holds but this particular element need not carry.
void expectKeys(E kind, const xml::Element& element, const std::string& where,
                const std::vector<std::string_view>& skip = {}) {
    ASSERT_TRUE(element) << where;
    for (const auto& key : TemplateFile::keys(kind)) {
        if (std::find(skip.begin(), skip.end(), key.key) != skip.end())
            continue;
        // Child keys may lie at any depth below the element, as the child rule reads them. Other
        // keys are looked up as attributes by the spelling in the table.
        const bool present = key.rule == ReadingRule::Child
                                 ? static_cast<bool>(element.findDescendant(key.key))
                                 : element.hasAttribute(key.key);
        EXPECT_TRUE(present) << where << ": " << key.key;
    }
}

// No child with the tag means nothing to check, and that passes. A caller that needs at least one
// has to assert it separately.
void expectChildren(E kind, const xml::Element& parent, std::string_view tag,
                    const std::string& where) {
    for (int i = 0; i < parent.childCount(tag); ++i)
        expectKeys(kind, parent.child(tag, i), where + "/" + std::string(tag));
}

} // namespace

TEST_P(ShippedTemplate, LoadsWithEveryKey) {
    const std::filesystem::path path = repoRoot() / GetParam();
    // The outside check of well-formedness is an extra that depends on the tool; the loading below
    // is tested either way.
    if (t::needTool("xmllint")) {
        const t::ToolResult lint = t::runTool({"xmllint", "--noout", path.string()});
        EXPECT_EQ(lint.exitCode, 0) << lint.out;
    }
    TemplateFile f;
    ASSERT_TRUE(f.load(path)) << path;
    // The reference template supplies sections for repairs and is not a printable page layout, so
    // the checks of version, pages, page items and header fields are passed over for it. Those on
    // columns, font tags and fence areas apply to all.
    const bool reference = path.filename() == "convert.tpl";
    if (!reference) {
        EXPECT_TRUE(TemplateFile::isBuiltIn(f.root()));
        EXPECT_GE(TemplateFile::version(f.root()), 3);
        // Sheet 0 is the key page, and it alone must carry the title, figure and spacebetween
        // keys.
        for (int sheet = 0; sheet <= 2; ++sheet) {
            const xml::Element page = f.page(sheet);
            const std::string where(TemplateFile::pageTag(sheet));
            expectKeys(E::Page, page, where,
                       sheet == 0
                           ? std::vector<std::string_view>{}
                           : std::vector<std::string_view>{"title", "figure", "spacebetween"});
            const xml::Element sections = page.firstChild("sections");
            for (int i = 0; i < sections.childCount(); ++i) {
                const xml::Element placed = sections.child(i);
                // Each placed section needs a default of the same tag, because values left out at
                // the place are looked up there. The column keys are demanded for the log section
                // and skipped for the others.
                ASSERT_TRUE(f.sectionDefault(placed.tag())) << placed.tag();
                expectKeys(E::PlacedSection, placed, where + "/" + placed.tag(),
                           placed.tag() == "log"
                               ? std::vector<std::string_view>{}
                               : std::vector<std::string_view>{"columntop", "columnlength"});
            }
            ASSERT_TRUE(TemplateFile::placedSection(page, "log")) << where;
            for (const char* shape : {"roundbox", "squarebox", "line"})
                expectChildren(E::PageShape, page, shape, where);
            expectChildren(E::PageText, page, "text", where);
            for (int i = 0; i < page.childCount("symbollegend"); ++i) {
                const xml::Element legend = page.child("symbollegend", i);
                expectKeys(E::SymbolLegend, legend, where + "/symbollegend");
                // A legend without its font element fails here, since the helper asserts that the
                // element exists. Items may be absent, as they go through the helper that accepts
                // none.
                expectKeys(E::SymbolLegendFont, legend.firstChild("titlefont"), "titlefont");
                expectChildren(E::SymbolLegendItem, legend, "item", "symbollegend");
            }
            for (int i = 0; i < page.childCount("textbox"); ++i) {
                const xml::Element legend = page.child("textbox", i);
                expectKeys(E::TextLegend, legend, where + "/textbox");
                for (const char* font : {"titlefont", "boxfont", "descriptionfont"})
                    expectKeys(E::TextLegendFont, legend.firstChild(font), font);
                expectChildren(E::TextLegendItem, legend, "item", "textbox");
            }
        }
        ASSERT_TRUE(f.keyTitle());
        EXPECT_FALSE(f.keyTitle()->label.empty());
        expectKeys(E::Footer, f.pageDefault("footer"), "footer");
        expectKeys(E::Figure, f.pageDefault("figure"), "figure");
        expectKeys(E::Sheet, f.pageDefault("sheet"), "sheet");
        expectKeys(E::Logo, f.pageDefault("logo"), "logo");

        // Collects the field index of the headers in all three sections, because the fields are
        // spread over them and must be complete only when taken together.
        std::vector<int> fields;
        for (const char* name : {"top", "headers", "log"}) {
            const xml::Element section = f.sectionDefault(name);
            expectKeys(E::SectionDefault, section, name,
                       std::string(name) == "log"
                           ? std::vector<std::string_view>{}
                           : std::vector<std::string_view>{"columntop", "columnlength", "range1",
                                                           "range2"});
            expectChildren(E::SectionShape, section, "roundbox", name);
            expectChildren(E::SectionShape, section, "line", name);
            for (const xml::Element& header : TemplateFile::headers(section)) {
                expectKeys(E::Header, header, std::string(name) + "/header");
                fields.push_back(TemplateFile::headerIndex(header));
            }
        }
        std::sort(fields.begin(), fields.end());
        // After sorting, the indexes must be exactly 1 to 18. A field used twice, one left out, or
        // an unreadable index, which reads as 0, would each break the match.
        std::vector<int> all(18);
        std::iota(all.begin(), all.end(), 1);
        EXPECT_EQ(fields, all) << "every header field once";
        // the sheet ranges are plain numbers
        EXPECT_TRUE(
            TemplateFile::read(E::SectionDefault, f.sectionDefault("log"), "range1").isNumber());
    }
    expectKeys(E::Columns, f.columns(), "columns");
    std::vector<int> kinds;
    for (int i = 0; i < f.columns().childCount("column"); ++i) {
        const xml::Element column = f.columns().child("column", i);
        expectKeys(E::Column, column, "column");
        // Kinds are gathered in file order and, unlike the header fields, are not sorted before
        // the comparison below. The columns of a template must therefore stand in the order 0 to
        // 19, each kind once.
        kinds.push_back(TemplateFile::columnType(column));
        // every length of a column reads
        for (const char* length : {"width", "watersize", "wateroffset", "defaultfontsize",
                                   "defaultlinewidthl", "defaultlinewidthr", "defaultlinewidtht"})
            EXPECT_NO_THROW(TemplateFile::lengthInches(
                TemplateFile::read(E::Column, column, length).toString()));
    }
    std::vector<int> everyKind(20);
    std::iota(everyKind.begin(), everyKind.end(), 0);
    EXPECT_EQ(kinds, everyKind);
    // An unknown display name is dropped from the printed columns, so equal sizes mean that each
    // listed name found its column. The next check rules out the case where both lists are empty.
    EXPECT_EQ(f.printedColumns().size(), f.displayedColumns().size());
    EXPECT_FALSE(f.displayedColumns().empty());

    const xml::Element fonttags = f.root().firstChild("fonttags");
    ASSERT_TRUE(fonttags);
    expectChildren(E::FontTag, fonttags, "tag", "fonttags");
    const xml::Element areas = f.root().firstChild("fence").firstChild("sections");
    // Fatal, so that a missing fence or sections element stops the test here; the loop below would
    // otherwise have nothing to check and pass.
    ASSERT_EQ(areas.childCount(), 4);
    for (int i = 0; i < areas.childCount(); ++i)
        expectKeys(E::FenceArea, areas.child(i), "fence/" + areas.child(i).tag());
    if (reference) {
        EXPECT_TRUE(f.root().firstChild("headers"));
    }
}

// Paths are relative to the source tree, and each becomes a test of its own. The last one takes
// the reference branch. A new template has to be added here, and also to the width test below if
// its columns should fill the log.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedTemplate,
                         ::testing::Values("templates/Boring Log.tpl",
                                           "templates/Boring Log with Well.tpl",
                                           "templates/Boring Log Metric.tpl",
                                           "resources/convert.tpl"));

TEST(ShippedTemplates, WidthsFillTheLogSection) {
    for (const char* name : {"Boring Log", "Boring Log with Well", "Boring Log Metric"}) {
        TemplateFile f;
        ASSERT_TRUE(f.load(repoRoot() / "templates" / (std::string(name) + ".tpl")));
        // Only displayed columns are added up, since hidden ones take no room on the page. The sum
        // must equal x2 minus x1 of the log section: with x1 at 0.5 in and x2 at 8 in, the widths
        // have to come to 7.5 in. The tolerance allows for rounding in the written decimals.
        double total = 0;
        for (const xml::Element& column : f.printedColumns())
            total += TemplateFile::lengthInches(
                TemplateFile::read(E::Column, column, "width").toString());
        const xml::Element log = f.sectionDefault("log");
        const double available =
            TemplateFile::lengthInches(
                TemplateFile::read(E::SectionDefault, log, "x2").toString()) -
            TemplateFile::lengthInches(TemplateFile::read(E::SectionDefault, log, "x1").toString());
        EXPECT_NEAR(total, available, 0.001) << name;
    }
}
