// Colour texts (PdfColor, SetColorFill, SetColorLine, SetColorText) on a page that fills, strokes
// and writes with them, with a pattern "SAND" defined before, after or never: the document names
// every pattern its content paints with in its pattern resources, and declares the pattern colour
// space it uses, so that no reference dangles whatever the texts name. The first byte picks
// where SAND is defined; the rest, split at line ends, are the colours set in turn.
#include "FuzzCheck.h"
#include "pdf/PdfError.h"
#include "pdf/PdfWriter.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

void sand(vantrel::PdfWriter& w) {
    w.BeginTiling("sand", 0, 0, 10, 10, 10, 10, 1);
    w.DrawRect(0, 0, 5, 5, 4);
    w.EndTiling();
}

// The names that "/NAME scn" and "/NAME SCN" paint with, anywhere in the file.
std::vector<std::string> paintedPatterns(const std::string& pdf) {
    std::vector<std::string> names;
    for (const char* op : {" scn", " SCN"}) {
        for (size_t at = pdf.find(op); at != std::string::npos; at = pdf.find(op, at + 1)) {
            size_t slash = pdf.rfind('/', at);
            if (slash == std::string::npos)
                continue;
            names.push_back(pdf.substr(slash, at - slash));
        }
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using vantrel::fuzz::check;
    if (size == 0)
        return 0;
    const int where = data[0] % 3; // 0 before, 1 after, 2 never
    std::vector<std::string> colors;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    for (size_t b = 0;;) {
        size_t e = text.find('\n', b);
        colors.push_back(text.substr(b, e == std::string::npos ? std::string::npos : e - b));
        if (e == std::string::npos || colors.size() >= 16)
            break;
        b = e + 1;
    }
    const std::string out = vantrel::fuzz::scratchFolder("color_fuzz") + "/out.pdf";
    vantrel::PdfWriter w;
    w.BeginDoc(out);
    w.BeginPage();
    if (where == 0)
        sand(w);
    w.SetFont("Helvetica", 10);
    for (size_t i = 0; i < colors.size(); ++i) {
        try {
            switch (i % 3) {
            case 0:
                w.SetColorFill(colors[i]);
                break;
            case 1:
                w.SetColorLine(colors[i]);
                break;
            default:
                w.SetColorText(colors[i]);
                break;
            }
            w.DrawRect(10, 10 + static_cast<float>(i) * 20, 50, 10, 4 | 1);
            w.DrawText(70, 20 + static_cast<float>(i) * 20, "Sand", 1);
        } catch (const vantrel::PdfError&) {
            // A "#" colour of other than hexadecimal digits: refused when it is set, or for the
            // text colour when text is drawn with it, as the writer says.
        }
    }
    if (where == 1)
        sand(w);
    w.EndDoc();

    std::ifstream written(out, std::ios::binary);
    std::ostringstream bytes;
    bytes << written.rdbuf();
    const std::string pdf = bytes.str();
    const size_t dict = pdf.find("/Pattern <<\r");
    const std::string resources =
        dict == std::string::npos ? std::string() : pdf.substr(dict, pdf.find(">>", dict) - dict);
    for (const std::string& name : paintedPatterns(pdf))
        check(resources.find(name + " ") != std::string::npos,
              "the content paints with " + name + ", which the resources do not name");
    if (pdf.find("/xxCSxx cs") != std::string::npos || pdf.find("/xxCSxx CS") != std::string::npos)
        check(pdf.find("/ColorSpace << /xxCSxx") != std::string::npos,
              "the pattern colour space is used and not declared");
    return 0;
}
