// The frame's file commands on real document files: open, recent files, save, save as, merge
// and the log commands, with every question answered through the message and dialog scripts.
#include "mainwindow/FileCommands.h"

#include "FakeViewer.h"
#include "FrameTestEnv.h"
#include "ProgramFolderEnv.h"
#include "core/Folders.h"
#include "core/FormUtils.h"
#include "core/modErrorHandler.h"
#include "core/modVantrel.h"
#include "document/DocumentFile.h"
#include "document/frmDocument.h"
#include "fence/frmFence.h"
#include "mainwindow/CommonDialog.h"
#include "mainwindow/DocumentFileOps.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MenuView.h"
#include "mainwindow/TemplateLibrary.h"
#include "mainwindow/frmMain.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Messages.h"
#include "platform/xml/XmlDocument.h"
#include "support/ModalSteps.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// QString reads the bytes as UTF-8. Captions and dialog answers are QStrings, while the checks on
// disk work with paths.
QString q(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// Gives the text of each question recorded so far, in the order asked. Many checks join this list
// into their failure message, so an unexpected question is shown by its words and not only by a
// count.
QStringList askedTexts(const ui::MessageScript& script) {
    QStringList texts;
    for (const ui::MessageRequest& request : script.asked())
        texts << QString::fromStdString(request.text);
    return texts;
}

// Reads the file from disk anew on each call, so the checks see what a command really wrote and
// not what a window holds. A failed load is reported but does not stop the test, which goes on
// with the document as load left it.
xml::Document loadFile(const fs::path& path) {
    xml::Document document;
    EXPECT_TRUE(document.load(path).ok()) << path;
    return document;
}

// Lists the labels in file order. The index counts datasets only, from 0, and passes over other
// children of the root such as Fence. A window's tag counts logs from 1, so tag "2" belongs to
// index 1 here.
QStringList labelsIn(const fs::path& path) {
    QStringList labels;
    xml::Document document = loadFile(path);
    for (int i = 0; i < DocumentFile::datasetCount(document.root()); ++i)
        labels << QString::fromStdString(
            DocumentFile::datasetAt(document.root(), i).attribute("Label"));
    return labels;
}

// Gives one whole dataset as a string. Taken before a command and compared afterwards, it shows
// that a log the command had no business with kept its content.
std::string logText(const fs::path& path, int index) {
    return DocumentFile::datasetAt(loadFile(path).root(), index).toString();
}

// Finds the field by its Index attribute, not by its position among the Data elements. The field
// number is the one that picks the window's inputvalue box, so field 1 is what edit() types as the
// project. A missing header, a missing field and an empty value all give an empty string.
std::string headerValue(const fs::path& path, int index, int field) {
    xml::Element header =
        DocumentFile::datasetAt(loadFile(path).root(), index).firstChild("Header");
    for (int i = 0; header && i < header.childCount("Data"); ++i) {
        xml::Element data = header.child("Data", i);
        if (data.attribute("Index") == std::to_string(field))
            return data.attribute("Value");
    }
    return {};
}

// Gives each test its own folders, fresh copies of two documents and a shown frame. The tests rely
// on A.vtl holding the logs A-1 and A-2 and B.vtl holding B-1, B-2 and B-3. Member order matters:
// work_, a_ and b_ are built from home_, so home_ must be declared before them, and frame_ comes
// last so that it is destroyed before the folder object.
class FileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Done before the frame is built, so that the frame starts up with the test's own program
        // folder.
        test::useOwnProgramFolder(home_);
        // This is a global that outlives a test. A folder left in it by an earlier test could
        // otherwise turn up as the start folder of a dialog here.
        modVantrel::lastPath.clear();
        fs::create_directories(work_);
        fs::copy_file(test::fixture("A.vtl"), a_);
        fs::copy_file(test::fixture("B.vtl"), b_);
        frame_ = std::make_unique<frmMain>();
        frame_->show();
    }
    // Runs after the test body, so scripts and other locals of the test are already gone when the
    // frame is closed.
    void TearDown() override { test::closeFrameQuietly(frame_); }

    // Passes the path in commandLine, so openFile needs no dialog. That path counts for one call
    // only: later openFile calls in the same test take theirs from a dialog script. The result is
    // whichever document is current afterwards, so a non-null pointer alone does not prove that
    // this file was opened.
    frmDocument* open(const fs::path& path) {
        modVantrel::commandLine = path.string();
        frame_->openFile();
        return modVantrel::currentDocument;
    }
    // A left click on a node of the log list, as the user makes it.
    void showLog(int position) {
        // Positions count from 1 like the tag, hence the minus one. The handler is called
        // directly, so no real click has selected the node and the current item must be set first.
        // The point passed is the same for each node and does not choose the log.
        frame_->tvLogs->setCurrentItem(frame_->tvLogs->topLevelItem(position - 1));
        frame_->tvLogs_MouseUp(Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    }
    QStringList listed() const {
        QStringList labels;
        for (int i = 0; i < frame_->tvLogs->topLevelItemCount(); ++i)
            labels << frame_->tvLogs->topLevelItem(i)->text(0);
        return labels;
    }
    QString selected() const {
        QTreeWidgetItem* node = frame_->tvLogs->currentItem();
        return node ? node->text(0) : QString();
    }
    // Changes one header field and one layer cell, then sets the unsaved mark by hand, so the
    // tests do not depend on changes made from code raising it. Grid rows count from 1 and the
    // file's Data elements from 0: row 1, column 6 is saved as the Description of Data 0.
    static void edit(frmDocument* document, const QString& project, const QString& description) {
        document->inputvalue[1]->setEditText(project);
        document->gridLayers->setCellText(1, 6, description.toStdString());
        document->modified(true);
    }
    static QString text(const frmDocument* document, int field) {
        return document->inputvalue[field]->currentText();
    }
    // The fence command, with `step` acting on its window once it is shown; a viewer that opens
    // nothing takes the PDF. False when the window never came.
    bool runFence(const std::function<void(frmFence&)>& step) {
        bool shown = false;
        // The step must be registered before the command is triggered. The fence window is modal,
        // so trigger() comes back only when it has closed, and a click placed after it would come
        // too late. For the same reason a step has to end by closing the window, through cmdOK or
        // cmdCancel.
        test::whenModal("vantrel::frmFence", [&](QWidget* window) {
            shown = true;
            step(*static_cast<frmFence*>(window));
        });
        // Must exist before the trigger, so that the command finds the fake xdg-open first on
        // PATH. It lives until the function returns, and its destructor then puts the old PATH
        // back.
        const test::FakeViewer viewer(home_.path());
        frame_->menuView()->actionForKey("mnuFilePrintFenceLog")->trigger();
        return shown;
    }

    test::ScratchDir home_;
    fs::path work_ = home_ / "logs";
    fs::path a_ = work_ / "A.vtl";
    fs::path b_ = work_ / "B.vtl";
    std::unique_ptr<frmMain> frame_;
};

// --- save ------------------------------------------------------------------------------------

TEST_F(FileCommandsTest, SavingTheSecondLogChangesOnlyThatDataset) {
    // Taken before the document is opened, so it is the text as it was before any command ran.
    const std::string before1 = logText(a_, 0);
    frmDocument* document = open(a_);
    ASSERT_TRUE(document);
    showLog(2);
    // Proves the click really switched logs. Otherwise the edit would go to A-1, and the later
    // checks would fail for a reason that is hard to see.
    ASSERT_EQ(document->tag, "2");
    edit(document, "Alder Creek Bridge, east abutment", "Lean CLAY, gray, with sand");

    ui::MessageScript script; // nothing is asked
    EXPECT_TRUE(frame_->fileSave());
    EXPECT_TRUE(script.asked().empty()) << askedTexts(script).join("|").toStdString();

    EXPECT_EQ(labelsIn(a_), (QStringList{"A-1", "A-2"}));
    EXPECT_EQ(logText(a_, 0), before1);
    EXPECT_EQ(headerValue(a_, 1, 1), "Alder Creek Bridge, east abutment");
    xml::Element layers = DocumentFile::datasetAt(loadFile(a_).root(), 1).firstChild("Soil_Layers");
    EXPECT_EQ(layers.child("Data", 0).attribute("Description"), "Lean CLAY, gray, with sand");
    EXPECT_TRUE(loadFile(a_).root().firstChild("Fence")); // the file's other parts stay

    // The window shows the log as read back, selected in the list, and is clean.
    EXPECT_EQ(document->tag, "2");
    EXPECT_EQ(text(document, 1), "Alder Creek Bridge, east abutment");
    EXPECT_EQ(listed(), (QStringList{"A-1", "A-2"}));
    EXPECT_EQ(selected(), "A-2");
    EXPECT_FALSE(document->unsavedChanges);
    EXPECT_EQ(FormUtils::recentFiles().front(), a_.string());
}

// Coordinates typed in the fence window's grid and stored by its OK are the file's from then
// on: the document window shows them, and its next save keeps them.
TEST_F(FileCommandsTest, FenceCoordinatesStoredByOkSurviveTheNextSave) {
    frmDocument* document = open(a_);
    ASSERT_TRUE(document);
    showLog(2);
    ASSERT_EQ(document->tag, "2");
    // Row 2 is A-2, the log the document window is showing, so OK has to update both the file and
    // the window. North is kept as X and East as Y: 1234.5 must arrive in txtXCoord and 678 in
    // txtYCoord.
    ASSERT_TRUE(runFence([](frmFence& fence) {
        fence.logs->setCellText(2, frmFence::North, "1234.5");
        fence.logs->setCellText(2, frmFence::East, "678");
        fence.checkSitePlan->setChecked(false);
        fence.checkFence->setChecked(false);
        QTest::mouseClick(fence.cmdOK, Qt::LeftButton);
    }));
    EXPECT_EQ(document->txtXCoord->text(), "1234.5");
    EXPECT_EQ(document->txtYCoord->text(), "678");
    EXPECT_FALSE(document->unsavedChanges);
    // Taken only after the fence window's OK has rewritten the file, so the comparison at the end
    // covers the Ctrl+S save alone.
    const std::string before1 = logText(a_, 0);

    // The user goes on in the document window: types a project and saves with Ctrl+S.
    frame_->activateWindow();
    // Keyboard shortcuts are matched only in the active window, so Ctrl+S would do nothing before
    // this. The test uses real key events from here on, because typing itself has to raise the
    // unsaved mark, which edit() would set by hand.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
    QComboBox* project = document->inputvalue[1];
    project->setFocus();
    // Moves the cursor behind the present project name, so the typed text is appended. The file is
    // therefore searched for " Quay" and not compared with a whole name.
    QTest::keyClick(project, Qt::Key_End);
    QTest::keyClicks(project, " Quay");
    ASSERT_TRUE(document->unsavedChanges);
    ui::MessageScript script; // nothing is asked
    QTest::keyClick(project, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(script.asked().empty()) << askedTexts(script).join("|").toStdString();
    EXPECT_FALSE(document->unsavedChanges);

    const xml::Element coords =
        DocumentFile::datasetAt(loadFile(a_).root(), 1).firstChild("Coords");
    EXPECT_EQ(coords.attribute("X"), "1234.5");
    EXPECT_EQ(coords.attribute("Y"), "678");
    EXPECT_NE(headerValue(a_, 1, 1).find(" Quay"), std::string::npos) << headerValue(a_, 1, 1);
    EXPECT_EQ(logText(a_, 0), before1);
}

// Coordinates that are no number ("TBD", "1000 ft") show as empty cells in the fence grid; OK
// leaves them in the file and in the document window as they were, and writes the cell the
// user changed.
TEST_F(FileCommandsTest, FenceOkKeepsCoordinateTextsTheUserNeverTouched) {
    {
        // The texts are put into the file before it is opened, so the document window and the
        // fence grid both start from them. An element is a handle into its document: setting
        // attributes on coords changes what document.save writes.
        xml::Document document = loadFile(a_);
        xml::Element coords = DocumentFile::datasetAt(document.root(), 0).firstChild("Coords");
        coords.setAttribute("X", "TBD");
        coords.setAttribute("Y", "1000 ft");
        ASSERT_TRUE(document.save(a_));
    }
    frmDocument* document = open(a_);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->txtXCoord->text(), "TBD");
    ASSERT_TRUE(runFence([](frmFence& fence) {
        // Row 1 is A-1, whose "TBD" the grid shows as empty. OK must not take that empty cell for
        // an erased coordinate. Only North in row 2 is changed, and it has to arrive as X of
        // dataset 1.
        EXPECT_EQ(fence.logs->cellText(1, frmFence::North), "");
        fence.logs->setCellText(2, frmFence::North, "1234.5");
        fence.checkSitePlan->setChecked(false);
        fence.checkFence->setChecked(false);
        QTest::mouseClick(fence.cmdOK, Qt::LeftButton);
    }));
    const xml::Element root = loadFile(a_).root();
    const xml::Element first = DocumentFile::datasetAt(root, 0).firstChild("Coords");
    EXPECT_EQ(first.attribute("X"), "TBD");
    EXPECT_EQ(first.attribute("Y"), "1000 ft");
    EXPECT_EQ(DocumentFile::datasetAt(root, 1).firstChild("Coords").attribute("X"), "1234.5");
    EXPECT_EQ(document->txtXCoord->text(), "TBD");
    EXPECT_EQ(document->txtYCoord->text(), "1000 ft");
    EXPECT_FALSE(document->unsavedChanges);
}

TEST_F(FileCommandsTest, NeverSavedWindowAsksForADesignationAndAFileName) {
    frame_->LoadNewDoc();
    frmDocument* document = modVantrel::currentDocument;
    document->inputvalue[1]->setEditText("Cedar Lane");
    document->modified(true);
    const fs::path target = work_ / "new log.vtl";
    {
        // The new log has no designation, so the save asks for one, offers "Log", and uses the
        // typed "B-7" as the dataset's Label. The file name is a separate question, answered by
        // the dialog script. Both scripts end with this block, so the second save below starts
        // with fresh ones.
        ui::MessageScript script;
        script.type("B-7");
        CommonDialogScript dialogs;
        dialogs.choose(q(target));
        EXPECT_TRUE(frame_->fileSave());
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_EQ(script.last().text, "Please enter a designation for this log.");
        EXPECT_EQ(script.last().defaultText, "Log");
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked()[0].title, "Save");
        EXPECT_EQ(dialogs.asked()[0].kind, CommonDialogRequest::Kind::Save);
        EXPECT_EQ(dialogs.asked()[0].filter, "Vantrel Files (*.vtl)|*.vtl");
    }
    EXPECT_EQ(labelsIn(target), QStringList{"B-7"});
    EXPECT_EQ(document->caption(), q(target));
    EXPECT_EQ(document->tag, "1");
    EXPECT_FALSE(document->unsavedChanges);

    // Into a file of three logs: its first log is replaced, the others stay.
    const std::string second = logText(b_, 1);
    frame_->LoadNewDoc();
    document = modVantrel::currentDocument;
    // This box holds the designation. With it filled the save has only the file name to ask for.
    // The window's log is number 1, so it takes the place of dataset 0 in the chosen file: B-1
    // gives way to C-1, while B-2 and B-3 stay.
    document->inputvalue[4]->setEditText("C-1");
    document->modified(true);
    CommonDialogScript dialogs;
    dialogs.choose(q(b_));
    EXPECT_TRUE(frame_->fileSave());
    EXPECT_EQ(labelsIn(b_), (QStringList{"C-1", "B-2", "B-3"}));
    EXPECT_EQ(logText(b_, 1), second);
    EXPECT_EQ(document->tag, "1");
    EXPECT_EQ(selected(), "C-1");
}

TEST_F(FileCommandsTest, CancelledOrFailedSaveKeepsTheEditsAndTheMark) {
    frame_->LoadNewDoc();
    frmDocument* document = modVantrel::currentDocument;
    // With a designation present the save goes straight to the file dialog, so the cancel below is
    // the one thing that ends it.
    document->inputvalue[4]->setEditText("B-9");
    edit(document, "Dune Road", "Fine SAND");
    {
        CommonDialogScript dialogs;
        dialogs.cancel();
        EXPECT_FALSE(frame_->fileSave());
    }
    EXPECT_TRUE(document->unsavedChanges);
    EXPECT_EQ(document->caption(), "Document 1");
    EXPECT_EQ(text(document, 1), "Dune Road");
    // The caption of a window never saved is not a path. A save that took it for one would leave a
    // file of that name in the current folder.
    EXPECT_FALSE(fs::exists("Document 1"));

    // A file that went bad since it was opened is not written over.
    document->modified(false);
    // With the mark cleared, opening asks no question and needs no script. The pointer is taken
    // again because open() returns whichever document is current now.
    document = open(a_);
    ASSERT_EQ(document->caption(), q(a_));
    edit(document, "Elm Court", "Peat");
    // Cuts the file short while the window still shows its log. A save has to read the file to
    // keep the other logs, and these elements are never closed, so reading fails. The damaged text
    // must then stay byte for byte, since writing would drop whatever could still be rescued from
    // it.
    test::writeFile(a_, "<Document><Dataset Label=\"A-1\">");
    {
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        EXPECT_FALSE(frame_->fileSave());
        EXPECT_EQ(script.asked().size(), 1u);
    }
    EXPECT_EQ(test::readFile(a_), "<Document><Dataset Label=\"A-1\">");
    EXPECT_TRUE(document->unsavedChanges);
    EXPECT_EQ(text(document, 1), "Elm Court");
    EXPECT_EQ(document->gridLayers->cellText(1, 6), "Peat");

    // Closing the window with Yes and a failed save keeps it open, edits and all.
    {
        ui::MessageScript script;
        // The answers are used in order: Yes to saving the changes, then Ok to the report that
        // saving failed. The file is still the cut-off one from above, which is what makes the
        // save fail. close() returns false when the window refuses to close.
        script.answer(ui::MessageAnswer::Yes).answer(ui::MessageAnswer::Ok);
        QMdiSubWindow* window = frame_->mdiArea->currentSubWindow();
        EXPECT_FALSE(window->close());
    }
    EXPECT_TRUE(document->unsavedChanges);
    EXPECT_EQ(text(document, 1), "Elm Court");
}

// --- save as ---------------------------------------------------------------------------------

TEST_F(FileCommandsTest, SaveAsLeavesTheOldFileUntouched) {
    // Holds the raw bytes, which is stricter than logText: even a rewrite with the same content
    // but another layout would show.
    const std::string original = test::readFile(a_);
    frmDocument* document = open(a_);
    showLog(2);
    edit(document, "Fir Hill", "Silty GRAVEL");
    const fs::path copy = work_ / "A copy.vtl";
    {
        CommonDialogScript dialogs;
        dialogs.choose(q(copy));
        ui::MessageScript script;
        frame_->mnuFileSaveAs_Click();
        EXPECT_EQ(dialogs.asked().at(0).title, "Save As");
        EXPECT_TRUE(script.asked().empty()) << askedTexts(script).join("|").toStdString();
    }
    EXPECT_EQ(test::readFile(a_), original);
    EXPECT_EQ(labelsIn(copy), (QStringList{"A-1", "A-2"}));
    // The log that is not shown is carried over from the old file, while the shown one comes from
    // the window with its edits.
    EXPECT_EQ(logText(copy, 0), logText(a_, 0));
    EXPECT_EQ(headerValue(copy, 1, 1), "Fir Hill");
    EXPECT_TRUE(loadFile(copy).root().firstChild("Fence"));
    EXPECT_EQ(document->caption(), q(copy));
    EXPECT_EQ(document->tag, "2");
    EXPECT_EQ(selected(), "A-2");
    EXPECT_FALSE(document->unsavedChanges);
    EXPECT_EQ(FormUtils::recentFiles().front(), copy.string());
    // No temporary file is left beside the new one.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(work_))
        files += entry.is_regular_file();
    // A.vtl, B.vtl and the new copy make three; a leftover temporary file would make it four.
    EXPECT_EQ(files, 3);

    // From now on the window saves into the new file.
    edit(document, "Fir Hill, north", "Silty GRAVEL");
    EXPECT_TRUE(frame_->fileSave());
    EXPECT_EQ(headerValue(copy, 1, 1), "Fir Hill, north");
    EXPECT_EQ(test::readFile(a_), original);
}

TEST_F(FileCommandsTest, SaveAsUnderTheSameNameSavesAndAFailedOneChangesNothing) {
    frmDocument* document = open(a_);
    edit(document, "Grove Street", "Clay");
    {
        CommonDialogScript dialogs;
        // The extra "." makes the path differ from the caption as text although it names the same
        // file, so comparing strings would not be enough. The command must then act like a plain
        // save and keep the caption in its old form.
        dialogs.choose(q(work_ / "." / "A.vtl"));
        frame_->mnuFileSaveAs_Click();
    }
    EXPECT_EQ(headerValue(a_, 0, 1), "Grove Street");
    EXPECT_EQ(document->caption(), q(a_));
    EXPECT_FALSE(document->unsavedChanges);

    // Cancelled, and into a folder that does not exist: nothing changes.
    const std::string saved = test::readFile(a_);
    edit(document, "Grove Street 2", "Clay");
    // The empty path stands for a cancelled dialog, the other for a target whose folder is
    // missing. The first must ask nothing and the second must tell the failure once. Both have to
    // leave caption, tag, text and mark alone, so the window may take the new name only after the
    // file is written.
    for (const fs::path& target : {fs::path(), work_ / "missing" / "x.vtl"}) {
        CommonDialogScript dialogs;
        target.empty() ? dialogs.cancel() : dialogs.choose(q(target));
        ui::MessageScript script;
        if (!target.empty())
            script.answer(ui::MessageAnswer::Ok); // the failure is told
        frame_->mnuFileSaveAs_Click();
        EXPECT_EQ(script.asked().size(), target.empty() ? 0u : 1u) << target;
        EXPECT_EQ(document->caption(), q(a_)) << target;
        EXPECT_TRUE(document->unsavedChanges) << target;
        EXPECT_EQ(text(document, 1), "Grove Street 2") << target;
        EXPECT_EQ(document->tag, "1") << target;
    }
    EXPECT_EQ(test::readFile(a_), saved);
    EXPECT_FALSE(fs::exists(work_ / "missing"));

    // The old file is gone: the log is still written, alone, under the new name.
    fs::remove(a_);
    CommonDialogScript dialogs;
    dialogs.choose(q(b_));
    frame_->mnuFileSaveAs_Click();
    // The dialog still starts in the folder of the file that is gone, given with its trailing
    // slash.
    EXPECT_EQ(dialogs.asked().at(0).initDir.toStdString(), work_.string() + "/");
    // The three logs of B are replaced, not joined: with the old file gone there is nothing to
    // carry over, so the window's log is the only one in the result.
    EXPECT_EQ(labelsIn(b_), QStringList{"A-1"});
    EXPECT_EQ(document->caption(), q(b_));
    EXPECT_FALSE(document->unsavedChanges);
}

// --- saves that cannot write ------------------------------------------------------------------

// A small full disk of the test's own (a tmpfs mounted in the work folder).
class FullDisk {
public:
    // Mounting usually needs root. When it fails, `at` is just an ordinary folder, so a test must
    // check mounted() before it calls fill(), which would otherwise write to the real disk and
    // never meet the limit.
    explicit FullDisk(const fs::path& at) : at_(at) {
        fs::create_directories(at);
        mounted_ = ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    // MNT_DETACH takes the mount out of the tree at once even if something still has a file open
    // on it. A plain unmount would fail as busy and leave the disk in the work folder.
    ~FullDisk() {
        if (mounted_)
            ::umount2(at_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    // Takes the room that is left.
    void fill() const {
        std::ofstream out(at_ / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        // 64 blocks of 4096 bytes are 256 KiB, four times the size of the disk, so the space runs
        // out first and the failed stream ends the loop. The flush sends each block to the file
        // system at once; without it the error would show up only when the stream's buffer is
        // written.
        for (int i = 0; i < 64 && out; ++i)
            out << block << std::flush;
    }

private:
    fs::path at_;
    bool mounted_ = false;
};

// Save and Save As on a full disk tell the user every time, naming the file and the reason, also
// once an error report was answered (which passes later errors over); the file stays whole.
TEST_F(FileCommandsTest, AFailedSaveIsAlwaysToldAndTheFileStaysWhole) {
    FullDisk disk(work_ / "full");
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
    const fs::path log = work_ / "full" / "A.vtl";
    fs::copy_file(a_, log);
    const std::string original = test::readFile(log);
    frmDocument* document = open(log);
    // Filled only after the log was copied and opened. The document is therefore whole on the
    // disk, and it is the save that finds no room.
    disk.fill();
    modErrorHandler::suppressErrors = true; // an earlier report was answered
    // Two rounds, because the report of the first failure must not silence the second. The script
    // is new each time and must hold exactly one question. The edit is repeated so that each save
    // starts from a marked document.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        edit(document, "Quarry Road", "Sandy SILT");
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        EXPECT_FALSE(frame_->fileSave()) << attempt;
        ASSERT_EQ(script.asked().size(), 1u) << attempt;
        EXPECT_NE(script.last().text.find("The log could not be saved to " + log.string()),
                  std::string::npos)
            << script.last().text;
        EXPECT_NE(script.last().text.find("No space left on device"), std::string::npos)
            << script.last().text;
        EXPECT_TRUE(document->unsavedChanges);
        EXPECT_EQ(test::readFile(log), original);
    }
    const fs::path copy = work_ / "full" / "A copy.vtl";
    {
        CommonDialogScript dialogs;
        dialogs.choose(q(copy));
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        frame_->mnuFileSaveAs_Click();
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_NE(script.last().text.find("The log could not be saved to " + copy.string()),
                  std::string::npos)
            << script.last().text;
        // The message has to name the file the user chose. A name with ".tmp-" in it belongs to a
        // temporary file and would mean nothing to the user.
        EXPECT_EQ(script.last().text.find(".tmp-"), std::string::npos) << script.last().text;
    }
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(document->caption(), q(log));
    EXPECT_TRUE(document->unsavedChanges);
    EXPECT_EQ(test::readFile(log), original);
    int temporaries = 0;
    for (const auto& entry : fs::directory_iterator(work_ / "full"))
        temporaries += entry.path().filename().string().find(".tmp-") != std::string::npos;
    // A save that fails must also take away its partial file, or each attempt would leave one
    // behind on a disk that is already full.
    EXPECT_EQ(temporaries, 0);
    // The error log keeps each failure.
    EXPECT_NE(test::readFile(folders::errorLogFile()).find("could not be saved"),
              std::string::npos);
    modErrorHandler::suppressErrors = false;
    // The disk is unmounted when this scope ends, before TearDown closes the frame. With the mark
    // cleared the document does not count as unsaved by then.
    document->modified(false);
}

// A read-only document is not written over, as editors do: Save tells why and offers Save As;
// Save As does not replace a read-only file either.
TEST_F(FileCommandsTest, AReadOnlyDocumentIsLeftAsItIsAndSaveAsIsOffered) {
    frmDocument* document = open(a_);
    const std::string original = test::readFile(a_);
    ::chmod(a_.c_str(), 0444);
    edit(document, "Mill Pond", "Organic SILT");
    {
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::No);
        EXPECT_FALSE(frame_->fileSave());
        ASSERT_EQ(script.asked().size(), 1u);
        // The path appears twice, first as the target of the save and then as part of the reason.
        // The closing question belongs to Save alone: when Save As itself is refused, further
        // down, the message ends after "read-only."
        EXPECT_EQ(script.last().text, "The log could not be saved to " + a_.string() + ": " +
                                          a_.string() +
                                          " is read-only. Save the log under another name?");
    }
    EXPECT_EQ(test::readFile(a_), original);
    // Equal content alone would not show a file that was replaced by a new one with other
    // permissions, so the mode is compared as well.
    EXPECT_EQ(fs::status(a_).permissions() & fs::perms::all, fs::perms(0444));
    EXPECT_TRUE(document->unsavedChanges);

    // Save As onto another read-only file is refused too; then a free name takes the log.
    ::chmod(b_.c_str(), 0444);
    const std::string otherB = test::readFile(b_);
    const fs::path copy = work_ / "A writable.vtl";
    {
        ui::MessageScript script;
        // Yes accepts the offer to save under another name, which brings up the dialog that picks
        // the read-only B.vtl. Ok then answers the second refusal. Nothing has been written at
        // that point, so fileSave returns false.
        script.answer(ui::MessageAnswer::Yes).answer(ui::MessageAnswer::Ok);
        CommonDialogScript dialogs;
        dialogs.choose(q(b_));
        EXPECT_FALSE(frame_->fileSave());
        ASSERT_EQ(script.asked().size(), 2u);
        EXPECT_EQ(script.last().text, "The log could not be saved to " + b_.string() + ": " +
                                          b_.string() + " is read-only.");
    }
    EXPECT_EQ(test::readFile(b_), otherB);
    {
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Yes);
        CommonDialogScript dialogs;
        dialogs.choose(q(copy));
        EXPECT_TRUE(frame_->fileSave()); // saved, under the other name
    }
    EXPECT_EQ(test::readFile(a_), original);
    EXPECT_EQ(headerValue(copy, 0, 1), "Mill Pond");
    EXPECT_EQ(document->caption(), q(copy));
    EXPECT_FALSE(document->unsavedChanges);
}

// Every other command that rewrites a document asks the same rule as Save: a read-only file
// stays byte for byte as it was, and the user hears why in Save's words. The tests run as root,
// which the permissions alone would not stop.
TEST_F(FileCommandsTest, CommandsThatRewriteADocumentLeaveAReadOnlyOneAsItIs) {
    const fs::path existing = work_ / "existing.vtl";
    // Each case opens a document, queues the answers its command needs and runs it. `file` is the
    // one that has to stay as it is, which need not be the open document: for the merge it is the
    // target of the result.
    struct Case {
        const char* command;
        fs::path file; // the file made read-only
        // The script belongs to the loop and is handed in, so the questions can still be searched
        // after run has returned.
        std::function<void(ui::MessageScript&)> run;
    } cases[] = {
        {"merge onto an existing file", existing,
         [&](ui::MessageScript& script) {
             open(a_);
             script.answer(ui::MessageAnswer::Ok);
             CommonDialogScript dialogs;
             dialogs.choose(q(b_)).choose(q(existing));
             frame_->mnuFileMerge_Click();
         }},
        {"delete log", b_,
         [&](ui::MessageScript& script) {
             open(b_);
             showLog(2);
             script.answer(ui::MessageAnswer::Yes).answer(ui::MessageAnswer::Ok);
             frame_->mnu_trashlog_Click();
         }},
        {"fence OK", a_,
         [&](ui::MessageScript& script) {
             open(a_);
             script.answer(ui::MessageAnswer::Ok);
             EXPECT_TRUE(runFence([](frmFence& fence) {
                 // A changed cell gives OK a coordinate to store, so it has to write and runs into
                 // the read-only file.
                 fence.logs->setCellText(1, frmFence::North, "1234.5");
                 QTest::mouseClick(fence.cmdOK, Qt::LeftButton);
                 // The window stays open on the failure; Cancel then stores nothing.
                 QTest::mouseClick(fence.cmdCancel, Qt::LeftButton);
             }));
         }},
    };
    for (const Case& c : cases) {
        // The merge needs a target that is already there, or there would be nothing to protect.
        // The copy is made in the first round and kept for the later ones.
        if (!fs::exists(existing))
            fs::copy_file(test::fixture("B.vtl"), existing);
        ::chmod(c.file.c_str(), 0444);
        const std::string before = test::readFile(c.file);
        ui::MessageScript script;
        c.run(script);
        EXPECT_EQ(test::readFile(c.file), before) << c.command;
        // Only the reason is looked for, because the words before it depend on the command. All
        // questions are joined for the search, as the reason need not come first: deleting a log
        // asks for confirmation before it fails.
        const std::string why = c.file.string() + " is read-only";
        EXPECT_TRUE(askedTexts(script).join("|").contains(QString::fromStdString(why)))
            << c.command << ": " << askedTexts(script).join("|").toStdString();
        ::chmod(c.file.c_str(), 0644);
    }
}

// Save As into a shared sticky folder where another user planted a link to a private file of
// the user's: the save is refused and the private file stays.
TEST_F(FileCommandsTest, SaveAsDoesNotFollowALinkPlantedInASharedFolder) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a link to another user needs root";
    frmDocument* document = open(a_);
    edit(document, "Harbor Way", "Shells");
    const fs::path shared = home_ / "tmp";
    // The mode is set separately afterwards, because create_directories is subject to the umask.
    // 01777 lets everybody write and adds the sticky bit, the usual mode of a shared temporary
    // folder.
    fs::create_directories(shared);
    ::chmod(shared.c_str(), 01777);
    const fs::path secret = home_ / "secret.vtl";
    test::writeFile(secret, "private");
    const fs::path planted = shared / "report.vtl";
    fs::create_symlink(secret, planted);
    // lchown changes the owner of the link itself. chown would follow the link and give away
    // secret.vtl instead, and the link would still belong to the user running the test.
    ASSERT_EQ(::lchown(planted.c_str(), 4321, 4321), 0);
    {
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        CommonDialogScript dialogs;
        dialogs.choose(q(planted));
        frame_->mnuFileSaveAs_Click();
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_NE(script.last().text.find("is a symbolic link that another user made"),
                  std::string::npos)
            << script.last().text;
    }
    EXPECT_EQ(test::readFile(secret), "private");
    // A save that replaced the link by a regular file would also leave the private text alone, so
    // the link itself has to be checked too.
    EXPECT_TRUE(fs::is_symlink(planted));
    EXPECT_EQ(document->caption(), q(a_));
    EXPECT_TRUE(document->unsavedChanges);
    document->modified(false);
}

// A name typed without an extension is saved with ".vtl", so that the open dialog's filter
// shows the file again; a name with one is taken as it stands.
// A name gets the extension unless it ends in it, in any letter case: a dot alone makes no
// extension, or the open dialog's filter would hide the file.
TEST(CommonDialogNames, TheExtensionIsAddedToEveryNameThatDoesNotEndInIt) {
    // "plain." shows that a dot at the end is used for the extension and not doubled. "xvtl" ends
    // in the right letters but has no dot before them, so it gets the whole extension. The dot in
    // the folder "/logs.v2" has no say. An empty name, as left by a cancelled dialog, stays empty
    // and does not become ".vtl".
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"/logs/riverside", "/logs/riverside.vtl"},
        {"/logs/Phase 2.1", "/logs/Phase 2.1.vtl"},
        {"/logs/A.VTL", "/logs/A.VTL"},
        {"/logs/a.Vtl", "/logs/a.Vtl"},
        {"/logs/report.vtl.bak", "/logs/report.vtl.bak.vtl"},
        {"/logs/plain.", "/logs/plain.vtl"},
        {"/logs.v2/bridge", "/logs.v2/bridge.vtl"},
        {"/logs/xvtl", "/logs/xvtl.vtl"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommonDialog::withExtension(c.chosen, "vtl"), c.written) << c.chosen;
    // With an empty extension there is nothing to add, and the name comes back as it was.
    EXPECT_EQ(CommonDialog::withExtension("/logs/Phase 2.1", ""), "/logs/Phase 2.1");
}

TEST_F(FileCommandsTest, SaveDialogsGiveANameWithoutExtensionVtl) {
    // The folder must exist beforehand, since a save into a missing one fails. The dot in its name
    // must not pass for an extension of "bridge".
    fs::create_directories(work_ / "logs.v2");
    // `command` picks the branch in the loop, `chosen` is what the dialog answers and `written` is
    // the file expected on disk. A foreign extension does not count, so "riverside.xml" becomes
    // "riverside.xml.vtl", while "UPPER.VTL" is kept in its own letter case.
    struct Case {
        const char* command;
        fs::path chosen, written;
    } cases[] = {
        {"save", work_ / "riverside", work_ / "riverside.vtl"},
        {"save", work_ / "logs.v2" / "bridge", work_ / "logs.v2" / "bridge.vtl"},
        {"save", work_ / "riverside.xml", work_ / "riverside.xml.vtl"},
        {"save", work_ / "UPPER.VTL", work_ / "UPPER.VTL"},
        {"save as", work_ / "copy", work_ / "copy.vtl"},
        {"save as", work_ / "Phase 2.1", work_ / "Phase 2.1.vtl"},
        {"merge", work_ / "joined", work_ / "joined.vtl"},
        {"merge", work_ / "joined 2.b", work_ / "joined 2.b.vtl"},
    };
    for (const Case& c : cases) {
        const std::string command = c.command;
        CommonDialogScript dialogs;
        if (command == "save") {
            frame_->LoadNewDoc();
            // Fills the designation, so the save does not ask for one and the file dialog is all
            // that needs an answer.
            modVantrel::currentDocument->inputvalue[4]->setEditText("R-1");
            dialogs.choose(q(c.chosen));
            EXPECT_TRUE(frame_->fileSave());
        } else if (command == "save as") {
            open(a_);
            dialogs.choose(q(c.chosen));
            frame_->mnuFileSaveAs_Click();
        } else {
            open(a_);
            // The merge shows two dialogs: the first answer is the file to join in, the second the
            // name of the result. The extension is tested on the second.
            dialogs.choose(q(b_)).choose(q(c.chosen));
            frame_->mnuFileMerge_Click();
        }
        EXPECT_TRUE(fs::exists(c.written)) << command << " " << c.chosen;
        // For "UPPER.VTL" both paths are the same, and this check would contradict the one above.
        if (c.chosen != c.written) {
            EXPECT_FALSE(fs::exists(c.chosen)) << command << " " << c.chosen;
        }
        EXPECT_EQ(modVantrel::currentDocument->caption(), q(c.written)) << command;
        if (command != "merge") { // a merged file is not put on the list
            EXPECT_EQ(FormUtils::recentFiles().front(), c.written.string()) << command;
        }
    }
}

// --- merge -----------------------------------------------------------------------------------

TEST_F(FileCommandsTest, MergeProposesTheFirstFreeNameAndJoinsTheLogs) {
    const std::string originalA = test::readFile(a_), originalB = test::readFile(b_);
    open(a_);
    // Both rounds work in the same folder. The first leaves "merged file 1.vtl" there, so the
    // second must propose number 2. The dialog is answered with the proposed name, which is what
    // makes that number taken.
    for (int n : {1, 2}) {
        const QString name = fileops::mergedFileName(n);
        CommonDialogScript dialogs;
        dialogs.choose(q(b_)).choose(q(work_) + "/" + name);
        frame_->mnuFileMerge_Click();
        ASSERT_EQ(dialogs.asked().size(), 2u);
        EXPECT_EQ(dialogs.asked()[0].title, "Select file to merge.");
        EXPECT_EQ(dialogs.asked()[0].kind, CommonDialogRequest::Kind::Open);
        EXPECT_EQ(dialogs.asked()[1].title, "Enter filename for merged file");
        EXPECT_EQ(dialogs.asked()[1].kind, CommonDialogRequest::Kind::Save);
        EXPECT_EQ(dialogs.asked()[1].fileName, QStringLiteral("merged file %1.vtl").arg(n));
        EXPECT_EQ(dialogs.asked()[1].initDir.toStdString(), modVantrel::lastPath);

        const fs::path merged = work_ / name.toStdString();
        EXPECT_EQ(labelsIn(merged), (QStringList{"A-1", "A-2", "B-1", "B-2", "B-3"}));
        // A's other parts stay where they were, before B's logs.
        xml::Element root = loadFile(merged).root();
        EXPECT_EQ(root.child(2).tag(), "Fence");
        // Dataset 3 of the result is B-2: the two logs of A come first, then B-1 at index 2. The
        // Fence element between them is not counted.
        EXPECT_EQ(logText(merged, 3), logText(b_, 1));
        // The merged file is shown in a new window, the old window is gone.
        ASSERT_EQ(frame_->openDocuments().size(), 1u);
        frmDocument* document = modVantrel::currentDocument;
        EXPECT_EQ(document->caption(), q(merged));
        EXPECT_EQ(text(document, 4), "A-1");
        EXPECT_FALSE(document->unsavedChanges);
        // Two logs of A and three of B, so the list shows the whole merged file and not just the
        // part that was open before.
        EXPECT_EQ(listed().size(), 5);
        // The next merge starts from the merged file.
        modVantrel::commandLine = a_.string();
        // Puts A.vtl back in the window, so the second round again joins A and B and gives five
        // logs. Going on from the merged file would give eight.
        frame_->openFile();
    }
    EXPECT_EQ(test::readFile(a_), originalA);
    EXPECT_EQ(test::readFile(b_), originalB);
    EXPECT_EQ(frame_->documentWindows.back()->caption(), q(a_));
}

TEST_F(FileCommandsTest, MergeGivenUpLeavesFilesAndWindowAsTheyWere) {
    const std::string originalA = test::readFile(a_);
    frmDocument* document = open(a_);
    edit(document, "Hazel Way", "Sand");
    {
        ui::MessageScript script;
        script.cancel();
        frame_->mnuFileMerge_Click();
        EXPECT_EQ(askedTexts(script),
                  QStringList{"Save changed data (" + q(a_) + ")?  Unsaved changes will be lost."});
    }
    // No, then either dialog cancelled: the edits keep their mark.
    for (int cancelAt : {0, 1}) {
        // Round 0 gives up at the dialog for the file to join, round 1 at the dialog for the name
        // of the result. No answer may be left over, which shows that the merge got as far as the
        // cancelled dialog. The No to saving gives up the edits only if the merge goes through, so
        // a cancelled one must not clear the mark.
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::No);
        CommonDialogScript dialogs;
        if (cancelAt == 0)
            dialogs.cancel();
        else
            dialogs.choose(q(b_)).cancel();
        frame_->mnuFileMerge_Click();
        EXPECT_EQ(dialogs.pending(), 0u);
        EXPECT_TRUE(document->unsavedChanges) << cancelAt;
        EXPECT_EQ(text(document, 1), "Hazel Way") << cancelAt;
        EXPECT_EQ(frame_->openDocuments().size(), 1u);
    }
    EXPECT_EQ(test::readFile(a_), originalA);
    EXPECT_FALSE(fs::exists(work_ / "merged file 1.vtl"));

    // A file that is no log document is named, and nothing is merged.
    test::writeFile(work_ / "notes.vtl", "<Notes/>");
    // Without the mark the merge does not ask about saving first, so the single Ok is there for
    // the message that names the bad file.
    document->unsavedChanges = false;
    ui::MessageScript script;
    script.answer(ui::MessageAnswer::Ok);
    CommonDialogScript dialogs;
    dialogs.choose(q(work_ / "notes.vtl"));
    frame_->mnuFileMerge_Click();
    EXPECT_TRUE(askedTexts(script).at(0).contains("notes.vtl"));

    // A window never saved has no file to merge into.
    frame_->LoadNewDoc();
    // The first script is still alive here, but the newer one gets the questions, so this list
    // holds nothing from the merge before.
    ui::MessageScript untitled;
    untitled.answer(ui::MessageAnswer::Ok);
    frame_->mnuFileMerge_Click();
    EXPECT_EQ(askedTexts(untitled),
              QStringList{"This log is not in a file yet. Save it before merging."});
}

// --- the log commands --------------------------------------------------------------------------

TEST_F(FileCommandsTest, DeletingTheSecondOfThreeLogsLeavesTheFirstAndTheThird) {
    const std::string first = logText(b_, 0), third = logText(b_, 2);
    frmDocument* document = open(b_);
    showLog(2);
    {
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Yes);
        frame_->mnu_trashlog_Click();
        EXPECT_EQ(askedTexts(script), QStringList{"Delete Current Log (B-2)?"});
        EXPECT_EQ(script.last().title, "Log Delete");
    }
    EXPECT_EQ(labelsIn(b_), (QStringList{"B-1", "B-3"}));
    EXPECT_EQ(logText(b_, 0), first);
    // B-3 has moved up from index 2 to index 1 and must not have changed on the way. The window
    // then falls back on the first log, which the tag "1" and the text "B-1" show.
    EXPECT_EQ(logText(b_, 1), third);
    EXPECT_EQ(document->tag, "1");
    EXPECT_EQ(text(document, 4), "B-1");
    EXPECT_EQ(listed(), (QStringList{"B-1", "B-3"}));
    EXPECT_FALSE(document->unsavedChanges);

    // A log added in the window and never saved takes no log of the file with it.
    frame_->mnuRecordNew_Click();
    {
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Yes);
        frame_->mnu_trashlog_Click();
        // The added log is called "New" and exists only in the window. Its number lies past the
        // two datasets of the file, so the delete must not pick one of those in its place.
        EXPECT_EQ(askedTexts(script), QStringList{"Delete Current Log (New)?"});
    }
    EXPECT_EQ(labelsIn(b_), (QStringList{"B-1", "B-3"}));
    EXPECT_EQ(text(document, 4), "B-1");

    // A window never saved is only cleared; no file is written under its caption.
    frame_->LoadNewDoc();
    document = modVantrel::currentDocument;
    document->inputvalue[4]->setEditText("X-1");
    ui::MessageScript script;
    script.answer(ui::MessageAnswer::Yes);
    frame_->mnu_trashlog_Click();
    EXPECT_EQ(text(document, 4), "");
    // As the caption is not a path, the delete must not create a file from it in the current
    // folder.
    EXPECT_FALSE(fs::exists(document->caption().toStdString()));
}

TEST_F(FileCommandsTest, ADeleteThatCannotWriteTheFileKeepsTheWindowsLog) {
    const std::string before = test::readFile(b_);
    frmDocument* document = open(b_);
    showLog(2);
    edit(document, "Edited project", "Edited layer");
    // Root writes through permissions, but not into a folder marked immutable.
    const std::string folder = work_.string();
    // An immutable folder takes no new, renamed or removed entries, even from root. The document
    // can still be read, so the delete gets as far as writing the result and fails there. Not each
    // file system knows the flag, hence the skip.
    if (test::runTool({"chattr", "+i", folder}).exitCode != 0)
        GTEST_SKIP() << "chattr +i is not available here";
    // Takes the flag off again on each way out of the test, also when an ASSERT returns early.
    // While it is set, nothing in the work folder could be removed, so the scratch folder could
    // not be cleaned up.
    struct Unlock {
        std::string folder;
        ~Unlock() { test::runTool({"chattr", "-i", folder}); }
    } unlock{folder};
    {
        ui::MessageScript script;
        // Yes confirms the delete and Ok answers the report that it failed.
        script.answer(ui::MessageAnswer::Yes).answer(ui::MessageAnswer::Ok);
        frame_->mnu_trashlog_Click();
        // The failure is told, whatever error reports were answered before.
        ASSERT_EQ(script.asked().size(), 2u);
        EXPECT_NE(script.last().text.find("The log could not be removed from " + b_.string()),
                  std::string::npos)
            << script.last().text;
    }
    EXPECT_EQ(test::readFile(b_), before);
    // The window may drop its log only after the file has been written. That write failed, so log
    // 2 stays on show with its edits and its mark, and nothing the user typed is lost.
    EXPECT_EQ(document->tag, "2");
    EXPECT_EQ(text(document, 1), "Edited project");
    EXPECT_EQ(document->gridLayers->cellText(1, 6), "Edited layer");
    EXPECT_TRUE(document->unsavedChanges);
}

TEST_F(FileCommandsTest, DeletingTheOnlyLogLeavesAFileThatTakesANewOne) {
    const fs::path single = work_ / "single.vtl";
    frame_->LoadNewDoc();
    frmDocument* document = modVantrel::currentDocument;
    document->inputvalue[4]->setEditText("S-1");
    {
        CommonDialogScript dialogs;
        dialogs.choose(q(single));
        ASSERT_TRUE(frame_->fileSave());
    }
    {
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Yes);
        frame_->mnu_trashlog_Click();
        EXPECT_EQ(askedTexts(script), QStringList{"Delete Current Log (S-1)?"});
    }
    EXPECT_TRUE(labelsIn(single).isEmpty());
    EXPECT_TRUE(listed().isEmpty());
    // Even with no log left the window counts as showing number 1, so the next save puts its log
    // in as the first dataset.
    EXPECT_EQ(document->tag, "1");
    // The emptied file takes the next log.
    document->inputvalue[4]->setEditText("S-2");
    document->modified(true);
    ui::MessageScript script;
    // No file dialog is scripted: the window still belongs to single.vtl, so the save goes there
    // without asking for a name.
    EXPECT_TRUE(frame_->fileSave());
    EXPECT_TRUE(script.asked().empty()) << askedTexts(script).join("|").toStdString();
    EXPECT_EQ(labelsIn(single), QStringList{"S-2"});
}

TEST_F(FileCommandsTest, NewLogsBlankBasedOnAndIdenticalToTheCurrentOne) {
    frmDocument* document = open(b_);
    showLog(2);
    const QString project = text(document, 1);
    const QString layer = QString::fromStdString(document->gridLayers->cellText(1, 6));
    // The project and the layer text of B-2 tell the two copy commands apart:
    // mnuRecordUseExist_Click takes over the project and leaves the layer grid empty,
    // mnuRecordUseExistAll_Click takes both. If the layer were empty to begin with, the check for
    // an empty grid would prove nothing.
    ASSERT_FALSE(layer.isEmpty());

    frame_->mnuRecordUseExist_Click();
    EXPECT_EQ(listed(), (QStringList{"B-1", "B-2", "B-3", "New"}));
    EXPECT_EQ(selected(), "New");
    // The file holds three logs, so the copy becomes number 4. It is in the list already, although
    // only the save further down adds it to the file.
    EXPECT_EQ(document->tag, "4");
    EXPECT_EQ(text(document, 4), "New");
    EXPECT_EQ(text(document, 1), project);
    EXPECT_EQ(document->gridLayers->cellText(1, 6), "");
    EXPECT_TRUE(document->unsavedChanges);
    // Saving appends the copy to the file.
    EXPECT_TRUE(frame_->fileSave());
    EXPECT_EQ(labelsIn(b_), (QStringList{"B-1", "B-2", "B-3", "New"}));
    EXPECT_EQ(document->tag, "4");

    showLog(2);
    frame_->mnuRecordUseExistAll_Click();
    // The save raised the file to four logs, so the next copy is number 5. It was made from B-2
    // again, which had to be shown first.
    EXPECT_EQ(document->tag, "5");
    EXPECT_EQ(text(document, 4), "New");
    EXPECT_EQ(document->gridLayers->cellText(1, 6), layer.toStdString());
    EXPECT_TRUE(document->unsavedChanges);
    {
        // Unsaved: a copy needs the log saved first; No refuses it.
        ui::MessageScript script;
        // The copy just made is still unsaved, so copying again first asks to save. No declines,
        // and Ok closes the message that explains why nothing was copied. The list must stay at
        // five entries.
        script.answer(ui::MessageAnswer::No).answer(ui::MessageAnswer::Ok);
        frame_->mnuRecordUseExist_Click();
        EXPECT_EQ(askedTexts(script).last(), "You must save the data before copying the log.");
        EXPECT_EQ(listed().size(), 5);
        EXPECT_EQ(document->gridLayers->cellText(1, 6), layer.toStdString());
    }
    {
        // A blank log asks before it replaces unsaved edits; Cancel keeps them.
        ui::MessageScript script;
        script.cancel();
        frame_->mnuRecordNew_Click();
        EXPECT_EQ(script.last().title, "Unsaved Data");
        EXPECT_EQ(listed().size(), 5);
        EXPECT_EQ(text(document, 4), "New");
    }
    {
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::No);
        frame_->mnuRecordNew_Click();
    }
    // No gives up the edits, but the entry of the unsaved log stays in the list: five entries
    // become six, and the blank log is number 6. The file has held four since the save above.
    EXPECT_EQ(listed().size(), 6);
    EXPECT_EQ(document->tag, "6");
    EXPECT_EQ(text(document, 1), "");
    EXPECT_EQ(labelsIn(b_).size(), 4); // the file is not touched
}

TEST_F(FileCommandsTest, AClickInTheLogListOfAWindowNeverSavedReadsNoFile) {
    frame_->LoadNewDoc();
    frmDocument* document = modVantrel::currentDocument;
    document->inputvalue[1]->setEditText("Kestrel Road");
    frame_->mnuRecordUseExistAll_Click();
    // A copy leaves the document marked as unsaved, and copying unsaved data would bring up a
    // question. Clearing the mark lets the second copy go through without one.
    document->modified(false);
    frame_->mnuRecordUseExistAll_Click();
    ASSERT_EQ(listed(), (QStringList{"New", "New"}));
    document->modified(false);
    ui::MessageScript script; // nothing to ask: there is no file to read a log from
    showLog(1);
    EXPECT_TRUE(script.asked().empty()) << askedTexts(script).join("|").toStdString();
    EXPECT_EQ(text(document, 1), "Kestrel Road");
    EXPECT_TRUE(document->unreadableFile.isEmpty());
    // Log 1 was never written, so there is nothing to switch to. The window keeps showing log 2,
    // and the selection has to go back to its entry, index 1, or list and window would disagree.
    EXPECT_EQ(document->tag, "2");
    EXPECT_EQ(frame_->tvLogs->indexOfTopLevelItem(frame_->tvLogs->currentItem()), 1);
}

TEST_F(FileCommandsTest, ANeverSavedWindowListsNoLogsOfAFileNamedLikeItsCaption) {
    const fs::path before = fs::current_path();
    // The caption "Document 1" is a relative name, so it is looked up in the current folder.
    // Making the work folder current and copying B.vtl there under that name gives the caption a
    // real file, whose three logs must be neither listed nor deleted.
    fs::current_path(work_);
    fs::copy_file(b_, work_ / "Document 1");
    frame_->LoadNewDoc();
    frmDocument* document = modVantrel::currentDocument;
    ASSERT_EQ(document->caption(), "Document 1");
    frame_->fillrecords(document->caption());
    EXPECT_TRUE(listed().isEmpty());
    {
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Yes);
        frame_->mnu_trashlog_Click();
    }
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(labelsIn(work_ / "Document 1"), (QStringList{"B-1", "B-2", "B-3"}));
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
    fs::current_path(before);
}

// --- open and recent files ---------------------------------------------------------------------

TEST_F(FileCommandsTest, RecentFilesKeepTheFourNewestNewestFirst) {
    std::vector<fs::path> files;
    // Five files for a list of four, so the last one pushes "site 1.vtl" out. They are opened
    // through the dialog, as a user would do it.
    for (int n = 1; n <= 5; ++n) {
        files.push_back(work_ / ("site " + std::to_string(n) + ".vtl"));
        fs::copy_file(a_, files.back());
        CommonDialogScript dialogs;
        dialogs.choose(q(files.back()));
        frame_->openFile();
    }
    // Reads the list from the File menu itself, so the checks cover what the user sees. Recent
    // files are the children whose key starts with "mnuFileMRU". The item whose key equals
    // menus::recentFiles shares that prefix without being one of the files, so it is passed over.
    auto menuList = [&] {
        QStringList recent;
        for (int index : frame_->m_cMenu.children(frame_->m_cMenu.indexForKey(menus::fileTop)))
            if (frame_->m_cMenu.key(index).startsWith("mnuFileMRU") &&
                frame_->m_cMenu.key(index) != menus::recentFiles)
                recent << frame_->m_cMenu.caption(index);
        return recent;
    };
    EXPECT_EQ(menuList(), (QStringList{q(files[4]), q(files[3]), q(files[2]), q(files[1])}));
    EXPECT_EQ(modVantrel::lastPath, work_.string() + "/");

    // Opening a listed file moves it to the top.
    CommonDialogScript dialogs;
    dialogs.choose(q(files[2]));
    frame_->openFile();
    // files[2] is moved, not entered a second time, so no other file drops out and the remaining
    // three keep their order.
    EXPECT_EQ(menuList(), (QStringList{q(files[2]), q(files[4]), q(files[3]), q(files[1])}));

    // A recent file that is gone says so and changes nothing.
    frmDocument* document = modVantrel::currentDocument;
    edit(document, "Ivy Lane", "Silt");
    fs::remove(files[4]);
    {
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        frame_->mnuMRU(q(files[4]));
        EXPECT_EQ(askedTexts(script), QStringList{"File Not Found"});
    }
    // The entry of the missing file is not taken off the list, which still has its four entries.
    EXPECT_EQ(menuList().size(), 4);
    EXPECT_TRUE(document->unsavedChanges);
    EXPECT_EQ(document->caption(), q(files[2]));

    // A recent file asks before it replaces unsaved edits: Cancel keeps them, No gives them up.
    {
        ui::MessageScript script;
        script.cancel();
        frame_->mnuMRU(q(files[1]));
        EXPECT_EQ(document->caption(), q(files[2]));
        EXPECT_EQ(text(document, 1), "Ivy Lane");
    }
    {
        ui::MessageScript script;
        // The first No declines to save the edits, the second declines a new window, so the file
        // opens in the present one and the edits are given up.
        script.answer(ui::MessageAnswer::No).answer(ui::MessageAnswer::No);
        frame_->mnuMRU(q(files[1]));
    }
    EXPECT_EQ(document->caption(), q(files[1]));
    // The site files are copies of A.vtl, so its project name shows that the log was read from the
    // file and "Ivy Lane" is gone.
    EXPECT_EQ(text(document, 1), "Alder Creek Bridge");
    EXPECT_FALSE(document->unsavedChanges);
    // The recent file command does not reorder the list.
    EXPECT_EQ(menuList().first(), q(files[2]));
}

TEST_F(FileCommandsTest, AFileThatCannotBeOpenedLeavesTheWindowAsItWas) {
    frmDocument* document = open(a_);
    showLog(2);
    const fs::path broken = work_ / "broken.vtl";
    test::writeFile(broken, "<Document><Dataset Label=\"X\">");
    // Covers a file that is there but is not well-formed, and one that does not exist. Each must
    // be told in one message, and A-2 has to stay on show: the new file must be readable before
    // the window gives up its log.
    for (const fs::path& path : {broken, work_ / "missing.vtl"}) {
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        CommonDialogScript dialogs;
        dialogs.choose(q(path));
        frame_->openFile();
        ASSERT_EQ(script.asked().size(), 1u) << path;
        EXPECT_TRUE(
            askedTexts(script)[0].startsWith("The file " + q(path) + " could not be opened"));
        EXPECT_EQ(document->caption(), q(a_));
        EXPECT_EQ(document->tag, "2");
        EXPECT_EQ(text(document, 4), "A-2");
    }
    // Opening in a new window: the numbers go on.
    edit(document, "Juniper", "Clay");
    ui::MessageScript script;
    // No declines to save, Yes asks for a new window. The edits therefore stay in the first
    // window, still marked, beside the second one that shows B.vtl.
    script.answer(ui::MessageAnswer::No).answer(ui::MessageAnswer::Yes);
    CommonDialogScript dialogs;
    dialogs.choose(q(b_));
    frame_->openFile();
    EXPECT_TRUE(document->unsavedChanges);
    EXPECT_EQ(frame_->openDocuments().size(), 2u);
    frame_->LoadNewDoc();
    // Windows that were opened on a file count too: the one with A.vtl was the first and the one
    // with B.vtl the second, so the new one is number 3.
    EXPECT_EQ(modVantrel::currentDocument->caption(), "Document 3");
}

// --- the file operations ---------------------------------------------------------------------

TEST(DocumentFileOps, UntitledCaptionsAndPaths) {
    EXPECT_TRUE(fileops::isUntitled("Document 1"));
    EXPECT_TRUE(fileops::isUntitled(fileops::untitledCaption(12)));
    // The untitled form is the word, a blank and a number in exactly this spelling. A path that
    // ends in it, another letter case or an added extension makes it an ordinary name, which a
    // save may write to.
    for (const char* caption : {"Document", "Document 1.vtl", "/data/Document 1", "Documents 2",
                                "Document x", "document 1", ""})
        EXPECT_FALSE(fileops::isUntitled(caption)) << caption;
    EXPECT_EQ(fileops::folderOf("/data/site/a.vtl"), "/data/site/");
    // The "." and ".." steps are worked out before the paths are compared, and letter case counts,
    // as the next check shows.
    EXPECT_TRUE(fileops::sameFile("/data/site/a.vtl", "/data/site/../site/./a.vtl"));
    EXPECT_FALSE(fileops::sameFile("/data/site/a.vtl", "/data/site/A.vtl"));
}

TEST(DocumentFileOps, CopyIsCompleteOrNothing) {
    test::ScratchDir dir;
    test::writeFile(dir / "from.vtl", "<Document/>");
    test::writeFile(dir / "to.vtl", "old");
    EXPECT_TRUE(fileops::copyFile(q(dir / "from.vtl"), q(dir / "to.vtl")));
    EXPECT_EQ(test::readFile(dir / "to.vtl"), "<Document/>");
    QString error;
    // to.vtl holds the first copy by now. When the source is missing, the target must be neither
    // emptied nor removed, and the reason comes back in `error`. That argument is optional, as the
    // other calls show.
    EXPECT_FALSE(fileops::copyFile(q(dir / "none.vtl"), q(dir / "to.vtl"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(test::readFile(dir / "to.vtl"), "<Document/>");
    EXPECT_FALSE(fileops::copyFile(q(dir / "from.vtl"), q(dir / "no" / "to.vtl")));
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        files += entry.is_regular_file();
    // Only from.vtl and to.vtl may be there; a temporary file left by one of the copies would
    // raise the count.
    EXPECT_EQ(files, 2);
}

TEST(DocumentFileOps, MergedNamesAndLogs) {
    test::ScratchDir dir;
    EXPECT_EQ(fileops::mergedFileNumber(q(dir.path())), 1);
    test::writeFile(dir / "merged file 1.vtl", "");
    test::writeFile(dir / "merged file 3.vtl", "");
    // Numbers 1 and 3 are taken, so the first gap is used and not the number after the highest. In
    // the empty folder above the answer was 1.
    EXPECT_EQ(fileops::mergedFileNumber(q(dir.path())), 2);

    xml::Document first, second;
    first.loadString("<Document Title=\"one\"><Dataset Label=\"a\"/><Fence/></Document>");
    second.loadString("<Document Title=\"two\"><Fence/><Dataset Label=\"b\"/><Other/>"
                      "<Dataset Label=\"c\"/></Document>");
    // Takes over only the Dataset elements of `second`, in their order, and puts them at the end
    // of `first`. The result counts the added logs, here b and c. The Fence, the Other element and
    // the title of `second` are left out, so `first` keeps its own.
    EXPECT_EQ(fileops::appendLogs(first, second), 2);
    QStringList children;
    for (int i = 0; i < first.root().childCount(); ++i)
        children << QString::fromStdString(first.root().child(i).tag() + " " +
                                           first.root().child(i).attribute("Label"));
    // The blank after "Fence" comes from joining its tag with an empty Label. Datasets a and b
    // stay apart because logs are appended behind what is there, not sorted in with the others.
    EXPECT_EQ(children, (QStringList{"Dataset a", "Fence ", "Dataset b", "Dataset c"}));
    EXPECT_EQ(first.root().attribute("Title"), "one");
}

} // namespace
} // namespace vantrel
