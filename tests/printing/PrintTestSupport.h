#pragma once
// Logs and templates for the print engine's tests: a made-up log as a Dataset in memory, the
// shipped templates, and a program folder of the test's own.
#include "core/ErrorReport.h"
#include "core/Folders.h"
#include "core/general.h"
#include "core/modErrorHandler.h"
#include "core/modVantrel.h"
#include "platform/xml/XmlDocument.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vantrel::test {

// A log whose layers reach `depth`, five feet each, with a surface elevation (header field 17)
// and, when given, a well offset depth.
inline xml::Document makeLog(double depth, const std::string& surfaceElevation = "102.4",
                             const std::string& extra = {}) {
    std::ostringstream x;
    x << "<Document Version=\"3.0.0\"><Dataset Label=\"B-1\" FontSizeOverride=\"default\">"
      << "<Header><Data Index=\"1\" Value=\"Test Project\"/><Data Index=\"4\" Value=\"B-1\"/>"
      << "<Data Index=\"16\" Value=\"" << depth << "\"/><Data Index=\"17\" Value=\""
      << surfaceElevation << "\"/></Header>"
      << "<HeaderChecks><Sampler Auto=\"1\"/><Depth Auto=\"1\"/></HeaderChecks><Soil_Layers>";
    for (double top = 0; top < depth; top += 5)
        x << "<Data Top=\"" << top << "\" Type=\"Sharp\" Bottom=\"" << std::min(depth, top + 5)
          << "\" Soil_Type=\"SM\" Description=\"Silty SAND\"/>";
    x << "</Soil_Layers>" << extra << "</Dataset></Document>";
    xml::Document doc;
    EXPECT_TRUE(doc.loadString(x.str()));
    return doc;
}

inline xml::Element datasetOf(const xml::Document& doc) {
    return doc.root().firstChild("Dataset");
}

inline std::filesystem::path shippedTemplate(const std::string& name = "Boring Log.tpl") {
    return sourceRoot() / "templates" / name;
}

// A program folder of the test's own, English units, and an error routine that records.
class PrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("VANTREL_HOME", (home / "program").c_str(), 1);
        folders::resetForTests();
        modVantrel::setResourcePaths();
        modVantrel::unattended = true;
        modVantrel::setUnitSystems(modVantrel::unitsEnglish, modVantrel::unitsEnglish);
        modVantrel::logFontSize = 6.0;
        general::errorHooks() = {};
        general::errorHooks().askReport = [this](const general::ErrorReport& report) {
            reports.push_back(report);
            return general::ReportAnswer{};
        };
    }
    void TearDown() override {
        general::errorHooks() = {};
        modVantrel::setUnitSystems(modVantrel::unitsEnglish, modVantrel::unitsEnglish);
        unsetenv("VANTREL_HOME");
        folders::resetForTests();
    }

    ScratchDir home;
    std::vector<general::ErrorReport> reports;
};

// The images pdfimages lists: page and width × height in pixels, one per row.
inline std::vector<std::string> imagesOf(const std::filesystem::path& pdf) {
    std::istringstream in(runTool({"pdfimages", "-list", pdf.string()}).out);
    std::vector<std::string> rows;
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

// The text of a PDF (pdftotext -layout), one page or all.
inline std::string pdfText(const std::filesystem::path& pdf, int page = 0) {
    std::vector<std::string> argv = {"pdftotext", "-layout"};
    if (page > 0) {
        argv.insert(argv.end(), {"-f", std::to_string(page), "-l", std::to_string(page)});
    }
    argv.insert(argv.end(), {pdf.string(), "-"});
    return runTool(argv).out;
}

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

// qpdf --check passes with no warning at all, and mutool renders every page without an error.
inline void expectCleanPdf(const std::filesystem::path& path) {
    if (!needTool("qpdf"))
        return;
    EXPECT_EQ(pdfComplaints(path), "");
}

// The names in a folder (none when it cannot be read).
inline std::set<std::string> folderListing(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        names.insert(e.path().filename().string());
    return names;
}

// A 24-bit BMP of w × h pixels, all one colour.
inline void writeBmp(const std::filesystem::path& path, int w, int h) {
    const int row = (w * 3 + 3) / 4 * 4;
    const int size = 54 + row * h;
    std::string b(static_cast<size_t>(size), '\0');
    auto put = [&](int at, int value, int bytes) {
        for (int k = 0; k < bytes; ++k)
            b[static_cast<size_t>(at + k)] = static_cast<char>((value >> (8 * k)) & 0xff);
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, w, 4);
    put(22, h, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, row * h, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            put(54 + y * row + x * 3, 0x2060a0, 3);
    std::ofstream(path, std::ios::binary) << b;
}

} // namespace vantrel::test
