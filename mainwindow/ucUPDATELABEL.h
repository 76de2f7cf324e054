#pragma once
// The update status label: a one-line control that checks in the background whether the maker
// offers a newer version and says so in its caption, with an information icon beside the text
// when there is one. The welcome screen holds one; a click on it opens the live-update wizard.
#include "platform/net/HttpsDownload.h"

#include <QWidget>

class QLabel;

namespace vantrel {

class ucUPDATELABEL : public QWidget {
    Q_OBJECT
public:
    explicit ucUPDATELABEL(QWidget* parent = nullptr);

    QLabel* lblUpdate = nullptr;
    QLabel* imgInfo = nullptr;

    bool FontUnderline() const;
    void setFontUnderline(bool underline);

    QString ConfigFileURL;
    QString msgUpdate = QStringLiteral("Update Available");
    QString msgNoUpdate = QStringLiteral("Current Version");
    QString msgNoConnection = QStringLiteral("Check for Update");

    // Starts a check when ConfigFileURL is set; the caption changes when it completes.
    void checkForUpdates();
    bool checking() const { return download_.running(); }

    // The program's own version; tests put others in its place.
    QString localVersion;

signals:
    void Click();
    void MouseMove();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UserControl_AsyncReadComplete();
    void compareVersions(const QString& webVersion);
    void ErrorMessage();

    net::HttpsDownload download_;
};

} // namespace vantrel
