#include "printing/PrintTestSupport.h"
#include "printing/modPrintLogs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sstream>

#include <sys/resource.h>
#include <sys/stat.h>

namespace vantrel {
namespace {

class ImagesColumn : public test::PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        if (!test::needTool("mutool") || !test::needTool("pdfimages"))
            return;
        test::writeBmp(dir / "core.bmp", 200, 100);
    }
    std::filesystem::path print(const std::string& images) {
        log = test::makeLog(100, "102.4", "<Images>" + images + "</Images>");
        PrintContext context;
        context.dataset = test::datasetOf(log);
        context.splash = false;
        context.documentFolder = documentFolder;
        const std::filesystem::path pdf = dir / "images.pdf";
        outcome =
            modPrintLogs::printLogs(context, test::shippedTemplate().string(), pdf.string(), 2);
        return pdf;
    }
    std::string image(const std::string& attributes) {
        return "<Data Filename=\"" + (dir / "core.bmp").string() + "\" " + attributes + "/>";
    }
    // Each placed image of a page: width, height, left and top in inches.
    static std::vector<std::array<double, 4>> placed(const std::filesystem::path& pdf, int page) {
        const auto trace =
            test::runTool({"mutool", "trace", pdf.string(), std::to_string(page)}).out;
        static const std::regex fill(
            "<fill_image[^>]*transform=\"([-\\d.]+) -?0 -?0 ([-\\d.]+) ([-\\d.]+) ([-\\d.]+)\"");
        std::vector<std::array<double, 4>> out;
        for (auto it = std::sregex_iterator(trace.begin(), trace.end(), fill);
             it != std::sregex_iterator(); ++it) {
            const double w = std::stod((*it)[1]) / 72, h = std::stod((*it)[2]) / 72;
            const double x = std::stod((*it)[3]) / 72, y = std::stod((*it)[4]) / 72;
            out.push_back({w, std::fabs(h), x, h > 0 ? y : y + h});
        }
        return out;
    }

    test::ScratchDir dir;
    std::filesystem::path documentFolder;
    xml::Document log;
    modPrintLogs::PrintOutcome outcome;
};

TEST_F(ImagesColumn, APictureSpansItsDepthsInItsColumnKeepingItsShape) {
    const auto pdf = print(image("Top=\"5\" Height=\"4\" Justify=\"Left\"") +
                           image("Top=\"10\" Height=\"80\" Justify=\"right\"") +
                           image("Top=\"20\" Height=\"0\"") +
                           image("Top=\"20\" Height=\"5\" Column=\"Laboratory 9\""));
    EXPECT_EQ(outcome.failures, 0);
    const auto onFirst = placed(pdf, 1);
    ASSERT_EQ(onFirst.size(), 2u);
    // Twice as wide as tall; the left one 0.1 in inside the column, the tall one held to the
    // column's width less its margins, its right edge 0.1 in inside.
    const auto& left = onFirst[0];
    const auto& wide = onFirst[1];
    EXPECT_NEAR(left[0], 2 * left[1], 0.01);
    EXPECT_NEAR(wide[0], 2 * wide[1], 0.01);
    EXPECT_GT(wide[0], left[0]);
    // The wide one fills the column between its margins, so both start at the left margin.
    EXPECT_NEAR(left[2], wide[2], 0.01);
    EXPECT_LT(left[3], wide[3]);
    EXPECT_TRUE(placed(pdf, 2).empty());
    test::expectCleanPdf(pdf);
}

// A remark that would begin on a picture of its column begins below it.
TEST_F(ImagesColumn, ARemarkStartsBelowAPictureOfItsColumn) {
    if (!test::needTool("pdftotext"))
        return;
    log = test::makeLog(100, "102.4",
                        "<Samples><Data Top=\"10\" Type=\"None\" Number=\"S-1\" Length=\"12\""
                        " Remarks=\"Core photo here\"/></Samples><Images>" +
                            image("Top=\"10\" Height=\"3\" Column=\"Remarks\"") + "</Images>");
    PrintContext context;
    context.dataset = test::datasetOf(log);
    context.splash = false;
    const std::filesystem::path pdf = dir / "remark.pdf";
    outcome = modPrintLogs::printLogs(context, test::shippedTemplate().string(), pdf.string(), 2);
    ASSERT_TRUE(outcome.written);
    const auto pictures = placed(pdf, 1);
    ASSERT_EQ(pictures.size(), 1u);
    const std::vector<test::PageWord> core =
        test::wordsNamed(test::pageWords(pdf.string()), "Core");
    ASSERT_EQ(core.size(), 1u);
    EXPECT_GE(core[0].yMin, pictures[0][3] + pictures[0][1]);
}

// A picture named without a folder lies beside the document: it prints whatever folder the
// program was started from, and one found nowhere is named at the end of the job.
TEST_F(ImagesColumn, ARelativePictureIsFoundBesideTheDocumentFromAnyWorkingFolder) {
    const std::filesystem::path project = dir / "project", elsewhere = dir / "elsewhere";
    std::filesystem::create_directories(project);
    std::filesystem::create_directories(elsewhere);
    test::writeBmp(project / "core 1.bmp", 60, 30);
    test::writeBmp(elsewhere / "core 1.bmp", 90, 30); // the wrong one, in the working folder
    documentFolder = project;
    const std::string images = "<Data Filename=\"core 1.bmp\" Top=\"5\" Height=\"4\"/>"
                               "<Data Filename=\"lost.bmp\" Top=\"12\" Height=\"4\"/>";
    const std::filesystem::path started = std::filesystem::current_path();
    std::vector<std::vector<std::string>> lists;
    for (const auto& from : {elsewhere, project}) {
        std::filesystem::current_path(from);
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        const auto pdf = print(images);
        std::filesystem::current_path(started);
        lists.push_back(test::imagesOf(pdf));
        EXPECT_EQ(outcome.failures, 0);
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_NE(script.last().text.find("picture \"lost.bmp\" is not found beside the document "
                                          "(looked for in " +
                                          project.string()),
                  std::string::npos)
            << script.last().text;
    }
    EXPECT_EQ(lists[0], (std::vector<std::string>{"1:60x30"}));
    EXPECT_EQ(lists[0], lists[1]);
}

// A document made on Windows keeps its pictures: a backslash separates folders, an absolute name
// of that machine is found by its file name beside the document, and letter case does not count;
// whatever folder the program was started from.
TEST_F(ImagesColumn, WindowsNamesOfPicturesBesideTheDocumentPrint) {
    const std::filesystem::path project = dir / "project", elsewhere = dir / "elsewhere";
    std::filesystem::create_directories(project / "photos");
    std::filesystem::create_directories(elsewhere / "photos");
    test::writeBmp(project / "photos" / "Core1.BMP", 60, 30);
    test::writeBmp(project / "core2.bmp", 40, 40);
    test::writeBmp(elsewhere / "photos" / "core1.bmp", 90, 30); // the wrong one
    documentFolder = project;
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere);
    ui::MessageScript script; // nothing may be asked
    const auto pdf = print("<Data Filename=\"photos\\core1.bmp\" Top=\"5\" Height=\"4\"/>"
                           "<Data Filename=\"C:\\Users\\field\\Pictures\\CORE2.bmp\" "
                           "Top=\"12\" Height=\"4\"/>");
    std::filesystem::current_path(started);
    EXPECT_TRUE(script.asked().empty());
    EXPECT_TRUE(outcome.leftOut.empty());
    EXPECT_EQ(test::imagesOf(pdf), (std::vector<std::string>{"1:60x30", "1:40x40"}));
    test::expectCleanPdf(pdf);
    if (const char* keep = std::getenv("VANTREL_KEEP_PRINT"))
        std::filesystem::copy_file(pdf, keep, std::filesystem::copy_options::overwrite_existing);
}

// A huge file named as a picture is never read: its kind and header are looked at, its size is
// refused, it is named at the end of the job and the rest of the log prints; so do a pipe and a
// picture whose pixels are cut off, which the writer could not place.
TEST_F(ImagesColumn, AHugePictureIsRefusedWithoutBeingRead) {
    const std::filesystem::path huge = dir / "huge.bmp";
    test::writeBmp(huge, 200, 100);
    std::filesystem::resize_file(huge, 6ull << 30); // sparse: takes no room on the disk
    const std::filesystem::path pipe = dir / "pipe.bmp";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);          // would block a reader that opened it
    const std::filesystem::path cut = dir / "cut.bmp"; // a sound header, the pixels cut off
    test::writeBmp(cut, 200, 100);
    std::filesystem::resize_file(cut, 100);
    struct rusage before {};
    getrusage(RUSAGE_SELF, &before);
    ui::MessageScript script;
    script.answer(ui::MessageAnswer::Ok);
    const auto pdf = print("<Data Filename=\"" + huge.string() + "\" Top=\"5\" Height=\"4\"/>" +
                           "<Data Filename=\"" + pipe.string() + "\" Top=\"9\" Height=\"4\"/>" +
                           "<Data Filename=\"" + cut.string() + "\" Top=\"11\" Height=\"2\"/>" +
                           image("Top=\"14\" Height=\"4\""));
    struct rusage after {};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_TRUE(outcome.written);
    EXPECT_EQ(outcome.failures, 0);
    ASSERT_EQ(script.asked().size(), 1u);
    const std::string& told = script.last().text;
    EXPECT_EQ(told.find(modPrintLogs::leftOutMessage), 0u) << told;
    for (const std::string& line :
         {"picture \"" + huge.string() + "\" is too large to place (6144 MB",
          "picture \"" + pipe.string() + "\" is not found",
          "picture \"" + cut.string() + "\" is not a picture the program can place: "})
        EXPECT_NE(told.find(line), std::string::npos) << line << "\n" << told;
    EXPECT_EQ(test::imagesOf(pdf), (std::vector<std::string>{"1:200x100"}));
    // The peak memory of the whole test process grew by far less than the file (kilobytes).
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 256 * 1024);
    test::expectCleanPdf(pdf);
}

} // namespace
} // namespace vantrel
