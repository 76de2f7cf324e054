#pragma once
// The frame window: the program's main window, whose document area holds the document windows.
//
// From top to bottom: `picHolder` holds the menu bar `tbrMenu` and, in a second row `cReBar1`,
// the File, Edit, Print and Help toolbars; below it the left pane `Picture1` (the log list
// `tvLogs` and the template tree `tvTemplates`, divided by the splitter `imgsplitter`) and, to
// the right of the splitter `imgSplitterV`, the document area `mdiArea`; the status bar
// `sbStatusBar` at the bottom.
//
// Every menu item and toolbar button reaches the frame as its key (CommandDispatch.h).
//
// The frame keeps modVantrel::currentDocument and documentForm on the document window in front:
// it sets them when it makes a window, when a window becomes active (and then calls the window's
// Form_Activate and refills the log list) and when a window is asked to close (and then calls its
// Form_QueryUnload, which may keep it open). A window that is gone is never left current.
#include "document/MainWindowLink.h"
#include "mainwindow/CommandDispatch.h"
#include "mainwindow/MenuModel.h"

#include <QIcon>
#include <QMainWindow>
#include <QPointer>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenuBar;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace vantrel::ui {
class Grid;
}
namespace vantrel::general {
class ErrorSteps;
}

namespace vantrel {

class frmAbout;
class frmDocument;
class frmUPDATE;
class MenuView;

class frmMain : public QMainWindow, public FrameCommands, public MainWindowLink {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // --- menus --------------------------------------------------------------------------------
    MenuModel m_cMenu;    // the menu bar
    MenuModel m_gridMenu; // the row pop-up of the document window's grids
    MenuView* menuView() const { return menuView_; }

    // --- controls -----------------------------------------------------------------------------
    QWidget* picHolder = nullptr;
    QMenuBar* tbrMenu = nullptr;
    QWidget* cReBar1 = nullptr; // the toolbar row
    QToolBar* ctbFile = nullptr;
    QToolBar* ctbEdit = nullptr;
    QToolBar* ctbPrint = nullptr;
    QToolBar* ctbHelp = nullptr;
    QSplitter* imgSplitterV = nullptr; // the left pane | the document area
    QWidget* Picture1 = nullptr;       // the left pane
    QSplitter* imgsplitter = nullptr;  // the log list above, the templates below
    QLabel* Label1 = nullptr;
    QTreeWidget* tvLogs = nullptr;
    QLabel* lblTemplate = nullptr;
    QLabel* lbltemplate2 = nullptr;
    QTreeWidget* tvTemplates = nullptr;
    QMdiArea* mdiArea = nullptr;
    QStatusBar* sbStatusBar = nullptr;

    // True only while a frame command selects a node of tvLogs itself.
    bool selectingLog = false;

    // Every document window LoadNewDoc made in this run, in creation order; a closed window
    // leaves an empty slot, so the numbers of "Document n" are never used twice.
    std::vector<QPointer<frmDocument>> documentWindows;
    int documentCount() const { return static_cast<int>(documentWindows.size()); }
    // The open document windows in the order of the document area.
    std::vector<frmDocument*> openDocuments() const;

    // --- event handlers -------------------------------------------------------------------------
    void m_cMenu_Click(int index);
    void m_gridMenu_Click(int index);
    // A toolbar button, by its caption.
    void toolbarButton_Click(const QString& caption);
    void m_cMenu_InitPopupMenu(int index);
    void pBuildWindowMenu(MenuModel& menu, const QString& key);
    // The mouse-up handlers of the two trees (button, modifiers, position in the tree).
    void tvtemplates_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                             const QPoint& pos);
    void tvLogs_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& pos);

    // The text of the selected node of the template tree: the current page template's name.
    QString selectedTemplateText() const;

    // --- FrameCommands ------------------------------------------------------------------------
    void LoadNewDoc() override;
    void tvtemplates_Click() override;
    void openFile() override;
    void mnuFileMerge_Click() override;
    bool fileSave() override;
    void mnuFileSaveAs_Click() override;
    void mnuFilePrintPreview_Click() override;
    void filePrintCurrent(bool toPdf) override;
    void mnuFilePrintAll_Click() override;
    void mnuBlankLogs_Click() override;
    void mnuFilePrintFenceLog_Click() override;
    void mnuFileExit_Click() override;
    void mnuMRU(const QString& path) override;
    void manageSymbols(int mode) override;
    void checkSpelling() override;
    void mnuRecordUseExistAll_Click() override;
    void mnuRecordUseExist_Click() override;
    void mnuRecordNew_Click() override;
    void mnu_trashlog_Click() override;
    void mnuOrderLogs_Click() override;
    void customizePage() override;
    void customizeColumns() override;
    bool templateCopy() override;
    void mnuTemplateDelete_Click() override;
    void mnuUseTemplate_Click() override;
    void mnuTemplateImport_Click() override;
    void mnuWin_Click(int command) override;
    void helpIndex() override;
    void viewGuide() override;
    void checkForUpdates() override;
    void showAbout() override;
    void showDirectory() override;
    void mnuInsert_Click() override;
    void mnuDelete_Click() override;
    void editCut() override;
    void editCopy() override;
    void editPaste() override;

    // --- MainWindowLink -----------------------------------------------------------------------
    void fillrecords(const QString& path) override;
    int templateNodeCount() const override;
    QString templateNodeText(int position) const override;
    void selectTemplateNode(int position) override;
    std::optional<QString> selectedTemplateName() const override;
    int logNodeCount() const override;
    void selectLogNode(int position) override;
    void showGridMenu(const QPoint& globalPosition) override;
    void clearLogs() override;
    bool isMinimized() const override;
    void showDocumentIcon(bool changed) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The selected template's file for an editor; nothing (and the user told) on a group node.
    std::optional<std::filesystem::path> templateToEdit();
    void MDIForm_Load();
    // The first step of closing: recent files, the last folder, the default printer.
    void MDIForm_QueryUnload();
    void buildToolbars();
    // The left pane in its steps: the two lists, the splitters that hold them, the trees'
    // clicks.
    void buildLeftPane();
    QWidget* buildLogList();
    QWidget* buildTemplateList();
    void placeSplitters(QWidget* logs, QWidget* templates);
    void connectPaneTrees();
    // The steps of a click on the log list (`idx` the node's log, from 1): the question about
    // unsaved changes (false when a save failed), the never-saved window's own log selected
    // again, the node's log read from the file into the window.
    bool saveBeforeOtherLog(general::ErrorSteps& steps, frmDocument& document);
    void reselectShownLog(general::ErrorSteps& steps, frmDocument& document);
    void showLogOfNode(general::ErrorSteps& steps, frmDocument& document, int idx);
    void buildStatusBar();
    void subWindowActivated(QMdiSubWindow* window);
    void documentDestroyed(QObject* document);
    // A message with an OK button and the application's title.
    void tell(const QString& text);
    void openGuide();
    ui::Grid* rowCommandGrid() const;
    void gridRowsChanged();
    QMdiSubWindow* subWindowOf(const frmDocument* document) const;
    // Grows a frame in its normal state, within the screen's free area, until its document area
    // holds a window of `need` whole.
    void makeRoomFor(QSize need);

    MenuView* menuView_ = nullptr;
    QTimer* clock_ = nullptr;
    QLabel* statusDate_ = nullptr;
    QLabel* statusTime_ = nullptr;
    QIcon programIcon_;
    QIcon changedIcon_;
    QPointer<ui::Grid> gridOfMenu_; // the grid whose row pop-up is open
    // The single instances of the update and About windows; the update window stays loaded, so
    // a second check finds the wizard where it stopped.
    QPointer<frmUPDATE> updateForm_;
    QPointer<frmAbout> aboutForm_;
};

} // namespace vantrel
