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

// The straight strokes of a page as mutool trace finds them (x1, y1, x2, y2 in points, y
// downwards), with their dash attribute ("" when solid).
struct TracedLine {
    double x1, y1, x2, y2;
    std::string dash;
};
inline std::vector<TracedLine> tracedLines(const std::string& pdf) {
    const std::string trace = runTool({"mutool", "trace", pdf}).out;
    static const std::regex line(
        "<stroke_path([^>]*)>\\s*<moveto x=\"([-0-9.]+)\" y=\"([-0-9.]+)\"/>\\s*"
        "<lineto x=\"([-0-9.]+)\" y=\"([-0-9.]+)\"/>\\s*</stroke_path>");
    static const std::regex dash("dash=\"([^\"]*)\"");
    std::vector<TracedLine> out;
    for (auto it = std::sregex_iterator(trace.begin(), trace.end(), line);
         it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        const std::string attributes = m[1];
        std::smatch d;
        out.push_back({std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), std::stod(m[5]),
                       std::regex_search(attributes, d, dash) ? d[1].str() : ""});
    }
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
