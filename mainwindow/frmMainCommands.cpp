#include "mainwindow/frmMain.h"

#include "core/Folders.h"
#include "core/TemplatePaths.h"
#include "core/Vb.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "document/frmDocument.h"
#include "document/modVantrelDocument.h"
#include "fence/frmFence.h"
#include "mainwindow/DocumentFileOps.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/LogListCommands.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MenuView.h"
#include "mainwindow/PrintCommands.h"
#include "mainwindow/TemplateCommands.h"
#include "mainwindow/TemplateLibrary.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmOrderLogs.h"
#include "mainwindow/frmUPDATE.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Shell.h"
#include "printing/ShellErrors.h"
#include "symbols/hatchManager.h"
#include "templateeditors/frmEditColumns.h"
#include "templateeditors/frmEditPage.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <algorithm>
#include <filesystem>

namespace vantrel {

// --- opening a file --------------------------------------------------------------------------

void frmMain::openFile() {
    FileCommands(*this).openFile();
}

void frmMain::mnuMRU(const QString& path) {
    FileCommands(*this).mnuMRU(path);
}

// --- menus -----------------------------------------------------------------------------------

void frmMain::m_cMenu_Click(int index) {
    general::trap("Vantrel.frmMain.m_cMenu_Click", 0, [&] {
        dispatch::menuItem(*this, m_cMenu.key(index), m_cMenu.caption(index),
                           m_cMenu.itemData(index));
    });
}

void frmMain::m_gridMenu_Click(int index) {
    general::trap("Vantrel.frmMain.m_gridMenu_Click", 0,
                  [&] { dispatch::gridItem(*this, m_gridMenu.key(index)); });
}

void frmMain::toolbarButton_Click(const QString& caption) {
    general::trap("Vantrel.frmMain.ctbButtonClick", 0,
                  [&] { dispatch::toolbarButton(*this, caption); });
}

void frmMain::m_cMenu_InitPopupMenu(int index) {
    if (m_cMenu.key(index) == menus::windowTop) {
        pBuildWindowMenu(m_cMenu, menus::windowTop);
        menuView_->refill(index);
    } else if (m_cMenu.key(index) == menus::fileTop) {
        menuView_->refill(index); // the recent files may have changed
    }
}

void frmMain::showGridMenu(const QPoint& globalPosition) {
    gridOfMenu_ = ui::Grid::of(QApplication::focusWidget());
    MenuView view(m_gridMenu);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("m_gridMenu"));
    view.fill(&menu, 0);
    connect(&view, &MenuView::clicked, this, &frmMain::m_gridMenu_Click);
    menu.exec(globalPosition);
    gridOfMenu_ = nullptr;
}

// --- commands --------------------------------------------------------------------------------

void frmMain::tell(const QString& text) {
    ui::Messages::show(text.toStdString(), ui::MessageButtons::Ok, ui::MessageIcon::None, {}, 0,
                       this);
}

void frmMain::mnuFileMerge_Click() {
    FileCommands(*this).mnuFileMerge_Click();
}
bool frmMain::fileSave() {
    return FileCommands(*this).fileSave();
}
void frmMain::mnuFileSaveAs_Click() {
    FileCommands(*this).mnuFileSaveAs_Click();
}
void frmMain::mnuFilePrintPreview_Click() {
    PrintCommands(*this).mnuFilePrintPreview_Click();
}
void frmMain::filePrintCurrent(bool toPdf) {
    PrintCommands(*this).filePrintCurrent(toPdf);
}
void frmMain::mnuFilePrintAll_Click() {
    PrintCommands(*this).mnuFilePrintAll_Click();
}
void frmMain::mnuBlankLogs_Click() {
    PrintCommands(*this).mnuBlankLogs_Click();
}
void frmMain::mnuFilePrintFenceLog_Click() {
    general::trap("Vantrel.frmMain.mnuFilePrintFenceLog_Click", 10, [&] {
        if (!modVantrel::currentDocument) {
            ui::Messages::show("Please open a log before drawing a fence diagram.",
                               ui::MessageButtons::Ok, ui::MessageIcon::Warning, "Fence Diagrams",
                               0, this);
            return;
        }
        FenceHost host;
        // The window's file is the one its caption names; a window never saved has none.
        host.documentFile = []() -> std::optional<std::filesystem::path> {
            const frmDocument* document = modVantrel::currentDocument;
            if (!document || fileops::isUntitled(document->caption()))
                return std::nullopt;
            return std::filesystem::path(document->caption().toStdString());
        };
        host.hasUnsavedChanges = [] {
            return modVantrel::currentDocument && modVantrel::currentDocument->unsavedChanges;
        };
        host.saveDocument = [this] { return fileSave(); };
        host.templateFile = [this]() -> std::optional<std::filesystem::path> {
            const std::optional<QString> name = selectedTemplateName();
            if (!name)
                return std::nullopt;
            return templates::templatePath(name->toStdString());
        };
        host.labTitles.assign(modVantrel::labTitles.begin() + 1, modVantrel::labTitles.end());
        // The coordinates OK stored are the file's now: each open window of one of its logs
        // shows them, so that its next save keeps them instead of writing its old ones back.
        host.coordinatesStored = [this](const std::filesystem::path& file,
                                        const std::vector<fence::FenceLog>& logs) {
            const QString path = QString::fromStdString(file.string());
            for (const QPointer<frmDocument>& document : documentWindows) {
                if (!document || !fileops::sameFile(document->caption(), path))
                    continue;
                const double number = vb::val(document->tag.toStdString());
                if (number < 1 || number > static_cast<double>(logs.size()))
                    continue;
                const fence::FenceLog& log = logs[static_cast<size_t>(number) - 1];
                document->txtXCoord->setText(QString::fromStdString(log.north));
                document->txtYCoord->setText(QString::fromStdString(log.east));
            }
        };
        frmFence window(std::move(host), this);
        if (window.Form_Load())
            window.exec();
    });
}

void frmMain::mnuFileExit_Click() {
    general::trap("Vantrel.frmMain.mnuFileExit_Click", 10, [&] { close(); });
}

void frmMain::manageSymbols(int mode) {
    hatchManager manager;
    manager.display(mode);
    // A symbol changed, added or removed in the manager shows in the open logs at once, not
    // only when another log is read.
    for (const QPointer<frmDocument>& window : documentWindows)
        if (window)
            window->refreshLayerSymbols();
}

void frmMain::checkSpelling() {
    if (!modVantrel::currentDocument) {
        tell(QStringLiteral("There is no open log."));
        return;
    }
    modVantrel::currentDocument->checkspelling();
}

// --- log commands ------------------------------------------------------------------------------

void frmMain::mnuRecordUseExistAll_Click() {
    LogListCommands(*this).mnuRecordUseExistAll_Click();
}
void frmMain::mnuRecordUseExist_Click() {
    LogListCommands(*this).mnuRecordUseExist_Click();
}
void frmMain::mnuRecordNew_Click() {
    LogListCommands(*this).mnuRecordNew_Click();
}
void frmMain::mnu_trashlog_Click() {
    LogListCommands(*this).mnu_trashlog_Click();
}
void frmMain::mnuOrderLogs_Click() {
    general::ErrorSteps steps("Vantrel.frmMain.mnuOrderLogs_Click");
    frmDocument* document = modVantrel::currentDocument;
    if (!document) {
        tell(QStringLiteral("There is no open log."));
        return;
    }
    if (document->unsavedChanges) {
        const ui::MessageAnswer answer = ui::Messages::show(
            (FileCommands::saveChangesQuestion(document->caption()) + "  Unsaved data may be lost.")
                .toStdString(),
            ui::MessageButtons::YesNoCancel, ui::MessageIcon::None, "Unsaved Data", 0, this);
        if (answer == ui::MessageAnswer::Cancel)
            return;
        // A save that did not happen leaves nothing to reorder safely; after No the edits stay
        // in the window, still marked as unsaved.
        if (answer == ui::MessageAnswer::Yes && !fileSave())
            return;
    }
    const QString path = document->caption();
    // The shown log is followed by its position, so logs of the same label are told apart.
    const int shown = static_cast<int>(vb::val(document->tag.toStdString())) - 1;
    frmOrderLogs dialog(this);
    steps(10, [&] { dialog.setOrder(path); });
    steps(20, [&] { fillrecords(path); });
    const std::vector<int>& order = dialog.order();
    const auto at = std::find(order.begin(), order.end(), shown);
    if (at == order.end())
        return;
    const int position = static_cast<int>(at - order.begin());
    steps(30, [&] {
        selectingLog = true;
        selectLogNode(position);
        selectingLog = false;
    });
    document->tag = QString::number(position + 1);
}
std::optional<std::filesystem::path> frmMain::templateToEdit() {
    std::optional<std::filesystem::path> file = TemplateLibrary::selectedTemplateFile(tvTemplates);
    // A group node has no file: opening an editor on it would make one.
    if (!file)
        tell(QStringLiteral("Please select a page template in the template tree."));
    return file;
}
void frmMain::customizePage() {
    if (const std::optional<std::filesystem::path> file = templateToEdit())
        general::trap("Vantrel.frmMain.m_cMenu_Click", 10,
                      [&] { templateeditors::editPageSetup(*file, this); });
}
void frmMain::customizeColumns() {
    if (const std::optional<std::filesystem::path> file = templateToEdit())
        general::trap("Vantrel.frmMain.m_cMenu_Click", 10,
                      [&] { templateeditors::columnEditor().display(*file); });
}
bool frmMain::templateCopy() {
    return TemplateCommands::templateCopy(tvTemplates);
}
void frmMain::mnuTemplateDelete_Click() {
    TemplateCommands::mnuTemplateDelete_Click(tvTemplates);
}
void frmMain::mnuUseTemplate_Click() {
    if (modVantrel::currentDocument)
        modVantrel::currentDocument->missingTemplate.clear();
    QString path = modVantrel::currentDocument ? modVantrel::currentDocument->caption() : QString();
    TemplateCommands::mnuUseTemplate_Click(tvTemplates, path);
}
void frmMain::mnuTemplateImport_Click() {
    TemplateLibrary::mnuTemplateImport_Click(tvTemplates, this);
}
// The guide opens in the desktop's PDF viewer. Help > Index opened a Windows help file, which a
// Linux desktop has no viewer for: it opens the same guide, whose first page is its contents.
void frmMain::openGuide() {
    ui::shell::openFile(modVantrel::guideFile, modPrintLogs::showShellError);
}
void frmMain::helpIndex() {
    openGuide();
}
void frmMain::viewGuide() {
    openGuide();
}
void frmMain::checkForUpdates() {
    if (!updateForm_)
        updateForm_ = new frmUPDATE(this);
    QPointer<frmUPDATE> form = updateForm_;
    bool closedByUser = false;
    const bool install = frmUPDATE::askToInstall(*form, &closedByUser);
    // Closed with its close box, or ended without a setup program (a failure, Cancel): the next
    // check starts afresh instead of showing how this one ended.
    const bool again = closedByUser || form->setupFile.isEmpty();
    if (again)
        updateForm_ = nullptr;
    if (install) {
        // Each document window with unsaved changes asks first; a cancelled save keeps the
        // program running and empties updateSetupFile.
        mnuFileExit_Click();
        if (modVantrel::updateSetupFile.empty()) {
            tell(QStringLiteral("It appears that saving changed data was cancelled.  You can run "
                                "update again at a later time or manually run %1 to install the "
                                "update.")
                     .arg(form->setupFile.trimmed()));
        } else {
            form->executeUpdate();
            modVantrel::endRequested = true;
            QCoreApplication::quit();
        }
    }
    if (again && form)
        form->deleteLater();
}
void frmMain::showAbout() {
    if (!aboutForm_)
        aboutForm_ = new frmAbout(this);
    aboutForm_->exec();
}

void frmMain::showDirectory() {
    tell(QString::fromStdString(folders::programFolder().string()));
}

// The grid rows commands act on the grid that showed the pop-up, else on the focused control of
// the document window; a row inserted or deleted is a change of the document.
ui::Grid* frmMain::rowCommandGrid() const {
    ui::Grid* grid = gridOfMenu_;
    if (!grid && modVantrel::documentForm)
        grid = ui::Grid::of(modVantrel::documentForm->focusWidget());
    if (!grid)
        throw std::runtime_error("The focused control is not a grid.");
    return grid;
}

void frmMain::gridRowsChanged() {
    if (auto* document = qobject_cast<frmDocument*>(modVantrel::documentForm))
        document->modified(true);
}

void frmMain::mnuInsert_Click() {
    general::trap("Vantrel.frmMain.mnuInsert_Click", 10, [&] {
        ui::Grid* grid = rowCommandGrid();
        if (grid->activeRow() < 1)
            return;
        grid->insertRows(grid->activeRow(), 1);
        gridRowsChanged();
    });
}

void frmMain::mnuDelete_Click() {
    general::trap("Vantrel.frmMain.mnuDelete_Click", 10, [&] {
        ui::Grid* grid = rowCommandGrid();
        if (grid->selection().isEmpty())
            return;
        grid->deleteSelectedRows();
        gridRowsChanged();
    });
}

// The edit commands work on the control that has the focus in the document window in front.
namespace {
QWidget* focusedControl(QMdiArea* area) {
    QMdiSubWindow* window = area->currentSubWindow();
    if (!window)
        return nullptr;
    QWidget* focus = window->focusWidget();
    if (!focus || !window->isAncestorOf(focus))
        return nullptr;
    return focus;
}
QLineEdit* focusedLineEdit(QMdiArea* area) {
    QWidget* focus = focusedControl(area);
    if (auto* edit = qobject_cast<QLineEdit*>(focus))
        return edit;
    if (auto* combo = qobject_cast<QComboBox*>(focus))
        return combo->lineEdit();
    return nullptr;
}
} // namespace

void frmMain::editCut() {
    if (QLineEdit* edit = focusedLineEdit(mdiArea)) {
        QApplication::clipboard()->setText(edit->selectedText());
        if (edit->hasSelectedText())
            edit->del();
    }
}

void frmMain::editCopy() {
    if (QLineEdit* edit = focusedLineEdit(mdiArea))
        QApplication::clipboard()->setText(edit->selectedText());
}

void frmMain::editPaste() {
    if (QLineEdit* edit = focusedLineEdit(mdiArea))
        edit->insert(QApplication::clipboard()->text());
}

} // namespace vantrel
