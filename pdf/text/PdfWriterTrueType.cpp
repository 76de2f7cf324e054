// TrueType fonts loaded for a document: read, registered beside the standard fonts and written
// with their widths, descriptor and, when asked, the embedded font file.
#include "pdf/ByteText.h"
#include "pdf/PdfWriter.h"
#include "pdf/text/FontRecord.h"
#include "pdf/text/PdfName.h"
#include "pdf/text/StandardFonts.h"
#include "pdf/text/TrueTypeFont.h"
#include "platform/text/Cp1252.h"

#include <cstdlib>

namespace vantrel {
namespace {

constexpr int kBadFont = 321;

} // namespace

std::string PdfWriter::AddFont(const std::string& TTFFile, const std::string& FontAlias,
                               bool Embedded, int Encoding) {
    std::string bytes;
    if (!readOutsideFile("AddFont", TTFFile, TTFFile, bytes))
        return {};
    TrueTypeMetrics m;
    try {
        m = TrueTypeFont::read(bytes);
    } catch (const FontError& e) {
        RecordError("AddFont", TTFFile, kBadFont, e.what());
        return {};
    }
    const std::string alias = FontAlias.empty() ? text::cp1252ToUtf8(m.fullName) : FontAlias;
    // The name SetFont looks the font up by: the alias without blanks.
    const std::string family = StandardFonts::family(ToWinAnsi(alias));
    if (family.empty()) {
        RecordError("AddFont", TTFFile, kBadFont,
                    "The font has no full name; load it under an alias");
        return {};
    }
    const int encoding = Encoding == 1 ? 1 : 0;
    const std::string resource = family + (encoding == 1 ? "MAC" : "");

    auto record = std::make_shared<FontRecord>();
    record->key = trimUpper(resource);
    record->isTrueType = true;
    record->symbolic = m.symbolic;
    record->encoding = encoding;
    record->resourceName = PdfName::escape(resource);
    const bool bold = m.weight > 500, italic = m.italicAngle != 0;
    record->baseFont = m.fullName + (bold && italic ? ",BoldItalic"
                                     : bold         ? ",Bold"
                                     : italic       ? ",Italic"
                                                    : "");
    for (size_t c = 0; c < 256; ++c)
        record->widths[c] = static_cast<float>(m.widths[c]);
    record->height = static_cast<float>(m.ascent + std::abs(m.descent));
    record->descent = static_cast<float>(m.descent);

    fontList.resize(fontCount);
    fontList.push_back(record);
    fontCount = static_cast<int>(fontList.size());
    try {
        record->objectNumber =
            WriteFonts(record->resourceName,
                       Embedded ? std::string_view(bytes) : std::string_view(), m.descriptor());
    } catch (const PdfError& e) {
        // No document to hold the font: it is not registered either.
        fontList.pop_back();
        fontCount = static_cast<int>(fontList.size());
        RecordError("AddFont", TTFFile, e.number(), e.what());
        return {};
    }
    return alias;
}

} // namespace vantrel
