/*
 * Edits the rows of a grid one record at a time in a modal dialog: the buttons move currentRow,
 * and loadRecord shows that row. Next, Previous and Done call store before they go on; Revert,
 * Reset, Insert and Delete do not. Data rows start at 1, and the moves keep currentRow from going
 * below that. Each click handler runs its steps through general::trap, under a source name made of
 * the form's name and the procedure.
 */
#include "dialogs/RecordEditorBase.h"

#include "core/FormUtils.h"
#include "core/Vb.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "document/frmDocument.h"
#include "platform/ui/Grid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace vantrel::dialogs {

RecordEditorBase::RecordEditorBase(frmDocument& document, ui::Grid* grid, std::string name,
                                   const Captions& captions)
    : QDialog(&document), document_(document), grid_(grid), name_(std::move(name)) {
    // Reads the member, because the parameter has already been moved from.
    setObjectName(QString::fromStdString(name_));
    // A fixed border with a close box, no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    // Takes the button pointer by reference, so each call below sets the member that buttonRow and
    // the handlers' connections use.
    auto make = [this](QPushButton*& button, const QString& caption, const char* objectName,
                       void (RecordEditorBase::*handler)()) {
        button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(objectName));
        button->setAutoDefault(false); // Enter presses only the default button, if any
        connect(button, &QPushButton::clicked, this, handler);
    };
    make(cmdPrevious, captions.previous, "cmdPrevious", &RecordEditorBase::cmdPrevious_Click);
    make(cmdNext, captions.next, "cmdNext", &RecordEditorBase::cmdNext_Click);
    make(cmdInsert, captions.insert, "cmdInsert", &RecordEditorBase::cmdInsert_Click);
    make(cmdDelete, captions.remove, "cmdDelete", &RecordEditorBase::cmdDelete_Click);
    make(cmdRevert, captions.revert, "cmdRevert", &RecordEditorBase::cmdRevert_Click);
    make(cmdReset, captions.reset, "cmdReset", &RecordEditorBase::cmdReset_Click);
    make(cmdDone, captions.done, "cmdDone", &RecordEditorBase::cmdDone_Click);
}

RecordEditorBase::~RecordEditorBase() = default;

void RecordEditorBase::showModal() {
    exec();
}

void RecordEditorBase::finishLayout() {
    // The fixed-size constraint ties the window to its layout's size hint. The layout must
    // therefore be in place before this call, and the size is settled before the form is centred.
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    FormUtils::CenterForm(this, 1);
}

// The row has no parent yet, so the caller must add it to a layout. The stretch pushes Done away
// from the other buttons.
QHBoxLayout* RecordEditorBase::buttonRow() {
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {cmdPrevious, cmdNext, cmdInsert, cmdDelete, cmdRevert, cmdReset})
        row->addWidget(b);
    row->addStretch(1);
    row->addWidget(cmdDone);
    return row;
}

QComboBox* RecordEditorBase::newFontSizeBox(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("comboFontSize"));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert); // a size typed is the layer's, not a list item
    return box;
}

QLineEdit* RecordEditorBase::newLineEdit(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// An index past the end gives an empty text, so a short list of values needs no check by the
// caller.
QString RecordEditorBase::value(const std::vector<QString>& values, std::size_t i) {
    return i < values.size() ? values[i] : QString();
}

std::string RecordEditorBase::source(const char* procedure) const {
    return "Vantrel." + name_ + "." + procedure;
}

template <class Steps> void RecordEditorBase::button(const char* procedure, Steps&& steps) {
    general::trap(source(procedure), 10, std::forward<Steps>(steps));
}

// When storesRecord says no, the grid row stays as it was and the calling handler still goes on.
void RecordEditorBase::store() {
    if (storesRecord())
        storeRecord(currentRow);
}

void RecordEditorBase::cmdNext_Click() {
    button("cmdNext_Click", [this] {
        store();
        currentRow += 1;
        // With 4 rows the last record is row 3; Next moves to 4 and adds that row first, so
        // loadRecord always has a row to read.
        if (currentRow > grid_->rows() - 1)
            grid_->insertRows(currentRow, 1);
        loadRecord(currentRow);
    });
}

void RecordEditorBase::cmdPrevious_Click() {
    button("cmdPrevious_Click", [this] {
        store();
        // On row 1 this stores the record and loads the same row again.
        currentRow = std::max(1, currentRow - 1);
        loadRecord(currentRow);
    });
}

void RecordEditorBase::cmdDone_Click() {
    button("cmdDone_Click", [this] {
        // An error thrown while storing skips accept, so the dialog is not closed by that click.
        store();
        accept();
    });
}

void RecordEditorBase::cmdRevert_Click() {
    // Loads the row again without storing, which drops what was typed since the last store.
    button("cmdRevert_Click", [this] { loadRecord(currentRow); });
}

void RecordEditorBase::cmdReset_Click() {
    // No store follows here; the boxes are written by the next Next, Previous or Done, if
    // storesRecord allows it.
    button("cmdReset_Click", [this] { clearform(); });
}

void RecordEditorBase::cmdInsert_Click() {
    button("cmdInsert_Click", [this] {
        // currentRow keeps its number, so the next store writes to the inserted row.
        grid_->insertRows(currentRow, 1);
        clearform();
    });
}

void RecordEditorBase::cmdDelete_Click() {
    button("cmdDelete_Click", [this] {
        grid_->deleteRows(currentRow, 1);
        // The editor always shows a row of the grid: deleting the only data row leaves an empty
        // one, and deleting the last row shows the one that is last now.
        if (grid_->rows() < 2)
            grid_->insertRows(1, 1);
        // Must follow the insertion above: with a single row left the upper bound would be 0,
        // below the lower one, which std::clamp does not allow. Deleting row 2 of 3 rows leaves 2,
        // so currentRow becomes 1.
        currentRow = std::clamp(currentRow, 1, grid_->rows() - 1);
        loadRecord(currentRow);
    });
}

void RecordEditorBase::fillFontSizes(QComboBox* box) {
    // Clearing first lets the box be filled again without doubled entries.
    box->clear();
    box->addItem(QStringLiteral("Default"));
    for (int size = 4; size <= 12; ++size)
        box->addItem(QString::number(size));
}

// Sizes outside the listed 4 to 12 pass as typed, such as "7.5" or "20"; an empty or non-numeric
// text becomes "Default".
QString RecordEditorBase::fontSizeValue(const QString& text) {
    if (text.isEmpty() || !vb::isNumeric(text.toStdString()))
        return QStringLiteral("Default");
    return text;
}

QString RecordEditorBase::lengthAbbrev() {
    // Read at each call, so a later change of units shows; the fallback serves while no unit is
    // set.
    const std::string& a = modVantrel::unitLengthAbbrev;
    return a.empty() ? QStringLiteral("ft") : QString::fromStdString(a);
}

QString RecordEditorBase::smallAbbrev() {
    const std::string& a = modVantrel::unitSmallAbbrev;
    return a.empty() ? QStringLiteral("in") : QString::fromStdString(a);
}

} // namespace vantrel::dialogs
