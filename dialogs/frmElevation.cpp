/*
 * Splits an elevation text into a number and a datum for editing and joins them again on OK.
 * returnElevationString creates the dialog, calls fillFrom and then run. result_ holds the given
 * text from fillFrom on and is replaced in cmdOK_Click, so Cancel needs no restoring.
 */
#include "dialogs/frmElevation.h"
#include "dialogs/LongTextBoxes.h"

#include "core/general.h"
#include "core/modVantrel.h"
#include "dialogs/ElevationString.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vantrel {

frmElevation::frmElevation(QWidget* parent)
    : ValueDialogFrame("Surface Elevation", "frmElevation", parent) {
    txtElevation = named<QLineEdit>("txtElevation");
    txtElevation->setFixedWidth(80);
    lblUnits = named<QLabel>("lblUnits");
    comboElevType = named<QComboBox>("comboElevType");
    comboElevType->setMinimumWidth(160);
    cmdCancel = named<QPushButton>("cmdCancel", "Cancel");
    // Cancel does not take over the default role when it has the focus; Enter stays with OK.
    cmdCancel->setAutoDefault(false);
    cmdOK = named<QPushButton>("cmdOK", "OK");
    cmdOK->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(txtElevation, 0, 0);
    grid->addWidget(lblUnits, 0, 1);
    grid->addWidget(comboElevType, 0, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);
    grid->addLayout(buttons, 1, 0, 1, 3);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // OK first, so that it has the focus when the dialog opens.
    setTabOrder(cmdOK, txtElevation);
    setTabOrder(txtElevation, comboElevType);
    setTabOrder(comboElevType, cmdCancel);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // The unit label and the datum list are set up here, before fillFrom can put a text into the
    // same combo box.
    Form_Load();
    liftTextLimits(this);
}

void frmElevation::Form_Load() {
    general::ErrorSteps steps(source("Form_Load"));
    steps(10, [&] { lblUnits->setText(QString::fromStdString(modVantrel::unitLength)); });
    steps(20,
          [&] { setUpTypeBox(comboElevType, modVantrel::elevationTypes, "comboElevType_Click"); });
}

// There is no free-text row here: the editable datum box also takes a text that does not parse.
void frmElevation::fillFrom(const QString& text) {
    general::ErrorSteps steps(source("returnElevationString"));
    result_ = text;
    steps(10, [&] {
        const ElevationFields f = parseElevationString(text.toStdString(), modVantrel::unitLength);
        if (f.formatted) {
            txtElevation->setText(QString::fromStdString(f.elevation));
            comboElevType->setEditText(QString::fromStdString(f.datum));
        } else {
            // The whole unparsed text goes into the datum box, and the elevation is emptied so
            // that no number is joined to it unasked.
            txtElevation->clear();
            comboElevType->setEditText(text);
        }
    });
    // With the focus on OK, pressing Enter straight after opening accepts the values as shown.
    steps(20, [&] { cmdOK->setFocus(); });
}

void frmElevation::cmdOK_Click() {
    general::trap(source("cmdOK_Click"), 10, [&] {
        // The unit word is the one fillFrom parsed with, so a text built here is written in the
        // same unit that was read.
        result_ = QString::fromStdString(buildElevationString(
            txtElevation->text().toStdString(), comboElevType->currentText().toStdString(),
            modVantrel::unitLength));
    });
    accept();
}

// result_ is left untouched and still holds the text given to fillFrom.
void frmElevation::cmdCancel_Click() {
    reject();
}

QString frmElevation::returnElevationString(const QString& text) {
    frmElevation dialog;
    dialog.fillFrom(text);
    return dialog.run();
}

} // namespace vantrel
