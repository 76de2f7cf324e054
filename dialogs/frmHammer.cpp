/*
 * Edits a hammer text either as weight, drop and type or as one free text. fillFrom chooses the
 * row by whether the text parses, optHammerEntry_Click enables that row's boxes and disables the
 * other's, and cmdOK_Click builds the new text from the boxes and the chosen mode.
 * returnHammerString runs these steps around one modal dialog, with result_ carrying the text from
 * start to end.
 */
#include "dialogs/frmHammer.h"
#include "dialogs/LongTextBoxes.h"

#include "core/Strings.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "dialogs/HammerString.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vantrel {

frmHammer::frmHammer(QWidget* parent) : ValueDialogFrame("Hammer Data", "frmHammer", parent) {
    setUpEntryModes(optHammerEntry, "optHammerEntry", [this] { optHammerEntry_Click(); });
    txtWeight = named<QLineEdit>("txtWeight");
    txtWeight->setFixedWidth(50);
    lblWeight = named<QLabel>("lblWeight");
    txtDrop = named<QLineEdit>("txtDrop");
    txtDrop->setFixedWidth(50);
    lblDrop = named<QLabel>("lblDrop");
    cmbHammerData = named<QComboBox>("cmbHammerData");
    cmbHammerData->setMinimumWidth(160);
    txtHammer = named<QLineEdit>("txtHammer");
    cmdOK = named<QPushButton>("cmdOK", "OK");
    // OK is no default button: Enter in a box does not close the dialog.
    cmdOK->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(optHammerEntry[0], 0, 0);
    grid->addWidget(txtWeight, 0, 1);
    grid->addWidget(lblWeight, 0, 2);
    grid->addWidget(txtDrop, 0, 3);
    grid->addWidget(lblDrop, 0, 4);
    grid->addWidget(cmbHammerData, 0, 5);
    grid->addWidget(optHammerEntry[1], 1, 0);
    grid->addWidget(txtHammer, 1, 1, 1, 5);
    grid->addWidget(cmdOK, 2, 5, Qt::AlignRight);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // Tabbing starts in the formatted boxes and reaches the option buttons after them, then the
    // free-text box and OK.
    setTabOrder(txtWeight, txtDrop);
    setTabOrder(txtDrop, cmbHammerData);
    setTabOrder(cmbHammerData, optHammerEntry[0]);
    setTabOrder(optHammerEntry[0], optHammerEntry[1]);
    setTabOrder(optHammerEntry[1], txtHammer);
    setTabOrder(txtHammer, cmdOK);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // The labels and the type box must exist before Form_Load fills them, and the type list must
    // be there before fillFrom sets its text.
    Form_Load();
    liftTextLimits(this);
}

void frmHammer::Form_Load() {
    general::ErrorSteps steps(source("Form_Load"));
    steps(10, [&] {
        lblWeight->setText(QString::fromStdString(modVantrel::unitWeightAbbrev));
        lblDrop->setText(QString::fromStdString(modVantrel::unitSmallAbbrev) + " drop");
    });
    steps(20, [&] { setUpTypeBox(cmbHammerData, modVantrel::hammerTypes, "cmbHammerData_Click"); });
}

// The free-text box and the three formatted boxes are always set to opposite states; what they
// contain is kept.
void frmHammer::optHammerEntry_Click() {
    general::trap(source("optHammerEntry_Click"), 10, [&] {
        const bool freeText = optHammerEntry[1]->isChecked();
        txtHammer->setEnabled(freeText);
        // The list type is spelled out because the boxes are of different classes and a bare brace
        // list would have no common type to deduce.
        for (QWidget* w : std::initializer_list<QWidget*>{txtWeight, txtDrop, cmbHammerData})
            w->setEnabled(!freeText);
    });
}

void frmHammer::fillFrom(const QString& text) {
    general::ErrorSteps steps(source("returnHammerString"));
    // Kept as given, spaces included, as the answer for a dialog that is closed without OK.
    result_ = text;
    HammerFields f;
    // Blank text skips the parser and opens the formatted row with the default fields, ready for a
    // new hammer.
    const bool blank = Strings::trim(text.toStdString()).empty();
    steps(10, [&] {
        if (!blank)
            f = parseHammerString(text.toStdString(), modVantrel::unitWeightAbbrev,
                                  modVantrel::unitSmallAbbrev);
    });
    steps(20, [&] {
        if (blank || f.formatted) {
            txtWeight->setText(QString::fromStdString(f.weight));
            txtDrop->setText(QString::fromStdString(f.drop));
            cmbHammerData->setEditText(QString::fromStdString(f.type));
            optHammerEntry[0]->setChecked(true);
        } else {
            // Text that does not parse is shown exactly as it came, so nothing of it is lost by
            // opening the dialog.
            txtHammer->setText(text);
            txtWeight->clear();
            txtDrop->clear();
            cmbHammerData->setEditText({});
            optHammerEntry[1]->setChecked(true);
        }
        // setChecked emits no toggled signal when the state does not change, so the boxes are
        // enabled or disabled here in either case.
        optHammerEntry_Click();
    });
    // This follows the enabling step because Qt ignores setFocus on a disabled widget. Free-text
    // mode puts the focus on its option button, not in the text box.
    steps(30, [&] {
        if (optHammerEntry[0]->isChecked())
            txtWeight->setFocus();
        else
            optHammerEntry[1]->setFocus();
    });
}

void frmHammer::cmdOK_Click() {
    general::trap(source("cmdOK_Click"), 10, [&] {
        HammerEntry e;
        // Both rows are copied whatever the mode; freeText tells buildHammerString which one the
        // user chose.
        e.freeText = optHammerEntry[1]->isChecked();
        e.weight = txtWeight->text().toStdString();
        e.drop = txtDrop->text().toStdString();
        e.type = cmbHammerData->currentText().toStdString();
        e.text = txtHammer->text().toStdString();
        result_ = QString::fromStdString(
            buildHammerString(e, modVantrel::unitWeightAbbrev, modVantrel::unitSmallAbbrev));
    });
    accept();
}

QString frmHammer::returnHammerString(const QString& text) {
    frmHammer dialog;
    dialog.fillFrom(text);
    return dialog.run();
}

} // namespace vantrel
