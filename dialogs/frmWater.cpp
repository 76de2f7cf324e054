#include "dialogs/frmWater.h"

#include "core/FormUtils.h"
#include "core/Strings.h"
#include "core/Twips.h"
#include "core/general.h"
#include "core/modVantrel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

namespace vantrel {

namespace {

void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(twips::toPixels(left), twips::toPixels(top), twips::toPixels(width),
                   twips::toPixels(height));
}

QString q(const std::string& s) {
    return QString::fromStdString(s);
}
std::string s(const QLineEdit* box) {
    return box->text().toStdString();
}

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
    setFixedSize(twips::toPixels(5070), twips::toPixels(1980));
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
    Form_Load();
}

void frmWater::Form_Load() {
    general::ErrorSteps steps("Vantrel.frmWater.Form_Load");
    steps(10, [&] {
        // Two columns of options, one shared entry row below them, Cancel left of OK. The
        // heights are those of the window system's controls, not of the design's small font.
        const int left[7] = {120, 2580, 2580, 2580, 120, 120, 120};
        const int top[7] = {60, 60, 300, 540, 540, 300, 780};
        for (int i = 0; i < 7; ++i)
            place(optMeasured[i], left[i], top[i], 2415, 240);
        place(txtATD, 60, 1095, 735, 285);
        place(Label4, 825, 1095, 690, 285);
        place(txtWait, 1545, 1095, 735, 285);
        place(Label5, 2310, 1095, 1170, 285);
        place(txtTime, 3510, 1095, 1515, 285);
        place(lblDate2, 2310, 1095, 495, 285);
        place(txtDate2, 2850, 1095, 2175, 285);
        place(lblStaticWell, 2310, 1095, 2355, 285);
        place(txtDateLevel, 60, 1095, 735, 285);
        place(lblDate, 825, 1095, 1095, 285);
        place(txtDate, 2025, 1095, 3015, 285);
        place(txtOther, 60, 1095, 4245, 285);
        place(cmdCancel, 2910, 1440, 1035, 435);
        place(cmdOK, 3975, 1440, 1035, 435);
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
    steps(30, [&] { FormUtils::CenterForm(this, 1); });
}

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
    return 0;
}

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
void frmWater::txtTime_Change() {
    general::trap("Vantrel.frmWater.txtTime_Change", 10, [&] { levelTyped(false); });
}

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

void frmWater::open(const QString& text) {
    general::ErrorSteps steps("Vantrel.frmWater.returnWaterString");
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
        if (optMeasured[option]->isChecked())
            optMeasured_Click(option);
        else
            optMeasured[option]->setChecked(true);
    });
    steps(20, [&] {
        // The first shown and enabled control in tab order takes the focus.
        QWidget* w = txtATD;
        do {
            if (!w->isHidden() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus();
                break;
            }
            w = w->nextInFocusChain();
        } while (w && w != txtATD);
    });
}

void frmWater::cmdOK_Click() {
    general::trap("Vantrel.frmWater.cmdOK_Click", 10, [&] {
        result_ = QString::fromStdString(buildWaterString(entry(), modVantrel::unitLength));
    });
    accept();
}

void frmWater::cmdCancel_Click() {
    reject();
}

QString frmWater::returnWaterString(const QString& text) {
    frmWater dialog;
    dialog.open(text);
    dialog.exec();
    return dialog.result();
}

} // namespace vantrel
