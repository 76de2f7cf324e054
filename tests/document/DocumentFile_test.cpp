// The document file format without a window: a Dataset read into a LogData and built back.
#include "document/DocumentFile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vantrel {
namespace {

using test::fixture;

// Feeds XML to the document reader and checks the LogData it fills, the problems it names and the
// XML the writer makes of the log. A test loads a text or a fixture into an xml::Document, picks a
// log with datasetAt, hands it to readDataset and looks at the grids, whose first data row is row
// 1. Tests of the writer pass a log to buildDataset, mostly through rebuilt. Problems name content
// that saving would lose, so content that is merely missing is none. The bottom depth is worked
// out from the XML itself, without a LogData.
xml::Element firstLog(xml::Document& doc, const std::string& name, int index = 0) {
    EXPECT_TRUE(doc.load(fixture(name)).ok()) << name;
    return DocumentFile::datasetAt(doc.root(), index);
}

// The text of an element as xmllint canonicalises it, blank text between elements dropped.
std::string canonical(const xml::Element& e) {
    // xmllint works on a file, so the element is written out first and the directory must stay in
    // scope until the tool has run. A failing run is recorded, yet its output is still returned;
    // without that check two empty outputs would pass for a match.
    test::ScratchDir dir;
    test::writeFile(dir / "e.xml", e.toString());
    test::ToolResult r =
        test::runTool({"xmllint", "--noblanks", "--c14n", (dir / "e.xml").string()});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    return r.out;
}

// The log is not const because building writes into it, as the blank label in WriterRules shows.
// The element returned outlives the local document, so callers count on it keeping its tree alive.
xml::Element rebuilt(LogData& log) {
    xml::Document out;
    xml::Element root = out.setRoot("Document");
    xml::Element ds = root.appendChild("Dataset");
    DocumentFile::buildDataset(log, ds);
    return ds;
}

TEST(DocumentFile, RichLogComesBackTheSame) {
    if (!test::needTool("xmllint"))
        return;
    xml::Document doc;
    xml::Element ds = firstLog(doc, "rich.vtl");
    LogData log;
    DocumentFile::ReadProblems problems = DocumentFile::readDataset(ds, log);
    // front() is reached only when the check fails, since the streamed part is evaluated only
    // then; an empty list is never asked for its first message.
    EXPECT_TRUE(problems.empty()) << problems.messages.front();
    xml::Element again = rebuilt(log);
    EXPECT_EQ(canonical(again), canonical(ds));
    // Canonical XML sorts attributes; the format fixes their order as well.
    EXPECT_EQ(again.toString(), ds.toString());
}

TEST(DocumentFile, AListStoredAsItWouldBeWrittenIsMovedOverInsteadOfBuilt) {
    xml::Document original;
    LogData log;
    ASSERT_TRUE(DocumentFile::readDataset(firstLog(original, "rich.vtl"), log).empty());
    const std::string reference = rebuilt(log).toString();
    const std::string text = test::readFile(fixture("rich.vtl"));
    // How the stored log differs from the window's log, and whether its layer list still stands
    // for the one the writer would build.
    struct Case {
        const char* from;
        const char* to;
        bool moved;
    } cases[] = {
        {"", "", true},
        {"Consistency=\"stiff\"", "Consistency=\"soft\"", false},
        {"<Soil_Layers>", "<Soil_Layers><!-- checked -->", false},
        {"<Soil_Layers>", "<Soil_Layers Kind=\"x\">", false},
        {"<Soil_Layers>", "<Soil_Layers><Note/>", false},
        {"ColorOverride=\"255\"/>", "ColorOverride=\"255\" Extra=\"1\"/>", false},
        {"ColorOverride=\"255\"/>", "ColorOverride=\"255\"><Data/></Data>", false},
        {"Top=\"20\" Type=\"Sharp\"", "Type=\"Sharp\" Top=\"20\"", false},
        {"</Soil_Layers>", "<Data Top=\"30\"/></Soil_Layers>", false},
    };
    // After the unchanged case each one differs from what the writer would build in a single way:
    // a value, a comment, an attribute or element of the list, an extra attribute or child of a
    // row, the attribute order, or one row more.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::string stored = text;
        // find gives the first match, so only one place differs from the fixture; the case with
        // empty texts leaves it as it is.
        if (*c.from)
            stored.replace(stored.find(c.from), std::strlen(c.from), c.to);
        xml::Document doc;
        ASSERT_TRUE(doc.loadString(stored).ok());
        xml::Element previous = DocumentFile::datasetAt(doc.root(), 0);
        // Taken as text before building, since a list that is moved leaves previous.
        const std::string storedLayers = previous.firstChild("Soil_Layers").toString();
        xml::Element fresh = doc.createElement("Dataset");
        // A copy for each case, so that what building writes into a log cannot carry over to the
        // next.
        LogData copy = log;
        DocumentFile::buildDataset(copy, fresh, previous);
        EXPECT_EQ(fresh.toString(), reference); // as built anew, either way
        if (c.moved) {
            // A null element shows that the list itself went into fresh; equal text alone could
            // not tell that from a rebuilt one.
            EXPECT_TRUE(previous.firstChild("Soil_Layers").isNull());
            EXPECT_TRUE(previous.firstChild("Samples").isNull()); // unchanged as well
        } else {
            EXPECT_EQ(previous.firstChild("Soil_Layers").toString(), storedLayers);
        }
    }
}

TEST(DocumentFile, LogsAreCountedAmongDatasetsOnly) {
    xml::Document doc;
    ASSERT_TRUE(doc.load(fixture("fence_between.vtl")).ok());
    EXPECT_EQ(DocumentFile::datasetCount(doc.root()), 3);
    EXPECT_EQ(DocumentFile::datasetAt(doc.root(), 2).attribute("Label"), "B-3");
    // Index 2 is the third log, but its position is 3, since position counts the other element
    // between the logs too.
    EXPECT_EQ(DocumentFile::datasetAt(doc.root(), 2).position(), 3);
    // An index outside the logs gives a null element instead of failing.
    EXPECT_TRUE(DocumentFile::datasetAt(doc.root(), 3).isNull());
    EXPECT_TRUE(DocumentFile::datasetAt(doc.root(), -1).isNull());
}

TEST(DocumentFile, ReaderConversions) {
    xml::Document doc;
    ASSERT_TRUE(doc.loadString(R"(<Document><Dataset Label="B-1" FontSizeOverride="  ">
        <Units Input="m/cm"/>
        <Header><Data Index="4" Value="first"/><Data Index=" 4.0" Value="second"/>
                <Data Index="19" Value="x"/><Data Index="18" Value='140 lb, 30" drop, 30" drop'/></Header>
        <HeaderChecks><Sampler Auto=""/><Depth Auto="1"/></HeaderChecks>
        <Soil_Layers><Data Top="05.50" Description=" 007 " Soil_Type="true" ColorOverride="0255"/></Soil_Layers>
        <Samples><Data Top="05.50"/></Samples>
        <Well_Completion txtCasing2=" " txtStickup=" " txtStickup2="03.0" chkDoubleCasing="x">
          <Pipe1 Enabled="1" WellBox="7" EndCap="1"/>
        </Well_Completion>
    </Dataset></Document>)")
                    .ok());
    LogData log;
    // Both boxes start at 1, so that keeping the state can be told from a reset to 0.
    log.chkDoubleCasing = 1;
    log.checkWellBox = 1;
    DocumentFile::readDataset(DocumentFile::datasetAt(doc.root(), 0), log);
    EXPECT_EQ(log.fontSizeOverride, "Default");
    EXPECT_EQ(log.unitsInput, "m/cm");
    EXPECT_EQ(log.unitsOutput, "ft/in"); // a Units element without Output: the default
    // "4" and " 4.0" are the same index once read as numbers, and the later entry wins.
    EXPECT_EQ(log.header[4], "second");
    // Each inch mark in this entry becomes the word "in" after a blank.
    EXPECT_EQ(log.header[18], "140 lb, 30 in drop, 30 in drop");
    EXPECT_EQ(log.checkSampling, 0);
    EXPECT_EQ(log.checkDepth, 1);
    // Numbers of a layer are normalised, its texts are kept as stored; samples stay raw.
    EXPECT_EQ(log.layers.cell(1, 1), "5.5");
    EXPECT_EQ(log.layers.cell(1, 6), " 007 ");
    EXPECT_EQ(log.layers.cell(1, 4), "true");
    EXPECT_EQ(log.layers.cell(1, 8), "255");
    EXPECT_EQ(log.samples.cell(1, 1), "05.50");
    // For casings the number in the name is the index, but stick-up names run txtStickup,
    // txtStickup2, so txtStickup2 lands in index 1. The blank casing is emptied, the blank first
    // stick-up stays a blank, and "03.0" is normalised to "3".
    EXPECT_EQ(log.txtCasing[2], "");
    EXPECT_EQ(log.txtStickup[0], " ");
    EXPECT_EQ(log.txtStickup[1], "3");
    EXPECT_EQ(log.chkDoubleCasing, 1); // not a number: the box keeps its state
    EXPECT_EQ(log.checkWellBox, 1);    // out of range likewise
    EXPECT_EQ(log.checkPipe[0], 1);
    EXPECT_EQ(log.checkEndCap[0], 1);
}

TEST(DocumentFile, ReaderRowCounts) {
    struct Case {
        int layers, images, layerRows, imageRows;
    } cases[] = {{0, 0, 50, 2}, {3, 4, 50, 5}, {49, 1, 50, 2}, {60, 0, 61, 2}};
    // The row count is the larger of a minimum (50 for layers, 2 for images) and the number of
    // rows read plus one for row 0: 49 layers still fit in 50 rows, 60 need 61, and 4 images need
    // 5.
    for (const Case& c : cases) {
        std::string xmlText = "<Document><Dataset><Soil_Layers>";
        for (int i = 0; i < c.layers; ++i)
            xmlText += "<Data Top=\"" + std::to_string(i) + "\"/>";
        xmlText += "</Soil_Layers><Images>";
        for (int i = 0; i < c.images; ++i)
            xmlText += "<Data Top=\"1\"/>";
        xmlText += "</Images></Dataset></Document>";
        xml::Document doc;
        ASSERT_TRUE(doc.loadString(xmlText).ok());
        LogData log;
        DocumentFile::readDataset(DocumentFile::datasetAt(doc.root(), 0), log);
        EXPECT_EQ(log.layers.rows(), c.layerRows) << c.layers;
        EXPECT_EQ(log.images.rows(), c.imageRows) << c.images;
        if (c.layers) {
            // Tops count from 0 while rows count from 1, so the last of 3 layers is in row 3 with
            // the top 2.
            EXPECT_EQ(log.layers.cell(c.layers, 1), std::to_string(c.layers - 1));
        }
    }
}

TEST(DocumentFile, WellRowsPastTheUsualGridSizesAreKept) {
    // 36 slotted sections, 106 backfills and 121 labels: more rows than the grids start with.
    std::string xmlText = "<Document><Dataset><Well_Completion><Pipe1>";
    for (int i = 0; i < 36; ++i)
        xmlText += "<SlottedSections Top=\"" + std::to_string(i) + "\" Bottom=\"" +
                   std::to_string(i + 1) + "\"/>";
    xmlText += "</Pipe1>";
    for (int i = 0; i < 106; ++i)
        xmlText += "<Backfill Top=\"" + std::to_string(i) + "\" Bottom=\"" + std::to_string(i + 1) +
                   "\" Backfill=\"sand\"/>";
    for (int i = 0; i < 121; ++i)
        xmlText += "<Labels Depth=\"" + std::to_string(i + 1) +
                   "\" PointsTo=\"x\" Label=\"l\" FontSizeOverride=\"8\"/>";
    xmlText += "</Well_Completion></Dataset></Document>";
    xml::Document doc;
    ASSERT_TRUE(doc.loadString(xmlText).ok());
    LogData log;
    DocumentFile::readDataset(DocumentFile::datasetAt(doc.root(), 0), log);
    // Sections and backfills start at depth 0, so row 36 has the top 35; label depths start at 1,
    // so row 121 has 121.
    EXPECT_EQ(log.gridPipe[0].cell(36, 1), "35");
    EXPECT_EQ(log.wellBackfill.cell(106, 1), "105");
    EXPECT_EQ(log.wellLabels.cell(121, 1), "121");

    xml::Element well = rebuilt(log).firstChild("Well_Completion");
    EXPECT_EQ(well.firstChild("Pipe1").childCount("SlottedSections"), 36);
    EXPECT_EQ(well.childCount("Backfill"), 106);
    EXPECT_EQ(well.childCount("Labels"), 121);
}

TEST(DocumentFile, OlderLogsWithMissingContentReadCleanlyAndTakeTheDefaults) {
    xml::Document doc;
    ASSERT_TRUE(doc.loadString(R"(<Document><Dataset Label="B-1">
        <Template Name="Boring Log"/><Units Input="m/cm"/>
        <Soil_Layers><Data Top="0" Type="" Bottom="5" Soil_Type="SM" Consistency=""
                          Description="sand" FontSize=""/></Soil_Layers>
        <Well_Completion><Pipe1 Enabled="1"/></Well_Completion>
    </Dataset></Document>)")
                    .ok());
    LogData log;
    DocumentFile::ReadProblems problems =
        DocumentFile::readDataset(DocumentFile::datasetAt(doc.root(), 0), log);
    EXPECT_TRUE(problems.empty()) << problems.messages.front();
    xml::Element ds = rebuilt(log);
    // This attribute was missing from the text read, and the writer still gives it. The same goes
    // for Output and the layer's colour, and an Images element is written though the log had no
    // image.
    EXPECT_EQ(ds.attribute("FontSizeOverride"), "Default");
    EXPECT_EQ(ds.firstChild("Units").attribute("Output"), "ft/in");
    EXPECT_EQ(ds.firstChild("Soil_Layers").child(0).attribute("ColorOverride"), "16777215");
    EXPECT_TRUE(ds.firstChild("Images"));

    // What the writer would drop is named.
    ASSERT_TRUE(doc.loadString(R"(<Document><Dataset Label="B-1"><Figure Number="1"/>
        <Figure Number="2"/><Header><Data Index="40" Value="lost"/></Header>
    </Dataset></Document>)")
                    .ok());
    // The same log is read into again. Only the repeated Figure and the header index 40 are
    // problems, told in the order they stand in the text; the count is asserted first because both
    // messages are then indexed.
    problems = DocumentFile::readDataset(DocumentFile::datasetAt(doc.root(), 0), log);
    ASSERT_EQ(problems.messages.size(), 2u);
    EXPECT_NE(problems.messages[0].find("more than one <Figure>"), std::string::npos);
    EXPECT_NE(problems.messages[1].find("\"40\""), std::string::npos);
}

TEST(DocumentFile, WriterRules) {
    // The cells pair entries that must be written with ones that must be left out. Row 2 of the
    // layers stays empty between two used rows, so the list has two children, not three.
    LogData log;
    log.layers.setCell(1, 1, "0");
    log.layers.setCell(1, 4, "SM");
    log.layers.setCell(3, 6, "only a description"); // used wherever it stands
    log.gridPipe[0].setCell(1, 1, "3");
    log.gridPipe[0].setCell(1, 2, "3"); // equal: not written
    // Depths are normalised on writing: "02.50" becomes 2.5 and "10 ft" becomes 10.
    log.gridPipe[0].setCell(2, 1, "02.50");
    log.gridPipe[0].setCell(2, 2, "10 ft");
    log.wellBackfill.setCell(1, 1, "0");
    log.wellBackfill.setCell(1, 2, "5"); // no material: not written
    log.wellLabels.setCell(1, 1, "4");   // depth alone: not written
    log.wellLabels.setCell(2, 1, "06.0");
    log.wellLabels.setCell(2, 3, "sand");
    xml::Element ds = rebuilt(log);

    EXPECT_EQ(ds.attribute("Label"), " ");
    // Read after rebuilt, which put the blank into the log: an empty header 4 is written as one
    // blank, both in Label and in the header list.
    EXPECT_EQ(log.header[4], " "); // the blank is shown too
    xml::Element header = ds.firstChild("Header");
    ASSERT_TRUE(header);
    EXPECT_EQ(header.childCount(), 1);
    EXPECT_EQ(header.child(0).attribute("Value"), " ");
    EXPECT_EQ(ds.firstChild("Figure").attribute("Number"), " ");

    xml::Element layers = ds.firstChild("Soil_Layers");
    ASSERT_EQ(layers.childCount(), 2);
    EXPECT_EQ(layers.child(0).attribute("ColorOverride"), "16777215");
    EXPECT_EQ(layers.child(1).attribute("Description"), "only a description");

    xml::Element well = ds.firstChild("Well_Completion");
    // What an empty box gives depends on the box: casing 0 and the second stick-up give a blank,
    // casing 2 and the third stick-up an empty text.
    EXPECT_EQ(well.attribute("txtCasing0"), " ");
    EXPECT_EQ(well.attribute("txtCasing2"), "");
    EXPECT_EQ(well.attribute("txtStickup2"), " ");
    EXPECT_EQ(well.attribute("txtStickup3"), "");
    // Attribute order is part of the format, so the place of txtStickup is checked, not just its
    // value.
    EXPECT_EQ(well.attributeName(5), "txtStickup");
    // Pipes without content are written too, so all five are there.
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(well.firstChild("Pipe" + std::to_string(n))) << n;
    xml::Element pipe1 = well.firstChild("Pipe1");
    ASSERT_EQ(pipe1.childCount("SlottedSections"), 1);
    EXPECT_EQ(pipe1.child(0).attribute("Top"), "2.5");
    EXPECT_EQ(pipe1.child(0).attribute("Bottom"), "10");
    EXPECT_EQ(well.childCount("Backfill"), 0);
    ASSERT_EQ(well.childCount("Labels"), 1);
    xml::Element label = well.firstChild("Labels");
    EXPECT_EQ(label.attribute("Depth"), "6");
    // A label that is written gets a blank for each of these empty cells.
    EXPECT_EQ(label.attribute("PointsTo"), " ");
    EXPECT_EQ(label.attribute("FontSizeOverride"), " ");
    EXPECT_EQ(log.wellLabels.cell(2, 2), ""); // the grid keeps its empty cells
}

TEST(DocumentFile, ReaderNamesWhatIsWrong) {
    xml::Document doc;
    LogData log;
    DocumentFile::ReadProblems problems =
        DocumentFile::readDataset(firstLog(doc, "odd_dataset.vtl"), log);
    // Joined into one text so that the searches do not depend on the order of the messages.
    std::string all;
    for (const auto& m : problems.messages)
        all += m + "\n";
    EXPECT_NE(all.find("unknown attribute \"Extra\""), std::string::npos) << all;
    EXPECT_NE(all.find("<Unexpected>"), std::string::npos) << all;
    EXPECT_EQ(all.find("lacks"), std::string::npos) << all; // missing content is no problem
    // What could be read is there.
    EXPECT_EQ(log.figureNumber, "A-3");
    EXPECT_EQ(log.layers.cell(2, 4), "CL");
    EXPECT_EQ(log.images.rows(), 2);

    // Rows are the Data children alone: other elements between them, and what lies inside a row,
    // take no row.
    xml::Document mixed;
    ASSERT_TRUE(mixed
                    .loadString("<Document><Dataset><Soil_Layers><Data Top=\"1\"/><Note/>"
                                "<Data Top=\"2\"><Data Top=\"9\"/></Data></Soil_Layers>"
                                "</Dataset></Document>")
                    .ok());
    LogData rows;
    problems = DocumentFile::readDataset(DocumentFile::datasetAt(mixed.root(), 0), rows);
    // The Note takes no number, so the top 2 is in row 2; the empty row 3 shows that the nested
    // Data with the top 9 did not become a row.
    EXPECT_EQ(rows.layers.cell(1, 1), "1");
    EXPECT_EQ(rows.layers.cell(2, 1), "2");
    EXPECT_EQ(rows.layers.cell(3, 1), "");
    all.clear();
    for (const auto& m : problems.messages)
        all += m + "\n";
    EXPECT_NE(all.find("<Soil_Layers> holds an unknown element <Note>"), std::string::npos) << all;
}

TEST(DocumentFile, LongListsAreReadAsInOneWalk) {
    // Lists long enough to be read in parts side by side: every row lands in its place, and what
    // is wrong is told as one walk finds it, the unknown elements in file order, then the unknown
    // attributes in the order first met, each once.
    const int layers = 9000, samples = 4000;
    std::string xml = "<Document><Dataset><Soil_Layers>";
    for (int i = 1; i <= layers; ++i) {
        // Rows 1500, 3000 and so on up to 9000 get Note1 to Note6 in front of them; the second
        // Note1 at row 7000 must not be told again.
        if (i % 1500 == 0)
            xml += "<Note" + std::to_string(i / 1500) + "/>";
        if (i == 7000)
            xml += "<Note1/>";
        xml += "<Data Top=\"" + std::to_string(i) + "\" Description=\"layer " + std::to_string(i) +
               ", described at some length\"";
        // Early stands in rows 100 and 8500, Late in row 8000. A part that covers only the end of
        // the list meets Late before Early, so the expected order holds only if the first meeting
        // in the whole list counts.
        if (i == 100 || i == 8500)
            xml += " Early=\"x\"";
        if (i == 4000)
            xml += " Middle=\"x\"";
        if (i == 8000)
            xml += " Late=\"x\"";
        xml += "/>";
    }
    xml += "</Soil_Layers><Samples>";
    for (int i = 1; i <= samples; ++i)
        xml += "<Data Top=\"" + std::to_string(i) + ".5\" Remarks=\"sample " + std::to_string(i) +
               "\"" + (i == samples - 1 ? " Odd=\"x\"" : "") + "/>";
    xml += "</Samples></Dataset></Document>";
    xml::Document doc;
    ASSERT_TRUE(doc.loadString(xml).ok());
    LogData log;
    DocumentFile::ReadProblems problems =
        DocumentFile::readDataset(DocumentFile::datasetAt(doc.root(), 0), log);

    // One more than the rows read, for row 0; asserted so that the loop stays inside the grid.
    ASSERT_EQ(log.layers.rows(), layers + 1);
    for (int r = 1; r <= layers; ++r) {
        ASSERT_EQ(log.layers.cell(r, 1), std::to_string(r)) << r;
        ASSERT_EQ(log.layers.cell(r, 6),
                  "layer " + std::to_string(r) + ", described at some length")
            << r;
    }
    ASSERT_EQ(log.samples.rows(), samples + 1);
    for (int r = 1; r <= samples; ++r) {
        ASSERT_EQ(log.samples.cell(r, 1), std::to_string(r) + ".5") << r;
        ASSERT_EQ(log.samples.cell(r, 14), "sample " + std::to_string(r)) << r;
    }
    std::vector<std::string> expected;
    for (int n = 1; n <= 6; ++n)
        expected.push_back("<Soil_Layers> holds an unknown element <Note" + std::to_string(n) +
                           ">");
    for (const char* name : {"Early", "Middle", "Late"})
        expected.push_back(std::string("<Soil_Layers>/Data has an unknown attribute \"") + name +
                           "\"");
    expected.push_back("<Samples>/Data has an unknown attribute \"Odd\"");
    // The whole list is compared, so a wrong order, a repeat or an extra message fails as well as
    // a missing one.
    EXPECT_EQ(problems.messages, expected);
}

TEST(DocumentFile, RowCellsWhateverTheAttributesOrderAndSpelling) {
    // Each row: its attributes as a file may hold them, then the layer cells 1 (Top), 2 (Type),
    // 4 (Soil_Type), 6 (Description) and 8 (ColorOverride) the reader must give.
    struct Case {
        const char* attributes;
        const char* top;
        const char* type;
        const char* soil;
        const char* description;
        const char* colour;
    };
    const Case cases[] = {
        {R"(Top="1" Type="Sharp" Soil_Type="SM" Description="sand" ColorOverride="255")", "1",
         "Sharp", "SM", "sand", "255"},
        {R"(ColorOverride="255" Description="sand" Soil_Type="SM" Type="Sharp" Top="1")", "1",
         "Sharp", "SM", "sand", "255"},
        // Other spellings stand in for an own name that is missing or empty; the own comes
        // first, and of two of one name the first counts.
        {R"(top="2" SOIL_TYPE="CL" description="clay" COLOROVERRIDE="007")", "2", "", "CL", "clay",
         "7"},
        {R"(Top="" top=" 3" Soil_Type="" soil_type="GP" SOIL_TYPE="ML")", "3", "", "GP", "", ""},
        {R"(Top=" 4.50 " top="9" Soil_Type="SP" soil_type="GP")", "4.5", "", "SP", "", ""},
        {R"(Type="A" Type="B" Extra="x" Description="first")", "", "A", "", "first", ""},
    };
    // In the fourth case Top is empty, so top gives " 3", stored as 3, and soil_type counts before
    // SOIL_TYPE, giving GP. In the fifth the own names are filled, so the 9 in top and the GP are
    // passed over.
    std::string rows;
    for (const Case& c : cases)
        rows += std::string("<Data ") + c.attributes + "/>";
    xml::Document doc;
    ASSERT_TRUE(doc.loadString("<Document><Dataset><Soil_Layers>" + rows +
                               "</Soil_Layers></Dataset></Document>")
                    .ok());
    LogData log;
    DocumentFile::ReadProblems problems =
        DocumentFile::readDataset(DocumentFile::datasetAt(doc.root(), 0), log);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const int r = static_cast<int>(i) + 1;
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(log.layers.cell(r, 1), c.top);
        EXPECT_EQ(log.layers.cell(r, 2), c.type);
        EXPECT_EQ(log.layers.cell(r, 4), c.soil);
        EXPECT_EQ(log.layers.cell(r, 6), c.description);
        EXPECT_EQ(log.layers.cell(r, 8), c.colour);
    }
    // A spelling whose value the cell took is kept under the own name; one passed over (the own
    // name or an earlier spelling counted) would be lost, and is told once.
    std::string all;
    for (const auto& m : problems.messages)
        all += m + "\n";
    // soil_type was taken in the fourth row but passed over in the fifth, and one loss is enough
    // to be told; top is told for its 9 in the fifth row.
    for (const char* name : {"top", "SOIL_TYPE", "soil_type", "Extra"})
        EXPECT_NE(all.find(std::string("unknown attribute \"") + name + "\""), std::string::npos)
            << name << "\n"
            << all;
    // Type is a known name, so its second value B is not told as unknown; the other two were taken
    // in the third row.
    for (const char* name : {"Type", "description", "COLOROVERRIDE"})
        EXPECT_EQ(all.find(std::string("unknown attribute \"") + name + "\""), std::string::npos)
            << name << "\n"
            << all;
}

// A file the reader takes whole is no problem to save over; only a value the writer would drop
// is. Layer cells and the well's casing and stick-up boxes are read under their lower- and
// upper-case names as well.
TEST(DocumentFile, OtherSpellingsBlockASaveOnlyWhenTheirValueWouldBeLost) {
    struct Case {
        const char* xml;
        const char* unknown; // the attribute told, or "" when the log may be saved over
    } cases[] = {
        {R"(<Soil_Layers><Data top="2" soil_type="CL" DESCRIPTION="clay"/></Soil_Layers>)", ""},
        {R"(<Soil_Layers><Data Top="2" top="2"/></Soil_Layers>)", ""},
        {R"(<Soil_Layers><Data Top="2" top="3"/></Soil_Layers>)", "top"},
        {R"(<Soil_Layers><Data Top="" top="3" TOP="4"/></Soil_Layers>)", "TOP"},
        {R"(<Well_Completion txtcasing0="102.5" TXTSTICKUP2="3"/>)", ""},
        {R"(<Well_Completion txtCasing1="100" txtcasing1="99"/>)", "txtcasing1"},
        // The first stick-up box is read under its own name only.
        {R"(<Well_Completion txtstickup="3"/>)", "txtstickup"},
        // The samples' cells are read under their own names only.
        {R"(<Samples><Data top="2"/></Samples>)", "top"},
    };
    // Equal values lose nothing: top 2 beside Top 2 passes, while top 3 beside it is told. An
    // empty own name lets the first other spelling in, so of top 3 and TOP 4 only TOP is lost.
    for (const Case& c : cases) {
        xml::Document doc;
        ASSERT_TRUE(
            doc.loadString(std::string("<Document><Dataset>") + c.xml + "</Dataset></Document>")
                .ok());
        LogData log;
        DocumentFile::ReadProblems problems =
            DocumentFile::readDataset(DocumentFile::datasetAt(doc.root(), 0), log);
        std::string all;
        for (const auto& m : problems.messages)
            all += m + "\n";
        if (*c.unknown == 0) {
            EXPECT_TRUE(problems.empty()) << c.xml << "\n" << all;
            continue;
        }
        ASSERT_EQ(problems.messages.size(), 1u) << c.xml << "\n" << all;
        EXPECT_NE(all.find(std::string("unknown attribute \"") + c.unknown + "\""),
                  std::string::npos)
            << c.xml << "\n"
            << all;
    }
}

TEST(DocumentFile, BottomDepth) {
    struct Case {
        const char* total;
        const char* pipe1Enabled;
        const char* pipe3Enabled;
        double expected;
    } cases[] = {
        {"45", "1", "1", 50},                        // pipe 1 is deepest; pipe 3 does not count
        {"45", "0", "1", 45},                        // total depth
        {"45 ft", "0", "0", 45}, {"", "0", "0", 40}, // the layers
        {"1e999", "0", "0", 40},                     // too large for a depth: passed over
        {"1e300", "0", "0", 40},
    };
    // Pipe 1 goes to 50, pipe 3 to 60 and the layers to 40. With pipe 1 off, a total of 45 gives
    // 45 even though pipe 3 is on; with no usable total the 40 of the layers is left. 1e300 fits a
    // double, yet is passed over like 1e999.
    for (const Case& c : cases) {
        std::string text = std::string("<Document><Dataset><Header><Data Index=\"16\" Value=\"") +
                           c.total +
                           "\"/></Header><Soil_Layers><Data Top=\"30\" Bottom=\"\"/><Data "
                           "Top=\"35\" Bottom=\"40\"/></Soil_Layers><Well_Completion><Pipe1 "
                           "Enabled=\"" +
                           c.pipe1Enabled + "\" Depth=\"50\"/><Pipe3 Enabled=\"" + c.pipe3Enabled +
                           "\" Depth=\"60\"/></Well_Completion></Dataset></Document>";
        xml::Document doc;
        ASSERT_TRUE(doc.loadString(text).ok());
        // 16 is the index of the header entry that holds the total depth, as in the Data element
        // above.
        EXPECT_DOUBLE_EQ(DocumentFile::logBottomDepth(doc.root().child(0), 16), c.expected)
            << c.total << " " << c.pipe1Enabled;
    }
    // Depths are found under the names the reader accepts: lower or upper case as well.
    xml::Document cased;
    ASSERT_TRUE(cased
                    .loadString("<Document><Dataset><Soil_Layers><Data top=\"30\" BOTTOM=\"42\"/>"
                                "</Soil_Layers><Well_Completion><Pipe2 enabled=\"1\" "
                                "DEPTH=\"55\"/></Well_Completion></Dataset></Document>")
                    .ok());
    xml::Element casedLog = cased.root().child(0);
    EXPECT_DOUBLE_EQ(DocumentFile::logBottomDepth(casedLog, 16), 55);
    // The name is spelled as in the text, so the value in place is changed; with the pipe off, the
    // layer's BOTTOM of 42 is left.
    casedLog.firstChild("Well_Completion").firstChild("Pipe2").setAttribute("enabled", "0");
    EXPECT_DOUBLE_EQ(DocumentFile::logBottomDepth(casedLog, 16), 42);
    xml::Document empty;
    ASSERT_TRUE(empty
                    .loadString("<Document><Dataset><Header><Data Index=\"16\" Value=\"0\"/>"
                                "</Header></Dataset></Document>")
                    .ok());
    // A total of 0 does not count as a depth, and with nothing else to go by the result is -999.
    EXPECT_DOUBLE_EQ(DocumentFile::logBottomDepth(empty.root().child(0), 16), -999);
}

TEST(DocumentFile, DepthsTooLargeForANumberSaveAndReadBack) {
    // 1e999 is beyond the range of a double, so turning it into a number overflows.
    xml::Document doc;
    ASSERT_TRUE(doc.loadString(R"(<Document><Dataset><Soil_Layers>
        <Data Top="0" Bottom="1e999" Soil_Type="SM"/></Soil_Layers>
        <Well_Completion><Pipe1 Enabled="1" Depth="1e999"><SlottedSections Top="0" Bottom="1e999"/>
        </Pipe1><Backfill Top="1" Bottom="1e999" Backfill="sand"/>
        <Labels Depth="1e999" PointsTo="1" Label="x" FontSizeOverride="8"/></Well_Completion>
    </Dataset></Document>)")
                    .ok());
    const xml::Element ds = DocumentFile::datasetAt(doc.root(), 0);
    EXPECT_DOUBLE_EQ(DocumentFile::logBottomDepth(ds, 16), 0); // the overflowing ones passed over
    LogData log;
    DocumentFile::readDataset(ds, log);
    xml::Element again;
    // Normalising depths on writing must not throw on overflow. The element is declared outside
    // because the macro runs the assignment in a block of its own.
    ASSERT_NO_THROW(again = rebuilt(log));
    xml::Element well = again.firstChild("Well_Completion");
    // A depth too large for a number is written with its text unchanged, so saving loses nothing.
    EXPECT_EQ(well.firstChild("Pipe1").firstChild("SlottedSections").attribute("Bottom"), "1e999");
    EXPECT_EQ(well.firstChild("Backfill").attribute("Bottom"), "1e999");
    EXPECT_EQ(well.firstChild("Labels").attribute("Depth"), "1e999");
}

} // namespace
} // namespace vantrel
