#pragma once
// The surface-elevation dialog "Surface Elevation": the elevation, the long length word of the
// input units and the datum, with Cancel and OK (the default). The text is that of
// ElevationString.h.
#include "dialogs/ValueDialogFrame.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vantrel {

class frmElevation : public ValueDialogFrame {
    Q_OBJECT
public:
    explicit frmElevation(QWidget* parent = nullptr);

    // Opens the dialog modally on an elevation text; returns the text OK built, else the given one.
    static QString returnElevationString(const QString& text);

    void fillFrom(const QString& text);

    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void comboElevType_Click() { typeListChosen(); }

    QLineEdit* txtElevation;
    QLabel* lblUnits;
    QComboBox* comboElevType;
    QPushButton* cmdCancel;
    QPushButton* cmdOK;
};

} // namespace vantrel
