// The "Spell Check" window, driven as a user would while its check waits for them: each step
// runs once the window stands shown at an unlisted word.
#include "core/Folders.h"
#include "core/modErrorHandler.h"
#include "core/modVantrel.h"
#include "dialogs/frmSpellCheck.h"
#include "document/MainWindowLink.h"
#include "document/frmDocument.h"
#include "document/modVantrelDocument.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Messages.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <deque>
#include <functional>

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using Step = std::function<void(frmSpellCheck&)>;

// Runs the steps one at a time, each when the window is shown and waiting. A wait that no step is
// left for stops the check and fails the test, so that no test can hang.
class Driver {
public:
    Driver(frmSpellCheck& w, std::deque<Step> steps) : w_(w), steps_(std::move(steps)) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (!w_.isVisible())
                return;
            if (steps_.empty()) {
                ADD_FAILURE() << "the window waits at \"" << w_.lblCurrentWord->text().toStdString()
                              << "\" with no step left";
                w_.cmdCancel_Click();
                return;
            }
            Step s = std::move(steps_.front());
            steps_.pop_front();
            s(w_);
        });
        timer_.start();
    }
    ~Driver() { EXPECT_TRUE(steps_.empty()) << steps_.size() << " steps not run"; }

private:
    frmSpellCheck& w_;
    std::deque<Step> steps_;
    QTimer timer_;
};

std::vector<QString> items(const QListWidget* list) {
    std::vector<QString> out;
    for (int i = 0; i < list->count(); ++i)
        out.push_back(list->item(i)->text());
    return out;
}

// Hands each stop of a check that the document window runs to `answer`, while the timer lives.
std::unique_ptr<QTimer> answerEachStop(std::function<void(frmSpellCheck*)> answer) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(0);
    QObject::connect(timer.get(), &QTimer::timeout, [answer = std::move(answer)] {
        frmSpellCheck* w = frmSpellCheck::running();
        if (w && w->isVisible())
            answer(w);
    });
    timer->start();
    return timer;
}

// A program folder of the suite's own, and a window shown as to a user.
class SpellCheckSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static test::ScratchDir home;
        qputenv("VANTREL_HOME", QByteArray::fromStdString((home.path() / "home").string()));
        qputenv("VANTREL_DATA", QByteArray::fromStdString(test::sourceRoot().string()));
        folders::resetForTests();
        ui::Messages::setAlwaysShow(true);
    }
    static void TearDownTestSuite() { ui::Messages::setAlwaysShow(false); }
};

class SpellCheck : public SpellCheckSuite {
protected:
    void SetUp() override {
        test::writeFile(list(), "send\r\nsand\r\nsandy\r\nsound\r\nsilt\r\nsilty\r\nclay\r\n"
                                "Gravel\r\nwith\r\ntrace\r\nbrown\r\n");
        field.setEditable(true);
    }
    fs::path list() const { return dir / "dictionary.txt"; }
    // Checks the field from the start of its text, as the document window does.
    bool check(const QString& text, std::deque<Step> steps, const QString& context = "Project") {
        field.setEditText(text);
        field.lineEdit()->setCursorPosition(0);
        frmSpellCheck w(list(), nullptr);
        Driver d(w, std::move(steps));
        const bool going = w.SpellCheck(&field, context);
        EXPECT_FALSE(w.isVisible());
        return going;
    }

    test::ScratchDir dir;
    QComboBox field;
};

TEST_F(SpellCheck, PreselectsTheSuggestionThatAgreesLongest) {
    std::vector<QString> shown;
    QString replacement, word, context;
    const bool going = check("Sandd with silt", {[&](frmSpellCheck& w) {
                                 word = w.lblCurrentWord->text();
                                 shown = items(w.List1);
                                 replacement = w.txtWord->text();
                                 context = w.txtContext->toPlainText();
                                 EXPECT_EQ(w.List1->currentRow(), 1);
                                 EXPECT_EQ(field.lineEdit()->selectedText(), "Sandd");
                                 w.cmdInsert->click();
                             }});
    EXPECT_TRUE(going);
    EXPECT_EQ(word, "Sandd");
    EXPECT_EQ(shown, (std::vector<QString>{"Send", "Sand", "Sandy", "Sound"}));
    EXPECT_EQ(replacement, "Sand");
    EXPECT_EQ(context, "Sandd with silt");
    EXPECT_EQ(field.currentText(), "Sand with silt");
}

TEST_F(SpellCheck, ListedWordsAndNumbersPassWithoutAWait) {
    // Capitals, numbers (a full stop divides 1.5), empty words between two dividers, and
    // tokens with a figure in them: names, dates and measures.
    EXPECT_TRUE(check("SILTY clay, with 12 with 1.5 with 4e2 (trace)..", {}));
    EXPECT_TRUE(check("B-3 12/22/2026 78% 12ft 3-4-6 S-1 #200", {}));
    // Signs between words are no words: "qu = 1.2" stops nowhere.
    EXPECT_TRUE(check("sand & clay = silt - sandy +/- clay", {}));
    // A field whose caret stands at the end of its text is not examined.
    frmSpellCheck w(list(), nullptr);
    field.setEditText("qwzx");
    field.lineEdit()->setCursorPosition(4);
    EXPECT_TRUE(w.SpellCheck(&field, "Project"));
    EXPECT_FALSE(w.isVisible());
}

// The words and units a geotechnical log is written in are on the list the program ships; a
// check stops at none of them (a stop finds no step and fails, naming the word).
TEST_F(SpellCheck, TheShippedListHoldsTheFieldsWordsAndUnits) {
    fs::copy_file(VANTREL_DICTIONARY, list(), fs::copy_options::overwrite_existing);
    for (const char* text : {
             "Unconfined compressive strength qu = 2.4 tsf, pocket penetrometer 3.5 tsf",
             "SPT N-value 14 bpf with an autohammer, RQD 45%, REC 90%, USCS CL",
             "Stiff lean CLAY (CL), qu = 4.2 ksf, dry unit weight 112 pcf, 2500 psf",
             "undrained shear strength Su 85 kPa; UCS 12 MPa, torvane 0.6 tsf",
             "Medium dense SP-SM; LL 42, PL 19, PI 23; hydrometer and sieve analysis",
             "Triaxial UU and CU tests, consolidation, Shelby tube, split spoon, HSA to 20 ft",
             "Highly weathered, moderately fractured micaceous schist, NQ core, slickensided",
             "Groundwater at 12 ft ATD, bgs, elev; piezometer riser and screen, bentonite seal",
         }) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(check(text, {}));
    }
}

TEST_F(SpellCheck, WordsOfTheSameCodeAsTheListAreStillUnlisted) {
    std::vector<QString> presented;
    auto ignore = [&](frmSpellCheck& w) {
        presented.push_back(w.lblCurrentWord->text());
        w.cmdSkip->click();
    };
    // "silt?" keeps its mark; a word whose code has no list shows "No Suggestions" in a
    // disabled list and keeps itself as the replacement.
    EXPECT_TRUE(check("silt? qwzx", {ignore, [&](frmSpellCheck& w) {
                                         EXPECT_EQ(items(w.List1),
                                                   std::vector<QString>{"No Suggestions"});
                                         EXPECT_FALSE(w.List1->isEnabled());
                                         EXPECT_EQ(w.txtWord->text(), "qwzx");
                                         ignore(w);
                                     }}));
    EXPECT_EQ(presented, (std::vector<QString>{"silt?", "qwzx"}));
}

TEST_F(SpellCheck, OnlyCapitalListEntriesPreselectNothing) {
    // The list holds "Gravel" only: it is offered, but nothing agrees with "gravle" in its first
    // character, so the replacement box keeps the word.
    EXPECT_TRUE(check("gravle", {[&](frmSpellCheck& w) {
                          EXPECT_EQ(items(w.List1), std::vector<QString>{"Gravel"});
                          EXPECT_EQ(w.List1->currentRow(), -1);
                          EXPECT_EQ(w.txtWord->text(), "gravle");
                          w.cmdSkip->click();
                      }}));
}

TEST_F(SpellCheck, AddAppendsOneLineAndAcceptsTheWordAtOnce) {
    const std::string before = test::readFile(list());
    int waits = 0;
    EXPECT_TRUE(check("Clayy with clayy", {[&](frmSpellCheck& w) {
                          ++waits;
                          w.Command1->click();
                      }}));
    EXPECT_EQ(waits, 1); // the second occurrence passed
    EXPECT_EQ(test::readFile(list()), before + "clayy\r\n");
}

// A word list the user made read-only takes no word, even from root: Add says why in the words
// a save uses and the check goes on with the word accepted for this check only.
TEST_F(SpellCheck, AddToAReadOnlyListIsToldAndWritesNothing) {
    ::chmod(list().c_str(), 0444);
    const std::string before = test::readFile(list());
    ui::MessageScript script;
    script.answer(ui::MessageAnswer::Ok);
    int waits = 0;
    EXPECT_TRUE(check("Clayy with clayy", {[&](frmSpellCheck& w) {
                          ++waits;
                          w.Command1->click();
                      }}));
    EXPECT_EQ(waits, 1);
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.last().text, "The word could not be added to the word list: " +
                                      list().string() + " is read-only.");
    EXPECT_EQ(test::readFile(list()), before);
    ::chmod(list().c_str(), 0644);
}

TEST_F(SpellCheck, ChangeWalksOnAfterTheReplacementWithoutTestingIt) {
    EXPECT_TRUE(check("sandd siltt", {[&](frmSpellCheck& w) {
                                          w.txtWord->setText("zzzz qqqq");
                                          w.cmdInsert->click();
                                      },
                                      [&](frmSpellCheck& w) {
                                          EXPECT_EQ(w.lblCurrentWord->text(), "siltt");
                                          EXPECT_EQ(w.txtWord->text(), "silt");
                                          w.cmdInsert->click();
                                      }}));
    EXPECT_EQ(field.currentText(), "zzzz qqqq silt");
}

TEST_F(SpellCheck, TypingHighlightsTheFirstSuggestionWithoutChangingTheBox) {
    EXPECT_TRUE(check("sandd", {[&](frmSpellCheck& w) {
                          w.txtWord->setText("SO");
                          EXPECT_EQ(w.List1->currentRow(), 3); // "sound"
                          EXPECT_EQ(w.txtWord->text(), "SO");
                          w.txtWord->setText("sx");
                          EXPECT_EQ(w.List1->currentRow(), -1);
                          // Suggest on a listed word empties the box and the list.
                          w.txtWord->setText("sandy");
                          w.cmdSuggest->click();
                          EXPECT_EQ(w.List1->count(), 0);
                          EXPECT_EQ(w.txtWord->text(), "");
                          w.cmdSkip->click();
                      }}));
}

TEST_F(SpellCheck, EscStopsTheCheckAndTheCloseBoxOnlyTheField) {
    EXPECT_FALSE(check("sandd", {[](frmSpellCheck& w) { QTest::keyClick(&w, Qt::Key_Escape); }}));
    EXPECT_TRUE(check("sandd siltt", {[](frmSpellCheck& w) { w.close(); }}));
    EXPECT_FALSE(field.lineEdit()->hasSelectedText());
}

TEST_F(SpellCheck, AWordListThatCannotBeReadPresentsEveryWord) {
    modErrorHandler::suppressErrors = true; // the failed read is reported, not shown here
    fs::remove(list());
    EXPECT_TRUE(check("sand 12", {[](frmSpellCheck& w) {
                          EXPECT_EQ(w.lblCurrentWord->text(), "sand");
                          EXPECT_EQ(items(w.List1), std::vector<QString>{"No Suggestions"});
                          w.cmdSkip->click();
                      }}));
    modErrorHandler::suppressErrors = false;
}

TEST_F(SpellCheck, UnattendedAnUnlistedWordStopsTheCheck) {
    ui::Messages::setAlwaysShow(false);
    frmSpellCheck w(list(), nullptr);
    field.setEditText("sandd");
    field.lineEdit()->setCursorPosition(0);
    EXPECT_FALSE(w.SpellCheck(&field, "Project"));
    EXPECT_EQ(field.currentText(), "sandd");
    ui::Messages::setAlwaysShow(true);
}

// Closing the window that holds the field while the check waits: the close comes after the check.
TEST_F(SpellCheck, ClosingTheFieldsWindowEndsTheCheckFirst) {
    QWidget holder;
    auto* inner = new QComboBox(&holder);
    inner->setEditable(true);
    inner->setEditText("sandd");
    inner->lineEdit()->setCursorPosition(0);
    holder.show();
    frmSpellCheck w(list(), nullptr);
    Driver d(w, {[&](frmSpellCheck&) { holder.close(); }});
    EXPECT_FALSE(w.SpellCheck(inner, "Project"));
    EXPECT_TRUE(holder.isVisible());
    QTest::qWait(10);
    EXPECT_FALSE(holder.isVisible());
}

TEST_F(SpellCheck, OneCheckAtATime) {
    test::writeFile(folders::dictionaryFile(), "sand\r\n");
    auto saved = documentDialogs().frmSpellCheck;
    frmSpellCheck::install();
    {
        frmSpellCheck w(list(), nullptr);
        EXPECT_EQ(documentDialogs().frmSpellCheck(), nullptr);
    }
    EXPECT_NE(documentDialogs().frmSpellCheck(), nullptr);
    documentDialogs().frmSpellCheck = saved;
}

// The document window's walk over a log: the misspelt words of the descriptions are presented in
// turn, one is changed, and the log is marked changed.
TEST_F(SpellCheck, TheDocumentWindowsDescriptionsAreWalked) {
    test::writeFile(folders::dictionaryFile(), "silty\r\nsand\r\nwith\r\ngravel\r\nbrown\r\n");
    auto saved = documentDialogs().frmSpellCheck;
    frmSpellCheck::install();
    modVantrel::unitLength = "feet";
    {
        frmDocument doc;
        modVantrel::currentDocument = &doc;
        for (int i = 1; i <= headerFieldCount; ++i)
            doc.inputvalue[i]->setEditText({});
        doc.gridLayers->setCellText(1, 1, "0");
        doc.gridLayers->setCellText(1, 6, "brown silty sand");
        doc.gridLayers->setCellText(2, 1, "5");
        doc.gridLayers->setCellText(2, 6, "silty sandd with gravle");
        doc.show();
        doc.unsavedChanges = false;
        std::vector<QString> presented, contexts;
        const auto answers = answerEachStop([&](frmSpellCheck* w) {
            presented.push_back(w->lblCurrentWord->text());
            contexts.push_back(w->lblContext->text());
            if (presented.size() == 1) {
                const QImage shot = w->grab().toImage();
                shot.save(QString::fromStdString(
                    (fs::path(VANTREL_BINARY_DIR) / "spell_check_window.png").string()));
                w->cmdInsert->click(); // "Sand", the preselection
            } else {
                w->cmdSkip->click();
            }
        });
        doc.checkspelling();
        EXPECT_EQ(presented, (std::vector<QString>{"sandd", "gravle"}));
        ASSERT_FALSE(contexts.empty());
        EXPECT_EQ(contexts[0], "Material\nDescription\nat 5 feet");
        EXPECT_EQ(doc.gridLayers->cellText(2, 6), "silty sand with gravle");
        EXPECT_TRUE(doc.unsavedChanges);
        modVantrel::currentDocument = nullptr;
    }
    documentDialogs().frmSpellCheck = saved;
}

// A log written in plain field English, checked against the word list the program ships: the
// check stops at the words misspelt in it and nowhere else (not at names, measures or dates).
class ShippedWordList : public SpellCheckSuite {
protected:
    void SetUp() override {
        fs::copy_file(VANTREL_DICTIONARY, folders::dictionaryFile(),
                      fs::copy_options::overwrite_existing);
        saved_ = documentDialogs().frmSpellCheck;
        frmSpellCheck::install();
        modVantrel::unitLength = "feet";
        modVantrel::currentDocument = &doc;
        const fs::path log = dir / "fieldlog.vtl";
        fs::copy_file(test::fixture("fieldlog.vtl"), log);
        ASSERT_TRUE(modVantrel::file_open(QString::fromStdString(log.string())));
        doc.show();
        doc.unsavedChanges = false;
    }
    void TearDown() override {
        modVantrel::currentDocument = nullptr;
        documentDialogs().frmSpellCheck = saved_;
    }
    // Every text the check can change: the header fields and the cells of the checked grids.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (int i = 1; i <= headerFieldCount; ++i)
            out.push_back(doc.inputvalue[i]->currentText().toStdString());
        for (const ui::Grid* g : {doc.gridLayers, doc.gridSamples, doc.gridWellLabels})
            out.insert(out.end(), g->texts().begin(), g->texts().end());
        return out;
    }
    // Runs the check, handing each stop to `answer` (by the word it stands at) as the user
    // would, with the mouse on the window's buttons.
    void run(const std::function<void(frmSpellCheck&, const QString&)>& answer) {
        const auto answers = answerEachStop([&](frmSpellCheck* w) {
            const QString word = w->lblCurrentWord->text();
            presented.push_back(word.toStdString());
            places.push_back(w->pos());
            if (presented.size() > 20) {
                ADD_FAILURE() << "the check does not end";
                w->cmdCancel_Click();
                return;
            }
            answer(*w, word);
        });
        doc.checkspelling();
    }
    static void press(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    test::ScratchDir dir;
    frmDocument doc;
    std::vector<std::string> presented;
    std::vector<QPoint> places;
    std::function<std::unique_ptr<SpellChecker>()> saved_;
};

TEST_F(ShippedWordList, APlainLogStopsOnlyAtItsMisspellings) {
    const auto before = texts();
    bool moved = false;
    run([&](frmSpellCheck& w, const QString&) {
        if (!moved) {
            w.grab().save(QString::fromStdString(
                (fs::path(VANTREL_BINARY_DIR) / "spell_check_shipped_list.png").string()));
            // The user drags the window aside; it stays there for every later field.
            w.windowHandle()->setFramePosition(w.windowHandle()->framePosition() + QPoint(40, 30));
            QCoreApplication::processEvents();
            places.back() = w.pos();
            moved = true;
        }
        press(w.cmdSkip);
    });
    EXPECT_EQ(presented, (std::vector<std::string>{"Raod", "progam", "orgnics", "granedite",
                                                   "fractred", "recovry"}));
    for (const QPoint& p : places)
        EXPECT_EQ(p, places.front());
    EXPECT_EQ(texts(), before);
    EXPECT_FALSE(doc.unsavedChanges);
}

// Change in the second and the third header field and in a cell, then Stop in that cell: each
// word is replaced where it stands, the cell keeps its correction, and nothing else changes.
TEST_F(ShippedWordList, ChangeReplacesTheWordWhereverTheCheckStandsAndStopKeepsIt) {
    auto expected = texts();
    auto replace = [](std::string& text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    const std::map<QString, QString> corrections{
        {"Raod", "Road"}, {"progam", "program"}, {"orgnics", "organics"}, {"granedite", "granite"}};
    for (std::string& t : expected)
        for (const auto& [from, to] : corrections)
            if (t.find(from.toStdString()) != std::string::npos)
                replace(t, from.toStdString(), to.toStdString());
    run([&](frmSpellCheck& w, const QString& word) {
        auto c = corrections.find(word);
        if (c == corrections.end()) {
            press(w.cmdCancel);
            return;
        }
        w.txtWord->setText(c->second);
        press(w.cmdInsert);
    });
    EXPECT_EQ(presented,
              (std::vector<std::string>{"Raod", "progam", "orgnics", "granedite", "fractred"}));
    EXPECT_EQ(texts(), expected);
    EXPECT_EQ(doc.inputvalue[2]->currentText(),
              "1420 River Road, north of the existing pump house");
    EXPECT_EQ(doc.inputvalue[3]->currentText(), "Phase two boring program, job 24-117");
    EXPECT_EQ(doc.gridLayers->cellText(11, 6),
              "Weathered granite, light gray, highly fractred, iron stained joints");
    EXPECT_TRUE(doc.unsavedChanges);
}

} // namespace
} // namespace vantrel
