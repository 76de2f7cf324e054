#pragma once
// The "Spell Check" window: walks the words of one field at a time against the word list,
// presents each unlisted word with the sound-alike words of the list, and lets the user change,
// ignore or add it, ask for suggestions for a typed replacement, or stop the whole check.
//
// The window is not modal: while it waits for the user, SpellCheck runs an event loop of its own,
// and the rest of the program stays usable. Two things could pull the ground from under that
// wait, and both are kept from doing so: a second check while one runs is not started (the
// running window comes to the front), and closing the window that holds the field ends the check
// first and closes that window after it.
//
// Unattended (no interactive display, see ui::Messages), an unlisted word stops the check, the
// cautious answer, and is logged.
#include "dialogs/clsWordTree.h"
#include "document/DocumentDialogs.h"

#include <QDialog>
#include <QPointer>

#include <filesystem>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace vantrel {

class frmSpellCheck : public QDialog, public SpellChecker {
    Q_OBJECT
public:
    // Form_Load: the word list is the program folder's dictionary.txt.
    explicit frmSpellCheck(QWidget* parent = nullptr);
    // A window on another word list (tests).
    frmSpellCheck(const std::filesystem::path& wordList, QWidget* parent);
    ~frmSpellCheck() override;

    bool SpellCheck(QComboBox* field, const QString& context) override;

    void initialize();
    void LoadWords(const std::filesystem::path& path);

    // Installs the window as the document window's spell checker.
    static void install();
    // The window of the check that is running, if any.
    static frmSpellCheck* running();

    QGroupBox* Frame1 = nullptr;
    QLabel* lblContext = nullptr;
    QPlainTextEdit* txtContext = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblCurrentWord = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtWord = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* cmdInsert = nullptr;
    QPushButton* cmdSkip = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmdSuggest = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdInsert_Click();
    void cmdSkip_Click();
    void Command1_Click();
    void cmdSuggest_Click();
    void cmdCancel_Click();

    static bool isCapitalized(const QString& text);

signals:
    void hidden();

protected:
    void closeEvent(QCloseEvent* event) override; // Form_QueryUnload
    void hideEvent(QHideEvent* event) override;
    void reject() override; // Esc
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void setCurrentWord(const QString& word);
    void lblCurrentWord_Change();
    void txtWord_Change();
    void List1_Click();
    int getNextWordDivider(int position) const;
    bool SpellCheckFrom(int position);
    bool SpellCheckWord(const QString& word);
    void watchHolders(bool on);

    clsWordTree tree_;
    std::filesystem::path wordList_;
    QPointer<QComboBox> field_;
    // The place of the word the walk stands at, in the field's text.
    int wordStart_ = 0;
    int wordLength_ = 0;
    // Where the window stood when it was last hidden.
    QPoint lastPlace_;
    bool placed_ = false;
    bool stop_ = false;
    bool guard_ = false;
    QList<QPointer<QWidget>> holders_;
    QPointer<QWidget> closeAfter_;
};

} // namespace vantrel
