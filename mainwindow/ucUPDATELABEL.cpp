/*
 * Compares the program's version with the one in a downloaded configuration and shows the outcome
 * as a caption. checkForUpdates() starts the download and returns; its finished signal leads
 * through UserControl_AsyncReadComplete() to compareVersions(), which sets the text and, for a
 * newer web version, the icon. The caption label covers the control, so mouse events reach the
 * label first and an event filter turns them into the control's own Click and MouseMove signals.
 */
#include "mainwindow/ucUPDATELABEL.h"

#include "core/Twips.h"
#include "mainwindow/UpdateConfigFile.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>

namespace vantrel {

namespace {

// The configuration is a few lines; anything much longer is not it.
constexpr qint64 configMaxBytes = 64 * 1024;
// The gap between the icon and the caption.
constexpr int iconGapTwips = 25;

} // namespace

ucUPDATELABEL::ucUPDATELABEL(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ucUPDATELABEL"));
    // Without tracking, Qt reports moves only while a button is held, and the host could not react
    // to mere hovering. The label needs the same setting for itself.
    setMouseTracking(true);
    localVersion = update::localVersion();

    lblUpdate = new QLabel(QStringLiteral("Check for Updates"), this);
    lblUpdate->setObjectName(QStringLiteral("lblUpdate"));
    lblUpdate->setAlignment(Qt::AlignCenter);
    QFont font = lblUpdate->font();
    font.setBold(true);
    lblUpdate->setFont(font);
    QPalette palette = lblUpdate->palette();
    palette.setColor(QPalette::WindowText, QColor(128, 0, 0));
    lblUpdate->setPalette(palette);
    lblUpdate->setMouseTracking(true);
    lblUpdate->installEventFilter(this);

    imgInfo = new QLabel(this);
    imgInfo->setObjectName(QStringLiteral("imgInfo"));
    const int side = twips::toPixels(240);
    imgInfo->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    imgInfo->setGeometry(0, 0, side, side);
    imgInfo->hide();

    connect(&download_, &net::HttpsDownload::finished, this,
            &ucUPDATELABEL::UserControl_AsyncReadComplete);
}

bool ucUPDATELABEL::FontUnderline() const {
    return lblUpdate->font().underline();
}

void ucUPDATELABEL::setFontUnderline(bool underline) {
    QFont font = lblUpdate->font();
    font.setUnderline(underline);
    lblUpdate->setFont(font);
}

void ucUPDATELABEL::checkForUpdates() {
    if (ConfigFileURL.isEmpty())
        return;
    download_.start(QUrl(ConfigFileURL), configMaxBytes);
}

void ucUPDATELABEL::UserControl_AsyncReadComplete() {
    // A failed download, an unreadable configuration and one for another product all end in the
    // same caption; the reason is not shown.
    if (!download_.ok()) {
        ErrorMessage();
        return;
    }
    const update::ConfigReading reading = update::readConfigFile(download_.body());
    if (!reading.ok || !update::isOwnProduct(reading.file)) {
        ErrorMessage();
        return;
    }
    compareVersions(reading.file.webVersion);
}

void ucUPDATELABEL::compareVersions(const QString& webVersion) {
    switch (update::compareVersions(localVersion, webVersion)) {
    case update::VersionResult::Newer: {
        lblUpdate->setText(msgUpdate);
        // The label was as wide as the control until now. It has to shrink to its new text before
        // its width can be used for centring.
        lblUpdate->adjustSize();
        const int gap = twips::toPixels(iconGapTwips);
        // Centres icon and text as one group. With a control 200 wide, a text of 100, an icon of
        // 16 and a gap of 2, the text starts at 50 + 9 = 59 and the icon at 41, so the group runs
        // from 41 to 159.
        const int left = (width() - lblUpdate->width()) / 2 + (imgInfo->width() + gap) / 2;
        lblUpdate->move(left, 0);
        imgInfo->move(left - imgInfo->width() - gap, 0);
        imgInfo->show();
        break;
    }
    case update::VersionResult::Same:
        lblUpdate->setText(msgNoUpdate);
        break;
    case update::VersionResult::Older:
        lblUpdate->setText(QStringLiteral("Current version newer than web version."));
        break;
    case update::VersionResult::Different:
        // A version that merely differs gets the same caption as an equal one; the wizard is where
        // the two cases are told apart.
        lblUpdate->setText(msgNoUpdate);
        break;
    case update::VersionResult::Invalid:
        ErrorMessage();
        break;
    }
}

void ucUPDATELABEL::ErrorMessage() {
    lblUpdate->setText(msgNoConnection);
}

void ucUPDATELABEL::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    lblUpdate->setGeometry(0, 0, width(), height());
}

void ucUPDATELABEL::mouseMoveEvent(QMouseEvent* event) {
    event->accept(); // the host's background never sees a move over the label
    emit MouseMove();
}

bool ucUPDATELABEL::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblUpdate) {
        if (event->type() == QEvent::MouseMove) {
            emit MouseMove();
            // Consumed here, so the move does not travel on to the parent widgets and emit the
            // signal a second time.
            return true;
        }
        // A click counts on release and only inside the label, so the user can still back out by
        // dragging away before letting go.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            lblUpdate->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
            emit Click();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vantrel
