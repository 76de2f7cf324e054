#pragma once
// The "Live Update" window: holds the live-update wizard, keeps the path of the setup program
// that the wizard hands over, and starts it on request.
//
// Starting hands the file to the desktop (the shell layer's open), and only when it is still
// exactly the file that the wizard verified; it is never made executable or run through a shell.
#include <QDialog>

namespace vantrel {

class vcUPDATECTL;

class frmUPDATE : public QDialog {
    Q_OBJECT
public:
    explicit frmUPDATE(QWidget* parent = nullptr);

    vcUPDATECTL* vcUPDATECTL1 = nullptr;
    QString setupFile; // the path handed over by the wizard, or empty

    void executeUpdate();
    bool isUpdateAvailable();

    // What the Help menu and the welcome screen share: shows the wizard modally, takes the
    // setup path into modVantrel::updateSetupFile and, when there is one, asks whether the
    // program may close to install it. True when the user agreed. `closedByUser` tells that
    // the window was closed with its close box (the form counts as unloaded then).
    static bool askToInstall(frmUPDATE& form, bool* closedByUser = nullptr);

private:
    void vcUPDATECTL1_CloseRequest(QString& fileName);
    void runFile(const QString& file);
    bool requested_ = false;
};

} // namespace vantrel
