#pragma once
// The groundwater dialog "Groundwater Levels": seven options, one shared entry row that shows
// the fields of the selected option only, Cancel and OK. The text it builds and reads is that of
// WaterString.h.
#include "dialogs/WaterString.h"

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vantrel {

class frmWater : public QDialog {
    Q_OBJECT
public:
    explicit frmWater(QWidget* parent = nullptr);

    // Opens the dialog modally on a groundwater text and returns the text OK built, or the given
    // text when the dialog was left any other way.
    static QString returnWaterString(const QString& text);

    // Fills the fields from the text and selects its option (the steps before the dialog shows).
    void fillFrom(const QString& text);
    const QString& result() const { return result_; }
    WaterEntry entry() const;
    int selectedOption() const;

    void Form_Load();
    void optMeasured_Click(int index);
    void txtATD_Change();
    void txtWait_Change();
    void txtTime_Change();
    void cmdOK_Click();
    void cmdCancel_Click();

    std::array<QRadioButton*, 7> optMeasured{};
    QLineEdit *txtATD, *txtWait, *txtTime, *txtDate2, *txtDateLevel, *txtDate, *txtOther;
    QLabel *Label4, *Label5, *lblDate2, *lblStaticWell, *lblDate;
    QPushButton *cmdCancel, *cmdOK;

private:
    void levelTyped(bool keepDateOptions);
    QString result_;
};

} // namespace vantrel
