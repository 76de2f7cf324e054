// Editing a log through the record editors as a user does: open a document file in the frame,
// click a row of a grid, change the record in its editor, return to the log and save. The file
// holds the new values and its other logs stay as they were.
//
// With VANTREL_SCREENSHOTS naming a folder, each editor is saved there as a picture while it
// is shown (run under Xvfb with QT_QPA_PLATFORM=xcb to see them as a user would).
#include "FrameTestEnv.h"
#include "ProgramFolderEnv.h"
#include "dialogs/FrameFileDialog.h"
#include "dialogs/SymbolComboBox.h"
#include "dialogs/frmImages.h"
#include "dialogs/frmLayers.h"
#include "dialogs/frmSamples.h"
#include "document/DocumentDialogs.h"
#include "document/DocumentFile.h"
#include "document/frmDocument.h"
#include "mainwindow/CommonDialog.h"
#include "mainwindow/Startup.h"
#include "mainwindow/frmMain.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Messages.h"
#include "platform/xml/XmlDocument.h"
#include "support/TestSupport.h"
#include "symbols/CombinedFiles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <filesystem>
#include <functional>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

xml::Element dataset(const fs::path& path, int index, xml::Document& holder) {
    EXPECT_TRUE(holder.load(path).ok()) << path;
    return DocumentFile::datasetAt(holder.root(), index);
}

std::string logText(const fs::path& path, int index) {
    xml::Document d;
    return dataset(path, index, d).toString();
}

std::string attributeOf(const fs::path& path, int log, const char* section, int row,
                        const char* name) {
    xml::Document d;
    return dataset(path, log, d).firstChild(section).child("Data", row).attribute(name);
}

// Replaces the text of a line box as typing over it does.
void typeOver(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

class RecordEditing : public ::testing::Test {
protected:
    void SetUp() override {
        test::useOwnProgramFolder(home_);
        symbols::buildCombinedFiles();
        saved_ = documentDialogs();
        savedOpen_ = dialogs::frameOpenDialog();
        installDialogs();
        fs::create_directories(work_);
        fs::copy_file(test::fixture("three_logs.vtl"), file_);
        frame_ = std::make_unique<frmMain>();
        frame_->resize(1400, 1000);
        frame_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
        modVantrel::commandLine = file_.string();
        frame_->openFile();
        document_ = modVantrel::currentDocument;
        ASSERT_TRUE(document_);
        // The second log of the file.
        frame_->tvLogs->setCurrentItem(frame_->tvLogs->topLevelItem(1));
        frame_->tvLogs_MouseUp(Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        ASSERT_EQ(document_->tag, "2");
        for (int i = 0; i < 3; ++i)
            before_[i] = logText(file_, i);
    }
    void TearDown() override {
        test::closeFrameQuietly(frame_);
        documentDialogs() = saved_;
        dialogs::frameOpenDialog() = savedOpen_;
    }

    // Double-clicks a cell of a grid on its tab. The first click opens the grid's editor, which
    // `work` then drives while it is shown; the second click meets the modal editor and is
    // kept from the grid.
    template <class Editor>
    void editRow(int tab, ui::Grid* grid, int row, int col, const char* shot,
                 const std::function<void(Editor&)>& work) {
        document_->TabStrip1->setCurrentIndex(tab);
        QApplication::processEvents();
        ASSERT_TRUE(grid->isVisible());
        QWidget* cells = grid->table()->viewport();
        const QPoint at = cells->mapFrom(grid, grid->cellRect(row, col).center());
        int shown = 0;
        ASSERT_TRUE(cells->window()->rect().contains(cells->mapTo(cells->window(), at)));
        QTimer::singleShot(0, [&] {
            auto* editor = qobject_cast<Editor*>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            ++shown;
            const QPoint inWindow = cells->mapTo(cells->window(), at);
            QTest::mouseClick(cells->window()->windowHandle(), Qt::LeftButton, {}, inWindow);
            QApplication::processEvents();
            if (const QByteArray dir = qgetenv("VANTREL_SCREENSHOTS"); !dir.isEmpty())
                editor->grab().save(QString::fromUtf8(dir) + '/' + shot + ".png");
            work(*editor);
            if (editor->isVisible())
                editor->close(); // a failed step above must not leave the editor open
        });
        QTest::mouseClick(cells, Qt::LeftButton, {}, at);
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(document_->unsavedChanges);
    }
    void saveAndCheckTheOtherLogs() {
        ui::MessageScript script; // nothing is asked
        EXPECT_TRUE(frame_->fileSave());
        EXPECT_TRUE(script.asked().empty());
        EXPECT_FALSE(document_->unsavedChanges);
        EXPECT_EQ(logText(file_, 0), before_[0]);
        EXPECT_EQ(logText(file_, 2), before_[2]);
    }

    test::ScratchDir home_;
    fs::path work_ = home_ / "logs";
    fs::path file_ = work_ / "three_logs.vtl";
    std::unique_ptr<frmMain> frame_;
    frmDocument* document_ = nullptr;
    std::string before_[3];
    DocumentDialogs saved_;
    dialogs::OpenFileDialog savedOpen_;
};

TEST_F(RecordEditing, LayerMaterialAndDescription) {
    const std::string top = attributeOf(file_, 1, "Soil_Layers", 1, "Top");
    editRow<dialogs::frmLayers>(0, document_->gridLayers, 2, 6, "layer-editor", [&](auto& e) {
        EXPECT_EQ(e.txtTop->text().toStdString(), top);
        typeOver(e.comboUSCS->lineEdit(), "ml");
        EXPECT_EQ(e.comboUSCS->text(), "ML");
        e.txtDescription->setFocus();
        e.txtDescription->selectAll();
        QTest::keyClicks(e.txtDescription, "Sandy SILT, wet");
        QTest::mouseClick(e.cmdDone, Qt::LeftButton);
    });
    EXPECT_EQ(document_->gridLayers->cellText(2, 4), "ML");
    saveAndCheckTheOtherLogs();
    EXPECT_EQ(attributeOf(file_, 1, "Soil_Layers", 1, "Soil_Type"), "ML");
    EXPECT_EQ(attributeOf(file_, 1, "Soil_Layers", 1, "Description"), "Sandy SILT, wet");
    EXPECT_EQ(attributeOf(file_, 1, "Soil_Layers", 1, "Top"), top);
}

TEST_F(RecordEditing, SampleBlows) {
    editRow<dialogs::frmSamples>(1, document_->gridSamples, 1, 5, "sample-editor", [](auto& e) {
        typeOver(e.txtBlows, "10-12-15");
        QTest::mouseClick(e.cmdDone, Qt::LeftButton);
    });
    saveAndCheckTheOtherLogs();
    EXPECT_EQ(attributeOf(file_, 1, "Samples", 0, "Blows"), "10-12-15");
}

TEST_F(RecordEditing, ImageFile) {
    const fs::path picture = test::sourceRoot() / "tests/dialogs/fixtures/wide.bmp";
    CommonDialogScript files;
    files.choose(QString::fromStdString(picture.string()));
    editRow<dialogs::frmImages>(2, document_->gridImages, 1, 5, "image-editor", [&](auto& e) {
        QTest::mouseClick(e.cmdPickImage, Qt::LeftButton);
        EXPECT_TRUE(e.previewShowsPicture());
        if (const QByteArray dir = qgetenv("VANTREL_SCREENSHOTS"); !dir.isEmpty())
            e.grab().save(QString::fromUtf8(dir) + "/image-editor-preview.png");
        QTest::mouseClick(e.cmdDone, Qt::LeftButton);
    });
    ASSERT_EQ(files.asked().size(), 1u);
    EXPECT_EQ(files.asked()[0].title, "Open");
    saveAndCheckTheOtherLogs();
    EXPECT_EQ(attributeOf(file_, 1, "Images", 0, "Filename"), picture.string());
}

} // namespace
} // namespace vantrel
