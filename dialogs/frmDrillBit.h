#pragma once
// The drill-bit dialog "Drill Bit Data": a formatted row (size, small unit word, bit type) and a
// free-text row, chosen by two option buttons, and OK. The text is that of DrillBitString.h.
#include "dialogs/ValueDialogFrame.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vantrel {

class frmDrillBit : public ValueDialogFrame {
    Q_OBJECT
public:
    explicit frmDrillBit(QWidget* parent = nullptr);

    // Opens the dialog modally on a drill-bit text; returns the text OK built, else the given one.
    static QString returnDrillBitString(const QString& text);

    // Fills the boxes from the text and selects the entry mode (the steps before the dialog shows).
    void fillFrom(const QString& text);

    void Form_Load();
    void optData_Click();
    void cmdOK_Click();
    void cmbBitType_Click() { typeListChosen(); }

    std::array<QRadioButton*, 2> optData{};
    QLineEdit* txtBitSize;
    QLabel* lblUnit;
    QComboBox* cmbBitType;
    QLineEdit* txtBitDescription;
    QPushButton* cmdOK;
};

} // namespace vantrel
