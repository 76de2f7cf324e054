/*
 * Fills the callback slots of the dialogs, the template editors and the start-up sequence with
 * lambdas that use the main window's classes. The lambdas capture nothing: they read
 * modVantrel::mainWindow, the templates folder and the date when they are called, not when they
 * are installed. createMainWindow sets the pointer that the other start-up hooks test or use as a
 * parent, so it has to run before them to have an effect.
 */
#include "mainwindow/Startup.h"

#include "core/Folders.h"
#include "core/FormUtils.h"
#include "core/modVantrel.h"
#include "dialogs/DocumentDialogsInstall.h"
#include "dialogs/FrameFileDialog.h"
#include "mainwindow/CommonDialog.h"
#include "mainwindow/TemplateUpgrade.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmOnOpen.h"
#include "templateeditors/TemplateEditorsInstall.h"
#include "templateeditors/TemplateSaving.h"

namespace vantrel {

void installDialogs() {
    dialogs::installDocumentDialogs();
    templateeditors::installDocumentDialogs();
    // An editor's first change to a template is preceded by the library's verified backup.
    templateeditors::templateBackup() = [](const std::filesystem::path& file) {
        // Folder and date are worked out at each call, so a session that runs past midnight backs
        // up under the new date.
        TemplateUpgrade::makeVerifiedBackup(
            file, TemplateUpgrade::backupFolder(folders::templatesFolder(), QDate::currentDate()));
    };
    dialogs::frameOpenDialog() = [](const dialogs::OpenFileRequest& request, QWidget* parent) {
        CommonDialog dialog;
        dialog.DialogTitle = request.title;
        dialog.Filter = request.filter;
        dialog.InitDir = request.initDir;
        dialog.ShowOpen(parent);
        return dialog.FileName;
    };
}

void installStartupHooks() {
    installDialogs();
    modVantrel::StartupHooks& hooks = modVantrel::startupHooks();
    hooks.createMainWindow = [] {
        auto* frame = new frmMain;
        // Qt deletes the frame when it closes, so it has to live on the heap.
        frame->setAttribute(Qt::WA_DeleteOnClose);
        // Set before show(), so that code run while the frame appears already finds it.
        modVantrel::mainWindow = frame;
        frame->show();
    };
    hooks.openFile = [] {
        if (modVantrel::mainWindow)
            modVantrel::mainWindow->openFile();
    };
    hooks.showWelcome = [](const std::vector<std::pair<std::string, int>>& recent) {
        frmOnOpen welcome(modVantrel::mainWindow);
        // Positions are narrowed to 16 bits and must lie within -32768 to 32767.
        for (const auto& [name, position] : recent)
            welcome.addToList(QString::fromStdString(name), static_cast<std::int16_t>(position));
        FormUtils::mainCenterForm(&welcome, modVantrel::mainWindow);
        return static_cast<int>(welcome.choice);
    };
    hooks.loadNewDoc = [] {
        if (modVantrel::mainWindow)
            modVantrel::mainWindow->LoadNewDoc();
    };
    hooks.openRecent = [](const std::string& path) {
        if (modVantrel::mainWindow)
            modVantrel::mainWindow->mnuMRU(QString::fromStdString(path));
    };
}

} // namespace vantrel
