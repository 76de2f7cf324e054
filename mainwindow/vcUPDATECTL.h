#pragma once
// The live-update wizard: step 1 fetches the update configuration from the maker's server and
// compares its version with the program's own, step 2 downloads the setup program into a
// private folder and checks its size and SHA-256 against the signed configuration, and step 3
// hands the path of the verified setup program to the host (CloseRequest). Cancel stops a
// running download, deletes what it had written and hands over nothing. frmUPDATE holds one.
#include "mainwindow/UpdateConfigFile.h"
#include "platform/net/HttpsDownload.h"

#include <QWidget>

#include <cstdint>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace vantrel {

class vcUPDATECTL : public QWidget {
    Q_OBJECT
public:
    explicit vcUPDATECTL(QWidget* parent = nullptr);
    // A download still running stops; its folder goes unless it holds the verified setup.
    ~vcUPDATECTL() override;

    static constexpr const char* defaultInitialMessage =
        "This wizard will walk you through checking for new updates of this software by "
        "connecting to the web and comparing version information.  This is done without sending "
        "any information to the host site.  Click Next to continue.";

    // --- controls -----------------------------------------------------------------------------
    QLabel* Image1 = nullptr;
    QGroupBox* fraFRAME[3] = {};
    QPlainTextEdit* txtSTEP1 = nullptr;
    QLabel* lblSTEP2 = nullptr;
    QLabel* lblPROGRESS = nullptr;
    QLabel* lblVERSION = nullptr;
    QLabel* lblYES = nullptr;
    QLabel* lblNO = nullptr;
    QPlainTextEdit* txtUpdate = nullptr;
    QLabel* lblPROGRESSUPDATE = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* cmdNEXT = nullptr;
    QPushButton* cmdCancel = nullptr;

    // --- properties ---------------------------------------------------------------------------
    QString ConfigFileURL;
    QString InitialMessage() const;
    void setInitialMessage(const QString& text);

    // --- state --------------------------------------------------------------------------------
    std::int16_t currentStep = 0;
    QString downloadPath; // the verified setup program, empty until then
    std::int32_t downloadSize = 0;
    bool updateFound = false;
    QString localVersion;            // the program's own; tests put others in its place
    QString downloadFolder;          // the private folder of the setup download, ending in "/"
    update::UpdateConfigFile config; // the last configuration read
    bool downloading() const { return download_.running(); }
    // The limits of the wizard's downloads (tests make them short).
    void setDownloadLimits(const net::HttpsDownload::Limits& limits) {
        download_.setLimits(limits);
    }

    // Clears updateFound, starts again at step 0 and performs Next; returns updateFound, which
    // the configuration's arrival sets later.
    bool isUpdateAvailable();

    void cmdNEXT_Click();
    void cmdCancel_Click();

signals:
    void CloseRequest(QString& fileName);

private:
    // The steps of the constructor: the banner and the step frames, the controls of the version
    // and download steps, the frames' contents laid out, the buttons.
    void buildStepFrames();
    void buildVersionStep();
    void buildDownloadStep();
    void layOutSteps();
    void buildButtons();
    void BeginDownload(const QUrl& address, const QString& target);
    void UserControl_AsyncReadProgress(qint64 bytesRead, qint64 bytesTotal);
    void UserControl_AsyncReadComplete();
    void showVersionResult();
    void showSetupResult();
    // A failure in the progress line of the current step; only Cancel remains.
    void ErrorMessage(const QString& text = QString::fromLatin1(update::connectionFailureText));
    // Deletes the private download folder of a download that gave no verified setup program.
    void removeDownloadFolder();
    bool fetchingConfig() const { return fetching_ == Fetching::Config; }

    enum class Fetching { Nothing, Config, Setup };
    Fetching fetching_ = Fetching::Nothing;
    net::HttpsDownload download_;
};

} // namespace vantrel
