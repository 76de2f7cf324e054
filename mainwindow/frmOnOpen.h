#pragma once
// The welcome screen: shown by the start-up sequence when no file was given on the command
// line. It offers a new log, the open dialog and the recent files, and shows through its update
// status label whether an update is available (a click opens the live-update wizard).
//
// Its result is the WelcomeChoiceCode in `choice`: 0 closed without a choice (Escape, the close
// box), 1 new log, 2 open dialog, 10 + i recent file i; negated when the box "Show this Screen
// at startup" was unchecked at the click. The box only sets the sign and is stored nowhere.
//
// Hover styles: a picture under the mouse gets a border, a recent-file label turns red, bold and
// underlined, the update label is underlined; only a move over the window's own background puts
// everything back to normal.
#include <QDialog>

#include <cstdint>

class QCheckBox;
class QLabel;

namespace vantrel {

class ucUPDATELABEL;

class frmOnOpen : public QDialog {
    Q_OBJECT
public:
    explicit frmOnOpen(QWidget* parent = nullptr);

    std::int16_t choice = 0;
    // Shows `text` in recent-file label `index` (0 to 4); other indexes are ignored.
    void addToList(const QString& text, std::int16_t index);

    QLabel* Label2 = nullptr;
    QLabel* picGraphic[2] = {};
    QLabel* lblMRU[5] = {};
    QLabel* lblGraphic[3] = {};
    QCheckBox* checkShow = nullptr;
    ucUPDATELABEL* ucUPDATELABEL1 = nullptr;

    void picGraphic_Click(int index);
    void lblMRU_Click(int index);
    void ucUPDATELABEL1_Click();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The steps of the constructor after the heading: the choices, then the box and the update
    // line below them.
    void buildChoices();
    void buildFooter();
    void Form_Load();
    void Form_MouseMove();
    void picGraphic_MouseMove(int index);
    void lblMRU_MouseMove(int index);
    void setLabelStyle(QLabel* label, bool hot);
    void choose(int code);
};

} // namespace vantrel
