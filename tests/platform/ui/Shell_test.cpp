#include "platform/ui/ProcessRunner.h"
#include "platform/ui/Shell.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <optional>

#include <unistd.h>

using namespace vantrel::ui;

namespace {

// Records every program the shell layer asks for and answers with a prepared result.
class RecordingRunner : public ProcessRunner {
public:
    struct Call {
        std::string program;
        std::vector<std::string> arguments;
        bool waited = false;
    };
    std::vector<Call> calls;
    ProcessResult result{true, true, 0, "", ""};
    bool starts = true;

    ProcessResult run(const std::string& program, const std::vector<std::string>& arguments,
                      int) override {
        calls.push_back({program, arguments, true});
        return result;
    }
    bool start(const std::string& program, const std::vector<std::string>& arguments) override {
        calls.push_back({program, arguments, false});
        return starts;
    }
};

class ShellTest : public ::testing::Test {
protected:
    ShellTest() : scoped(runner) {
        vantrel::test::writeFile(dir / "log sheet.pdf", "%PDF-1.4\n");
        shell::resetCurrentPrinter();
    }
    ~ShellTest() override { shell::resetCurrentPrinter(); }

    RecordingRunner runner;
    ScopedProcessRunner scoped;
    vantrel::test::ScratchDir dir;
};

} // namespace

TEST_F(ShellTest, OpensAFileWithOneArgumentHoldingItsWholePath) {
    EXPECT_TRUE(shell::succeeded(shell::openFile(dir / "log sheet.pdf")));
    ASSERT_EQ(runner.calls.size(), 1u);
    EXPECT_EQ(runner.calls[0].program, "xdg-open");
    EXPECT_EQ(runner.calls[0].arguments,
              (std::vector<std::string>{(dir.path() / "log sheet.pdf").string()}));
    EXPECT_FALSE(runner.calls[0].waited);
}

// A name that looks like an option or holds shell characters is passed as a plain absolute
// path, so it cannot change what is run.
TEST_F(ShellTest, HostileFileNamesStayPlainArguments) {
    for (const char* name : {"-h.pdf", "a; rm -rf x.pdf", "$(id).pdf", "`id`.pdf", "a|b.pdf"}) {
        runner.calls.clear();
        vantrel::test::writeFile(dir / name, "%PDF-1.4\n");
        ASSERT_TRUE(shell::succeeded(shell::openFile(dir / name))) << name;
        ASSERT_EQ(runner.calls.size(), 1u);
        ASSERT_EQ(runner.calls[0].arguments.size(), 1u);
        EXPECT_EQ(runner.calls[0].arguments[0].front(), '/') << name;
        EXPECT_EQ(runner.calls[0].arguments[0], (dir.path() / name).string());
    }
}

TEST_F(ShellTest, MissingFilesAndFailedStartsGiveTheShellCodes) {
    EXPECT_EQ(shell::openFile(dir / "none.pdf"), shell::FileNotFound);
    EXPECT_EQ(shell::openFile(dir.path()), shell::FileNotFound); // a folder is no file
    EXPECT_EQ(shell::printPdf(dir / "none.pdf", "Office"), shell::FileNotFound);
    EXPECT_TRUE(runner.calls.empty());
    runner.starts = false;
    EXPECT_EQ(shell::openFile(dir / "log sheet.pdf"), shell::NoAssociation);
}

TEST_F(ShellTest, OpensOnlyWebAndMailAddresses) {
    EXPECT_TRUE(shell::succeeded(shell::openUrl("https://example.com/reader")));
    ASSERT_EQ(runner.calls.size(), 1u);
    EXPECT_EQ(runner.calls[0].arguments, (std::vector<std::string>{"https://example.com/reader"}));
    for (const char* address : {"", "--help", "file:///etc/passwd", "/bin/sh", "javascript:x"})
        EXPECT_FALSE(shell::succeeded(shell::openUrl(address))) << address;
    EXPECT_EQ(runner.calls.size(), 1u);
}

TEST_F(ShellTest, AsksForThePdfProgram) {
    runner.result.output = "reader.desktop\n";
    EXPECT_EQ(shell::pdfProgram(), "reader.desktop");
    ASSERT_EQ(runner.calls.size(), 1u);
    EXPECT_EQ(runner.calls[0].program, "xdg-mime");
    EXPECT_EQ(runner.calls[0].arguments,
              (std::vector<std::string>{"query", "default", "application/pdf"}));
    EXPECT_TRUE(runner.calls[0].waited);

    runner.result.output = "\n"; // no association
    EXPECT_EQ(shell::pdfProgram(), "");
    runner.result = ProcessResult{}; // xdg-mime missing
    EXPECT_EQ(shell::pdfProgram(), "");
}

TEST_F(ShellTest, PrintsOnTheNamedOrTheCurrentPrinter) {
    const std::string file = (dir.path() / "log sheet.pdf").string();
    EXPECT_TRUE(shell::succeeded(shell::printPdf(dir / "log sheet.pdf", "Office_Laser")));
    ASSERT_EQ(runner.calls.size(), 1u);
    EXPECT_EQ(runner.calls[0].program, "lp");
    // Neither the sheets nor the printer's paper are known here: the sheets are fitted.
    EXPECT_EQ(runner.calls[0].arguments,
              (std::vector<std::string>{"-d", "Office_Laser", "-n", "1", "-o", "print-scaling=fit",
                                        "-o", "fit-to-page", "--", file}));

    // The printer chosen for the run is used when none is named.
    ASSERT_TRUE(shell::setCurrentPrinter("Plotter"));
    EXPECT_EQ(shell::currentPrinter(), "Plotter");
    shell::printPdf(dir / "log sheet.pdf", {}, 3);
    EXPECT_EQ(runner.calls.back().arguments,
              (std::vector<std::string>{"-d", "Plotter", "-n", "3", "-o", "print-scaling=fit", "-o",
                                        "fit-to-page", "--", file}));

    runner.result.exitCode = 1; // the spooler refused the job, and says why
    runner.result.errors = "lp: The printer or class does not exist.\n";
    std::string problem;
    EXPECT_EQ(shell::printPdf(dir / "log sheet.pdf", {}, 1, &problem), shell::NoAssociation);
    EXPECT_EQ(problem, "lp: The printer or class does not exist.");
}

// A sheet is never cropped: on paper of another size (or an unknown one) the spooler fits it,
// keeping its shape; on its own size, upright or turned, nothing is scaled.
TEST(PrintFitting, SheetsOfAnotherSizeThanThePaperAreFitted) {
    using shell::SheetSize;
    const SheetSize letter{612, 792}, letterTurned{792, 612}, a4{595.28, 841.89}, legal{612, 1008};
    const struct {
        std::vector<SheetSize> sheets;
        std::optional<SheetSize> paper;
        bool fit;
    } cases[] = {
        {{letter}, letter, false},
        {{letter, letter}, SheetSize{612.5, 791}, false}, // a paper size rounded another way
        {{letterTurned}, letter, false},
        {{letter}, a4, true},
        {{a4}, letter, true},
        {{letter, legal}, letter, true}, // one sheet of another size is enough
        {{letter}, std::nullopt, true},  // the printer's paper is not known
        {{}, letter, true},              // the sheets are not known
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::needsFitting(c.sheets, c.paper), c.fit)
            << c.sheets.size() << " " << (c.paper ? c.paper->width : -1);

    const struct {
        const char* media;
        std::optional<SheetSize> size;
    } papers[] = {{"Letter", letter},
                  {"a4", SheetSize{595, 842}},
                  {"Legal", legal},
                  {"Custom.3x5in", std::nullopt},
                  {"", std::nullopt}};
    for (const auto& p : papers) {
        const std::optional<SheetSize> size = shell::paperSizeOf(p.media);
        ASSERT_EQ(size.has_value(), p.size.has_value()) << p.media;
        if (size) {
            EXPECT_NEAR(size->width, p.size->width, 1) << p.media;
            EXPECT_NEAR(size->height, p.size->height, 1) << p.media;
        }
    }
    EXPECT_FALSE(shell::defaultPaperOf("no such printer"));
}

TEST_F(ShellTest, ThePaperChosenForTheRunGoesWithEveryJob) {
    const std::string file = (dir.path() / "log sheet.pdf").string();
    const std::vector<shell::SheetSize> letterSheets{{612, 792}, {612, 792}};
    const std::vector<std::string> fit = shell::fitToPaperOptions;
    struct Case {
        std::string media;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"", fit}, // the printer's own paper, not known for a printer that is not installed
        {"Letter", {"-o", "media=Letter"}},
        {"A4", {"-o", "media=A4", "-o", "print-scaling=fit", "-o", "fit-to-page"}},
        {"Legal", {"-o", "media=Legal", "-o", "print-scaling=fit", "-o", "fit-to-page"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(shell::setCurrentPaper({c.media})) << c.media;
        shell::printPdf(dir / "log sheet.pdf", "Plotter", 2, nullptr, letterSheets);
        std::vector<std::string> expected{"-d", "Plotter", "-n", "2"};
        expected.insert(expected.end(), c.options.begin(), c.options.end());
        expected.insert(expected.end(), {"--", file});
        EXPECT_EQ(runner.calls.back().arguments, expected) << c.media;
    }

    // A name that would hand the spooler options of its own is refused and changes nothing.
    for (const char* media :
         {"A4,sides=two-sided-long-edge", "A4 landscape", "-o", "media=A4", "A4\n", "Letter;id"}) {
        EXPECT_FALSE(shell::setCurrentPaper({media})) << media;
        EXPECT_EQ(shell::currentPaper().media, "Legal") << media;
    }
    // Back to the system's printer, on its own paper.
    shell::resetCurrentPrinter();
    EXPECT_EQ(shell::currentPaper(), shell::PaperSetup{});
    // The common sizes when a printer names none, each a name the spooler takes.
    const auto sizes = shell::paperSizes("no such printer");
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.front().media, "Letter");
    for (const shell::PaperSize& size : sizes)
        EXPECT_TRUE(shell::isValidMediaName(size.media)) << size.media;
}

TEST_F(ShellTest, RefusesPrinterNamesNoPrinterCanHave) {
    for (const char* name : {"", "-o", "tab\tname", "line\nbreak"}) {
        EXPECT_FALSE(shell::isValidPrinterName(name)) << name;
        EXPECT_FALSE(shell::setCurrentPrinter(name)) << name;
        EXPECT_EQ(shell::printPdf(dir / "log sheet.pdf", name == std::string() ? "-x" : name),
                  shell::NoAssociation)
            << name;
    }
    EXPECT_TRUE(runner.calls.empty());
    // The name reaches lp as one argument, so any other text is safe to hand on.
    for (const char* name : {"HP_LaserJet-4050@office", "two words", "a\"b'c", "$(id)", "a/b#c"})
        EXPECT_TRUE(shell::isValidPrinterName(name)) << name;
}

TEST_F(ShellTest, WithoutAChoiceTheCurrentPrinterIsTheSystemDefault) {
    EXPECT_EQ(shell::currentPrinter(), shell::systemDefaultPrinter());
    const auto printers = shell::printers(); // whatever the machine has; it must not fail
    if (!shell::systemDefaultPrinter().empty()) {
        EXPECT_NE(std::find(printers.begin(), printers.end(), shell::systemDefaultPrinter()),
                  printers.end());
    }
    if (shell::currentPrinter().empty()) {
        shell::printPdf(dir / "log sheet.pdf"); // no printer at all: lp's own default
        EXPECT_EQ(
            runner.calls.back().arguments,
            (std::vector<std::string>{"-n", "1", "-o", "print-scaling=fit", "-o", "fit-to-page",
                                      "--", (dir.path() / "log sheet.pdf").string()}));
    }
}

// A fake lp first on PATH, run by the real process runner, sees the argument vector as it was
// built: printer names with blanks, quotes and "$(...)" arrive unchanged.
TEST(PrintSpooler, FakeLpReceivesTheNamesAsTheyAre) {
    vantrel::test::ScratchDir dir;
    const std::filesystem::path record = dir / "argv.txt";
    vantrel::test::writeFile(dir / "lp", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + record.string() +
                                             "\"\n[ \"$2\" = refuse ] && { echo 'lp: no such "
                                             "printer' >&2; exit 1; }\nexit 0\n");
    std::filesystem::permissions(dir / "lp", std::filesystem::perms::owner_all);
    vantrel::test::writeFile(dir / "log sheet.pdf", "%PDF-1.4\n");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(dir.path().string()) + ":" + path);
    const std::string file = (dir / "log sheet.pdf").string();
    const std::string planted = "$(touch " + (dir / "pwned").string() + ")";
    for (const std::string& name : {std::string("Office Laser"), std::string("it's \"quoted\""),
                                    planted, std::string("-x")}) {
        std::filesystem::remove(record);
        const int code = shell::printPdf(dir / "log sheet.pdf", name, 2);
        if (name == "-x") { // no printer's name: lp is not run
            EXPECT_EQ(code, shell::NoAssociation);
            EXPECT_FALSE(std::filesystem::exists(record));
            continue;
        }
        EXPECT_TRUE(shell::succeeded(code)) << name;
        EXPECT_EQ(vantrel::test::readFile(record),
                  "-d\n" + name + "\n-n\n2\n-o\nprint-scaling=fit\n-o\nfit-to-page\n--\n" + file +
                      "\n");
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    // The paper of the run, each option one argument of its own: Letter sheets on A4 paper ask
    // for fitting, on Letter paper they do not.
    const std::vector<shell::SheetSize> letterSheets{{612, 792}};
    ASSERT_TRUE(shell::setCurrentPaper({"A4"}));
    EXPECT_TRUE(shell::succeeded(
        shell::printPdf(dir / "log sheet.pdf", "Office Laser", 1, nullptr, letterSheets)));
    EXPECT_EQ(vantrel::test::readFile(record), "-d\nOffice Laser\n-n\n1\n-o\nmedia=A4\n-o\n"
                                               "print-scaling=fit\n-o\nfit-to-page\n--\n" +
                                                   file + "\n");
    ASSERT_TRUE(shell::setCurrentPaper({"Letter"}));
    EXPECT_TRUE(shell::succeeded(
        shell::printPdf(dir / "log sheet.pdf", "Office Laser", 1, nullptr, letterSheets)));
    EXPECT_EQ(vantrel::test::readFile(record),
              "-d\nOffice Laser\n-n\n1\n-o\nmedia=Letter\n--\n" + file + "\n");
    shell::resetCurrentPrinter();
    std::string problem;
    EXPECT_EQ(shell::printPdf(dir / "log sheet.pdf", "refuse", 1, &problem), shell::NoAssociation);
    EXPECT_EQ(problem, "lp: no such printer");
    qputenv("PATH", path);
}

// The QProcess runner itself: argument vectors reach the program unchanged.
TEST(QtProcessRunner, PassesArgumentsUnchangedAndReportsMissingPrograms) {
    QtProcessRunner runner;
    const ProcessResult echo = runner.run("printf", {"%s|", "a b", "$(id)", ";"}, 10000);
    ASSERT_TRUE(echo.ok());
    EXPECT_EQ(echo.output, "a b|$(id)|;|");
    const ProcessResult missing = runner.run("no-such-program-here", {}, 2000);
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(runner.start("no-such-program-here", {}));
    const ProcessResult failing = runner.run("false", {}, 10000);
    EXPECT_TRUE(failing.started);
    EXPECT_FALSE(failing.ok());
}

// A fake xdg-open on PATH for the life of the object: a shell script of the test's own.
class FakeOpener {
public:
    explicit FakeOpener(const std::filesystem::path& bin) : bin_(bin), path_(qgetenv("PATH")) {
        std::filesystem::create_directories(bin);
        qputenv("PATH", QByteArray::fromStdString(bin.string()) + ":" + path_);
    }
    ~FakeOpener() { qputenv("PATH", path_); }
    void script(const std::string& body) const {
        vantrel::test::writeFile(bin_ / "xdg-open", "#!/bin/sh\n" + body + "\n");
        std::filesystem::permissions(bin_ / "xdg-open", std::filesystem::perms::owner_all);
    }

private:
    std::filesystem::path bin_;
    QByteArray path_;
};

// The real runner answers at once, before the opener has done anything: an opener that fails
// (no program for PDF files, a file it cannot open) is told afterwards, from the event loop,
// with the shell's code; one that succeeds or stays with its viewer is never told.
TEST(ShellOpener, TheAnswerComesAtOnceAndAFailingOpenerIsToldLater) {
    vantrel::test::ScratchDir dir;
    vantrel::test::writeFile(dir / "sheet.pdf", "%PDF-1.4\n");
    FakeOpener opener(dir / "bin");
    struct Case {
        const char* script;
        std::optional<int> told;
    };
    for (const Case& c :
         {Case{"exit 3", shell::NoAssociation}, Case{"exit 4", shell::NoAssociation},
          Case{"exit 2", shell::FileNotFound}, Case{"kill -9 $$", shell::NoAssociation},
          Case{"exit 0", std::nullopt}, Case{"sleep 2", std::nullopt}}) {
        SCOPED_TRACE(c.script);
        opener.script(c.script);
        std::vector<int> told;
        EXPECT_EQ(shell::openFile(dir / "sheet.pdf", [&](int code) { told.push_back(code); }),
                  shell::Success);
        EXPECT_TRUE(told.empty()); // nothing has been waited for
        QElapsedTimer clock;
        clock.start();
        while (told.empty() && clock.elapsed() < (c.told ? 10000 : 2500))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (c.told)
            EXPECT_EQ(told, std::vector<int>{*c.told});
        else
            EXPECT_TRUE(told.empty());
    }
    // A failure of the answer itself is told too, once, before the call returns.
    std::vector<int> told;
    EXPECT_EQ(shell::openFile(dir / "none.pdf", [&](int code) { told.push_back(code); }),
              shell::FileNotFound);
    EXPECT_EQ(told, std::vector<int>{shell::FileNotFound});
}

// Where xdg-open runs the viewer in the foreground (its generic mode), the viewer writes to the
// output it was given as long as it runs. The program that asked for it ends soon after its
// call (as the update does after starting the setup program); the viewer goes on writing
// 3 seconds later, and holds nothing of that program.
TEST(ShellOpener, TheViewerOutlivesTheProgramAndGoesOnWriting) {
    vantrel::test::ScratchDir dir;
    vantrel::test::writeFile(dir / "sheet.pdf", "%PDF-1.4\n");
    FakeOpener opener(dir / "bin");
    const std::string d = (dir.path()).string();
    vantrel::test::writeFile(dir / "viewer",
                             "#!/bin/sh\necho $$ > '" + d +
                                 "/viewer.pid'\n"
                                 "i=0\nwhile [ $i -lt 300 ]; do\n"
                                 "  echo \"page $i\"; echo \"page $i\" >&2; echo $i >> '" +
                                 d +
                                 "/viewer.log'\n"
                                 "  i=$((i+1)); sleep 0.1\ndone\n");
    std::filesystem::permissions(dir / "viewer", std::filesystem::perms::owner_all);
    // The opener goes on only once the call has returned (the program says so in a marker
    // file); had the call waited for the opener, the opener gives up and fails.
    opener.script("echo $$ > '" + d +
                  "/opener.pid'\n"
                  "n=0; while [ ! -e '" +
                  d +
                  "/returned' ]; do\n"
                  "  n=$((n+1)); [ $n -gt 10 ] && exit 4; sleep 0.1; done\n"
                  "'" +
                  d + "/viewer' \"$1\"");
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("OPEN_AND_QUIT_MARKER", QString::fromStdString(d + "/returned"));
    program.setProcessEnvironment(environment);
    program.start(VANTREL_OPEN_AND_QUIT, {QString::fromStdString((dir / "sheet.pdf").string())});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(program.readAllStandardOutput().toStdString(), "opened 42\n");

    const auto lines = [&] {
        const std::string log = vantrel::test::readFile(dir / "viewer.log");
        return std::count(log.begin(), log.end(), '\n');
    };
    const auto pid = [&](const char* name) {
        return static_cast<pid_t>(std::atoi(vantrel::test::readFile(dir / name).c_str()));
    };
    QThread::msleep(3000);
    ASSERT_TRUE(std::filesystem::exists(dir / "viewer.pid"));
    const pid_t viewer = pid("viewer.pid"), openerPid = pid("opener.pid");
    EXPECT_EQ(::kill(viewer, 0), 0) << "the viewer has gone with the program";
    const auto before = lines();
    QThread::msleep(500);
    EXPECT_GT(lines(), before) << "the viewer stopped writing";
    // In a session of its own, apart from the test's.
    EXPECT_NE(::getsid(viewer), ::getsid(0));
    for (pid_t started : {viewer, openerPid})
        if (started > 0)
            ::kill(started, SIGTERM);
}
