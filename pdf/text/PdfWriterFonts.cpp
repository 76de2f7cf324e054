// The writer's text state: font selection, spacing, measuring and the font objects.
#include "pdf/ByteText.h"
#include "pdf/PdfWriter.h"
#include "pdf/text/FontRecord.h"
#include "pdf/text/PdfName.h"
#include "pdf/text/StandardFonts.h"
#include "pdf/text/TextMetrics.h"

namespace vantrel {

void PdfWriter::SetFont(const std::string& name, float size, int style, int encoding) {
    fontFamily = name;
    fontStyle = style;
    if (size != 0)
        fontSize = size;
    if (fontSize == 0)
        fontSize = 10;

    std::string family = StandardFonts::family(ToWinAnsi(name));
    // A blank name would give an empty resource name; it is drawn in the sans-serif face like
    // any family the writer does not know.
    if (family.empty())
        family = "Arial";
    // Records are found again by their resource name alone, also those of a family the writer
    // does not know: the font resources are keyed by that name, so one name is one font object.
    // The Mac Roman encoding is part of the name; every other encoding is WinAnsi.
    if (encoding != 1)
        encoding = 0;
    fontEncoding = encoding;
    // A TrueType font is found under its alias whatever the style asks.
    const std::string trueTypeKey = trimUpper(family + (encoding == 1 ? "MAC" : ""));
    for (int i = 0; i < fontCount; ++i) {
        const FontRecord& f = *fontList[i];
        if (f.isTrueType && f.key == trueTypeKey) {
            fontResourceName = f.resourceName;
            fontIndex = i + 1;
            return;
        }
    }
    std::string resource = StandardFonts::resourceName(family, style, encoding);
    std::string key = trimUpper(resource);

    for (int i = 0; i < fontCount; ++i) {
        const FontRecord& f = *fontList[i];
        if (f.key == key) {
            fontResourceName = f.resourceName;
            fontIndex = i + 1;
            return;
        }
    }

    auto record = std::make_shared<FontRecord>();
    StandardFonts::fill(*record, family, style);
    record->key = key;
    record->encoding = encoding;
    record->resourceName = PdfName::escape(resource);
    fontList.resize(fontCount);
    fontList.push_back(record);
    fontCount = static_cast<int>(fontList.size());
    record->objectNumber = WriteFonts(record->resourceName);
    fontResourceName = record->resourceName;
    fontIndex = fontCount;
}

int PdfWriter::WriteFonts(const std::string& resourceName, std::string_view fontFile,
                          const std::string& descriptor) {
    const FontRecord& r = *fontList[fontCount - 1];
    int n = StartObj(0);
    WriteLine("<< /Type /Font /Subtype /" + std::string(r.isTrueType ? "TrueType" : "Type1") +
              " /Name /" + resourceName + " /BaseFont /" + PdfName::escape(r.baseFont) +
              " /FirstChar 0 /LastChar 255");
    // A symbolic font's codes are its own: a base encoding would remap them.
    if (!StandardFonts::isSymbolic(r.baseFont) && !r.symbolic)
        WriteLine(std::string("/Encoding << /Type /Encoding /BaseEncoding /") +
                  (r.encoding == 1 ? "MacRomanEncoding" : "WinAnsiEncoding") + ">>");
    if (!r.isTrueType) {
        WriteLine(" >>");
        EndObj();
    } else {
        std::string widths = "/FontDescriptor " + std::to_string(n + 1) + " 0 R\r/Widths [";
        for (size_t c = 0; c < 256; ++c) {
            widths += std::to_string(static_cast<int>(r.widths[c])) + " ";
            if (c % 16 == 15)
                widths += "\r";
        }
        WriteLine(widths + "]\r>>");
        EndObj();
        StartObj(0);
        WriteLine("<< /Type /FontDescriptor /FontName /" + PdfName::escape(r.baseFont) + " " +
                  descriptor + " " +
                  (fontFile.empty() ? std::string(" >>")
                                    : "/FontFile2 " + std::to_string(n + 2) + " 0 R >>"));
        EndObj();
        if (!fontFile.empty()) {
            StartObj(0);
            WriteLine("<<");
            WriteStream(fontFile, 0, {}, static_cast<int>(fontFile.size()), StreamFile);
            EndObj();
        }
    }
    // Listed once its objects stand in the file.
    fontResources += "/" + resourceName + " " + std::to_string(n) + " 0 R ";
    return n;
}

void PdfWriter::SetCharSpacing(float value) {
    charSpacing = value;
    AppendContent(FormatNumber(value) + " Tc");
}

void PdfWriter::SetWordSpacing(float value) {
    wordSpacing = value;
    AppendContent(FormatNumber(value) + " Tw");
}

void PdfWriter::SetTextHorizontalScaling(float value) {
    horizontalScaling = value;
    AppendContent(FormatNumber(value) + " Tz");
}

void PdfWriter::SetTextMode(int mode) {
    // PDF has the rendering modes 0 to 7; a reader rejects a page that sets another.
    if (mode < 0 || mode > 7)
        return;
    AppendContent(std::to_string(mode) + " Tr");
}

void PdfWriter::ResetTextState() {
    fontFamily.clear();
    fontSize = 0;
    fontCount = 0;
    fontList.clear();
    fontResources.clear();
    // The records of the last document are gone: no font is current until one is selected.
    fontIndex = 0;
    fontEncoding = 0;
    ResetTextPageState();
}

void PdfWriter::ResetTextPageState() {
    charSpacing = 0;
    wordSpacing = 0;
    horizontalScaling = 100;
    lineSpacing = 1;
}

float PdfWriter::StringWidth(std::string_view bytes, int fontPosition, float size) const {
    if (fontPosition <= 0 || fontPosition > fontCount)
        return 0;
    return TextMetrics::stringWidth(*fontList[fontPosition - 1], bytes, size,
                                    {charSpacing, wordSpacing, horizontalScaling}, scaleFactor);
}

float PdfWriter::TextLength(const std::string& text) const {
    return StringWidth(ToWinAnsi(text), fontIndex, fontSize);
}

float PdfWriter::TextHeight() const {
    if (fontIndex <= 0 || fontIndex > fontCount)
        return 0;
    return fontList[fontIndex - 1]->height * fontSize / 1000 / scaleFactor;
}

void PdfWriter::ensureFont() {
    if (fontIndex <= 0 || fontIndex > fontCount)
        SetFont(fontFamily.empty() ? "Arial" : fontFamily, fontSize, fontStyle, fontEncoding);
}

PdfWriter::TextBoxArea PdfWriter::textBoxArea(float x, float y, float width, float height) {
    const float u = scaleFactor;
    TextBoxArea a;
    a.width = width != 0 ? width : GetPageWidth(true) - x;
    a.textLeft = x + paddingLeft / u;
    a.textWidth = a.width - (paddingLeft + paddingRight) / u;
    a.textTop = y + paddingTop / u;
    a.textHeight =
        (height != 0 ? height : GetPageHeight(true) - y) - (paddingTop + paddingBottom) / u;
    a.indent = indentation / u;
    return a;
}

} // namespace vantrel
