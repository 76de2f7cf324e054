// A finished job PDF onto paper through the spooler, with a fake lp first on PATH recording the
// argument vector it is given: the sheets' size, read from the file, decides whether the job
// asks the spooler to fit them to the paper.
#include "pdf/PdfWriter.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PrintQueue.h"
#include "platform/ui/Shell.h"
#include "printing/FinishedPdf.h"
#include "support/TestSupport.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

class FinishedPdfOnPaper : public ::testing::Test {
protected:
    void SetUp() override {
        test::writeFile(dir_ / "lp",
                        "#!/bin/sh\nprintf '%s ' \"$@\" > \"" + argv_.string() + "\"\n");
        fs::permissions(dir_ / "lp", fs::perms::owner_all);
        qputenv("PATH", QByteArray::fromStdString(dir_.path().string()) + ":" + path_);
        ASSERT_TRUE(ui::shell::setCurrentPrinter("Office Laser"));
    }
    void TearDown() override {
        qputenv("PATH", path_);
        ui::shell::resetCurrentPrinter();
    }
    // A program of the print system, first on PATH, as a shell script.
    void fake(const std::string& name, const std::string& script) {
        test::writeFile(dir_ / name, "#!/bin/sh\n" + script);
        fs::permissions(dir_ / name, fs::perms::owner_all);
    }
    // A job of `pages` pages of this size in points.
    fs::path job(float width, float height, int pages = 2) {
        const fs::path file = dir_ / "job.pdf";
        PdfWriter w;
        w.BeginDoc(file.string());
        w.SetScale(ScalePoint);
        w.SetPaperSize(255, width, height);
        for (int i = 0; i < pages; ++i) {
            w.BeginPage();
            w.DrawLine(72, 72, 200, 200);
        }
        w.EndDoc();
        return file;
    }
    // What lp was given, the arguments joined by blanks.
    std::string printed(const fs::path& file, const std::string& media) {
        EXPECT_TRUE(ui::shell::setCurrentPaper({media}));
        fs::remove(argv_);
        EXPECT_TRUE(modPrintLogs::printPdfFile(file.string(), false, 1));
        return test::readFile(argv_);
    }

    test::ScratchDir dir_;
    fs::path argv_ = dir_ / "argv.txt";
    QByteArray path_ = qgetenv("PATH");
};

TEST_F(FinishedPdfOnPaper, SheetsOfAnotherSizeThanThePaperAreFittedToIt) {
    const std::string fit = "-o print-scaling=fit -o fit-to-page ";
    const fs::path letter = job(612, 792);
    const std::string file = letter.string() + " ";
    EXPECT_EQ(printed(letter, "A4"), "-d Office Laser -n 1 -o media=A4 " + fit + "-- " + file);
    EXPECT_EQ(printed(letter, "Letter"), "-d Office Laser -n 1 -o media=Letter -- " + file);
    EXPECT_EQ(printed(letter, "Legal"),
              "-d Office Laser -n 1 -o media=Legal " + fit + "-- " + file);
    // A landscape Letter sheet on Letter paper is turned by the spooler, not scaled.
    EXPECT_EQ(printed(job(792, 612, 1), "Letter"),
              "-d Office Laser -n 1 -o media=Letter -- " + file);
    // A4 sheets on A4 paper.
    EXPECT_EQ(printed(job(595.28f, 841.89f), "A4"), "-d Office Laser -n 1 -o media=A4 -- " + file);
    // A file whose pages cannot be read is fitted, whatever the paper.
    test::writeFile(letter, "%PDF-1.4\nno pages\n");
    EXPECT_EQ(printed(letter, "Letter"),
              "-d Office Laser -n 1 -o media=Letter " + fit + "-- " + file);
}

// What the queue and the print system say once lp has answered, from a fake lpstat.
TEST_F(FinishedPdfOnPaper, AStoppedQueueAndASilentPrintSystemAreTold) {
    const fs::path letter = job(612, 792);
    fake("lpstat", "[ \"$1 $2\" = \"-p Office Laser\" ] || exit 1\n"
                   "echo 'printer Office Laser disabled since Sun Dec 27 17:49:39 2026 -'\n"
                   "printf '\\tout of paper\\n'\n");
    {
        ui::MessageScript script;
        script.press("OK");
        EXPECT_TRUE(modPrintLogs::printPdfFile(letter.string(), false, 1));
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_EQ(script.asked()[0].text,
                  "The job waits: printer Office Laser is stopped: out of paper");
    }
    fake("lpstat", "echo 'printer Office Laser is idle.  enabled since Sun Dec 27 2026'\n");
    {
        ui::MessageScript script; // a queue that prints: nothing to say
        EXPECT_TRUE(modPrintLogs::printPdfFile(letter.string(), false, 1));
        EXPECT_TRUE(script.asked().empty());
    }

    fake("lp", "echo 'lp: Error - The printer or class does not exist.' >&2\nexit 1\n");
    fake("lpstat", "[ \"$1\" = -r ] && echo 'scheduler is not running'\n");
    {
        ui::MessageScript script;
        script.press("OK");
        EXPECT_FALSE(modPrintLogs::printPdfFile(letter.string(), false, 1));
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_NE(script.asked()[0].text.find(ui::shell::printSystemSilentText), std::string::npos)
            << script.asked()[0].text;
        EXPECT_EQ(script.asked()[0].text.find("does not exist"), std::string::npos);
    }
    fake("lpstat", "[ \"$1\" = -r ] && echo 'scheduler is running'\n");
    {
        ui::MessageScript script; // the print system runs: the printer is really not there
        script.press("OK");
        EXPECT_FALSE(modPrintLogs::printPdfFile(letter.string(), false, 1));
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_EQ(script.asked()[0].text, "The log could not be printed on Office Laser.\n"
                                          "lp: Error - The printer or class does not exist.");
    }
}

} // namespace
} // namespace vantrel
