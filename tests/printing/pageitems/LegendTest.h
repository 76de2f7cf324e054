#pragma once
// A wide page for the legend tests, the words poppler finds on it, and page elements with
// legend blocks written as XML.
#include "printing/PrintJob.h"
#include "printing/PrintTestSupport.h"
#include "printing/pageitems/Legends.h"
#include "printing/surface/clsPrinterObject.h"

#include <regex>
#include <string>
#include <vector>

namespace vantrel::test {

// A word of a page as pdftotext -bbox finds it, in inches from the top-left corner.
struct PageWord {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    double xMid() const { return (xMin + xMax) / 2; }
    double height() const { return yMax - yMin; }
};

inline std::vector<PageWord> pageWords(const std::string& pdf, int page = 1) {
    const std::string html = runTool({"pdftotext", "-bbox", "-f", std::to_string(page), "-l",
                                      std::to_string(page), pdf, "-"})
                                 .out;
    static const std::regex word(
        "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" "
        "yMax=\"([-0-9.]+)\">([^<]*)</word>");
    std::vector<PageWord> out;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word);
         it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        out.push_back({m[5], std::stod(m[1]) / 72, std::stod(m[2]) / 72, std::stod(m[3]) / 72,
                       std::stod(m[4]) / 72});
    }
    return out;
}

inline std::vector<PageWord> wordsNamed(const std::vector<PageWord>& words,
                                        const std::string& text) {
    std::vector<PageWord> out;
    for (const PageWord& w : words)
        if (w.text == text)
            out.push_back(w);
    return out;
}

inline PrintUnits feetUnits() {
    PrintUnits u;
    u.outUnitLength = "feet";
    u.outUnitLengthAbbrev = "ft";
    u.outUnitSmall = "inch";
    u.outUnitSmallAbbrev = "in";
    u.blowIntervalWord = "foot";
    return u;
}

inline PrintUnits metreUnits() {
    PrintUnits u;
    u.outUnitLength = "meters";
    u.outUnitLengthAbbrev = "m";
    u.outUnitSmall = "centimeter";
    u.outUnitSmallAbbrev = "cm";
    u.blowIntervalWord = "0.3 meter";
    return u;
}

// A surface on one page of `width` by 11 inches, its failures listed.
class LegendTest : public PrintTest {
protected:
    void open(float width = 8.5f) {
        path = (dir / "legend.pdf").string();
        printer.initPDF(path);
        printer.pdf().SetPaperSize(255, width, 11);
        printer.pdf().BeginPage(0);
        printer.logFontSize = 6;
    }
    std::vector<PageWord> finish() {
        printer.endDocument();
        return pageWords(path);
    }
    // A page element from its XML text.
    xml::Element page(const std::string& xml) {
        EXPECT_TRUE(templ.loadString(xml));
        return templ.root();
    }

    ScratchDir dir;
    std::string path;
    xml::Document templ;
    general::ErrorList errors;
    clsPrinterObject printer{&errors};
};

} // namespace vantrel::test
