/*
 * Checks the column codes, unit words, default titles, the start of the program and the search for
 * a PDF viewer. modVantrel keeps its state in globals, so the tests set what they need and the
 * Startup fixture puts hooks and flags back afterwards. Main reaches windows and files through
 * startupHooks(); the fixture fills these with functions that append a word to calls, which makes
 * the order of the start visible. Programs are started through a ProcessRunner, and FakeShell
 * takes its place so that nothing is really run.
 */
#include "CoreTestEnv.h"
#include "core/FormUtils.h"
#include "core/modXML.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProcessRunner.h"

using namespace vantrel;
using vantrel::test::CoreTest;

namespace {

// Answers the MIME query with a fixed program and records what is started.
struct FakeShell : ui::ProcessRunner {
    std::string pdfProgram;
    std::vector<std::vector<std::string>> started;
    ui::ProcessResult run(const std::string& program, const std::vector<std::string>& arguments,
                          int) override {
        ui::ProcessResult r;
        r.started = r.finished = true;
        r.exitCode = 0;
        // Other programs succeed with no output. An empty pdfProgram gives just a line break,
        // which the caller has to read as no viewer at all.
        if (program == "xdg-mime")
            r.output = pdfProgram + "\n";
        return r;
    }
    bool start(const std::string& program, const std::vector<std::string>& arguments) override {
        // The program comes first and its arguments follow, so a test can compare the whole call
        // with one list.
        std::vector<std::string> call{program};
        call.insert(call.end(), arguments.begin(), arguments.end());
        started.push_back(call);
        return true;
    }
};

} // namespace

TEST(ColumnType, MapsWordsAndCodesBothWays) {
    struct Case {
        Variant value;
        Variant expected;
    };
    // Words lead to codes whatever their case, and codes lead to names, even when the code comes
    // as text. Custom column n has code 10 + n, for n from 1 to 7: "custom column 3" gives 13.
    // Number 8 would give 18, which belongs to Elevation2, so it is refused with -1. A bool is not
    // taken for the number 1, and "1.5" is no code.
    const Case cases[] = {
        {"elevation", 0.0},
        {"Elevation2", 18.0},
        {"DEPTH", 1.0},
        {"depth2", 19.0},
        {"SampleType", 2.0},
        {"sample type", 2.0},
        {"samplenumber", 3.0},
        {"Sample ID", 3.0},
        {"blowcounts", 4.0},
        {"consistency", 5.0},
        {"uscs", 6.0},
        {"graphiclog", 7.0},
        {"materialdescription", 8.0},
        {"well log", 9.0},
        {"remarks", 10.0},
        {"custom column 3", 13.0},
        {"custom column 8", -1.0},
        {"lab1", -1.0},
        {"", -1.0},
        {true, -1.0},
        {"1", "Depth"},
        {"11", "Custom Column 1"},
        {"17", "Custom Column 7"},
        {"18", "Elevation2"},
        {7.0, "Material Graphic Symbol"},
        {0.0, "Elevation"},
        {"20", "Unknown"},
        {"-1", "Unknown"},
        {"1.5", "Unknown"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(modVantrel::getColumnType(c.value) == c.expected)
            << c.value.toString() << " gave " << modVantrel::getColumnType(c.value).toString();
}

TEST(Units, WordsAndFactorsFollowTheSystems) {
    // The first system is that of the data, the second that of the output, and a factor multiplies
    // the one to get the other: 10 feet times 0.3048 are 3.048 meters.
    modVantrel::setUnitSystems("ft/in", "m/cm");
    EXPECT_EQ(modVantrel::unitLength, "feet");
    EXPECT_EQ(modVantrel::outUnitLength, "meters");
    EXPECT_EQ(modVantrel::outUnitSmallAbbrev, "cm");
    EXPECT_EQ(modVantrel::blowIntervalWord, "0.3 meter");
    EXPECT_DOUBLE_EQ(modVantrel::depthFactor, 0.3048);
    EXPECT_DOUBLE_EQ(modVantrel::lengthFactor, 2.54);
    EXPECT_DOUBLE_EQ(modVantrel::weightFactor, 0.45359237);
    EXPECT_EQ(modVantrel::subUnitsPerUnit, 12);
    EXPECT_EQ(modVantrel::outSubUnitsPerUnit, 100);
    modVantrel::setUnitSystems("m/cm", "ft/in");
    // This factor is rounded and not the exact inverse of 0.3048. Ten feet turned to meters and
    // back give about 9.9999, so values should not be converted to and fro.
    EXPECT_DOUBLE_EQ(modVantrel::depthFactor, 3.2808);
    EXPECT_DOUBLE_EQ(modVantrel::lengthFactor, 0.3937);
    EXPECT_DOUBLE_EQ(modVantrel::weightFactor, 2.20462262);
    EXPECT_EQ(modVantrel::unitWeightAbbrev, "kg");
    modVantrel::setUnitSystems("m/cm", "m/cm");
    EXPECT_EQ(modVantrel::depthFactor, 1);
    EXPECT_EQ(modVantrel::blowIntervalWord, "0.3 meter");
    // The default words are not quite the ft/in system: the weight has no abbreviation. The call
    // also leaves the globals in a known state for later tests.
    modVantrel::setDefaultUnitWords();
    EXPECT_EQ(modVantrel::unitLength, "feet");
    EXPECT_EQ(modVantrel::unitSmallAbbrev, "in");
    EXPECT_EQ(modVantrel::unitWeightAbbrev, "");
}

TEST(Units, ConvertUnitText) {
    // A number is converted only when the given unit follows it, so 140 lb stays as it is, while
    // 30 times 2.54 becomes 76.2.
    EXPECT_EQ(
        modVantrel::convertUnitText("140 lb hammer, 30 inch drop", "inch", "centimeter", 2.54),
        "140 lb hammer, 76.2 centimeter drop");
    // Spaces around the text are dropped, and 3.048 is rounded to two decimals.
    EXPECT_EQ(modVantrel::convertUnitText(" 10 feet  ", "feet", "meters", 0.3048), "3.05 meters");
    EXPECT_EQ(modVantrel::convertUnitText("2 in 3 in", "in", "cm", 2.54), "5.08 cm 7.62 cm");
    // 0.125 rounds to even at two decimals.
    EXPECT_EQ(modVantrel::convertUnitText("0.125 ft", "ft", "ft", 1), "0.12 ft");
}

TEST(Titles, Defaults) {
    modVantrel::setDefaultTitles();
    // The two trailing blanks belong to the title, so a comparison with plain "n/a" would fail.
    EXPECT_EQ(modVantrel::labTitles[1], "n/a  ");
    EXPECT_EQ(modVantrel::labTitles[7], "n/a  ");
    EXPECT_EQ(modVantrel::sampleColumnTitles[0], "Top");
    EXPECT_EQ(modVantrel::sampleColumnTitles[5], "Consistency");
    EXPECT_EQ(modVantrel::printCopies, 1);
}

class Startup : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // An unattended start shows no welcome screen, so the flag must be off for the tests that
        // choose from it.
        modVantrel::unattended = false;
        auto& h = modVantrel::startupHooks();
        h = {};
        h.buildSymbolFiles = [this] { calls.push_back("symbols"); };
        h.createMainWindow = [this] { calls.push_back("main"); };
        // The command line is read when the hook runs, so the entry also proves that Main had set
        // it by then.
        h.openFile = [this] { calls.push_back("open " + modVantrel::commandLine); };
        h.loadNewDoc = [this] { calls.push_back("new"); };
        h.openRecent = [this](const std::string& p) { calls.push_back("recent " + p); };
        // With a viewer present the start asks no question about PDF files, which these tests
        // would have to answer.
        shell.pdfProgram = "viewer.desktop";
        h.showWelcome = [this](const std::vector<std::pair<std::string, int>>& recent) {
            for (const auto& [name, pos] : recent)
                calls.push_back("list " + name + " " + std::to_string(pos));
            return choice;
        };
    }
    void TearDown() override {
        // The hooks hold a pointer to this fixture, so they must go before it does; a later start
        // would otherwise call into a dead object.
        modVantrel::startupHooks() = {};
        modVantrel::unattended = true;
        CoreTest::TearDown();
    }
    std::vector<std::string> calls;
    int choice = 0;
    FakeShell shell;
    // Members are destroyed in reverse order, so this must stay below shell, to which it refers.
    ui::ScopedProcessRunner scopedShell{shell};
};

TEST_F(Startup, CommandLineOpensTheFileWithoutWelcome) {
    std::filesystem::create_directories(folders::programFolder());
    test::writeFile(folders::errorLogFile(), "old run");
    modVantrel::unattended = true; // also answers the PDF viewer question
    // The arguments are joined again with a blank, so a path with a space that the shell had split
    // still opens as one file.
    modVantrel::Main({"/data/my", "log.vtl"});
    EXPECT_EQ(calls, (std::vector<std::string>{"symbols", "main", "open /data/my log.vtl"}));
    // The log of the run before is removed, and no new one appears as long as there is nothing to
    // note.
    EXPECT_FALSE(std::filesystem::exists(folders::errorLogFile()));
    EXPECT_EQ(modVantrel::unitLength, "feet");
    EXPECT_EQ(modVantrel::labTitles[3], "n/a  ");
    EXPECT_NE(modVantrel::settingsFile.find("resources/settings.xml"), std::string::npos);
}

// What the start did to the program folder (a changed standard file kept as .bak) is in the
// log of the run, which the start begins afresh.
TEST_F(Startup, TheStartNotesAreInTheNewErrorLog) {
    const std::filesystem::path folder = folders::programFolder();
    test::writeFile(folder / "shipped.xml", "<symbols/>");
    test::writeFile(folder / "own.xml", "<symbols>edited</symbols>");
    // The changed file makes refreshFile keep a backup and hold a note in memory. Main must write
    // that note after it has removed the old log, or it would be deleted along with it.
    ASSERT_TRUE(folders::refreshFile(folder / "shipped.xml", folder / "own.xml", true));
    test::writeFile(folders::errorLogFile(), "old run");
    modVantrel::unattended = true;
    modVantrel::Main({"log.vtl"});
    const std::string log = test::readFile(folders::errorLogFile());
    EXPECT_EQ(log.find("old run"), std::string::npos);
    EXPECT_NE(log.find("the old file is kept as own.xml.bak"), std::string::npos) << log;
    // The notes are handed out once. Main has already taken them, so a second reader gets nothing.
    EXPECT_TRUE(folders::takeStartNotes().empty());
}

TEST_F(Startup, WelcomeChoicesLeadToTheirCommands) {
    modXML::saveSettingXML("mru", "file", 0, "/d/a.vtl");
    modXML::saveSettingXML("mru", "file", 1, "/d/b.vtl");
    struct Case {
        int choice;
        std::string action;
    };
    // The sign of the choice does not count, and from 10 on it means a recent file at position
    // choice minus 10: -11 opens position 1, which is b.vtl. Position 2 for choice 12 is not in
    // the list, so a new document is made, as for the unknown 5. The blank in "open " is there
    // because the command line is empty.
    const Case cases[] = {{0, "new"},
                          {1, "new"},
                          {-1, "new"},
                          {2, "open "},
                          {10, "recent /d/a.vtl"},
                          {-11, "recent /d/b.vtl"},
                          {12, "new"},
                          {5, "new"}};
    for (const Case& c : cases) {
        calls.clear();
        choice = c.choice;
        // Main skips hooks that are not set, so calls holds only the list and the command that
        // followed it.
        modVantrel::startupHooks().buildSymbolFiles = nullptr;
        modVantrel::startupHooks().createMainWindow = nullptr;
        std::vector<std::string> expected{"list a.vtl 0", "list b.vtl 1", c.action};
        modVantrel::Main({});
        EXPECT_EQ(calls, expected) << c.choice;
    }
}

TEST_F(Startup, WelcomeListStaysEmptyWithoutAPathInTheFirstEntry) {
    // The first entry decides for the whole list: it has no folder, so even the complete path in
    // the second is not shown.
    modXML::saveSettingXML("mru", "file", 0, "a.vtl");
    modXML::saveSettingXML("mru", "file", 1, "/d/b.vtl");
    modVantrel::Main({});
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "new");
    // rfind with position 0 can match only at the start, which makes it a test for the prefix.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.rfind("list", 0) == 0; }),
              0);
}

// An update accepted on the welcome screen ends the program there: no command follows. The next
// start empties the download folders of the update,
// without following a link out of them.
TEST_F(Startup, EndRequestStopsTheStartAndTheNextStartEmptiesTheInstallFolder) {
    namespace fs = std::filesystem;
    const fs::path install = folders::installFolder();
    fs::create_directories(install / "download-1");
    test::writeFile(install / "download-1" / "setup.exe", "setup");
    test::writeFile(install / "old.txt", "old");
    test::writeFile(home / "outside.txt", "keep");
    // Deleting must remove the link itself. Following it would destroy the file outside, which is
    // checked at the end.
    fs::create_symlink(home / "outside.txt", install / "link");
    modVantrel::startupHooks().showWelcome = [](const auto&) {
        modVantrel::endRequested = true;
        // On its own, 1 would make a new document. That "new" is missing from calls shows that the
        // flag is looked at before the choice.
        return 1;
    };
    modVantrel::Main({});
    // The flag is global, and left on it would end the start in the tests that follow.
    modVantrel::endRequested = false;
    EXPECT_EQ(calls, (std::vector<std::string>{"symbols", "main"}));
    EXPECT_TRUE(fs::is_empty(install));
    EXPECT_EQ(test::readFile(home / "outside.txt"), "keep");
}

class PdfViewerCheck : public CoreTest {};

TEST_F(PdfViewerCheck, AViewerMeansNoQuestion) {
    FakeShell shell;
    shell.pdfProgram = "viewer.desktop";
    ui::ScopedProcessRunner scoped(shell);
    // The question would otherwise be answered without the script, and its absence would prove
    // nothing.
    modVantrel::unattended = false;
    ui::MessageScript script; // any question would fail the test
    EXPECT_TRUE(modVantrel::checkPdfViewer());
    EXPECT_TRUE(script.asked().empty());
    // The check uses a probe file to ask for the viewer and must not leave it behind.
    EXPECT_FALSE(std::filesystem::exists(folders::pdfProbeFile()));
}

TEST_F(PdfViewerCheck, WithoutViewerOffersTheReaderPage) {
    // pdfProgram is left empty, so the query succeeds but names no viewer.
    FakeShell shell;
    ui::ScopedProcessRunner scoped(shell);
    modVantrel::unattended = false;
    {
        // The first script ends with this scope, so the second question meets a fresh script with
        // its own answers.
        ui::MessageScript script;
        script.press("Do nothing");
        EXPECT_FALSE(modVantrel::checkPdfViewer());
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_EQ(script.last().buttons.size(), 2u);
    }
    // The page to open comes from the settings, so it has to be saved before the question is asked
    // again.
    ASSERT_TRUE(modXML::saveSettingXML("server", "pdfreader", 0, "https://reader.example/get"));
    ui::MessageScript script;
    script.press(1);
    modVantrel::checkPdfViewer();
    // Both rounds share the shell, so a single start also proves that "Do nothing" opened no page.
    ASSERT_EQ(shell.started.size(), 1u);
    EXPECT_EQ(shell.started[0],
              (std::vector<std::string>{"xdg-open", "https://reader.example/get"}));
    modVantrel::unattended = true;
}
