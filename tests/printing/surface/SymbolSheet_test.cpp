// Every shipped material and sampler symbol printed on one page, as the screen's contact sheet
// shows them (tests/symbols/ContactSheetTest.cpp): <build>/print_symbol_sheet.pdf and .png, to be
// looked at beside <build>/symbols_contact_sheet.png. Also checks that each one prints ink.
#include "printing/PrintSymbols.h"
#include "printing/surface/SurfaceTest.h"

#include <QImage>

namespace vantrel {
namespace {

class SymbolSheet : public test::SurfaceTest {};

TEST_F(SymbolSheet, EveryShippedSymbolPrintsOnOnePage) {
    test::PrintSymbolFiles files;
    files.useShipped();
    const auto materials =
        symbols::SymbolFile::read(modVantrel::materialsFile, symbols::SymbolKind::Material);
    const auto samplers =
        symbols::SymbolFile::read(modVantrel::samplersFile, symbols::SymbolKind::Sampler);
    ASSERT_EQ(materials.size(), 55u);
    ASSERT_EQ(samplers.size(), 16u);

    // six to a row, as on the screen's sheet: boxes of 1.25 by 0.55 inch (samplers 0.375 wide)
    struct Placed {
        std::string id;
        float x, y, w;
    };
    std::vector<Placed> placed;
    int index = 0;
    PdfWriter& w = printer.pdf();
    w.SetFontSize(6);
    const auto place = [&](const symbols::SymbolEntry& e, bool sampler) {
        const float x = 0.3f + static_cast<float>(index % 6) * 1.3f;
        const float y = 0.3f + static_cast<float>(index / 6) * 0.8f;
        const float width = sampler ? 0.375f : 1.25f;
        EXPECT_TRUE(printer.hatchLayer(x, y, x + width, y + 0.55f, e.id, 0, 0, sampler)) << e.id;
        w.SetLineWidth(0.005f);
        w.DrawRect(x, y, width, 0.55f, 0, 0, SidesAndCornersAll);
        w.DrawText(x, y + 0.65f, e.id + ": " + e.description.substr(0, 26), 1);
        placed.push_back({e.id, x, y, width});
        ++index;
    };
    for (const auto& e : materials)
        place(e, false);
    index = (index + 5) / 6 * 6; // samplers on a row of their own
    for (const auto& e : samplers)
        place(e, true);
    finish();
    test::expectCleanPdf(path);
    const std::string keep = std::string(VANTREL_BINARY_DIR) + "/print_symbol_sheet";
    std::filesystem::copy_file(path, keep + ".pdf",
                               std::filesystem::copy_options::overwrite_existing);
    if (!test::needTool("pdftoppm"))
        return;
    const QImage image = test::renderPage(path, 1, 100, false, keep);
    ASSERT_FALSE(image.isNull());
    std::cout << "printed symbol sheet: " << keep << ".png\n";
    for (const Placed& p : placed) {
        int ink = 0;
        for (int py = static_cast<int>(p.y * 100) + 3;
             py < static_cast<int>((p.y + 0.55) * 100) - 3; ++py)
            for (int px = static_cast<int>(p.x * 100) + 3;
                 px < static_cast<int>((p.x + p.w) * 100) - 3; ++px)
                ink += qGray(image.pixel(px, py)) < 245; // light symbols count too
        EXPECT_GT(ink, 0) << p.id;
    }
}

} // namespace
} // namespace vantrel
