/*
 * Walks the text of one combo box word by word and stops at words the word list lacks. SpellCheck
 * shows the window, starts the walk with SpellCheckFrom, and waits in a local event loop until the
 * window is hidden. SpellCheckFrom cuts out a word, records its place in wordStart_ and
 * wordLength_, and has SpellCheckWord look it up by sound code and fill the suggestions. The
 * Change, Ignore and Add handlers resume the walk from that place through cmdSkip_Click, and
 * hiding the window ends the wait.
 */
#include "dialogs/frmSpellCheck.h"

#include "core/Folders.h"
#include "core/Twips.h"
#include "core/Vb.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "dialogs/WordList.h"
#include "platform/ui/Messages.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QtDebug>

#include <algorithm>

namespace vantrel {

namespace {

// Set by the constructor and cleared by the destructor, so a window also counts as running while
// it is hidden between two fields.
frmSpellCheck* runningWindow = nullptr;

void place(QWidget* w, int x, int y, int width, int height) {
    w->setGeometry(twips::toPixels(x), twips::toPixels(y), twips::toPixels(width),
                   twips::toPixels(height));
}

// Hyphen, slash, apostrophe and tab are not dividers, so "B-3" stays one token. The full stop is
// one, so "2.5" reaches the lookup as "2" and then "5".
bool isDivider(QChar c) {
    switch (c.unicode()) {
    case ' ':
    case ',':
    case '"':
    case '(':
    case ')':
    case '{':
    case '}':
    case ':':
    case ';':
    case '.':
    case '\r':
    case '\n':
        return true;
    default:
        return false;
    }
}

// The field's selection as the system counts it: with nothing selected, the caret.
int selStart(QLineEdit* e) {
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

} // namespace

frmSpellCheck::frmSpellCheck(QWidget* parent) : frmSpellCheck(folders::dictionaryFile(), parent) {}

// The controls are built before the word list is loaded, and the window registers itself as the
// running one last.
frmSpellCheck::frmSpellCheck(const std::filesystem::path& wordList, QWidget* parent)
    : QDialog(parent), wordList_(wordList) {
    general::trap("Vantrel.frmSpellCheck.Form_Load", 10, [&] {
        build();
        initialize();
    });
    runningWindow = this;
}

frmSpellCheck::~frmSpellCheck() {
    watchHolders(false);
    // A window constructed later may have taken the slot, and its entry must survive the end of
    // this one.
    if (runningWindow == this)
        runningWindow = nullptr;
}

frmSpellCheck* frmSpellCheck::running() {
    return runningWindow;
}

// The factory can return null, so whoever calls it must be ready to go without a checker.
// Otherwise the caller owns the new window.
void frmSpellCheck::install() {
    documentDialogs().frmSpellCheck = []() -> std::unique_ptr<SpellChecker> {
        if (frmSpellCheck* w = running()) {
            // One check at a time: the running one comes to the front instead.
            w->raise();
            w->activateWindow();
            return nullptr;
        }
        return std::make_unique<frmSpellCheck>();
    };
}

void frmSpellCheck::build() {
    setWindowTitle(QStringLiteral("Spell Check"));
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twips::toPixels(7080), twips::toPixels(5040));

    Frame1 = new QGroupBox(QStringLiteral("Original Context"), this);
    place(Frame1, 120, 60, 6840, 1500);
    lblContext = new QLabel(QStringLiteral("Context:"), Frame1);
    lblContext->move(twips::toPixels(120), twips::toPixels(300));
    lblContext->adjustSize();
    txtContext = new QPlainTextEdit(Frame1);
    txtContext->setReadOnly(true);
    place(txtContext, 1200, 300, 3720, 1080);

    Frame2 = new QGroupBox(QStringLiteral("Spell Check Results"), this);
    place(Frame2, 120, 1680, 5040, 3240);
    Label3 = new QLabel(QStringLiteral("Not in dictionary:"), Frame2);
    place(Label3, 120, 300, 1700, 285);
    lblCurrentWord = new QLabel(Frame2);
    place(lblCurrentWord, 1860, 300, 2940, 285);
    QFont bold = lblCurrentWord->font();
    bold.setBold(true);
    lblCurrentWord->setFont(bold);
    lblCurrentWord->setStyleSheet(QStringLiteral("color: #ff0000;"));
    Label2 = new QLabel(QStringLiteral("Replace with:"), Frame2);
    place(Label2, 120, 720, 1700, 285);
    txtWord = new QLineEdit(Frame2);
    place(txtWord, 1860, 680, 2940, 330);
    Label1 = new QLabel(QStringLiteral("Suggestions:"), Frame2);
    place(Label1, 120, 1140, 1700, 285);
    List1 = new QListWidget(Frame2);
    place(List1, 1860, 1140, 2940, 1920);

    // The y argument is in twips like the other measures here; the buttons share one column to the
    // right of Frame2.
    auto button = [&](const QString& caption, int y) {
        auto* b = new QPushButton(caption, this);
        b->setAutoDefault(false); // the window has no default button
        b->setDefault(false);
        place(b, 5280, y, 1680, 400);
        return b;
    };
    cmdInsert = button(QStringLiteral("&Change"), 1800);
    cmdSkip = button(QStringLiteral("&Ignore"), 2280);
    Command1 = button(QStringLiteral("&Add"), 2760);
    cmdSuggest = button(QStringLiteral("&Suggest"), 3240);
    cmdCancel = button(QStringLiteral("&Stop Spell Check"), 4440);

    connect(cmdInsert, &QPushButton::clicked, this, &frmSpellCheck::cmdInsert_Click);
    connect(cmdSkip, &QPushButton::clicked, this, &frmSpellCheck::cmdSkip_Click);
    connect(Command1, &QPushButton::clicked, this, &frmSpellCheck::Command1_Click);
    connect(cmdSuggest, &QPushButton::clicked, this, &frmSpellCheck::cmdSuggest_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSpellCheck::cmdCancel_Click);
    connect(txtWord, &QLineEdit::textChanged, this, [this] { txtWord_Change(); });
    // Both signals are needed: currentRowChanged is silent when the user clicks the row that is
    // already current, and itemClicked covers that case. A click on another row runs the handler
    // twice with the same result.
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
}

void frmSpellCheck::initialize() {
    general::trap("Vantrel.frmSpellCheck.initialize", 10, [&] { LoadWords(wordList_); });
}

void frmSpellCheck::LoadWords(const std::filesystem::path& path) {
    // A list that cannot be read leaves an empty index: every word that is not a number is then
    // presented as unlisted, with "No Suggestions".
    tree_ = clsWordTree();
    general::trap("Vantrel.frmSpellCheck.LoadWords", 10,
                  [&] { tree_ = wordlist::LoadWords(path); });
}

// Returns true when the caller may go on, which includes a field without a line edit, where there
// is nothing to walk. Returns false when the user stopped the check or the field was destroyed
// during the wait. The call blocks until then, though events are still handled.
bool frmSpellCheck::SpellCheck(QComboBox* field, const QString& context) {
    general::ErrorSteps steps("Vantrel.frmSpellCheck.SpellCheck");
    if (!field || !field->lineEdit())
        return true;
    stop_ = false;
    field_ = field;
    // field_ must be set first, because the holders are found by climbing from it.
    watchHolders(true);
    steps(10, [&] {
        // Shown again for a later field, the window stands where it stood (or where the user
        // put it): placed anew, it would move by the height of its title bar at each field, and
        // a click meant for one button would land on the next.
        if (placed_)
            move(lastPlace_);
        show();
    });
    steps(20, [&] {
        QString shown = context;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        lblContext->setText(shown);
        lblContext->adjustSize();
        const int left = lblContext->geometry().right() + 1 +
                         lblContext->fontMetrics().horizontalAdvance('A') / 2;
        // The context box ends level with the right edge of lblCurrentWord. That edge is taken in
        // window coordinates and then made relative to Frame1: in twips, 120 + 1860 + 2940 = 4920,
        // less 120 for Frame1, gives 4800.
        const int right = Frame2->mapTo(this, lblCurrentWord->geometry().topRight()).x() -
                          Frame1->geometry().left();
        txtContext->setGeometry(left, txtContext->y(), std::max(1, right - left + 1),
                                txtContext->height());
        txtContext->setPlainText(field->currentText());
    });
    steps(30, [&] {
        QString selected = field->lineEdit()->selectedText();
        txtWord->setText(selected.trimmed().isEmpty() ? lblCurrentWord->text() : selected);
    });
    // The walk starts at the selection or caret, so text before it is not looked at. If nothing
    // unlisted is found the window is hidden here, and the visibility tests below then skip the
    // wait.
    steps(40, [&] {
        if (!SpellCheckFrom(selStart(field->lineEdit())))
            hide();
    });
    if (isVisible() && !ui::Messages::isInteractive()) {
        qWarning().noquote() << "Spell Check, unattended: stopped at the unlisted word"
                             << lblCurrentWord->text();
        cmdCancel_Click();
    }
    if (isVisible()) {
        // The connection is made only while the window is visible, so the signal that ends the
        // loop is still to come. It goes away with the local loop object, and the next field gets
        // a fresh one.
        QEventLoop wait;
        connect(this, &frmSpellCheck::hidden, &wait, &QEventLoop::quit);
        wait.exec();
    }
    watchHolders(false);
    if (closeAfter_) {
        // The window that holds the field was asked to close during the wait: it closes once
        // the check has returned to it.
        QTimer::singleShot(0, closeAfter_.data(), &QWidget::close);
        closeAfter_.clear();
    }
    // field_ is a QPointer and turns null by itself when the combo box is destroyed.
    if (!field_)
        return false; // the field went away with its window
    return !stop_;
}

// Returns the index of the first divider at or after position, or the text length when none
// follows. The result stays -1 if the body does not finish, which SpellCheckFrom takes as the
// signal to give up.
int frmSpellCheck::getNextWordDivider(int position) const {
    int result = -1;
    general::trap("Vantrel.frmSpellCheck.getNextWordDivider", 10, [&] {
        const QString t = field_->currentText();
        int i = std::max(0, position);
        while (i < t.size() && !isDivider(t.at(i)))
            ++i;
        result = i;
    });
    return result;
}

// Returns true when it stops at an unlisted word, leaving that word selected and its place
// recorded, and false when the text is used up. In "silty sand, wet" it takes "silty" at 0, "sand"
// at 6, an empty word at 11 between comma and space, and "wet" at 12.
bool frmSpellCheck::SpellCheckFrom(int position) {
    bool unlisted = false;
    general::trap("Vantrel.frmSpellCheck.SpellCheckFrom", 10, [&] {
        QLineEdit* edit = field_->lineEdit();
        const int n = static_cast<int>(field_->currentText().size());
        // Position may equal the length, which yields an empty word. SpellCheckWord passes over it
        // and the next step ends the loop.
        while (position <= n) {
            const int end = getNextWordDivider(position);
            if (end < position)
                return;
            const QString word = field_->currentText().mid(position, end - position);
            edit->setSelection(position, static_cast<int>(word.size()));
            wordStart_ = position;
            wordLength_ = static_cast<int>(word.size());
            setCurrentWord(word);
            if (SpellCheckWord(word)) {
                unlisted = true;
                return;
            }
            // The extra 1 steps over the divider. It also guarantees progress when the word is
            // empty.
            position += static_cast<int>(word.size()) + 1;
        }
    });
    return unlisted;
}

// Returns true only for an unlisted word. Tokens passed over return before List1 is touched; an
// exact match empties both List1 and txtWord. cmdSuggest_Click uses it too, for the suggestions
// alone, and ignores the result.
bool frmSpellCheck::SpellCheckWord(const QString& input) {
    bool unlisted = false;
    general::trap("Vantrel.frmSpellCheck.SpellCheckWord", 10, [&] {
        if (vb::isNumeric(input.toStdString()))
            return;
        // A token with a figure in it is a name or a measure, not a word ("B-3", "12/22/2026",
        // "78%", "12ft"): no list holds it, so it is passed over.
        if (std::any_of(input.begin(), input.end(), [](QChar c) { return c.isDigit(); }))
            return;
        // Nor is a sign without a letter ("=", "&", "-", "+/-"), which logs write between words.
        if (std::none_of(input.begin(), input.end(), [](QChar c) { return c.isLetter(); }))
            return;
        const QString first = input.left(1);
        const QString word = input.trimmed().toLower();
        if (word.isEmpty())
            return;
        {
            // Clearing would otherwise report a change of row, and List1_Click would write the
            // unlisted word back into txtWord.
            const QSignalBlocker quiet(List1);
            List1->clear();
        }
        // Only words with the same sound code are compared. A listed word is filed under its own
        // code, so an exact match can only be in this group.
        const std::vector<QString>* entries = tree_.GetCodeNode(wordlist::SoundEx(word));
        if (!entries) {
            List1->addItem(QStringLiteral("No Suggestions"));
            List1->setEnabled(false);
            unlisted = true;
            return;
        }
        List1->setEnabled(true);
        const bool capital = isCapitalized(first);
        // The entry sharing the longest run of leading letters is preselected. For "gravle",
        // "gravel" agrees in 4 letters and "grovel" in 2, so "gravel" wins. On a tie the earlier
        // entry stays, and if no first letter agrees, chosen stays -1.
        int best = 0, chosen = -1;
        for (const QString& entry : *entries) {
            if (entry == word) {
                const QSignalBlocker quiet(List1);
                List1->clear();
                txtWord->clear();
                return;
            }
            // Only the first letter follows the text: for "SADN" an entry "sand" is offered as
            // "Sand".
            List1->addItem(capital ? entry.left(1).toUpper() + entry.mid(1) : entry);
            const qsizetype shorter = std::min(entry.size(), word.size());
            int agree = 0;
            while (agree < shorter && entry.at(agree) == word.at(agree))
                ++agree;
            if (agree > best) {
                best = agree;
                chosen = List1->count() - 1;
            }
        }
        // Selecting the row runs List1_Click, which copies the suggestion into txtWord. With no
        // row chosen, txtWord keeps what it held.
        if (chosen >= 0)
            List1->setCurrentRow(chosen);
        unlisted = true;
    });
    return unlisted;
}

bool frmSpellCheck::isCapitalized(const QString& text) {
    bool capital = false;
    general::trap("Vantrel.frmSpellCheck.isCapitalized", 10, [&] {
        // 65 to 90 are the codes of A to Z, so an accented capital does not count.
        capital = !text.isEmpty() && text.at(0).unicode() >= 65 && text.at(0).unicode() <= 90;
    });
    return capital;
}

// QLabel has no signal for a changed text, so the handler is called by hand. Setting the label
// directly would leave txtWord on the previous word.
void frmSpellCheck::setCurrentWord(const QString& word) {
    lblCurrentWord->setText(word);
    lblCurrentWord_Change();
}

void frmSpellCheck::lblCurrentWord_Change() {
    general::trap("Vantrel.frmSpellCheck.lblCurrentWord_Change", 10,
                  [&] { txtWord->setText(lblCurrentWord->text()); });
}

// Moves the list to the first entry that begins with the typed text, ignoring case, or to no row.
// guard_ keeps List1_Click from answering that move by overwriting what the user is typing.
void frmSpellCheck::txtWord_Change() {
    general::trap("Vantrel.frmSpellCheck.txtWord_Change", 10, [&] {
        guard_ = true;
        int found = -1;
        const QString typed = txtWord->text();
        for (int i = 0; i < List1->count(); ++i) {
            if (List1->item(i)->text().startsWith(typed, Qt::CaseInsensitive)) {
                found = i;
                break;
            }
        }
        List1->setCurrentRow(found);
        guard_ = false;
    });
    // Repeated outside the trap, so that a body left early cannot keep List1_Click switched off.
    guard_ = false;
}

void frmSpellCheck::List1_Click() {
    if (guard_)
        return;
    general::trap("Vantrel.frmSpellCheck.List1_Click", 10, [&] {
        QListWidgetItem* item = List1->currentItem();
        // A disabled list holds only the "No Suggestions" line, which must not become the
        // replacement; the unlisted word is used instead.
        const QString entry = item && List1->isEnabled() ? item->text() : QString();
        txtWord->setText(entry.trimmed().isEmpty() ? lblCurrentWord->text() : entry);
    });
}

// The word is replaced where the walk found it, not at the field's selection: the field loses its
// selection whenever it loses the focus, and an insert there would put the replacement beside the
// word. A field edited during the wait so that the word no longer stands there is left alone.
void frmSpellCheck::cmdInsert_Click() {
    general::trap("Vantrel.frmSpellCheck.cmdInsert_Click", 10, [&] {
        if (!field_)
            return;
        const QString text = field_->currentText();
        if (text.mid(wordStart_, wordLength_) != lblCurrentWord->text())
            return;
        const QString replacement = txtWord->text();
        field_->setEditText(text.left(wordStart_) + replacement +
                            text.mid(wordStart_ + wordLength_));
        // The recorded length becomes that of the replacement, so the walk resumes behind it and
        // does not check it. Changing "cly" to "clay" at position 9 resumes at 13 instead of 12.
        wordLength_ = static_cast<int>(replacement.size());
        field_->lineEdit()->setSelection(wordStart_, wordLength_);
    });
    cmdSkip_Click();
}

// Resumes the walk just behind the recorded word. Change and Add end here too, so hiding the
// window at the end of the text is decided in one place.
void frmSpellCheck::cmdSkip_Click() {
    general::trap("Vantrel.frmSpellCheck.cmdSkip_Click", 10, [&] {
        txtWord->clear();
        if (!field_) {
            hide();
            return;
        }
        if (!SpellCheckFrom(wordStart_ + wordLength_))
            hide();
    });
}

void frmSpellCheck::Command1_Click() {
    std::string refused;
    general::trap("Vantrel.frmSpellCheck.Command1_Click", 10, [&] {
        const QString word = lblCurrentWord->text().trimmed().toLower();
        // Added in memory before the file is written, so that a refused write still leaves the
        // word known to the rest of the walk.
        tree_.Add(wordlist::SoundEx(word), word);
        try {
            wordlist::appendWord(wordList_, word);
        } catch (const wordlist::WordListRefused& e) {
            refused = e.what();
        }
    });
    // The word still counts for this check; the list the user protected stays as it is.
    if (!refused.empty())
        ui::Messages::show("The word could not be added to the word list: " + refused + ".",
                           ui::MessageButtons::Ok, ui::MessageIcon::None, modVantrel::appTitle, 0,
                           this);
    cmdSkip_Click();
}

void frmSpellCheck::cmdSuggest_Click() {
    general::trap("Vantrel.frmSpellCheck.cmdSuggest_Click", 10, [&] {
        const QString copy = txtWord->text();
        SpellCheckWord(copy);
    });
}

void frmSpellCheck::cmdCancel_Click() {
    general::trap("Vantrel.frmSpellCheck.cmdCancel_Click", 10, [&] {
        // This flag makes SpellCheck return false; hiding alone would count as a field that was
        // finished.
        stop_ = true;
        hide();
    });
}

// The base class would only hide the window. Esc would then leave stop_ unset, and SpellCheck
// would return true.
void frmSpellCheck::reject() {
    cmdCancel_Click();
}

// The base class is not called, so reject() does not run and stop_ stays as it is. Closing by the
// title bar thus ends the wait for this field, while Esc and the Stop button stop the check.
void frmSpellCheck::closeEvent(QCloseEvent* event) {
    general::trap("Vantrel.frmSpellCheck.Form_QueryUnload", 10, [&] {
        if (field_)
            field_->lineEdit()->deselect();
    });
    event->accept();
}

void frmSpellCheck::hideEvent(QHideEvent* event) {
    lastPlace_ = pos();
    placed_ = true;
    QDialog::hideEvent(event);
    // A spontaneous hide comes from the window system, for example on minimizing, and must not end
    // the wait.
    if (!event->spontaneous())
        emit hidden();
}

// Closing the window that holds the field would destroy the field, and the document window whose
// walk is waiting on this call: the close is held back, the check stopped, and the close done
// once the walk has returned.
bool frmSpellCheck::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && isVisible()) {
        // Ignoring the event refuses the close, and returning true keeps it from the window's own
        // close handler.
        event->ignore();
        closeAfter_ = qobject_cast<QWidget*>(watched);
        cmdCancel_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Old filters are removed first, so repeated calls never leave a stale one. They are found through
// the stored pointers, because field_ may already be gone; a destroyed holder reads as null.
void frmSpellCheck::watchHolders(bool on) {
    for (const QPointer<QWidget>& w : holders_)
        if (w)
            w->removeEventFilter(this);
    holders_.clear();
    if (!on || !field_)
        return;
    // The climb continues past window borders to the owners of the window, since closing one of
    // those can destroy the field as well.
    for (QWidget* w = field_->parentWidget(); w; w = w->parentWidget()) {
        w->installEventFilter(this);
        holders_.append(w);
    }
}

} // namespace vantrel
