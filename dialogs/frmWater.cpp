/*
 * Lets the user enter a groundwater reading in one of seven forms and turns it into text.
 * returnWaterString runs the whole exchange: fillFrom parses the given text into a WaterEntry and
 * spreads it over the fields, the selected option decides which fields show, and OK gathers the
 * fields through entry() and builds the new text. Signals tie the parts together, so changes made
 * by code run the same handlers as the user's. result_ carries the text in and out.
 */
#include "dialogs/frmWater.h"
#include "dialogs/LongTextBoxes.h"

#include "core/FormUtils.h"
#include "core/Strings.h"
#include "core/Twips.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <vector>

namespace vantrel {

namespace {

using ui::q;
using ui::s;

// The index is the option number used throughout: in optMeasured, in WaterEntry::option and in the
// switch of optMeasured_Click. Reordering the captions alone would put them on the wrong options.
constexpr const char* captions[7] = {"Formatted (ATD + wait time)",
                                     "Not Encountered",
                                     "Not Measured",
                                     "Other (freeform)",
                                     "Formatted (Specific date)",
                                     "Formatted (ATD + date)",
                                     "Formatted (ATD + well level)"};

} // namespace

frmWater::frmWater(QWidget* parent) : QDialog(parent ? parent : QApplication::activeWindow()) {
    setWindowTitle("Groundwater Levels");
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
                   ~Qt::WindowContextHelpButtonHint);
    for (int i = 0; i < 7; ++i) {
        optMeasured[i] = new QRadioButton(captions[i], this);
        optMeasured[i]->setObjectName(QStringLiteral("optMeasured%1").arg(i));
    }
    auto text = [this](const char* name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        return box;
    };
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        return l;
    };
    txtATD = text("txtATD");
    Label4 = label("Label4");
    txtWait = text("txtWait");
    Label5 = label("Label5");
    txtTime = text("txtTime");
    lblDate2 = label("lblDate2");
    txtDate2 = text("txtDate2");
    lblStaticWell = label("lblStaticWell");
    txtDateLevel = text("txtDateLevel");
    lblDate = label("lblDate");
    txtDate = text("txtDate");
    txtOther = text("txtOther");
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdCancel->setAutoDefault(false);

    // The tab order of the design: the entry row of option 0 and the buttons first, then the
    // options, each followed by the fields that only it shows.
    const std::vector<QWidget*> order = {
        txtATD,         txtWait,        txtTime,        cmdOK,         cmdCancel,    optMeasured[0],
        optMeasured[1], optMeasured[2], optMeasured[3], txtOther,      txtDateLevel, txtDate,
        optMeasured[4], txtDate2,       optMeasured[5], optMeasured[6]};
    // Each call places one control behind another, so the pairs must be set from first to last for
    // the chain to come out as listed.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    for (int i = 0; i < 7; ++i)
        connect(optMeasured[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optMeasured_Click(i);
        });
    connect(txtATD, &QLineEdit::textChanged, this, [this] { txtATD_Change(); });
    connect(txtWait, &QLineEdit::textChanged, this, [this] { txtWait_Change(); });
    connect(txtTime, &QLineEdit::textChanged, this, [this] { txtTime_Change(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Runs last among the setup steps that use the controls, since it lays out every one created
    // above.
    Form_Load();
    liftTextLimits(this);
}

void frmWater::Form_Load() {
    general::ErrorSteps steps("Vantrel.frmWater.Form_Load");
    steps(10, [&] {
        // Two columns of options, one shared entry row below them, Cancel left of OK. Laid out
        // for the window system's font rather than placed in the design's twips: the fields an
        // option hides take no room, so each option's fields stand at the left of the row.
        auto* options = new QGridLayout;
        // Row of each option by index; options 1 to 3 go in the right column. Read downwards, the
        // left column holds 0, 5, 4, 6 and the right one 1, 2, 3.
        const int row[7] = {0, 0, 1, 2, 2, 1, 3};
        for (int i = 0; i < 7; ++i)
            options->addWidget(optMeasured[i], row[i], i >= 1 && i <= 3 ? 1 : 0);
        auto* entry = new QHBoxLayout;
        entry->setSpacing(4);
        for (QWidget* w : std::initializer_list<QWidget*>{txtATD, Label4, txtWait, Label5, txtTime,
                                                          lblDate2, txtDate2, lblStaticWell,
                                                          txtDateLevel, lblDate, txtDate, txtOther})
            entry->addWidget(w, qobject_cast<QLineEdit*>(w) && w != txtATD && w != txtWait &&
                                        w != txtDateLevel
                                    ? 1
                                    : 0);
        for (QLineEdit* depth : {txtATD, txtWait, txtDateLevel})
            depth->setFixedWidth(twips::toPixels(735));
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(cmdCancel);
        buttons->addWidget(cmdOK);
        auto* all = new QVBoxLayout(this);
        all->addLayout(options);
        all->addLayout(entry);
        all->addLayout(buttons);
        // The row keeps its height under the options that show nothing in it, and the window
        // its size whichever option is selected.
        entry->addStretch(0);
        entry->addStrut(txtATD->sizeHint().height());
        const QMargins m = all->contentsMargins();
        // The width comes from the options, with a floor of 5070 twips, and not from the whole
        // layout: no entry field is hidden yet, so the row would be measured with all of them side
        // by side.
        setFixedSize(std::max(options->sizeHint().width(), twips::toPixels(5070)) + m.left() +
                         m.right(),
                     all->sizeHint().height());
    });
    steps(20, [&] {
        const QString abbrev = q(modVantrel::unitLengthAbbrev);
        Label4->setText(abbrev + " ATD,");
        Label5->setText(abbrev + " after waiting");
        lblDate->setText(abbrev + " measured on");
        lblDate2->setText(abbrev + " on");
        // The text option 6 builds names the input unit, so its label does too.
        lblStaticWell->setText(q(modVantrel::unitLength) + " (static well level)");
    });
    // Centering needs the final size, so it follows the layout step.
    steps(30, [&] { FormUtils::CenterForm(this, 1); });
}

// Hides the whole entry row, then shows what the option needs; options 1 and 2 need nothing.
// Hidden fields keep their text, so switching back and forth loses no input.
void frmWater::optMeasured_Click(int index) {
    general::ErrorSteps steps("Vantrel.frmWater.optMeasured_Click");
    steps(10, [&] {
        for (QLineEdit* box :
             {txtATD, txtWait, txtTime, txtDate2, txtDateLevel, txtDate, txtOther}) {
            box->hide();
            box->setEnabled(false);
        }
        for (QLabel* l : {Label4, Label5, lblDate2, lblStaticWell, lblDate})
            l->hide();
        std::vector<QWidget*> shown;
        switch (index) {
        case 0:
            shown = {txtATD, Label4, txtWait, Label5, txtTime};
            break;
        case 3:
            shown = {txtOther};
            break;
        case 4:
            shown = {txtDateLevel, lblDate, txtDate};
            break;
        case 5:
            shown = {txtATD, Label4, txtWait, lblDate2, txtDate2};
            break;
        case 6:
            shown = {txtATD, Label4, txtWait, lblStaticWell};
            break;
        default:
            break;
        }
        for (QWidget* w : shown) {
            w->show();
            w->setEnabled(true);
        }
    });
}

int frmWater::selectedOption() const {
    for (int i = 0; i < 7; ++i)
        if (optMeasured[i]->isChecked())
            return i;
    // Before fillFrom has run no button is checked, and option 0 stands in.
    return 0;
}

// Typing a reading selects option 0, whose fields these are. Options 5 and 6 also use txtATD and
// txtWait, so with keepDateOptions they stay selected: typing "12" into txtATD under option 6
// changes nothing. Blank fields never switch the option.
void frmWater::levelTyped(bool keepDateOptions) {
    const bool typed = !Strings::trim(s(txtATD)).empty() || !Strings::trim(s(txtWait)).empty() ||
                       !Strings::trim(s(txtTime)).empty();
    if (!typed)
        return;
    if (keepDateOptions && (optMeasured[5]->isChecked() || optMeasured[6]->isChecked()))
        return;
    optMeasured[0]->setChecked(true);
}

void frmWater::txtATD_Change() {
    general::trap("Vantrel.frmWater.txtATD_Change", 10, [&] { levelTyped(true); });
}
void frmWater::txtWait_Change() {
    general::trap("Vantrel.frmWater.txtWait_Change", 10, [&] { levelTyped(true); });
}
// Of all options only 0 shows txtTime, so text in it selects that option even over 5 and 6.
void frmWater::txtTime_Change() {
    general::trap("Vantrel.frmWater.txtTime_Change", 10, [&] { levelTyped(false); });
}

// Takes all seven fields, including hidden ones that may hold text from another option; the option
// number tells which of them count.
WaterEntry frmWater::entry() const {
    WaterEntry e;
    e.option = selectedOption();
    e.txtATD = s(txtATD);
    e.txtWait = s(txtWait);
    e.txtTime = s(txtTime);
    e.txtDate2 = s(txtDate2);
    e.txtDateLevel = s(txtDateLevel);
    e.txtDate = s(txtDate);
    e.txtOther = s(txtOther);
    return e;
}

void frmWater::fillFrom(const QString& text) {
    general::ErrorSteps steps("Vantrel.frmWater.returnWaterString");
    // Stored before parsing, so that the given text is what comes back unless OK replaces it.
    result_ = text;
    steps(10, [&] {
        const WaterEntry e = readWaterString(text.toStdString(), modVantrel::unitLength);
        txtATD->setText(q(e.txtATD));
        txtWait->setText(q(e.txtWait));
        txtTime->setText(q(e.txtTime));
        txtDate2->setText(q(e.txtDate2));
        txtDateLevel->setText(q(e.txtDateLevel));
        txtDate->setText(q(e.txtDate));
        txtOther->setText(q(e.txtOther));
        // Selected last, so that it wins over what the change handlers chose while filling.
        const int option = e.option >= 0 && e.option < 7 ? e.option : 3;
        // Checking a button that is already checked emits no signal. Filling txtATD may already
        // have selected option 0, so the handler is then called directly to set up the row.
        if (optMeasured[option]->isChecked())
            optMeasured_Click(option);
        else
            optMeasured[option]->setChecked(true);
    });
    steps(20, [&] {
        // The first shown and enabled control in tab order takes the focus.
        QWidget* w = txtATD;
        do {
            // isHidden is asked because the dialog is not on screen yet and isVisible would be
            // false for every control. Under option 3 the first three fields are hidden, so cmdOK
            // takes the focus ahead of txtOther.
            if (!w->isHidden() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus();
                break;
            }
            // The focus chain is a ring, so coming back to txtATD means every control has been
            // tried.
            w = w->nextInFocusChain();
        } while (w && w != txtATD);
    });
}

void frmWater::cmdOK_Click() {
    general::trap("Vantrel.frmWater.cmdOK_Click", 10, [&] {
        // result_ changes only once the new text is complete; if building it fails, the dialog
        // still closes and the earlier text is returned.
        result_ = QString::fromStdString(buildWaterString(entry(), modVantrel::unitLength));
    });
    accept();
}

void frmWater::cmdCancel_Click() {
    reject();
}

QString frmWater::returnWaterString(const QString& text) {
    frmWater dialog;
    dialog.fillFrom(text);
    dialog.exec();
    // This is the class's own result(), which returns the text and hides QDialog's numeric result
    // code. Cancel and Esc leave result_ untouched, so the return value of exec() is not needed.
    return dialog.result();
}

} // namespace vantrel
