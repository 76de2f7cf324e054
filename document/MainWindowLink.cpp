/*
 * Gives callers a main window to talk to at all times: mainWindowLink() returns the installed
 * link, or a static base object whose operations do nothing and return empty, zero or false.
 */
#include "document/MainWindowLink.h"

namespace vantrel {

namespace {
MainWindowLink noMainWindow;
MainWindowLink* installed = nullptr;
} // namespace

MainWindowLink::~MainWindowLink() = default;

// Without a main window there is no tree to fill, select or show: every operation does nothing.
void MainWindowLink::fillrecords(const QString&) {}
void MainWindowLink::tvtemplates_Click() {}
int MainWindowLink::templateNodeCount() const {
    return 0;
}
QString MainWindowLink::templateNodeText(int) const {
    return {};
}
void MainWindowLink::selectTemplateNode(int) {}
std::optional<QString> MainWindowLink::selectedTemplateName() const {
    return std::nullopt;
}
int MainWindowLink::logNodeCount() const {
    return 0;
}
void MainWindowLink::selectLogNode(int) {}
void MainWindowLink::showGridMenu(const QPoint&) {}
bool MainWindowLink::fileSave() {
    // False tells the caller that nothing was saved.
    return false;
}
void MainWindowLink::mnuFileSaveAs_Click() {}
void MainWindowLink::clearLogs() {}
bool MainWindowLink::isMinimized() const {
    return false;
}
void MainWindowLink::showDocumentIcon(bool) {}

MainWindowLink& mainWindowLink() {
    return installed ? *installed : noMainWindow;
}

void installMainWindowLink(MainWindowLink* link) {
    // Only the pointer is kept, so the link must stay alive until another link or nullptr is
    // installed.
    installed = link;
}

} // namespace vantrel
