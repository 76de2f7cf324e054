/*
 * Stacks a line edit over an open list and keeps the two in step. Choosing a row, by click or
 * through setCurrentIndex, copies its text into the edit, while setText leaves the list's
 * selection as it was. The edit's key releases pass through the event filter to keyReleased, which
 * looks up a completion and selects it in the list. Items are kept sorted as they are added, so
 * the first match found is also the first in order.
 */
#include "dialogs/SymbolComboBox.h"

#include "core/general.h"
#include "symbols/SymbolFile.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vantrel::dialogs {

SymbolComboBox::SymbolComboBox(QWidget* parent) : QWidget(parent) {
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("text"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("list"));
    // The list never takes the keyboard focus, so a click on an item leaves the caret in the edit
    // and typing can go on.
    list_->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_);
    layout->addWidget(list_, 1);
    setFocusProxy(edit_);
    edit_->installEventFilter(this);
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { edit_->setText(item->text()); });
}

QString SymbolComboBox::text() const {
    return edit_->text();
}

void SymbolComboBox::setText(const QString& text) {
    edit_->setText(text);
}

void SymbolComboBox::clear() {
    list_->clear();
    edit_->clear();
}

void SymbolComboBox::addItem(const QString& item) {
    // Sorted as a list box sorts, without regard to letter case; equal items keep their order.
    int at = count();
    for (int i = 0; i < count(); ++i)
        if (QString::compare(itemText(i), item, Qt::CaseInsensitive) > 0) {
            at = i;
            break;
        }
    list_->insertItem(at, item);
}

void SymbolComboBox::fillFromSymbolFile(const std::filesystem::path& path,
                                        symbols::SymbolKind kind) {
    clear();
    // The empty text sorts before every other, so this item stays at index 0 whatever ids follow.
    addItem(QString());
    const auto entries = symbols::SymbolCache::entries(path, kind);
    for (const symbols::SymbolEntry& entry : *entries)
        addItem(QString::fromStdString(entry.id));
}

int SymbolComboBox::count() const {
    return list_->count();
}

QString SymbolComboBox::itemText(int index) const {
    const QListWidgetItem* item = list_->item(index);
    return item ? item->text() : QString();
}

int SymbolComboBox::findPrefix(const QString& prefix, int after) const {
    const int n = count();
    for (int k = 1; k <= n; ++k) {
        // Starts one past `after` and wraps, with the second modulo keeping a negative start in
        // range. With four items, after = 0 visits 1, 2, 3, 0 and after = -1 visits 0, 1, 2, 3.
        const int i = ((after + k) % n + n) % n;
        if (itemText(i).startsWith(prefix, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

int SymbolComboBox::findItem(const QString& text) const {
    for (int i = 0; i < count(); ++i)
        if (itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool SymbolComboBox::hasExactItem(const QString& text) const {
    for (int i = 0; i < count(); ++i)
        if (itemText(i) == text)
            return true;
    return false;
}

void SymbolComboBox::setCurrentIndex(int index) {
    if (index < 0 || index >= count()) {
        list_->setCurrentRow(-1);
        return;
    }
    list_->setCurrentRow(index);
    list_->scrollToItem(list_->item(index));
    edit_->setText(itemText(index));
}

int SymbolComboBox::currentIndex() const {
    return list_->currentRow();
}

bool SymbolComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A key held down completes once, when it is really let go.
        if (!key->isAutoRepeat())
            general::trap("Vantrel.SymbolComboBox.KeyUp", 10, [&] { keyReleased(key->key()); });
    }
    return QWidget::eventFilter(watched, event);
}

void SymbolComboBox::keyReleased(int key) {
    // Backspace and Delete remove the completed part; completing again would bring it back.
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete || edit_->text().isEmpty())
        return;
    // Searching from 0 tries item 0, the empty one of a filled list, last.
    const int found = findPrefix(edit_->text(), 0);
    if (found < 0)
        return;
    // Must be read before setCurrentIndex replaces the text. While a completed part is still
    // selected, the typed part ends where the selection starts; the cursor would be at its end,
    // and releasing Shift, say, would lose the selection.
    const int caret = edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
    setCurrentIndex(found);
    // Typing "cl" with "CLAY" found gives caret 2 and selects the last two characters.
    edit_->setSelection(caret, int(edit_->text().length()) - caret);
}

} // namespace vantrel::dialogs
