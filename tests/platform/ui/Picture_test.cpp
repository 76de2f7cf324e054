/*
 * Draws small known shapes and reads single pixels back, so a fault in geometry, colour or fill
 * rule shows as a wrong pixel. Within a test the picture keeps its state from step to step: the
 * last clear colour, the scale, the clip and earlier drawing all decide what later pixels hold, so
 * the steps cannot be reordered freely. Files go through a scratch folder and are checked both by
 * an outside tool and by loading them again. The last tests cover colour number conversion, the
 * widget that shows a picture, and the guard that suspends a window's repainting.
 */
#include "platform/ui/Picture.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/RedrawFreeze.h"
#include "platform/ui/SystemColor.h"

#include "support/TestSupport.h"

#include <QTest>
#include <gtest/gtest.h>

using vantrel::ui::Picture;
using vantrel::ui::PictureBox;

namespace {

// A five-pointed star drawn in one stroke: its middle is crossed twice, so the fill modes
// differ there.
std::vector<QPointF> star(double cx, double cy, double r) {
    std::vector<QPointF> points;
    for (int i = 0; i < 5; ++i) {
        // Starts at the top, since y grows downwards, and steps 144 degrees, so the stroke joins
        // every second corner. For star(50, 50, 45) the first point is (50, 5) and the second
        // about (76, 86).
        const double a = -M_PI / 2 + i * 4 * M_PI / 5;
        points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return points;
}

} // namespace

TEST(Picture, ClearsDrawsAndReadsBack) {
    Picture p(20, 10, Qt::white);
    EXPECT_EQ(p.width(), 20);
    EXPECT_EQ(p.height(), 10);
    EXPECT_EQ(p.pixel(19, 9), QColor(Qt::white));
    p.drawLine({0, 5}, {19, 5}, Qt::black);
    EXPECT_EQ(p.pixel(10, 5), QColor(Qt::black));
    EXPECT_EQ(p.pixel(10, 3), QColor(Qt::white));
    p.drawPoint({2, 2}, Qt::red);
    EXPECT_EQ(p.pixel(2, 2), QColor(Qt::red));
    EXPECT_EQ(p.pixel(3, 2), QColor(Qt::white));
    EXPECT_FALSE(p.pixel(20, 0).isValid()); // outside
    // Clearing also replaces the background given at construction: the area added by the next
    // resize comes out green, not white.
    p.clear(Qt::green);
    EXPECT_EQ(p.pixel(10, 5), QColor(Qt::green));

    p.resize(30, 12); // kept from the top left, new area in the background
    EXPECT_EQ(p.pixel(0, 0), QColor(Qt::green));
    EXPECT_EQ(p.pixel(29, 11), QColor(Qt::green));
    p.resize(0, 0); // an empty picture draws nothing and does not fail
    p.drawLine({0, 0}, {5, 5}, Qt::black);
    EXPECT_TRUE(p.isNull());
}

TEST(Picture, FillModesDifferWhereAPolygonCrossesItself) {
    Picture alternate(100, 100), winding(100, 100);
    alternate.fillPolygon(star(50, 50, 45), Qt::black, Picture::FillMode::Alternate);
    winding.fillPolygon(star(50, 50, 45), Qt::black, Picture::FillMode::Winding);
    // The outline winds twice round the middle: an even count, which Alternate leaves empty, but
    // not zero, so Winding fills it. In an arm the count is one and both modes fill.
    EXPECT_EQ(alternate.pixel(50, 52), QColor(Qt::white)); // the middle
    EXPECT_EQ(winding.pixel(50, 52), QColor(Qt::black));
    EXPECT_EQ(alternate.pixel(50, 12), QColor(Qt::black)); // a point of the star
    EXPECT_EQ(winding.pixel(50, 12), QColor(Qt::black));
    EXPECT_EQ(alternate.pixel(2, 98), QColor(Qt::white)); // outside
    // Too few points make no shape.
    alternate.fillPolygon({{0, 0}, {99, 99}}, Qt::black);
    EXPECT_EQ(alternate.pixel(2, 98), QColor(Qt::white));
}

TEST(Picture, ScaleAndClipApplyToEveryDrawing) {
    Picture p(100, 50);
    p.setScale(0, 0, 1, 1); // the whole picture is one unit square
    // One unit spans 100 pixels across and 50 down, so this covers columns 50 to 99: column 75
    // turns blue and column 25 stays white.
    p.fillRect(QRectF(0.5, 0, 0.5, 1), Qt::blue);
    EXPECT_EQ(p.pixel(75, 25), QColor(Qt::blue));
    EXPECT_EQ(p.pixel(25, 25), QColor(Qt::white));
    p.drawLine({0, 0.5}, {1, 0.5}, Qt::red, 1); // one pixel wide whatever the scale
    EXPECT_EQ(p.pixel(10, 25), QColor(Qt::red));
    EXPECT_EQ(p.pixel(10, 23), QColor(Qt::white));

    // The clip is given in scaled units too: 0.25 is 25 columns, so the black fill reaches column
    // 10 but not column 75.
    p.setClip(QRectF(0, 0, 0.25, 1));
    p.fillRect(QRectF(0, 0, 1, 1), Qt::black);
    EXPECT_EQ(p.pixel(10, 10), QColor(Qt::black));
    EXPECT_EQ(p.pixel(75, 10), QColor(Qt::blue));
    p.resetClip();

    p.setScale(0, 0, 0, 0); // no extent counts as no scale, not a division by zero
    // Units are pixels again, so only pixels 0 to 2 each way turn green. Under the earlier unit
    // scale the same rectangle would have covered (5, 5) as well.
    p.fillRect(QRectF(0, 0, 3, 3), Qt::green);
    EXPECT_EQ(p.pixel(1, 1), QColor(Qt::green));
    EXPECT_EQ(p.pixel(5, 5), QColor(Qt::black));
}

TEST(Picture, BlitsScaledIntoAnotherPicture) {
    Picture tile(2, 2, Qt::white);
    tile.drawPoint({0, 0}, Qt::black);
    Picture target(40, 40, Qt::yellow);
    target.blit(tile, QRectF(0, 0, 20, 20));
    EXPECT_EQ(target.pixel(5, 5), QColor(Qt::black));    // the black quarter, grown
    EXPECT_EQ(target.pixel(15, 15), QColor(Qt::white));  // a white quarter
    EXPECT_EQ(target.pixel(30, 30), QColor(Qt::yellow)); // outside the target rectangle
    // The source rectangle picks the tile's white corner alone. With the whole tile, (21, 21)
    // would fall in the black quarter.
    target.blit(tile, QRectF(20, 20, 20, 20), QRect(1, 1, 1, 1));
    EXPECT_EQ(target.pixel(21, 21), QColor(Qt::white));
}

// What is saved is read back by an outside tool as the format asked for.
TEST(Picture, SavesPngAndBmp) {
    vantrel::test::ScratchDir dir;
    Picture p(7, 5, Qt::white);
    p.drawLine({0, 2}, {6, 2}, Qt::red);
    std::string error;
    ASSERT_TRUE(p.save(dir / "hatch.png", Picture::Format::Png, &error)) << error;
    ASSERT_TRUE(p.save(dir / "deleteme.bmp", Picture::Format::Bmp, &error)) << error;
    if (vantrel::test::needTool("identify")) {
        auto png = vantrel::test::runTool({"identify", (dir / "hatch.png").string()});
        EXPECT_EQ(png.exitCode, 0);
        EXPECT_NE(png.out.find("PNG 7x5"), std::string::npos) << png.out;
        auto bmp = vantrel::test::runTool({"identify", (dir / "deleteme.bmp").string()});
        EXPECT_EQ(bmp.exitCode, 0);
        // Format and size are looked for separately, so whatever the tool prints between them does
        // not matter.
        EXPECT_NE(bmp.out.find("BMP"), std::string::npos) << bmp.out;
        EXPECT_NE(bmp.out.find("7x5"), std::string::npos) << bmp.out;
    }
    Picture back;
    ASSERT_TRUE(back.load(dir / "deleteme.bmp", &error)) << error;
    EXPECT_EQ(back.pixel(3, 2), QColor(Qt::red));

    // Saving does not create missing folders; it reports failure.
    EXPECT_FALSE(p.save(dir / "no" / "such" / "folder.png", Picture::Format::Png, &error));
    EXPECT_FALSE(Picture().save(dir / "empty.png", Picture::Format::Png, &error));
    vantrel::test::writeFile(dir / "broken.png", "\x89PNG not really");
    EXPECT_FALSE(back.load(dir / "broken.png", &error));
    EXPECT_EQ(back.width(), 7); // a failed load keeps the picture
}

TEST(SystemColor, LowByteIsRed) {
    EXPECT_EQ(vantrel::ui::fromSystemColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(vantrel::ui::fromSystemColor(16777215), QColor(Qt::white));
    EXPECT_EQ(vantrel::ui::toSystemColor(QColor(0, 0, 255)), 0xFF0000u);
    // Three different bytes show up any mix-up of channels, but one made alike in both directions
    // would cancel out here, hence the one-way checks above.
    EXPECT_EQ(vantrel::ui::toSystemColor(vantrel::ui::fromSystemColor(0x123456)), 0x123456u);
}

TEST(PictureBox, ItsPictureHasTheSizeOfTheBoxAndIsShown) {
    PictureBox box;
    box.resize(60, 40);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(box.picture().width(), 60);
    EXPECT_EQ(box.picture().height(), 40);
    box.clear(Qt::white);
    box.picture().fillRect(QRectF(0, 0, 30, 40), Qt::blue);
    box.refresh();
    // Grabbing renders the widget itself, so this tests what the box paints and not just what its
    // picture holds.
    const QImage shot = box.grab().toImage();
    EXPECT_EQ(shot.pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(50, 10), QColor(Qt::white));
}

TEST(RedrawFreeze, FreezesWhileItLivesAndNests) {
    QWidget window;
    {
        vantrel::ui::RedrawFreeze outer(&window);
        EXPECT_FALSE(window.updatesEnabled());
        {
            // The inner guard must leave updates off when it ends, as it found them; simply
            // switching them on would thaw the window too early.
            vantrel::ui::RedrawFreeze inner(&window);
            EXPECT_FALSE(window.updatesEnabled());
        }
        EXPECT_FALSE(window.updatesEnabled()); // the outer freeze still holds
    }
    EXPECT_TRUE(window.updatesEnabled());

    auto* gone = new QWidget;
    // The guard outlives its window here, so neither the release nor the destructor at the end of
    // the test may touch the deleted widget.
    vantrel::ui::RedrawFreeze freeze(gone);
    delete gone; // the window may close first
    freeze.release();
    EXPECT_EQ(freeze.window(), nullptr);
}
