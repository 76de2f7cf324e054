/*
 * Builds the header text dialog and carries one form through it. showForm() makes the dialog,
 * fill() copies the form into the boxes, the modal loop runs, and read() copies the editable
 * values back only after OK. Until then a change lives in the widgets alone, so leaving any other
 * way needs no undo. The font label doubles as the store of the chosen font: fill() sets it,
 * cmdFont_Click() changes it and read() returns it.
 */
#include "templateeditors/frmCustomHeader.h"

#include "core/FormUtils.h"
#include "core/general.h"
#include "templateeditors/FontChooser.h"
#include "templateeditors/NamedControl.h"
#include "templateeditors/TextBoxes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vantrel::templateeditors {

namespace {

// A frame of a default text, shown greyed and never read, over the current one.
QGroupBox* textFrame(QWidget* parent, const char* caption, QLineEdit* defaultBox,
                     QLineEdit* current) {
    auto* frame = new QGroupBox(caption, parent);
    auto* grid = new QGridLayout(frame);
    defaultBox->setParent(frame);
    current->setParent(frame);
    // Base is the background of a text box. Giving it the window's colour makes the box look
    // greyed while it stays enabled, so its text can still be selected and copied.
    QPalette grey = defaultBox->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    defaultBox->setPalette(grey);
    grid->addWidget(new QLabel("Default:", frame), 0, 0);
    grid->addWidget(defaultBox, 0, 1);
    grid->addWidget(new QLabel("Current:", frame), 1, 0);
    grid->addWidget(current, 1, 1);
    return frame;
}

} // namespace

frmCustomHeader::frmCustomHeader(QWidget* parent) : QDialog(parent) {
    setObjectName("frmCustomHeader");
    setWindowTitle("Modify Header Text");
    txtScreenDefault = named<QLineEdit>(this, "txtScreenDefault", "Text1");
    txtScreen = named<QLineEdit>(this, "txtScreen", "Text1");
    txtPrintedDefaultE = named<QLineEdit>(this, "txtPrintedDefaultE", "Text1");
    txtPrintedE = named<QLineEdit>(this, "txtPrintedE", "Text1");
    txtPrintedDefaultM = named<QLineEdit>(this, "txtPrintedDefaultM", "Text1");
    txtPrintedM = named<QLineEdit>(this, "txtPrintedM", "Text1");
    txtX = named<QLineEdit>(this, "txtX");
    txtY = named<QLineEdit>(this, "txtY");
    txtWidth = named<QLineEdit>(this, "txtWidth");
    const char* justifications[] = {"Left", "Center", "Right"};
    for (int i = 0; i < 3; ++i)
        optJustify[i] = named<QRadioButton>(this, QStringLiteral("optJustify%1").arg(i).toUtf8(),
                                            justifications[i]);
    lblFont = named<QLabel>(this, "lblFont", "Font");
    cmdFont = named<QPushButton>(this, "cmdFont", "...");
    cmdOK = named<QPushButton>(this, "cmdOK", "OK");
    // A QDialog's push buttons are auto-default, and Enter in a text box would press one of them.
    // With that off, Enter neither opens the font dialog nor closes the window.
    cmdFont->setAutoDefault(false);
    cmdOK->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel("Enter the desired text for both the screen and for printed output.", this));
    layout->addWidget(textFrame(this, "Screen Text", txtScreenDefault, txtScreen));
    layout->addWidget(
        textFrame(this, "Printed Text (English Units)", txtPrintedDefaultE, txtPrintedE));
    layout->addWidget(
        textFrame(this, "Printed Text (Metric Units)", txtPrintedDefaultM, txtPrintedM));

    auto* options = new QGroupBox("Options", this);
    auto* grid = new QGridLayout(options);
    grid->addWidget(new QLabel("X-Coord", options), 0, 0);
    grid->addWidget(txtX, 0, 1);
    grid->addWidget(new QLabel("Y-Coord", options), 1, 0);
    grid->addWidget(txtY, 1, 1);
    grid->addWidget(new QLabel("Width", options), 2, 0);
    grid->addWidget(txtWidth, 2, 1);
    for (int i = 0; i < 3; ++i)
        grid->addWidget(optJustify[i], i, 2);
    grid->addWidget(lblFont, 3, 0, 1, 2);
    grid->addWidget(cmdFont, 3, 2);
    layout->addWidget(options);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);
    // The window is held at the layout's size hint: the user cannot resize it, but it follows when
    // a larger font makes the label grow.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdFont, &QPushButton::clicked, this, [this] { cmdFont_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmCustomHeader::fill(const HeaderTextForm& form) {
    showText(txtScreenDefault, form.txtScreenDefault);
    showText(txtScreen, form.txtScreen);
    showText(txtPrintedDefaultE, form.txtPrintedDefaultE);
    showText(txtPrintedE, form.txtPrintedE);
    showText(txtPrintedDefaultM, form.txtPrintedDefaultM);
    showText(txtPrintedM, form.txtPrintedM);
    showText(txtX, form.txtX);
    showText(txtY, form.txtY);
    showText(txtWidth, form.txtWidth);
    // An index outside 0 to 2 selects the middle button: -1 or 3 both give Center. The buttons
    // share a parent, so checking one clears the others.
    optJustify[form.optJustify >= 0 && form.optJustify <= 2 ? form.optJustify : 1]->setChecked(
        true);
    lblFont->setFont(form.lblFont);
    lblFont->setText(form.lblFont.family());
}

// Copies back only what the user may change; the default texts in the form stay as they were.
// Coordinates and width go back as typed, with no check of the numbers.
void frmCustomHeader::read(HeaderTextForm& form) const {
    form.txtScreen = txtScreen->text();
    form.txtPrintedE = txtPrintedE->text();
    form.txtPrintedM = txtPrintedM->text();
    form.txtX = txtX->text();
    form.txtY = txtY->text();
    form.txtWidth = txtWidth->text();
    // fill() has checked one of the three, so when the first two are off the third is on.
    form.optJustify = optJustify[0]->isChecked() ? 0 : optJustify[1]->isChecked() ? 1 : 2;
    form.lblFont = lblFont->font();
}

void frmCustomHeader::cmdFont_Click() {
    general::ErrorSteps steps("Vantrel.frmCustomHeader.cmdFont_Click");
    // Only the name, the size and bold belong to a header font: italic goes neither in nor out.
    QFont offered = lblFont->font();
    offered.setItalic(false);
    QFont chosen = offered;
    bool ok = false;
    steps(10, [&] { ok = chooseFont(chosen, this); });
    // A cancelled choice leaves the label as it was, and with it the font read() returns.
    if (!ok)
        return;
    steps(20, [&] {
        // Starting from the label's own font keeps the attributes not copied here; an underline
        // picked in the dialog, say, is dropped.
        QFont font = lblFont->font();
        font.setFamily(chosen.family());
        font.setBold(chosen.bold());
        // pointSizeF() is -1 for a font sized in pixels. The size offered is then kept: 9 pt stays
        // 9 pt.
        font.setPointSizeF(chosen.pointSizeF() > 0 ? chosen.pointSizeF() : offered.pointSizeF());
        lblFont->setFont(font);
    });
    steps(30, [&] { lblFont->setText(lblFont->font().family()); });
}

void frmCustomHeader::cmdOK_Click() {
    general::trap("Vantrel.frmCustomHeader.cmdOK_Click", 10, [&] { accept(); });
}

bool frmCustomHeader::showForm(HeaderTextForm& form) {
    frmCustomHeader dialog;
    dialog.fill(form);
    // The user comes to change the caption: the first box the dialog reads takes the keys, not
    // the greyed default above it, whose text is never read.
    dialog.txtScreen->setFocus();
    // Sized after fill(), because the header font can change the label's height, and before the
    // window is placed.
    dialog.adjustSize();
    FormUtils::CenterForm(&dialog, 1);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Accepting only hides the dialog; its boxes live until this function returns, so they can
    // still be read.
    dialog.read(form);
    return true;
}

} // namespace vantrel::templateeditors
