#pragma once
// One font used by a document: what the writer measures with and what its font object names.
#include <array>
#include <string>

namespace vantrel {

struct FontRecord {
    // Upper-case lookup key (resource name, "MAC" added for the Mac Roman encoding).
    std::string key;
    std::string baseFont;     // the /BaseFont of the font object
    std::string resourceName; // the name used in "Tf", unescaped
    bool isTrueType = false;
    bool symbolic = false; // a TrueType font of the Windows symbol map: no base encoding
    int encoding = 0;      // 1 Mac Roman, else WinAnsi
    std::array<float, 256> widths{};
    float height = 0;  // baseline to baseline at line spacing 1, 1/1000 of the size
    float descent = 0; // below the baseline, negative, 1/1000 of the size
    int objectNumber = 0;
};

} // namespace vantrel
