#include "fence/FenceFile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::fence;

namespace {

xml::Document loaded(const char* name) {
    xml::Document document;
    EXPECT_TRUE(document.load(test::fixture(name)).ok()) << name;
    return document;
}

std::vector<std::string> attributeNames(const xml::Element& element) {
    std::vector<std::string> names;
    for (int i = 0; i < element.attributeCount(); ++i)
        names.push_back(element.attributeName(i));
    return names;
}

} // namespace

TEST(FenceFile, ListsEveryLogInFileOrderWithPlacementElevationAndDepth) {
    const FenceFile file = readFenceFile(loaded("three_logs.vtl"));
    ASSERT_EQ(file.logs.size(), 3u);
    const FenceLog& b3 = file.logs[0];
    EXPECT_EQ(b3.boring, "B-3");
    EXPECT_EQ(b3.north, "12"); // a number shows as the number it denotes
    EXPECT_EQ(b3.east, "250.5");
    EXPECT_EQ(b3.elevation, "152.3"); // "152.3 ft MSL"
    EXPECT_EQ(b3.depth, "20");        // the greatest Top or Bottom
    EXPECT_EQ(b3.onPlan, "0");
    EXPECT_EQ(b3.onFence, "0");

    const FenceLog& b1 = file.logs[1];
    EXPECT_EQ(b1.boring, "B-1");
    EXPECT_EQ(b1.elevation, "98.5"); // the last elevation field wins
    EXPECT_EQ(b1.depth, "");         // a Top that is no number leaves the depth unknown
    EXPECT_EQ(b1.onPlan, "1");
    EXPECT_EQ(b1.onFence, "0");

    // No Coords and no layers: the defaults; a datum of 0 is an elevation, not "none".
    const FenceLog& b2 = file.logs[2];
    EXPECT_EQ(b2.north, "0");
    EXPECT_EQ(b2.east, "0");
    EXPECT_EQ(b2.elevation, "0");
    EXPECT_EQ(b2.depth, "0");
}

TEST(FenceFile, ElevationIsTheFirstNumberOfTheLastElevationField) {
    struct Case {
        const char* header;
        const char* expected;
    } cases[] = {
        {"", "-1"},
        {R"(<Data Index="17" Value="N/A"/>)", "-1"},
        {R"(<Data Index="17" Value="about 152.3 ft MSL"/>)", "152.3"},
        {R"(<Data Index="17" Value="-4.5 m"/>)", "-4.5"},
        {R"(<Data Index="17" Value="100"/><Data Index="17" Value="98.5"/>)", "98.5"},
        {R"(<Data Index="16" Value="30"/>)", "-1"},
        // A number the page cannot place is no elevation at all, not "none" (-1) and not a
        // later word's number.
        {R"(<Data Index="17" Value="1e999 feet MSL"/>)", ""},
        {R"(<Data Index="17" Value="-1E+39 ft 12"/>)", ""},
        {R"(<Data Index="17" Value="1e-999 ft"/>)", "0"},
        {R"(<Data Index="17" Value="nan inf 12"/>)", "12"},
    };
    for (const Case& c : cases) {
        xml::Document document;
        ASSERT_TRUE(document
                        .loadString(std::string("<Document><Dataset><Header>") + c.header +
                                    "</Header></Dataset></Document>")
                        .ok());
        EXPECT_EQ(elevationText(document.root().firstChild("Dataset")), c.expected) << c.header;
    }
}

// Coordinates and layer depths are read as the print engine reads them: the attribute, its
// default when empty, and a text that is no number (or one no page can hold) is unusable.
TEST(FenceFile, ValuesThatAreNoUsableNumberShowAsEmptyCells) {
    struct Case {
        const char* coords;
        const char* layers;
        const char* north;
        const char* east;
        const char* depth;
    } cases[] = {
        {R"(X="0012" Y="-4.5")", R"(<Data Top="0"/><Data Top="12.5"/>)", "12", "-4.5", "12.5"},
        {R"(X="")", R"(<Data Top="" Bottom=""/>)", "0", "0", "0"},
        {R"(X="1e999" Y="n/a")", R"(<Data Top="0" Bottom="1e999"/>)", "", "", ""},
        {R"(X="4E+38" Y="12 ft")", R"(<Data Top="14 ft"/>)", "", "", ""},
        {R"(X="nan" Y="inf")", R"(<Data Top="NaN"/>)", "", "", ""},
        {R"(X="1e-999" Y="&H10")", R"(<Data Top="3.4E+38"/>)", "0", "16", "3.4E+38"},
    };
    for (const Case& c : cases) {
        xml::Document document;
        ASSERT_TRUE(document
                        .loadString(std::string("<Document><Dataset Label=\"B-1\"><Coords ") +
                                    c.coords + "/><Soil_Layers>" + c.layers +
                                    "</Soil_Layers></Dataset></Document>")
                        .ok());
        const FenceFile file = readFenceFile(document);
        ASSERT_EQ(file.logs.size(), 1u);
        EXPECT_EQ(file.logs[0].north, c.north) << c.coords;
        EXPECT_EQ(file.logs[0].east, c.east) << c.coords;
        EXPECT_EQ(file.logs[0].depth, c.depth) << c.layers;
    }
}

// The information table lists every log in the page's unit: a log kept in the other unit has its
// elevation and depth converted; what is no number, and a log's missing elevation, stay.
TEST(FenceFile, TheTableRowsAreInThePagesUnit) {
    xml::Document document;
    ASSERT_TRUE(
        document
            .loadString(R"(<Document>)"
                        R"(<Dataset Label="F"><Units Input="ft/in" Output="ft/in"/>)"
                        R"(<Header><Data Index="17" Value="100 feet MSL"/></Header>)"
                        R"(<Soil_Layers><Data Top="0" Bottom="20"/></Soil_Layers></Dataset>)"
                        R"(<Dataset Label="M"><Units Input="m/cm" Output="m/cm"/>)"
                        R"(<Header><Data Index="17" Value="30.48 m"/></Header>)"
                        R"(<Soil_Layers><Data Top="0" Bottom="6.096"/></Soil_Layers></Dataset>)"
                        R"(<Dataset Label="N"><Units Input="m/cm"/>)"
                        R"(<Soil_Layers><Data Top="0" Bottom="x"/></Soil_Layers></Dataset>)"
                        R"(</Document>)")
            .ok());
    const std::vector<FenceLog> grid = readFenceFile(document).logs;
    ASSERT_EQ(grid.size(), 3u);
    struct Case {
        bool metricPage;
        std::vector<std::pair<std::string, std::string>> rows; // elevation, depth
    } cases[] = {
        {false, {{"100", "20"}, {"100", "20"}, {"-1", ""}}},
        {true, {{"30.48", "6.1"}, {"30.48", "6.096"}, {"-1", ""}}},
    };
    for (const Case& c : cases) {
        const std::vector<FenceLog> rows = inPageUnits(document, grid, c.metricPage);
        ASSERT_EQ(rows.size(), 3u);
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].elevation, c.rows[i].first) << c.metricPage << " " << i;
            EXPECT_EQ(rows[i].depth, c.rows[i].second) << c.metricPage << " " << i;
            EXPECT_EQ(rows[i].boring, grid[i].boring);
        }
    }
}

TEST(FenceFile, RestoresStoredChoicesKeepingTitlesAsWritten) {
    const FenceChoices c = readFenceFile(loaded("three_logs.vtl")).choices;
    EXPECT_EQ(c.x1, "1");
    EXPECT_EQ(c.y2, "40");
    EXPECT_FALSE(c.sitePlan);
    EXPECT_TRUE(c.fence);
    EXPECT_EQ(c.project, "Harbour Quay");
    EXPECT_EQ(c.projectNumber, "0123"); // not the number 123
    EXPECT_EQ(c.figurePlan, "2.10");
    EXPECT_EQ(c.figureFence, "3");

    const FenceChoices none = readFenceFile(loaded("no_fence.vtl")).choices;
    EXPECT_EQ(none.x1, "0");
    EXPECT_EQ(none.y2, "0");
    EXPECT_TRUE(none.sitePlan);
    EXPECT_TRUE(none.fence);
    EXPECT_EQ(none.project, "");

    EXPECT_TRUE(readFenceFile(xml::Document()).logs.empty());
}

TEST(FenceFile, StoringAppendsFenceAfterTheLogsAndPlacesEachLog) {
    xml::Document document = loaded("no_fence.vtl");
    FenceChoices c;
    c.x1 = "";
    c.project = " Quay";
    c.sitePlan = false;
    std::vector<FenceLog> logs = readFenceFile(document).logs;
    logs[1].north = "77";
    logs[1].onFence = "1";
    storeFence(document, c, logs);

    const xml::Element root = document.root();
    const xml::Element fence = root.child(root.childCount() - 1);
    ASSERT_EQ(fence.tag(), "Fence");
    EXPECT_EQ(attributeNames(fence),
              (std::vector<std::string>{"X1", "Y1", "X2", "Y2", "Plan", "Fence", "project",
                                        "projectnumber", "date", "figureplan", "figurefence"}));
    EXPECT_TRUE(fence.hasAttribute("X1"));
    EXPECT_EQ(fence.attribute("X1"), "");
    EXPECT_EQ(fence.attribute("project"), " Quay"); // stored as typed
    EXPECT_EQ(fence.attribute("Plan"), "0");
    EXPECT_EQ(fence.attribute("Fence"), "1");

    const xml::Element coords = root.child("Dataset", 1).firstChild("Coords");
    EXPECT_EQ(attributeNames(coords), (std::vector<std::string>{"X", "Y", "Plan", "Fence"}));
    EXPECT_EQ(coords.attribute("X"), "77");
    EXPECT_EQ(coords.attribute("Fence"), "1");
    EXPECT_EQ(coords.attribute("Plan"), "0");
}

TEST(FenceFile, StoringKeepsAnExistingFenceElementsOrderAndAttributes) {
    xml::Document document = loaded("three_logs.vtl");
    FenceChoices c;
    c.project = "New";
    storeFence(document, c, readFenceFile(document).logs);
    const xml::Element fence = document.root().firstChild("Fence");
    EXPECT_EQ(
        attributeNames(fence),
        (std::vector<std::string>{"X1", "Y1", "X2", "Y2", "Plan", "Fence", "project",
                                  "projectnumber", "date", "figureplan", "figurefence", "mine"}));
    EXPECT_EQ(fence.attribute("mine"), "kept");
    EXPECT_EQ(fence.attribute("project"), "New");
    EXPECT_EQ(document.root().childCount("Fence"), 1);
    // The log without Coords gets one, so that its placement is kept.
    EXPECT_EQ(document.root().child("Dataset", 2).firstChild("Coords").attribute("X"), "0");
}

// OK writes back only the cells the user changed. A coordinate that is no number shows as an
// empty cell; left alone, it goes back as the file had it, never as "".
TEST(FenceFile, CellsTheUserDidNotChangeKeepTheFilesText) {
    struct Case {
        const char* coords;
        const char* north; // written when the grid is not touched
        const char* east;
    } cases[] = {
        {R"(X="TBD" Y="1000 ft")", "TBD", "1000 ft"},
        {R"(X="approx. 2050" Y="1,000")", "approx. 2050", "1,000"},
        {R"(X="0012" Y=" 4.5 ")", "0012", " 4.5 "},
        {R"(Y="7")", "0", "7"}, // no X: the shown 0 is written, as before
    };
    for (const Case& c : cases) {
        xml::Document document;
        ASSERT_TRUE(document
                        .loadString(std::string("<Document><Dataset Label=\"B-1\"><Coords ") +
                                    c.coords + R"( Plan="1"/></Dataset></Document>)")
                        .ok());
        const FenceFile file = readFenceFile(document);
        storeFence(document, {}, logsToStore(file.logs, file.stored, file.logs));
        const xml::Element coords = document.root().firstChild("Dataset").firstChild("Coords");
        EXPECT_EQ(coords.attribute("X"), c.north) << c.coords;
        EXPECT_EQ(coords.attribute("Y"), c.east) << c.coords;
        EXPECT_EQ(coords.attribute("Plan"), "1") << c.coords;
        EXPECT_EQ(coords.attribute("Fence"), "0") << c.coords;

        // A cell the user changed is written as the grid holds it, the other one kept.
        std::vector<FenceLog> grid = file.logs;
        grid[0].north = "1234.5";
        storeFence(document, {}, logsToStore(file.logs, file.stored, grid));
        EXPECT_EQ(coords.attribute("X"), "1234.5") << c.coords;
        EXPECT_EQ(coords.attribute("Y"), c.east) << c.coords;
    }
}

TEST(FenceFile, EngineeringScalesAreOneInchToNFeet) {
    EXPECT_EQ(engineeringScaleRatio("10 scale"), "120");
    EXPECT_EQ(engineeringScaleRatio("40 scale"), "480");
    EXPECT_EQ(engineeringScaleRatio("120 scale"), "1440");
    EXPECT_EQ(engineeringScaleRatio("scale"), "");
    EXPECT_EQ(engineeringScaleRatio("xx scale"), "");
    for (const std::string& entry : engineeringScales())
        EXPECT_FALSE(engineeringScaleRatio(entry).empty()) << entry;
}
