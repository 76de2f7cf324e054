// The soil layer columns of one sheet drawn on a page whose content is read back: boundaries,
// texts and the graphic log's blocks where the layers put them.
#include "printing/PageRecording.h"
#include "printing/PrintJob.h"
#include "printing/PrintSymbols.h"
#include "printing/columns/ColumnRenderers.h"
#include "printing/surface/SurfaceTest.h"
#include "support/PdfLayout.h"

#include <optional>

namespace vantrel {
namespace {

using test::near;

// Sheets of 30 and 35 ft on a depth area from 1 to 8 inches: on sheet 1 a depth d stands at
// 1 + d * 7 / 30, on sheet 2 at 1 + (d - 30) * 7 / 35.
float yOn(int sheet, float depth) {
    return sheet == 1 ? 1 + depth * 7 / 30 : 1 + (depth - 30) * 7 / 35;
}

const char* kMaterials = "<materials>"
                         "<material><id>SM</id><hatch><type>solid</type><color>255</color></hatch>"
                         "</material>"
                         "<material><id>CL</id><hatch><type>solid</type><color>16711680</color>"
                         "</hatch></material>"
                         "</materials>";
const char* kRed = "1 0 0";
const char* kBlue = "0 0 1";

class SoilLayers : public test::SurfaceTest {
protected:
    void SetUp() override {
        test::SurfaceTest::SetUp();
        files.write(kMaterials, "<samplers/>", "<hatchpatterns/>");
        job.firstSheetRange = 30;
        job.nextSheetRange = 35;
        job.sheetDepths = {0, 0, 30, 65, 100};
        job.columnTop = job.columnTopY = 1;
        job.columnLength = 7;
        job.logFontSize = 6;
        job.units = PrintUnits::current();
        recording.emplace(printer.pdf());
        columns = {column(7, 1, 1.5f), column(6, 1.5f, 2), column(8, 2, 5), column(5, 5, 6)};
    }
    static clsColumn column(int kind, float left, float right) {
        clsColumn c;
        c.columnType = kind;
        c.left = left;
        c.right = right;
        c.printBoundary = kind == 7 || kind == 8;
        c.autoContinue = true;
        c.defaultFontSize = 6;
        return c;
    }
    // Draws the layers on the sheet; the recording holds what they drew.
    void draw(const std::string& layers, int sheet) {
        ASSERT_TRUE(log.loadString("<Dataset><Soil_Layers>" + layers + "</Soil_Layers></Dataset>"));
        recording->mark();
        modPrintLogs::printDescriptions(printer, job, log.root(), columns, sheet);
        EXPECT_TRUE(job.errors.entries().empty());
    }
    // The straight segments drawn ("m" then "l"), as (x1, y1, x2, y2).
    std::vector<std::array<double, 4>> segments() const {
        std::vector<std::array<double, 4>> out;
        for (const auto& p : recording->paths())
            for (size_t k = 1; k < p.size(); ++k)
                out.push_back({p[k - 1].first, p[k - 1].second, p[k].first, p[k].second});
        return out;
    }
    bool hasSegment(double x1, double y1, double x2, double y2) const {
        for (const auto& s : segments())
            if (near(s[0], x1) && near(s[1], y1) && near(s[2], x2) && near(s[3], y2))
                return true;
        return false;
    }
    // The fills in the graphic log (x 1 to 1.5), top to bottom.
    std::vector<test::PageRecording::Fill> graphic() const {
        std::vector<test::PageRecording::Fill> out;
        for (const auto& f : recording->fills())
            if (near(f.x1, 1) && near(f.x2, 1.5))
                out.push_back(f);
        return out;
    }
    std::string text() {
        finish();
        return test::pdfText(path);
    }

    test::PrintSymbolFiles files;
    PrintJob job;
    std::vector<clsColumn> columns;
    xml::Document log;
    std::optional<test::PageRecording> recording;
};

TEST_F(SoilLayers, ALayerRunningIntoTheNextSheetGoesOnAtItsTop) {
    draw("<Data Top=\"0\" Type=\"Known (-----)\" Soil_Type=\"CL\" Description=\"Lean CLAY\"/>"
         "<Data Top=\"18\" Type=\"Queried (--?--)\" Soil_Type=\"SM\" Description=\" Silty SAND \"/>"
         "<Data Top=\"40\" Type=\"Known (-----)\" Soil_Type=\"CL\" Description=\"CLAY\"/>",
         2);
    // its top boundary solid along the top of the depth area, in both boundary columns
    EXPECT_TRUE(hasSegment(2.1, 1, 4.9, 1));
    EXPECT_TRUE(hasSegment(1, 1, 1.1, 1));
    EXPECT_EQ(recording->text().find("[0.") == std::string::npos, true) << "no dash before it";
    // its symbol from the top of the sheet to the next layer, then the next one's
    const auto fills = graphic();
    ASSERT_GE(fills.size(), 1u);
    EXPECT_EQ(fills[0].color, kRed);
    EXPECT_TRUE(near(fills[0].y1, 1) && near(fills[0].y2, yOn(2, 40)));
    const std::string t = text();
    EXPECT_NE(t.find("Silty SAND (cont.)"), std::string::npos) << t;
    EXPECT_EQ(t.find("Lean CLAY"), std::string::npos) << "the layer above is not continued";
}

TEST_F(SoilLayers, NoContinuedLayerWhenALayerBeginsAtTheSheetTop) {
    draw("<Data Top=\"18\" Type=\"Known (-----)\" Soil_Type=\"SM\" Description=\"Silty SAND\"/>"
         "<Data Top=\"30\" Type=\"Known (-----)\" Soil_Type=\"CL\" Description=\"CLAY\"/>",
         2);
    const std::string t = text();
    EXPECT_EQ(t.find("(cont.)"), std::string::npos) << t;
    EXPECT_NE(t.find("CLAY"), std::string::npos);
}

TEST_F(SoilLayers, ColumnWithoutAutoContinuePrintsNoTextForTheContinuedLayer) {
    columns[2].autoContinue = false;
    draw("<Data Top=\"18\" Type=\"Inferred (-- --)\" Soil_Type=\"SM\" Description=\"Silty\"/>"
         "<Data Top=\"50\" Type=\"Bottom (-----)\"/>",
         2);
    EXPECT_FALSE(graphic().empty()) << "its graphic is still drawn";
    EXPECT_EQ(text().find("Silty"), std::string::npos);
}

TEST_F(SoilLayers, MarkedLayersNeverContinue) {
    // the layer above the minor change and the thin layer is the continued one
    draw("<Data Top=\"10\" Type=\"Known (-----)\" Soil_Type=\"SM\" Description=\"Sand\"/>"
         "<Data Top=\"20\" Type=\"Minor Change (Arrow)\" Description=\"wet\"/>"
         "<Data Top=\"25\" Type=\"Thin Layer (Bracket)\" Bottom=\"26\" Soil_Type=\"CL\""
         " Description=\"seam\"/>",
         2);
    const std::string t = text();
    EXPECT_NE(t.find("Sand (cont.)"), std::string::npos) << t;
    EXPECT_EQ(t.find("wet"), std::string::npos);
    EXPECT_EQ(t.find("seam"), std::string::npos);
}

TEST_F(SoilLayers, CrowdedDescriptionsPushTheBoundaryDownInTheDescriptionColumnOnly) {
    const std::string longText(400, 'w');
    std::string words;
    for (int k = 0; k < 60; ++k)
        words += "word ";
    draw("<Data Top=\"0\" Type=\"Known (-----)\" Soil_Type=\"SM\" Description=\"" + words +
             "\"/><Data Top=\"0.5\" Type=\"Known (-----)\" Soil_Type=\"CL\" Description=\"next\"/>",
         1);
    const double yTop = yOn(1, 0.5);
    // the graphic column's boundary stays at the layer's depth
    EXPECT_TRUE(hasSegment(1, yTop, 1.1, yTop));
    // the description column's leaves its edges at that depth and bends down to the text
    bool bent = false;
    for (const auto& s : segments())
        if (near(s[0], 2) && near(s[1], yTop) && near(s[2], 2.1) && s[3] > yTop + 0.05)
            bent = true;
    EXPECT_TRUE(bent);
}

TEST_F(SoilLayers, BottomOfBoringAtTheSheetBottom) {
    draw("<Data Top=\"0\" Type=\"Known (-----)\" Soil_Type=\"SM\" Description=\"Sand\"/>"
         "<Data Top=\"30\" Type=\"Bottom (-----)\" Description=\"Bottom of Boring at 30.004 feet "
         "bgs\"/>",
         1);
    EXPECT_TRUE(hasSegment(2.1, 8, 4.9, 8)) << "a solid boundary along the bottom";
    const auto fills = graphic();
    ASSERT_FALSE(fills.empty());
    for (const auto& f : fills)
        EXPECT_TRUE(near(f.y1, 1) && near(f.y2, 8));
    EXPECT_NE(text().find("Bottom of Boring at 30 feet bgs"), std::string::npos);
}

TEST_F(SoilLayers, OtherTextOfABottomLayerAtTheSheetBottomIsNotPrinted) {
    draw("<Data Top=\"0\" Type=\"Known (-----)\" Soil_Type=\"SM\" Description=\"Sand\"/>"
         "<Data Top=\"30\" Type=\"Bottom (-----)\" Description=\"End of the hole\"/>",
         1);
    EXPECT_EQ(text().find("End of the hole"), std::string::npos);
}

TEST_F(SoilLayers, MaterialTypeTexts) {
    draw("<Data Top=\"0\" Type=\"Known (-----)\" Soil_Type=\"SM*\"/>"
         "<Data Top=\"5\" Type=\"Known (-----)\" Soil_Type=\"(CL)\"/>"
         "<Data Top=\"10\" Type=\"Known (-----)\" Soil_Type=\"None\"/>"
         "<Data Top=\"15\" Type=\"Bottom (-----)\"/>",
         1);
    // the graphic log draws SM for "SM*" and CL for "(CL)"
    const auto fills = graphic();
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].color, kRed);
    EXPECT_EQ(fills[1].color, kBlue);
    const std::string t = text();
    EXPECT_NE(t.find("SM"), std::string::npos);
    EXPECT_EQ(t.find("SM*"), std::string::npos);
    EXPECT_EQ(t.find("CL"), std::string::npos);
    EXPECT_EQ(t.find("None"), std::string::npos);
}

TEST_F(SoilLayers, MinorChangeCarriesTheMaterialAboveAndAThinLayerResumesIt) {
    draw("<Data Top=\"0\" Type=\"Known (-----)\" Soil_Type=\"SM\" Description=\"Sand\"/>"
         "<Data Top=\"6\" Type=\"Minor Change (Arrow)\" Description=\"wet\"/>"
         "<Data Top=\"9\" Type=\"Thin Layer (Bracket)\" Bottom=\"10\" Soil_Type=\"CL\""
         " Description=\"seam\"/>"
         "<Data Top=\"15\" Type=\"Bottom (-----)\" Description=\"end\"/>",
         1);
    const auto fills = graphic();
    ASSERT_EQ(fills.size(), 4u);
    const struct {
        const char* color;
        float top, bottom;
    } want[] = {{kRed, 0, 6}, {kRed, 6, 9}, {kBlue, 9, 10}, {kRed, 10, 15}};
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(fills[k].color, want[k].color);
        EXPECT_TRUE(near(fills[k].y1, yOn(1, want[k].top)) &&
                    near(fills[k].y2, yOn(1, want[k].bottom)))
            << fills[k].y1 << " " << fills[k].y2;
    }
    // the arrow at the minor change and the bracket from 9 to 10 ft at the description column
    EXPECT_TRUE(hasSegment(2, yOn(1, 6), 2.06, yOn(1, 6)));
    bool bracket = false;
    for (const auto& o : recording->ops("c"))
        bracket |= near(o.args[4], 2 + 0.1 * 1.5 / 1.5, 1e-3) &&
                   near(o.args[5], (yOn(1, 9) + yOn(1, 10)) / 2);
    EXPECT_TRUE(bracket) << "the bracket's point at the middle of the thin layer";
}

TEST_F(SoilLayers, MinorChangeAtTheTopOfASheetTakesTheMaterialOfTheNearestDrawnLayerAbove) {
    draw("<Data Top=\"0\" Type=\"Known (-----)\" Soil_Type=\"CL\"/>"
         "<Data Top=\"20\" Type=\"Known (-----)\" Soil_Type=\"SM\" ColorOverride=\"65280\"/>"
         "<Data Top=\"30\" Type=\"Minor Change (Arrow)\"/>"
         "<Data Top=\"40\" Type=\"Bottom (-----)\"/>",
         2);
    const auto fills = graphic();
    ASSERT_FALSE(fills.empty());
    // no layer goes on from the sheet before, so nothing is carried yet: the block of the minor
    // change is SM, in the minor change's own colour (the symbol's)
    EXPECT_EQ(fills.back().color, kRed);
    EXPECT_TRUE(near(fills.back().y1, yOn(2, 30)) && near(fills.back().y2, yOn(2, 40)));
}

// A colour written in any form the layer editor and the screen read prints as that colour.
struct ColourForm {
    const char* form;
    const char* color;
};
class SoilLayerColours : public SoilLayers, public ::testing::WithParamInterface<ColourForm> {};

TEST_P(SoilLayerColours, EveryColourFormTheEditorReadsPrintsItsColour) {
    draw(std::string("<Data Top=\"0\" Type=\"Known (-----)\" Soil_Type=\"CL\" ColorOverride=\"") +
             GetParam().form +
             "\" Description=\"Lean CLAY\"/><Data Top=\"10\" Type=\"Bottom (-----)\"/>",
         1);
    const auto fills = graphic();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].color, GetParam().color);
    EXPECT_NE(text().find("Lean CLAY"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SoilLayerColours,
    ::testing::Values(ColourForm{"65280", "0 1 0"}, ColourForm{"#00FF00", "0 1 0"},
                      ColourForm{"&H00FF00&", "0 1 0"}, ColourForm{"&HFF0000&", "0 0 1"},
                      ColourForm{"red", "1 0 0"}, ColourForm{" #0000ff ", "0 0 1"}));

TEST_F(SoilLayers, LastLayerWithoutABottomHasNoBlock) {
    draw("<Data Top=\"0\" Type=\"Known (-----)\" Soil_Type=\"SM\"/>"
         "<Data Top=\"10\" Type=\"Known (-----)\" Soil_Type=\"CL\"/>",
         1);
    const auto fills = graphic();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].color, kRed);
}

TEST_F(SoilLayers, ThinLayerWithoutABracketBottomStaysAtItsTop) {
    draw("<Data Top=\"0\" Type=\"Known (-----)\" Soil_Type=\"SM\"/>"
         "<Data Top=\"10\" Type=\"Thin Layer (Bracket)\" Soil_Type=\"CL\" Description=\"seam\"/>"
         "<Data Top=\"15\" Type=\"Bottom (-----)\"/>",
         1);
    for (const auto& f : recording->fills())
        EXPECT_GE(f.y1, 1 - 1e-3) << "nothing drawn above the depth area";
    for (const auto& o : recording->ops("c"))
        EXPECT_TRUE(near(o.args[5], yOn(1, 10), 0.01)) << "a bracket of no height at its top";
}

// A thin layer from 25 to 31 ft runs on across the bottom of sheet 1: sheet 2 draws its part from
// the sheet's top to 31 ft, its symbol and bracket there and its text again, marked as continued.
TEST_F(SoilLayers, AThinLayerAcrossTheSheetTopIsDrawnAtTheTopOfTheNextSheet) {
    draw("<Data Top=\"0\" Type=\"Known (-----)\" Soil_Type=\"SM\" Description=\"Sand\"/>"
         "<Data Top=\"25\" Type=\"Thin Layer (Bracket)\" Bottom=\"31\" Soil_Type=\"CL\""
         " Description=\"clay seam\"/>"
         "<Data Top=\"31\" Type=\"Known (-----)\" Soil_Type=\"SM\" Description=\"sand\"/>"
         "<Data Top=\"40\" Type=\"Bottom (-----)\"/>",
         2);
    const auto fills = graphic();
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].color, kBlue);
    EXPECT_TRUE(near(fills[0].y1, 1) && near(fills[0].y2, yOn(2, 31)))
        << fills[0].y1 << " " << fills[0].y2;
    bool bracket = false;
    for (const auto& o : recording->ops("c"))
        bracket |= near(o.args[5], (1 + yOn(2, 31)) / 2);
    EXPECT_TRUE(bracket) << "the bracket's point in the middle of its part on the sheet";
    const std::string t = text();
    EXPECT_NE(t.find("clay seam (cont.)"), std::string::npos) << t;
}

// A text that sheet 1 cuts at its bottom is named only when sheet 2 does not print it again.
TEST_F(SoilLayers, ATextCutAtTheSheetBottomIsNamedOnlyWhenTheNextSheetDoesNotPrintIt) {
    std::string words;
    for (int k = 0; k < 400; ++k)
        words += "claystone ";
    words += "last";
    const std::string layers =
        "<Data Top=\"0\" Type=\"Known (-----)\" Soil_Type=\"SM\" Description=\"Sand\"/>"
        "<Data Top=\"20\" Type=\"Known (-----)\" Soil_Type=\"CL\" Description=\"" +
        words + "\"/><Data Top=\"60\" Type=\"Bottom (-----)\"/>";
    for (const bool autoContinue : {true, false}) {
        SCOPED_TRACE(autoContinue);
        job.leftOut.clear();
        job.lastSheet = 2;
        columns[2].autoContinue = autoContinue;
        draw(layers, 1);
        EXPECT_TRUE(job.leftOut.empty()) << "not named while the next sheet may print it";
        draw(layers, 2);
        if (autoContinue) {
            EXPECT_TRUE(job.leftOut.empty()) << ::testing::PrintToString(job.leftOut);
            continue;
        }
        ASSERT_EQ(job.leftOut.size(), 1u);
        const std::string& line = job.leftOut[0];
        EXPECT_EQ(line.rfind("The log: Material Description at 20 ft: \"claystone", 0), 0u) << line;
        EXPECT_NE(line.find("claystone last\" does not fit"), std::string::npos) << line;
    }
}

// Crowded layers read back from the finished page: no word on a rule or on another word.
TEST_F(SoilLayers, CrowdedLayersPrintNoWordOverARuleOrAnotherWord) {
    std::string words;
    for (int k = 0; k < 30; ++k)
        words += "clay ";
    // A long description that runs on past a thin layer and the layer under it; layers too
    // thin for their material types to clear the boundary below at the floor size (0.15, 0.4
    // and 0.3 ft, under 0.1 in at 7 in for 30 ft).
    draw("<Data Top=\"0\" Type=\"Known (-----)\" Soil_Type=\"FILL\" Description=\"top\"/>"
         "<Data Top=\"0.15\" Type=\"Known (-----)\" Soil_Type=\"CL\" Description=\"" +
             words +
             "\"/>"
             "<Data Top=\"1\" Type=\"Thin Layer (Bracket)\" Bottom=\"1.4\" Soil_Type=\"ML\""
             " Description=\"SILT seam: gray, wet\"/>"
             "<Data Top=\"1.4\" Type=\"Known (-----)\" Soil_Type=\"SP\" Description=\"SAND\"/>"
             "<Data Top=\"1.6\" Type=\"Known (-----)\" Soil_Type=\"ASPHALT\"/>"
             "<Data Top=\"1.9\" Type=\"Known (-----)\" Soil_Type=\"GM\" Description=\"gravel\"/>"
             "<Data Top=\"20\" Type=\"Bottom (-----)\"/>",
         1);
    const std::string t = text();
    for (const char* kept : {"SILT seam: gray, wet", "SAND", "GM", "gravel"})
        EXPECT_NE(t.find(kept), std::string::npos) << kept;
    EXPECT_TRUE(test::layout::clearLayout(path, 1));
    // What could not be set clear at the floor size is named, not drawn smaller.
    for (const char* cut : {"FILL", "ML", "ASPHALT"}) {
        EXPECT_EQ(t.find(cut), std::string::npos) << cut;
        bool named = false;
        for (const std::string& line : job.leftOut)
            named |= line.find("\"" + std::string(cut) + "\" does not fit") != std::string::npos;
        EXPECT_TRUE(named) << cut << ": " << ::testing::PrintToString(job.leftOut);
    }
}

TEST(BottomOfBoring, RewrittenInTheOutputUnit) {
    PrintUnits u;
    u.unitLength = "feet";
    u.outUnitLength = "meters";
    u.depthFactor = 0.3048;
    EXPECT_EQ(modPrintLogs::bottomOfBoringText("Bottom of Boring at 25 feet bgs", u),
              "Bottom of Boring at 7.62 meters bgs");
    u.unitLength = "meters";
    u.outUnitLength = "feet";
    u.depthFactor = 1 / 0.3048;
    // whole words only: "millimeters" stays as it is
    EXPECT_EQ(
        modPrintLogs::bottomOfBoringText("Bottom of Boring at 2  meters bgs, 5 millimeters", u),
        "Bottom of Boring at 6.56 feet bgs, 5 millimeters");
    u = {};
    u.unitLength = u.outUnitLength = "feet";
    EXPECT_EQ(modPrintLogs::bottomOfBoringText("Bottom of Boring at 25.678 feet bgs", u),
              "Bottom of Boring at 25.68 feet bgs");
}

} // namespace
} // namespace vantrel
