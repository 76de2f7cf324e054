// The screen drawing, checked pixel by pixel: every layer code, pattern tiles, the colour rule,
// black and white, and ids drawn word by word.
#include "SymbolTestSupport.h"
#include "symbols/CombinedFiles.h"
#include "symbols/HatchType.h"
#include "symbols/modHatch.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace vantrel {
namespace {
using test::entry;
using test::SymbolFolder;
using test::whitePicture;
namespace code = symbols::HatchCode;

const QColor red(255, 0, 0), blue(0, 0, 255), green(0, 255, 0), black(0, 0, 0),
    white(255, 255, 255);

struct CodeCase {
    const char* name;
    long code;
    std::vector<QPoint> painted;
    std::vector<QPoint> blank;
    QColor ink = QColor(255, 0, 0);
};

void PrintTo(const CodeCase& c, std::ostream* os) {
    *os << c.name;
}

// A 100 x 60 picture; y grows downward, so "upper" means small y.
class LayerCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(LayerCodes, FillExactlyTheirFigure) {
    const CodeCase& c = GetParam();
    SymbolFolder folder;
    QImage img = whitePicture(100, 60);
    {
        QPainter p(&img);
        modHatch::hatch(p, 0, 0, 100, 60, c.code, "#FF0000", "", 3, 10);
    }
    for (const QPoint& pt : c.painted)
        EXPECT_EQ(img.pixelColor(pt), c.ink) << c.name << " at " << pt.x() << "," << pt.y();
    for (const QPoint& pt : c.blank)
        EXPECT_EQ(img.pixelColor(pt), white) << c.name << " at " << pt.x() << "," << pt.y();
}

INSTANTIATE_TEST_SUITE_P(
    EveryCode, LayerCodes,
    ::testing::Values(
        CodeCase{"none", code::None, {}, {{50, 30}, {2, 2}, {97, 57}}},
        CodeCase{"solid", code::Solid, {{1, 1}, {50, 30}, {98, 58}}, {}},
        CodeCase{"leftrighttriangles",
                 code::LeftRightTriangles,
                 {{8, 30}, {92, 30}},
                 {{50, 6}, {50, 54}}},
        CodeCase{"topbottomtriangles",
                 code::TopBottomTriangles,
                 {{50, 6}, {50, 54}},
                 {{8, 30}, {92, 30}}},
        CodeCase{"lowerleft", code::LowerLeft, {{10, 50}}, {{90, 10}, {90, 50}, {10, 2}}},
        CodeCase{"lowerright", code::LowerRight, {{90, 50}}, {{10, 10}, {10, 50}, {90, 2}}},
        CodeCase{"upperleft", code::UpperLeft, {{10, 10}}, {{90, 50}, {90, 10}, {10, 57}}},
        // The top right corner: the mirror image of upperleft.
        CodeCase{
            "upperright", code::UpperRight, {{90, 10}, {60, 8}}, {{10, 10}, {10, 50}, {90, 57}}},
        CodeCase{"left half", code::LeftHalf, {{2, 30}, {47, 30}}, {{53, 30}, {97, 30}}},
        CodeCase{"right half", code::RightHalf, {{53, 30}, {97, 30}}, {{2, 30}, {47, 30}}},
        // lines are drawn in the line colour, black, as on the printed log
        CodeCase{"midline",
                 code::MidlineVertical,
                 {{50, 5}, {50, 55}},
                 {{20, 30}, {80, 30}},
                 QColor(0, 0, 0)},
        CodeCase{"diagonals",
                 code::Diagonals,
                 {{50, 30}},
                 {{50, 5}, {50, 55}, {5, 30}},
                 QColor(0, 0, 0)}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(ScreenGrid, LinesAcrossAndDownAtTheSpacing) {
    SymbolFolder folder;
    QImage img = whitePicture(100, 60);
    {
        QPainter p(&img);
        modHatch::hatch(p, 0, 0, 100, 60, code::Grid, "#FF0000", "", 1, 10);
    }
    for (int x = 10; x < 100; x += 10) {
        EXPECT_NE(img.pixelColor(x, 35), white) << "vertical line at " << x;
        EXPECT_EQ(img.pixelColor(x + 5, 35), white) << "between lines at " << x + 5;
    }
    for (int y = 10; y < 60; y += 10) {
        EXPECT_NE(img.pixelColor(35, y), white) << "horizontal line at " << y;
        EXPECT_EQ(img.pixelColor(35, y + 5), white);
    }
}

TEST(ScreenGrid, TheGridTypeDrawsAtTheLayersSpacing) {
    SymbolFolder folder;
    folder.materials("<material><id>g</id><hatch><type>grid</type><color>255</color>"
                     "<spacing>20</spacing><thickness>1</thickness></hatch></material>");
    QImage img = whitePicture(100, 60);
    EXPECT_TRUE(modHatch::hatchLayer(img, 0, 0, 100, 60, "g"));
    EXPECT_NE(img.pixelColor(20, 35), white);
    EXPECT_EQ(img.pixelColor(10, 35), white); // no line at 10 with a spacing of 20
    EXPECT_NE(img.pixelColor(40, 35), white);
}

// A dot at (0.25, 0.75) of a quarter-inch tile: 24 pixels at 96 per inch, v upward, so the dot
// is a quarter of the tile below the tile's top, and repeats every 24 pixels both ways.
TEST(ScreenPatterns, TilesRepeatAtTheirSizeWithVUpward) {
    SymbolFolder folder;
    modHatch::screenDpi = 96;
    folder.patterns(R"(<dots defaultsize="0.25" pointsize="0.03"><point>0.25,0.75</point></dots>)");
    folder.materials(entry("material", "d", {{"dots", "whole", "255"}}));
    QImage img = whitePicture(96, 96);
    ASSERT_TRUE(modHatch::hatchLayer(img, 0, 0, 96, 96, "d"));
    for (int ty = 0; ty < 4; ++ty)
        for (int tx = 0; tx < 4; ++tx) {
            EXPECT_EQ(img.pixelColor(6 + 24 * tx, 6 + 24 * ty), red) << tx << "," << ty;
            // where the dot would be if v grew downward
            EXPECT_EQ(img.pixelColor(6 + 24 * tx, 18 + 24 * ty), white) << tx << "," << ty;
            EXPECT_EQ(img.pixelColor(18 + 24 * tx, 6 + 24 * ty), white) << tx << "," << ty;
        }
}

// The turn is counter-clockwise about the tile's lower left corner, as in the upward space of
// the file: a dot below the tile, at (0.25, -0.75), turned by 90 degrees lands at (0.75, 0.25).
TEST(ScreenPatterns, RotateTurnsAboutTheLowerLeftCorner) {
    SymbolFolder folder;
    modHatch::screenDpi = 96;
    folder.patterns(
        R"(<turned defaultsize="0.25" pointsize="0.03" rotate="90"><point>0.25,-0.75</point></turned>)"
        R"(<full defaultsize="0.25" pointsize="0.03" rotate="720"><point>0.75,0.25</point></full>)"
        R"(<plain defaultsize="0.25" pointsize="0.03"><point>0.25,-0.75</point></plain>)");
    folder.materials(entry("material", "t", {{"turned", "whole", "255"}}) +
                     entry("material", "f", {{"full", "whole", "255"}}) +
                     entry("material", "p", {{"plain", "whole", "255"}}));
    QImage turned = whitePicture(48, 48), full = whitePicture(48, 48), plain = whitePicture(48, 48);
    modHatch::hatchLayer(turned, 0, 0, 48, 48, "t");
    modHatch::hatchLayer(full, 0, 0, 48, 48, "f");
    modHatch::hatchLayer(plain, 0, 0, 48, 48, "p");
    EXPECT_EQ(turned.pixelColor(18, 18), red);
    EXPECT_EQ(turned.pixelColor(42, 42), red);
    EXPECT_EQ(turned, full);                // a whole number of turns is no turn
    EXPECT_EQ(plain, whitePicture(48, 48)); // unturned, the dot lies outside the tile
}

TEST(ScreenPatterns, LinesTakeTheirNamedWidthAndShapesTheirFill) {
    SymbolFolder folder;
    folder.patterns(R"(<p defaultsize="1" defaultfill="true">)"
                    "<line width=\"wide\">0,0.5\r\n1,0.5</line>"
                    "<shape>0.1,0.1\r\n0.3,0.1\r\n0.3,0.3\r\n0.1,0.3</shape>"
                    "<shape fill=\"false\">0.6,0.1\r\n0.9,0.1\r\n0.9,0.3\r\n0.6,0.3</shape></p>",
                    R"(wide="0.1 in")");
    folder.materials(entry("material", "p", {{"p", "whole", "255"}}));
    QImage img = whitePicture(96, 96);
    modHatch::hatchLayer(img, 0, 0, 96, 96, "p");
    // the line at v = 0.5 is 0.1 inch wide: rows 44 to 52 are painted
    EXPECT_EQ(img.pixelColor(50, 45), red);
    EXPECT_EQ(img.pixelColor(50, 51), red);
    EXPECT_EQ(img.pixelColor(50, 40), white);
    // the filled square (v 0.1 to 0.3, so rows 67 to 86) and the outlined one
    EXPECT_EQ(img.pixelColor(19, 77), red);
    EXPECT_EQ(img.pixelColor(72, 77), white);
    EXPECT_NE(img.pixelColor(57, 77), white); // its outline at u = 0.6
}

// Sizes out of all measure in a file are drawn within bounds, not with a picture or a line count
// as large as they ask for.
TEST(ScreenPatterns, OutlandishSizesAreBounded) {
    SymbolFolder folder;
    folder.patterns(R"(<huge defaultsize="100000" pointsize="1e300"><point>0.5,0.5</point></huge>)"
                    R"(<tiny defaultsize="-3"><line>0,0.5 1,0.5</line></tiny>)");
    folder.materials("<material><id>h</id><hatch><type>huge</type><color>0</color></hatch>"
                     "<hatch><type>tiny</type><color>0</color></hatch>"
                     "<hatch><type>grid</type><color>0</color><spacing>0.000001</spacing>"
                     "<thickness>1e9</thickness></hatch></material>");
    QImage img = whitePicture(200, 100);
    EXPECT_TRUE(modHatch::hatchLayer(img, 0, 0, 200, 100, "h"));
    EXPECT_TRUE(modHatch::hatchLayer(img, -1e30f, -1e30f, 1e30f, 1e30f, "h"));
}

// A grid whose corner lies far outside the picture: the place of its first visible line is then
// lost in rounding, and the drawing must still end and show lines at the spacing.
TEST(ScreenGrid, AFarAwayCornerStillEndsAndDrawsItsLines) {
    SymbolFolder folder;
    QImage img = whitePicture(100, 60);
    {
        QPainter p(&img);
        const double far = -3.03679606e+35f;
        modHatch::hatch(p, far, far, 1e36, 1e36, code::Grid, "#FF0000", "", 1, 28);
    }
    int vertical = 0, horizontal = 0;
    for (int x = 0; x < 100; ++x)
        vertical += img.pixelColor(x, 30) != white;
    for (int y = 0; y < 60; ++y)
        horizontal += img.pixelColor(50, y) != white;
    EXPECT_GE(vertical, 3);
    EXPECT_GE(horizontal, 2);
}

TEST(ScreenPatterns, AnUnknownPatternDrawsNothing) {
    SymbolFolder folder;
    folder.patterns("<known><line>0,0.5\r\n1,0.5</line></known>");
    folder.materials(entry("material", "u", {{"nosuchpattern", "whole", "0"}}));
    QImage img = whitePicture(40, 40);
    EXPECT_TRUE(modHatch::hatchLayer(img, 0, 0, 40, 40, "u"));
    EXPECT_EQ(img, whitePicture(40, 40));
}

class Colours : public ::testing::Test {
protected:
    void SetUp() override {
        folder.materials(
            entry("material", "two", {{"left", "whole", "255"}, {"right", "whole", "blue"}}));
    }
    QImage draw(long colour) {
        QImage img = whitePicture(100, 40);
        modHatch::hatchLayer(img, 0, 0, 100, 40, "two", 0, 0, false, false, false, colour);
        return img;
    }
    SymbolFolder folder;
};

TEST_F(Colours, WhiteKeepsEachLayersOwnColour) {
    const QImage img = draw(16777215);
    EXPECT_EQ(img.pixelColor(20, 20), red);
    EXPECT_EQ(img.pixelColor(80, 20), blue);
}

TEST_F(Colours, AnyOtherColourReplacesEveryLayers) {
    const QImage img = draw(65280); // green: blue, green, red bytes from the low end
    EXPECT_EQ(img.pixelColor(20, 20), green);
    EXPECT_EQ(img.pixelColor(80, 20), green);
}

TEST_F(Colours, BlackAndWhiteDrawsEverythingBlack) {
    modVantrel::printBlackAndWhite = true;
    const QImage own = draw(16777215), replaced = draw(255);
    for (const QImage* img : {&own, &replaced}) {
        EXPECT_EQ(img->pixelColor(20, 20), black);
        EXPECT_EQ(img->pixelColor(80, 20), black);
    }
}

TEST(ScreenPatterns, PatternsTakeTheLayerColourAndBlackInBlackAndWhite) {
    SymbolFolder folder;
    folder.patterns(R"(<sq defaultsize="1" defaultfill="true"><shape>0,0
1,0
1,1
0,1</shape></sq>)");
    folder.materials(entry("material", "sq", {{"sq", "whole", "16711680"}}));
    QImage img = whitePicture(50, 50);
    modHatch::hatchLayer(img, 0, 0, 50, 50, "sq");
    EXPECT_EQ(img.pixelColor(25, 25), blue);
    modVantrel::printBlackAndWhite = true;
    modHatch::hatchLayer(img, 0, 0, 50, 50, "sq");
    EXPECT_EQ(img.pixelColor(25, 25), black);
}

TEST(ScreenSymbols, LocationTakesTheHalfOfTheRectangle) {
    SymbolFolder folder;
    // the right half of the left half: the second quarter from the left
    folder.materials(entry("material", "q", {{"right", "left", "255"}}));
    QImage img = whitePicture(100, 20);
    modHatch::hatchLayer(img, 0, 0, 100, 20, "q");
    EXPECT_EQ(img.pixelColor(10, 10), white);
    EXPECT_EQ(img.pixelColor(37, 10), red);
    EXPECT_EQ(img.pixelColor(60, 10), white);
    // corners given right to left: "left" is the half on the side of the first corner
    folder.materials(entry("material", "h", {{"solid", "left", "255"}}));
    QImage reversed = whitePicture(100, 20);
    modHatch::hatchLayer(reversed, 100, 20, 0, 0, "h");
    EXPECT_EQ(reversed.pixelColor(75, 10), red);
    EXPECT_EQ(reversed.pixelColor(25, 10), white);
}

TEST(ScreenSymbols, AnIdNotFoundIsDrawnWordByWord) {
    SymbolFolder folder;
    folder.materials(entry("material", "sm", {{"left", "whole", "255"}}) +
                     entry("material", "ml", {{"right", "whole", "16711680"}}) +
                     entry("material", "clay", {{"solid", "left", "65280"}}));
    for (const char* id : {"SM-ML", "sm ml", "sm/ml", "sm\\ml", "SM -- ML"}) {
        QImage img = whitePicture(100, 20);
        // not found as a whole: the result says so, but both words are drawn in their colours
        EXPECT_FALSE(modHatch::hatchLayer(img, 0, 0, 100, 20, id, 0, 0, false, false, false, 0))
            << id;
        EXPECT_EQ(img.pixelColor(20, 10), red) << id;
        EXPECT_EQ(img.pixelColor(80, 10), blue) << id;
    }
    // a word is tried once more without "ey" or "y"; a single unknown word draws nothing
    QImage img = whitePicture(100, 20);
    modHatch::hatchLayer(img, 0, 0, 100, 20, "clayey ml");
    EXPECT_EQ(img.pixelColor(20, 10), green);
    QImage single = whitePicture(100, 20);
    EXPECT_FALSE(modHatch::hatchLayer(single, 0, 0, 100, 20, "clayey"));
    EXPECT_EQ(single, whitePicture(100, 20));
    // the same word in a call made for one word of a split id is shortened
    EXPECT_FALSE(modHatch::hatchLayer(single, 0, 0, 100, 20, "clayey", 0, 0, false, true));
    EXPECT_EQ(single.pixelColor(20, 10), green);
}

TEST(ScreenSymbols, ShippedWordsDrawDescriptiveIds) {
    SymbolFolder folder;
    folder.copyShipped();
    ASSERT_TRUE(symbols::buildCombinedFiles().ok);
    // Engineers write ids as they describe the soil; each word has a shipped symbol.
    for (const char* id : {"Silty CLAY", "Clayey SAND", "SAND and GRAVEL", "Sandy SILT"}) {
        QImage img = whitePicture(120, 40);
        modHatch::hatchLayer(img, 0, 0, 120, 40, id);
        EXPECT_NE(img, whitePicture(120, 40)) << id;
    }
}

TEST(ScreenSymbols, MissingFilesDrawNothingAndNoneIsFound) {
    SymbolFolder folder; // no files at all
    QImage img = whitePicture(30, 30);
    EXPECT_FALSE(modHatch::hatchLayer(img, 0, 0, 30, 30, "GW"));
    EXPECT_TRUE(modHatch::hatchLayer(img, 0, 0, 30, 30, "none"));
    EXPECT_FALSE(modHatch::hatchLayer(img, 0, 0, 30, 30, "SM-ML"));
    EXPECT_EQ(img, whitePicture(30, 30));
}

TEST(ScreenSymbols, SamplersComeFromTheSamplerFile) {
    SymbolFolder folder;
    folder.materials(entry("material", "SPT", {{"solid", "whole", "255"}}));
    folder.samplers(entry("sampler", "SPT", {{"solid", "whole", "16711680"}}));
    QImage img = whitePicture(20, 20);
    EXPECT_TRUE(modHatch::hatchLayer(img, 0, 0, 20, 20, "spt", 0, 0, true));
    EXPECT_EQ(img.pixelColor(10, 10), blue);
}

TEST(ScreenSymbols, TheFileIsReadAgainWhenItChanges) {
    SymbolFolder folder;
    folder.materials(entry("material", "a", {{"solid", "whole", "255"}}));
    QImage img = whitePicture(20, 20);
    modHatch::hatchLayer(img, 0, 0, 20, 20, "a");
    EXPECT_EQ(img.pixelColor(10, 10), red);
    folder.materials(entry("material", "a", {{"solid", "whole", "16711680"}}) + "<!-- longer -->");
    modHatch::hatchLayer(img, 0, 0, 20, 20, "a");
    EXPECT_EQ(img.pixelColor(10, 10), blue);
}

// The preview of the manager and the editor draws the entry as it stands, whatever its id.
TEST(ScreenSymbols, AnEntryDrawsAsItStandsWhateverItsId) {
    SymbolFolder folder;
    for (const char* id : {"", "(Fill)", "Fill-Sand"}) {
        symbols::SymbolEntry e;
        e.id = id;
        e.layers.push_back({"solid", "whole", "255", "", ""});
        QImage img = whitePicture(20, 20);
        modHatch::drawEntry(img, QRectF(0, 0, 20, 20), e);
        EXPECT_EQ(img.pixelColor(10, 10), red) << id;
    }
}

// On a disk whose clock is coarse a rebuilt combined file of the same size keeps its time; the
// symbols drawn afterwards must still be those the rebuild wrote.
TEST(ScreenSymbols, ARebuildIsSeenEvenWhenTheFileKeepsItsTimeAndSize) {
    SymbolFolder folder;
    const auto user = [&](const char* colour) {
        folder.write("materials_user.xml",
                     "<materials>" + entry("material", "u", {{"solid", "whole", colour}}) +
                         "</materials>");
    };
    user("255");
    ASSERT_TRUE(symbols::buildCombinedFiles().ok);
    const auto time = std::filesystem::last_write_time(modVantrel::materialsFile);
    QImage img = whitePicture(20, 20);
    modHatch::hatchLayer(img, 0, 0, 20, 20, "u");
    EXPECT_EQ(img.pixelColor(10, 10), red);
    user("128");
    ASSERT_TRUE(symbols::buildCombinedFiles().ok);
    std::filesystem::last_write_time(modVantrel::materialsFile, time);
    modHatch::hatchLayer(img, 0, 0, 20, 20, "u");
    EXPECT_EQ(img.pixelColor(10, 10), QColor(128, 0, 0));
}

} // namespace
} // namespace vantrel
