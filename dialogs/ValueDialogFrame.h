#pragma once
// The frame the drill-bit, surface-elevation and hammer dialogs share: the dialog keeps the
// header text it was opened on as its result, and only OK replaces it, so every other way out
// (Cancel, Esc, the close box) gives the text back unchanged. Each dialog's type box offers a
// global pick list followed by "Add/Edit List", which opens the choice-list editor.
#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QRadioButton;

namespace vantrel {

class ValueDialogFrame : public QDialog {
    Q_OBJECT
public:
    const QString& result() const { return result_; }

protected:
    ValueDialogFrame(const QString& title, std::string sourceName, QWidget* parent);

    // An editable type box with the global list's items as they stand, blank ones included,
    // and "Add/Edit List" last; choosing an item runs typeListChosen.
    void setUpTypeBox(QComboBox* box, std::vector<std::string>& list, const char* handler);
    // The list-choice handler: "Add/Edit List" opens the editor on the box's other items; after
    // any choice the global list becomes the box's items.
    void typeListChosen();

    // A control of the dialog under its design name.
    template <class Control, class... Args> Control* named(const char* name, Args&&... args) {
        auto* control = new Control(std::forward<Args>(args)..., this);
        control->setObjectName(name);
        return control;
    }
    // The two entry modes, formatted (0) and free text (1): option buttons without a caption,
    // named <name>0 and <name>1; selecting either runs `switched`.
    void setUpEntryModes(std::array<QRadioButton*, 2>& options, const char* name,
                         std::function<void()> switched);

    // Centres the dialog on the screen, runs it modally and returns the result.
    QString run();

    // "Vantrel.<window>.<procedure>", the source of the procedure's error reports.
    std::string source(const char* procedure) const;

    QString result_;

private:
    std::string name_;
    QComboBox* typeBox_ = nullptr;
    std::vector<std::string>* list_ = nullptr;
    std::string handler_;
    QString textBefore_;
};

} // namespace vantrel
