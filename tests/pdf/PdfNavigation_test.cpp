// Bookmarks, named destinations, page labels and links in the files the writer produces, read
// back by outside tools.
#include "PdfTestWriter.h"

#include <regex>

namespace vantrel::test {
namespace {

std::string qpdfJson(const std::string& path) {
    return runTool({"qpdf", "--json", path}).out;
}

// The object number of page `n` (1-based) in the page tree's order.
int pageObject(const std::string& file, int n) {
    std::smatch m;
    // The trailing "s" keeps the search from stopping at a single page's "/Type /Page". If no page
    // tree is found, substr throws and the test fails here.
    std::string tree = file.substr(file.find("/Type /Pages"));
    // The match holds iterators into `tree`, so `tree` has to be a named string that outlives `m`.
    std::regex_search(tree, m, std::regex("/Kids \\[([^\\]]*)\\]"));
    std::istringstream in(m[1].str());
    int number = 0, gen = 0;
    std::string r;
    // Each kid is a reference of three tokens, and every pass overwrites the number. For "3 0 R 8
    // 0 R" and n = 2 the loop ends with 8.
    for (int i = 0; i < n; ++i)
        in >> number >> gen >> r;
    return number;
}

// Each test gets its own directory and an open document without a page, adds its content, then
// calls finish() once to get the raw bytes to search.
class NavigationDoc : public ::testing::Test {
protected:
    void SetUp() override {
        path = (dir / "nav.pdf").string();
        w.BeginDoc(path);
    }
    // The document has to be ended before the file is checked and read. The checks on the returned
    // text match exact spelling, down to the line ends.
    std::string finish() {
        w.EndDoc();
        expectCleanPdf(path);
        return readFile(path);
    }
    // Members are destroyed in reverse order, so the directory outlives the writer whose file lies
    // in it.
    ScratchDir dir;
    std::string path;
    PdfWriter w;
};

TEST_F(NavigationDoc, OnlyTheTitleEntryWritesNoOutline) {
    w.BeginPage();
    std::string file = finish();
    EXPECT_EQ(file.find("/Outlines"), std::string::npos);
    EXPECT_EQ(file.find("/Dests"), std::string::npos);
    EXPECT_EQ(file.substr(0, 8), "%PDF-1.3");
}

TEST_F(NavigationDoc, OutlineTreeByLevels) {
    w.SetDocProperty("Boring B-101 (draft)");
    // The title entry takes the first number, so the first bookmark is "@2". Added before any page
    // exists, it still has to land on page 1.
    EXPECT_EQ(w.AddBookmark("Before any page", 1, ViewFitPage), "@2");
    w.BeginPage();
    // A level may go one deeper than the entry before it, so 9 after level 1 becomes 2.
    EXPECT_EQ(w.AddBookmark("Samples", 9, ViewFitWidth, "100"), "@3"); // level 2
    w.BeginPage();
    // Level 0 keeps the level of the previous entry, here 2. The view text is left, top and zoom
    // in percent.
    EXPECT_EQ(w.AddBookmark("Lab tests", 0, ViewXyz, "10;20;150"), "@4");
    EXPECT_EQ(w.AddBookmark("Plate (1) \\ end", 1, ViewFitPage, {}, "#FF0000", 3), "@5");
    EXPECT_EQ(w.AddBookmark("Too deep", 300, ViewFitPage), "@6"); // a child: level 2
    std::string file = finish();
    EXPECT_EQ(file.substr(0, 8), "%PDF-1.4"); // colour and style

    if (needTool("mutool")) {
        // The tree as mutool shows it: indentation by level, each entry's page and view.
        std::string out = runTool({"mutool", "show", path, "outline"}).out;
        std::string tree;
        // In mutool's first column "-" is an open entry with children, "+" a closed one and "|"
        // one without children.
        for (const std::string& line :
             std::vector<std::string>{"-\t\"Boring B-101 (draft)\"\t#page=1&view=FitB",
                                      "+\t\t\"Before any page\"\t#page=1&view=FitB",
                                      "|\t\t\t\"Samples\"\t#page=1&view=FitH,100",
                                      "|\t\t\t\"Lab tests\"\t#page=2&zoom=150,10,20",
                                      "+\t\t\"Plate (1) \\\\ end\"\t#page=2&view=FitB",
                                      "|\t\t\t\"Too deep\"\t#page=2&view=FitB"})
            tree += line + "\n";
        EXPECT_EQ(out, tree);
    }
    // qpdf resolves every entry to its page.
    std::string json = qpdfJson(path);
    std::regex pages("\"destpageposfrom1\": (\\d+)");
    std::vector<int> at;
    for (auto it = std::sregex_iterator(json.begin(), json.end(), pages);
         it != std::sregex_iterator(); ++it)
        at.push_back(std::stoi((*it)[1]));
    // Sorted, so the order in which qpdf lists the entries doesn't matter. The title and the first
    // two bookmarks are on page 1, the other three on page 2.
    std::sort(at.begin(), at.end());
    EXPECT_EQ(at, (std::vector<int>{1, 1, 1, 2, 2, 2}));

    // The links of the tree, by title.
    auto entry = [&](const std::string& title) {
        size_t t = file.find("/Title (" + title);
        // Searching backwards from the title finds the header of the object that holds it; the
        // number is what stands between the line start and " 0 obj".
        size_t s = file.rfind(" 0 obj\n", t);
        return file.substr(t, file.find("endobj", t) - t) + "#" +
               file.substr(file.rfind('\n', s) + 1, s - file.rfind('\n', s) - 1);
    };
    std::string root = entry("Boring");
    // A positive count means the entry is open. It counts visible descendants: the two at level 1,
    // but not the three under closed parents.
    EXPECT_NE(root.find("/Count 2\r"), std::string::npos) << root;
    std::string first = entry("Before");
    std::string samples = entry("Samples"), lab = entry("Lab"), plate = entry("Plate");
    auto number = [](const std::string& e) { return e.substr(e.find('#') + 1); };
    EXPECT_NE(root.find("/First " + number(first) + " 0 R"), std::string::npos);
    EXPECT_NE(root.find("/Last " + number(plate) + " 0 R"), std::string::npos);
    EXPECT_NE(samples.find("/Parent " + number(first) + " 0 R"), std::string::npos);
    EXPECT_NE(samples.find("/Next " + number(lab) + " 0 R"), std::string::npos);
    EXPECT_NE(lab.find("/Prev " + number(samples) + " 0 R"), std::string::npos);
    EXPECT_NE(first.find("/Next " + number(plate) + " 0 R"), std::string::npos);
    // Style 3 is the sum of the italic flag 1 and the bold flag 2.
    EXPECT_NE(plate.find("/C [1 0 0]\r/F 3\r"), std::string::npos) << plate;
    // Tops are given from the upper edge, but PDF measures from the lower one: on a page 842 high,
    // 100 becomes 742.
    EXPECT_NE(samples.find("/FitH 742]"), std::string::npos) << samples;
    // Likewise 842 - 20 = 822, and 150 percent becomes the factor 1.5.
    EXPECT_NE(lab.find("/XYZ 10 822 1.5]"), std::string::npos) << lab;
}

TEST_F(NavigationDoc, BookmarksBelowTheDeepestLevelAreRefused) {
    w.BeginPage();
    // Level -1 goes one deeper than the previous entry, so this builds a single chain. ASSERT
    // stops at the first refusal, since the checks below need the full depth.
    for (int level = 1; level <= 254; ++level)
        ASSERT_FALSE(w.AddBookmark("L" + std::to_string(level), -1, ViewFitPage).empty());
    EXPECT_EQ(w.AddBookmark("too deep", -1, ViewFitPage), "");
    // The chain used "@2" to "@255". Getting "@256" here shows that the refused bookmark took no
    // number and left the current level usable.
    EXPECT_EQ(w.AddBookmark("sibling", 0, ViewFitPage), "@256");
    std::string file = finish();
    EXPECT_EQ(file.find("too deep"), std::string::npos);
}

TEST_F(NavigationDoc, BookmarkActions) {
    w.BeginPage();
    w.AddBookmark("Site", 1, ViewAction, "https://example.org/a?b=(1)");
    w.AddBookmark("Mail", 1, ViewAction, "mailto:lab@example.org");
    w.AddBookmark("Other log", 1, ViewAction, "file:B-102.pdf");
    w.AddBookmark("Script", 1, ViewAction, "script:app.alert('hi')");
    // A scheme the writer doesn't know yields no action, so its text must not reach the file.
    w.AddBookmark("Nothing", 1, ViewAction, "ftp:x");
    std::string file = finish();
    EXPECT_NE(file.find("/URI (https://example.org/a?b=\\(1\\))"), std::string::npos);
    EXPECT_NE(file.find("/URI (mailto:lab@example.org)"), std::string::npos);
    EXPECT_NE(file.find("/S /GoToR /F (B-102.pdf)"), std::string::npos);
    EXPECT_NE(file.find("/A << /S /JavaScript /JS "), std::string::npos);
    // The script has to appear with its parentheses unescaped, unlike the address above.
    EXPECT_NE(file.find("app.alert('hi')"), std::string::npos);
    EXPECT_EQ(file.find("ftp:"), std::string::npos);
}

TEST_F(NavigationDoc, PageLinksAndReferencesResolveToPageObjects) {
    for (int p = 1; p <= 4; ++p) {
        w.BeginPage();
        w.DrawRect(10, 10, 100, 20, 0);
        if (p == 2) {
            w.SetXY(50, 100);
            w.DefineRef("Sample table", ViewFitPage, 0, 0);
        }
        if (p == 4) {
            w.LinkTo("page:+1"); // beyond the last page: the last
            w.LinkTo("page:#FIRST", 1, 2);
            w.LinkTo("page:9"); // the last page
            w.LinkTo("page:-2", 0, 0, ViewXyz, 10, 10, 0, 0, 200);
            w.LinkTo("ref:Sample table");
            w.LinkTo("https://example.org/");
            w.LinkTo("script:app.alert('link')");
            w.LinkTo("gopher:x"); // nothing
        }
    }
    std::string bookmark = w.AddBookmark("On page 4", 1, ViewFitPage);
    // The loop has left page 4 open, so this link is the eighth annotation of the document and
    // sits on that page.
    w.LinkTo("bookmark:" + bookmark);
    std::string file = finish();
    int annots = 0;
    std::string json = qpdfJson(path);
    for (size_t p = json.find("\"/Subtype\": \"/Link\""); p != std::string::npos;
         p = json.find("\"/Subtype\": \"/Link\"", p + 1))
        ++annots;
    // Seven links from the loop and the bookmark link; the unknown scheme adds none.
    EXPECT_EQ(annots, 8);
    // Reads the page's object number from a named destination, as in "/_LINK_2 [12 0 R": the
    // offset skips the name and " [", and stoi stops at the next space.
    auto dest = [&](const std::string& name) {
        size_t d = file.find(name + " [");
        EXPECT_NE(d, std::string::npos) << name;
        return std::stoi(file.substr(d + name.size() + 2));
    };
    // Links count in the table of destinations, after the one DefineRef made.
    EXPECT_EQ(dest("/_LINK_2"), pageObject(file, 4));
    EXPECT_EQ(dest("/_LINK_3"), pageObject(file, 1));
    EXPECT_EQ(dest("/_LINK_4"), pageObject(file, 4));
    // "-2" counts back from the page that holds the link: 4 - 2 = 2.
    EXPECT_EQ(dest("/_LINK_5"), pageObject(file, 2));
    // This is the bookmark link. The links to the reference, the web address and the script made
    // no destination, so the numbering goes straight from 5 to 6.
    EXPECT_EQ(dest("/_LINK_6"), pageObject(file, 4));
    EXPECT_EQ(dest("/_REF_Sample#20table"), pageObject(file, 2));
    EXPECT_NE(
        file.find("/_REF_Sample#20table [" + std::to_string(pageObject(file, 2)) + " 0 R /FitB]"),
        std::string::npos);
    // 842 - 10 = 832, and 200 percent becomes 2.
    EXPECT_NE(file.find("/XYZ 10 832 2]"), std::string::npos);
    EXPECT_NE(file.find("/Dest /_REF_Sample#20table"), std::string::npos);
    if (needTool("pdfinfo")) {
        EXPECT_NE(runTool({"pdfinfo", "-js", path}).out.find("app.alert('link')"),
                  std::string::npos);
    }
}

TEST_F(NavigationDoc, SwapPagesMovesDestinationsAndBookmarks) {
    w.BeginPage();
    w.DefineRef("first", ViewFitPage);
    w.AddBookmark("first page", 1, ViewFitPage);
    w.BeginPage();
    w.EndPage();
    // Swapping changes the order in the tree, not the object numbers. A destination tied to the
    // page's position would now show the other page.
    w.SwapPages(1, 2);
    std::string file = finish();
    // The page drawn first is now the second in the tree, and both still point at it.
    int drawnFirst = pageObject(file, 2);
    EXPECT_NE(file.find("/_REF_first [" + std::to_string(drawnFirst) + " 0 R"), std::string::npos);
    EXPECT_NE(file.find("/Dest [" + std::to_string(drawnFirst) + " 0 R /FitB]"), std::string::npos);
}

TEST_F(NavigationDoc, PageLabels) {
    // Set before any page, this label starts at the first page, index 0.
    w.SetLabel(LabelLowerRoman);
    w.BeginPage();
    w.BeginPage();
    w.BeginPage();
    w.SetLabel(LabelDecimal, "A-", 1);
    // Style 0 must not replace the label just set for the same page.
    w.SetLabel(0, "ignored");
    w.BeginPage();
    std::string file = finish();
    // The keys are page indexes from 0, so the label set while page 3 was open stands at 2.
    EXPECT_NE(file.find("/PageLabels << /Nums [ 0 <<  /S /r >> 2 <<  /S /D /P (A-) /St 1 >>  ] >>"),
              std::string::npos);
    std::string json = qpdfJson(path);
    EXPECT_NE(json.find("\"/P\": \"u:A-\""), std::string::npos) << json.substr(0, 3000);
}

TEST_F(NavigationDoc, LayerSwitchScriptEscapesNames) {
    w.BeginPage();
    w.DrawRect(0, 0, 10, 10, 0);
    // Names in a list are split at commas, trimmed and put in capitals. An apostrophe has to be
    // escaped, or it would end the script's string early.
    w.LinkTo("layer:ON(screen) OFF(a'b, c) TOGGLE(x)");
    std::string file = finish();
    EXPECT_NE(file.find("if (ocgArray[i].name == 'SCREEN') { ocgArray[i].state = true; };"),
              std::string::npos);
    EXPECT_NE(file.find("'A\\'B') { ocgArray[i].state = false; }"), std::string::npos);
    EXPECT_NE(file.find("'C') { ocgArray[i].state = false; }"), std::string::npos);
    EXPECT_NE(file.find("'X') { ocgArray[i].state = !ocgArray[i].state; }"), std::string::npos);
}

} // namespace
} // namespace vantrel::test
