#include "printing/modPrintLogs.h"

#include "core/Folders.h"
#include "core/Strings.h"
#include "core/modVantrel.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Shell.h"
#include "printing/PrintTestSupport.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace vantrel {
namespace {

using modPrintLogs::printLogs;

class Driver : public test::PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        if (!test::needTool("pdfinfo") || !test::needTool("pdftotext"))
            return;
    }
    // Prints a log `depth` deep through a template; returns the output file.
    std::filesystem::path print(double depth, int code,
                                const std::filesystem::path& templ = test::shippedTemplate(),
                                const std::string& name = "log.pdf",
                                std::optional<double> blank = std::nullopt,
                                const std::string& extra = {}) {
        log = test::makeLog(depth, "102.4", extra);
        PrintContext context;
        context.dataset = test::datasetOf(log);
        context.splash = false;
        const std::filesystem::path out = dir / name;
        outcome = printLogs(context, templ.string(), out.string(), code, blank);
        return out;
    }
    // The shipped template with one change made in memory, saved in the scratch folder.
    std::filesystem::path templateWith(const std::function<void(xml::Element)>& change,
                                       const std::string& name = "changed.tpl") {
        xml::Document t;
        EXPECT_TRUE(t.load(test::shippedTemplate()));
        change(t.root());
        const std::filesystem::path path = dir / name;
        EXPECT_TRUE(t.save(path));
        return path;
    }
    // The shipped template printing every page on `paper`, as the page setup writes it.
    std::filesystem::path templateOnPaper(const std::string& paper) {
        return templateWith(
            [&](xml::Element root) {
                for (const char* page : {"key", "firstpage", "remainingpages"})
                    root.firstChild(page).setAttribute("papersizeoutput", paper);
            },
            paper + ".tpl");
    }
    // Where renders stay to be looked at: build/printing-renders.
    static std::filesystem::path rendersFolder() {
        const std::filesystem::path renders =
            std::filesystem::path(VANTREL_BINARY_DIR) / "printing-renders";
        std::filesystem::create_directories(renders);
        return renders;
    }
    // The numbers standing alone on a page's lines, in reading order.
    static std::vector<int> numbersOn(const std::string& text) {
        std::vector<int> n;
        static const std::regex number("(^|\\s)(-?\\d+)(?=\\s|$)");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
             it != std::sregex_iterator(); ++it)
            n.push_back(std::stoi((*it)[2]));
        return n;
    }

    test::ScratchDir dir;
    xml::Document log;
    modPrintLogs::PrintOutcome outcome;
};

TEST_F(Driver, ChoiceCodesGiveTheirPages) {
    struct Case {
        int code;
        int pages;
    } cases[] = {{1, 1}, {2, 3}, {3, 4}, {13, 2}, {11, 1}, {103, 4}};
    for (const Case& c : cases) {
        const auto pdf =
            print(100, c.code, test::shippedTemplate(), "code" + std::to_string(c.code) + ".pdf");
        EXPECT_TRUE(outcome.written) << c.code;
        EXPECT_EQ(outcome.failures, 0) << c.code;
        EXPECT_EQ(test::pdfPages(pdf), c.pages) << c.code;
        EXPECT_EQ(outcome.pages, c.pages) << c.code;
        test::expectCleanPdf(pdf);
    }
    EXPECT_TRUE(modVantrel::printBlackAndWhite); // the last job was black and white
}

TEST_F(Driver, SheetsShowTheirDepthsAndElevations) {
    const auto pdf = print(100, 2);
    ASSERT_EQ(test::pdfPages(pdf), 3);
    const std::string first = test::pdfText(pdf, 1);
    const std::string second = test::pdfText(pdf, 2);
    const std::vector<int> a = numbersOn(first), b = numbersOn(second);
    const std::set<int> sa(a.begin(), a.end()), sb(b.begin(), b.end());
    for (int d : {0, 5, 10, 15, 20, 25, 30})
        EXPECT_TRUE(sa.count(d)) << "depth " << d << " on sheet 1:\n" << first;
    for (int d : {35, 40, 45, 50, 55, 60, 65})
        EXPECT_TRUE(sb.count(d)) << "depth " << d << " on sheet 2:\n" << second;
    // Elevations from the surface at 102.4 ft: whole elevations 100 down to 75 on sheet 1.
    for (int e : {100, 95, 90, 85, 80, 75})
        EXPECT_TRUE(sa.count(e)) << "elevation " << e << " on sheet 1";
    EXPECT_FALSE(sa.count(70));
    for (int e : {65, 60, 40})
        EXPECT_TRUE(sb.count(e)) << "elevation " << e << " on sheet 2";
    // Titles read upwards stand on lines of their own, one per line of the title.
    for (const char* title : {"Depth,", "Elevation,", "feet", "MATERIAL DESCRIPTION", "Blows per"})
        EXPECT_NE(Strings::removeBlanks(first).find(Strings::removeBlanks(title)),
                  std::string::npos)
            << title;
}

TEST_F(Driver, MetricOutputShowsTheMetricTitles) {
    modVantrel::setUnitSystems(modVantrel::unitsMetric, modVantrel::unitsMetric);
    const auto pdf = print(20, 2);
    const std::string text = Strings::removeBlanks(test::pdfText(pdf, 1));
    EXPECT_NE(text.find("Depth,m"), std::string::npos) << text;
    EXPECT_NE(text.find("Elevation,"), std::string::npos);
    EXPECT_EQ(text.find("feet"), std::string::npos);
}

// Every title of a shipped template's printed columns prints whole in both unit systems: a title
// its box could not hold lost its last line ("Moisture Content, %" printed without "%"). Each
// word must be on the first sheet at least as often as the titles use it; the header fields may
// add more.
TEST_F(Driver, ShippedTemplatesPrintEveryColumnTitleWhole) {
    for (const char* name : {"Boring Log.tpl", "Boring Log Metric.tpl", "Boring Log with Well.tpl"})
        for (const bool metric : {false, true}) {
            SCOPED_TRACE(std::string(name) + (metric ? ", metric" : ", English"));
            const auto units = metric ? modVantrel::unitsMetric : modVantrel::unitsEnglish;
            modVantrel::setUnitSystems(units, units);
            xml::Document t;
            ASSERT_TRUE(t.load(test::shippedTemplate(name)));
            const xml::Element columns = t.root().findDescendant("columns");
            std::map<std::string, std::string> titleOf;
            for (int i = 0; i < columns.childCount("column"); ++i) {
                const xml::Element c = columns.child("column", i);
                const int code = std::stoi(c.findDescendant("columntype").content());
                titleOf[modVantrel::getColumnType(code).toString()] =
                    c.findDescendant(metric ? "metrictitle" : "englishtitle").content();
            }
            std::map<std::string, int> needed;
            const xml::Element displayed = columns.firstChild("displayed");
            for (int i = 0; i < displayed.childCount("displaycolumn"); ++i)
                for (const std::string& word :
                     Strings::split(titleOf[displayed.child("displaycolumn", i).content()], " "))
                    if (!word.empty())
                        ++needed[word];
            std::map<std::string, int> found;
            std::istringstream words(test::pdfText(print(10, 2, test::shippedTemplate(name)), 1));
            for (std::string word; words >> word;)
                ++found[word];
            for (const auto& [word, count] : needed)
                EXPECT_GE(found[word], count) << word;
        }
}

TEST_F(Driver, PagesTakeTheOutputPaperSize) {
    struct Case {
        const char* paper;
        const char* size;
    } cases[] = {{"letter", "612 x 792"}, {"legal", "612 x 1008"}, {"a4", "596 x 842"}};
    for (const Case& c : cases) {
        const auto templ = templateOnPaper(c.paper);
        const auto pdf = print(50, 3, templ, std::string(c.paper) + ".pdf");
        const test::ToolResult info =
            test::runTool({"pdfinfo", "-f", "1", "-l", "3", pdf.string()});
        for (int page = 1; page <= 3; ++page) {
            const std::regex line("Page +" + std::to_string(page) + " size: +([^\\n]*)");
            std::smatch m;
            ASSERT_TRUE(std::regex_search(info.out, m, line)) << info.out;
            EXPECT_NE(m[1].str().find(c.size), std::string::npos) << c.paper << ": " << m[1];
        }
        test::expectCleanPdf(pdf);
    }
}

// A layout drawn for letter and printed on longer paper grows down the page as a whole: the
// column titles keep to their band between the log section's top and the column top, below the
// header block, on the key page and on the first and later log sheets. On legal the columns'
// top once stayed at its letter inches while the sections above it moved down, so the titles
// ran into the header block.
TEST_F(Driver, ColumnTitlesStayBelowTheHeaderOnLongerPaper) {
    xml::Document shipped;
    ASSERT_TRUE(shipped.load(test::shippedTemplate()));
    auto wordsOf = [](const std::string& text) {
        std::set<std::string> words;
        std::istringstream in(text);
        for (std::string w; in >> w;)
            words.insert(w);
        return words;
    };
    std::set<std::string> headerWords;
    const xml::Element defaults = shipped.root().firstChild("sectiondefaults");
    for (const char* section : {"top", "headers"})
        for (xml::Element h = defaults.firstChild(section).firstChild("header"); h;
             h = h.nextSibling())
            if (h.tag() == "header")
                headerWords.merge(wordsOf(h.attribute("englishlabel")));
    // The fixture's header values, as printed ("100 feet bgs" among them).
    headerWords.merge(wordsOf("Test Project B-1 None 100 feet bgs 102.4"));
    // Words of the printed columns' titles that no header label or value uses.
    std::set<std::string> titleWords;
    const xml::Element columns = shipped.root().firstChild("columns");
    for (xml::Element c = columns.firstChild("column"); c; c = c.nextSibling())
        for (const std::string& w : wordsOf(c.firstChild("englishtitle").content()))
            if (!headerWords.count(w) &&
                std::any_of(w.begin(), w.end(), [](unsigned char ch) { return std::isalpha(ch); }))
                titleWords.insert(w);
    ASSERT_TRUE(titleWords.count("MATERIAL"));

    struct Sheet {
        int page;
        float logTop, columnTop; // letter inches, from the template
    } sheets[] = {{1, 1.4f, 2}, {2, 2.9f, 3.5f}, {3, 1.4f, 2}};
    for (const auto& [paper, pY] : {std::pair{"letter", 1.0f}, std::pair{"legal", 14.0f / 11}}) {
        const auto templ = templateOnPaper(paper);
        const auto pdf = print(100, 3, templ, std::string(paper) + ".pdf");
        ASSERT_EQ(outcome.failures, 0) << paper;
        if (test::needTool("pdftoppm")) { // to be looked at
            const std::filesystem::path renders = rendersFolder();
            std::filesystem::copy_file(pdf, renders / (std::string("paper-") + paper + ".pdf"),
                                       std::filesystem::copy_options::overwrite_existing);
            test::runTool({"pdftoppm", "-r", "60", "-png", pdf.string(),
                           (renders / (std::string("paper-") + paper)).string()});
        }
        for (const Sheet& s : sheets) {
            SCOPED_TRACE(std::string(paper) + ", page " + std::to_string(s.page));
            const double logTop = s.logTop * pY, columnTop = s.columnTop * pY;
            double headerBottom = 0;
            std::map<std::string, test::PageWord> titles; // each title word's highest place
            for (const test::PageWord& w : test::pageWords(pdf.string(), s.page)) {
                if (headerWords.count(w.text) && w.yMin < logTop)
                    headerBottom = std::max(headerBottom, w.yMax);
                if (titleWords.count(w.text) &&
                    (!titles.count(w.text) || w.yMin < titles[w.text].yMin))
                    titles[w.text] = w;
            }
            EXPECT_GT(headerBottom, 0);
            EXPECT_TRUE(titles.count("MATERIAL"));
            for (const auto& [text, w] : titles) {
                EXPECT_GT(w.yMin, headerBottom) << text;
                EXPECT_GE(w.yMin, logTop - 0.01) << text;
                EXPECT_LE(w.yMax, columnTop + 0.01) << text;
            }
        }
    }
}

TEST_F(Driver, FitToOneSheetAndLogOffset) {
    // The whole 20 ft log on one sheet, 0 to 25.
    auto pdf = print(20, 12);
    ASSERT_EQ(test::pdfPages(pdf), 1);
    std::vector<int> n = numbersOn(test::pdfText(pdf, 1));
    std::set<int> s(n.begin(), n.end());
    EXPECT_TRUE(s.count(25));
    EXPECT_FALSE(s.count(30));
    // A well offset of 2 starts the first sheet at -2 (a well log column is printed).
    pdf = print(100, 2, test::shippedTemplate("Boring Log with Well.tpl"), "offset.pdf",
                std::nullopt, "<Well_Completion OffsetDepth=\"2\"/>");
    n = numbersOn(test::pdfText(pdf, 1));
    s = std::set<int>(n.begin(), n.end());
    EXPECT_TRUE(s.count(0) && s.count(25));
    EXPECT_FALSE(s.count(30));
    EXPECT_EQ(outcome.failures, 0);
}

TEST_F(Driver, OutputPathGetsItsExtensionAndBadInputStopsCleanly) {
    print(10, 2, test::shippedTemplate(), "noext");
    EXPECT_EQ(outcome.outputPath, (dir / "noext.pdf").string());
    EXPECT_TRUE(std::filesystem::exists(dir / "noext.pdf"));
    print(10, 2, test::shippedTemplate(), "upper.PDF");
    EXPECT_EQ(outcome.outputPath, (dir / "upper.PDF").string());

    ui::MessageScript script;
    script.answer(ui::MessageAnswer::Ok).answer(ui::MessageAnswer::Ok);
    print(10, 2, dir / "missing.tpl", "none.pdf");
    EXPECT_FALSE(outcome.written);
    EXPECT_FALSE(std::filesystem::exists(dir / "none.pdf"));
    print(10, 2, test::shippedTemplate(), "no/such/folder/x.pdf");
    EXPECT_FALSE(outcome.written);
    ASSERT_EQ(script.asked().size(), 2u);
    EXPECT_EQ(script.asked()[0].title, "Application Error");
    EXPECT_NE(script.asked()[0].text.find("in Vantrel.modPrintLogs.printLogs"), std::string::npos);
}

// A PDF of three pages, each saying its number, whose second page's resources lead nowhere:
// that page cannot be copied.
std::string threePagesOneBroken() {
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
    };
    for (int page = 0; page < 3; ++page)
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources " +
                          std::string(page == 1 ? "99 0 R" : "<< /Font << /F1 9 0 R >> >>") +
                          " /Contents " + std::to_string(6 + page) + " 0 R >>");
    for (const char* word : {"first", "second", "third"}) {
        const std::string content = std::string("BT /F1 24 Tf 72 700 Td (") + word + ") Tj ET";
        objects.push_back(std::string("<< /Length ") + std::to_string(content.size()) +
                          " >>\nstream\n" + content + "\nendstream");
    }
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    return test::pdfOfObjects(objects);
}

// An earlier page that cannot be copied is named, and the pages after it still come.
TEST_F(Driver, AnEarlierPageThatCannotBeCopiedLeavesTheRestInPlace) {
    const std::filesystem::path earlier = dir / "earlier.pdf";
    test::writeFile(earlier, threePagesOneBroken());
    log = test::makeLog(10);
    PrintContext context;
    context.dataset = test::datasetOf(log);
    context.splash = false;
    ui::MessageScript script;
    script.answer(ui::MessageAnswer::Ok).answer(ui::MessageAnswer::Ok);
    const std::filesystem::path out = dir / "joined.pdf";
    outcome = printLogs(context, test::shippedTemplate().string(), out.string(), 1, std::nullopt,
                        false, earlier.string());
    ASSERT_TRUE(outcome.written);
    EXPECT_EQ(test::pdfPages(out), 4); // the three earlier pages (one left blank) and the key
    EXPECT_NE(test::pdfText(out, 1).find("first"), std::string::npos);
    EXPECT_NE(test::pdfText(out, 3).find("third"), std::string::npos);
    ASSERT_FALSE(script.asked().empty());
    EXPECT_NE(script.asked()[0].text.find("page 2"), std::string::npos) << script.asked()[0].text;
    test::expectCleanPdf(out);
}

// Print all: each log's job rewrites one file with the pages of the logs before it first. The
// file ends with every log's pages, in the order of the logs, each page as that log printed
// alone gives it.
TEST_F(Driver, PrintAllAppendsEachLogAfterTheEarlierOnes) {
    const double depths[] = {10, 60, 30};
    std::vector<std::filesystem::path> alone;
    for (double depth : depths)
        alone.push_back(print(depth, 3, test::shippedTemplate(),
                              "alone" + std::to_string(alone.size()) + ".pdf"));
    const std::filesystem::path all = dir / "tmp.pdf";
    for (double depth : depths) {
        log = test::makeLog(depth);
        PrintContext context;
        context.dataset = test::datasetOf(log);
        context.splash = false;
        outcome = printLogs(context, test::shippedTemplate().string(), all.string(), 3,
                            std::nullopt, false, all.string());
        EXPECT_TRUE(outcome.written);
        EXPECT_EQ(outcome.failures, 0);
    }
    EXPECT_TRUE(std::filesystem::exists(folders::tmpAppendPdf())); // left for the next job
    std::filesystem::remove(folders::tmpAppendPdf());
    auto pageText = [](const std::filesystem::path& pdf, int page) {
        return test::runTool({"pdftotext", "-layout", "-f", std::to_string(page), "-l",
                              std::to_string(page), pdf.string(), "-"})
            .out;
    };
    auto pixels = [this](const std::filesystem::path& pdf, int page) {
        const std::string stem = (dir / "page").string();
        test::runTool({"pdftoppm", "-r", "50", "-f", std::to_string(page), "-l",
                       std::to_string(page), "-singlefile", pdf.string(), stem});
        return test::readFile(stem + ".ppm");
    };
    int at = 0;
    for (const auto& one : alone) {
        const int pages = test::pdfPages(one);
        ASSERT_GT(pages, 0);
        for (int p = 1; p <= pages; ++p) {
            EXPECT_EQ(pageText(all, at + p), pageText(one, p)) << one << " page " << p;
            if (test::needTool("pdftoppm")) {
                EXPECT_TRUE(pixels(all, at + p) == pixels(one, p)) << one << " page " << p;
            }
        }
        at += pages;
    }
    EXPECT_EQ(test::pdfPages(all), at);
    test::expectCleanPdf(all);
}

// An earlier file that cannot be read is said, not dropped silently.
TEST_F(Driver, AnUnreadableEarlierFileIsReported) {
    const std::filesystem::path earlier = dir / "earlier.pdf";
    test::writeFile(earlier, "%PDF-1.4\nno pages here\n");
    ui::MessageScript script;
    script.answer(ui::MessageAnswer::Ok);
    log = test::makeLog(10);
    PrintContext context;
    context.dataset = test::datasetOf(log);
    context.splash = false;
    outcome = printLogs(context, test::shippedTemplate().string(), (dir / "all.pdf").string(), 2,
                        std::nullopt, false, earlier.string());
    EXPECT_TRUE(outcome.written);
    EXPECT_EQ(outcome.failures, 1);
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_NE(script.asked()[0].text.find("earlier logs"), std::string::npos);
}

TEST_F(Driver, AFinishedFileThatCannotBeOpenedSaysWhy) {
    log = test::makeLog(10);
    PrintContext context;
    context.dataset = test::datasetOf(log);
    context.splash = false;
    std::string opened;
    context.openFile = [&](const std::string& path) {
        opened = path;
        return ui::shell::NoAssociation;
    };
    ui::MessageScript script;
    script.answer(ui::MessageAnswer::Ok);
    outcome = printLogs(context, test::shippedTemplate().string(), (dir / "open").string(), 2,
                        std::nullopt, true);
    EXPECT_EQ(opened, (dir / "open.pdf").string());
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.asked()[0].title, "Error running program");
    EXPECT_EQ(script.asked()[0].text.rfind("There is no application associated", 0), 0u);
}

TEST_F(Driver, ABlankFormHasItsOwnDepth) {
    const auto pdf = print(10, 2, test::shippedTemplate(), "blank.pdf", 100.0);
    EXPECT_EQ(test::pdfPages(pdf), 3);
    test::expectCleanPdf(pdf);
}

TEST_F(Driver, PrintingLeavesOnlyItsOwnFilesInTheTemporaryFolder) {
    const auto before = test::folderListing(folders::tempFolder());
    const auto systemBefore = test::folderListing(std::filesystem::temp_directory_path());
    print(100, 3);
    EXPECT_EQ(test::folderListing(folders::tempFolder()), before);
    for (const std::string& name : test::folderListing(std::filesystem::temp_directory_path())) {
        if (!systemBefore.count(name)) {
            EXPECT_EQ(name.find(".pdf"), std::string::npos) << name;
        }
    }
}

// Sheet 1 of the fixture log rendered as a user sees it; the PNG stays in the build folder
// (build/printing-renders/sheet1.png) to be looked at.
TEST_F(Driver, RenderedFirstSheetShowsFrameColumnsAndScales) {
    if (!test::needTool("pdftoppm"))
        return;
    const auto pdf = print(100, 3);
    const std::filesystem::path renders = rendersFolder();
    const std::filesystem::path script =
        test::sourceRoot() / "tests" / "printing" / "scripts" / "render_sheet.sh";
    const test::ToolResult r =
        test::runTool({"bash", script.string(), pdf.string(), "2", (renders / "sheet1").string()});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // The key page and the second log sheet, to be looked at beside it.
    for (const auto& [page, name] : {std::pair{"1", "key"}, std::pair{"3", "sheet2"}})
        EXPECT_EQ(
            test::runTool({"bash", script.string(), pdf.string(), page, (renders / name).string()})
                .exitCode,
            0);
    QImage image((renders / "sheet1.png").string().c_str());
    ASSERT_EQ(image.width(), 850);
    ASSERT_EQ(image.height(), 1100);
    auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    auto darkNear = [&](int x, int y, int dx, int dy) {
        for (int i = -dx; i <= dx; ++i)
            for (int j = -dy; j <= dy; ++j)
                if (dark(x + i, y + j))
                    return true;
        return false;
    };
    // The log section's frame: its left and right edges at 0.5 in and 8 in, 6 in down.
    EXPECT_TRUE(darkNear(50, 600, 1, 0));
    EXPECT_TRUE(darkNear(800, 600, 1, 0));
    // The columns' top at 3.5 in, drawn across the block.
    EXPECT_TRUE(darkNear(400, 350, 0, 1));
    // The depth columns' foot: 6.7 in below their top, at 10.2 in.
    EXPECT_TRUE(darkNear(400, 1020, 0, 1));
    EXPECT_FALSE(darkNear(400, 1000, 0, 5));
    // The centred block fills the section: the elevation scale's ticks point out of its left
    // edge, and the last column ends on the section's right edge.
    EXPECT_TRUE(darkNear(52, 400, 2, 0));
    // Nothing is drawn below the section's foot (10.45 in) but the page's own items.
    for (int x = 0; x < 850; x += 5)
        EXPECT_FALSE(dark(x, 1060)) << x;
}

} // namespace
} // namespace vantrel
