#pragma once
// The hammer dialog "Hammer Data": a formatted row (weight, drop, hammer type) and a free-text
// row, chosen by two option buttons, and OK. The text is that of HammerString.h.
#include "dialogs/ValueDialogFrame.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vantrel {

class frmHammer : public ValueDialogFrame {
    Q_OBJECT
public:
    explicit frmHammer(QWidget* parent = nullptr);

    // Opens the dialog modally on a hammer text; returns the text OK built, else the given one.
    static QString returnHammerString(const QString& text);

    void fillFrom(const QString& text);

    void Form_Load();
    void optHammerEntry_Click();
    void cmdOK_Click();
    void cmbHammerData_Click() { typeListChosen(); }

    std::array<QRadioButton*, 2> optHammerEntry{};
    QLineEdit* txtWeight;
    QLabel* lblWeight;
    QLineEdit* txtDrop;
    QLabel* lblDrop;
    QComboBox* cmbHammerData;
    QLineEdit* txtHammer;
    QPushButton* cmdOK;
};

} // namespace vantrel
