/*
 * Leads the user through a live update: fetch the configuration, compare versions, download the
 * setup program, hand over its path. cmdNEXT_Click() advances currentStep and starts that step's
 * work; the downloads run asynchronously and finish in UserControl_AsyncReadComplete(), which uses
 * fetching_ to choose between showVersionResult() and showSetupResult(). The first fills config,
 * which the download step depends on, and the second sets downloadPath once size and hash match.
 * downloadFolder belongs to the wizard until then and is deleted on failure or cancellation.
 */
#include "mainwindow/vcUPDATECTL.h"

#include "core/Folders.h"
#include "core/Twips.h"
#include "core/modVantrel.h"
#include "platform/net/Signature.h"
#include "platform/ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <vector>

namespace vantrel {

namespace {

constexpr int widthTwips = 5970, heightTwips = 3735;
constexpr qint64 configMaxBytes = 64 * 1024;

// The format "#0.00": at least one digit before and two after the user's decimal separator,
// without thousands separators.
QString twoDecimals(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 2);
}

QPixmap banner() {
    // A new QPixmap has undefined contents, so the gradient has to cover the whole rectangle
    // before the title is drawn.
    QPixmap picture(405, 67);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 405, 0);
    gradient.setColorAt(0, QColor(20, 50, 110));
    gradient.setColorAt(1, QColor(90, 140, 200));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPointSize(16);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(picture.rect().adjusted(24, 8, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("%1 Live Update").arg(modVantrel::appTitle));
    return picture;
}

// The parent passed in owns the widget and deletes it, here as in textBox(); nothing else in this
// code frees them.
QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QPlainTextEdit* textBox(const QString& name, const QString& text, QWidget* parent) {
    auto* box = new QPlainTextEdit(text, parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

} // namespace

vcUPDATECTL::vcUPDATECTL(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("vcUPDATECTL"));
    setFixedSize(twips::toPixels(widthTwips), twips::toPixels(heightTwips));
    localVersion = update::localVersion();
    // The order matters: the later builders put their widgets into the frames made here, and
    // layOutSteps() needs the widgets of all three steps to exist.
    buildStepFrames();
    buildVersionStep();
    buildDownloadStep();
    layOutSteps();
    buildButtons();

    connect(&download_, &net::HttpsDownload::progress, this,
            &vcUPDATECTL::UserControl_AsyncReadProgress);
    connect(&download_, &net::HttpsDownload::finished, this,
            &vcUPDATECTL::UserControl_AsyncReadComplete);
}

// The banner and the three step frames, the first showing its message.
void vcUPDATECTL::buildStepFrames() {
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twips::toPixels(-120, -120, 6105, 1035));
    Image1->setPixmap(banner());

    const char* titles[3] = {"Step 1 of 3", "Step 2 of 3", "Step 3 of 3"};
    for (int i = 0; i < 3; ++i) {
        fraFRAME[i] = new QGroupBox(QString::fromLatin1(titles[i]), this);
        fraFRAME[i]->setObjectName(QStringLiteral("fraFRAME(%1)").arg(i));
        // The three frames lie on one another.
        fraFRAME[i]->setGeometry(twips::toPixels(120, 1080, 5775, 2055));
        fraFRAME[i]->setVisible(i == 0);
    }
    txtSTEP1 = textBox(QStringLiteral("txtSTEP1"), QString::fromLatin1(defaultInitialMessage),
                       fraFRAME[0]);
}

void vcUPDATECTL::buildVersionStep() {
    lblSTEP2 =
        label(QStringLiteral("lblSTEP2"),
              QStringLiteral("Connecting to host site and retrieving version information..."),
              fraFRAME[1]);
    lblPROGRESS = label(QStringLiteral("lblPROGRESS"), QStringLiteral(" "), fraFRAME[1]);
    lblVERSION = label(QStringLiteral("lblVERSION"), QStringLiteral(" "), fraFRAME[1]);
    QFont bold = lblVERSION->font();
    bold.setBold(true);
    // Enlarges whatever font is in use by the ratio 9.75 to 8.25, about 1.18; a 9 point font
    // becomes about 10.6 points.
    bold.setPointSizeF(bold.pointSizeF() * 9.75 / 8.25);
    lblVERSION->setFont(bold);
    lblYES = label(QStringLiteral("lblYES"),
                   QStringLiteral("It is recommended that you install the web version. Click next "
                                  "to download the update or click Cancel to exit."),
                   fraFRAME[1]);
    lblYES->hide();
    lblNO = label(QStringLiteral("lblNO"), QString(), fraFRAME[1]);
    lblNO->hide();
}

void vcUPDATECTL::buildDownloadStep() {
    txtUpdate = textBox(QStringLiteral("txtUpdate"),
                        QStringLiteral("Downloading update for $n to $f"), fraFRAME[2]);
    lblPROGRESSUPDATE =
        label(QStringLiteral("lblPROGRESSUPDATE"), QStringLiteral(" "), fraFRAME[2]);
    ProgressBar1 = new QProgressBar(fraFRAME[2]);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
}

void vcUPDATECTL::layOutSteps() {
    // Inside the frames the texts take the lines they need in today's fonts.
    const std::vector<std::vector<QWidget*>> contents = {
        {txtSTEP1},
        {lblSTEP2, lblPROGRESS, lblVERSION, lblYES, lblNO},
        {txtUpdate, lblPROGRESSUPDATE, ProgressBar1}};
    for (int i = 0; i < 3; ++i) {
        auto* column = new QVBoxLayout(fraFRAME[i]);
        column->setSpacing(4);
        // A hidden widget takes no room in a box layout, so lblYES and lblNO can stand one after
        // the other in the column, and whichever is shown moves up into the free place.
        for (QWidget* part : contents[i])
            column->addWidget(part);
        // The stretch takes up spare height and keeps the texts of the later steps at the top. In
        // the first step the text box is meant to fill the frame.
        if (i > 0)
            column->addStretch(1);
    }
}

void vcUPDATECTL::buildButtons() {
    cmdNEXT = new QPushButton(QStringLiteral("&Next >>"), this);
    cmdNEXT->setObjectName(QStringLiteral("cmdNEXT"));
    cmdNEXT->setGeometry(twips::toPixels(4680, 3240, 1215, 375));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips::toPixels(3360, 3240, 1215, 375));
    setTabOrder(cmdNEXT, cmdCancel);
    connect(cmdNEXT, &QPushButton::clicked, this, &vcUPDATECTL::cmdNEXT_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &vcUPDATECTL::cmdCancel_Click);
}

vcUPDATECTL::~vcUPDATECTL() {
    // The download is stopped before the folder goes, so that nothing is still writing into it
    // while it is deleted.
    download_.abort();
    removeDownloadFolder();
}

QString vcUPDATECTL::InitialMessage() const {
    return txtSTEP1->toPlainText();
}

void vcUPDATECTL::setInitialMessage(const QString& text) {
    txtSTEP1->setPlainText(text);
}

bool vcUPDATECTL::isUpdateAvailable() {
    updateFound = false;
    currentStep = 0;
    cmdNEXT_Click();
    return updateFound;
}

void vcUPDATECTL::cmdNEXT_Click() {
    // Focus moves to Cancel first, because disabling the focused Next button would make Qt pick a
    // new focus widget by itself.
    cmdCancel->setFocus();
    cmdNEXT->setEnabled(false);
    // The counter starts at 0 for the introduction and is raised before the work begins, so case 1
    // runs under the frame titled "Step 2 of 3".
    ++currentStep;
    for (int i = 0; i < 3; ++i)
        fraFRAME[i]->setVisible(i == currentStep);
    switch (currentStep) {
    case 1:
        if (ConfigFileURL.isEmpty()) {
            ui::Messages::show("A configuration download URL was not provided.  Live Update "
                               "cannot continue.",
                               ui::MessageButtons::Ok, ui::MessageIcon::Critical, "Error", 0, this);
            currentStep = 0;
            return;
        }
        // Set before the download starts, since the progress and completion handlers have nothing
        // else to tell them which of the two downloads they serve.
        fetching_ = Fetching::Config;
        BeginDownload(QUrl(ConfigFileURL), QString());
        break;
    case 2: {
        // Relies on config, which showVersionResult() has filled before it enabled the button for
        // this step. The text box holds a template in which $n and $f are replaced.
        QString text = txtUpdate->toPlainText();
        text.replace(QLatin1String("$n"), config.productName);
        // The file name comes from the server: it is used only as a plain name, in a folder of
        // this download's own.
        if (!update::isPlainFileName(config.downloadFile)) {
            txtUpdate->setPlainText(text.replace(QLatin1String("$f"), QString()));
            ErrorMessage(QStringLiteral("The host named no usable file for the update.  Unable to "
                                        "complete Live Update."));
            return;
        }
        // QTemporaryDir does not create missing parent folders, so the install folder must exist
        // before the next line. The X characters in the template are then replaced to give a name
        // that is not yet in use.
        QDir().mkpath(QString::fromStdString(folders::installFolder().string()));
        QTemporaryDir folder(QString::fromStdString(folders::installFolder().string()) +
                             QStringLiteral("/download-XXXXXX"));
        if (!folder.isValid()) {
            ErrorMessage(QStringLiteral("No folder for the download could be made.  Unable to "
                                        "complete Live Update."));
            return;
        }
        // The local object would otherwise delete the folder at the end of this case, when the
        // download has only just begun. From here on removeDownloadFolder() is responsible for it.
        folder.setAutoRemove(false);
        // The slash is stored with the path because the file name is appended directly, here and
        // in showSetupResult().
        downloadFolder = folder.path() + '/';
        text.replace(QLatin1String("$f"), '\n' + downloadFolder + config.downloadFile);
        txtUpdate->setPlainText(text);
        fetching_ = Fetching::Setup;
        BeginDownload(QUrl(config.downloadURL), downloadFolder + config.downloadFile);
        break;
    }
    case 3: {
        // The signal passes a modifiable reference, so a copy is sent. downloadPath must keep its
        // value: the form compares the file with it before starting the setup program.
        QString path = downloadPath;
        emit CloseRequest(path);
        break;
    }
    default:
        break;
    }
}

void vcUPDATECTL::removeDownloadFolder() {
    // Only the folder this wizard made, and only while it holds no verified setup program.
    if (downloadFolder.isEmpty() || !downloadPath.isEmpty())
        return;
    QDir(downloadFolder).removeRecursively();
    // An empty path marks the folder as gone, so a later call, such as the destructor's after a
    // cancellation, does nothing.
    downloadFolder.clear();
}

void vcUPDATECTL::cmdCancel_Click() {
    // Nothing goes on behind a closed wizard: a running download stops and its part is deleted.
    download_.abort();
    removeDownloadFolder();
    fetching_ = Fetching::Nothing;
    // The empty path tells the form that there is nothing to install. After a verified download
    // the folder and downloadPath stay, and currentStep is still 2, so a wizard that is shown
    // again can go on to install.
    QString nothing;
    emit CloseRequest(nothing);
}

void vcUPDATECTL::BeginDownload(const QUrl& address, const QString& target) {
    // No target means the configuration, which is kept in memory and limited to configMaxBytes.
    // The setup program goes to disk, with the size that the configuration states.
    if (target.isEmpty())
        download_.start(address, configMaxBytes);
    else
        download_.startToFile(address, target, config.setupSize);
}

void vcUPDATECTL::UserControl_AsyncReadProgress(qint64 bytesRead, qint64 bytesTotal) {
    // Without a known total there is no fraction to show, so text and bar keep their last state.
    if (bytesTotal <= 0)
        return;
    if (fetchingConfig()) {
        lblPROGRESS->setText(QStringLiteral("%1 bytes of %2 bytes of configuration retreived.")
                                 .arg(bytesRead)
                                 .arg(bytesTotal));
        return;
    }
    // Units are decimal and the integer division sets the border at exactly one million: 999,999
    // gives 999 and is shown in KB, 1,000,000 gives 1000 and is shown as 1.00 MB.
    if (bytesTotal / 1000 >= 1000)
        lblPROGRESSUPDATE->setText(
            QStringLiteral("%1 MB of %2 MB downloaded...")
                .arg(twoDecimals(bytesRead / 1e6), twoDecimals(bytesTotal / 1e6)));
    else
        lblPROGRESSUPDATE->setText(
            QStringLiteral("%1 KB of %2 KB downloaded...")
                .arg(twoDecimals(bytesRead / 1e3), twoDecimals(bytesTotal / 1e3)));
    // The bar counts kilobytes past what its int range holds.
    const qint64 scale = bytesTotal > INT_MAX ? 1024 : 1;
    // Range and value are divided by the same scale: a total of 3,000,000,000 gives a range of
    // 2,929,687. The range comes first because QProgressBar ignores a value outside it, and the
    // value is capped at the total for the same reason.
    ProgressBar1->setRange(0, static_cast<int>(bytesTotal / scale));
    ProgressBar1->setValue(static_cast<int>(std::min(bytesRead, bytesTotal) / scale));
    // Capped at the largest 32-bit value, so the narrowing cast cannot turn a huge total into a
    // negative size.
    downloadSize = static_cast<std::int32_t>(std::min<qint64>(bytesTotal, INT32_MAX));
}

void vcUPDATECTL::UserControl_AsyncReadComplete() {
    // Taken and cleared at once, so the wizard counts as idle whichever way this handler ends.
    // After cmdCancel_Click() has reset it, a successful completion starts neither result method.
    const Fetching what = fetching_;
    fetching_ = Fetching::Nothing;
    if (!download_.ok()) {
        if (what == Fetching::Setup)
            removeDownloadFolder();
        // A download stopped by one of its limits gets a message naming the details; other
        // failures get the default text.
        if (download_.brokenLimit() != net::HttpsDownload::Limit::None)
            ErrorMessage(QString::fromLatin1(update::downloadLimitText).arg(download_.error()));
        else
            ErrorMessage();
        return;
    }
    if (what == Fetching::Config)
        showVersionResult();
    else if (what == Fetching::Setup)
        showSetupResult();
}

void vcUPDATECTL::showSetupResult() {
    const QString path = downloadFolder + config.downloadFile;
    // Only the file that the signed configuration describes is offered for installing.
    if (download_.received() != config.setupSize ||
        net::sha256HexOfFile(path) != config.setupSha256) {
        QFile::remove(path);
        // This works because downloadPath is still empty; once it is set, the folder is kept.
        removeDownloadFolder();
        ErrorMessage(QString::fromLatin1(update::setupNotVerifiedText));
        return;
    }
    cmdCancel->setText(QStringLiteral("Close"));
    cmdCancel->setFocus();
    cmdNEXT->setText(QStringLiteral("Install"));
    cmdNEXT->setEnabled(true);
    cmdNEXT->setFocus();
    if (downloadSize / 1000 >= 1000)
        lblPROGRESSUPDATE->setText(
            QStringLiteral("Download of %1 MB complete.").arg(twoDecimals(downloadSize / 1e6)));
    else
        lblPROGRESSUPDATE->setText(
            QStringLiteral("Download of %1 KB complete.").arg(twoDecimals(downloadSize / 1e3)));
    // Recording the path marks the file as verified: removeDownloadFolder() now leaves it alone,
    // the next click on the button hands it over, and the form accepts no other path.
    downloadPath = path;
}

void vcUPDATECTL::showVersionResult() {
    const update::ConfigReading reading = update::readConfigFile(download_.body());
    if (!reading.ok) {
        ErrorMessage(QString::fromLatin1(update::configNotVerifiedText));
        return;
    }
    if (!update::isOwnProduct(reading.file)) {
        ErrorMessage(QString::fromLatin1(update::otherProductText).arg(reading.file.productName));
        return;
    }
    // Stored only after both checks, so the download step never works with the address or file
    // name of a rejected configuration.
    config = reading.file;
    lblVERSION->setText(QStringLiteral("Your version: ") + localVersion +
                        QStringLiteral("    Web version: ") + config.webVersion);
    switch (update::compareVersions(localVersion, config.webVersion)) {
    case update::VersionResult::Newer:
        lblYES->show();
        cmdNEXT->setEnabled(true);
        cmdNEXT->setFocus();
        updateFound = true;
        // Leaves before the shared ending below, which would show lblNO as well and move the focus
        // to Cancel.
        return;
    case update::VersionResult::Same:
        lblNO->setText(QStringLiteral("No update is available.  Click Close to exit."));
        cmdCancel->setText(QStringLiteral("Close"));
        break;
    case update::VersionResult::Different:
        lblNO->setText(QStringLiteral("No update is required, however a different version is "
                                      "listed as the most recent.  Click Cancel to exit or Next "
                                      "to install."));
        cmdCancel->setText(QStringLiteral("Cancel"));
        // A version that is neither newer nor older still counts as found, because the user may
        // choose to install it.
        updateFound = true;
        break;
    case update::VersionResult::Older:
        ErrorMessage(
            QString::fromLatin1(update::olderVersionText).arg(config.webVersion, localVersion));
        // Both error cases return here instead of breaking, since the lines after the switch would
        // enable the Next button that ErrorMessage() has just disabled.
        return;
    case update::VersionResult::Invalid:
        ErrorMessage(QString::fromLatin1(update::configNotVerifiedText));
        return;
    }
    lblNO->show();
    cmdCancel->setFocus();
    cmdNEXT->setEnabled(true);
}

// Writes into the frame that is visible: lblPROGRESS during the version step, otherwise the label
// of the download step. With Next disabled the wizard cannot advance past the failure, and Cancel
// remains usable.
void vcUPDATECTL::ErrorMessage(const QString& text) {
    (currentStep == 1 ? lblPROGRESS : lblPROGRESSUPDATE)->setText(text);
    cmdNEXT->setEnabled(false);
}

} // namespace vantrel
