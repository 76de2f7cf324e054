/*
 * Builds the form for one soil layer and turns its controls into the eight texts of a layer record
 * and back. The constructor creates and arranges the frames, then runs Form_Load for the lists and
 * unit labels. setproperties spreads a record over the controls and getproperties collects it
 * again, both by way of the boundaries table, whose row number is the option number. Choosing a
 * boundary type or editing the top runs a handler that can rewrite the description, so
 * setproperties has to fill the controls in a fixed order. storedColour_ and shownColour_ carry
 * the colour from loading to storing.
 */
#include "dialogs/frmLayers.h"

#include "core/Vb.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "dialogs/ColorPicker.h"
#include "dialogs/SymbolComboBox.h"
#include "document/frmDocument.h"
#include "symbols/HatchType.h"
#include "symbols/SymbolFile.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vantrel::dialogs {

namespace {

// One boundary option: the radio button's caption, the text written into a record, and one or two
// prefixes that lead a record text back to the option. An unused second prefix is null and is
// skipped when reading.
struct Boundary {
    const char* caption;
    const char* text;
    const char* prefixes[2]; // the first four letters a record text is read by
};

// The row order is tied to the form's constants: row 3 must stay the thin layer and row 6 the
// bottom of boring, since optBoundary_Click and getproperties compare option numbers with
// thinLayer and bottomOfBoring. Each text begins with a prefix of its own row, so a written record
// reads back as the same option. "Brac" and "Arro" accept a second wording for rows 3 and 4.
const Boundary boundaries[frmLayers::boundaryCount] = {
    {"Known (---)", "Known (-----)", {"Know", nullptr}},
    {"Inferred (-  -)", "Inferred (-- --)", {"Infe", nullptr}},
    {"Queried (-- ? --)", "Queried (--?--)", {"Quer", nullptr}},
    {"Thin Layer (Bracketed)", "Thin Layer (Bracket)", {"Thin", "Brac"}},
    {"Minor Change (Arrow)", "Minor Change (Arrow)", {"Mino", "Arro"}},
    {"No Boundary Designation", "None", {"None", nullptr}},
    {"Bottom of Boring (---)", "Bottom (-----)", {"Bott", nullptr}},
    {"Tick at left (no line)", "Tick", {"Tick", nullptr}},
};

} // namespace

frmLayers::frmLayers(frmDocument& document)
    : RecordEditorBase(document, document.gridLayers, "frmLayers",
                       {"View Previous Layer", "View/Add Next Layer", "Insert Layer Before Current",
                        "Delete Current Layer", "Revert to Existing Data", "Clear Form",
                        "Return to Log"}) {
    setWindowTitle(QStringLiteral("Soil Layer Input"));
    buildDepthFrame();
    buildBoundaryFrame();
    buildMaterialFrame();
    buildConsistencyFrame();
    buildDescriptionFrame();
    layOutFrames();
    orderFocus();

    connect(txtTop, &QLineEdit::textChanged, this, [this] { txtTop_Change(); });

    // The toggled signals are already connected, so this runs optBoundary_Click(0). The buttons
    // share one parent and therefore exclude each other, which leaves exactly one checked from
    // here on.
    optBoundary[0]->setChecked(true);
    txtBottom->setEnabled(false);
    lblBottom->setEnabled(false);
    Form_Load();
}

void frmLayers::buildDepthFrame() {
    Frame3 = new QGroupBox(QStringLiteral("Layer Depth(s)"), this);
    Label1 = new QLabel(QStringLiteral("Top of Layer (ft)"), Frame3);
    txtTop = newLineEdit(Frame3, QStringLiteral("txtTop"));
    lblBottom = new QLabel(QStringLiteral("Bracket Bottom (ft)"), Frame3);
    txtBottom = newLineEdit(Frame3, QStringLiteral("txtBottom"));
    auto* depths = new QGridLayout(Frame3);
    depths->addWidget(Label1, 0, 0);
    depths->addWidget(txtTop, 0, 1);
    depths->addWidget(lblBottom, 1, 0);
    depths->addWidget(txtBottom, 1, 1);
}

void frmLayers::buildBoundaryFrame() {
    Frame1 = new QGroupBox(QStringLiteral("Boundary Type"), this);
    auto* options = new QVBoxLayout(Frame1);
    for (int i = 0; i < boundaryCount; ++i) {
        optBoundary[i] = new QRadioButton(boundaryCaption(i), Frame1);
        optBoundary[i]->setObjectName(QStringLiteral("optBoundary%1").arg(i));
        options->addWidget(optBoundary[i]);
        // Switching options fires toggled twice, once for the button going off and once for the
        // one coming on; only the second counts. The signal also comes when code calls setChecked,
        // which is how setproperties reaches optBoundary_Click.
        connect(optBoundary[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optBoundary_Click(i);
        });
    }
}

void frmLayers::buildMaterialFrame() {
    frameMaterial = new QGroupBox(QStringLiteral("Material Type"), this);
    Label2 = new QLabel(QStringLiteral("Type symbol(s), or choose one from the list below."),
                        frameMaterial);
    Label2->setWordWrap(true);
    comboUSCS = new SymbolComboBox(frameMaterial);
    comboUSCS->setObjectName(QStringLiteral("comboUSCS"));
    auto* material = new QVBoxLayout(frameMaterial);
    material->addWidget(Label2);
    material->addWidget(comboUSCS, 1);
}

void frmLayers::buildConsistencyFrame() {
    Frame5 = new QGroupBox(QStringLiteral("Consistency and Color"), this);
    txtConsistency = newLineEdit(Frame5, QStringLiteral("txtConsistency"));
    ColorPicker1 = new ColorPicker(Frame5);
    ColorPicker1->setObjectName(QStringLiteral("ColorPicker1"));
    Label5 = new QLabel(QStringLiteral("This description will print in the \"Consistency\" column "
                                       "(if selected for printing) at the top of each layer.  The "
                                       "color will apply to the hatch printed.  If white, the "
                                       "default colors will be used."),
                        Frame5);
    Label5->setWordWrap(true);
    // The size is taken relative to the label's own font, so a 10 point font gives 8.5 points
    // here.
    QFont small = Label5->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    Label5->setFont(small);
    auto* consistency = new QGridLayout(Frame5);
    consistency->addWidget(txtConsistency, 0, 0);
    consistency->addWidget(ColorPicker1, 0, 1);
    consistency->addWidget(Label5, 1, 0, 1, 2);
}

void frmLayers::buildDescriptionFrame() {
    Frame4 = new QGroupBox(QStringLiteral("Material Description"), this);
    txtDescription = new QPlainTextEdit(Frame4);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    // Without this, Tab would insert a tab character into the text instead of moving on to the
    // font size box.
    txtDescription->setTabChangesFocus(true);
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Label4 = new QLabel(QStringLiteral("Font Size Override"), Frame4);
    comboFontSize = newFontSizeBox(Frame4);
    auto* description = new QGridLayout(Frame4);
    description->addWidget(txtDescription, 0, 0, 1, 2);
    description->addWidget(Label4, 1, 0, Qt::AlignRight);
    description->addWidget(comboFontSize, 1, 1);
}

// Depths and boundary types on the left, the material list in the middle, consistency and
// description on the right, the buttons below.
void frmLayers::layOutFrames() {
    QHBoxLayout* buttons = buttonRow();

    auto* left = new QVBoxLayout;
    left->addWidget(Frame3);
    left->addWidget(Frame1);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(Frame5);
    right->addWidget(Frame4, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(frameMaterial);
    columns->addLayout(right, 1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(columns, 1);
    main->addLayout(buttons);
    frameMaterial->setMinimumWidth(180);
    Frame4->setMinimumWidth(300);
    txtDescription->setMinimumHeight(140);
}

// Tab runs down the depths, into the material, through the boundary types and on to the texts.
void frmLayers::orderFocus() {
    // Each call places its second widget after its first, so the calls run front to back, each
    // starting where the one before ended; previous carries that end through the option buttons.
    QWidget::setTabOrder(txtTop, txtBottom);
    QWidget::setTabOrder(txtBottom, comboUSCS->lineEdit());
    QWidget* previous = comboUSCS->lineEdit();
    for (QRadioButton* option : optBoundary) {
        QWidget::setTabOrder(previous, option);
        previous = option;
    }
    QWidget::setTabOrder(previous, txtConsistency);
    QWidget::setTabOrder(txtConsistency, txtDescription);
    QWidget::setTabOrder(txtDescription, comboFontSize);
    QWidget::setTabOrder(comboFontSize, cmdNext);
}

void frmLayers::Form_Load() {
    general::ErrorSteps steps(source("Form_Load"));
    steps(10, [&] {
        comboUSCS->fillFromSymbolFile(modVantrel::materialsFile, symbols::SymbolKind::Material);
    });
    steps(20, [&] { fillFontSizes(comboFontSize); });
    steps(30, [&] {
        // Replaces the "(ft)" the label was built with by the unit that lengthAbbrev() returns;
        // the bottom label follows suit.
        Label1->setText("Top of Layer (" + lengthAbbrev() + ")");
        lblBottom->setText("Bracket Bottom (" + lengthAbbrev() + ")");
    });
    steps(40, [&] { finishLayout(); });
}

// Compares the first four letters with the prefixes, row by row. "Bottom (-----)" gives "Bott" and
// so 6, "Bracket" gives "Brac" and so 3, while "bottom" or a text of fewer than four letters
// matches no prefix and ends at 0.
int frmLayers::parseboundarytype(const QString& text) {
    const QString first = text.left(4);
    if (first.isEmpty())
        return 0;
    for (int i = 0; i < boundaryCount; ++i)
        for (const char* prefix : boundaries[i].prefixes)
            if (prefix && first == QLatin1String(prefix))
                return i;
    return 0;
}

QString frmLayers::parseboundarytype(int option) {
    if (option < 0 || option >= boundaryCount)
        return QString();
    return QString::fromLatin1(boundaries[option].text);
}

QString frmLayers::boundaryCaption(int option) {
    if (option < 0 || option >= boundaryCount)
        return QString();
    return QString::fromLatin1(boundaries[option].caption);
}

// The top goes in as it is given. "25" with an empty unitLength becomes "Bottom of Boring at 25
// feet bgs"; with "meters" as the unit word it reads "Bottom of Boring at 25 meters bgs".
QString frmLayers::bottomOfBoringText(const QString& top) {
    // The depth unit's word, so that a metric log does not read "feet".
    const std::string& word = modVantrel::unitLength;
    const QString unit = word.empty() ? QStringLiteral("feet") : QString::fromStdString(word);
    return "Bottom of Boring at " + top + " " + unit + " bgs";
}

int frmLayers::selectedBoundary() const {
    for (int i = 0; i < boundaryCount; ++i)
        if (optBoundary[i]->isChecked())
            return i;
    return 0;
}

void frmLayers::clearform() {
    general::ErrorSteps steps(source("clearform"));
    // The option is reset before the top is cleared: clearing txtTop fires txtTop_Change, which
    // would write a new description if bottom of boring were still checked.
    steps(10, [&] { optBoundary[0]->setChecked(true); });
    steps(20, [&] {
        txtTop->clear();
        txtBottom->clear();
        txtDescription->clear();
        // With no stored text left, getproperties writes the picker's number instead of the form
        // the last record used.
        storedColour_.clear();
    });
    steps(30, [&] {
        // setproperties also comes through here, possibly while the form is hidden, so the focus
        // moves only when the form is on screen.
        if (isVisible())
            txtTop->setFocus();
    });
}

void frmLayers::setproperties(const std::vector<QString>& values) {
    general::ErrorSteps steps(source("setproperties"));
    steps(10, [&] { clearform(); });
    steps(20, [&] { txtTop->setText(value(values, 0).trimmed()); });
    steps(30, [&] { txtBottom->setText(value(values, 2).trimmed()); });
    // Must come before the material and the description are filled. For a bottom-of-boring record
    // this runs optBoundary_Click, which empties the material and writes the standard description;
    // steps 50 and 60 then put the stored texts in their place. In the reverse order a description
    // edited by hand would be lost on loading.
    steps(40, [&] { optBoundary[parseboundarytype(value(values, 1))]->setChecked(true); });
    steps(50, [&] {
        // The stored material stays as it was unless the list holds it (in any letter case):
        // a prefix alone must not turn a stored "CL" into "CL-ML".
        const QString material = value(values, 3);
        comboUSCS->setText(material);
        comboUSCS->setCurrentIndex(material.isEmpty() ? -1 : comboUSCS->findItem(material));
    });
    steps(60, [&] { txtDescription->setPlainText(value(values, 5).trimmed()); });
    steps(70, [&] { comboFontSize->setEditText(value(values, 6)); });
    steps(80, [&] { txtConsistency->setText(value(values, 4)); });
    steps(90, [&] {
        // Read as the drawing of the layer reads it, in any of its forms ("#000000", "red",
        // "&H000000&"); a text that gives no colour shows none.
        storedColour_ = value(values, 7);
        const std::optional<long> colour = symbols::layerColorNumber(storedColour_.toStdString());
        ColorPicker1->setValue(static_cast<std::int32_t>(colour.value_or(16777215)));
        // Read back from the picker, not copied from the number passed in, so that getproperties
        // later compares two values the picker itself reported.
        shownColour_ = ColorPicker1->value();
    });
}

std::vector<QString> frmLayers::getproperties() const {
    general::ErrorSteps steps(source("getproperties"));
    std::vector<QString> v(8);
    steps(10, [&] { v[0] = txtTop->text().trimmed(); });
    steps(20, [&] { v[1] = parseboundarytype(selectedBoundary()); });
    // With a top of 5 and a bottom of 3, a thin layer is stored with bottom 5; a bottom of 8 stays
    // 8. The other boundary types store whatever txtBottom holds, even while the box is disabled.
    steps(30, [&] {
        v[2] = txtBottom->text().trimmed();
        // A thin layer without a bottom below its top gets the top as its bottom.
        if (selectedBoundary() == thinLayer &&
            vb::val(v[0].toStdString()) > vb::val(v[2].toStdString()))
            v[2] = v[0];
    });
    // Stored untrimmed, whereas setproperties trims on loading, so blanks around the text last
    // only until the layer is loaded again.
    steps(40, [&] { v[5] = txtDescription->toPlainText(); });
    steps(50, [&] { v[6] = fontSizeValue(comboFontSize->currentText()); });
    steps(60, [&] { v[4] = txtConsistency->text(); });
    steps(70, [&] {
        // A colour the user did not change keeps the form the file gave it.
        const bool unchanged = !storedColour_.isEmpty() && ColorPicker1->value() == shownColour_;
        // A record that came with "red" returns "red" as long as the picker still reports the same
        // value. After another choice, or when the stored text was empty, the decimal number is
        // written.
        v[7] = unchanged ? storedColour_ : QString::number(ColorPicker1->value());
    });
    steps(80, [&] { v[3] = comboUSCS->text(); });
    return v;
}

void frmLayers::optBoundary_Click(int index) {
    general::ErrorSteps steps(source("optBoundary_Click"));
    steps(10, [&] {
        // Disabling the box does not erase it, so a bottom typed earlier reappears when the thin
        // layer is chosen again.
        txtBottom->setEnabled(index == thinLayer);
        lblBottom->setEnabled(index == thinLayer);
    });
    // The material and description that stood here are not kept; moving on to another option does
    // not bring them back.
    if (index == bottomOfBoring)
        steps(20, [&] {
            comboUSCS->setText(QString());
            comboUSCS->setCurrentIndex(-1);
            txtDescription->setPlainText(bottomOfBoringText(txtTop->text()));
        });
}

// Runs on each change of the text, also one made by code. While bottom of boring is checked, it
// rebuilds the whole description from the new top and so replaces any wording typed there by hand.
void frmLayers::txtTop_Change() {
    general::trap(source("txtTop_Change"), 10, [&] {
        if (optBoundary[bottomOfBoring]->isChecked())
            txtDescription->setPlainText(bottomOfBoringText(txtTop->text()));
    });
}

bool frmLayers::storesRecord() const {
    return !txtTop->text().isEmpty();
}

void frmLayers::storeRecord(int row) {
    document_.putlayer(row);
}

void frmLayers::loadRecord(int row) {
    document_.layeredit(row);
}

} // namespace vantrel::dialogs
