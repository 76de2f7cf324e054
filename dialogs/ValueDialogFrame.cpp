/*
 * Carries the common behaviour of the value dialogs: window setup, the type box tied to a global
 * list, the two entry-mode buttons and the modal run. A choice in the type box goes through a zero
 * timer to typeListChosen, which works on the box and list that setUpTypeBox stored. That call
 * must therefore come before any choice, and the list must outlive the dialog.
 */
#include "dialogs/ValueDialogFrame.h"

#include "core/FormUtils.h"
#include "core/general.h"
#include "document/ChoiceList.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTimer>

namespace vantrel {

ValueDialogFrame::ValueDialogFrame(const QString& title, std::string sourceName, QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow()), name_(std::move(sourceName)) {
    setWindowTitle(title);
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
                   ~Qt::WindowContextHelpButtonHint);
}

std::string ValueDialogFrame::source(const char* procedure) const {
    return "Vantrel." + name_ + "." + procedure;
}

void ValueDialogFrame::setUpTypeBox(QComboBox* box, std::vector<std::string>& list,
                                    const char* handler) {
    typeBox_ = box;
    list_ = &list;
    handler_ = handler;
    box->setEditable(true);
    // Enter on a typed text must not add it as an item, since typeListChosen copies the box's
    // items into the global list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->clear();
    for (const std::string& item : list)
        box->addItem(QString::fromStdString(item));
    box->addItem(choiceList::addEditList);
    box->setCurrentIndex(-1);
    box->setEditText({});
    // Choosing "Add/Edit List" puts that caption into the edit field, so the last other text is
    // remembered here for the list editor. Connected after the filling above, whose changes are
    // not recorded.
    connect(box, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (text != choiceList::addEditList)
            textBefore_ = text;
    });
    connect(box, &QComboBox::activated, this, [this](int) {
        // Deferred: the list has to close before the editor opens over it.
        QTimer::singleShot(0, this, [this] { typeListChosen(); });
    });
}

void ValueDialogFrame::typeListChosen() {
    general::ErrorSteps steps(source(handler_.c_str()));
    steps(10, [&] { choiceList::edit(typeBox_, textBefore_); });
    steps(20, [&] { *list_ = choiceList::listOf(typeBox_); });
}

void ValueDialogFrame::setUpEntryModes(std::array<QRadioButton*, 2>& options, const char* name,
                                       std::function<void()> switched) {
    const char* roles[2] = {"Formatted entry", "Free text"};
    for (int i = 0; i < 2; ++i) {
        options[i] =
            named<QRadioButton>(QStringLiteral("%1%2").arg(name).arg(i).toUtf8().constData());
        options[i]->setAccessibleName(roles[i]);
        // Switching modes toggles both buttons; acting only on the one turned on runs `switched`
        // once.
        connect(options[i], &QRadioButton::toggled, this, [switched](bool on) {
            if (on)
                switched();
        });
    }
}

QString ValueDialogFrame::run() {
    // The size has to be settled first, as the centred position depends on it.
    adjustSize();
    FormUtils::CenterForm(this, 1);
    exec();
    return result_;
}

} // namespace vantrel
