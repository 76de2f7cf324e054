/*
 * Turns a drill-bit text into boxes and back again. returnDrillBitString builds the dialog, lets
 * fillFrom parse the text into one of the two rows, and returns what run gives. While the dialog
 * is open, optData_Click keeps one row usable and the other disabled. cmdOK_Click joins the boxes
 * into a new text in result_, which until then holds the text as given.
 */
#include "dialogs/frmDrillBit.h"
#include "dialogs/LongTextBoxes.h"

#include "core/Strings.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "dialogs/DrillBitString.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vantrel {

frmDrillBit::frmDrillBit(QWidget* parent)
    : ValueDialogFrame("Drill Bit Data", "frmDrillBit", parent) {
    setUpEntryModes(optData, "optData", [this] { optData_Click(); });
    txtBitSize = named<QLineEdit>("txtBitSize");
    txtBitSize->setFixedWidth(60);
    lblUnit = named<QLabel>("lblUnit");
    cmbBitType = named<QComboBox>("cmbBitType");
    cmbBitType->setMinimumWidth(180);
    txtBitDescription = named<QLineEdit>("txtBitDescription");
    cmdOK = named<QPushButton>("cmdOK", "OK");
    // OK is no default button: Enter in a box does not close the dialog.
    cmdOK->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(optData[0], 0, 0);
    grid->addWidget(txtBitSize, 0, 1);
    grid->addWidget(lblUnit, 0, 2);
    grid->addWidget(cmbBitType, 0, 3);
    grid->addWidget(optData[1], 1, 0);
    grid->addWidget(txtBitDescription, 1, 1, 1, 3);
    grid->addWidget(cmdOK, 2, 3, Qt::AlignRight);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // The tab chain differs from the layout: both option buttons, then the free-text box, then
    // size and type, and OK last.
    setTabOrder(optData[0], optData[1]);
    setTabOrder(optData[1], txtBitDescription);
    setTabOrder(txtBitDescription, txtBitSize);
    setTabOrder(txtBitSize, cmbBitType);
    setTabOrder(cmbBitType, cmdOK);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Form_Load writes to the label and boxes made above, so it has to follow their creation.
    Form_Load();
    liftTextLimits(this);
}

void frmDrillBit::Form_Load() {
    general::ErrorSteps steps(source("Form_Load"));
    steps(10, [&] { optData[0]->setChecked(true); });
    steps(20, [&] { lblUnit->setText(QString::fromStdString(modVantrel::unitSmall)); });
    steps(30, [&] { setUpTypeBox(cmbBitType, modVantrel::bitTypes, "cmbBitType_Click"); });
}

// Disabling a box does not clear it, so switching modes to and fro keeps what was typed in both
// rows.
void frmDrillBit::optData_Click() {
    general::trap(source("optData_Click"), 10, [&] {
        const bool formatted = optData[0]->isChecked();
        txtBitSize->setEnabled(formatted);
        cmbBitType->setEnabled(formatted);
        txtBitDescription->setEnabled(!formatted);
    });
}

// result_ takes the text unchanged before any parsing, so a dialog closed without OK still has the
// caller's text to return.
void frmDrillBit::fillFrom(const QString& text) {
    general::ErrorSteps steps(source("returnDrillBitString"));
    result_ = text;
    DrillBitFields f;
    // Blank text, such as three spaces, is not parsed: f keeps its defaults and the formatted row
    // is offered for a new entry.
    const bool blank = Strings::trim(text.toStdString()).empty();
    steps(10, [&] {
        if (!blank)
            f = parseDrillBitString(text.toStdString(), modVantrel::unitSmall,
                                    modVantrel::unitSmallAbbrev);
    });
    steps(20, [&] {
        if (blank || f.formatted) {
            txtBitSize->setText(QString::fromStdString(f.size));
            cmbBitType->setEditText(QString::fromStdString(f.type));
            optData[0]->setChecked(true);
        } else {
            // A text the parser does not recognise goes whole and untrimmed into the free-text
            // box, and the formatted boxes are emptied so that no parts of another text stay
            // there.
            txtBitDescription->setText(text);
            txtBitSize->clear();
            cmbBitType->setEditText({});
            optData[1]->setChecked(true);
        }
        // Checking a button that is already checked emits no toggled signal, so the enabled states
        // are set by a direct call.
        optData_Click();
    });
}

void frmDrillBit::cmdOK_Click() {
    general::trap(source("cmdOK_Click"), 10, [&] {
        DrillBitEntry e;
        // The checked button travels with the fields of both rows, because disabled boxes may
        // still hold text.
        e.freeText = optData[1]->isChecked();
        e.size = txtBitSize->text().toStdString();
        e.type = cmbBitType->currentText().toStdString();
        e.description = txtBitDescription->text().toStdString();
        result_ = QString::fromStdString(buildDrillBitString(e, modVantrel::unitSmall));
    });
    accept();
}

QString frmDrillBit::returnDrillBitString(const QString& text) {
    frmDrillBit dialog;
    dialog.fillFrom(text);
    return dialog.run();
}

} // namespace vantrel
