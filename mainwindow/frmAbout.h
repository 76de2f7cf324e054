#pragma once
// The About window: the program's name and version, shown modally over the main window.
#include <QDialog>

class QLabel;
class QPushButton;

namespace vantrel {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QPushButton* cmdOK = nullptr;

    // "Version 3.0.0"
    static QString versionText();
};

} // namespace vantrel
