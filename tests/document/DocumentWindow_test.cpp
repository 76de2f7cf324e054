// The document window with the document reader and writer: files in, files out, the layout, the
// grid clicks, the header fields and the well labels.
#include "core/ErrorReport.h"
#include "core/Folders.h"
#include "core/Twips.h"
#include "core/modErrorHandler.h"
#include "core/modVantrel.h"
#include "document/DocumentDialogs.h"
#include "document/DocumentFile.h"
#include "document/MainWindowLink.h"
#include "document/frmDocument.h"
#include "document/modVantrelDocument.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Messages.h"
#include "support/QStringPrint.h"
#include "support/TestSupport.h"
#include "symbols/CombinedFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using modVantrel::file_open;
using modVantrel::savexml;

using test::fixture;
QString qpath(const fs::path& p) {
    return QString::fromStdString(p.string());
}

// Puts the XML into a file of its own and has xmllint drop blank nodes and write canonical form,
// where attributes come in a fixed order. Two texts that differ just in indentation or attribute
// order therefore come back equal. The tests that call it check needTool("xmllint") first. A
// failing run is reported by a non-fatal check, and whatever the tool printed is still returned.
std::string canonical(const std::string& xmlText) {
    test::ScratchDir dir;
    test::writeFile(dir / "e.xml", xmlText);
    test::ToolResult r =
        test::runTool({"xmllint", "--noblanks", "--c14n", (dir / "e.xml").string()});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    return r.out;
}

// A main window with a template tree and a log list, as far as the document needs one.
class FakeMainWindow : public MainWindowLink {
public:
    // The position in this vector is the node index the document works with, and tests assert bare
    // numbers: 2 is "Standard Log", 3 is "Boring Log", 4 is "Well Log". Inserting an entry in the
    // middle would shift those expectations, so tests that need another template push it at the
    // end.
    std::vector<QString> templates{"Built-In", "User Defined", "Standard Log", "Boring Log",
                                   "Well Log"};
    // -1 stands for no selection, which selectedTemplateName() turns into nullopt.
    int selected = -1;
    int fills = 0;
    int templateClicks = 0;
    int menus = 0;
    int templateNodeCount() const override { return int(templates.size()); }
    QString templateNodeText(int i) const override { return templates[i]; }
    void selectTemplateNode(int i) override { selected = i; }
    // The index is not checked against the vector, so a test that replaces templates by a shorter
    // list must also set selected to a node that exists.
    std::optional<QString> selectedTemplateName() const override {
        if (selected < 0)
            return std::nullopt;
        return templates[selected];
    }
    bool fillFails = false; // an error half-way through the reading of a log
    // The call is counted before the exception leaves, so fills also includes readings that
    // failed.
    void fillrecords(const QString&) override {
        ++fills;
        if (fillFails)
            throw std::runtime_error("the log list could not be filled");
    }
    void tvtemplates_Click() override { ++templateClicks; }
    void showGridMenu(const QPoint&) override { ++menus; }
    bool minimized = false;
    bool isMinimized() const override { return minimized; }
    bool saveSucceeds = true;
    int saves = 0;
    // Counts the call and reports the preset result without touching the document. After a close
    // with "Yes", a cleared unsavedChanges flag is therefore the window's own doing and not a side
    // effect of this save.
    bool fileSave() override {
        ++saves;
        return saveSucceeds;
    }
};

// A record editor that tells which row it was given.
struct EditorLog {
    // The record lives in the test and not in the editor, because the factories hand the editor
    // over as a unique_ptr and the test still reads the row and values after the editor may be
    // gone.
    std::string kind;
    int row = 0;
    std::vector<QString> values;
    int shown = 0;
};

// Stands in for the record dialogs. It keeps a reference to the log, so the EditorLog must outlive
// the editor. Values go in through setproperties() and come out through getproperties() from the
// same vector, which lets a test alter log.values in between and so play the user's edit.
class RecordingEditor : public RecordEditor {
public:
    // The kind is stored on construction, so it tells which factory was used even if the editor is
    // not shown.
    RecordingEditor(EditorLog& log, std::string kind) : log_(log) { log_.kind = std::move(kind); }
    void setproperties(const std::vector<QString>& v) override { log_.values = v; }
    std::vector<QString> getproperties() const override { return log_.values; }
    // Returns at once where a real dialog would wait for the user. The row is copied here, at the
    // moment of showing, so log.row holds what the window had set in currentRow by then.
    void showModal() override {
        ++log_.shown;
        log_.row = currentRow;
    }

protected:
    EditorLog& log() { return log_; }

private:
    EditorLog& log_;
};

// Gives each test a fresh window, a fresh fake main window and a scratch directory, and puts the
// dialog factories back afterwards. The environment and the folders under VANTREL_HOME are shared
// by the whole suite, so template files written by one test are still there for the next and need
// distinct names.
class DocumentWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Static, so that the directory outlives this function: VANTREL_HOME points into it for
        // the whole run, and a local object would remove it before the first test began.
        static test::ScratchDir home;
        qputenv("VANTREL_HOME", QByteArray::fromStdString((home.path() / "home").string()));
        qputenv("VANTREL_DATA", QByteArray::fromStdString(test::sourceRoot().string()));
        folders::resetForTests();
        modErrorHandler::suppressErrors = true;
        ui::Messages::setInteractive(false);
    }
    // The link is installed before the window is built, so the window can already reach its main
    // window while constructing. The dialog factories are copied first because tests overwrite
    // them in place through the reference documentDialogs() returns.
    void SetUp() override {
        saved_ = documentDialogs();
        installMainWindowLink(&main_);
        window_ = std::make_unique<frmDocument>();
        modVantrel::currentDocument = window_.get();
        modVantrel::documentForm = window_.get();
    }
    // The window goes first, while the main window link is still installed. Restoring the dialogs
    // afterwards matters because the tests' lambdas capture their local variables by reference;
    // those locals are gone once the test body returns, and a factory left behind would refer to
    // dead objects in the next test.
    void TearDown() override {
        window_.reset();
        installMainWindowLink(nullptr);
        documentDialogs() = saved_;
    }
    // Tests save into the copy, so the shared fixture keeps its contents. Overwriting is allowed
    // because some tests copy the same fixture several times and expect to start from the original
    // bytes on each pass.
    fs::path copyFixture(const std::string& name) {
        fs::path to = dir_ / name;
        fs::copy_file(fixture(name), to, fs::copy_options::overwrite_existing);
        return to;
    }
    frmDocument& w() { return *window_; }

    test::ScratchDir dir_;
    FakeMainWindow main_;
    DocumentDialogs saved_;
    // Declared last, so it would also be destroyed before the link, the dialogs and the directory
    // it works with if it were still set when the fixture is torn down.
    std::unique_ptr<frmDocument> window_;
};

TEST_F(DocumentWindow, RichLogGoesThroughTheWindowUnchanged) {
    // Without the tool the test returns early and counts as passed, with nothing below it checked.
    if (!test::needTool("xmllint"))
        return;
    fs::path in = copyFixture("rich.vtl");
    ui::MessageScript script; // nothing may be asked
    file_open(qpath(in));
    EXPECT_TRUE(script.asked().empty());
    EXPECT_EQ(main_.selected, 2); // "Standard Log"
    EXPECT_EQ(w().inputvalue[1]->currentText(), "Harbor Pump Station");
    EXPECT_EQ(w().gridLayers->rows(), 50);
    EXPECT_EQ(w().gridImages->rows(), 2);

    fs::path out = dir_ / "out.vtl";
    bool ok = false;
    savexml(qpath(out), std::nullopt, false, &ok);
    ASSERT_TRUE(ok);
    // The tag is the log's position counted from one, while savexml() and datasetAt() count from
    // zero: the first log carries "1", and a save at index 1 gives "2".
    EXPECT_EQ(w().tag, "1");
    xml::Document a, b;
    ASSERT_TRUE(a.load(in).ok());
    ASSERT_TRUE(b.load(out).ok());
    xml::Element original = DocumentFile::datasetAt(a.root(), 0);
    xml::Element saved = DocumentFile::datasetAt(b.root(), 0);
    // Two comparisons of different strength. The canonical one shows whether the content survived;
    // the plain string one below also catches reordered attributes, which canonical form hides. If
    // just the second fails, the content is right and the order of writing is not.
    EXPECT_EQ(canonical(saved.toString()), canonical(original.toString()));
    EXPECT_EQ(saved.toString(), original.toString()); // attribute order as well
    EXPECT_EQ(b.root().attribute("Title"), "Vantrel");
}

TEST_F(DocumentWindow, ReaderSelectsTheLogsTemplate) {
    const std::string rich = test::readFile(fixture("rich.vtl"));
    const std::string stored = "<Template Name=\"Standard Log\"/>";
    // Guards the replacement in the loop: with the text missing, find() gives npos and replace()
    // would throw out_of_range instead of reporting a plain failure.
    ASSERT_NE(rich.find(stored), std::string::npos);
    // The four cases fix the choice rule. With "Well Log" at nodes 2 and 4 the later match wins,
    // giving 4. An unknown name falls back to node 3, and so does "standard log", since the
    // comparison respects case. With three nodes there is no node 3, so the earlier selection, 1,
    // stays.
    struct Case {
        const char* name;
        std::vector<QString> tree;
        int before, selected;
    } cases[] = {
        {"Well Log", {"Built-In", "User Defined", "Well Log", "Boring Log", "Well Log"}, -1, 4},
        {"No Such Log", {"Built-In", "User Defined", "Standard Log", "Boring Log"}, 0, 3},
        {"standard log", {"Built-In", "User Defined", "Standard Log", "Boring Log"}, 0, 3},
        {"No Such Log", {"Built-In", "User Defined", "Standard Log"}, 1, 1}, // too few: kept
    };
    for (const Case& c : cases) {
        std::string text = rich;
        text.replace(text.find(stored), stored.size(),
                     std::string("<Template Name=\"") + c.name + "\"/>");
        fs::path file = dir_ / "template.vtl";
        test::writeFile(file, text);
        // Tree and selection are set anew before opening, since main_ keeps what the previous case
        // left in it.
        main_.templates = c.tree;
        main_.selected = c.before;
        file_open(qpath(file));
        EXPECT_EQ(main_.selected, c.selected) << c.name << " in " << c.tree.size() << " nodes";
    }
}

TEST_F(DocumentWindow, ALogKeepsTheNameOfATemplateThatIsNotInstalled) {
    std::string text = test::readFile(fixture("rich.vtl"));
    const std::string stored = "<Template Name=\"Standard Log\"/>";
    text.replace(text.find(stored), stored.size(), "<Template Name=\"Gone Log\"/>");
    fs::path file = dir_ / "gone.vtl";
    test::writeFile(file, text);
    {
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        file_open(qpath(file));
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_NE(script.last().text.find("\"Gone Log\", which is not installed"),
                  std::string::npos);
        EXPECT_NE(script.last().text.find("\"Boring Log\""), std::string::npos); // the fallback
    }
    EXPECT_EQ(main_.selected, 3);
    // Saves the shown log and reads the name back from disk, so it tests the file and not the
    // window's state. Index 0 addresses the log already in the file, so the second call replaces
    // what the first one wrote instead of adding another log.
    auto savedName = [&] {
        bool ok = false;
        savexml(qpath(file), 0, false, &ok);
        EXPECT_TRUE(ok);
        xml::Document back;
        EXPECT_TRUE(back.load(file).ok());
        return DocumentFile::datasetAt(back.root(), 0).firstChild("Template").attribute("Name");
    };
    EXPECT_EQ(savedName(), "Gone Log");
    // Once the user has chosen a template, that one is saved.
    w().missingTemplate.clear();
    EXPECT_EQ(savedName(), "Boring Log");
}

TEST_F(DocumentWindow, AReadingThatFailsHalfWayIsNeverSavedOverTheFile) {
    fs::path file = copyFixture("rich.vtl");
    const std::string bytes = test::readFile(file);
    main_.fillFails = true;
    EXPECT_FALSE(file_open(qpath(file)));
    main_.fillFails = false;
    ui::MessageScript script;
    script.answer(ui::MessageAnswer::No);
    // Starts as true so that the false expected below has to come from savexml(); a refusal that
    // forgot to report itself would otherwise go unnoticed. Elsewhere ok starts as false for the
    // mirrored reason.
    bool ok = true;
    savexml(qpath(file), 0, false, &ok);
    EXPECT_FALSE(ok);
    // Compares bytes, not parsed content, so even a rewrite with equal meaning counts as touching
    // the file.
    EXPECT_EQ(test::readFile(file), bytes);
    // Read whole the next time, the log saves normally.
    EXPECT_TRUE(file_open(qpath(file)));
    savexml(qpath(file), 0, false, &ok);
    EXPECT_TRUE(ok);
}

TEST_F(DocumentWindow, LongHeaderValuesAreKeptWhole) {
    LogData log = w().logData();
    // Both lengths exceed 32767, the default maximum length of a QLineEdit. A field left at that
    // default would cut 100000 and 40000 characters down to 32767 and the next save would lose the
    // rest.
    log.header[hfProject] = std::string(100000, 'p');
    log.figureNumber = std::string(40000, 'f');
    w().setLogData(log);
    LogData back = w().logData();
    EXPECT_EQ(back.header[hfProject].size(), 100000u);
    EXPECT_EQ(back.figureNumber.size(), 40000u);
}

TEST_F(DocumentWindow, EachLayerShowsItsSymbolInItsColour) {
    modVantrel::setResourcePaths();
    symbols::buildCombinedFiles();
    fs::path file = dir_ / "layers.vtl";
    // All three layers share one symbol, so the pictures can differ by colour alone. 255 and
    // 16711680 (255 times 65536) are two distinct colour numbers; the third layer has no override
    // and covers the path without one.
    test::writeFile(file, R"(<Document><Dataset Label="B-1" FontSizeOverride="Default">
      <Soil_Layers>
        <Data Top="0" Soil_Type="GP" ColorOverride="255"/>
        <Data Top="5" Soil_Type="GP" ColorOverride="16711680"/>
        <Data Top="9" Soil_Type="GP"/>
      </Soil_Layers></Dataset></Document>)");
    ui::MessageScript script;
    script.answer(ui::MessageAnswer::Ok); // the file lacks elements: it opens with a message
    file_open(qpath(file));
    ui::Grid* g = w().gridLayers;
    // cellImage() gives the name of a picture, not its pixels; image() looks the picture up by
    // that name. If the name left out the colour, rows 1 and 2 would share one entry and show the
    // same picture.
    const std::string red = g->cellImage(1, 9), blue = g->cellImage(2, 9), own = g->cellImage(3, 9);
    EXPECT_FALSE(red.empty());
    EXPECT_NE(red, blue);      // one picture per symbol and colour
    EXPECT_FALSE(own.empty()); // no colour: the symbol's own colours
    // Counts the pixels that are not pure white. A missing picture has no pixels and a blank one
    // has just white ones, so both give 0 and fail the checks below.
    auto inks = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) != Qt::white;
        return n;
    };
    EXPECT_GT(inks(g->image(red)), 0);
    EXPECT_GT(inks(g->image(own)), 0);
}

TEST_F(DocumentWindow, SavingOneLogLeavesTheOthersAndTheFence) {
    if (!test::needTool("xmllint"))
        return;
    fs::path file = copyFixture("fence_between.vtl");
    // Log indices count Dataset elements, while child() counts every element below the root, the
    // Fence included. The fixture has three logs and the Fence, hence four children.
    file_open(qpath(file), 1);
    EXPECT_EQ(w().inputvalue[4]->currentText(), "B-2");
    w().inputvalue[1]->setEditText("Changed project");
    bool ok = false;
    savexml(qpath(file), 1, false, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(w().tag, "2");

    xml::Document before, after;
    ASSERT_TRUE(before.load(fixture("fence_between.vtl")).ok());
    ASSERT_TRUE(after.load(file).ok());
    ASSERT_EQ(after.root().childCount(), 4);
    EXPECT_EQ(after.root().attribute("Version"), "2.9.1"); // an existing file keeps its root
    // These are child positions: everything except the saved log must keep its content. The
    // comparison is canonical, so a change of layout in the untouched elements is tolerated here.
    for (int i : {0, 2, 3})
        EXPECT_EQ(canonical(after.root().child(i).toString()),
                  canonical(before.root().child(i).toString()))
            << i;
    xml::Element log2 = DocumentFile::datasetAt(after.root(), 1);
    EXPECT_EQ(log2.firstChild("Header").child(0).attribute("Value"), "Changed project");
    // The fence window's marks of the saved log are kept.
    EXPECT_EQ(log2.firstChild("Coords").attribute("Plan"), "1");
    EXPECT_EQ(log2.firstChild("Coords").attribute("Fence"), "1");
}

// A save right after an open starts from the tree the open parsed when the file still holds
// what was read, and from the file as it is now when anything changed it in between.
TEST_F(DocumentWindow, ASaveAfterAnOpenWritesTheOtherLogsAsTheFileHoldsThem) {
    const std::string original = test::readFile(fixture("fence_between.vtl"));
    // Runs one open, edit and save, and calls between after the edit and right before the save.
    // That is the moment when another program could change the file, and the callback lets a case
    // do just that. It returns the bytes written to saveTo.
    auto openEditSave = [&](const fs::path& openFrom, const fs::path& saveTo,
                            const std::function<void()>& between) {
        file_open(qpath(openFrom), 1);
        w().inputvalue[1]->setEditText("Changed project");
        between();
        bool ok = false;
        savexml(qpath(saveTo), 1, false, &ok);
        EXPECT_TRUE(ok);
        return test::readFile(saveTo);
    };
    // The file parsed again: a save into another copy than the one opened.
    const fs::path opened = copyFixture("fence_between.vtl");
    const fs::path other = dir_ / "other.vtl";
    test::writeFile(other, original);
    // This result serves as the reference: the target is a different file from the one opened, so
    // it has to be parsed afresh. Saving back into the opened file must then give the same bytes,
    // or the two starting points disagree.
    const std::string reparsed = openEditSave(opened, other, [] {});
    test::writeFile(opened, original);
    EXPECT_EQ(openEditSave(opened, opened, [] {}), reparsed);

    // Changed on disk after the open, to the same size: the other logs come from the file.
    std::string changed = original;
    // Nine characters are replaced by nine, so the size stays equal and a check of the file size
    // alone would miss the change. Just the text of another log, not of the one being saved, is
    // altered.
    changed.replace(changed.find("B-1 layer"), 9, "B-9 layer");
    test::writeFile(opened, original);
    const std::string saved =
        openEditSave(opened, opened, [&] { test::writeFile(opened, changed); });
    EXPECT_NE(saved.find("B-9 layer"), std::string::npos);
    EXPECT_EQ(saved.find("B-1 layer"), std::string::npos);
    // And a second save with no open in between reads the file it wrote.
    bool ok = false;
    savexml(qpath(opened), 1, false, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(test::readFile(opened), saved);
}

TEST_F(DocumentWindow, AppendedLogGetsTheTagOfItsPosition) {
    fs::path file = copyFixture("fence_between.vtl");
    file_open(qpath(file), 0);
    bool ok = false;
    // Index 7 lies past the three logs of the file, so the log is appended. The tag becomes "4"
    // from the position it really got, not "8" from the index asked for.
    savexml(qpath(file), 7, false, &ok);
    ASSERT_TRUE(ok);
    xml::Document after;
    ASSERT_TRUE(after.load(file).ok());
    EXPECT_EQ(DocumentFile::datasetCount(after.root()), 4);
    EXPECT_EQ(after.root().child(4).tag(), "Dataset"); // after the Fence
    EXPECT_EQ(w().tag, "4");
}

// With the third argument true, savexml() returns the Dataset it built, already placed under a
// Document root, and leaves the disk and the tag alone. The preset tag "3" and the unused path
// would show either being touched.
TEST_F(DocumentWindow, BuildOnlyWritesNothing) {
    w().tag = "3";
    bool ok = false;
    fs::path junk = dir_ / "junk.txt";
    xml::Element ds = savexml(qpath(junk), std::nullopt, true, &ok);
    EXPECT_TRUE(ok);
    ASSERT_TRUE(ds);
    EXPECT_EQ(ds.tag(), "Dataset");
    EXPECT_EQ(ds.parent().tag(), "Document");
    EXPECT_EQ(ds.parent().attribute("Title"), "Vantrel");
    EXPECT_FALSE(fs::exists(junk));
    EXPECT_EQ(w().tag, "3");
    EXPECT_EQ(w().inputvalue[4]->currentText(), " "); // the blank rule shows in the window
}

TEST_F(DocumentWindow, FailedSaveKeepsTheTag) {
    w().tag = "";
    // The parent folder does not exist, so the file cannot be created. The tag must stay empty: a
    // number would claim that the log has a place in a file.
    fs::path folder = dir_ / "no-such-folder" / "log.vtl";
    bool ok = true;
    savexml(qpath(folder), std::nullopt, false, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(w().tag, "");
}

TEST_F(DocumentWindow, BadFilesOpenAsFarAsTheyCanAndAreNeverOverwritten) {
    // Each file is damaged in a different way, and the same three steps are tried on it: opening,
    // saving over it and removing a log from it. The byte comparison after them covers the save
    // and the removal together.
    for (const char* name : {"not_xml.vtl", "no_document_root.vtl", "odd_dataset.vtl"}) {
        SCOPED_TRACE(name);
        fs::path file = copyFixture(name);
        const std::string bytes = test::readFile(file);
        {
            ui::MessageScript script;
            script.answer(ui::MessageAnswer::Ok);
            file_open(qpath(file));
            ASSERT_EQ(script.asked().size(), 1u);
            EXPECT_NE(script.last().text.find("could not be read completely"), std::string::npos);
        }
        EXPECT_EQ(w().gridLayers->rows(), 50);
        // In this file some content is readable and must show up in the window in spite of the
        // damage. The other two yield no log, so the window is checked for its default unit and
        // the usual 50 rows.
        if (std::string(name) == "odd_dataset.vtl") {
            EXPECT_EQ(w().textFigure->text(), "A-3");
            EXPECT_EQ(w().gridLayers->cellText(2, 4), "CL");
        } else {
            EXPECT_EQ(w().comboInput->currentText(), "ft/in");
        }
        {
            // The refusal says why and offers to save under another name.
            ui::MessageScript script;
            script.answer(ui::MessageAnswer::No);
            bool ok = true;
            savexml(qpath(file), 0, false, &ok);
            EXPECT_FALSE(ok);
            ASSERT_EQ(script.asked().size(), 1u);
            EXPECT_NE(script.last().text.find("under another name?"), std::string::npos);
            if (std::string(name) == "odd_dataset.vtl") {
                EXPECT_NE(script.last().text.find("<Unexpected>"), std::string::npos);
            }
            // A second script for the removal, so that the save's question stays counted
            // separately in the first one.
            ui::MessageScript again;
            again.answer(ui::MessageAnswer::Ok);
            modVantrel::trashlog_xml(qpath(file), 0);
        }
        EXPECT_EQ(test::readFile(file), bytes);
        // Under another name the log is saved, and that file is the window's from then on.
        bool ok = false;
        fs::path other = dir_ / (std::string("saved_") + name);
        savexml(qpath(other), 0, false, &ok);
        EXPECT_TRUE(ok);
    }
}

TEST_F(DocumentWindow, FileWithoutLogsOpensEmpty) {
    fs::path file = dir_ / "empty.vtl";
    test::writeFile(file, "<Document Title=\"Vantrel\" Version=\"3.0.0\"/>");
    ui::MessageScript script; // no question
    file_open(qpath(file));
    EXPECT_TRUE(script.asked().empty());
    EXPECT_EQ(w().gridSamples->rows(), 50);
    bool ok = false;
    // No position is given and the file holds no log, so this becomes the first one and the tag is
    // "1".
    savexml(qpath(file), std::nullopt, false, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(w().tag, "1");
}

TEST_F(DocumentWindow, ClosingWithUnsavedChanges) {
    // Form_QueryUnload() returns whether the window may close. "Yes" closes just when fileSave()
    // reports success; "No" closes and drops the mark of unsaved changes without saving; "Cancel"
    // keeps both the window and the mark.
    struct Case {
        ui::MessageAnswer answer;
        bool saveSucceeds, closes, stillUnsaved;
    } cases[] = {{ui::MessageAnswer::Yes, true, true, false},
                 {ui::MessageAnswer::Yes, false, false, true}, // a failed save keeps the window
                 {ui::MessageAnswer::No, true, true, false},
                 {ui::MessageAnswer::Cancel, true, false, true}};
    for (const Case& c : cases) {
        w().setCaption("Document 1");
        // The same window serves all cases and the previous one may have cleared the mark, so it
        // is set again before each question.
        w().modified(true);
        main_.saveSucceeds = c.saveSucceeds;
        ui::MessageScript script;
        script.answer(c.answer);
        EXPECT_EQ(w().Form_QueryUnload(), c.closes);
        EXPECT_EQ(script.last().text, "Save changed data (Document 1)?");
        EXPECT_EQ(script.last().title, "Unsaved Data");
        EXPECT_EQ(w().unsavedChanges, c.stillUnsaved);
    }
}

TEST_F(DocumentWindow, RemovingALogKeepsTheFence) {
    fs::path file = copyFixture("fence_between.vtl");
    // Tag "3" makes the log at index 2 the one shown. After its removal the window has to move to
    // a log that still exists, and it takes the first: tag "1" with boring "B-1".
    w().tag = "3";
    modVantrel::trashlog_xml(qpath(file), 2);
    xml::Document after;
    ASSERT_TRUE(after.load(file).ok());
    ASSERT_EQ(after.root().childCount(), 3);
    EXPECT_EQ(after.root().child(2).tag(), "Fence");
    EXPECT_EQ(DocumentFile::datasetCount(after.root()), 2);
    EXPECT_EQ(w().tag, "1");
    EXPECT_EQ(w().inputvalue[4]->currentText(), "B-1");
    EXPECT_GE(main_.templateClicks, 1);
}

TEST_F(DocumentWindow, LayoutFollowsTheWidth) {
    w().show();
    // One pixel below 12000 twips (a pixel is 15 twips).
    w().resize(twips::toPixels(12000) - 1, twips::toPixels(9000));
    QApplication::processEvents();
    EXPECT_EQ(w().lblFigure->text(), "Fig");
    EXPECT_EQ(w().lblOutputUnits->text(), "Out:");
    w().resize(twips::toPixels(12000), twips::toPixels(9000));
    QApplication::processEvents();
    EXPECT_EQ(w().lblFigure->text(), "Figure No.");
    EXPECT_EQ(w().lblXCoord->text(), "North: ");

    w().resize(twips::toPixels(15000), twips::toPixels(10500));
    QApplication::processEvents();
    // The layout shares out the window width less 120 twips. At 15000 twips W is 14880, and the
    // project frame's share of 7365/11940 comes to about 9178 twips, or 612 pixels.
    const double W = twips::fromPixels(w().width()) - 120;
    auto tw = [](QWidget* x) { return double(twips::fromPixels(x->width())); };
    auto tl = [](QWidget* x) { return double(twips::fromPixels(x->x())); };
    // Positions are rounded to whole pixels, so a twip value can be off by up to 15. The extra one
    // percent absorbs floating-point error at that edge; sums of two rounded values are given
    // twice the tolerance.
    const double onePixel = twips::perPixel * 1.01;
    EXPECT_NEAR(tw(w().Frame1), 7365.0 / 11940.0 * W, onePixel);
    EXPECT_NEAR(tl(w().Frame2) + tw(w().Frame2), W, 2 * onePixel);
    EXPECT_NEAR(tl(w().Frame3) + tw(w().Frame3), 10 + W, onePixel);
    // Three columns of equal width in the details frame.
    EXPECT_NEAR(tl(w().inputlabel[10]) - tl(w().inputlabel[5]),
                tl(w().inputlabel[15]) - tl(w().inputlabel[10]), 2 * onePixel);
    EXPECT_GT(tl(w().inputvalue[14]) + tw(w().inputvalue[14]), tl(w().inputlabel[15]));
    EXPECT_EQ(w().backfillframe->height(), w().labelsframe->height());
    EXPECT_EQ(w().labelsframe->y(), w().backfillframe->height());

    // Not smaller than 8600 by 8500.
    w().resize(100, 100);
    QApplication::processEvents();
    // The minimum is not a whole number of pixels: 8600 / 15 is 573.3, and 573 pixels are just
    // 8595 twips. One pixel of slack keeps that rounding from failing the check.
    EXPECT_GE(twips::fromPixels(w().width()), 8600 - twips::perPixel);
    EXPECT_GE(twips::fromPixels(w().height()), 8500 - twips::perPixel);

    // The pictures are for looking at. The test checks that they could be written, not what they
    // show, and a later run replaces them.
    fs::path png = fs::temp_directory_path() / "vantrel_document_window.png";
    w().resize(twips::toPixels(13500), twips::toPixels(9500));
    file_open(qpath(copyFixture("rich.vtl")));
    QApplication::processEvents();
    EXPECT_TRUE(w().grab().save(qpath(png)));
    w().TabStrip1->setCurrentIndex(3);
    QApplication::processEvents();
    EXPECT_TRUE(w().grab().save(qpath(fs::temp_directory_path() / "vantrel_document_well.png")));
}

TEST_F(DocumentWindow, MinimisedMainWindowKeepsTheLayout) {
    w().show();
    w().resize(twips::toPixels(12000), twips::toPixels(9000));
    QApplication::processEvents();
    const QRect frame = w().Frame1->geometry(), grid = w().gridLayers->geometry();
    // Set before the resize, because the window asks for it while laying itself out. The resize
    // itself still takes place; just the positions of the child controls must stay as they were.
    main_.minimized = true;
    w().resize(twips::toPixels(15000), twips::toPixels(10000));
    QApplication::processEvents();
    EXPECT_EQ(w().Frame1->geometry(), frame);
    EXPECT_EQ(w().gridLayers->geometry(), grid);
    main_.minimized = false;
}

// Whether a list editor is open over one of the table's cells.
bool listOpen(QTableWidget* table) {
    // The table's cell editors are children of its viewport. Visibility is checked because a
    // closed editor can remain a child for a while, and a hidden one must not count as open.
    for (QComboBox* box : table->viewport()->findChildren<QComboBox*>())
        if (box->isVisible())
            return true;
    return false;
}

TEST_F(DocumentWindow, EnteringAPickListColumnOpensIt) {
    w().show();
    // The well grids sit on this tab. A child of a hidden panel is not visible, so listOpen()
    // would report false for them if another tab were in front.
    w().TabStrip1->setCurrentIndex(3);
    QApplication::processEvents();
    QTableWidget* backfill = w().gridWellBackfill->table();
    w().gridWellBackfill->setActiveCell(2, 3);
    QApplication::processEvents();
    EXPECT_TRUE(listOpen(backfill));
    // Opening the list leaves a popup active. It is closed here, repeatedly in case one popup
    // uncovers another, so that the moves to other cells start without one.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    w().gridWellBackfill->setActiveCell(2, 1);
    QApplication::processEvents();
    QTableWidget* labels = w().gridWellLabels->table();
    w().gridWellLabels->setActiveCell(1, 3); // plain text: no list
    QApplication::processEvents();
    EXPECT_FALSE(listOpen(labels));
    w().gridWellLabels->setActiveCell(1, 2);
    QApplication::processEvents();
    EXPECT_TRUE(listOpen(labels));
}

TEST_F(DocumentWindow, TabsShowOnePanel) {
    w().show();
    w().TabStrip1->setCurrentIndex(3);
    EXPECT_TRUE(w().frameWell->isVisible());
    EXPECT_FALSE(w().gridLayers->isVisible());
    EXPECT_FALSE(w().gridSamples->isVisible());
    EXPECT_FALSE(w().gridImages->isVisible());
    w().TabStrip1->setCurrentIndex(2);
    EXPECT_FALSE(w().frameWell->isVisible());
    EXPECT_TRUE(w().gridImages->isVisible());
    // The well tab is brought to the front again first: isVisible() is true just when the parents
    // are shown too, so on the images tab the chosen pipe frame would also read as hidden.
    w().TabStrip1->setCurrentIndex(3);
    w().tabStripCasing->setCurrentIndex(2);
    for (int i = 0; i < pipeCount; ++i)
        EXPECT_EQ(w().framePipe[i]->isVisible(), i == 2) << i;
}

// A new log made from the shown one (header kept or not) has no pipe; its tabs must not
// still mark the pipes of the log it replaced.
TEST_F(DocumentWindow, AnEmptiedLogMarksNoPipeTab) {
    for (bool keepHeader : {false, true}) {
        // Opened again on each pass, since cleardata() has emptied the window by then. The star in
        // "Pipe 1 *" is asserted first, otherwise its absence afterwards would prove nothing.
        file_open(qpath(copyFixture("rich.vtl")));
        ASSERT_EQ(w().tabStripCasing->tabText(0), "Pipe 1 *") << keepHeader;
        w().cleardata(keepHeader);
        EXPECT_FALSE(w().checkPipe[0]->isChecked()) << keepHeader;
        EXPECT_EQ(w().tabStripCasing->tabText(0), "Pipe 1") << keepHeader;
    }
}

// The handlers take button, row and column in that order, counted as the grid counts them, with 0
// for the caption row and the row-number column. Most checks concern how a click on an unused row
// is turned into the row the editor opens.
TEST_F(DocumentWindow, GridClicksReachTheEditorWithTheRightRow) {
    EditorLog log;
    documentDialogs().frmLayers = [&](frmDocument&) {
        return std::make_unique<RecordingEditor>(log, "layers");
    };
    documentDialogs().frmSamples = [&](frmDocument&) {
        return std::make_unique<RecordingEditor>(log, "samples");
    };
    documentDialogs().frmImages = [&](frmDocument&) {
        return std::make_unique<RecordingEditor>(log, "images");
    };
    // An empty grid opens row 1. An editor closed without a change leaves the log unchanged.
    w().modified(false);
    // Row 7 is clicked in an empty grid, yet the editor gets row 1. Likewise, with rows 1 to 3
    // filled, the click on row 20 below leads to row 4, the first free one, so records are added
    // without a gap.
    w().gridLayers_MouseUp(1, 7, 3);
    EXPECT_EQ(log.kind, "layers");
    EXPECT_EQ(log.row, 1);
    EXPECT_FALSE(w().unsavedChanges);
    EXPECT_EQ(w().layerEditor(), nullptr);

    for (int r : {1, 2, 3})
        w().gridLayers->setCellText(r, 1, std::to_string(r));
    w().gridLayers_MouseUp(1, 20, 2);
    EXPECT_EQ(log.row, 4);
    w().gridLayers_MouseUp(2, 2, 6); // the right button opens the editor as well
    EXPECT_EQ(log.row, 2);
    EXPECT_EQ(log.values.size(), 8u);
    EXPECT_EQ(log.values[0], "2");

    // Rows 1, 2 and 5 used: row 4 steps back to 3 for layers and images, not for samples.
    w().gridLayers->setCellText(3, 1, "");
    w().gridLayers->setCellText(5, 1, "5");
    w().gridLayers_MouseUp(1, 4, 1);
    EXPECT_EQ(log.row, 3);
    w().gridImages->setRows(10);
    for (int r : {1, 2, 5}) {
        w().gridSamples->setCellText(r, 1, "1");
        w().gridImages->setCellText(r, 1, "1");
    }
    w().gridSamples_MouseUp(1, 4, 3);
    EXPECT_EQ(log.kind, "samples");
    EXPECT_EQ(log.row, 4);
    EXPECT_EQ(log.values.size(), 17u);
    w().gridImages_MouseUp(1, 4, 3);
    EXPECT_EQ(log.kind, "images");
    EXPECT_EQ(log.row, 3);

    // An editor that puts a row back changes the log, even into another row than it opened.
    for (const char* kind : {"layers", "samples", "images"}) {
        // Builds an editor that stores its record while it is open, as a dialog does when the user
        // confirms. The kind is captured by value so that the factory keeps its own pointer rather
        // than a reference to the loop variable.
        auto putting = [&, kind](frmDocument& window) {
            struct Putting : RecordingEditor {
                // The base class is initialised first and moves k into the log. The member kind is
                // therefore read from l.kind; reading k at that point would yield a moved-from
                // string.
                Putting(EditorLog& l, frmDocument& w, std::string k)
                    : RecordingEditor(l, std::move(k)), window(w), kind(l.kind) {}
                void showModal() override {
                    RecordingEditor::showModal();
                    // Index 0 exists because the window hands the record over before it shows the
                    // editor.
                    log().values[0] = "9";
                    // Writes into the row after the one opened, to show that the mark of unsaved
                    // changes follows from the storing itself and not from comparing the opened
                    // row before and after.
                    kind == "layers"    ? window.putlayer(currentRow + 1)
                    : kind == "samples" ? window.putsample(currentRow + 1)
                                        : window.putImage(currentRow + 1);
                }
                frmDocument& window;
                std::string kind;
            };
            return std::make_unique<Putting>(log, window, kind);
        };
        documentDialogs().frmLayers = documentDialogs().frmSamples = documentDialogs().frmImages =
            putting;
        w().modified(false);
        const std::string k = kind;
        k == "layers"    ? w().gridLayers_MouseUp(1, 1, 2)
        : k == "samples" ? w().gridSamples_MouseUp(1, 1, 2)
                         : w().gridImages_MouseUp(1, 1, 2);
        EXPECT_TRUE(w().unsavedChanges) << kind;
    }

    // Row numbers select; the caption row does nothing.
    log.shown = 0;
    w().gridLayers_MouseUp(1, 2, 0);
    w().gridLayers_MouseUp(1, 0, 3);
    EXPECT_EQ(log.shown, 0);
    // The right button on a row number selects the row and asks for the menu, but opens no editor;
    // in column 6 above the same button did open one.
    w().gridLayers_MouseUp(2, 2, 0);
    EXPECT_EQ(main_.menus, 1);
    EXPECT_EQ(w().gridLayers->activeRow(), 2);
    w().gridWellLabels_MouseUp(2, 0, 0); // the well grids offer the menu on the corner too
    EXPECT_EQ(main_.menus, 2);
}

TEST_F(DocumentWindow, MouseClickOnASampleRowOpensItsEditor) {
    EditorLog log;
    documentDialogs().frmSamples = [&](frmDocument&) {
        return std::make_unique<RecordingEditor>(log, "samples");
    };
    w().show();
    w().TabStrip1->setCurrentIndex(1);
    // Both rows are filled so that a click on row 2 is not moved: in an empty grid it would open
    // row 1.
    for (int r : {1, 2})
        w().gridSamples->setCellText(r, 1, std::to_string(r));
    QApplication::processEvents();
    QTableWidget* table = w().gridSamples->table();
    // The table's model counts from zero without the caption row and the row-number column, so
    // model index (1, 2) is the grid's row 2, column 3.
    QRect cell = table->visualRect(table->model()->index(1, 2)); // row 2, column 3
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(log.shown, 1);
    EXPECT_EQ(log.row, 2);
    EXPECT_EQ(log.values[0], "2");
}

TEST_F(DocumentWindow, EditorsWriteRecordsBack) {
    EditorLog log;
    documentDialogs().frmSamples = [&](frmDocument&) {
        return std::make_unique<RecordingEditor>(log, "samples");
    };
    w().sampleedit(3);
    // Each value is its own index as text, which makes the mapping readable from the cells. Value
    // 15 lands in column 16, one higher as for the columns before it, while column 17 takes value
    // 18.
    std::vector<QString> v(19);
    for (int i = 0; i < 19; ++i)
        v[i] = QString::number(i);
    log.values = v;
    w().putsample(3);
    EXPECT_EQ(w().gridSamples->cellText(3, 16), "15");
    EXPECT_EQ(w().gridSamples->cellText(3, 17), "18"); // values 16 and 17 are not kept
    // putsample() called directly does not mark the log as changed. In the click test the mark
    // appears once the editor has stored a row through the mouse handler.
    EXPECT_FALSE(w().unsavedChanges);
}

TEST_F(DocumentWindow, TocRowsOfTheWellLabels) {
    ui::Grid* labels = w().gridWellLabels;
    labels->setCellText(1, 1, "30");
    labels->setCellText(1, 3, "Screen");
    w().inputvalue[17]->setEditText("100 ft MSL");
    w().txtCasing[0]->setText("102.5");
    // The casing top lies above the ground, so its depth is negative: 100 - 102.5 = -2.5. The
    // number is taken from "100 ft MSL" despite the words after it. The new row goes above
    // "Screen", which moves from row 1 to row 2.
    w().inputvalue_LostFocus(17);
    EXPECT_EQ(labels->cellText(1, 1), "-2.5");
    EXPECT_EQ(labels->cellText(1, 2), "Pipe 1");
    EXPECT_EQ(labels->cellText(1, 3), "TOC 102.5 ft");
    EXPECT_EQ(labels->cellText(2, 3), "Screen");
    w().inputvalue_LostFocus(17); // replaced, not added
    EXPECT_EQ(labels->cellText(2, 3), "Screen");

    w().inputvalue[17]->setEditText("100.1");
    w().txtCasing[1]->setText("101");
    // This casing has a value, but no third TOC row may appear: "Screen" is expected in row 3,
    // right after the rows of pipes 1 and 2.
    w().txtCasing[2]->setText("99"); // pipes 3 to 5 take no part
    w().txtCasing_LostFocus(1);
    EXPECT_EQ(labels->cellText(1, 3), "TOC 101 ft");
    EXPECT_EQ(labels->cellText(1, 2), "Pipe 2");
    // 100.1 in single precision is 100.09999847412109, and subtracting 102.5 gives this text.
    // Computing in double precision would change the stored labels.
    EXPECT_EQ(labels->cellText(2, 1), "-2.40000152587891"); // the elevation is single precision
    EXPECT_EQ(labels->cellText(3, 3), "Screen");

    // Both casings cleared: the TOC rows go; an empty elevation leaves them.
    w().txtCasing[0]->clear();
    w().txtCasing[1]->clear();
    w().txtCasing_LostFocus(0);
    EXPECT_EQ(labels->cellText(1, 3), "Screen");
    w().txtCasing[0]->setText("105");
    w().inputvalue[17]->setEditText("");
    {
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        // Leaving the empty elevation field with a casing filled in brings the request for the
        // elevation. Leaving the casing field, further down, is expected just to keep the rows.
        w().inputvalue_LostFocus(17);
        EXPECT_EQ(script.asked().size(), 1u);
        EXPECT_EQ(script.last().text, "Please make sure to input the surface elevation.");
    }
    w().txtCasing_LostFocus(0);
    EXPECT_EQ(labels->cellText(1, 3), "Screen");
}

// A metric log's casing elevation is in metres: its TOC label must say so, or the sheet prints
// the metric number as feet.
TEST_F(DocumentWindow, TocRowsNameTheInputUnit) {
    w().comboInput->setCurrentText(modVantrel::unitsMetric);
    w().inputvalue[17]->setEditText("45.7 meters");
    w().txtCasing[0]->setText("46.45");
    w().txtCasing_LostFocus(0);
    EXPECT_EQ(w().gridWellLabels->cellText(1, 3), "TOC 46.45 m");
    // Just the unit changes; 46.45 is kept as entered and not converted, so the label follows the
    // box and the number stays the user's.
    w().comboInput->setCurrentText(modVantrel::unitsEnglish);
    w().txtCasing_LostFocus(0);
    EXPECT_EQ(w().gridWellLabels->cellText(1, 3), "TOC 46.45 ft");
}

TEST_F(DocumentWindow, ValueDialogOfTheSurfaceElevationAsksOnce) {
    int dialogs = 0;
    documentDialogs().returnElevationString = [&](const QString& t) {
        ++dialogs;
        return t; // cancelled
    };
    w().show();
    w().activateWindow();
    w().txtCasing[0]->setText("102.5");
    ui::MessageScript script;
    script.answer(ui::MessageAnswer::Ok);
    w().inputvalue[17]->setFocus();
    // The handler is called by hand on top of setFocus(), so two requests can arrive for one visit
    // to the field. Together they must open a single dialog.
    w().inputvalue_GotFocus(17);
    // Several rounds, because handling one event can queue another. A second dialog that opened
    // late would be missed if just one round were run.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(script.asked().size(), 1u);
    EXPECT_FALSE(w().unsavedChanges); // the dialog was cancelled: nothing changed
}

TEST_F(DocumentWindow, TabbingIntoTheSurfaceElevationOpensItsDialogOnce) {
    int dialogs = 0;
    documentDialogs().returnElevationString = [&](const QString& t) {
        ++dialogs;
        return t;
    };
    w().show();
    QApplication::setActiveWindow(&w());
    // Focus events reach the fields just while the window is active, so the test stops here if the
    // platform does not activate it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    w().txtCasing[0]->setText("102.5");
    w().inputvalue[16]->setFocus();
    QApplication::processEvents();
    ui::MessageScript script;
    script.answer(ui::MessageAnswer::Ok);
    // Sent to whatever holds the focus, which for an editable box may be its inner line edit. Tab
    // leads from field 16 to field 17, whose dialog opens, and afterwards the focus must have
    // moved on to field 9.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(script.asked().size(), 1u);
    QWidget* focus = QApplication::focusWidget();
    // The focus may rest on the box or on the line edit inside it; both count as being in field 9.
    EXPECT_TRUE(focus == w().inputvalue[9] || w().inputvalue[9]->isAncestorOf(focus));
}

TEST_F(DocumentWindow, ValueDialogsAndLists) {
    documentDialogs().returnWaterString = [](const QString&) { return QString("12 ft ATD"); };
    w().inputvalue_GotFocus(8);
    EXPECT_EQ(w().inputvalue[8]->currentText(), "12 ft ATD");
    EXPECT_TRUE(w().unsavedChanges);

    std::vector<QString> given;
    documentDialogs().returnitems = [&](const std::vector<QString>& items) {
        given = items;
        // The last entry is not an item but the index of the chosen one, with blanks around it. "
        // 1 " picks "beta", and the field ends up with alpha, beta and the "Add/Edit List" entry
        // put back at the end: three items.
        return std::vector<QString>{"alpha", "beta", " 1 "};
    };
    QComboBox* logged = w().inputvalue[10];
    logged->setCurrentIndex(logged->count() - 1);
    w().inputvalue_Click(10);
    ASSERT_EQ(given.size(), 1u); // a list of "Add/Edit List" alone gives one empty item
    EXPECT_EQ(given[0], "");
    EXPECT_EQ(logged->count(), 3);
    EXPECT_EQ(logged->itemText(2), "Add/Edit List");
    EXPECT_EQ(logged->currentText(), "beta");

    // A list editor that returns nothing leaves the field with the value it had.
    documentDialogs().returnitems = [](const std::vector<QString>&) {
        return std::vector<QString>();
    };
    // Selecting "Add/Edit List" replaces the shown text, so the window must remember "beta" from
    // before. Without that, an abandoned list editor would leave the command's own caption in the
    // log as a value.
    logged->setCurrentIndex(logged->count() - 1);
    EXPECT_EQ(logged->currentText(), "Add/Edit List");
    w().inputvalue_Click(10);
    EXPECT_EQ(logged->currentText(), "beta");
    EXPECT_EQ(logged->count(), 3);
}

TEST_F(DocumentWindow, KeysOfTheHeaderAndTheLogOffset) {
    w().show();
    w().modified(false);
    QTest::keyClicks(w().inputvalue[10], "x"); // pick-only: typing changes nothing
    EXPECT_EQ(w().inputvalue[10]->currentText(), "");
    EXPECT_FALSE(w().unsavedChanges);
    QTest::keyClicks(w().inputvalue[1], "P");
    EXPECT_EQ(w().inputvalue[1]->currentText(), "P");
    EXPECT_TRUE(w().unsavedChanges);
    w().inputvalue[1]->addItem("other");
    QTest::keyClick(w().inputvalue[1], Qt::Key_Down);
    EXPECT_EQ(w().inputvalue[1]->currentText(), "P");

    // No key steps through a field's list, the editable fields' nor the pick-only ones'.
    int opened = 0;
    documentDialogs().returnitems = [&](const std::vector<QString>& items) {
        ++opened;
        return items;
    };
    // Field 1 is editable and field 10 is pick-only. Home, End, Left and Right are tried on the
    // latter alone, since in an editable field they move the text cursor.
    struct KeyCase {
        int field;
        Qt::Key key;
    } keyCases[] = {
        {1, Qt::Key_Down},  {1, Qt::Key_Up},        {1, Qt::Key_PageDown}, {1, Qt::Key_PageUp},
        {10, Qt::Key_Down}, {10, Qt::Key_PageDown}, {10, Qt::Key_PageUp},  {10, Qt::Key_End},
        {10, Qt::Key_Home}, {10, Qt::Key_Right},    {10, Qt::Key_Left},
    };
    for (const KeyCase& c : keyCases) {
        QComboBox* field = w().inputvalue[c.field];
        field->clear();
        field->addItems({"alpha", "beta", "gamma", "Add/Edit List"});
        // Starts on "beta" with neighbours on both sides, so a step in either direction would
        // show. Three presses of Down would arrive at "Add/Edit List" and could open the list
        // editor, which the counter opened would reveal.
        field->setCurrentIndex(1);
        w().modified(false);
        for (int press = 0; press < 3; ++press)
            QTest::keyClick(field, c.key);
        QApplication::processEvents();
        EXPECT_EQ(field->currentText(), "beta") << c.field << " " << c.key;
        EXPECT_FALSE(w().unsavedChanges) << c.field << " " << c.key;
    }
    EXPECT_EQ(opened, 0);
    w().inputvalue[1]->clear();
    w().inputvalue[1]->setEditText("P");
    w().inputvalue[10]->clear();

    // Deleting and pasting change the log as typing does.
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
        w().inputvalue[2]->setEditText("Port Alder");
        // Position 4 is behind "Port", with characters on both sides. Backspace and Delete each
        // have one to remove, and the ten characters become nine in both cases.
        w().inputvalue[2]->lineEdit()->setCursorPosition(4);
        w().modified(false);
        QTest::keyClick(w().inputvalue[2], key);
        EXPECT_EQ(w().inputvalue[2]->currentText().size(), 9) << key;
        EXPECT_TRUE(w().unsavedChanges) << key;
    }
    // Nor does the wheel step through a field's list (nor reach "Add/Edit List").
    int lists = 0;
    documentDialogs().returnitems = [&](const std::vector<QString>& items) {
        ++lists;
        return items;
    };
    QComboBox* method = w().inputvalue[6];
    method->insertItem(0, "auger");
    method->setEditText("");
    w().modified(false);
    // Two notches down and one up. They do not cancel out, so a field that did step through its
    // list could not end where it began.
    for (int step : {-120, -120, 120}) {
        QWheelEvent wheel(QPointF(5, 5), method->mapToGlobal(QPoint(5, 5)), QPoint(),
                          QPoint(0, step), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(method, &wheel);
    }
    QApplication::processEvents();
    EXPECT_EQ(method->currentText(), "");
    EXPECT_EQ(lists, 0);
    EXPECT_FALSE(w().unsavedChanges);

    // A unit system the user chooses is a change of the log; one the reader sets is not.
    w().modified(false);
    // setEditText() stands for the reader filling the box and must not mark the log; the key press
    // after it stands for the user and must.
    w().comboInput->setEditText("ft/in");
    EXPECT_FALSE(w().unsavedChanges);
    QTest::keyClick(w().comboInput, Qt::Key_Down);
    EXPECT_EQ(w().comboInput->currentText(), "m/cm");
    EXPECT_TRUE(w().unsavedChanges);
    w().modified(false);
    w().inputvalue[2]->lineEdit()->selectAll();
    QTest::keyClick(w().inputvalue[2], Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(w().inputvalue[2]->currentText(), "");
    EXPECT_TRUE(w().unsavedChanges);

    ui::MessageScript script;
    script.answer(ui::MessageAnswer::Ok);
    // The digits are accepted and the point is refused with a single message, so "12.5" leaves
    // "125" in the field.
    QTest::keyClicks(w().txtOffsetDepth, "12.5");
    EXPECT_EQ(w().txtOffsetDepth->text(), "125");
    EXPECT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.last().text, "The log offset must be an integer.");
}

// A wheel turned over the unit boxes, the log font size or the date, with the focus elsewhere,
// changes nothing and marks nothing: one notch would have made a log in feet a log in metres.
// The box the user clicked into takes the wheel.
TEST_F(DocumentWindow, TheWheelChangesOnlyTheListThatHasTheFocus) {
    w().show();
    QApplication::setActiveWindow(&w());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    w().comboInput->setEditText("ft/in");
    w().comboOutput->setEditText("ft/in");
    // Delivers one wheel notch straight to the widget, wherever the pointer and the focus are. The
    // events queued by it are then processed, so that late changes are seen as well.
    auto notch = [](QWidget* target) {
        QWheelEvent wheel(QPointF(5, 5), target->mapToGlobal(QPoint(5, 5)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
        QApplication::processEvents();
    };
    auto shown = [](QWidget* box) {
        if (auto* list = qobject_cast<QComboBox*>(box))
            return list->currentText();
        // The date picker is the one entry of boxes that is not a combo box, which is what makes
        // this cast valid. Another kind of widget added to that list needs a branch of its own.
        return static_cast<QDateEdit*>(box)->date().toString();
    };
    const std::string units = modVantrel::inputUnits;
    QWidget* boxes[] = {w().comboInput, w().comboOutput, w().cmbFontDefault, w().DTPicker1};
    for (QWidget* box : boxes) {
        // Puts the focus elsewhere before each box, so that the notch meets a box the user has not
        // clicked into.
        w().inputvalue[1]->setFocus();
        w().modified(false);
        const QString before = shown(box);
        // The drilling dates are a header field of their own. They are compared too, so a wheel
        // over the picker cannot slip a date into the log while the picker itself looks unchanged.
        const QString dateField = w().inputvalue[hfDatesDrilled]->currentText();
        notch(box);
        // An editable combo box is mostly covered by its line edit, which gets the wheel first and
        // may pass it on to the box. That route has to be harmless as well.
        if (auto* list = qobject_cast<QComboBox*>(box))
            notch(list->lineEdit());
        EXPECT_EQ(shown(box), before) << box->metaObject()->className();
        EXPECT_FALSE(box->hasFocus());
        EXPECT_FALSE(w().unsavedChanges) << box->metaObject()->className();
        EXPECT_EQ(w().inputvalue[hfDatesDrilled]->currentText(), dateField);
    }
    EXPECT_EQ(modVantrel::inputUnits, units);

    w().comboInput->setFocus();
    ASSERT_TRUE(w().comboInput->hasFocus());
    notch(w().comboInput);
    EXPECT_EQ(w().comboInput->currentText(), "m/cm");
    EXPECT_TRUE(w().unsavedChanges);
    w().comboInput->setEditText("ft/in");
}

TEST_F(DocumentWindow, TypedHeaderTextIsKeptAsTyped) {
    w().show();
    QApplication::setActiveWindow(&w());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    // Gives "2" something to be completed to: inline completion would turn it into "24-117" when
    // Return is pressed. "Ad" in field 1 does the same for "Add/Edit List".
    w().inputvalue[3]->insertItem(0, "24-117");
    // No item of the list, and never "Add/Edit List", completes what is typed.
    for (auto [field, typed] : {std::pair{3, "2"}, std::pair{1, "Ad"}}) {
        w().inputvalue[field]->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(w().inputvalue[field]->lineEdit(), typed);
        QTest::keyClick(w().inputvalue[field]->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(w().inputvalue[field]->currentText().toStdString(), typed) << field;
    }
}

TEST_F(DocumentWindow, CaptionChangesGoIntoTheTemplate) {
    fs::path file = folders::templatesFolder() / "Caption Test.tpl";
    test::writeFile(file, R"(<template Template="false"><sectiondefaults><headers>
        <header ScreenCaptionIndex="13" screenlabel="Sampling Methods" englishlabel="Sampling"
                metriclabel="Sampling" XCoord="1 in" YCoord="2 in" width="3" centered="right"
                FontName="Arial" FontSize="8" FontBold="false"/></headers></sectiondefaults></template>)");
    main_.templates.push_back("Caption Test");
    main_.selected = int(main_.templates.size()) - 1;
    // A copy of the form as the dialog received it, taken before the lambda edits it. The original
    // belongs to the caller and must not be used after the call.
    HeaderTextForm seen;
    documentDialogs().frmCustomHeader = [&](HeaderTextForm& f) {
        seen = f;
        // An emptied screen text is stored as a single space, both in the label and in the
        // template's screenlabel.
        f.txtScreen.clear(); // the user empties the screen text
        f.txtPrintedE = "Samplers";
        return true;
    };
    w().inputlabel_DblClick(13);
    EXPECT_EQ(seen.txtPrintedE, "Sampling");
    EXPECT_EQ(seen.txtX, "1 in");
    EXPECT_EQ(seen.optJustify, 2);
    EXPECT_EQ(w().inputlabel[13]->text(), " ");
    xml::Document doc;
    ASSERT_TRUE(doc.load(file).ok());
    xml::Element header = doc.root().findDescendant("header");
    EXPECT_EQ(header.attribute("screenlabel"), " ");
    EXPECT_EQ(header.attribute("englishlabel"), "Samplers");
    // The justification makes a round trip: "right" in the file became option 2 in the form and
    // must be written back as "right", though the dialog did not touch it.
    EXPECT_EQ(header.attribute("centered"), "right");

    // A dialog closed without OK, or a tree without a template file, writes nothing.
    const std::string before = test::readFile(file);
    documentDialogs().frmCustomHeader = [](HeaderTextForm& f) {
        f.txtScreen = "placeholder";
        return false;
    };
    w().inputlabel_DblClick(13);
    EXPECT_EQ(test::readFile(file), before);
    // This node has no template file. The caption change is answered with one message, and the
    // missing file must not be created along the way.
    main_.selected = 0; // "Built-In"
    {
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        w().inputlabel_DblClick(13);
        EXPECT_EQ(script.asked().size(), 1u);
    }
    EXPECT_FALSE(fs::exists(folders::templatesFolder() / "Built-In.tpl"));

    // A read-only template is told in a save's words, keeps its bytes, and the caption stays.
    main_.selected = int(main_.templates.size()) - 1;
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    documentDialogs().frmCustomHeader = [](HeaderTextForm& f) {
        f.txtScreen = "Samplers";
        return true;
    };
    {
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        w().inputlabel_DblClick(13);
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_EQ(script.last().text, "The template " + file.string() + " could not be saved: " +
                                          file.string() + " is read-only.");
    }
    EXPECT_EQ(test::readFile(file), before);
    EXPECT_EQ(w().inputlabel[13]->text(), " ");
    // Write permission is given back so that a later run or cleanup can replace the file.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(DocumentWindow, TemplateLoaderSetsTheTitles) {
    test::ScratchDir dir;
    // The two numbers of size 1e300 do not fit an int, and converting them unchecked would be
    // undefined in C++. They sit among valid entries, so the loader has to pass over them and
    // still read the columns that follow.
    test::writeFile(dir / "t.tpl", R"(<template Template="false">
      <sectiondefaults><top><header ScreenCaptionIndex="1" screenlabel="Job:"/></top>
        <headers><header ScreenCaptionIndex="16" screenlabel="Depth"/>
          <header ScreenCaptionIndex="1e300" screenlabel="Far"/></headers></sectiondefaults>
      <columns><column><columntype>3</columntype><screentitle>Sample No.</screentitle></column>
        <column><columntype>-1e300</columntype></column>
        <column><columntype>12</columntype></column>
        <column><columntype>13</columntype><print><screentitle>MC</screentitle></print></column>
      </columns></template>)");
    // Set to a value other than the expected one. The template names no font size, so the 6
    // checked at the end must have been set by the loader and not left over.
    modVantrel::logFontSize = 9.0;
    modVantrel::gettitlelabels(qpath(dir / "t.tpl"));
    EXPECT_EQ(w().inputlabel[1]->text(), "Job:");
    EXPECT_EQ(w().inputlabel[16]->text(), "Depth");
    // The column type selects the slot: type 3 is sample title 2, and types 12 and 13 are lab
    // titles 2 and 3. Type 12 has no title and gets "Lab2"; no column of type 11 exists, so lab
    // title 1 reads "n/a  ".
    EXPECT_EQ(modVantrel::sampleColumnTitles[2], "Sample No.");
    EXPECT_EQ(modVantrel::labTitles[2], "Lab2");
    EXPECT_EQ(modVantrel::labTitles[3], "MC"); // found at any depth, as the child rule reads
    EXPECT_EQ(modVantrel::labTitles[1], "n/a  ");
    EXPECT_EQ(modVantrel::logFontSize.toDouble(), 6.0);
}

TEST_F(DocumentWindow, LockedTemplateRefusesCaptionChanges) {
    fs::path folder = folders::templatesFolder();
    test::writeFile(
        folder / "Locked Test.tpl",
        "<template Template=\"TRUE\"><sectiondefaults><top/></sectiondefaults></template>");
    main_.templates.push_back("Locked Test");
    main_.selected = int(main_.templates.size()) - 1;
    bool shown = false;
    documentDialogs().frmCustomHeader = [&](HeaderTextForm&) {
        shown = true;
        return false;
    };
    {
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        w().inputlabel_DblClick(13);
        EXPECT_EQ(script.last().text, "Please copy this template (by right clicking the "
                                      "template) in order to customize the headers.");
    }
    EXPECT_FALSE(shown);
    // Lifts the lock, so the same double click on the same template now reaches the dialog. This
    // is a module-wide setting that outlives the window, so it is reset right after the click and
    // before the checks.
    modVantrel::templateEditing = true;
    HeaderTextForm seen;
    documentDialogs().frmCustomHeader = [&](HeaderTextForm& f) {
        seen = f;
        return false;
    };
    w().inputlabel_DblClick(13);
    modVantrel::templateEditing = false;
    // The template has no header entry for caption 13, so these defaults come from the program and
    // not from the file.
    EXPECT_EQ(seen.txtScreenDefault, "Sampling Methods");
    EXPECT_EQ(seen.txtPrintedDefaultE, "Sampling Method(s)");
    EXPECT_EQ(seen.txtPrintedDefaultM, "Sampling Method(s)");
}

} // namespace
} // namespace vantrel

namespace vantrel {
namespace {

// Turns each text it is given into capitals, which shows afterwards that a text was both offered
// to the checker and written back. The contexts go into the test's vector, which must outlive the
// checker.
class UpperCaseChecker : public SpellChecker {
public:
    explicit UpperCaseChecker(std::vector<QString>& contexts) : contexts_(contexts) {}
    bool SpellCheck(QComboBox* box, const QString& context) override {
        contexts_.push_back(context);
        box->setEditText(box->currentText().toUpper());
        return true;
    }

private:
    std::vector<QString>& contexts_;
};

TEST_F(DocumentWindow, SpellCheckWalksHeaderAndGridTexts) {
    std::vector<QString> contexts;
    documentDialogs().frmSpellCheck = [&] { return std::make_unique<UpperCaseChecker>(contexts); };
    modVantrel::unitLength = "feet";
    w().inputvalue[1]->setEditText("harbor");
    // The first rows of the layer and label grids stay empty on purpose: a walk that stopped at
    // the first empty row would miss these texts. Column 1 holds the depth, which appears in the
    // context shown to the user.
    w().gridLayers->setCellText(2, 1, "5");
    w().gridLayers->setCellText(2, 6, "silty sand");
    w().gridSamples->setCellText(1, 1, "2.5");
    w().gridSamples->setCellText(1, 14, "no recovery");
    w().gridWellLabels->setCellText(3, 1, "25");
    w().gridWellLabels->setCellText(3, 3, "screen");
    // The walk goes through grids on other tabs, and the tab the user was on must be in front
    // again afterwards.
    w().TabStrip1->setCurrentIndex(2);
    w().checkspelling();
    EXPECT_EQ(w().inputvalue[1]->currentText(), "HARBOR");
    EXPECT_EQ(w().gridLayers->cellText(2, 6), "SILTY SAND");
    EXPECT_EQ(w().gridSamples->cellText(1, 14), "NO RECOVERY");
    EXPECT_EQ(w().gridWellLabels->cellText(3, 3), "SCREEN");
    // Positions 0 to 17 are the header fields, so the grid texts start at 18 and follow in the
    // order layers, samples, well labels.
    ASSERT_EQ(contexts.size(), 21u); // 18 header fields and three cells
    EXPECT_EQ(contexts[18], "Material\r\nDescription\r\nat 5 feet");
    EXPECT_EQ(contexts[19], "Remark at\r\n2.5 feet");
    EXPECT_EQ(contexts[20], "Label at\r\n25 feet");
    EXPECT_EQ(w().TabStrip1->currentIndex(), 2);
    EXPECT_FALSE(w().cmbSpell->isVisible());
}

// The room a line box gives its text, from the style's own contents rectangle.
int textRoom(const QLineEdit* e) {
    QStyleOptionFrame option;
    option.initFrom(e);
    option.rect = e->rect();
    option.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e);
    const QMargins m = e->textMargins();
    // Besides the style's frame and the text margins, QLineEdit keeps 2 pixels free on the left
    // and on the right, hence 2 * 2. Without them a value that is cut by a few pixels would be
    // judged to fit.
    return e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e).width() - 2 * 2 -
           m.left() - m.right();
}

TEST_F(DocumentWindow, HeaderBoxesShowLongValuesWhole) {
    w().show();
    file_open(qpath(copyFixture("rich.vtl")));
    LogData log = w().logData();
    log.figureNumber = "4512.25";
    log.figureDate = "12/31/2026";
    log.coordX = "1234567.89";
    log.coordY = "7654321.09";
    w().setLogData(log);
    const std::vector<QLineEdit*> boxes = {w().textFigure, w().txtFigureDate, w().txtXCoord,
                                           w().txtYCoord};
    // The controls of the header above the details frame, the frames themselves included.
    auto headerControls = [&] {
        // Limited to direct children, whose positions share the window's coordinates and can be
        // compared with one another. Controls inside the frames are left out.
        std::vector<QWidget*> controls;
        for (QWidget* c : w().findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (c->isVisible() && c->geometry().bottom() < w().Frame3->y())
                controls.push_back(c);
        return controls;
    };
    auto expectNoOverlap = [&](const char* where) {
        const std::vector<QWidget*> controls = headerControls();
        // Keeps the pairwise check from passing on an almost empty list, for instance when the
        // controls are hidden. The fatal check leaves just this lambda; the test itself goes on.
        ASSERT_GE(controls.size(), 14u) << where;
        for (size_t i = 0; i < controls.size(); ++i) {
            EXPECT_TRUE(w().rect().contains(controls[i]->geometry()))
                << where << ": " << controls[i]->objectName().toStdString();
            for (size_t k = i + 1; k < controls.size(); ++k)
                EXPECT_FALSE(controls[i]->geometry().intersects(controls[k]->geometry()))
                    << where << ": " << controls[i]->metaObject()->className() << " "
                    << controls[k]->metaObject()->className();
        }
    };

    // At the design width the project frame gives the block the room its values need.
    w().resize(twips::toPixels(10800), twips::toPixels(8500));
    QApplication::processEvents();
    EXPECT_EQ(w().lblXCoord->text(), "N:");
    for (QLineEdit* e : boxes) {
        EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()), textRoom(e))
            << e->text().toStdString();
        EXPECT_TRUE(e->toolTip().isEmpty());
    }
    expectNoOverlap("design width");
    // By its usual share the frame would get 7365/11940 of 10680 twips, about 6588. It must be
    // narrower than that, because the boxes beside it take the room their values need.
    EXPECT_LT(w().Frame1->width(), twips::toPixels(7365.0 / 11940.0 * 10680));
    EXPECT_EQ(w().Frame2->x() + w().Frame2->width(), twips::toPixels(10680));

    // Typing a longer value widens its box at once.
    w().txtXCoord->setText("12345678901.25");
    EXPECT_LE(w().txtXCoord->fontMetrics().horizontalAdvance(w().txtXCoord->text()),
              textRoom(w().txtXCoord));
    expectNoOverlap("longer value");

    // Where even that is not enough the boxes show their values from the start, whole on hover.
    w().txtXCoord->setText("1234567890123456789012345.5");
    w().resize(twips::toPixels(8600), twips::toPixels(8500));
    QApplication::processEvents();
    expectNoOverlap("narrowest");
    // The value no longer fits, so the tool tip carries it whole. The cursor is at 0 because a
    // line edit scrolls to its cursor, and the leading digits are the ones that should be seen.
    EXPECT_EQ(w().txtXCoord->toolTip(), w().txtXCoord->text());
    EXPECT_EQ(w().txtXCoord->cursorPosition(), 0);

    // With room to spare the design's layout stands: equal boxes, the project frame's share.
    w().txtXCoord->setText(QString::fromStdString(log.coordX));
    w().resize(twips::toPixels(15000), twips::toPixels(10500));
    QApplication::processEvents();
    EXPECT_EQ(w().textFigure->width(), w().txtXCoord->width());
    EXPECT_NEAR(w().Frame1->width(), twips::toPixels(7365.0 / 11940.0 * (15000 - 120)), 1);
    EXPECT_TRUE(w().txtXCoord->toolTip().isEmpty());
    expectNoOverlap("wide");

    w().resize(twips::toPixels(10800), twips::toPixels(8500));
    QApplication::processEvents();
    EXPECT_TRUE(w().grab().save(qpath(fs::temp_directory_path() / "vantrel_document_boxes.png")));
}

// The font and offset frame sits on the tab row right of the last tab; its controls are clipped
// by the frame, so each of them has to lie inside the frame and the frame inside the window.
TEST_F(DocumentWindow, FontAndOffsetFrameStaysWholeRightOfTheTabs) {
    w().show();
    file_open(qpath(copyFixture("rich.vtl")));
    QTabBar* tabs = w().TabStrip1;
    QGroupBox* frame = w().frmFontSize;
    struct Size {
        const char* name;
        int width, height;
    };
    for (const Size& size :
         {Size{"design", 10800, 8500}, Size{"minimum", 8600, 8500}, Size{"wide", 15000, 10500}}) {
        w().resize(twips::toPixels(size.width), twips::toPixels(size.height));
        QApplication::processEvents();
        SCOPED_TRACE(size.name);
        EXPECT_TRUE(
            w().grab().save(qpath(fs::temp_directory_path() / ("vantrel_document_fontframe_" +
                                                               std::string(size.name) + ".png"))));
        // tabRect() counts from the tab bar's corner, the frame's geometry from the window's.
        // Shifting by the bar's position brings both into the same coordinates for the overlap
        // check.
        const QRect lastTab = tabs->tabRect(tabs->count() - 1).translated(tabs->pos());
        // Makes sure the last tab is really within the bar; if the tabs ran past its edge, the
        // comparison with the frame would say little.
        EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(tabs->count() - 1)));
        EXPECT_TRUE(w().rect().contains(frame->geometry()));
        EXPECT_FALSE(frame->geometry().intersects(lastTab));
        const QList<QWidget*> controls = frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(controls.size(), 5u);
        for (qsizetype i = 0; i < controls.size(); ++i) {
            QWidget* c = controls[i];
            EXPECT_TRUE(frame->rect().contains(c->geometry())) << c->metaObject()->className();
            for (qsizetype k = i + 1; k < controls.size(); ++k)
                EXPECT_FALSE(c->geometry().intersects(controls[k]->geometry()))
                    << c->metaObject()->className() << " "
                    << controls[k]->metaObject()->className();
            if (auto* caption = qobject_cast<QLabel*>(c)) {
                // A label cuts off text that is too wide without any other sign, so the width of
                // the words is measured against the room inside the label.
                EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()),
                          caption->contentsRect().width())
                    << caption->text().toStdString();
            }
        }
        // Where there is room the frame keeps its place at 6300, or just right of wider tabs.
        if (size.width == 15000) {
            // QRect::right() is the last pixel inside the rectangle, so one is added to get the
            // edge where the tab ends.
            const double tabsEnd = twips::fromPixels(lastTab.right() + 1);
            // 6300 twips are pixel 420, and the 60 twips of distance are 4 pixels. With tabs
            // ending at 6000 the frame would stand at 6300; with tabs ending at 6600 it would move
            // to 6660.
            EXPECT_EQ(frame->x(), twips::toPixels(std::max(6300.0, tabsEnd + 60)));
            EXPECT_TRUE(tabs->tabToolTip(0).isEmpty());
        } else if (size.width == 8600) {
            // At the minimum width the tool tip repeats the tab's full caption, while in the wide
            // window it stays empty because there is room for the words.
            EXPECT_EQ(tabs->tabToolTip(0), tabs->tabText(0));
        }
    }
}

} // namespace
} // namespace vantrel
