/*
 * Checks the parsers for numbers and groundwater texts, and the way of an error from a throwing
 * step to the user. ErrorSteps runs numbered steps and catches what they throw; depending on how
 * it was made, it reports the error, shows a box, stays silent or collects it in an ErrorList. A
 * report goes through general::reportError, which writes the log and the error copy and then asks
 * through errorHooks(). The fixtures gather those questions in reports. The flag
 * modErrorHandler::suppressErrors is global and is set once a report has been answered, so the
 * order of errors within a test matters.
 */
#include "CoreTestEnv.h"
#include "core/Vb.h"
#include "core/general.h"
#include "core/modXML.h"
#include "platform/xml/XmlDocument.h"

#include <QDateTime>
#include <QRegularExpression>

#include <sys/stat.h>

using namespace vantrel;
using vantrel::test::CoreTest;

TEST(ParseNumber, FirstWordWithANonZeroValue) {
    struct Case {
        const char* text;
        double expected;
    };
    // Words are tried from left to right, and zeros, plain words and overflowing numbers are
    // passed over: "0 7" gives 7 and "1e999 4" gives 4. A unit may stick to the number, as in
    // "12ft". As -1 stands for nothing found, a text holding just "0" gives -1 as well.
    const Case cases[] = {
        {"", -1},   {"0", -1},           {"N/A", -1},        {"0 0.0 abc", -1},
        {"25", 25}, {"25.5 feet", 25.5}, {"about 12ft", 12}, {"0 7", 7},
        {"  3", 3}, {"-2 ft", -2},       {"1e999 4", 4},     {"elev. 101.5 (MSL)", 101.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(general::parsenumber(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ParseWater, ReadsTheKindsOfGroundwaterText) {
    // The unit words are global and other tests may change them, so they are set here and not
    // taken as found.
    modVantrel::setUnitSystems("ft/in", "ft/in");
    struct Case {
        const char* text;
        const char* kind;
        const char* first;
        const char* second;
        const char* rest;
    };
    // The columns are the kind, two depths and the remaining text, with -1 for a depth that is
    // absent. What follows the second depth picks the kind: "8 feet after 24 hours" gives 5, "8 ft
    // 24 hours" gives 3. With "8.50 ft later" it is 2: the 12 moves to the second place and the
    // later reading stays in the rest, rewritten as 8.5. Unlike in parsenumber, a depth of 0
    // counts here.
    const Case cases[] = {
        {"", "0", "-1", "-1", ""},
        {"Not encountered", "0", "-1", "-1", ""},
        {"12 feet ATD", "1", "12", "-1", ""},
        // A number without a length unit in the text is no depth.
        {"water at 12 on 3/4", "0", "-1", "-1", ""},
        {"12 feet ATD, 8 feet after 24 hours", "5", "12", "8", "after 24 hours"},
        {"12 feet ATD, 8 ft 24 hours", "3", "12", "8", "24 hours"},
        {"12 ft ATD, 8.50 ft later", "2", "-1", "12", "8.5 ft later"},
        {"14.5 feet measured on 6/1/2024", "4", "-12345", "14.5", "6/1/2024"},
        {"10 feet ATD, 6 feet static well level", "6", "10", "6", ""},
        {"6 feet static well level", "6", "6", "-1", ""},
        {"0 feet ATD", "1", "0", "-1", ""},
    };
    for (const Case& c : cases) {
        auto r = general::parsewater(c.text);
        EXPECT_EQ(r[0].toString(), c.kind) << c.text;
        EXPECT_EQ(r[1].toString(), c.first) << c.text;
        EXPECT_EQ(r[2].toString(), c.second) << c.text;
        EXPECT_EQ(r[3].toString(), c.rest) << c.text;
    }
}

TEST(General, PrintMaterialType) {
    // Only a text closed in by both parentheses is held back; one with just the opening one, or an
    // empty one, is still printed.
    EXPECT_FALSE(general::printMaterialType("(SM)"));
    EXPECT_TRUE(general::printMaterialType("SM"));
    EXPECT_TRUE(general::printMaterialType("(SM"));
    EXPECT_TRUE(general::printMaterialType(""));
}

// Within its tests this fixture hides the class of the same name, which is why they write
// general::ErrorSteps in full.
class ErrorSteps : public CoreTest {};

TEST_F(ErrorSteps, ReportEachFailingStepAndGoOn) {
    std::vector<int> ran;
    general::ErrorSteps steps("Vantrel.modTest.run");
    steps(10, [&] { ran.push_back(10); });
    steps(20, [&] { throw vb::Error(vb::Error::TypeMismatch, "Type mismatch"); });
    // The result speaks for this step alone, so it is true although step 20 failed before it.
    // failed() and lastFailedLine() keep the memory of the whole run.
    bool third = steps(30, [&] { ran.push_back(30); });
    EXPECT_EQ(ran, (std::vector<int>{10, 30}));
    EXPECT_TRUE(third);
    EXPECT_TRUE(steps.failed());
    EXPECT_EQ(steps.lastFailedLine(), 20);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].source, "Vantrel.modTest.run");
    EXPECT_EQ(reports[0].line, 20);
    EXPECT_EQ(reports[0].error.number, 13);
    EXPECT_EQ(reports[0].error.description, "Type mismatch");
}

TEST_F(ErrorSteps, OnceAnsweredLaterErrorsPassSilently) {
    general::ErrorSteps steps("Vantrel.modTest.run");
    steps(1, [] { throw std::runtime_error("first"); });
    // An int has no what(), so only a catch of everything can stop it from leaving the step.
    steps(2, [] { throw 42; }); // not even a std::exception
    // The second failure is counted, but since the first report was answered it brings neither a
    // report nor a line in the log.
    EXPECT_EQ(steps.failures(), 2);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(modErrorHandler::suppressErrors);
    std::string log = test::readFile(folders::errorLogFile());
    EXPECT_NE(log.find("first"), std::string::npos);
    EXPECT_EQ(log.find("Unknown error"), std::string::npos);
}

TEST_F(ErrorSteps, SkipModeStaysSilent) {
    general::ErrorSteps steps("Vantrel.modTest.run", general::ErrorSteps::Skip);
    steps(1, [] { throw std::runtime_error("x"); });
    // Skip still remembers the failure, so a caller can ask for it afterwards; it just writes no
    // log and asks nobody.
    EXPECT_TRUE(steps.failed());
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(std::filesystem::exists(folders::errorLogFile()));
}

TEST(ApplicationError, TextNamesProcedureAndLine) {
    EXPECT_EQ(general::applicationErrorText({5, "Invalid procedure call"},
                                            "Vantrel.modPrintLogs.printLogs", 120),
              "Invalid procedure call\nin Vantrel.modPrintLogs.printLogs at line 120");
}

TEST(ErrorLog, BlockFormat) {
    QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    // The line break in the description tests that each part gets its own time stamp. Otherwise
    // the second line would stand in the log without a date.
    std::string block = general::errorLogBlock({91, "Object not set\nsecond line"},
                                               "Vantrel.frmMain.fileSave", 40, when);
    // A block that ends in a line break would leave an empty last part, which the prefix check
    // below would reject; so empty parts are dropped.
    QStringList lines = QString::fromStdString(block).split('\n', Qt::SkipEmptyParts);
    // Four is the least possible: two lines of description, one for the source and one for the
    // line number.
    ASSERT_GE(lines.size(), 4);
    QRegularExpression prefix("^\\d{4}-\\d{2}-\\d{2} - \\d{2}:\\d{2}:\\d{2} --- ");
    for (const QString& line : lines)
        EXPECT_TRUE(prefix.match(line).hasMatch()) << line.toStdString();
    EXPECT_EQ(lines[0].toStdString(), "2026-03-04 - 05:06:07 --- Error 91: Object not set");
    EXPECT_EQ(lines[1].toStdString(), "2026-03-04 - 05:06:07 --- second line");
    EXPECT_TRUE(block.find("--- Source: Vantrel.frmMain.fileSave\n") != std::string::npos);
    EXPECT_TRUE(block.find("--- Line: 40\n") != std::string::npos);
}

class ReportError : public CoreTest {};

TEST_F(ReportError, WritesLogAndErrorCopyAndOffersFiles) {
    // The hook gives a bare name; the routine adds the folder and the ending .tpl, and the file
    // must exist to be offered.
    general::errorHooks().currentTemplateName = [] { return std::string("Standard"); };
    std::filesystem::create_directories(folders::templatesFolder());
    test::writeFile(folders::templatesFolder() / "Standard.tpl", "<template/>");
    general::reportError(std::runtime_error("boom"), "Vantrel.modTest.a", 7);
    // A plain runtime_error carries no number, so it is logged as error 0.
    EXPECT_NE(test::readFile(folders::errorLogFile()).find("Error 0: boom"), std::string::npos);
    xml::Document copy;
    ASSERT_TRUE(copy.load(folders::errorCopyFile()).ok());
    EXPECT_EQ(copy.root().tag(), "Document");
    ASSERT_EQ(reports.size(), 1u);
    const auto& files = reports[0].files;
    auto offered = [&](const std::filesystem::path& p) {
        return std::find(files.begin(), files.end(), p) != files.end();
    };
    EXPECT_TRUE(offered(folders::errorCopyFile()));
    EXPECT_TRUE(offered(folders::templatesFolder() / "Standard.tpl"));
    EXPECT_TRUE(reports[0].problems.empty());
}

TEST_F(ReportError, OffersOnlyAFileOfTheTemplatesFolder) {
    std::filesystem::create_directories(folders::templatesFolder());
    // The file does exist, so its absence from the report comes from the rule about the folder and
    // not from a failed search.
    test::writeFile(folders::programFolder() / "secret.tpl", "x");
    general::errorHooks().currentTemplateName = [] { return std::string("../secret"); };
    general::reportError(general::ErrorInfo{1, "x"}, "Vantrel.modTest.a", 1);
    ASSERT_EQ(reports.size(), 1u);
    for (const auto& file : reports[0].files)
        EXPECT_NE(file.filename(), "secret.tpl");
}

// The report never carries a log: errxml.vtl is an empty document, and the files that hold the
// log's values or paths are the user's alone.
TEST_F(ReportError, TheErrorCopyIsEmptyAndTheReportFilesArePrivate) {
    std::filesystem::create_directories(folders::programFolder());
    // The old copy has a Dataset and can be read by everyone, so the routine must both replace the
    // content and narrow the rights of a file already there. A mode given only on creation would
    // leave 0644 in place.
    test::writeFile(folders::errorCopyFile(), "<Document><Dataset Label=\"B-1\"/></Document>");
    chmod(folders::errorCopyFile().c_str(), 0644);
    general::errorHooks().askReport = [this](const general::ErrorReport& report) {
        // This hook takes the place of the one that was set, so it has to record the report
        // itself.
        reports.push_back(report);
        return general::ReportAnswer{true, "what I did"}; // the upload then fails: no server
    };
    // If the address could not be stored, the test ends here, before a report could go anywhere
    // else.
    ASSERT_TRUE(modXML::saveSettingXML("server", "address", 0, "https://127.0.0.1:1"));
    general::reportError(general::ErrorInfo{1, "x"}, "Vantrel.modTest.a", 1);
    xml::Document copy;
    ASSERT_TRUE(copy.load(folders::errorCopyFile()).ok());
    EXPECT_EQ(copy.root().tag(), "Document");
    EXPECT_FALSE(copy.root().firstChild("Dataset"));
    for (const auto& file :
         {folders::errorCopyFile(), folders::errorLogFile(), general::bugReportFile()}) {
        struct stat st {};
        ASSERT_EQ(stat(file.c_str(), &st), 0) << file;
        // The mask removes the file type bits from st_mode. What remains must be exactly reading
        // and writing for the owner.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
    }
    EXPECT_NE(test::readFile(general::bugReportFile()).find("what I did"), std::string::npos);
}

TEST_F(ReportError, UnwritableLogIsToldInTheWindowNotRaised) {
    if (geteuid() == 0) {
        // root writes anywhere; make Log.txt a folder instead, which nobody can append to.
        std::filesystem::create_directories(folders::errorLogFile());
    } else {
        std::filesystem::create_directories(folders::programFolder());
        test::writeFile(folders::errorLogFile(), "");
        // The owner may still read the file but not append to it, so just the writing of the log
        // fails.
        chmod(folders::errorLogFile().c_str(), 0400);
    }
    EXPECT_NO_THROW(general::reportError(general::ErrorInfo{1, "x"}, "Vantrel.modTest.a", 1));
    ASSERT_EQ(reports.size(), 1u);
    // Exactly one problem: the failed log must not keep the error copy, which lies elsewhere, from
    // being written.
    ASSERT_EQ(reports[0].problems.size(), 1u);
    EXPECT_NE(reports[0].problems[0].find("error log could not be written"), std::string::npos);
}

TEST_F(ReportError, AHookThatFailsDoesNotStopTheRoutine) {
    general::errorHooks().currentTemplateName = []() -> std::string {
        // This reports an error while the outer report is still being made. The inner one must be
        // logged but must not ask a second time or call this hook again without end.
        general::reportError(general::ErrorInfo{2, "inner"}, "Vantrel.modTest.inner", 2);
        throw std::runtime_error("hook broke");
    };
    EXPECT_NO_THROW(general::reportError(general::ErrorInfo{1, "outer"}, "Vantrel.modTest.a", 1));
    ASSERT_EQ(reports.size(), 1u);
    // The exception of the hook ends up among the problems of the outer report instead of reaching
    // the caller.
    EXPECT_FALSE(reports[0].problems.empty());
    std::string log = test::readFile(folders::errorLogFile());
    EXPECT_NE(log.find("outer"), std::string::npos);
    EXPECT_NE(log.find("inner"), std::string::npos);
}

TEST_F(ReportError, ATemplateHookThatFailsStillGivesTheReport) {
    general::errorHooks().currentTemplateName = []() -> std::string {
        throw std::runtime_error("no tree");
    };
    EXPECT_NO_THROW(general::reportError(general::ErrorInfo{1, "x"}, "Vantrel.modTest.a", 1));
    ASSERT_EQ(reports.size(), 1u);
    // The failed hook costs the template alone and is told once, with the text of its exception.
    ASSERT_EQ(reports[0].problems.size(), 1u);
    EXPECT_NE(reports[0].problems[0].find("no tree"), std::string::npos);
    EXPECT_FALSE(reports[0].files.empty()); // the error copy and the log are still offered
}

TEST_F(ReportError, WithoutAnyoneToAnswerNoWindowAndEveryErrorIsLogged) {
    general::errorHooks().askReport = nullptr; // and the offscreen platform has no user
    general::reportError(general::ErrorInfo{1, "first"}, "Vantrel.modTest.a", 1);
    general::reportError(general::ErrorInfo{2, "second"}, "Vantrel.modTest.b", 2);
    // Only an answered report silences later errors. Nobody answered here, so the flag stays off
    // and the second error is logged too, unlike in OnceAnsweredLaterErrorsPassSilently.
    EXPECT_FALSE(modErrorHandler::suppressErrors);
    std::string log = test::readFile(folders::errorLogFile());
    EXPECT_NE(log.find("first"), std::string::npos);
    EXPECT_NE(log.find("second"), std::string::npos);
}

TEST_F(ReportError, WithoutAnyoneToAnswerAnUnwritableLogIsToldOnStandardError) {
    general::errorHooks().askReport = nullptr;
    std::filesystem::create_directories(folders::errorLogFile()); // nobody can append to it
    // The capture has to begin before the report is made, and GetCapturedStderr both ends it and
    // hands over the text.
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(general::reportError(general::ErrorInfo{1, "x"}, "Vantrel.modTest.a", 1));
    // With no window and no log, standard error is the last place left, so it must carry the error
    // itself as well as the reason why it was not logged.
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("Source: Vantrel.modTest.a"), std::string::npos);
    EXPECT_NE(told.find("error log could not be written"), std::string::npos);
}

TEST_F(ReportError, ApplicationErrorBoxAsTheScriptSees) {
    ui::MessageScript script;
    script.press(1);
    // In Message mode a failing step shows the box at once and makes no report, so reports stays
    // empty at the end.
    general::ErrorSteps steps("Vantrel.modPrintLogs.printLogs", general::ErrorSteps::Message);
    steps(120, [] { throw vb::Error(vb::Error::InvalidCall, "Invalid procedure call"); });
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.last().title, "Application Error");
    EXPECT_EQ(script.last().icon, ui::MessageIcon::Warning);
    EXPECT_EQ(script.last().text,
              "Invalid procedure call\nin Vantrel.modPrintLogs.printLogs at line 120");
    EXPECT_TRUE(reports.empty());
}

TEST(ErrorList, ShowsEachFailingStepOnceAtTheEnd) {
    general::ErrorList errors;
    for (int sheet = 0; sheet < 3; ++sheet) {
        // Each sheet has its own ErrorSteps but shares the list. The repeats can therefore be
        // recognised only in the list, not by the steps.
        general::ErrorSteps steps("Vantrel.modPrintLogs.setColumns", errors);
        steps(4, [] { throw vb::Error(13, "Type mismatch"); });
        steps(5, [] {});
    }
    general::ErrorSteps other("Vantrel.modPrintLogs.printLogs", errors);
    other(7, [] { throw vb::Error(5, "Invalid procedure call or argument"); });
    // Three failures of step 4, one per sheet, and one of step 7 are all kept. Showing them joins
    // those of the same source and line, so two boxes follow.
    EXPECT_EQ(errors.entries().size(), 4u);
    ui::MessageScript script;
    script.answer(ui::MessageAnswer::Ok).answer(ui::MessageAnswer::Ok);
    errors.showApplicationErrors();
    ASSERT_EQ(script.asked().size(), 2u);
    EXPECT_EQ(script.asked()[0].title, "Application Error");
    EXPECT_EQ(script.asked()[0].text,
              "Type mismatch\nin Vantrel.modPrintLogs.setColumns at line 4");
    // Showing the errors empties the list, so a second call would not show them again.
    EXPECT_TRUE(errors.empty());
}
