#pragma once
// A combo box whose sorted list stays open below its text field: the material list of the layer
// editor and the sampler list of the sample editor.
//
// The text may be anything typed (several symbols, say). Typing completes it from the list: when
// a key other than Backspace or Delete is released, the first item that begins with the text
// (letter case ignored) takes its place, and the completed part is selected, so that the next
// key typed replaces it and Backspace removes it without completing again.
#include <QWidget>

#include <filesystem>

class QLineEdit;
class QListWidget;

namespace vantrel::symbols {
enum class SymbolKind;
}

namespace vantrel::dialogs {

class SymbolComboBox : public QWidget {
    Q_OBJECT
public:
    explicit SymbolComboBox(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

    // Empties list and text.
    void clear();
    // Adds an item in its sorted place.
    void addItem(const QString& item);
    // One empty item, then the ids of every entry of the symbol file in sorted order. A file
    // that is missing or cannot be read leaves the empty item alone.
    void fillFromSymbolFile(const std::filesystem::path& path, symbols::SymbolKind kind);

    int count() const;
    QString itemText(int index) const;
    // The position of the first item that begins with `prefix`, letter case ignored, searched
    // from the item after `after` and round to it again; -1 when none does.
    int findPrefix(const QString& prefix, int after = -1) const;
    // The position of the item equal to the text, letter case ignored; -1 when none is.
    int findItem(const QString& text) const;
    // Whether an item equals the text exactly.
    bool hasExactItem(const QString& text) const;
    // Selects an item; the text becomes its text. -1 selects nothing and keeps the text.
    void setCurrentIndex(int index);
    int currentIndex() const;

    QLineEdit* lineEdit() const { return edit_; }
    QListWidget* list() const { return list_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keyReleased(int key);

    QLineEdit* edit_ = nullptr;
    QListWidget* list_ = nullptr;
};

} // namespace vantrel::dialogs
