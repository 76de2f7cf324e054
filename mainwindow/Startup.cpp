#include "mainwindow/Startup.h"

#include "core/modVantrel.h"
#include "mainwindow/frmMain.h"

namespace vantrel {

void installStartupHooks() {
    modVantrel::StartupHooks& hooks = modVantrel::startupHooks();
    hooks.createMainWindow = [] {
        auto* frame = new frmMain;
        frame->setAttribute(Qt::WA_DeleteOnClose);
        modVantrel::mainWindow = frame;
        frame->show();
    };
    hooks.openFile = [] {
        if (modVantrel::mainWindow)
            modVantrel::mainWindow->openFile();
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
