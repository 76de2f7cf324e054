// The symbol manager under the offscreen platform: it lists every symbol of its kind, adds and
// changes the user's symbols in the user's file only, and the new symbols draw.
#include "symbols/hatchManager.h"
#include "SymbolTestSupport.h"
#include "platform/ui/Messages.h"
#include "symbols/CombinedFiles.h"
#include "symbols/frmHatchEditor.h"
#include "symbols/frmHatchManager.h"
#include "symbols/modHatch.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace vantrel {
namespace {
using namespace symbols;
using test::readFile;
using test::SymbolFolder;

// Each test gets its own folder of shipped symbols with the combined files already built.
// GoogleTest skips the test body when the ASSERT in SetUp fails, so no test runs on a half-made
// folder.
class HatchManagerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        folder.copyShipped();
        ASSERT_TRUE(buildCombinedFiles().ok);
    }
    SymbolFolder folder;
};

TEST_F(HatchManagerWindow, ListsEverySymbolOfEachKind) {
    // Mode 0 is the materials and mode 1 the samplers; each is compared with the standard file of
    // its kind.
    for (int mode : {0, 1}) {
        frmHatchManager window;
        window.init(mode);
        const auto expected =
            SymbolFile::read(mode ? modVantrel::samplersStdFile : modVantrel::materialsStdFile,
                             mode ? SymbolKind::Sampler : SymbolKind::Material);
        // The row count is compared as well as each id, since looking up the expected ids alone
        // would not notice extra rows.
        ASSERT_EQ(window.gridSymbols->rowCount(), static_cast<int>(expected.size()));
        for (const SymbolEntry& e : expected) {
            const int row = window.rowOf(e.id);
            ASSERT_GE(row, 0) << e.id;
            EXPECT_EQ(window.gridSymbols->item(row, frmHatchManager::ColDescription)->text(),
                      QString::fromStdString(e.description));
            EXPECT_EQ(window.gridSymbols->item(row, frmHatchManager::ColSource)->text(),
                      "standard");
            // the picture shows the symbol, not an empty box
            const QPixmap pic = window.gridSymbols->item(row, frmHatchManager::ColPicture)
                                    ->data(Qt::DecorationRole)
                                    .value<QPixmap>();
            const QImage img = pic.toImage();
            bool inked = false;
            // A missing picture converts to an image of no height, so the loops do not run and
            // inked stays false.
            for (int y = 0; y < img.height() && !inked; ++y)
                for (int x = 0; x < img.width() && !inked; ++x)
                    inked = img.pixelColor(x, y) != QColor(Qt::white);
            EXPECT_TRUE(inked) << e.id;
        }
    }
}

TEST_F(HatchManagerWindow, AddsAndEditsAUserSymbolThatThenDraws) {
    // The file's bytes are kept so that the later comparisons show the standard file untouched,
    // not merely equivalent.
    const std::string standardBefore = readFile(modVantrel::materialsStdFile);
    frmHatchManager window;
    window.init(0);
    const int before = window.gridSymbols->rowCount();

    // The hook takes the place of the dialog's modal run: it fills in the fields as a user would,
    // and its result tells the manager whether the editor was accepted.
    window.runEditor = [](frmHatchEditor& editor) {
        editor.txtId->setText("RIPRAP");
        editor.txtDescription->setText("Riprap");
        // the blank symbol's one layer, made red and moved to the left half
        editor.gridLayers->item(0, frmHatchEditor::ColColor)->setText("255");
        qobject_cast<QComboBox*>(editor.gridLayers->cellWidget(0, frmHatchEditor::ColLocation))
            ->setCurrentText("left");
        return true;
    };
    window.cmdAdd->click();
    ASSERT_EQ(window.gridSymbols->rowCount(), before + 1);
    // Entered as RIPRAP but looked up in lower case: finding it shows that ids match whatever
    // their case, while the file keeps the spelling typed.
    const int row = window.rowOf("riprap");
    ASSERT_GE(row, 0);
    EXPECT_EQ(window.gridSymbols->item(row, frmHatchManager::ColSource)->text(), "user");

    auto user = SymbolFile::read(modVantrel::materialsUserFile, SymbolKind::Material);
    ASSERT_EQ(user.size(), 1u);
    EXPECT_EQ(user[0].id, "RIPRAP");
    EXPECT_EQ(user[0].from, "user");
    EXPECT_EQ(readFile(modVantrel::materialsStdFile), standardBefore);

    QImage img = test::whitePicture(40, 20);
    EXPECT_TRUE(modHatch::hatchLayer(img, 0, 0, 40, 20, "riprap"));
    // The left half of a 40 wide picture ends at x = 20, so x = 10 must be red and x = 30 must
    // still be white.
    EXPECT_EQ(img.pixelColor(10, 10), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(30, 10), QColor(Qt::white));

    // edit it: a second layer of the shipped sand pattern
    window.gridSymbols->setCurrentCell(row, frmHatchManager::ColId);
    window.runEditor = [](frmHatchEditor& editor) {
        EXPECT_EQ(editor.txtId->text(), "RIPRAP");
        editor.txtDescription->setText("Riprap, placed");
        editor.cmdAddLayer->click();
        // The blank symbol's layer is row 0, so the one just added is row 1.
        qobject_cast<QComboBox*>(editor.gridLayers->cellWidget(1, frmHatchEditor::ColType))
            ->setCurrentText("x");
        return true;
    };
    window.cmdEdit->click();
    user = SymbolFile::read(modVantrel::materialsUserFile, SymbolKind::Material);
    // Still one entry: the edit replaced the symbol instead of adding a second with the same id.
    ASSERT_EQ(user.size(), 1u);
    EXPECT_EQ(user[0].description, "Riprap, placed");
    ASSERT_EQ(user[0].layers.size(), 2u);
    EXPECT_EQ(window.gridSymbols->rowCount(), before + 1);
    img = test::whitePicture(40, 20);
    modHatch::hatchLayer(img, 0, 0, 40, 20, "riprap");
    // The red layer stops at the middle, so ink here can come only from the second layer. A line
    // from corner to corner of 40 by 20 is at y = 17.5 when x = 35.
    EXPECT_NE(img.pixelColor(35, 17), QColor(Qt::white)); // the diagonal on the right half

    // editing a standard symbol makes a user symbol of that id; the standard file stays
    window.gridSymbols->setCurrentCell(window.rowOf("GW"), frmHatchManager::ColId);
    window.runEditor = [](frmHatchEditor& editor) {
        editor.txtDescription->setText("Gravel, our way");
        return true;
    };
    window.cmdEdit->click();
    EXPECT_EQ(readFile(modVantrel::materialsStdFile), standardBefore);
    // The user's file now holds RIPRAP and GW, yet the grid has no extra row: the user's GW takes
    // the place of the standard one in the list.
    EXPECT_EQ(SymbolFile::read(modVantrel::materialsUserFile, SymbolKind::Material).size(), 2u);
    EXPECT_EQ(window.gridSymbols->rowCount(), before + 1);
    EXPECT_EQ(window.gridSymbols->item(window.rowOf("GW"), frmHatchManager::ColDescription)->text(),
              "Gravel, our way");

    // a cancelled editor changes nothing; deleting asks and removes only user symbols
    const std::string userBefore = readFile(modVantrel::materialsUserFile);
    // Returning false stands for Cancel.
    window.runEditor = [](frmHatchEditor&) { return false; };
    window.cmdAdd->click();
    EXPECT_EQ(readFile(modVantrel::materialsUserFile), userBefore);
    ui::MessageScript script;
    // The answers are used in order: Delete for the question about riprap, then OK for the notice
    // that SM is standard.
    script.press("Delete").press("OK");
    window.gridSymbols->setCurrentCell(window.rowOf("riprap"), frmHatchManager::ColId);
    window.cmdDelete->click();
    EXPECT_EQ(window.rowOf("riprap"), -1);
    // Rows are looked up afresh by id each time, since a deletion can shift the ones below it.
    window.gridSymbols->setCurrentCell(window.rowOf("SM"), frmHatchManager::ColId);
    window.cmdDelete->click();
    EXPECT_GE(window.rowOf("SM"), 0);
    EXPECT_EQ(script.last().text, "Standard symbols cannot be deleted.");
    // Nothing left over means that both messages really appeared.
    EXPECT_EQ(script.pending(), 0u);
}

TEST_F(HatchManagerWindow, TheEditorWantsAnId) {
    frmHatchEditor editor(SymbolKind::Material);
    ui::MessageScript script;
    script.press("OK");
    editor.txtId->setText("  ");
    editor.cmdOK->click();
    // Rejected is also a QDialog's result before it is closed, so this shows that the click did
    // not accept the blank id; the message text checked next shows why.
    EXPECT_EQ(editor.result(), QDialog::Rejected);
    EXPECT_EQ(script.last().text, "Please enter an id for the symbol.");
    // No further answer is scripted, because a valid id should be accepted without a message.
    editor.txtId->setText("A");
    editor.cmdOK->click();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
}

// The colour button stores the chosen colour as the program stores colours, red in the low byte,
// and the preview shows it at once.
TEST_F(HatchManagerWindow, TheChosenLayerColourIsStoredAsANumberAndPreviewed) {
    frmHatchEditor editor(SymbolKind::Material);
    SymbolEntry e;
    e.layers.push_back({"solid", "whole", "0", "", ""});
    editor.setEntry(e);
    // Starts as an invalid colour, which differs from black, so the later comparison also shows
    // that the chooser was called with the layer's stored colour.
    QColor offered;
    editor.chooseColor = [&](const QColor& start) {
        offered = start;
        return QColor(0, 0, 255);
    };
    // The colour button acts on the layer of the current row.
    editor.gridLayers->setCurrentCell(0, frmHatchEditor::ColColor);
    editor.cmdColor->click();
    EXPECT_EQ(offered, QColor(Qt::black));
    // Blue sits in the third byte: 255 * 65536 = 16711680.
    EXPECT_EQ(editor.entry().layers.at(0).color, "16711680");
    const QImage preview = editor.picPreview->pixmap().toImage();
    EXPECT_EQ(preview.pixelColor(preview.width() / 2, preview.height() / 2), QColor(0, 0, 255));
    // a cancelled choice keeps the colour
    editor.chooseColor = [](const QColor&) { return QColor(); };
    editor.cmdColor->click();
    EXPECT_EQ(editor.entry().layers.at(0).color, "16711680");
}

TEST_F(HatchManagerWindow, DisplayShowsTheWindowModallyForEachMode) {
    // Static, so the hook can fill it without capturing anything; it is cleared because a repeated
    // run in the same process would find the old entries.
    static std::vector<std::pair<int, int>> seen;
    seen.clear();
    hatchManager::beforeShow = [](frmHatchManager& window) {
        seen.emplace_back(window.mode(), window.gridSymbols->rowCount());
        // display blocks until the window closes, so the click is queued beforehand. A zero timer
        // fires once the event loop runs, by which time the window is up and its modality can be
        // checked.
        QTimer::singleShot(0, &window, [&window] {
            EXPECT_TRUE(window.isModal());
            window.cmdClose->click();
        });
    };
    hatchManager().display(0);
    hatchManager().display(1);
    // The hook is static and would otherwise act on windows shown by later tests.
    hatchManager::beforeShow = nullptr;
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, 0);
    EXPECT_GT(seen[0].second, 30);
    EXPECT_EQ(seen[1], std::make_pair(1, 16));
}

} // namespace
} // namespace vantrel
