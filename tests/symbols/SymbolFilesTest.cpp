// The symbol and pattern files: reading, bad input, the user's own file and the combined files.
#include "SymbolTestSupport.h"
#include "core/Folders.h"
#include "core/Strings.h"
#include "core/Vb.h"
#include "core/modVantrel.h"
#include "platform/xml/XmlDocument.h"
#include "symbols/CombinedFiles.h"
#include "symbols/FileCache.h"
#include "symbols/HatchPatternFile.h"
#include "symbols/HatchType.h"
#include "symbols/SymbolFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace vantrel {
namespace {
using namespace symbols;
using test::entry;
using test::readFile;
using test::SymbolFolder;

// The reader looks below the root at any level: GW sits inside a group and CL directly under the
// root, and they come back in document order. The same holds for layers, since GW's second hatch
// is wrapped in its own element and still lands behind the first in the same list.
TEST(SymbolFileRead, EntriesAtAnyDepthWithTheirLayersInOrder) {
    const auto entries = SymbolFile::readString(
        "<materials><group><material><id>GW</id><description>Gravel</description>"
        "<onkey>1</onkey><inuscs>1</inuscs><from>std</from>"
        "<hatch><type>solid</type><location>left</location><color>255</color>"
        "<thickness>2</thickness><spacing>6</spacing></hatch>"
        "<layers><hatch><type>x</type></hatch></layers></material></group>"
        "<material><id>CL</id><onkey>0</onkey></material></materials>",
        SymbolKind::Material);
    // The size is asserted, not just expected, because the indexing below would run past the end
    // of a shorter list and take the whole test program down.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].id, "GW");
    EXPECT_EQ(entries[0].description, "Gravel");
    EXPECT_TRUE(entries[0].onKey);
    EXPECT_TRUE(entries[0].inUscs);
    EXPECT_EQ(entries[0].from, "std");
    ASSERT_EQ(entries[0].layers.size(), 2u);
    EXPECT_EQ(entries[0].layers[0].type, "solid");
    EXPECT_EQ(entries[0].layers[0].location, "left");
    EXPECT_EQ(entries[0].layers[0].color, "255");
    EXPECT_EQ(entries[0].layers[0].thickness, "2");
    EXPECT_EQ(entries[0].layers[0].spacing, "6");
    EXPECT_EQ(entries[0].layers[1].type, "x");
    EXPECT_EQ(entries[1].id, "CL");
    EXPECT_FALSE(entries[1].onKey);
    EXPECT_TRUE(entries[1].layers.empty()); // the next entry's layers are not this one's
}

// Each of the four files fails in its own way: it is absent, has no content, ends before its tags
// are closed, or begins with a zero byte. A caller sees the same empty list each time, so it needs
// no separate handling for an unreadable file.
TEST(SymbolFileRead, BadInputGivesNoEntriesAndBadEntriesAreSkipped) {
    SymbolFolder folder;
    folder.write("empty.xml", "");
    folder.write("broken.xml", "<materials><material><id>GW</id>");
    // The length is passed because the literal begins with a zero byte; built from the bare
    // pointer, the string would end there and this case would only repeat the empty file. Eight
    // counts the seven bytes written plus the literal's own terminator.
    folder.write("binary.xml", std::string("\0\1\2\3<<<", 8));
    for (const char* name : {"missing.xml", "empty.xml", "broken.xml", "binary.xml"})
        EXPECT_TRUE(SymbolFile::read(folder / name, SymbolKind::Material).empty()) << name;
    // entries without an id are left out; those around them still count
    const auto entries = SymbolFile::readString(
        "<materials>" + entry("material", "A", {{"solid", "", "0"}}) +
            "<material><description>no id</description></material><material><id></id></material>" +
            "<material><id>B</id><hatch><location>left</location></hatch></material>" +
            entry("sampler", "S", {}) + "</materials>",
        SymbolKind::Material);
    // Five elements go in and two come out. The entry with no id and the one whose id element is
    // empty are dropped, and the sampler is passed over because the call asks for materials.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].id, "A");
    EXPECT_EQ(entries[1].id, "B");
    EXPECT_EQ(entries[1].layers.at(0).type, ""); // a layer without a type draws nothing
}

// Follows one user file through its life: two new entries, a rename in place, a removal, and a
// removal that finds nothing. The file is read back after the changes, so the checks are on what
// reached the disk and not on the entries in memory.
TEST(UserSymbols, AddReplaceAndRemoveKeepTheOthers) {
    SymbolFolder folder;
    const auto user = folder / "materials_user.xml";
    SymbolEntry a{"Rip", "Riprap", true, false, "user", {{"rip", "whole", "0", "", ""}}};
    SymbolEntry b{"Slag", "Slag", false, false, "user", {{"solid", "", "", "", ""}}};
    // Nothing has put a user file in the folder yet, so the first save has to create it; the
    // second must then keep what the first one wrote.
    ASSERT_TRUE(SymbolFile::saveUserEntry(user, SymbolKind::Material, a, ""));
    ASSERT_TRUE(SymbolFile::saveUserEntry(user, SymbolKind::Material, b, ""));
    auto entries = SymbolFile::read(user, SymbolKind::Material);
    ASSERT_EQ(entries.size(), 2u);
    // every layer is written with its type, location and colour
    EXPECT_EQ(entries[1].layers[0].location, "whole");
    // Slag's layer names only its type, so this colour and the location above were filled in on
    // the way to the file.
    EXPECT_EQ(entries[1].layers[0].color, "0");

    a.description = "Riprap, changed";
    a.id = "RIPRAP";
    // The last argument is the id the entry had before, and the entry itself carries the new one.
    // The old id is matched without regard to case: "rip" finds "Rip", which becomes "RIPRAP"
    // while the count stays at two.
    ASSERT_TRUE(SymbolFile::saveUserEntry(user, SymbolKind::Material, a, "rip"));
    entries = SymbolFile::read(user, SymbolKind::Material);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].id, "RIPRAP"); // in the place of the old one
    EXPECT_EQ(entries[0].description, "Riprap, changed");

    // Removal ignores case as well, so "riprap" takes out "RIPRAP" and leaves Slag alone.
    ASSERT_TRUE(SymbolFile::removeUserEntry(user, SymbolKind::Material, "riprap"));
    entries = SymbolFile::read(user, SymbolKind::Material);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].id, "Slag");
    // An id that is not there gives false, so a caller can tell a removal from a call that changed
    // nothing.
    EXPECT_FALSE(SymbolFile::removeUserEntry(user, SymbolKind::Material, "nothing"));
    // A second parser judges the file after all the edits, since reading it back with the
    // program's own reader would not show markup that only this reader accepts. The check runs
    // only where the tool is to be had.
    if (test::needTool("xmllint")) {
        EXPECT_EQ(test::runTool({"xmllint", "--noout", user.string()}).exitCode, 0);
    }
}

// A symbol saved under an id the user already has replaces that symbol too, so that a renamed
// symbol never leaves two entries of one id behind.
TEST(UserSymbols, SavingUnderAnIdOfTheUsersLeavesOneEntryOfIt) {
    SymbolFolder folder;
    const auto user = folder / "materials_user.xml";
    SymbolEntry a{"Rip", "Riprap", false, false, "user", {{"rip", "whole", "0", "", ""}}};
    SymbolEntry b{"Slag", "Slag", false, false, "user", {{"solid", "whole", "0", "", ""}}};
    ASSERT_TRUE(SymbolFile::saveUserEntry(user, SymbolKind::Material, a, ""));
    ASSERT_TRUE(SymbolFile::saveUserEntry(user, SymbolKind::Material, b, ""));
    // The rename now runs into the other entry: "rip" is the entry being replaced and "SLAG"
    // matches the existing "Slag" but for case. Both give way to the one saved, so two entries
    // become one, and its description is Riprap's.
    a.id = "SLAG";
    ASSERT_TRUE(SymbolFile::saveUserEntry(user, SymbolKind::Material, a, "rip"));
    auto entries = SymbolFile::read(user, SymbolKind::Material);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].id, "SLAG");
    EXPECT_EQ(entries[0].description, "Riprap");
    b.description = "Slag, again";
    // No former id is named here, yet "Slag" still meets the stored "SLAG" and takes its place. A
    // clash of ids is therefore settled on every save, not only on a rename.
    ASSERT_TRUE(SymbolFile::saveUserEntry(user, SymbolKind::Material, b, ""));
    entries = SymbolFile::read(user, SymbolKind::Material);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].description, "Slag, again");
}

// Saving one entry means keeping the others, which needs the present file to be readable. When it
// is not, the save must give up before it writes, or the user's remaining symbols would be lost
// with the damaged markup.
TEST(UserSymbols, ABrokenUserFileIsNeverOverwritten) {
    SymbolFolder folder;
    const std::string broken = "<materials><material><id>Mine</id>";
    folder.write("materials_user.xml", broken);
    std::string error;
    SymbolEntry e{"New", "", false, false, "user", {}};
    EXPECT_FALSE(SymbolFile::saveUserEntry(folder / "materials_user.xml", SymbolKind::Material, e,
                                           "", &error));
    // The reason comes back through the optional last argument, which the other saves in these
    // tests leave out; the return value alone says that the save failed.
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(readFile(folder / "materials_user.xml"), broken);
}

// Pattern "a" sets every attribute and "b" sets values that cannot be read, so the two together
// show the parsed values and the fallbacks. The root's attributes are named line widths, which
// patterns and elements refer to by name.
TEST(PatternFileRead, AttributesElementsAndDefaults) {
    const auto file = HatchPatternFile::readString(
        R"(<hatch thin="0.5 pt" heavy="1 mm">)"
        R"(<a description="A" defaultsize="0.25" defaultfill="TRUE" defaultwidth="thin" pointsize="0.02" rotate="45 deg">)"
        "<shape fill=\"false\">0,0\r\n1,0\r\n1,1</shape><line "
        "width=\"Heavy\">0,0\r\n1,1\r\n2,2\r\n3,3</line>"
        "<point>0.5,0.5\r\n0.7,0.7</point><other>1,1</other></a>"
        R"(<b defaultsize="x" pointsize="" rotate=""><line>0,0,1,1</line><shape>0,0
1,0
1,1</shape></b>)"
        "<a><point>0,0</point></a></hatch>");
    // Both patterns named "a" stay in the list, which is why it holds three, but a lookup by name
    // returns the first of them.
    ASSERT_EQ(file.patterns().size(), 3u);
    const HatchPattern* a = file.find("a");
    ASSERT_NE(a, nullptr);
    // The three are the shape, the line and the point; an element of another name is passed over
    // without spoiling the pattern.
    EXPECT_EQ(a->elements.size(), 3u); // the second "a" does not count
    EXPECT_DOUBLE_EQ(a->size, 0.25);
    EXPECT_TRUE(a->fill);
    EXPECT_DOUBLE_EQ(a->pointSize, 0.02);
    EXPECT_DOUBLE_EQ(a->rotate, 45);
    // An element's fill is optional so that an explicit "false" can be told from no attribute at
    // all. Here it has to override the pattern's own default, which is true.
    EXPECT_EQ(a->elements[0].fill, std::optional<bool>(false));
    EXPECT_EQ(a->elements[1].points.size(), 2u); // only the segment's two ends
    EXPECT_EQ(a->elements[2].points.size(), 1u);
    // a width names a root attribute (in lower case), else it is a length of its own
    EXPECT_NEAR(*file.lineWidthInches(*a, a->elements[1]), 1 / 25.4, 1e-9);
    // Three sources of a width are tried in turn. The line's "Heavy" is lowered to "heavy" and
    // found on the root as 1 mm, or 1/25.4 inch; "0.1 in" is no root name and is read as a length;
    // an element with no width takes the pattern's default "thin", 0.5 pt, or 0.5/72 inch.
    PatternElement own;
    own.width = "0.1 in";
    EXPECT_NEAR(*file.lineWidthInches(*a, own), 0.1, 1e-9);
    EXPECT_NEAR(*file.lineWidthInches(*a, PatternElement{}), 0.5 / 72, 1e-9); // the default
    const HatchPattern* b = file.find("b");
    // A size that is not a number falls back to a tile of one inch, and an unreadable dot size to
    // a hundredth of an inch, so a pattern with bad attributes can still be drawn.
    EXPECT_DOUBLE_EQ(b->size, 1);
    EXPECT_DOUBLE_EQ(b->pointSize, 0.01);
    EXPECT_FALSE(b->fill);
    EXPECT_FALSE(file.lineWidthInches(*b, b->elements[0]).has_value()); // the width in force stays
    // The line in "b" gives its four numbers in one run of commas and still counts as two pairs,
    // so the separator between pairs need not be a line break.
    EXPECT_EQ(b->elements.size(), 2u); // plain line feeds between pairs are read too
    // Pattern names are matched with their case, unlike the width names above, so a caller has to
    // pass the name just as the file spells it.
    EXPECT_EQ(file.find("A"), nullptr);
}

// One unreadable element costs only itself. Left out are a line with a word for a number, a line
// with one pair, a shape with an odd count, an empty point and a shape of two corners; the single
// good point remains.
TEST(PatternFileRead, ElementsThatCannotBeReadAreLeftOut) {
    const auto file = HatchPatternFile::readString(
        "<h><p><line>0,0\r\nzero,1</line><line>0,0</line><shape>0,0\r\n1,0\r\n1</shape>"
        "<point></point><point>0.5,0.5</point><shape>0,0\r\n1,1</shape></p></h>");
    ASSERT_EQ(file.patterns().size(), 1u);
    ASSERT_EQ(file.patterns()[0].elements.size(), 1u);
    EXPECT_EQ(file.patterns()[0].elements[0].kind, PatternElement::Kind::Point);
    // a line or a dot takes its first pairs, whatever follows them; a shape needs whole pairs
    const auto odd = HatchPatternFile::readString(
        "<h><p><line>0,0\r\n1,1\r\n2</line><point>0.5,0.5\r\n0.7</point>"
        "<shape>0,0\r\n1,0\r\n1,1\r\n2</shape></p></h>");
    ASSERT_EQ(odd.patterns().size(), 1u);
    // The line has five numbers and keeps the first four, the point has three and keeps the first
    // two, but the shape's seven leave a corner half given, so the whole shape is dropped.
    ASSERT_EQ(odd.patterns()[0].elements.size(), 2u);
    EXPECT_EQ(odd.patterns()[0].elements[0].points.size(), 2u);
    EXPECT_EQ(odd.patterns()[0].elements[1].kind, PatternElement::Kind::Point);
    // numbers beyond range read as no number, and the pattern around them still reads
    const auto huge = HatchPatternFile::readString(
        R"(<h><p rotate="1e999" defaultsize="1e999"><point>0.5,0.5</point></p></h>)");
    ASSERT_EQ(huge.patterns().size(), 1u);
    // 1e999 is more than a double can hold. It must not come through as infinity, which would
    // spoil any arithmetic on the tile, so rotation and size take the values they have when
    // nothing is given.
    EXPECT_DOUBLE_EQ(huge.patterns()[0].rotate, 0);
    EXPECT_DOUBLE_EQ(huge.patterns()[0].size, 1);
    EXPECT_EQ(huge.patterns()[0].elements.size(), 1u);
    for (const char* bad : {"", "<h>", "not xml at all"})
        EXPECT_TRUE(HatchPatternFile::readString(bad).patterns().empty()) << bad;
}

// Lengths come out in inches: 72 points, 25.4 mm and 2.54 cm each make one, and a bare number is
// taken as inches already.
TEST(PatternFileRead, LengthTexts) {
    EXPECT_DOUBLE_EQ(lengthInches("72 pt"), 1);
    EXPECT_DOUBLE_EQ(lengthInches("25.4 mm"), 1);
    EXPECT_DOUBLE_EQ(lengthInches("2.54 cm"), 1);
    EXPECT_DOUBLE_EQ(lengthInches("0.5 in"), 0.5);
    EXPECT_DOUBLE_EQ(lengthInches("0.5"), 0.5);
    // An unknown unit makes the whole length 0 and not 3, and a word without a number gives the
    // same. A result of 0 can therefore mean an unreadable text as well as a true zero.
    EXPECT_DOUBLE_EQ(lengthInches("3 furlongs"), 0);
    EXPECT_DOUBLE_EQ(lengthInches("thin"), 0);
}

// Symbols and patterns merge by opposite rules. A user's symbol replaces the standard one of its
// id, whereas a standard pattern or width wins over a user's of the same name.
TEST(CombinedFiles, StandardThenUserWithUserEntriesReplacingTheirStandardOnes) {
    SymbolFolder folder;
    const std::string standard = "<materials>" + entry("material", "GW", {{"solid", "", "0"}}) +
                                 entry("material", "CL", {{"clay", "", "0"}}) + "</materials>";
    folder.write("materials_std.xml", standard);
    folder.write("materials_user.xml", "<materials>" + entry("material", "Rip", {{"x", "", "0"}}) +
                                           entry("material", "cl", {{"solid", "", "255"}}) +
                                           "<material><description>no id</description></material>"
                                           "</materials>");
    folder.write("samplers_std.xml", "<samplers>" + entry("sampler", "SPT", {}) + "</samplers>");
    folder.write("hatch_pl.xml", R"(<hatch thin="0.3 pt"><clay><line>0,0.5
1,0.5</line></clay></hatch>)");
    // The root is called "mine" here, so the merge cannot depend on the root's name. It repeats
    // "thin" and "clay" with other contents and adds "wide" and "rip", one clash and one addition
    // of each kind.
    folder.write("hatch_user.xml", R"(<mine thin="2 pt" wide="1 pt"><clay/><rip/></mine>)");

    const CombineResult result = buildCombinedFiles(folder.path());
    EXPECT_TRUE(result.ok) << result.message;
    const auto materials = SymbolFile::read(folder / "materials.xml", SymbolKind::Material);
    // The user's "cl" takes the place of the standard "CL" despite the case, "Rip" has no
    // counterpart and goes to the end, and the entry without an id is dropped: GW, cl, Rip.
    ASSERT_EQ(materials.size(), 3u);
    EXPECT_EQ(materials[0].id, "GW");
    EXPECT_EQ(materials[1].id, "cl");
    EXPECT_EQ(materials[1].layers.at(0).color, "255");
    EXPECT_EQ(materials[2].id, "Rip");
    EXPECT_EQ(readFile(folder / "materials_std.xml"), standard); // never written
    // no user file: the standard symbols alone
    EXPECT_EQ(SymbolFile::read(folder / "samplers.xml", SymbolKind::Sampler).size(), 1u);

    const auto patterns = HatchPatternFile::read(folder / "hatch.xml");
    // Three, because the user's empty "clay" is carried over too; it comes after the standard one,
    // and a lookup by name stops at the first.
    ASSERT_EQ(patterns.patterns().size(), 3u);
    EXPECT_EQ(patterns.patterns()[0].name, "clay");
    EXPECT_EQ(patterns.find("clay")->elements.size(), 1u); // the standard one counts
    EXPECT_NE(patterns.find("rip"), nullptr);
    // Widths are attributes of a single root, where XML allows a name only once, so they have to
    // be merged by name: "thin" stays at the standard 0.3 pt and only "wide" is added.
    ASSERT_EQ(patterns.widths().size(), 2u);
    EXPECT_EQ(patterns.widths()[0], std::make_pair(std::string("thin"), std::string("0.3 pt")));
    EXPECT_EQ(patterns.widths()[1].first, "wide");
}

// A failed part does not stop the build. The result is false and its message names the file at
// fault, while the standard material still reaches the combined file, so the program has symbols
// to draw.
TEST(CombinedFiles, BrokenFilesAreToldAndTheRestIsStillBuilt) {
    SymbolFolder folder;
    folder.write("materials_std.xml", "<materials>" + entry("material", "GW", {}) + "</materials>");
    folder.write("materials_user.xml", "<materials><material>");
    const CombineResult result = buildCombinedFiles(folder.path());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("materials_user.xml"), std::string::npos);
    EXPECT_EQ(SymbolFile::read(folder / "materials.xml", SymbolKind::Material).size(), 1u);
    EXPECT_EQ(readFile(folder / "materials_user.xml"), "<materials><material>");
    // missing standard files give empty combined files, which still load
    xml::Document doc;
    // Loading is the point here, not the contents: a combined file with nothing in it still needs
    // a root element, or it would not parse.
    EXPECT_TRUE(doc.load(folder / "samplers.xml").ok());
    EXPECT_TRUE(doc.load(folder / "hatch.xml").ok());
}

TEST(CombinedFiles, TheModuleFunctionUsesTheResourcePaths) {
    SymbolFolder folder;
    folder.copyShipped();
    // Called without a folder, the build takes its paths from modVantrel, the same ones the two
    // reads below use.
    EXPECT_TRUE(buildCombinedFiles().ok);
    EXPECT_GT(SymbolFile::read(modVantrel::materialsFile, SymbolKind::Material).size(), 30u);
    // This count is exact, while the one for materials is only a lower bound. A sampler added to
    // the shipped file means changing this number, and the list of ids in the shipped symbols test
    // should then name it too.
    EXPECT_EQ(SymbolFile::read(modVantrel::samplersFile, SymbolKind::Sampler).size(), 16u);
}

// A program folder seeded by an earlier release, whose standard files lack the symbols shipped
// since, gets them at the next start; the user's own files stay as they were, byte for byte,
// and their entries still replace the standard ones of their id.
TEST(CombinedFiles, AFolderSeededBeforeGainsTheShippedSymbolsAndKeepsTheUsers) {
    // A plain scratch folder is used because the test lays out the program folder itself and
    // points the environment at it before the program first looks there.
    test::ScratchDir dir;
    const auto shipped = std::filesystem::path(VANTREL_SOURCE_DIR);
    const auto resources = dir / "home/resources";
    std::filesystem::create_directories(resources);
    // the earlier release: two materials, one sampler, one pattern
    test::writeFile(resources / "materials_std.xml",
                    "<materials>" + entry("material", "GW", {{"uscs_gw", "", "0"}}) +
                        entry("material", "CL", {{"uscs_cl", "", "0"}}) + "</materials>");
    test::writeFile(resources / "samplers_std.xml",
                    "<samplers>" + entry("sampler", "SPT", {{"lefthalf", "", "0"}}) +
                        "</samplers>");
    test::writeFile(resources / "hatch_pl.xml", "<hatchpatterns><uscs_gw/></hatchpatterns>");
    // The line ends are \r\n on purpose of the byte comparison below: an XML reader turns them
    // into \n, so a file that had been loaded and saved again would be likely to differ.
    const std::string userMaterials =
        "<materials>\r\n" + entry("material", "CL", {{"solid", "", "255"}}) +
        entry("material", "MY FILL", {{"x", "", "0"}}) + "</materials>\r\n";
    const std::string userSamplers =
        "<samplers>" + entry("sampler", "Shelby", {{"righthalf", "", "0"}}) + "</samplers>";
    const std::string userPatterns = "<mine><dots/></mine>";
    test::writeFile(resources / "materials_user.xml", userMaterials);
    test::writeFile(resources / "samplers_user.xml", userSamplers);
    test::writeFile(resources / "hatch_user.xml", userPatterns);
    test::writeFile(resources / "settings.xml", "<settings><mine/></settings>");

    // The order matters. The environment must name the two folders before the remembered ones are
    // dropped, the resource paths are then set from the new folders, and only after that can the
    // combined files be built in the right place.
    setenv("VANTREL_HOME", (dir / "home").c_str(), 1);
    setenv("VANTREL_DATA", shipped.c_str(), 1);
    folders::resetForTests();
    modVantrel::setResourcePaths();
    ASSERT_TRUE(buildCombinedFiles().ok);

    // The old standard file is replaced as a whole by the shipped one, not merged with it, so
    // nobody should keep edits in a standard file.
    EXPECT_EQ(readFile(resources / "materials_std.xml"),
              readFile(shipped / "resources/materials_std.xml"));
    EXPECT_EQ(readFile(resources / "materials_user.xml"), userMaterials);
    EXPECT_EQ(readFile(resources / "samplers_user.xml"), userSamplers);
    EXPECT_EQ(readFile(resources / "hatch_user.xml"), userPatterns);
    EXPECT_EQ(readFile(resources / "settings.xml"), "<settings><mine/></settings>");
    // The pointer leads into the list passed in, so that list has to outlive it. The cast gives
    // both returns one type; a bare nullptr would have a type of its own and the lambda would not
    // compile.
    const auto byId = [](const std::vector<SymbolEntry>& list, const std::string& id) {
        for (const auto& e : list)
            if (e.id == id)
                return &e;
        return static_cast<const SymbolEntry*>(nullptr);
    };
    const auto materials = SymbolFile::read(resources / "materials.xml", SymbolKind::Material);
    // The first three ids are absent from the old standard file, so they can only have come with
    // the shipped one; "MY FILL" is the user's.
    for (const char* id : {"BENTONITE CHIPS", "GROUT", "FILTER SAND", "MY FILL"})
        EXPECT_NE(byId(materials, id), nullptr) << id;
    ASSERT_NE(byId(materials, "CL"), nullptr);
    EXPECT_EQ(byId(materials, "CL")->layers.at(0).color, "255"); // the user's own
    const auto samplers = SymbolFile::read(resources / "samplers.xml", SymbolKind::Sampler);
    for (const char* id : {"CA", "PITCHER", "HQ"})
        EXPECT_NE(byId(samplers, id), nullptr) << id;
    const auto patterns = HatchPatternFile::read(resources / "hatch.xml");
    EXPECT_NE(patterns.find("bentonite_chips"), nullptr);
    EXPECT_NE(patterns.find("dots"), nullptr);

    // An unchanged standard file is not written again.
    const auto stamp = std::filesystem::last_write_time(resources / "samplers_std.xml");
    // Dropping the remembered folders and asking for the program folder repeats what happens at a
    // start. The time stamp then shows whether the file was written, which its contents could not,
    // as they would be the same either way.
    folders::resetForTests();
    folders::programFolder();
    EXPECT_EQ(std::filesystem::last_write_time(resources / "samplers_std.xml"), stamp);

    // Environment and paths belong to the whole process, so they are put back in the same order as
    // they were set; tests that run later would otherwise look for files in this scratch folder.
    unsetenv("VANTREL_HOME");
    unsetenv("VANTREL_DATA");
    folders::resetForTests();
    modVantrel::setResourcePaths();
}

} // namespace
} // namespace vantrel

namespace vantrel {
namespace {

// The shipped files are well-formed, and every entry carries what the readers rely on.
TEST(ShippedSymbols, WellFormedAndComplete) {
    // The files are read straight from the source tree, without the merge, so a fault found here
    // lies in the shipped files themselves.
    const auto dir = std::filesystem::path(VANTREL_SOURCE_DIR) / "resources";
    for (const char* name : {"materials_std.xml", "samplers_std.xml", "hatch_pl.xml"}) {
        if (test::needTool("xmllint")) {
            EXPECT_EQ(test::runTool({"xmllint", "--noout", (dir / name).string()}).exitCode, 0)
                << name;
        }
    }
    const auto materials = SymbolFile::read(dir / "materials_std.xml", SymbolKind::Material);
    std::set<std::string> ids;
    for (const auto& e : materials)
        ids.insert(e.id);
    for (const char* id :
         {"GW", "GP", "GM", "GC", "SW", "SP", "SM", "SC", "ML", "CL", "OL", "MH", "CH", "OH", "PT",
          "GW-GM", "GP-GM", "GW-GC", "GP-GC", "SW-SM", "SP-SM", "SW-SC", "SP-SC", "CL-ML", "SC-SM",
          "FILL", "TOPSOIL", "ASPHALT", "CONCRETE", "BASE", "SANDSTONE", "SILTSTONE", "SHALE",
          "CLAYSTONE", "LIMESTONE", "DOLOMITE", "CONGLOMERATE", "COAL", "IGNEOUS", "METAMORPHIC",
          "WEATHERED ROCK",
          // what a well is built of
          "BENTONITE", "BENTONITE CHIPS", "BENTONITE PELLETS", "GROUT", "CEMENT-BENTONITE GROUT",
          "FILTER SAND", "GRAVEL PACK", "CUTTINGS", "NATIVE BACKFILL"})
        EXPECT_TRUE(ids.count(id)) << id;
    const auto samplers = SymbolFile::read(dir / "samplers_std.xml", SymbolKind::Sampler);
    std::set<std::string> samplerIds;
    for (const auto& e : samplers)
        samplerIds.insert(e.id);
    for (const char* id : {"SPT", "ST", "RING", "MOD", "CORE", "BULK", "AUGER", "NR", "SHELBY",
                           "CA", "CALIFORNIA", "PITCHER", "DENISON", "HQ", "NQ", "GRAB"})
        EXPECT_TRUE(samplerIds.count(id)) << id;
    // Off the key: the dual soil groups and the plain soil words, which stand for groups
    // already listed; the well's materials, which its own legend shows; and the other names of
    // samplers listed under one name.
    const std::set<std::string> offKey = {"GRAVEL",
                                          "SAND",
                                          "SILT",
                                          "CLAY",
                                          "PEAT",
                                          "BENTONITE",
                                          "BENTONITE CHIPS",
                                          "BENTONITE PELLETS",
                                          "GROUT",
                                          "CEMENT-BENTONITE GROUT",
                                          "FILTER SAND",
                                          "GRAVEL PACK",
                                          "CUTTINGS",
                                          "NATIVE BACKFILL",
                                          "SHELBY",
                                          "CALIFORNIA",
                                          "GRAB"};
    const auto patterns = HatchPatternFile::read(dir / "hatch_pl.xml");
    // Materials and samplers obey the same rules, and the loop goes over pointers so that neither
    // list is copied.
    for (const auto* list : {&materials, &samplers})
        for (const auto& e : *list) {
            // legend text: a plain phrase, no notes to the user, short enough for a swatch row
            EXPECT_FALSE(e.description.empty()) << e.id;
            EXPECT_EQ(e.description.find('"'), std::string::npos) << e.id;
            EXPECT_EQ(e.description.find("plain word"), std::string::npos) << e.id;
            EXPECT_LE(e.description.size(), 70u) << e.id;
            // A hyphen alone does not make a dual group; the entry must also be marked as a soil
            // group of the USCS, as with GW-GM. Names hyphenated for other reasons, such as the
            // cement-bentonite grout, stay off the key by being listed above.
            const bool dual = e.inUscs && e.id.find('-') != std::string::npos;
            // The comparison works both ways: an entry off the key without being dual or listed
            // fails, and so does a listed one that is on it. A new symbol meant to stay off the
            // key has to be added to the list.
            EXPECT_EQ(e.onKey, !dual && !offKey.count(e.id)) << e.id;
            EXPECT_EQ(e.from, "std") << e.id;
            // every pattern a symbol fills with is in the shipped pattern file
            for (const auto& l : e.layers) {
                // The type is lowered before it is resolved. Only types that resolve to a pattern
                // need an entry in the pattern file; the others are figures with codes of their
                // own and are not looked up.
                const HatchType t = hatchTypeFromName(Strings::lower(l.type));
                if (t.code == HatchCode::Pattern) {
                    EXPECT_NE(patterns.find(t.pattern), nullptr) << e.id << ": " << l.type;
                }
            }
            // Without this, an entry with no layers would pass, since the loops over its layers
            // would have nothing to check.
            ASSERT_FALSE(e.layers.empty()) << e.id;
            for (const auto& l : e.layers) {
                EXPECT_FALSE(l.type.empty()) << e.id;
                EXPECT_FALSE(l.color.empty()) << e.id;
            }
        }
    // the line patterns that the well column and the standard layer types name
    for (const char* name : {"horizontal_thin", "vertical_thin", "downleft_thin", "downright_thin",
                             "plus", "xhatch_thin", "downleft_thick", "grid"})
        EXPECT_NE(patterns.find(name), nullptr) << name;
    // the page fills a grid layer with the grid pattern: its tile is the screen's spacing, at 96
    // pixels to the inch
    const HatchPattern* grid = patterns.find("grid");
    ASSERT_NE(grid, nullptr);
    for (const auto* list : {&materials, &samplers})
        for (const auto& e : *list)
            for (const auto& l : e.layers)
                if (Strings::lower(l.type) == "grid") {
                    // The spacing is a text in pixels and the tile is in inches, so a spacing of
                    // 24 would call for a tile of 0.25. Changing one without the other would make
                    // the screen and the page draw different grids.
                    EXPECT_DOUBLE_EQ(vb::val(l.spacing) / 96, grid->size) << e.id;
                }
}

// The reads are counted to tell a cached answer from a fresh one. The texts differ in length, so
// each change shows in the file's size even where the clock is too coarse to show it in the time.
TEST(FileCache, InsideOneOperationAFileIsCheckedOnceAndAfterItAgain) {
    test::ScratchDir dir;
    const std::filesystem::path file = dir / "symbols.txt";
    test::writeFile(file, "one");
    FileCache<std::string> cache;
    int reads = 0;
    auto read = [&](const std::filesystem::path& p) {
        ++reads;
        return test::readFile(p);
    };
    EXPECT_EQ(*cache.get(file, "k", read), "one");
    {
        FileCheckScope operation;
        EXPECT_EQ(*cache.get(file, "k", read), "one"); // checked on disk: unchanged
        test::writeFile(file, "three"); // a change within the operation is not looked for
        // An inner scope joins the operation already open and does not start a new one; if it did,
        // the next lookup would find "three" and one drawing could mix two states of a file.
        FileCheckScope nested;          // nor in a scope inside it
        EXPECT_EQ(*cache.get(file, "k", read), "one");
        // Slots are kept by file and key together. This key has no slot yet, so the file is read
        // now and gives its present text, while "k" goes on answering "one".
        EXPECT_EQ(*cache.get(file, "other", read), "three"); // another reading is its own slot
    }
    // One read for the first lookup and one for the "other" key; the two lookups of "k" inside the
    // scopes added none.
    EXPECT_EQ(reads, 2);
    // The next operation, and any lookup outside one, sees the file as it is.
    EXPECT_EQ(*cache.get(file, "k", read), "three");
    test::writeFile(file, "fourth!");
    {
        FileCheckScope operation;
        EXPECT_EQ(*cache.get(file, "k", read), "fourth!");
    }
    // The change to "three" and the change to "fourth!" cost one read each. A new scope still
    // checks the file at its first lookup, so it does not carry on with what an earlier operation
    // had seen.
    EXPECT_EQ(reads, 4);
    // Zero means that no operation is open: the nested scopes have closed behind them, and later
    // lookups check the disk again.
    EXPECT_EQ(FileCheckScope::current(), 0u);
}

} // namespace
} // namespace vantrel
