#include "printing/surface/clsPrinterObject.h"

#include "SurfaceTest.h"
#include "platform/ui/Messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>

namespace vantrel {
namespace {

using test::readFile;

// A surface on a letter page of a document in a scratch folder, its failures listed.
class Surface : public test::SurfaceTest {
protected:
    static int count(const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
};

TEST_F(Surface, LengthTextsConvertToEachUnit) {
    struct Case {
        Variant length;
        int target;
        float expected;
    } cases[] = {
        {"0.15 in", UnitInches, 0.15f},
        {"7 pt", UnitPoints, 7},
        {"7 pt", UnitInches, 7.0f / 72},
        {"2.54 cm", UnitInches, 1},
        {"1440 twips", UnitInches, 1},
        {"600 pixels", UnitInches, 1},
        {"1 in", UnitTwips, 1440},
        {"25.4 mm", UnitCentimetres, 2.54f},
        {"3", UnitInches, 3},
        {"", UnitInches, 0},
        {Variant(), UnitInches, 0},
        {"1 in", 4, 0},
        {"2 in", 0, 0},
        {Variant(2.5), UnitPoints, 180},
        {"1 inches", UnitMillimetres, 25.4f},
        {"72 points", UnitInches, 1},
        // One reading for templates and the screen: the blank is optional and letter case does
        // not count, so "7pt" is seven points, not seven inches.
        {"0.5in", UnitInches, 0.5f},
        {"7pt", UnitPoints, 7},
        {"1 IN", UnitInches, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(printer.c_prnUnits(c.length, c.target), c.expected, 1e-5)
            << c.length.toString() << " to " << c.target;
}

TEST_F(Surface, UnknownUnitGivesZeroAndOneMessagePerText) {
    ui::MessageScript script;
    script.answer(ui::MessageAnswer::Ok).answer(ui::MessageAnswer::Ok);
    EXPECT_EQ(printer.c_prnUnits("3 furlongs", UnitInches), 0);
    EXPECT_EQ(printer.c_prnUnits("3 furlongs", UnitInches), 0);
    EXPECT_EQ(printer.c_prnUnits("2 cubits", UnitPoints), 0);
    ASSERT_EQ(script.asked().size(), 2u);
    EXPECT_EQ(script.asked()[0].text, "Unknown unit conversion");
    EXPECT_EQ(script.asked()[0].title, "Vantrel");
}

TEST(PaperSize, NamesGiveTheirCodesAndLetterOtherwise) {
    struct Case {
        Variant name;
        int code;
    } cases[] = {{"letter", 8},     {"Letter", 8},    {"LetterR", 9},  {"tabloid", 10},
                 {"ledger", 10},    {"tabloidr", 11}, {"ledgerr", 11}, {"legal", 12},
                 {"legalr", 13},    {"a4", 0},        {"A4R", 1},      {"a5", 2},
                 {"a5r", 3},        {"b5", 8},        {"", 8},         {Variant(), 8},
                 {Variant(4.0), 8}, {" a4", 8}};
    for (const Case& c : cases)
        EXPECT_EQ(clsPrinterObject::getPDFPaperSize(c.name), c.code) << c.name.toString();
}

TEST(ColourNumbers, TurnIntoRedGreenBlueDigitsAndBack) {
    struct Case {
        Variant number;
        const char* web;
    } cases[] = {{255.0, "FF0000"},    {0.0, "000000"},   {16711680.0, "0000FF"},
                 {65280.0, "00FF00"},  {"255", "FF0000"}, {16777215.0, "FFFFFF"},
                 {1193046.0, "563412"}}; // 0x123456
    for (const Case& c : cases)
        EXPECT_EQ(clsPrinterObject::CvtColorNum2Web(c.number), c.web) << c.number.toString();
    EXPECT_EQ(clsPrinterObject::pdfColor(255.0), "#FF0000");

    std::string short_ = "FF";
    EXPECT_EQ(clsPrinterObject::CvtColorWeb2Num(short_), "&HFF0000");
    EXPECT_EQ(short_, "0000FF"); // the caller's text is padded
    std::string full = "123456";
    EXPECT_EQ(clsPrinterObject::CvtColorWeb2Num(full), "&H563412");
}

TEST_F(Surface, DrawLineLeavesTheStandardWidthWhateverItDrewWith) {
    printer.pdf().SetLineWidth(0.1f);
    printer.DrawLine(1, 1, 2, 1, "0.02 in");
    EXPECT_NEAR(printer.pdf().GetLineWidth(), 0.005f, 1e-6);
    printer.pdf().SetLineWidth(0.1f);
    printer.DrawLine(1, 2, 2, 2);
    EXPECT_NEAR(printer.pdf().GetLineWidth(), 0.005f, 1e-6);
    const std::string pdf = finish();
    EXPECT_NE(pdf.find("1.44 w"), std::string::npos); // 0.02 in while drawing
    EXPECT_NE(pdf.find("0.36 w"), std::string::npos); // 0.005 in after
    EXPECT_TRUE(errors.empty());
}

TEST_F(Surface, QueriedLineMarksEveryGapThatLeavesRoomForOne) {
    printer.pdf().SetFont("Arial", 10, 0, 0);
    // One inch is 1.3333 local units: seven dashes, the last gap too short for its mark.
    printer.drawQueriedLine(1, 1, 2, 1);
    // Any direction is drawn; a point draws nothing.
    printer.drawQueriedLine(3, 3, 3, 4);
    printer.drawQueriedLine(5, 5, 5, 5);
    // 0.39 units: room for a second mark's letter after the second dash, not for its gap, so
    // that mark would touch whatever the line's end joins.
    printer.drawQueriedLine(1, 6, 1.2925f, 6);
    const std::string pdf = finish();
    EXPECT_EQ(count(pdf, "(?)"), 6 + 6 + 1);
    EXPECT_TRUE(errors.empty());
    test::expectCleanPdf(path);
}

TEST_F(Surface, BoxTextFrameHugsTheWrappedText) {
    printer.pdf().SetFont("Arial", 10, 0, 0);
    const float line = printer.pdf().TextHeight();
    // One short line in a box 3 in tall: the frame ends below that line, not at the box foot.
    printer.boxText("Key", 1, 1, 3, 4);
    const std::string pdf = finish();
    const std::regex rect("72 (-?[\\d.]+) 144 (-?[\\d.]+) re");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(pdf, m, rect)) << pdf;
    EXPECT_NEAR(std::fabs(std::stof(m[2])) / 72, line, 0.01f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Surface, SurfaceWithoutDocumentReportsInsteadOfCrashing) {
    clsPrinterObject idle(&errors);
    idle.DrawLine(0, 0, 1, 1);
    idle.nextPage();
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(errors.entries().front().source, "Vantrel.clsPrinterObject.DrawLine");
}

TEST_F(Surface, MarginsAreBookkeepingOnly) {
    printer.SetMargins(0.5f, 0.25f);
    printer.SetMargins(std::nullopt, std::nullopt, 1.0f);
    EXPECT_NEAR(printer.getInsidePageWidth(), 8.5f - 0.75f, 1e-5);
    EXPECT_NEAR(printer.getInsidePageHeight(), 11.0f - 1.0f, 1e-5);
}

} // namespace
} // namespace vantrel
