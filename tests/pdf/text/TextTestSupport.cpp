/*
 * Runs pdftotext and pdffonts on a written PDF and turns what they print into values a test can
 * compare. The word and line readers both go through runPdftotext, which has the tool write one
 * page's markup to a scratch file, and then through parseWords, which finds the elements by plain
 * text search. The font list is split at blanks instead. A tool that exits with an error is
 * recorded as a test failure, but reading goes on with whatever output there is.
 */
#include "TextTestSupport.h"

#include <sstream>

namespace vantrel::test {
namespace {

std::string attribute(const std::string& tag, const std::string& name) {
    // The leading blank keeps a longer attribute name that ends the same way from matching. The
    // value starts after blank, name, equals sign and quote: 7 characters on for xMin. A missing
    // attribute gives an empty string, on which std::stod throws.
    size_t at = tag.find(" " + name + "=\"");
    if (at == std::string::npos)
        return {};
    at += name.size() + 3;
    return tag.substr(at, tag.find('"', at) - at);
}

std::string unescapeXml(std::string s) {
    // The ampersand comes last, so that "&amp;lt;" ends as "&lt;" and is not decoded twice.
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (auto [from, to] : entities)
        for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + 1))
            s.replace(p, std::string(from).size(), to);
    return s;
}

std::string runPdftotext(const std::string& pdf, int page, const char* mode) {
    ScratchDir dir;
    std::string out = (dir / "words.html").string();
    std::string p = std::to_string(page);
    // The same number as first and last page limits the output to that page.
    ToolResult r = runTool({"pdftotext", mode, "-f", p, "-l", p, pdf, out});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    return readFile(out);
}

std::vector<WordBox> parseWords(const std::string& html, size_t from, size_t to) {
    std::vector<WordBox> words;
    // The range limits where a word may start, which lets layoutLines take one line's words out of
    // the whole markup.
    for (size_t at = html.find("<word", from); at != std::string::npos && at < to;
         at = html.find("<word", at + 1)) {
        size_t close = html.find('>', at);
        std::string tag = html.substr(at, close - at);
        size_t end = html.find("</word>", close);
        WordBox w;
        w.text = unescapeXml(html.substr(close + 1, end - close - 1));
        w.xMin = std::stod(attribute(tag, "xMin"));
        w.yMin = std::stod(attribute(tag, "yMin"));
        w.xMax = std::stod(attribute(tag, "xMax"));
        w.yMax = std::stod(attribute(tag, "yMax"));
        words.push_back(w);
    }
    return words;
}

} // namespace

std::vector<WordBox> wordBoxes(const std::string& pdf, int page) {
    std::string html = runPdftotext(pdf, page, "-bbox");
    return parseWords(html, 0, html.size());
}

std::vector<std::vector<std::string>> layoutLines(const std::string& pdf, int page) {
    std::string html = runPdftotext(pdf, page, "-bbox-layout");
    std::vector<std::vector<std::string>> lines;
    for (size_t at = html.find("<line"); at != std::string::npos; at = html.find("<line", at + 1)) {
        size_t end = html.find("</line>", at);
        std::vector<std::string> line;
        for (const WordBox& w : parseWords(html, at, end))
            line.push_back(w.text);
        lines.push_back(line);
    }
    return lines;
}

std::vector<FontRow> fontRows(const std::string& pdf) {
    ToolResult r = runTool({"pdffonts", pdf});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    std::vector<FontRow> rows;
    std::istringstream in(r.out);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (n <= 2)
            continue; // the heading and its rule
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string s; fields >> s;)
            f.push_back(s);
        if (f.size() < 4)
            continue;
        FontRow row;
        row.name = f[0];
        // Type and encoding are neighbours in the row unless the type is "Type 1", whose blank
        // makes two fields of it and moves the later columns on by one.
        size_t next = 2;
        row.type = f[1];
        if (f[1] == "Type" && f[2] == "1") {
            row.type = "Type 1";
            next = 3;
        }
        row.encoding = f[next];
        row.embedded = f[next + 1] == "yes";
        // The object ID is printed last as number and generation, so the number is the last field
        // but one: 8 in a row ending "8 0".
        row.object = std::stoi(f[f.size() - 2]);
        rows.push_back(row);
    }
    return rows;
}

} // namespace vantrel::test
