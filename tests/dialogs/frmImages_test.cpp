// The image editor over a document window's images grid, and the fit of its preview.
#include "dialogs/frmImages.h"

#include "EditorTestEnv.h"
#include "dialogs/FrameFileDialog.h"
#include "dialogs/PreviewFit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>

namespace vantrel {
namespace {

using dialogs::fitPreview;
using dialogs::frmImages;
using dialogs::PreviewBox;

void expectBox(const PreviewBox& b, double left, double top, double width, double height) {
    EXPECT_DOUBLE_EQ(b.left, left);
    EXPECT_DOUBLE_EQ(b.top, top);
    EXPECT_DOUBLE_EQ(b.width, width);
    EXPECT_DOUBLE_EQ(b.height, height);
}

TEST(PreviewFit, PictureTakesTheLargestCentredBoxThatKeepsItsProportions) {
    expectBox(fitPreview(2745, 2925, 4, 1), 30, 1126.875, 2685, 671.25);
    expectBox(fitPreview(2745, 2925, 1, 4), 1051.875, 180, 641.25, 2565);
    expectBox(fitPreview(2745, 2925, 400, 100), 30, 1126.875, 2685, 671.25); // any unit
    // Exactly the inside's proportions: the whole inside.
    expectBox(fitPreview(2745, 2925, 2685, 2565), 30, 180, 2685, 2565);
    // A picture without an area, or a frame without an inside, gets the inside as it is.
    expectBox(fitPreview(2745, 2925, 0, 10), 30, 180, 2685, 2565);
    expectBox(fitPreview(50, 300, 1, 1), 30, 180, -10, -60);
}

class ImageEditor : public test::EditorTest {
protected:
    void SetUp() override {
        test::EditorTest::SetUp();
        savedDialog_ = dialogs::frameOpenDialog();
    }
    void TearDown() override {
        dialogs::frameOpenDialog() = savedDialog_;
        test::EditorTest::TearDown();
    }
    frmImages& open(int r) {
        w().imageEdit(r);
        auto* editor = dynamic_cast<frmImages*>(w().imageEditor());
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
    ui::Grid* grid() { return w().gridImages; }
    static int option(const frmImages& e) {
        for (int i = 0; i < frmImages::justifyCount; ++i)
            if (e.optJustify[i]->isChecked())
                return i;
        return -1;
    }
    static QString fixture(const char* name) {
        return QString::fromStdString(test::fixture(name).string());
    }
    dialogs::OpenFileDialog savedDialog_;
};

// The editor of pictures says so: its title and the buttons that walk the records.
TEST_F(ImageEditor, TitleAndButtonsSpeakOfImages) {
    frmImages& e = open(1);
    EXPECT_EQ(e.windowTitle(), "Image Data Input");
    EXPECT_EQ(e.cmdPrevious->text(), "View Previous Image");
    EXPECT_EQ(e.cmdNext->text(), "View/Add Next Image");
    EXPECT_EQ(e.cmdInsert->text(), "Insert Image Before Current");
    EXPECT_EQ(e.cmdDelete->text(), "Delete Current Image");
}

TEST_F(ImageEditor, RecordGoesThroughTheFormAsStored) {
    grid()->setRows(3);
    setRow(grid(), 1, {" 4.5 ", "Laboratory 2", "Right", " 2 ", " /pics/core.jpg "});
    frmImages& e = open(1);
    EXPECT_EQ(option(e), 2);
    EXPECT_EQ(e.comboHorizontal->count(), 6);
    EXPECT_EQ(e.comboHorizontal->itemText(5), "Remarks");
    e.cmdDone_Click();
    EXPECT_EQ(row(grid(), 1, 5),
              (std::vector<std::string>{"4.5", "Laboratory 2", "Right", "2", "/pics/core.jpg"}));

    // The justification is read in any letter case, as the printed log reads it; a column
    // outside the list is kept, and typing into the column box changes nothing.
    setRow(grid(), 1, {"4.5", "Sketches", "right", "2", ""});
    frmImages& again = open(1);
    EXPECT_EQ(option(again), 2);
    QTest::keyClicks(again.comboHorizontal, "xyz");
    EXPECT_EQ(again.comboHorizontal->currentText(), "Sketches");
    again.cmdDone_Click();
    EXPECT_EQ(grid()->cellText(1, 2), "Sketches");
    EXPECT_EQ(grid()->cellText(1, 3), "Right");
    grid()->setCellText(1, 3, "Middle");
    EXPECT_EQ(open(1).getproperties()[2], "Left");
}

TEST_F(ImageEditor, StoresOnlyWithATopAndNextStopsAtTheFirstEmptyRecord) {
    grid()->setRows(2); // one data row
    setRow(grid(), 1, {"1", "Remarks", "Left", "2", ""});
    frmImages& e = open(1);
    e.cmdNext->click(); // a record on the last row: one row is added and shown
    EXPECT_EQ(grid()->rows(), 3);
    EXPECT_EQ(e.currentRow, 2);
    e.cmdNext->click(); // an empty record on the last row: one more row, the same record
    EXPECT_EQ(grid()->rows(), 4);
    EXPECT_EQ(e.currentRow, 2);
    e.cmdNext->click();
    EXPECT_EQ(grid()->rows(), 4);
    EXPECT_EQ(e.currentRow, 2);
    e.txtImageHeight->setText("3"); // no top: not stored
    e.cmdPrevious->click();
    EXPECT_EQ(e.currentRow, 1);
    EXPECT_EQ(grid()->cellText(2, 4), "");
    e.cmdPrevious->click();
    EXPECT_EQ(e.currentRow, 1);
    e.txtTop->setText("  ");
    e.cmdDone_Click();
    EXPECT_EQ(row(grid(), 1, 5), (std::vector<std::string>{"", "Remarks", "Left", "2", ""}));
}

TEST_F(ImageEditor, PickedPictureIsShownFittedInThePreview) {
    modVantrel::lastPath = "/data/logs/";
    std::vector<dialogs::OpenFileRequest> asked;
    QString answer = fixture("wide.bmp");
    dialogs::frameOpenDialog() = [&](const dialogs::OpenFileRequest& r, QWidget*) {
        asked.push_back(r);
        return answer;
    };
    frmImages& e = open(1);
    EXPECT_FALSE(e.previewShowsPicture()); // opens with an empty preview
    ui::MessageScript script;              // nothing may be asked
    e.cmdPickImage->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Open");
    EXPECT_EQ(asked[0].initDir, "/data/logs/");
    // Every picture the reader takes is offered, ".jpeg" as well as ".jpg".
    EXPECT_EQ(asked[0].filter,
              "All Images (*.bmp, *.jpg, *.jpeg, *.gif)|*.bmp;*.jpg;*.jpeg;*.gif|"
              "Bitmap Images (*.bmp)|*.bmp|JPEG Images (*.jpg, *.jpeg)|*.jpg;*.jpeg|"
              "GIF Images (*.gif)|*.gif");
    EXPECT_EQ(e.txtImageFilename->text(), fixture("wide.bmp"));
    EXPECT_TRUE(e.previewShowsPicture());
    expectBox(e.previewBox(), 30, 1126.875, 2685, 671.25);
    EXPECT_EQ(e.Image1->geometry(), QRect(2, 75, 179, 45));

    // Cancelled: the name stays and the preview is drawn again.
    answer.clear();
    e.txtImageFilename->setText(fixture("tall.bmp"));
    e.cmdPickImage->click();
    EXPECT_EQ(e.txtImageFilename->text(), fixture("tall.bmp"));
    expectBox(e.previewBox(), 1051.875, 180, 641.25, 2565);
    // Moving to another record leaves the preview as it is; a click refreshes it.
    e.txtImageFilename->setText(fixture("wide.bmp"));
    QTest::mouseClick(e.Image1, Qt::LeftButton);
    expectBox(e.previewBox(), 30, 1126.875, 2685, 671.25);
    EXPECT_TRUE(script.asked().empty());
}

TEST_F(ImageEditor, MissingOrUnreadablePictureIsToldAndLeavesThePreviewEmpty) {
    test::ScratchDir dir;
    std::filesystem::copy_file(test::sourceRoot() / "tests/pdf/image/fixtures/second-start.jpg",
                               dir / "second-start.jpg");
    std::filesystem::copy_file(test::fixture("wide.bmp"), dir / "wide.png");
    frmImages& e = open(1);
    e.txtImageFilename->setText(fixture("wide.bmp"));
    e.updatePreview();
    ASSERT_TRUE(e.previewShowsPicture());
    const struct {
        QString name;
        const char* told; // the start of the message, nothing when none is shown
    } cases[] = {
        {fixture("no-such.bmp"), "The picture file was not found:"},
        {QString::fromStdString(test::fixture("").string()), "The picture file was not found:"},
        {fixture("broken.jpg"), "The picture file could not be read as a picture:"},
        // What printing would refuse is told here already: a JPEG damaged after its first scan,
        // a kind it does not place.
        {QString::fromStdString((dir / "second-start.jpg").string()),
         "The picture file could not be read as a picture:"},
        {QString::fromStdString((dir / "wide.png").string()),
         "The picture file could not be read as a picture:"},
        {"   ", nullptr},
    };
    for (const auto& c : cases) {
        e.txtImageFilename->setText(fixture("wide.bmp"));
        e.updatePreview();
        ui::MessageScript script;
        if (c.told)
            script.answer(ui::MessageAnswer::Ok);
        e.txtImageFilename->setText(c.name);
        e.updatePreview();
        ASSERT_EQ(script.asked().size(), c.told ? 1u : 0u) << c.name.toStdString();
        if (c.told) {
            EXPECT_EQ(script.last().text.rfind(c.told, 0), 0u) << script.last().text;
        }
        if (c.name.endsWith("second-start.jpg")) {
            EXPECT_NE(script.last().text.find("JPEG file with a second start of image"),
                      std::string::npos)
                << script.last().text;
        }
        EXPECT_FALSE(e.previewShowsPicture()) << c.name.toStdString();
        expectBox(e.previewBox(), 30, 180, 2685, 2565);
    }
}

// The preview finds a picture where printing does: beside the log's document whatever folder the
// program was started from, by a name written on Windows, in any letter case.
TEST_F(ImageEditor, PreviewFindsThePictureBesideTheDocumentByItsWindowsName) {
    test::ScratchDir dir;
    const std::filesystem::path project = dir / "project", elsewhere = dir / "elsewhere";
    std::filesystem::create_directories(project / "photos");
    std::filesystem::create_directories(elsewhere / "photos");
    std::filesystem::copy_file(test::fixture("wide.bmp"), project / "photos" / "Core1.BMP");
    std::filesystem::copy_file(test::fixture("wide.bmp"), project / "core2.bmp");
    // The wrong picture, tall, in the working folder.
    std::filesystem::copy_file(test::fixture("tall.bmp"), elsewhere / "photos" / "Core1.BMP");
    std::filesystem::copy_file(test::fixture("tall.bmp"), elsewhere / "only-here.bmp");
    w().setCaption(QString::fromStdString((project / "site.vtl").string()));
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere);
    frmImages& e = open(1);
    const struct {
        const char* name;
        bool shown;
    } cases[] = {
        {"photos\\core1.bmp", true},
        {"PHOTOS/Core1.bmp", true},
        {"C:\\Users\\field\\Pictures\\core2.bmp", true},
        {"only-here.bmp", false},
        {"photos\\missing.bmp", false},
    };
    for (const auto& c : cases) {
        ui::MessageScript script;
        if (!c.shown)
            script.answer(ui::MessageAnswer::Ok);
        e.txtImageFilename->setText(c.name);
        e.updatePreview();
        EXPECT_EQ(e.previewShowsPicture(), c.shown) << c.name;
        if (c.shown)
            expectBox(e.previewBox(), 30, 1126.875, 2685, 671.25); // the wide one
        else
            EXPECT_EQ(script.last().text,
                      std::string("The picture file was not found:\n") + c.name);
        EXPECT_EQ(script.asked().size(), c.shown ? 0u : 1u) << c.name;
    }
    // VANTREL_KEEP_GRAB names a file the editor is kept in, showing the first picture, to be
    // looked at.
    if (const char* keep = std::getenv("VANTREL_KEEP_GRAB")) {
        e.txtImageFilename->setText(cases[0].name);
        e.updatePreview();
        e.grab().save(QString::fromLocal8Bit(keep));
    }
    std::filesystem::current_path(started);
}

} // namespace
} // namespace vantrel
