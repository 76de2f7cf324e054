/*
 * Checks how modXML reads attributes and tags as typed values, finds nodes, builds legend nodes
 * and keeps the settings file. Most tests parse a short text, run one lookup and compare the
 * result through describe(). Attribute lookups turn texts into numbers and bools, while tag
 * lookups convert only bools, and the tables hold that difference in place. The Settings tests
 * work on the file named by modVantrel::settingsFile, where entries of one name are told apart by
 * position.
 */
#include "CoreTestEnv.h"
#include "core/modXML.h"

using namespace vantrel;
using vantrel::test::CoreTest;

namespace {

// The document goes out of scope on return, so the tests count on an Element keeping its tree
// alive. A text that does not parse fails the test but does not stop it.
xml::Element parse(const std::string& text) {
    xml::Document doc;
    EXPECT_TRUE(doc.loadString(text).ok()) << text;
    return doc.root();
}

// Puts the type before the value, so that the number 7 and the text "7" do not pass for the same.
std::string describe(const Variant& v) {
    if (v.isBool())
        return std::string("bool:") + (v.boolValue() ? "true" : "false");
    if (v.isNumber())
        return "number:" + v.toString();
    if (v.isText())
        return "text:" + v.text();
    return "empty";
}

} // namespace

TEST(SearchForAttribute, ConvertsAsTheReadersRelyOn) {
    struct Case {
        const char* xml;
        const char* name;
        Variant defaultValue;
        const char* expected;
    };
    // With the name as written, the value is trimmed before it is converted, so " true " becomes a
    // bool; "True" stays text because only lower case counts. A value of blanks is as good as
    // missing, so XCoord="  " passes on to xcoord. Defaults are converted in the same way: "0"
    // comes back as a number.
    const Case cases[] = {
        {R"(<a x="5.50"/>)", "x", "", "number:5.5"},
        {R"(<a x=" 12 "/>)", "x", "", "number:12"},
        {R"(<a x="007"/>)", "x", "", "number:7"},
        {R"(<a x="1E3"/>)", "x", "", "number:1000"},
        {R"(<a x="true"/>)", "x", "", "bool:true"},
        {R"(<a x="false"/>)", "x", "", "bool:false"},
        {R"(<a x="True"/>)", "x", "", "text:True"},
        {R"(<a x=" true "/>)", "x", "", "bool:true"},
        {R"(<a x="12 ft"/>)", "x", "", "text:12 ft"},
        {R"(<a x="  Arial  "/>)", "x", "", "text:Arial"},
        // The name as written, then lower case, then upper case; the last two untrimmed.
        {R"(<a xcoord="3"/>)", "XCoord", "", "number:3"},
        {R"(<a XCOORD="4"/>)", "XCoord", "", "number:4"},
        {R"(<a XCoord="1" xcoord="2"/>)", "XCoord", "", "number:1"},
        {R"(<a XCoord="  " xcoord="2"/>)", "XCoord", "", "number:2"},
        {R"(<a xcoord=" left "/>)", "XCoord", "", "text: left "},
        // Missing or empty: the default, converted.
        {R"(<a/>)", "x", "0", "number:0"},
        {R"(<a x=""/>)", "x", "true", "bool:true"},
        {R"(<a/>)", "x", "left", "text:left"},
        {R"(<a/>)", "x", 8.0, "number:8"},
        {R"(<a/>)", "x", "", "text:"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(modXML::searchForAttribute(parse(c.xml), c.name, c.defaultValue)),
                  c.expected)
            << c.xml << " " << c.name;
}

TEST(SearchForAttribute, NullElementGivesTheDefaultUnconverted) {
    // Without an element the default comes back just as it was given: "0" stays text here, while
    // an element lacking the attribute turns it into a number.
    EXPECT_EQ(describe(modXML::searchForAttribute(xml::Element(), "x", "0")), "text:0");
    EXPECT_EQ(describe(modXML::searchForAttribute(xml::Element(), "x", "true")), "text:true");
}

TEST(SearchForTag, ReadsTheFirstDescendant) {
    xml::Element root = parse(R"(<r><a><flag>true</flag><n>12</n></a><n>13</n><e/>
        <deep><x><y>inner</y></x></deep><y>outer</y></r>)");
    struct Case {
        const char* tag;
        Variant defaultValue;
        const char* expected;
    };
    // The first match in document order wins, however deep it lies: "y" gives the inner one, which
    // comes before the outer. "12" stays text. The empty tag "e" exists, so it gives an empty text
    // and not its default.
    const Case cases[] = {
        {"flag", "", "bool:true"},    {"n", "", "text:12"},       {"e", "d", "text:"},
        {"y", "", "text:inner"},      {"missing", "7", "text:7"}, {"missing", "true", "text:true"},
        {"missing", 3.0, "number:3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(modXML::searchForTag(root, c.tag, c.defaultValue)), c.expected) << c.tag;
    EXPECT_EQ(describe(modXML::searchForTag(xml::Element(), "n", "x")), "text:x");
    // The element itself is not searched.
    EXPECT_EQ(describe(modXML::searchForTag(root, "r", "no")), "text:no");
    // An index of the tags below the element finds the same, depth first.
    const modXML::TagIndex index(root);
    // The same table runs against the index, so a change to one of the two lookups that the other
    // does not follow will fail here.
    for (const Case& c : cases)
        EXPECT_EQ(describe(index.searchForTag(c.tag, c.defaultValue)), c.expected) << c.tag;
    EXPECT_EQ(describe(modXML::TagIndex(xml::Element()).searchForTag("n", "x")), "text:x");
    EXPECT_EQ(describe(index.searchForTag("r", "no")), "text:no");
}

TEST(ModXml, ReturnChildAndWellCompletion) {
    xml::Element root = parse(R"(<Dataset><Header/><Layers><Well_Completion id="1"/></Layers>
        <Well_Completion id="2"/></Dataset>)");
    // The node with id 1 lies deeper than the one with id 2 but comes first in the text, so the
    // search goes down before it goes on to the next sibling.
    EXPECT_EQ(modXML::returnChild(root, "Well_Completion").attribute("id"), "1");
    EXPECT_EQ(modXML::getWellCompletionNode(root).attribute("id"), "1");
    EXPECT_FALSE(modXML::returnChild(root, "Dataset"));
    EXPECT_FALSE(modXML::returnChild(xml::Element(), "x"));
}

TEST(ModXml, HeaderValueTakesTheLastMatch) {
    // The index is compared as a number, so "08" and "8" both match 8 and the later one gives
    // "second". An index that is no number is passed over without spoiling the rest.
    xml::Element log = parse(R"(<Dataset><Header>
        <Data Index="4" Value="B-1"/><Data Index="08" Value="first"/>
        <Data Index="8" Value="second"/><Data Index="x" Value="bad"/></Header></Dataset>)");
    EXPECT_EQ(modXML::getHeaderValue(log, 4, "d"), "B-1");
    EXPECT_EQ(modXML::getHeaderValue(log, 8, "d"), "second");
    EXPECT_EQ(modXML::getHeaderValue(log, 9, "d"), "d");
    EXPECT_EQ(modXML::getHeaderValue(parse("<Dataset/>"), 4, "none"), "none");
    EXPECT_EQ(modXML::getHeaderValue(xml::Element(), 4, "none"), "none");
}

TEST(ModXml, LegendNodesAreFreeStanding) {
    xml::Element node =
        modXML::newLegendNode("1", "2", "3", "4", "5", "6", "7", "8", "Key", "true", "9", "");
    EXPECT_EQ(node.tag(), "symbollegend");
    ASSERT_EQ(node.attributeCount(), 11);
    EXPECT_EQ(node.attributeName(0), "x1");
    EXPECT_EQ(node.attributeName(10), "type");
    // Without a parent the node can be put into whichever document the caller chooses.
    EXPECT_FALSE(node.parent());
    xml::Element font = node.firstChild("titlefont");
    EXPECT_EQ(font.attribute("bold"), "true");
    EXPECT_EQ(font.attribute("underlined"), "false");
    EXPECT_TRUE(font.hasAttribute("fontsize"));
    xml::Element item = modXML::newLegendItemNode("material", "SP", "Sand");
    EXPECT_EQ(item.toString().find("<item"), 0u);
    EXPECT_EQ(item.attribute("description"), "Sand");
}

class Settings : public CoreTest {};

TEST_F(Settings, MissingFileGivesTheDefaultAndIsCreatedOnSave) {
    // A missing file is no error: the caller gets a list holding just the default, so front() is
    // always possible here, and nothing is reported.
    EXPECT_EQ(modXML::getSettingXML("mru", "file", ""), std::vector<std::string>{""});
    // Position 2 is saved while nothing exists yet, so the places 0 and 1 are filled with empty
    // entries to keep it third.
    EXPECT_TRUE(modXML::saveSettingXML("mru", "file", 2, "/c.vtl"));
    EXPECT_EQ(modXML::getSettingXML("mru", "file", ""),
              (std::vector<std::string>{"", "", "/c.vtl"}));
    // Saving at 0 replaces the empty entry and pushes nothing along: /c.vtl is still at position 2
    // afterwards.
    EXPECT_TRUE(modXML::saveSettingXML("mru", "file", 0, "/a.vtl"));
    // An XML reader turns a plain CR LF into LF, so the carriage return has to be written in
    // escaped form to come back unchanged.
    EXPECT_TRUE(modXML::saveSettingXML("defaults", "bittypes", 0, "soil bit\r\nrock bit"));
    EXPECT_EQ(modXML::getSettingXML("mru", "file", ""),
              (std::vector<std::string>{"/a.vtl", "", "/c.vtl"}));
    EXPECT_EQ(modXML::getSettingXML("defaults", "bittypes", "x").front(), "soil bit\r\nrock bit");
    EXPECT_TRUE(reports.empty());
}

TEST_F(Settings, BrokenFileIsNeverOverwritten) {
    std::filesystem::create_directories(
        std::filesystem::path(modVantrel::settingsFile).parent_path());
    // The last tag lacks its closing bracket, so the file as a whole is refused; the entry that
    // could still be seen in it is not used.
    const std::string broken = "<settings><mru><file>/a.vtl</file></mru";
    test::writeFile(modVantrel::settingsFile, broken);
    EXPECT_EQ(modXML::getSettingXML("mru", "file", "dflt"), std::vector<std::string>{"dflt"});
    // Saving would mean writing a new file over settings the user might still rescue, so it gives
    // up, returns false and leaves every byte as it was.
    EXPECT_FALSE(modXML::saveSettingXML("mru", "file", 0, "/b.vtl"));
    EXPECT_EQ(test::readFile(modVantrel::settingsFile), broken);
    // The read before it failed without a word; just the failed save makes a report.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].source, "Vantrel.modXML.saveSettingXML");
}

TEST(modXML, NormalizedTextIsWhatTheTolerantLookupGives) {
    // The reader's own lookup converts values it found itself: it must match the attribute
    // lookup's conversion for every kind of text, plain whole numbers taking a shortcut.
    for (const char* value :
         {"255",  "0",   "16777215", "123456789", "1234567890", "007",   "0.0",  "12.50",
          "-3",   "+4",  "1e3",      "&H10",      "true",       "false", "True", "medium dense",
          "4 ft", " 12", "12 ",      "1,000",     "",           "."}) {
        auto e = vantrel::xml::Element::create("Data");
        // An empty text is tested as a missing attribute, which leads the lookup to its empty
        // default.
        if (*value)
            e.setAttribute("Top", value);
        // The expected text is worked out by the lookup and not written down, so a new rule there
        // fails here until normalizedText follows. For "007" both must give "7", and for "12.50"
        // both must give "12.5".
        EXPECT_EQ(vantrel::modXML::normalizedText(value),
                  vantrel::modXML::searchForAttribute(e, "Top", std::string()).toString())
            << "value \"" << value << "\"";
    }
}
