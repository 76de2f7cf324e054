#include "core/Folders.h"
#include "printing/PrintTestSupport.h"
#include "printing/modPrintLogs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>

namespace vantrel {
namespace {

class PageDefaults : public test::PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        if (!test::haveTool("pdftotext") || !test::haveTool("pdfimages"))
            GTEST_SKIP() << "poppler's tools are not installed";
    }
    std::filesystem::path templateWith(const std::function<void(xml::Element)>& change) {
        xml::Document t;
        EXPECT_TRUE(t.load(test::shippedTemplate()));
        change(t.root().firstChild("pagedefaults"));
        const std::filesystem::path path = dir / "changed.tpl";
        EXPECT_TRUE(t.save(path));
        return path;
    }
    std::filesystem::path print(const std::filesystem::path& templ, int code = 3,
                                const std::string& extra = "<Figure Number=\"A-4\"/>") {
        log = test::makeLog(100, "102.4", extra);
        PrintContext context;
        context.dataset = test::datasetOf(log);
        context.splash = false;
        context.documentCaption = "/logs/Site 4.vtl";
        context.templateName = "Boring Log";
        const std::filesystem::path pdf = dir / "sheets.pdf";
        outcome = modPrintLogs::printLogs(context, templ.string(), pdf.string(), code);
        return pdf;
    }

    test::ScratchDir dir;
    xml::Document log;
    modPrintLogs::PrintOutcome outcome;
};

TEST_F(PageDefaults, SheetNumbersFigureAndFooterOnEverySheet) {
    const auto pdf = print(test::shippedTemplate());
    EXPECT_EQ(outcome.failures, 0);
    ASSERT_EQ(test::pdfPages(pdf), 4);
    EXPECT_NE(test::pdfText(pdf, 1).find("Sheet 1 of 1"), std::string::npos);
    for (int s = 1; s <= 3; ++s) {
        const std::string text = test::pdfText(pdf, s + 1);
        EXPECT_NE(text.find("Sheet " + std::to_string(s) + " of 3"), std::string::npos) << s;
        EXPECT_NE(text.find("Figure A-4"), std::string::npos) << s;
        // The footer runs up the page; without -layout its words come in one piece.
        const auto raw = test::runTool({"pdftotext", "-f", std::to_string(s + 1), "-l",
                                        std::to_string(s + 1), pdf.string(), "-"});
        EXPECT_NE(raw.out.find("/logs/Site 4.vtl [Boring Log.tpl]"), std::string::npos) << s;
    }
    test::expectCleanPdf(pdf);
}

TEST_F(PageDefaults, ALogWithoutFigureNumberAndHiddenItems) {
    const auto templ = templateWith([](xml::Element defaults) {
        defaults.firstChild("sheet").setAttribute("enabled", "true"); // a Boolean, not 1
        defaults.firstChild("footer").setAttribute("enabled", "0");
    });
    const auto pdf = print(templ, 2, "");
    EXPECT_EQ(outcome.failures, 0);
    const std::string text = test::pdfText(pdf);
    EXPECT_EQ(text.find("Figure"), std::string::npos);
    EXPECT_EQ(text.find("Sheet"), std::string::npos);
    EXPECT_EQ(text.find("Boring Log.tpl"), std::string::npos);
}

// The images pdfimages lists: page and width × height in pixels, one per row.
std::vector<std::string> imagesOf(const std::filesystem::path& pdf) {
    const auto r = test::runTool({"pdfimages", "-list", pdf.string()});
    std::vector<std::string> rows;
    std::istringstream in(r.out);
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string page, num, type, w, h;
        row >> page >> num >> type >> w >> h;
        rows.push_back(page + ":" + w + "x" + h);
    }
    return rows;
}

TEST_F(PageDefaults, TheLogoFromTheTemplatesFolderOnEverySheet) {
    test::writeBmp(folders::templatesFolder() / "logo.bmp", 40, 20);
    const auto templ = templateWith([](xml::Element defaults) {
        xml::Element logo = defaults.firstChild("logo");
        logo.setAttribute("enabled", "1");
        logo.setAttribute("filename", "logo.bmp");
    });
    const auto pdf = print(templ);
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_EQ(imagesOf(pdf),
              (std::vector<std::string>{"1:40x20", "2:40x20", "3:40x20", "4:40x20"}));
    test::expectCleanPdf(pdf);
}

TEST_F(PageDefaults, AMissingLogoIsNoLogoAndABrokenOneOneError) {
    std::ofstream(dir / "broken.bmp") << "not a picture";
    for (const std::string& name : std::vector<std::string>{
             "nothere.bmp", (dir / "nothere.jpg").string(), (dir / "broken.bmp").string()}) {
        const auto templ = templateWith([&](xml::Element defaults) {
            xml::Element logo = defaults.firstChild("logo");
            logo.setAttribute("enabled", "1");
            logo.setAttribute("filename", name);
        });
        const auto pdf = print(templ);
        EXPECT_TRUE(outcome.written) << name;
        EXPECT_TRUE(imagesOf(pdf).empty()) << name;
        // Nothing at all for a file that is not there; a broken one is one failing step of the
        // job, shown once however many sheets it spoils.
        EXPECT_EQ(outcome.failures, name == (dir / "broken.bmp").string() ? 4 : 0) << name;
    }
}

} // namespace
} // namespace vantrel
