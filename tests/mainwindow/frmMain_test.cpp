/*
 * Drives the main frame as a user would, through menu items, toolbar buttons, keys and window
 * events, and checks what reaches the documents, the log list, the template tree and the settings.
 * Each test builds its own frame in a scratch program folder. Questions and file dialogs are
 * answered by scripts that must be set up before the command that asks. The frame and its
 * documents share state through the modVantrel globals, above all currentDocument, commandLine and
 * lastPath, so the fixture resets the document pointers after every test. Commands that open modal
 * windows are closed by a timer queued beforehand.
 */
#include "mainwindow/frmMain.h"

#include "FakeViewer.h"
#include "ProgramFolderEnv.h"
#include "RecordingCommands.h"
#include "core/Folders.h"
#include "core/FormUtils.h"
#include "core/Twips.h"
#include "core/modErrorHandler.h"
#include "core/modVantrel.h"
#include "core/modXML.h"
#include "document/frmDocument.h"
#include "mainwindow/CommonDialog.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MenuView.h"
#include "mainwindow/TemplateCommands.h"
#include "mainwindow/TemplateLibrary.h"
#include "mainwindow/frmAbout.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Messages.h"
#include "platform/xml/XmlDocument.h"
#include "support/TestSupport.h"
#include "symbols/CombinedFiles.h"
#include "symbols/frmHatchManager.h"
#include "symbols/hatchManager.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

namespace vantrel {
namespace {

// The frame's limits are checked in twips and converted here with the program's own function, so
// the expectations follow the same rounding as the code.
int px(int twips) {
    return twips::toPixels(twips);
}

// Fixtures are shared by the tests, so a test that writes to its file copies it into the scratch
// folder first.
std::filesystem::path fixture(const std::string& name) {
    return std::filesystem::path(VANTREL_FIXTURES) / name;
}

// The texts of the messages a script answered.
QStringList askedTexts(const ui::MessageScript& script) {
    // Keeps the order in which the messages were asked, so a comparison checks both the texts and
    // their sequence, and an empty list means that nothing was asked.
    QStringList texts;
    for (const ui::MessageRequest& request : script.asked())
        texts << QString::fromStdString(request.text);
    return texts;
}

// Closes the pop-up menus a right click left open.
void closePopups() {
    // Tests look for a pop-up by going through the visible top-level menus, so one left open would
    // be found by the next test as if it were its own.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible())
            menu->close();
    }
}

// Gives each test a program folder of its own and clears the globals that outlive a frame. The
// static helpers find menus and buttons by key or caption, so tests work through the actions a
// user would trigger.
class FrameTest : public ::testing::Test {
protected:
    // The program folder has to be in place before a test constructs its frame, which is why this
    // happens here and the frame is built in the test body.
    void SetUp() override {
        test::useOwnProgramFolder(home_);
        modVantrel::templateEditing = false;
    }
    // By now the test's frame and documents are destroyed, since they are locals of the test body.
    // Clearing the two pointers keeps the next test from starting with the address of a dead
    // document.
    void TearDown() override {
        closePopups();
        modVantrel::currentDocument = nullptr;
        modVantrel::documentForm = nullptr;
    }

    // The drop-down of a top-level or Tools item, opened as the user would open it.
    static QMenu* openMenu(frmMain& frame, const QString& key) {
        // The menu view is asked first; a menu it does not give for the key is then looked for by
        // object name below the menu bar. The result is null when both fail.
        QMenu* menu = frame.menuView()->menuFor(frame.m_cMenu.indexForKey(key));
        if (!menu)
            menu = frame.tbrMenu->findChild<QMenu*>(key);
        // Emitting the signal runs what the frame does when a menu is about to open, such as
        // filling in recent files or window entries, without showing a pop-up.
        if (menu)
            emit menu->aboutToShow();
        return menu;
    }
    // Searches the four toolbars in turn and returns the first action whose text equals the
    // caption, or null when there is none.
    static QAction* toolbarButton(const frmMain& frame, const QString& caption) {
        for (QToolBar* bar : {frame.ctbFile, frame.ctbEdit, frame.ctbPrint, frame.ctbHelp}) {
            for (QAction* action : bar->actions())
                if (action->text() == caption)
                    return action;
        }
        return nullptr;
    }
    // A separator without text is written as a dash, so the expected lists also fix where the
    // groups are divided. A separator that carries text keeps that text.
    static QStringList texts(const QMenu* menu) {
        QStringList list;
        for (const QAction* action : menu->actions())
            list << (action->isSeparator() && action->text().isEmpty() ? QStringLiteral("-")
                                                                       : action->text());
        return list;
    }

    // Being a member, the folder outlives the frame that a test body creates in it.
    test::ScratchDir home_;
};

TEST_F(FrameTest, MenuBarHoldsTheFourMenusWithTheirItems) {
    frmMain frame;
    QStringList top;
    for (QAction* action : frame.tbrMenu->actions())
        top << action->text();
    EXPECT_EQ(top, (QStringList{"&File", "&Tools", "&Window", "&Help"}));

    QMenu* file = openMenu(frame, menus::fileTop);
    ASSERT_TRUE(file);
    EXPECT_EQ(texts(file), (QStringList{"&New Log", "&Open Log", "Merge File", "-", "&Save",
                                        "Save &As", "-", "Print Preview", "-", "Print",
                                        "Print to PDF", "Print All in File", "Print Blank Log", "-",
                                        "Print Fence Log", "-", "E&xit", "Recent Files"}));
    QAction* newLog = frame.menuView()->actionForKey("mnuFileNew");
    ASSERT_TRUE(newLog);
    EXPECT_EQ(newLog->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(newLog->statusTip(), "Begin a new log");
    QAction* recent = frame.menuView()->actionForKey("mnuFileMRU");
    ASSERT_TRUE(recent);
    // The scratch program folder has no recent files yet, so the entry is there but cannot be
    // chosen.
    EXPECT_FALSE(recent->isEnabled());

    QMenu* tools = openMenu(frame, "mnuToolsTOP");
    EXPECT_EQ(texts(tools),
              (QStringList{"Manage Materials", "Manage Samplers", "-", "Log Utilities", "-",
                           "Template Utilities", "Spell Check"}));
    QMenu* logs = tools->findChild<QMenu*>(menus::logTop);
    ASSERT_TRUE(logs);
    EXPECT_EQ(texts(logs),
              (QStringList{"New Log (identical to current)", "New Log (based on current)",
                           "New Log (blank)", "-", "Delete Current Log", "Set Log Order"}));

    QStringList grid;
    // Index 0 stands for the root of the menu table, so its children are the top-level entries of
    // the grid's pop-up.
    for (int index : frame.m_gridMenu.children(0))
        grid << frame.m_gridMenu.caption(index);
    EXPECT_EQ(grid, (QStringList{"Insert Row", "Delete Row"}));
}

TEST_F(FrameTest, ToolbarsFollowTheButtonTable) {
    frmMain frame;
    // Writes each button as caption/tooltip and appends a note when its icon is empty. The
    // expected lists hold no such note, so a missing image fails the comparison too.
    auto buttons = [](QToolBar* bar) {
        QStringList list;
        for (QAction* action : bar->actions())
            list << (action->isSeparator() ? QStringLiteral("|")
                                           : action->text() + "/" + action->toolTip() +
                                                 (action->icon().isNull() ? "/no image" : ""));
        return list;
    };
    EXPECT_EQ(buttons(frame.ctbFile),
              (QStringList{"New/New", "Open/Open", "Save/Save", "Save As/Save As"}));
    EXPECT_EQ(buttons(frame.ctbEdit),
              (QStringList{"Cut/Cut", "Copy/Copy", "Paste/Paste", "|", "Spell Check/Spell Check"}));
    EXPECT_EQ(buttons(frame.ctbPrint),
              (QStringList{"Print/Print Log", "Preview/Preview Log", "Save PDF/Save PDF",
                           "Print Fence/Print Fence"}));
    EXPECT_EQ(buttons(frame.ctbHelp), (QStringList{"Help/Help"}));
}

// Walks a table of keys and expected calls, then walks the menu itself to find commands the table
// misses. The first loop catches a key wired to the wrong command, the second a new item that
// nobody added to the table.
TEST_F(FrameTest, EveryMenuAndToolbarKeyReachesItsCommandOnce) {
    test::Recording<frmMain> frame;
    QStringList covered;
    for (const test::KeyCase& c : test::menuKeyCases) {
        QString key = QString::fromLatin1(c.key);
        // Recent files and Window entries depend on what is open or was opened before, so they are
        // tried separately further down.
        if (key.startsWith("mnuFileMRU") || key.startsWith("mnuWin"))
            continue;
        QAction* action = frame.menuView()->actionForKey(key);
        ASSERT_TRUE(action) << c.key;
        // Cleared before each trigger, so the comparison also fails when one key reaches its
        // command twice or reaches a second one.
        frame.calls.clear();
        action->trigger();
        EXPECT_EQ(frame.calls, c.calls) << c.key;
        covered << key;
    }
    // Every item of the menu bar that can be chosen is in the table.
    for (int index = 1; index <= frame.m_cMenu.count(); ++index) {
        const MenuItem* item = frame.m_cMenu.item(index);
        // Separators and unused positions have no key, and an item with children is only a
        // heading; neither is a command that the table has to cover.
        if (!item || item->key.isEmpty() || item->key.startsWith("mnuWin") ||
            item->key == menus::recentFiles || !frame.m_cMenu.children(index).empty())
            continue;
        EXPECT_TRUE(covered.contains(item->key)) << item->key.toStdString();
    }

    // A recent file opens the path its caption shows.
    frame.m_cMenu.addItem("/data/site/a.vtl", {}, 0, frame.m_cMenu.indexForKey(menus::fileTop), -1,
                          false, true, "mnuFileMRU1");
    // The item was added to the menu table only; opening the File menu gives it an action that can
    // be triggered.
    openMenu(frame, menus::fileTop);
    frame.calls.clear();
    frame.menuView()->actionForKey("mnuFileMRU1")->trigger();
    EXPECT_EQ(frame.calls, QStringList{"mnuMRU(/data/site/a.vtl)"});

    // The Window menu's items carry their command ids.
    openMenu(frame, menus::windowTop);
    frame.calls.clear();
    // Window entries are numbered from 0, with separators counted, so 1 is Cascade; its command id
    // is -8002.
    frame.menuView()->actionForKey("mnuWin(1)")->trigger();
    EXPECT_EQ(frame.calls, QStringList{"mnuWin_Click(-8002)"});

    for (const test::KeyCase& c : test::toolbarKeyCases) {
        QAction* button = toolbarButton(frame, QString::fromLatin1(c.key));
        ASSERT_TRUE(button) << c.key;
        frame.calls.clear();
        button->trigger();
        EXPECT_EQ(frame.calls, c.calls) << c.key;
    }

    frame.calls.clear();
    // The grid's pop-up has no action to trigger here, so its click handler is called with the
    // index looked up from the key.
    frame.m_gridMenu_Click(frame.m_gridMenu.indexForKey("mnuGridInsertRow"));
    frame.m_gridMenu_Click(frame.m_gridMenu.indexForKey("mnuGridDeleteRow"));
    EXPECT_EQ(frame.calls, (QStringList{"mnuInsert_Click", "mnuDelete_Click"}));
}

TEST_F(FrameTest, HelpAboutShowsTheProgramAndItsVersion) {
    frmMain frame;
    QStringList seen;
    for (int i = 0; i < 2; ++i) {
        // The command blocks in the modal window's own event loop. The queued call runs inside
        // that loop, reads the window and presses OK; queued after the trigger, it would come too
        // late.
        QTimer::singleShot(0, [&] {
            auto* about = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
            ASSERT_TRUE(about);
            seen << about->windowTitle() << about->lblTitle->text() << about->lblVersion->text();
            about->cmdOK->click();
        });
        frame.menuView()->actionForKey("mnuHelpAbout")->trigger();
    }
    EXPECT_EQ(seen, (QStringList{"About Vantrel", "Vantrel", "Version 3.0.0", "About Vantrel",
                                 "Vantrel", "Version 3.0.0"}));
    // One About window for the program's life.
    EXPECT_EQ(frame.findChildren<frmAbout*>().size(), 1);
}

TEST_F(FrameTest, FenceCommandWithoutALogSaysSo) {
    frmMain frame;
    // The whole test rests on there being no document, so a pointer left over from elsewhere stops
    // it here rather than confusing the results below.
    ASSERT_EQ(modVantrel::currentDocument, nullptr);
    for (QAction* command : {frame.menuView()->actionForKey("mnuFilePrintFenceLog"),
                             toolbarButton(frame, "Print Fence")}) {
        // A new script for each command makes the count of one apply to that command alone.
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        command->trigger();
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_EQ(script.last().text, "Please open a log before drawing a fence diagram.");
    }
}

TEST_F(FrameTest, LogCommandsWithoutALogSaySo) {
    frmMain frame;
    // Without a document window the print and log order commands say there is no log.
    for (const char* key :
         {"mnuFilePrintPreview", "mnuFilePrintCurrentLog", "mnuFilePrintCurrentLogToPDF",
          "mnuFilePrintAllLogs", "mnuFilePrintBlankLog", "mnuLogSetOrder"}) {
        // The script is local to the loop body, so one command that asks twice cannot be hidden by
        // another that asks nothing.
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        frame.menuView()->actionForKey(key)->trigger();
        ASSERT_EQ(script.asked().size(), 1u) << key;
        EXPECT_EQ(script.last().text, "There is no open log.") << key;
    }
    for (const char* caption : {"Print", "Preview", "Save PDF"}) {
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        toolbarButton(frame, caption)->trigger();
        EXPECT_EQ(script.asked().size(), 1u) << caption;
    }
    // The symbol managers open for materials and for samplers.
    static std::vector<int> managed;
    // The vector is static so that the hook, a lambda without captures, can reach it. It is
    // emptied because a static keeps its contents when the test is repeated in one process.
    managed.clear();
    hatchManager::beforeShow = [](frmHatchManager& window) {
        managed.push_back(window.mode());
        // Queued with the window as its context: it takes effect once the window's event loop
        // runs, and is dropped if the window is destroyed before that.
        QTimer::singleShot(0, &window, &QDialog::reject);
    };
    frame.menuView()->actionForKey("mnuToolsManageMaterials")->trigger();
    frame.menuView()->actionForKey("mnuToolsManageSamplers")->trigger();
    // The hook is global and would otherwise run for every symbol manager that later tests open.
    hatchManager::beforeShow = nullptr;
    // Mode 0 is the manager for materials and mode 1 the one for samplers; the order is that of
    // the two triggers.
    EXPECT_EQ(managed, (std::vector<int>{0, 1}));

    // Without the guide the shell's failure is shown.
    for (const char* key : {"mnuHelpIndex", "mnuHelpViewGuide"}) {
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        frame.menuView()->actionForKey(key)->trigger();
        // The scratch folder holds no guide file, so both commands fail at once and each reports
        // it exactly once.
        ASSERT_EQ(script.asked().size(), 1u) << key;
        EXPECT_EQ(script.last().title, "Error running program") << key;
        EXPECT_EQ(script.last().text, "The specified file was not found.") << key;
    }
    // The installation folder is shown, the Help button does nothing.
    ui::MessageScript script;
    script.answer(ui::MessageAnswer::Ok);
    frame.menuView()->actionForKey("mnuShowDirectory")->trigger();
    toolbarButton(frame, "Help")->trigger();
    // One script spans both commands. A list with just the folder path shows that the Help button
    // asked nothing.
    EXPECT_EQ(askedTexts(script),
              QStringList{QString::fromStdString(folders::programFolder().string())});
}

// A symbol changed in the symbol manager shows in the layers of the open logs at once.
TEST_F(FrameTest, TheSymbolManagerRedrawsTheOpenLogsLayerSymbols) {
    modVantrel::setResourcePaths();
    symbols::buildCombinedFiles();
    frmMain frame;
    frame.show();
    frame.LoadNewDoc();
    frmDocument* document = modVantrel::currentDocument;
    ASSERT_TRUE(document);
    ui::Grid* layers = document->gridLayers;
    // Row 1 gets the cells its symbol depends on, among them the code GW, whose pattern is changed
    // on disk below; the drawn symbol itself goes into column 9.
    layers->setCellText(1, 1, "0");
    layers->setCellText(1, 4, "GW");
    layers->setCellText(1, 8, "16777215");
    document->showLayerSymbol(1);
    // Taken before the manager opens, as the picture to compare with. It must not be empty, or any
    // later drawing would count as a change.
    const QImage before = layers->image(layers->cellImage(1, 9));
    ASSERT_FALSE(before.isNull());

    // Stands in for a user's edit: it rewrites the materials file while the manager is opening,
    // then lets the manager close. The frame has to notice the change by itself, since the test
    // does not ask the grid to redraw.
    hatchManager::beforeShow = [](frmHatchManager& window) {
        // What the manager's editing leaves on disk: GW drawn with another pattern.
        std::string text = test::readFile(modVantrel::materialsFile);
        const std::string from = "<type>uscs_gw</type>";
        // Only the first occurrence is changed. Were the tag absent, find would return npos and
        // replace would throw, so the test cannot pass with an unedited file.
        text.replace(text.find(from), from.size(), "<type>uscs_gp</type><!-- edited -->");
        test::writeFile(modVantrel::materialsFile, text);
        QTimer::singleShot(0, &window, &QDialog::reject);
    };
    frame.menuView()->actionForKey("mnuToolsManageMaterials")->trigger();
    hatchManager::beforeShow = nullptr;
    const QImage after = layers->image(layers->cellImage(1, 9));
    ASSERT_FALSE(after.isNull());
    // Images are compared by content, so a fresh image with the same drawing would not pass for a
    // change.
    EXPECT_NE(after, before);
}

// Both help commands hand the guide of the program folder to the desktop's viewer.
TEST_F(FrameTest, HelpIndexAndViewGuideOpenTheGuide) {
    const std::filesystem::path guide = modVantrel::guideFile;
    ASSERT_EQ(guide, folders::programFolder() / "guide.pdf");
    test::writeFile(guide, "%PDF-1.4\n");
    const test::FakeViewer viewer(home_.path());
    frmMain frame;
    for (const char* key : {"mnuHelpIndex", "mnuHelpViewGuide"}) {
        // Removed before each command; otherwise the second key could pass on the record that the
        // first one left.
        std::filesystem::remove(viewer.record);
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        frame.menuView()->actionForKey(key)->trigger();
        EXPECT_EQ(viewer.opened(), guide.string() + "\n") << key;
        // An answer was prepared, so an unexpected message would not block the run; it would show
        // up here instead.
        EXPECT_TRUE(script.asked().empty()) << key;
    }
}

// The command returns at once; an opener that finds no program for PDF files is told when it
// ends, in the shell's message.
TEST_F(FrameTest, AGuideTheDesktopCannotOpenIsToldWhenTheOpenerEnds) {
    test::writeFile(modVantrel::guideFile, "%PDF-1.4\n");
    const test::FakeViewer viewer(home_.path(), 3);
    frmMain frame;
    ui::MessageScript script;
    script.answer(ui::MessageAnswer::Ok);
    frame.menuView()->actionForKey("mnuHelpViewGuide")->trigger();
    // The opener is still running at this point, so there must be no message yet; one here would
    // mean that the command had waited for it.
    EXPECT_TRUE(script.asked().empty());
    // Polls for up to 200 x 50 = 10000 ms and stops at the first message. The waiting runs the
    // event loop, which the frame needs in order to learn that the opener has ended.
    for (int i = 0; i < 200 && script.asked().empty(); ++i)
        QTest::qWait(50);
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.last().title, "Error running program");
    // Searching backwards from position 0 can only match at the start, so this checks the
    // beginning of the text and leaves the rest open.
    EXPECT_EQ(script.last().text.rfind("There is no application associated", 0), 0u);
}

TEST_F(FrameTest, WindowMenuWithNoOneAndManyDocumentWindows) {
    frmMain frame;
    frame.show();
    // Opens the menu again on each call, because the document entries are brought up to date when
    // the menu opens.
    auto windowItems = [&] { return texts(openMenu(frame, menus::windowTop)); };
    const QStringList commands = {"&Tile", "&Cascade", "Ma&ximise All", "Mi&nimise All",
                                  "-",     "Ne&xt",    "Pre&vious"};
    EXPECT_EQ(windowItems(), commands);
    // Entry 5 is Next, counting from 0 with the separator as 4. With no windows there is nothing
    // to move to.
    EXPECT_FALSE(frame.menuView()->actionForKey("mnuWin(5)")->isEnabled());

    frame.LoadNewDoc();
    EXPECT_EQ(windowItems(), (commands + QStringList{"-", "&1) Document 1"}));
    // Entry 7 is the second separator, so the documents begin at 8, and the active one carries the
    // check mark.
    EXPECT_TRUE(frame.menuView()->actionForKey("mnuWin(8)")->isChecked());
    // Entry 6 is Previous, which needs a second window before it becomes available.
    EXPECT_FALSE(frame.menuView()->actionForKey("mnuWin(6)")->isEnabled());

    frame.LoadNewDoc();
    frame.LoadNewDoc();
    // The active window comes first; the others keep their order.
    EXPECT_EQ(windowItems(),
              (commands + QStringList{"-", "&1) Document 3", "&2) Document 1", "&3) Document 2"}));
    // With three windows Next is available. Entry 8 is now the active Document 3, so entry 9,
    // Document 1, has no mark.
    EXPECT_TRUE(frame.menuView()->actionForKey("mnuWin(5)")->isEnabled());
    EXPECT_FALSE(frame.menuView()->actionForKey("mnuWin(9)")->isChecked());

    // Choosing an entry activates its window; Next and Previous go round.
    frame.menuView()->actionForKey("mnuWin(9)")->trigger();
    EXPECT_EQ(modVantrel::currentDocument->caption(), "Document 1");
    // Id -8005 is Next and -8006 is Previous, so the pair goes from Document 1 to Document 2 and
    // back.
    frame.mnuWin_Click(-8005);
    EXPECT_EQ(modVantrel::currentDocument->caption(), "Document 2");
    frame.mnuWin_Click(-8006);
    EXPECT_EQ(modVantrel::currentDocument->caption(), "Document 1");
    // Id -8004 is the fourth entry, Minimise All, and it applies to every window in the area.
    frame.mnuWin_Click(-8004);
    for (QMdiSubWindow* window : frame.mdiArea->subWindowList())
        EXPECT_TRUE(window->isMinimized());
    frame.mnuWin_Click(-8001);
    frame.mnuWin_Click(-8007); // "More Windows..." and separators do nothing
    frame.mnuWin_Click(-1);

    // A hidden window is not listed.
    frame.mdiArea->subWindowList().first()->hide();
    // After the seven fixed commands come one separator and the two windows still visible, which
    // makes three.
    EXPECT_EQ(windowItems().mid(7).size(), 3);
}

// Follows the two document pointers through opening, activating and closing, since commands act on
// whatever currentDocument points to.
TEST_F(FrameTest, DocumentWindowsKeepTheCurrentDocument) {
    frmMain frame;
    frame.show();
    frame.LoadNewDoc();
    frame.LoadNewDoc();
    ASSERT_EQ(frame.documentCount(), 2);
    frmDocument* first = frame.documentWindows[0];
    frmDocument* second = frame.documentWindows[1];
    EXPECT_EQ(first->caption(), "Document 1");
    // The tag is the number of the log shown from the document's file, not the window's number, so
    // the second window also starts with 1.
    EXPECT_EQ(second->tag, "1");
    EXPECT_EQ(modVantrel::currentDocument, second);
    EXPECT_EQ(modVantrel::documentForm, second);

    frame.mdiArea->setActiveSubWindow(frame.mdiArea->subWindowList().first());
    // Activating another window is enough to move the pointer; no command has to run in between.
    EXPECT_EQ(modVantrel::currentDocument, first);

    // A closed window never stays current.
    frame.mdiArea->subWindowList().first()->close();
    // Closing only schedules the window's deletion. Without this call the window would still exist
    // here and the guarded pointer would not be null yet.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The entry stays in the list as a null pointer and the other windows keep their positions, so
    // code that walks documentWindows has to allow for null.
    EXPECT_TRUE(frame.documentWindows[0].isNull());
    EXPECT_EQ(modVantrel::currentDocument, second);
    frame.mdiArea->closeAllSubWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Once the last window is gone both pointers must be null, because commands read a null
    // pointer as no open log.
    EXPECT_EQ(modVantrel::currentDocument, nullptr);
    EXPECT_EQ(modVantrel::documentForm, nullptr);

    // Numbers are never used twice.
    frame.LoadNewDoc();
    EXPECT_EQ(frame.documentWindows.back()->caption(), "Document 3");
}

TEST_F(FrameTest, GridRowCommandsInsertAndDeleteRowsAndMarkTheDocumentChanged) {
    frmMain frame;
    frame.show();
    frame.LoadNewDoc();
    frmDocument* document = frame.documentWindows.back();
    ui::Grid* grid = document->gridLayers;
    // Rows 1 to 4 hold 5, 10, 15 and 20, so each value tells where its row has moved.
    for (int row = 1; row <= 4; ++row)
        grid->setCellText(row, 1, std::to_string(row * 5));
    int rows = grid->rows();
    // The row commands act on the grid that has the focus, so the focus is set before the active
    // cell.
    grid->table()->setFocus();
    grid->setActiveCell(3, 1);
    document->modified(false);

    frame.m_gridMenu_Click(frame.m_gridMenu.indexForKey("mnuGridInsertRow"));
    EXPECT_EQ(grid->rows(), rows + 1);
    EXPECT_EQ(grid->cellText(3, 1), "");
    // The new row takes position 3 and pushes 15 from row 3 to row 4.
    EXPECT_EQ(grid->cellText(4, 1), "15");
    EXPECT_TRUE(document->unsavedChanges);

    document->modified(false);
    // The column holds 5, 10, empty, 15, 20 at this point. Deleting rows 1 and 2 leaves the empty
    // row first and 15 second, and the count goes from rows + 1 to rows - 1.
    grid->selectRange(1, 1, 2, grid->cols() - 1);
    frame.m_gridMenu_Click(frame.m_gridMenu.indexForKey("mnuGridDeleteRow"));
    EXPECT_EQ(grid->rows(), rows - 1);
    EXPECT_EQ(grid->cellText(1, 1), "");
    EXPECT_EQ(grid->cellText(2, 1), "15");
    EXPECT_TRUE(document->unsavedChanges);

    // With the focus on a control that is not a grid, nothing changes.
    document->inputvalue[1]->setFocus();
    document->modified(false);
    // Calls the handler directly while an input box has the focus; neither the row count nor the
    // changed mark may move.
    frame.mnuInsert_Click();
    EXPECT_EQ(grid->rows(), rows - 1);
    EXPECT_FALSE(document->unsavedChanges);
}

TEST_F(FrameTest, CutAndPasteMarkTheDocumentChanged) {
    frmMain frame;
    frame.show();
    frame.LoadNewDoc();
    frmDocument* document = frame.documentWindows.back();
    QLineEdit* field = document->inputvalue[1]->lineEdit();
    field->setText(QStringLiteral("Alder Creek"));
    document->inputvalue[1]->setFocus();
    QWidget* focus = frame.mdiArea->currentSubWindow()->focusWidget();
    // The focus may be reported on the combo box or on the line edit inside it; the edit commands
    // have to work in either case.
    ASSERT_TRUE(focus == field || focus == document->inputvalue[1]);
    document->modified(false);

    // Copy, and a cut with nothing selected, leave the mark alone.
    field->setSelection(0, 5);
    frame.editCopy();
    EXPECT_EQ(QApplication::clipboard()->text(), "Alder");
    field->deselect();
    frame.editCut();
    EXPECT_FALSE(document->unsavedChanges);

    // Six characters take the space along with Alder, so Creek is left without a leading blank and
    // the paste below can restore a whole name.
    field->setSelection(0, 6);
    frame.editCut();
    EXPECT_EQ(field->text(), "Creek");
    EXPECT_TRUE(document->unsavedChanges);

    document->modified(false);
    QApplication::clipboard()->setText(QStringLiteral("Birch "));
    field->setCursorPosition(0);
    frame.editPaste();
    EXPECT_EQ(field->text(), "Birch Creek");
    EXPECT_TRUE(document->unsavedChanges);
    // Leaves no unsaved edit behind, so nothing needs to be asked when the frame goes away.
    document->unsavedChanges = false;
}

TEST_F(FrameTest, LogListShowsTheLogsOfTheFileAndSelectsTheCurrentOne) {
    frmMain frame;
    // This document is not one of the frame's windows. It only supplies the tag through
    // currentDocument, which lets the test set any tag it likes.
    frmDocument document;
    modVantrel::currentDocument = &document;
    const QString path = QString::fromStdString(fixture("three_logs.vtl").string());
    auto listed = [&] {
        QStringList labels;
        for (int i = 0; i < frame.tvLogs->topLevelItemCount(); ++i)
            labels << frame.tvLogs->topLevelItem(i)->text(0);
        return labels;
    };
    auto selected = [&] {
        QTreeWidgetItem* item = frame.tvLogs->currentItem();
        return item ? item->text(0) : QString();
    };

    document.tag = "2";
    // Tags count from 1, so 2 selects the second log of the file.
    frame.fillrecords(path);
    EXPECT_EQ(listed(), (QStringList{"B-1", "B-2", "B-3"}));
    EXPECT_EQ(selected(), "B-2");

    // A number beyond the three logs, an empty tag, zero and text that is no number still list
    // every log but select none.
    for (const char* tag : {"5", "", "0", "x"}) {
        document.tag = tag;
        frame.fillrecords(path);
        EXPECT_EQ(listed().size(), 3) << tag;
        EXPECT_EQ(selected(), "") << tag;
    }

    document.tag = "1";
    // A new document has a caption instead of a path. No such file exists, so the list must be
    // emptied rather than keep the previous file's logs.
    frame.fillrecords("Document 1");
    EXPECT_TRUE(listed().isEmpty());

    test::writeFile(home_ / "empty.vtl", "<Document Version=\"3.0.0\"><Fence/></Document>");
    // The file reads well but holds no Dataset element, which gives an empty list and no error.
    frame.fillrecords(QString::fromStdString((home_ / "empty.vtl").string()));
    EXPECT_TRUE(listed().isEmpty());

    // The list follows the file on disk: another order, a missing label.
    test::writeFile(home_ / "reordered.vtl", "<Document><Dataset Label=\"B-3\"/><Other/><Dataset/>"
                                             "<Dataset Label=\"B-1\"/></Document>");
    frame.fillrecords(QString::fromStdString((home_ / "reordered.vtl").string()));
    // Other elements are passed over, while a Dataset without a label keeps its place with an
    // empty text. Dropping it would shift the following entries against their log numbers.
    EXPECT_EQ(listed(), (QStringList{"B-3", "", "B-1"}));
    EXPECT_EQ(selected(), "B-3");

    test::writeFile(home_ / "broken.vtl", "<Document><Dataset Label=\"B-1\">");
    // The elements are never closed, so the file cannot be parsed, and even the log that could be
    // read is not listed.
    frame.fillrecords(QString::fromStdString((home_ / "broken.vtl").string()));
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(FrameTest, CommandLineOpensTheFileIntoADocumentWindow) {
    frmMain frame;
    frame.show();
    const std::string path = fixture("three_logs.vtl").string();
    // The path arrives in quotation marks, which have to be removed before the file can be found.
    modVantrel::commandLine = "\"" + path + "\"";
    {
        ui::MessageScript script; // the file reads cleanly: nothing is asked
        frame.openFile();
        EXPECT_TRUE(script.asked().empty()) << askedTexts(script).join("\n").toStdString();
    }
    // The command line is used up by the open; otherwise every later Open would load the same file
    // again instead of showing the dialog.
    EXPECT_TRUE(modVantrel::commandLine.empty());
    ASSERT_EQ(frame.mdiArea->subWindowList().size(), 1);
    ASSERT_TRUE(modVantrel::currentDocument);
    EXPECT_EQ(modVantrel::currentDocument->caption().toStdString(), path);
    EXPECT_EQ(modVantrel::currentDocument->tag, "1");
    EXPECT_EQ(frame.tvLogs->topLevelItemCount(), 3);
    ASSERT_TRUE(frame.tvLogs->currentItem());
    EXPECT_EQ(frame.tvLogs->currentItem()->text(0), "B-1");
    // The last folder is kept with a closing slash, hence the one added to the expected value.
    EXPECT_EQ(modVantrel::lastPath, fixture("").parent_path().string() + "/");
    EXPECT_EQ(FormUtils::recentFiles().front(), path);

    // The next open shows the open dialog, in the folder of the last file.
    CommonDialogScript dialogs;
    // Cancelling the dialog must leave the document as it was, which the caption check at the end
    // confirms.
    dialogs.cancel();
    frame.openFile();
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, "Open");
    EXPECT_EQ(dialogs.asked()[0].initDir.toStdString(), modVantrel::lastPath);
    EXPECT_EQ(modVantrel::currentDocument->caption().toStdString(), path); // cancelled
}

TEST_F(FrameTest, OpenAsksAboutUnsavedChangesFirst) {
    frmMain frame;
    frame.show();
    frame.LoadNewDoc();
    frmDocument* first = modVantrel::currentDocument;
    first->modified(true);
    const std::string path = fixture("three_logs.vtl").string();
    {
        ui::MessageScript script; // Cancel: nothing happens
        script.answer(ui::MessageAnswer::Cancel);
        // Set only once for all three attempts. The two that are refused leave it in place, which
        // is why the third opens this file without a dialog.
        modVantrel::commandLine = path;
        frame.openFile();
        EXPECT_EQ(askedTexts(script), QStringList{"Save changed data (Document 1)?"});
        EXPECT_EQ(first->caption(), "Document 1");
        EXPECT_TRUE(first->unsavedChanges);
    }
    {
        ui::MessageScript script; // Yes, and the save does not happen: nothing is opened
        // Yes asks for a save, but the dialog is cancelled, so the document stays unsaved and the
        // open must stop there instead of losing the edits.
        script.answer(ui::MessageAnswer::Yes).cancel();
        CommonDialogScript dialogs;
        dialogs.cancel();
        frame.openFile();
        EXPECT_EQ(first->caption(), "Document 1");
        EXPECT_TRUE(first->unsavedChanges);
    }
    {
        ui::MessageScript script; // No, then Yes: a new window; the old one keeps its edits
        // No here declines the save but does not drop the edits: the file goes into a second
        // window and the first document keeps its changed mark.
        script.answer(ui::MessageAnswer::No).answer(ui::MessageAnswer::Yes);
        frame.openFile();
        EXPECT_EQ(askedTexts(script).last(), "Open file in new window?");
    }
    EXPECT_EQ(frame.mdiArea->subWindowList().size(), 2);
    EXPECT_EQ(first->caption(), "Document 1");
    EXPECT_TRUE(first->unsavedChanges);
    EXPECT_EQ(modVantrel::currentDocument->caption().toStdString(), path);
    EXPECT_EQ(frame.documentWindows.back()->caption().toStdString(), path);
}

TEST_F(FrameTest, ClickOnTheLogListShowsThatLog) {
    frmMain frame;
    frame.show();
    // A copy is used because the test damages the file on purpose further down.
    const std::filesystem::path file = home_ / "site.vtl";
    std::filesystem::copy_file(fixture("three_logs.vtl"), file);
    modVantrel::commandLine = file.string();
    frame.openFile();
    frmDocument* document = modVantrel::currentDocument;
    ASSERT_TRUE(document);
    QTreeWidget* list = frame.tvLogs;
    // Does what a mouse click does in two steps: the node becomes current first, because the
    // handler loads the log that is current when the button is released.
    auto click = [&](int node, Qt::MouseButton button) {
        list->setCurrentItem(list->topLevelItem(node));
        frame.tvLogs_MouseUp(button, Qt::NoModifier, QPoint(5, 5));
    };

    click(2, Qt::LeftButton);
    // Nodes count from 0 and tags from 1, so node 2 is log 3.
    EXPECT_EQ(document->tag, "3");
    EXPECT_EQ(document->inputvalue[4]->currentText(), "B-3");
    EXPECT_EQ(list->currentItem()->text(0), "B-3");
    EXPECT_FALSE(document->unsavedChanges);

    // Unsaved edits: "No" loads the other log, a save that does not happen keeps everything.
    document->modified(true);
    {
        // The file went bad meanwhile: the save is refused and says so.
        const std::string good = test::readFile(file);
        // Broken just before the click, so the save cannot merge the log into the file. Yes
        // answers the question, Ok the refusal that follows.
        test::writeFile(file, "<Document><Dataset Label=\"B-1\">");
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Yes).answer(ui::MessageAnswer::Ok);
        click(0, Qt::LeftButton);
        EXPECT_EQ(askedTexts(script)[0].toStdString(),
                  "Save changed data (" + file.string() + ")?");
        // After the refused save the old log stays loaded with its edits, although another node
        // was clicked.
        EXPECT_EQ(document->tag, "3");
        EXPECT_TRUE(document->unsavedChanges);
        // The good content goes back so that the next click can load a log from the file.
        test::writeFile(file, good);
    }
    {
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::No);
        click(0, Qt::LeftButton);
        EXPECT_EQ(document->tag, "1");
        EXPECT_EQ(document->inputvalue[4]->currentText(), "B-1");
        EXPECT_FALSE(document->unsavedChanges);
    }
    // A right click loads nothing and offers the log commands.
    click(1, Qt::RightButton);
    EXPECT_EQ(document->tag, "1");
    // A menu's object name is its key, so the loop can tell the pop-up for log commands from any
    // other visible menu.
    bool offered = false;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible())
            offered = menu->objectName() == menus::logTop;
    EXPECT_TRUE(offered);
}

TEST_F(FrameTest, LogCommandsAddAndDeleteLogs) {
    frmMain frame;
    frame.show();
    {
        ui::MessageScript script; // without a document window the commands say so
        script.answer(ui::MessageAnswer::Ok);
        frame.mnuRecordNew_Click();
        EXPECT_EQ(askedTexts(script), QStringList{"There is no open log."});
    }
    const std::filesystem::path file = home_ / "site.vtl";
    // The log commands change the file, so they work on a copy and leave the fixture as it is.
    std::filesystem::copy_file(fixture("three_logs.vtl"), file);
    modVantrel::commandLine = file.string();
    frame.openFile();
    frmDocument* document = modVantrel::currentDocument;
    ASSERT_TRUE(document);
    auto labels = [&] {
        QStringList list;
        for (int i = 0; i < frame.tvLogs->topLevelItemCount(); ++i)
            list << frame.tvLogs->topLevelItem(i)->text(0);
        return list;
    };

    frame.mnuRecordUseExist_Click(); // nothing unsaved: no question
    EXPECT_EQ(labels(), (QStringList{"B-1", "B-2", "B-3", "New"}));
    // The new log goes to the end as number 4 and becomes the current one; nothing has been
    // written for it yet, hence the changed mark.
    EXPECT_EQ(document->tag, "4");
    EXPECT_EQ(document->inputvalue[4]->currentText(), "New");
    EXPECT_EQ(document->inputvalue[1]->currentText(), "Harbor Pump Station"); // header kept
    EXPECT_EQ(document->gridLayers->cellText(1, 1), "");                      // layers emptied
    EXPECT_TRUE(document->unsavedChanges);

    {
        // Unsaved: "No" refuses the copy.
        ui::MessageScript script;
        // No declines the save and Ok closes the refusal. A full copy needs the saved log as its
        // source, so nothing is added and the list stays at four.
        script.answer(ui::MessageAnswer::No).answer(ui::MessageAnswer::Ok);
        frame.mnuRecordUseExistAll_Click();
        EXPECT_EQ(askedTexts(script).last(), "You must save the data before copying the log.");
        EXPECT_EQ(labels().size(), 4);
    }

    {
        // Unsaved edits are asked about before the blank log replaces them; No gives them up.
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::No);
        frame.mnuRecordNew_Click();
        EXPECT_EQ(askedTexts(script), QStringList{"Save changed data (" +
                                                  QString::fromStdString(file.string()) + ")?"});
    }
    EXPECT_EQ(labels().size(), 5);
    EXPECT_EQ(document->tag, "5");
    EXPECT_EQ(document->inputvalue[1]->currentText(), "");

    // Deleting log 2 of 3 leaves the former logs 1 and 3; the window shows log 1.
    frame.tvLogs->setCurrentItem(frame.tvLogs->topLevelItem(1));
    // Making a node current does not load its log, so the tag is set by hand to match the node
    // that is to be deleted.
    document->tag = "2";
    {
        ui::MessageScript script;
        // Declining must leave the list untouched, so the count of five is checked before the
        // deletion is confirmed.
        script.answer(ui::MessageAnswer::No);
        frame.mnu_trashlog_Click();
        EXPECT_EQ(askedTexts(script), QStringList{"Delete Current Log (B-2)?"});
        EXPECT_EQ(labels().size(), 5);
    }
    {
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Yes);
        frame.mnu_trashlog_Click();
    }
    // Five entries shrink to two because the list is read again from the file: the two logs added
    // above were never saved, and B-2 is now deleted.
    EXPECT_EQ(labels(), (QStringList{"B-1", "B-3"}));
    EXPECT_EQ(document->tag, "1");
    EXPECT_EQ(document->inputvalue[4]->currentText(), "B-1");
    EXPECT_FALSE(document->unsavedChanges);
}

// The frame as drawn, with a document opened from the command line: written beside the tests
// (mainwindow_frame.png) for a look, and checked for drawn toolbar images and log list.
TEST_F(FrameTest, FrameDrawsItsBarsAndLogList) {
    frmMain frame;
    frame.resize(px(14000), px(9000));
    frame.show();
    modVantrel::commandLine = fixture("three_logs.vtl").string();
    frame.openFile();
    QApplication::processEvents();
    QImage shot = frame.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    shot.save(QString::fromUtf8(VANTREL_BINARY_DIR) + "/mainwindow_frame.png");
    // Counts the distinct pixel colours in an area, first cut to the picture because reading a
    // pixel outside an image is not valid. A bar or list left undrawn shows only a few colours.
    auto colours = [&](QRect area) {
        QSet<QRgb> seen;
        area = area.intersected(shot.rect());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                seen.insert(shot.pixel(x, y));
        return seen.size();
    };
    // The bar's geometry is relative to its holder, so the holder's position is added to get
    // coordinates in the picture.
    EXPECT_GT(colours(frame.cReBar1->geometry().translated(frame.picHolder->pos())), 10);
    QRect list(frame.tvLogs->mapTo(&frame, QPoint(0, 0)), frame.tvLogs->size());
    EXPECT_GT(colours(list), 3);
}

TEST_F(FrameTest, FrameKeepsItsMinimumSize) {
    frmMain frame;
    frame.show();
    // Both values lie below the minimum of 10500 by 7000 twips, so the frame has to refuse each of
    // them.
    frame.resize(px(9000), px(5000));
    EXPECT_GE(frame.width(), px(10500));
    EXPECT_GE(frame.height(), px(7000));
}

TEST_F(FrameTest, LeftPaneWidthStaysWithinItsLimits) {
    frmMain frame;
    frame.show();
    frame.resize(px(14000), px(8000));
    QApplication::processEvents();
    int total = frame.imgSplitterV->width();
    // Asks for a left pane of one pixel; the splitter must stop at 2400 twips instead.
    frame.imgSplitterV->setSizes({1, total});
    EXPECT_GE(frame.Picture1->width(), px(2400));
    frame.imgSplitterV->setSizes({total, 1});
    // 8000 stay right of the bar's left edge, the bar lying at the pane's right edge.
    EXPECT_GE(frame.mdiArea->width() + frame.imgSplitterV->handleWidth(), px(8000 - 45));
    // The pane did grow when pushed to the right, so the limit checked just before was not met by
    // a pane that never moved.
    EXPECT_GT(frame.Picture1->width(), px(2400));
    // In a frame of the minimum width the pane reaches 2545.
    frame.resize(px(10500), px(8000));
    QApplication::processEvents();
    frame.imgSplitterV->setSizes({frame.imgSplitterV->width(), 1});
    // The limit leaves 8000 to the right of the bar's left edge, which lies 45 inside the pane's
    // edge: 10500 - 8000 + 45 = 2545. One pixel of tolerance covers the rounding of twips.
    EXPECT_NEAR(frame.Picture1->width(), px(2545), 1);
    frame.grab().save(QString::fromUtf8(VANTREL_BINARY_DIR) + "/mainwindow_frame_narrowest.png");
    // The splitter between the log list and the templates cannot push either away.
    frame.imgsplitter->setSizes({0, frame.imgsplitter->height()});
    EXPECT_GT(frame.tvLogs->height(), 0);
    frame.imgsplitter->setSizes({frame.imgsplitter->height(), 0});
    EXPECT_GT(frame.tvTemplates->height(), 0);
}

TEST_F(FrameTest, ClosingWritesTheRecentFilesAndTheLastFolder) {
    // Five files are stored, but the menu takes four, so the last one must not appear below.
    for (int n = 0; n < 5; ++n)
        modXML::saveSettingXML("mru", "file", n, "/data/log" + std::to_string(n) + ".vtl");
    auto frame = std::make_unique<frmMain>();
    QStringList recent;
    // The heading of the recent files shares the key prefix of its entries and is left out by
    // name.
    for (int index : frame->m_cMenu.children(frame->m_cMenu.indexForKey(menus::fileTop)))
        if (frame->m_cMenu.key(index).startsWith("mnuFileMRU") &&
            frame->m_cMenu.key(index) != menus::recentFiles)
            recent << frame->m_cMenu.caption(index);
    EXPECT_EQ(recent, (QStringList{"/data/log0.vtl", "/data/log1.vtl", "/data/log2.vtl",
                                   "/data/log3.vtl"}));

    // The frame has already read its settings. With the file gone, whatever is read back after
    // closing must have been written by the close.
    std::filesystem::remove(modVantrel::settingsFile);
    modVantrel::lastPath = "/data/site/";
    frame->show();
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(FormUtils::recentFiles(),
              (std::vector<std::string>{"/data/log0.vtl", "/data/log1.vtl", "/data/log2.vtl",
                                        "/data/log3.vtl"}));
    QSettings registry("Pellov Software", "Vantrel3");
    EXPECT_EQ(registry.value("Last_Path").toString(), "/data/site/");
}

TEST_F(FrameTest, ADocumentThatCancelsKeepsTheFrameOpen) {
    frmMain frame;
    frame.show();
    frame.LoadNewDoc();
    frame.LoadNewDoc();
    frmDocument* changed = frame.documentWindows[0];
    changed->modified(true);
    // A value not used elsewhere in the test, so finding it in the settings later shows that this
    // close wrote it.
    modVantrel::lastPath = "/data/other/";
    {
        ui::MessageScript script;
        script.cancel();
        // One document that cancels makes close return false. Only the changed window is asked
        // about; the unchanged second one raises no question.
        EXPECT_FALSE(frame.close());
        EXPECT_EQ(askedTexts(script), QStringList{"Save changed data (Document 1)?"});
    }
    // Carries out any pending deletion now, so a window that had wrongly been closed would be gone
    // before the checks below.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isVisible());
    // Checked through the guarded pointer first, because the plain pointer used next would be
    // invalid if the window had been deleted.
    ASSERT_FALSE(frame.documentWindows[0].isNull());
    EXPECT_TRUE(changed->unsavedChanges);
    // The closing state was written before the windows were asked.
    QSettings registry("Pellov Software", "Vantrel3");
    EXPECT_EQ(registry.value("Last_Path").toString(), "/data/other/");

    // Answered No, every window closes and so does the frame.
    ui::MessageScript script;
    script.answer(ui::MessageAnswer::No);
    EXPECT_TRUE(frame.close());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.mdiArea->subWindowList().isEmpty());
    EXPECT_EQ(modVantrel::currentDocument, nullptr);
}

TEST_F(FrameTest, TemplateTreeListsTheTemplatesAndItsRightClickSwitchesTemplateEditing) {
    frmMain frame;
    frame.show();
    // The two group headings take positions 0 and 1, so a third node means that there is at least
    // one template to select.
    ASSERT_GE(frame.templateNodeCount(), 3);
    EXPECT_EQ(frame.templateNodeText(0), "Built-In");
    EXPECT_EQ(frame.templateNodeText(1), "User Defined");
    frame.selectTemplateNode(2);
    const QString name = frame.templateNodeText(2);
    EXPECT_EQ(frame.selectedTemplateName(), name);

    // Shift, Ctrl and Alt held with a right click switch template editing.
    const auto all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    ui::MessageScript script;
    // Two answers for two switches. The two calls in between each lack one condition, the
    // modifiers or the right button, and must ask nothing.
    script.answer(ui::MessageAnswer::Ok).answer(ui::MessageAnswer::Ok);
    frame.tvtemplates_MouseUp(Qt::RightButton, all, QPoint(5, 5));
    EXPECT_TRUE(modVantrel::templateEditing);
    frame.tvtemplates_MouseUp(Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    frame.tvtemplates_MouseUp(Qt::LeftButton, all, QPoint(5, 5));
    // Still on after both incomplete clicks; a switch made by either would have turned it off.
    EXPECT_TRUE(modVantrel::templateEditing);
    frame.tvtemplates_MouseUp(Qt::RightButton, all, QPoint(5, 5));
    EXPECT_FALSE(modVantrel::templateEditing);
    EXPECT_EQ(askedTexts(script),
              (QStringList{"Template editing enabled", "Template Editing Disabled"}));
    // A right click also offers the template commands.
    QMenu* popup = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible())
            popup = menu;
    ASSERT_TRUE(popup);
    // The pop-up belongs to the template commands, recognised by its key as object name.
    EXPECT_EQ(popup->objectName(), menus::templateTop);
    EXPECT_EQ(texts(popup).mid(0, 2), (QStringList{"Customize Page Options", "Customize Columns"}));
}

// Printing takes whatever template is selected, so a template reached by the arrow keys is
// repaired and applied as a clicked one is; a key that moves nowhere changes nothing.
TEST_F(FrameTest, ATemplateChosenByKeyIsRepairedAndAppliedAsByClick) {
    frmMain frame;
    frame.show();
    // Positions 2 and 3 must both be templates: the test starts on the first and moves down to the
    // second.
    ASSERT_GE(frame.templateNodeCount(), 4);
    const std::filesystem::path next =
        folders::templatesFolder() / (frame.templateNodeText(3).toStdString() + ".tpl");
    {
        xml::Document doc;
        ASSERT_TRUE(doc.load(next).ok());
        // Tag names are case-sensitive, so the renamed element is no longer found as key. That is
        // the fault which applying the template has to repair in the file.
        doc.root().firstChild("key").setTag("Key");
        ASSERT_TRUE(doc.save(next));
    }
    frame.selectTemplateNode(2);
    frame.tvTemplates->setFocus();
    // Emptied as a marker after the first selection, so any text found later must come from the
    // template reached by the key.
    modVantrel::labTitles[1] = "";
    QTest::keyClick(frame.tvTemplates, Qt::Key_Down);
    EXPECT_EQ(frame.selectedTemplateName(), frame.templateNodeText(3));
    EXPECT_NE(modVantrel::labTitles[1], ""); // applied
    xml::Document repaired;
    ASSERT_TRUE(repaired.load(next).ok());
    // Read again from disk: the repair is saved in the template file and the misspelt element is
    // gone, not merely joined by a correct one.
    EXPECT_TRUE(repaired.root().firstChild("key"));
    EXPECT_FALSE(repaired.root().findDescendant("Key"));

    frame.selectTemplateNode(frame.templateNodeCount() - 1);
    // Emptied once more. The key press on the last node moves nowhere, so a title that reappeared
    // would mean that the template had been applied again.
    modVantrel::labTitles[1] = "";
    QTest::keyClick(frame.tvTemplates, Qt::Key_Down); // already the last node
    EXPECT_EQ(modVantrel::labTitles[1], "");
}

} // namespace
} // namespace vantrel
