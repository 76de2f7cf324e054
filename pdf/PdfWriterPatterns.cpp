// Tiling patterns and gradients: pattern objects written where they are defined, named in the
// page resources' /Pattern dictionary.
#include "pdf/ByteText.h"
#include "pdf/PdfWriter.h"
#include "pdf/text/PdfName.h"

namespace vantrel {

void PdfWriter::BeginTiling(const std::string& name, float x1, float y1, float x2, float y2,
                            float xStep, float yStep, int paintMode) {
    if (!inPattern) {
        inPattern = true;
        patternName = trimUpper(name);
        patternHeader = std::string("<< /Type /Pattern /PatternType 1 /PaintType ") +
                        (paintMode == 0 ? "1" : "2") + "\r/TilingType 1\r/BBox [" +
                        FormatCoord(x1) + " " + FormatCoord(y1) + " " + FormatCoord(x2) + " " +
                        FormatCoord(y2) + "]\r/Resources 3 0 R\r/XStep " + FormatCoord(xStep) +
                        " /YStep " + FormatCoord(yStep) + "\r/Matrix [1 0 0 1 0 0]";
        patternContent.reset();
        // Flips the cell, so that drawing measures down from the top-left corner of the box.
        patternContent.append("1 0 0 -1 0 " + FormatCoord(y2 - y1) + " cm");
    }
    colorsLocked = paintMode == 1;
}

void PdfWriter::EndTiling() {
    if (!inPattern)
        return;
    inPattern = false;
    colorsLocked = false;
    // A name defined before keeps its first pattern, and an empty one names nothing a fill
    // could use: the cell just recorded is dropped.
    if (patternName.empty() || !patternNames.insert(patternName).second)
        return;
    int object = StartObj(0);
    WriteLine(patternHeader);
    WriteStream(patternContent.text(), 0, {}, 0, 0);
    EndObj();
    patternResources +=
        "/" + PdfName::escape(patternName) + " " + std::to_string(object) + " 0 R \r";
}

void PdfWriter::AddGradient(const std::string& name, int kind, const std::string& color1,
                            const std::string& color2, float x1, float y1, float x2, float y2,
                            float r1, float r2, bool extendStart, bool extendEnd) {
    const std::string first = PdfColor::hexToRgb(PdfColor::parse(color1).color);
    const std::string second = PdfColor::hexToRgb(PdfColor::parse(color2).color);
    const std::string key = trimUpper(name);
    if (key.empty() || patternNames.count(key))
        return;
    if (inTemplate) {
        const float h = GetPageHeight(true);
        y1 = h - y1;
        y2 = h - y2;
    }
    std::string s = "<</Type /Pattern /PatternType 2 /Matrix [ 1 0 0 -1 0 " +
                    FormatNumber(pageHeight) + "] /Shading <<\r\n/ColorSpace /DeviceRGB\r";
    if (kind == 1)
        s += "/ShadingType 3 /Coords [" + FormatCoord(x1) + " " + FormatCoord(y1) + " " +
             FormatCoord(r1) + " " + FormatCoord(x2) + " " + FormatCoord(y2) + " " +
             FormatCoord(r2) + "]\r";
    else
        s += "/ShadingType 2 /Coords [" + FormatCoord(x1) + " " + FormatCoord(y1) + " " +
             FormatCoord(x2) + " " + FormatCoord(y2) + "]\r";
    s += "/Extend [" + BoolText(extendStart) + " " + BoolText(extendEnd) + "] \r";
    s += "/Function \r<< /FunctionType 3 /Domain [0.000 1.000] /Bounds [] /Encode [0 1 ] \r"
         "/Functions [\r<< /FunctionType 2 /Domain [0.000 1.000] /C0 [" +
         first + "] /C1 [" + second + "] /N 1 >>]\r>>\r>>\r>>";
    patternNames.insert(key);
    int object = StartObj(0);
    WriteLine(s);
    EndObj();
    patternResources += "/" + PdfName::escape(key) + " " + std::to_string(object) + " 0 R \r";
}

void PdfWriter::writeWantedPatterns() {
    // A cell with nothing in it: whatever is filled or stroked with it stays unpainted. Its
    // paint type follows the first use, so that the colour operands given with an uncoloured
    // pattern are the ones its kind expects.
    for (const auto& [name, uncoloured] : patternsWanted) {
        if (patternNames.count(name))
            continue;
        patternNames.insert(name);
        int object = StartObj(0);
        WriteLine(std::string("<< /Type /Pattern /PatternType 1 /PaintType ") +
                  (uncoloured ? "2" : "1") +
                  "\r/TilingType 1\r/BBox [0 0 100 100]\r/Resources 3 0 R\r/XStep 100 /YStep 100");
        WriteStream({}, 0, {}, 0, 0);
        EndObj();
        patternResources += "/" + PdfName::escape(name) + " " + std::to_string(object) + " 0 R \r";
    }
    patternsWanted.clear();
}

} // namespace vantrel
