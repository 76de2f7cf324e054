/*
 * Hosts the update wizard in a fixed-size dialog and takes over the setup path it delivers. The
 * wizard's CloseRequest stores the path in setupFile and hides the dialog; askToInstall() then
 * copies it to modVantrel::updateSetupFile and asks for permission to close the program.
 * executeUpdate() is a separate, later step that starts the stored file, after comparing it once
 * more with the wizard's configuration.
 */
#include "mainwindow/frmUPDATE.h"

#include "core/Twips.h"
#include "core/modVantrel.h"
#include "mainwindow/UpdateConfigFile.h"
#include "mainwindow/vcUPDATECTL.h"
#include "platform/net/Signature.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Shell.h"

#include <QFileInfo>
#include <QPointer>

namespace vantrel {

frmUPDATE::frmUPDATE(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmUPDATE"));
    setWindowTitle(QStringLiteral("Live Update"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twips::toPixels(5970), twips::toPixels(3750));
    vcUPDATECTL1 = new vcUPDATECTL(this);
    vcUPDATECTL1->move(0, 0);
    vcUPDATECTL1->ConfigFileURL = update::configFileURL();
    vcUPDATECTL1->setInitialMessage(
        QStringLiteral("This wizard will walk you through checking for new updates of %1 by "
                       "connecting to the web and comparing version information.  This is done "
                       "without sending any information to the host site.  Click Next to "
                       "continue.")
            .arg(modVantrel::appTitle));
    connect(vcUPDATECTL1, &vcUPDATECTL::CloseRequest, this, &frmUPDATE::vcUPDATECTL1_CloseRequest);
}

void frmUPDATE::vcUPDATECTL1_CloseRequest(QString& fileName) {
    // An empty name is the wizard's Cancel. It also replaces a path from an earlier run, so
    // askToInstall() then returns false and executeUpdate() does nothing.
    setupFile = fileName;
    requested_ = true;
    accept(); // hides the form; it stays, so the wizard is found where it stopped
}

void frmUPDATE::executeUpdate() {
    runFile(setupFile);
}

bool frmUPDATE::isUpdateAvailable() {
    return vcUPDATECTL1->isUpdateAvailable();
}

void frmUPDATE::runFile(const QString& file) {
    if (file.isEmpty())
        return;
    // Started is only the file the wizard verified, unchanged since.
    const update::UpdateConfigFile& config = vcUPDATECTL1->config;
    // The tests run from cheap to costly and stop at the first failure: the path must be the one
    // the wizard recorded, then the size must match, and only then is the whole file hashed.
    const bool verified = !vcUPDATECTL1->downloadPath.isEmpty() &&
                          file == vcUPDATECTL1->downloadPath &&
                          QFileInfo(file).size() == config.setupSize &&
                          net::sha256HexOfFile(file) == config.setupSha256;
    // The setup program is started apart: it goes on installing after the program has ended.
    // A failure of the opener, at once or later, is told while the program still runs.
    const auto failed = [file, form = QPointer<frmUPDATE>(this)](int) {
        ui::Messages::show("Error jumping to:" + file.toStdString(), ui::MessageButtons::Ok,
                           ui::MessageIcon::Warning, "Warning", 0, form.data());
    };
    if (!verified)
        failed(ui::shell::FileNotFound);
    else
        ui::shell::openFile(file.toStdString(), failed);
}

bool frmUPDATE::askToInstall(frmUPDATE& form, bool* closedByUser) {
    // Cleared before each showing, so that a request from an earlier one does not hide the fact
    // that this one ended with the close box.
    form.requested_ = false;
    form.exec();
    if (closedByUser)
        *closedByUser = !form.requested_;
    modVantrel::updateSetupFile = form.setupFile.toStdString();
    if (modVantrel::updateSetupFile.empty())
        return false;
    const std::string question =
        std::string(modVantrel::appTitle) +
        " must close to install the update.  Click OK to continue (you will be prompted to save "
        "changes) or Cancel (you will need to run update again).";
    // The form is already hidden here, so the question belongs to its parent window.
    return ui::Messages::show(question, ui::MessageButtons::OkCancel, ui::MessageIcon::None,
                              modVantrel::appTitle, 0,
                              form.parentWidget()) == ui::MessageAnswer::Ok;
}

} // namespace vantrel
