/*
 * Builds the form for one sample with its laboratory values and converts between the controls and
 * the texts of a sample record. The constructor creates the frames group by group, lays them out
 * and lets Form_Load fill in the titles, units and lists. setproperties clears the form and then
 * fills it from a grid row's cells, while getproperties gathers the controls into a longer record,
 * so the two do not use the same index for the font size. The label position passes through the
 * positions table in both directions.
 */
#include "dialogs/frmSamples.h"

#include "core/general.h"
#include "core/modVantrel.h"
#include "dialogs/SymbolComboBox.h"
#include "document/frmDocument.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Messages.h"
#include "symbols/SymbolFile.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vantrel::dialogs {

namespace {

// One label position: the text that is both shown and stored, and the three letters by which a
// stored text is recognised.
struct Position {
    const char* text; // also the caption
    const char* prefix;
};

// The row number is the option number, and row 0 doubles as the fallback for unknown texts. Each
// prefix is the start of its own text, so a stored position reads back as the same option.
const Position positions[frmSamples::positionCount] = {
    {"Normal", "Nor"},
    {"Left 1/2", "Lef"},
    {"Right 1/2", "Rig"},
};

// Gives the configured title of a sample column, or the fallback when that title is empty. The
// index is not checked, so callers must stay within sampleColumnTitles.
QString title(std::size_t i, const char* fallback) {
    const std::string& t = modVantrel::sampleColumnTitles[i];
    return t.empty() ? QString::fromLatin1(fallback) : QString::fromStdString(t);
}

} // namespace

frmSamples::frmSamples(frmDocument& document)
    : RecordEditorBase(document, document.gridSamples, "frmSamples",
                       {"View Previous Sample", "View/Add Next Sample",
                        "Insert Sample Before Current", "Delete Current Sample",
                        "Revert to Existing Data", "Clear Form", "Return to Log"}) {
    setWindowTitle(QStringLiteral("Sample and Laboratory Data Input"));
    buildSamplerFrame();
    buildGeneralFrame();
    buildLabFrame();
    buildPositionFrame();
    buildRemarksFrame();
    layOutFrames();
    Form_Load();
}

void frmSamples::buildSamplerFrame() {
    Frame1 = new QGroupBox(QStringLiteral("Sampler Type"), this);
    comboSampler = new SymbolComboBox(Frame1);
    comboSampler->setObjectName(QStringLiteral("comboSampler"));
    (new QVBoxLayout(Frame1))->addWidget(comboSampler);
}

void frmSamples::buildGeneralFrame() {
    Frame2 = new QGroupBox(QStringLiteral("General Information"), this);
    Label1 = new QLabel(QStringLiteral("Top (feet)"), Frame2);
    txtTop = newLineEdit(Frame2, QStringLiteral("txtTop"));
    Label2 = new QLabel(QStringLiteral("Sample Length (inches)"), Frame2);
    txtLength = newLineEdit(Frame2, QStringLiteral("txtLength"));
    Label3 = new QLabel(QStringLiteral("Sample Designation"), Frame2);
    txtDesignation = newLineEdit(Frame2, QStringLiteral("txtDesignation"));
    Label4 = new QLabel(QStringLiteral("Blow Counts"), Frame2);
    txtBlows = newLineEdit(Frame2, QStringLiteral("txtBlows"));
    Label9 = new QLabel(QStringLiteral("Consistency"), Frame2);
    txtConsistency = newLineEdit(Frame2, QStringLiteral("txtConsistency"));
    auto* info = new QGridLayout(Frame2);
    int r = 0;
    for (auto [label, edit] : {std::pair<QLabel*, QLineEdit*>{Label1, txtTop},
                               {Label2, txtLength},
                               {Label3, txtDesignation},
                               {Label4, txtBlows},
                               {Label9, txtConsistency}}) {
        // Label and box share a row: r is raised only when the box is added, after the label has
        // used it.
        info->addWidget(label, r, 0);
        info->addWidget(edit, r++, 1);
    }
}

void frmSamples::buildLabFrame() {
    Frame3 = new QGroupBox(QStringLiteral("Laboratory Information"), this);
    auto* lab = new QGridLayout(Frame3);
    for (int i = 0; i < labCount; ++i) {
        // The text is a placeholder until Form_Load copies the grid's own heading.
        lblLab[i] = new QLabel(QStringLiteral("n/a"), Frame3);
        txtLab[i] = newLineEdit(Frame3, QStringLiteral("txtLab%1").arg(i));
        lab->addWidget(lblLab[i], i, 0);
        lab->addWidget(txtLab[i], i, 1);
    }
}

void frmSamples::buildPositionFrame() {
    Frame4 = new QGroupBox(QStringLiteral("Advanced Sample Positioning"), this);
    auto* position = new QGridLayout(Frame4);
    for (int i = 0; i < positionCount; ++i) {
        optPosition[i] = new QRadioButton(QString::fromLatin1(positions[i].text), Frame4);
        optPosition[i]->setObjectName(QStringLiteral("optPosition%1").arg(i));
        position->addWidget(optPosition[i], 0, i);
    }
    Label5 = new QLabel(QStringLiteral("Vertical Label Offset (log units)"), Frame4);
    txtOffset = newLineEdit(Frame4, QStringLiteral("txtOffset"));
    // The label spans the first two option columns, which puts the offset box under the third
    // option.
    position->addWidget(Label5, 1, 0, 1, 2);
    position->addWidget(txtOffset, 1, 2);
    // The buttons share one parent and exclude each other, so after this first choice exactly one
    // is checked and selectedPosition finds it.
    optPosition[0]->setChecked(true);
}

void frmSamples::buildRemarksFrame() {
    Frame5 = new QGroupBox(QStringLiteral("Remarks and Other Tests"), this);
    txtRemarks = new QPlainTextEdit(Frame5);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    // Lets Tab leave the box; otherwise it would insert a tab character into the remarks.
    txtRemarks->setTabChangesFocus(true);
    Label8 = new QLabel(QStringLiteral("Font Size Override"), Frame5);
    comboFontSize = newFontSizeBox(Frame5);
    auto* remarks = new QGridLayout(Frame5);
    remarks->addWidget(txtRemarks, 0, 0, 1, 2);
    remarks->addWidget(Label8, 1, 0, Qt::AlignRight);
    remarks->addWidget(comboFontSize, 1, 1);
    txtRemarks->setMinimumHeight(90);
}

// The sampler list on the left, the general information and positioning in the middle, the
// laboratory values and remarks on the right, the buttons below.
void frmSamples::layOutFrames() {
    QHBoxLayout* buttons = buttonRow();
    // Enter in any box moves on to the next sample.
    cmdNext->setDefault(true);

    auto* left = new QVBoxLayout;
    left->addWidget(Frame1, 1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(Frame2);
    middle->addWidget(Frame4);
    middle->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(Frame3);
    right->addWidget(Frame5, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(middle);
    columns->addLayout(right, 1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(columns, 1);
    main->addLayout(buttons);
    Frame1->setMinimumWidth(160);
    Frame3->setMinimumWidth(260);
}

void frmSamples::Form_Load() {
    general::ErrorSteps steps(source("Form_Load"));
    steps(10, [&] {
        // The laboratory titles as the document window's samples grid shows them.
        for (int i = 0; i < labCount; ++i)
            lblLab[i]->setText(QString::fromStdString(grid_->cellText(0, 7 + i)));
    });
    steps(20, [&] {
        // The indexes 2, 4 and 5 are also the places of designation, blow counts and consistency
        // in the record.
        Label3->setText(title(2, "Sample ID"));
        Label4->setText(title(4, "Blow Counts"));
        Label9->setText(title(5, "Consistency"));
    });
    steps(30, [&] { fillFontSizes(comboFontSize); });
    steps(40, [&] {
        // The "feet" and "inches" of the built labels give way to the abbreviations in use: the
        // top takes the length unit, the sample length the small one.
        Label1->setText("Top (" + lengthAbbrev() + ")");
        Label2->setText("Sample Length (" + smallAbbrev() + ")");
    });
    steps(50, [&] {
        comboSampler->fillFromSymbolFile(modVantrel::samplersFile, symbols::SymbolKind::Sampler);
    });
    steps(60, [&] { finishLayout(); });
}

const char* frmSamples::samplerChangedMessage() {
    return "The sampler types appear to have changed since saving the data.  Please check to "
           "make sure the correct sampler type is selected.";
}

// "Right 1/2" is cut to "Rig" and gives 2. "left 1/2" gives 0 because the case differs, and a text
// of one or two letters cannot equal a three-letter prefix, so it gives 0 as well.
int frmSamples::parseposition(const QString& text) {
    const QString first = text.length() > 2 ? text.left(3) : text;
    for (int i = 0; i < positionCount; ++i)
        if (first == QLatin1String(positions[i].prefix))
            return i;
    return 0;
}

QString frmSamples::parseposition(int option) {
    if (option < 0 || option >= positionCount)
        return QString();
    return QString::fromLatin1(positions[option].text);
}

int frmSamples::selectedPosition() const {
    for (int i = 0; i < positionCount; ++i)
        if (optPosition[i]->isChecked())
            return i;
    return 0;
}

// Sampler, consistency and font size are not touched here; setproperties overwrites all three
// after calling this.
void frmSamples::clearform() {
    general::ErrorSteps steps(source("clearform"));
    steps(10, [&] {
        for (QLineEdit* e : {txtTop, txtLength, txtDesignation, txtBlows})
            e->clear();
    });
    steps(20, [&] { optPosition[0]->setChecked(true); });
    steps(30, [&] {
        txtOffset->clear();
        txtRemarks->clear();
        for (QLineEdit* e : txtLab)
            e->clear();
    });
    steps(40, [&] {
        // Loading a record also clears the form first, possibly before it is shown, so the focus
        // moves only when the form is visible.
        if (isVisible())
            txtTop->setFocus();
    });
}

void frmSamples::setproperties(const std::vector<QString>& values) {
    general::ErrorSteps steps(source("setproperties"));
    steps(10, [&] { clearform(); });
    steps(20, [&] { txtTop->setText(value(values, 0)); });
    // Read outside the steps because both the check in step 30 and the selection in step 40 need
    // it.
    const QString sampler = value(values, 1);
    steps(30, [&] {
        // An empty type is a sample without a sampler and passes silently. For a type missing from
        // the list the user is told, but loading goes on and the stored text is still put into the
        // box.
        if (!sampler.isEmpty() && !comboSampler->hasExactItem(sampler))
            ui::Messages::show(samplerChangedMessage(), ui::MessageButtons::Ok,
                               ui::MessageIcon::None, {}, 0, this);
    });
    steps(40, [&] {
        // Only an item equal to the stored type (in any letter case) is selected; a mere prefix
        // keeps the stored type as it was.
        comboSampler->setText(sampler);
        comboSampler->setCurrentIndex(sampler.isEmpty() ? -1 : comboSampler->findItem(sampler));
    });
    steps(50, [&] {
        txtDesignation->setText(value(values, 2));
        txtLength->setText(value(values, 3));
        txtBlows->setText(value(values, 4));
        txtConsistency->setText(value(values, 5));
    });
    steps(60, [&] {
        // Values 6 to 12 go to boxes 0 to 6, mirroring the loop in getproperties.
        for (int i = 0; i < labCount; ++i)
            txtLab[i]->setText(value(values, 6 + i));
    });
    steps(70, [&] { txtRemarks->setPlainText(value(values, 13)); });
    // An empty or unknown position selects option 0, so such a sample is written back as "Normal".
    steps(80, [&] { optPosition[parseposition(value(values, 14))]->setChecked(true); });
    steps(90, [&] {
        txtOffset->setText(value(values, 15));
        // The font size comes from index 16 here because the grid row has no cells for the two
        // reserved values; getproperties puts it at 18. Its result can therefore not be passed
        // straight back to setproperties: index 16 would be empty and the font size lost.
        comboFontSize->setEditText(value(values, 16));
    });
}

std::vector<QString> frmSamples::getproperties() const {
    general::ErrorSteps steps(source("getproperties"));
    // All 19 texts start empty, so a place that is not assigned below stays an empty text.
    std::vector<QString> v(19);
    steps(10, [&] {
        // Only the top and the consistency are trimmed; the other texts go out exactly as typed.
        v[0] = txtTop->text().trimmed();
        v[1] = comboSampler->text();
        v[2] = txtDesignation->text();
        v[3] = txtLength->text();
        v[4] = txtBlows->text();
        v[5] = txtConsistency->text().trimmed();
        for (int i = 0; i < labCount; ++i)
            v[6 + i] = txtLab[i]->text();
        v[13] = txtRemarks->toPlainText();
        v[14] = parseposition(selectedPosition());
        v[15] = txtOffset->text();
        // 16 and 17 stay empty: they keep the font size at its place.
        v[18] = fontSizeValue(comboFontSize->currentText());
    });
    return v;
}

bool frmSamples::storesRecord() const {
    // An empty top does not hold a sample back, so a form left blank is stored as well.
    return true;
}

void frmSamples::storeRecord(int row) {
    document_.putsample(row);
}

void frmSamples::loadRecord(int row) {
    document_.sampleedit(row);
}

} // namespace vantrel::dialogs
