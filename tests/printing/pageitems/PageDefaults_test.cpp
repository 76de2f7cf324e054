/*
 * Prints a log to PDF and checks what the template's pagedefaults element puts on every sheet:
 * sheet number, figure number, footer and logo. The tests change that element in a copy of the
 * shipped template, print, and read back the text and the pictures of each page. Things left out
 * of the print are followed two ways, in outcome.leftOut and in the message shown at the end of
 * the job, which a MessageScript answers. Both print and templateWith reuse one file name, so each
 * result has to be checked before the next call.
 */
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
        if (!test::needTool("pdftotext") || !test::needTool("pdfimages"))
            return;
    }
    // change is given the pagedefaults element, the parent of sheet, footer and logo, not the
    // root.
    std::filesystem::path templateWith(const std::function<void(xml::Element)>& change) {
        xml::Document t;
        EXPECT_TRUE(t.load(test::shippedTemplate()));
        change(t.root().firstChild("pagedefaults"));
        const std::filesystem::path path = dir / "changed.tpl";
        EXPECT_TRUE(t.save(path));
        return path;
    }
    // extra is XML put into the log. By default it carries the figure number, and passing other
    // text replaces that.
    std::filesystem::path print(const std::filesystem::path& templ, int code = 3,
                                const std::string& extra = "<Figure Number=\"A-4\"/>") {
        log = test::makeLog(100, "102.4", extra);
        PrintContext context;
        context.dataset = test::datasetOf(log);
        context.splash = false;
        context.documentCaption = "/logs/Site 4.vtl";
        context.templateName = "Boring Log";
        context.documentFolder = documentFolder;
        const std::filesystem::path pdf = dir / "sheets.pdf";
        outcome = modPrintLogs::printLogs(context, templ.string(), pdf.string(), code);
        return pdf;
    }

    test::ScratchDir dir;
    // Left empty, it stands for a document not saved yet, which the message on a missing relative
    // logo mentions.
    std::filesystem::path documentFolder;
    xml::Document log;
    modPrintLogs::PrintOutcome outcome;
};

TEST_F(PageDefaults, SheetNumbersFigureAndFooterOnEverySheet) {
    const auto pdf = print(test::shippedTemplate());
    EXPECT_EQ(outcome.failures, 0);
    ASSERT_EQ(test::pdfPages(pdf), 4);
    EXPECT_NE(test::pdfText(pdf, 1).find("Sheet 1 of 1"), std::string::npos);
    // The first page is numbered on its own as sheet 1 of 1, so sheet s of the log is page s + 1
    // of the PDF.
    for (int s = 1; s <= 3; ++s) {
        const std::string text = test::pdfText(pdf, s + 1);
        EXPECT_NE(text.find("Sheet " + std::to_string(s) + " of 3"), std::string::npos) << s;
        EXPECT_NE(text.find("Figure A-4"), std::string::npos) << s;
        // The footer runs up the page; without -layout its words come in one piece.
        const auto raw = test::runTool({"pdftotext", "-f", std::to_string(s + 1), "-l",
                                        std::to_string(s + 1), pdf.string(), "-"});
        // The caption given in the context, then its template name with .tpl added, in brackets.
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
    // Without a figure number the word itself has to go too, not just the number after it.
    EXPECT_EQ(text.find("Figure"), std::string::npos);
    EXPECT_EQ(text.find("Sheet"), std::string::npos);
    EXPECT_EQ(text.find("Boring Log.tpl"), std::string::npos);
}

using test::imagesOf;

TEST_F(PageDefaults, TheLogoFromTheTemplatesFolderOnEverySheet) {
    // Written to the templates folder and not beside the changed template, which is in the scratch
    // folder, so the bare name has to be looked up there.
    test::writeBmp(folders::templatesFolder() / "logo.bmp", 40, 20);
    const auto templ = templateWith([](xml::Element defaults) {
        xml::Element logo = defaults.firstChild("logo");
        logo.setAttribute("enabled", "1");
        logo.setAttribute("filename", "logo.bmp");
    });
    const auto pdf = print(templ);
    EXPECT_EQ(outcome.failures, 0);
    // Each entry is the page, then the picture's width and height in pixels.
    EXPECT_EQ(imagesOf(pdf),
              (std::vector<std::string>{"1:40x20", "2:40x20", "3:40x20", "4:40x20"}));
    test::expectCleanPdf(pdf);
}

// A logo that cannot be found or read prints no logo and is one failing step of the job, shown
// once at its end however many sheets it spoils, naming the logo.
TEST_F(PageDefaults, AMissingOrBrokenLogoIsNamedAtTheEndOfTheJob) {
    std::ofstream(dir / "broken.bmp") << "not a picture";
    // Two names that lead to no file and two files that do exist but can't be placed. Only the
    // relative name brings up the unsaved document, as a full path doesn't depend on the
    // document's folder.
    const struct {
        std::string name, told;
    } cases[] = {
        {"nothere.bmp", "logo \"nothere.bmp\" is not found (the document is not saved yet; "
                        "looked for in "},
        {(dir / "nothere.jpg").string(),
         "logo \"" + (dir / "nothere.jpg").string() + "\" is not found"},
        {(dir / "broken.bmp").string(), "is not a picture the program can place: "},
        {(dir / "logo.png").string(), "is not a picture the program can place (it places JPEG"},
    };
    // The file must exist, or the message would be about a missing logo instead of a kind that
    // can't be placed.
    std::ofstream(dir / "logo.png") << "png";
    for (const auto& c : cases) {
        const auto templ = templateWith([&](xml::Element defaults) {
            xml::Element logo = defaults.firstChild("logo");
            logo.setAttribute("enabled", "1");
            logo.setAttribute("filename", c.name);
        });
        // The answer must be ready before print, because the message comes up while the job runs.
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        const auto pdf = print(templ);
        EXPECT_TRUE(outcome.written) << c.name;
        EXPECT_TRUE(imagesOf(pdf).empty()) << c.name;
        // Every sheet misses its logo, and the one list names it once, as no program failure.
        EXPECT_EQ(outcome.failures, 0) << c.name;
        ASSERT_EQ(script.asked().size(), 1u) << c.name;
        EXPECT_NE(script.last().title, "Application Error");
        // Found at 0 means that the message begins with this text.
        EXPECT_EQ(script.last().text.find(modPrintLogs::leftOutMessage), 0u) << script.last().text;
        EXPECT_NE(script.last().text.find(c.told), std::string::npos) << script.last().text;
        // Failures of the program name their source with this prefix, as in
        // Vantrel.modPrintLogs.setColumns. A bad logo must not read like one of them.
        EXPECT_EQ(script.last().text.find("Vantrel."), std::string::npos) << script.last().text;
        // One entry for the whole job, though each of its sheets lacks the logo.
        ASSERT_EQ(outcome.leftOut.size(), 1u) << c.name;
    }
}

// A crafted file named as a picture and as the logo (a start of image and 20 MB of fill bytes)
// is named once, as what it is, and the sheets print; a logo is measured once in the job,
// however many sheets carry it.
TEST_F(PageDefaults, ACraftedPictureIsNamedOnceAndALogoMeasuredOncePerJob) {
    const std::filesystem::path crafted = dir / "crafted.jpg";
    {
        // The inner block closes the file, so all of it is on disk before the print reads it.
        std::ofstream out(crafted, std::ios::binary);
        // 20 << 20 is 20,971,520 fill bytes, far beyond the 65536 at which reading gives up.
        out << "\xFF\xD8" << std::string(20u << 20, '\xFF');
    }
    auto templ = templateWith([&](xml::Element defaults) {
        xml::Element logo = defaults.firstChild("logo");
        logo.setAttribute("enabled", "1");
        logo.setAttribute("filename", crafted.string());
    });
    ui::MessageScript script;
    script.answer(ui::MessageAnswer::Ok);
    // The same file is the logo and a picture in the log, so two entries are expected, yet still a
    // single message.
    auto pdf = print(templ, 3,
                     "<Images><Data Filename=\"" + crafted.string() +
                         "\" Top=\"5\" Height=\"4\"/></Images>");
    EXPECT_TRUE(outcome.written);
    EXPECT_EQ(test::pdfPages(pdf), 4);
    EXPECT_TRUE(imagesOf(pdf).empty());
    EXPECT_EQ(outcome.failures, 0);
    ASSERT_EQ(script.asked().size(), 1u);
    const std::string why = "\" is not a picture the program can place: JPEG with more than "
                            "65536 fill bytes before a marker";
    // The key page's logo comes first.
    EXPECT_EQ(outcome.leftOut,
              (std::vector<std::string>{"B-1: logo \"" + crafted.string() + why,
                                        "B-1: picture \"" + crafted.string() + why}));

    test::writeBmp(dir / "firm.bmp", 30, 10);
    templ = templateWith([&](xml::Element defaults) {
        xml::Element logo = defaults.firstChild("logo");
        logo.setAttribute("enabled", "1");
        logo.setAttribute("filename", (dir / "firm.bmp").string());
    });
    int measured = 0;
    log = test::makeLog(100, "102.4");
    // Calls printLogs directly, since print offers no way to set pictureSize.
    PrintContext context;
    context.dataset = test::datasetOf(log);
    context.splash = false;
    // Stands in for measuring the file and counts its calls. Four pages show the logo, but the
    // count must stay at 1.
    context.pictureSize = [&](const std::string&) {
        ++measured;
        return std::make_optional(std::make_pair(30.0, 10.0));
    };
    pdf = dir / "logo.pdf";
    outcome = modPrintLogs::printLogs(context, templ.string(), pdf.string(), 3);
    EXPECT_EQ(imagesOf(pdf).size(), 4u);
    EXPECT_EQ(measured, 1);
}

// A relative logo name is found beside the document, then among the templates and in the program
// folder, never in the folder the program was started from.
TEST_F(PageDefaults, ARelativeLogoIsFoundBesideTheDocumentNotInTheWorkingFolder) {
    const std::filesystem::path project = dir / "project", elsewhere = dir / "elsewhere";
    std::filesystem::create_directories(project / "pics");
    std::filesystem::create_directories(elsewhere / "pics");
    // Both files have the same relative name but differ in width, 30 and 50 pixels, so the size in
    // the PDF tells which one was taken.
    test::writeBmp(project / "pics" / "firm.bmp", 30, 10);
    test::writeBmp(elsewhere / "pics" / "firm.bmp", 50, 10);
    const auto templ = templateWith([&](xml::Element defaults) {
        xml::Element logo = defaults.firstChild("logo");
        logo.setAttribute("enabled", "1");
        logo.setAttribute("filename", "pics/firm.bmp");
    });
    const std::filesystem::path started = std::filesystem::current_path();
    // Started from elsewhere, the working folder holds the wrong picture under the right name;
    // started from project, the result must be the same.
    for (const auto& from : {elsewhere, project}) {
        std::filesystem::current_path(from);
        documentFolder = project;
        const auto pdf = print(templ);
        // The working folder belongs to the whole process. It is put back before the checks, as a
        // failing ASSERT leaves the test at once and later tests would run from the wrong folder.
        std::filesystem::current_path(started);
        EXPECT_EQ(outcome.failures, 0);
        // Stops here when no picture was printed, as the next check reads the first entry.
        ASSERT_FALSE(imagesOf(pdf).empty());
        EXPECT_EQ(imagesOf(pdf)[0], "1:30x10") << from;
    }
}
} // namespace
} // namespace vantrel
