// Draws every shipped symbol into one picture in the build tree, to be looked at:
// <build>/symbols_contact_sheet.png. Also checks that every shipped symbol draws something and
// that every pattern its layers name exists.
#include "SymbolTestSupport.h"
#include "core/Strings.h"
#include "symbols/CombinedFiles.h"
#include "symbols/HatchType.h"
#include "symbols/modHatch.h"

#include <QFont>
#include <QPainter>
#include <gtest/gtest.h>

namespace vantrel {
namespace {
using namespace symbols;

// Stops at the first pixel that is not exactly white, so even a faint antialiased edge counts as
// ink.
bool inked(const QImage& img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) != QColor(Qt::white))
                return true;
    return false;
}

TEST(ContactSheet, EveryShippedSymbolDrawsAndIsShownOnTheSheet) {
    test::SymbolFolder folder;
    folder.copyShipped();
    ASSERT_TRUE(buildCombinedFiles().ok);
    modHatch::screenDpi = 96;
    const auto patterns = HatchPatternFile::read(modVantrel::hatchFile);
    const auto materials = SymbolFile::read(modVantrel::materialsFile, SymbolKind::Material);
    const auto samplers = SymbolFile::read(modVantrel::samplersFile, SymbolKind::Sampler);
    // The counts are exact: shipping one more symbol, or one fewer, means changing them here.
    ASSERT_EQ(materials.size(), 55u);
    ASSERT_EQ(samplers.size(), 16u);

    constexpr int columns = 6, cellW = 150, cellH = 118, boxW = 120, boxH = 72;
    // The extra row makes room for the gap before the samplers. 55 materials take 10 rows and 16
    // samplers 3, which is 13; the 71 together round up to 12, plus one.
    const int rows =
        static_cast<int>((materials.size() + samplers.size() + columns - 1) / columns) + 1;
    QImage sheet(columns * cellW, rows * cellH, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    int index = 0;
    // Draws one symbol into the cell that index points at and moves index on, so the order of the
    // calls is the order on the sheet.
    auto place = [&](const SymbolEntry& e, bool sampler) {
        for (const HatchLayer& layer : e.layers) {
            const HatchType type = hatchTypeFromName(Strings::lower(layer.type));
            if (type.code == HatchCode::Pattern) {
                // An EXPECT rather than an ASSERT, so one run names every layer whose pattern is
                // missing and still draws the sheet.
                EXPECT_NE(patterns.find(type.pattern), nullptr) << e.id << ": " << type.pattern;
            }
        }
        const int w = sampler ? 36 : boxW;
        QImage box = modHatch::symbolPicture(e.id, sampler, w, boxH);
        // Tested on the symbol's own picture, before the frame and label are painted on the sheet,
        // since their black would count as ink.
        EXPECT_TRUE(inked(box)) << e.id;
        // Index 7 falls in column 1 of row 1, so its box starts at x = 165, y = 126.
        const int x = (index % columns) * cellW + 15, y = (index / columns) * cellH + 8;
        QPainter p(&sheet);
        p.drawImage(x, y, box);
        p.setPen(Qt::black);
        p.drawRect(x, y, w, boxH);
        QFont font;
        font.setPixelSize(11);
        p.setFont(font);
        // The label ends exactly at the cell's lower edge: 8 above the box, 72 of box, 2 of gap
        // and 36 of text make 118.
        p.drawText(QRect(x - 10, y + boxH + 2, cellW - 10, 36), Qt::TextWordWrap,
                   QString::fromStdString(e.id + ": " + e.description));
        ++index;
    };
    for (const auto& e : materials)
        place(e, false);
    // Rounds up to a multiple of 6: 55 becomes 60, while a full last row, such as 54, would stay
    // as it is.
    index = (index + columns - 1) / columns * columns; // samplers on a row of their own
    for (const auto& e : samplers)
        place(e, true);

    const std::string path = std::string(VANTREL_BINARY_DIR) + "/symbols_contact_sheet.png";
    ASSERT_TRUE(sheet.save(QString::fromStdString(path)));
    std::cout << "contact sheet: " << path << "\n";

    // a close view of the patterns at print size, two inches square each
    const int n = static_cast<int>(patterns.patterns().size());
    QImage tiles(8 * 110, ((n + 7) / 8) * 130, QImage::Format_ARGB32);
    tiles.fill(Qt::white);
    {
        // The painter lives in this inner block so that it has finished with the image before the
        // image is saved.
        QPainter p(&tiles);
        QFont font;
        font.setPixelSize(10);
        p.setFont(font);
        for (int i = 0; i < n; ++i) {
            const HatchPattern& pat = patterns.patterns()[static_cast<size_t>(i)];
            const int x = (i % 8) * 110 + 5, y = (i / 8) * 130 + 5;
            // Saving and restoring keeps whatever pen, brush or clip the hatching may set away
            // from the outline and the name drawn next.
            p.save();
            modHatch::hatch(p, x, y, x + 96, y + 96, HatchCode::Pattern, "black", pat.name);
            p.restore();
            p.setPen(Qt::gray);
            p.drawRect(x, y, 96, 96);
            p.setPen(Qt::black);
            p.drawText(QRect(x, y + 98, 104, 28), Qt::TextWordWrap,
                       QString::fromStdString(pat.name));
        }
    }
    ASSERT_TRUE(tiles.save(
        QString::fromStdString(std::string(VANTREL_BINARY_DIR) + "/symbols_patterns.png")));
}

} // namespace
} // namespace vantrel
