// Reading a TrueType font's tables. Values are read only through bounds-checked accessors, so a
// cut or damaged file gives FontError and never a read outside it.
#include "pdf/text/TrueTypeFont.h"
#include "pdf/PdfNumber.h"
#include "platform/text/Cp1252.h"

#include <cmath>
#include <map>
#include <optional>

namespace vantrel {
namespace {

// One table of the file, its values read relative to its start and within its length.
class Table {
public:
    // The map in directory needs this: its operator[] makes an empty Table before the assignment.
    Table() = default;
    Table(std::string_view file, std::string tag, size_t offset, size_t length)
        : file_(file), tag_(std::move(tag)), offset_(offset), length_(length) {}
    size_t length() const { return length_; }
    const std::string& tag() const { return tag_; }
    int32_t value(size_t at, int size, bool isUnsigned) const {
        // Comparing with what is left, after checking the start, avoids a sum that could wrap. In
        // a table of 10 bytes, a 4-byte read at 8 has only 2 left and throws.
        if (at > length_ || static_cast<size_t>(size) > length_ - at)
            throw FontError("The font's " + tag_ + " table is cut short");
        return TrueTypeFont::ReadTrueTypeValue(file_, offset_ + at, size, isUnsigned);
    }
    unsigned u16(size_t at) const { return static_cast<unsigned>(value(at, 2, true)); }
    int s16(size_t at) const { return value(at, 2, false); }
    // A 4-byte offset or count: below 2^31 or the font is refused.
    size_t u32(size_t at) const {
        // Read as signed, a value with its top bit set comes out negative, which is what the check
        // below catches.
        int32_t v = value(at, 4, false);
        if (v < 0)
            throw FontError("The font's " + tag_ + " table holds an offset out of range");
        return static_cast<size_t>(v);
    }
    // The part of this table from `at`, `length` long (cut to the table).
    Table sub(size_t at, size_t length) const {
        if (at > length_)
            throw FontError("The font's " + tag_ + " table is cut short");
        // Adding the own offset keeps nested parts relative to their parent.
        return Table(file_, tag_, offset_ + at, std::min(length, length_ - at));
    }

private:
    // A view, not a copy: the file's bytes must outlive every Table made from them.
    std::string_view file_;
    std::string tag_;
    size_t offset_ = 0, length_ = 0;
};

std::map<std::string, Table> directory(std::string_view file) {
    // Treating the whole file as a table gives the directory the same bounds checks as the tables
    // it lists.
    Table whole(file, "file", 0, file.size());
    const size_t version = whole.u32(0);
    if (version == 0x4F54544F) // "OTTO"
        throw FontError("The font has PostScript outlines, not TrueType ones");
    if (version != 0x00010000 && version != 0x74727565) // "true"
        throw FontError("The file is not a TrueType font");
    const unsigned count = whole.u16(4);
    std::map<std::string, Table> tables;
    for (unsigned i = 0; i < count; ++i) {
        const size_t record = 12 + 16 * static_cast<size_t>(i);
        std::string tag;
        // The reader handles only 2 and 4 bytes, so each tag byte is taken as the upper half of a
        // 2-byte value.
        for (size_t k = 0; k < 4; ++k)
            tag += static_cast<char>(whole.value(record + k, 2, true) >> 8);
        // Tags are padded to four bytes; the keys of the map go without the padding, so "cvt " is
        // stored as "cvt".
        while (!tag.empty() && tag.back() == ' ')
            tag.pop_back();
        const size_t offset = whole.u32(record + 8), length = whole.u32(record + 12);
        // Once this holds, a read that stays inside the table also stays inside the file.
        if (offset > file.size() || length > file.size() - offset)
            throw FontError("The font's " + tag + " table lies outside the file");
        // A tag given twice: the later record counts.
        tables[tag] = Table(file, tag, offset, length);
    }
    return tables;
}

// The reference points into the map, so the map has to outlive its use; read keeps it for the
// whole call.
const Table& required(const std::map<std::string, Table>& tables, const std::string& tag) {
    auto it = tables.find(tag);
    if (it == tables.end())
        throw FontError("The font has no " + tag + " table");
    return it->second;
}

const Table* optionalTable(const std::map<std::string, Table>& tables, const std::string& tag) {
    auto it = tables.find(tag);
    return it == tables.end() ? nullptr : &it->second;
}

// A format-4 character map of the Windows platform.
class CharacterMap {
public:
    explicit CharacterMap(const Table& t) : t_(t) {
        // The field holds twice the number of segments.
        segments_ = t_.u16(6) / 2;
        if (segments_ == 0)
            throw FontError("The font's character map has no segments");
        t_.value(16 + 8 * segments_ - 2, 2, true); // all four arrays lie inside
    }
    // Segments are sorted by their end codes, so the first one ending at or after the code is the
    // only candidate. If it starts after the code, the code lies in a gap and gets glyph 0, the
    // missing glyph.
    unsigned glyph(unsigned code) const {
        const size_t n = segments_;
        for (size_t s = 0; s < n; ++s) {
            if (t_.u16(14 + 2 * s) < code)
                continue;
            const unsigned start = t_.u16(16 + 2 * n + 2 * s);
            if (start > code)
                return 0;
            const unsigned delta = t_.u16(16 + 4 * n + 2 * s);
            const size_t at = 16 + 6 * n + 2 * s;
            const unsigned rangeOffset = t_.u16(at);
            // The delta works modulo 65536: code 65 with delta 65508 gives 65573, which wraps to
            // glyph 37.
            if (rangeOffset == 0)
                return (code + delta) & 0xFFFF;
            // The range offset counts from its own entry, hence the start at that entry's
            // position. With the entry at 48, offset 8 and the segment's third code, the glyph is
            // read at 48 + 8 + 4 = 60. A 0 found there means no glyph and takes no delta.
            unsigned g = t_.u16(at + rangeOffset + 2 * static_cast<size_t>(code - start));
            return g == 0 ? 0 : (g + delta) & 0xFFFF;
        }
        return 0;
    }

private:
    Table t_;
    size_t segments_ = 0;
};

// The first Windows character map of format 4, and whether it is the symbol one.
std::pair<CharacterMap, bool> characterMap(const Table& cmap) {
    const unsigned count = cmap.u16(2);
    for (unsigned i = 0; i < count; ++i) {
        const size_t record = 4 + 8 * static_cast<size_t>(i);
        // Platform 3 is Windows; records of other platforms or formats are passed over.
        if (cmap.u16(record) != 3)
            continue;
        const size_t offset = cmap.u32(record + 4);
        if (cmap.u16(offset) != 4)
            continue;
        // The inner part covers just the head of the map, to read its stated length; the outer one
        // is then limited to that length.
        Table sub = cmap.sub(offset, cmap.sub(offset, 4).u16(2));
        return {CharacterMap(sub), cmap.u16(record + 2) == 0};
    }
    throw FontError("The font has no Windows character map of format 4");
}

// These are Windows language ids; an English id missing from the list counts as not English.
bool isEnglish(unsigned language) {
    switch (language) {
    case 0x0409:
    case 0x0809:
    case 0x0C09:
    case 0x1009:
    case 0x1409:
    case 0x1809:
        return true;
    default:
        return false;
    }
}

// The full name, from an English record when there is one; one byte per character, no blanks.
std::string fullName(const Table& name, bool symbolic) {
    const unsigned count = name.u16(2);
    const size_t storage = name.u16(4);
    std::optional<size_t> chosen;
    for (unsigned i = 0; i < count; ++i) {
        const size_t r = 6 + 12 * static_cast<size_t>(i);
        // Wants a Windows record of name id 4, the full name, in the encoding that matches the
        // chosen character map: 0 for symbol, 1 for Unicode.
        if (name.u16(r) != 3 || name.u16(r + 2) != (symbolic ? 0u : 1u) || name.u16(r + 6) != 4)
            continue;
        // The first fitting record is the fallback; a later English one replaces it and ends the
        // search.
        if (!chosen) {
            chosen = r;
        } else if (isEnglish(name.u16(r + 4))) {
            chosen = r;
            break;
        }
    }
    std::string out;
    if (!chosen)
        return out;
    const size_t length = name.u16(*chosen + 8), offset = storage + name.u16(*chosen + 10);
    // Characters are two bytes, high byte first, and only the low byte is kept. An odd last byte
    // is left out.
    for (size_t k = 0; k + 1 < length; k += 2) {
        unsigned c = name.u16(offset + k) & 0xFF;
        // Blanks and control bytes have no place in a PDF name.
        if (c > 0x20)
            out += static_cast<char>(c);
    }
    return out;
}

// Scales font units to thousandths of the em: at 2048 units per em, 1229 becomes 600.
int rounded(float k, int value) {
    return static_cast<int>(std::nearbyint(k * static_cast<float>(value)));
}

// The lower limit also keeps the scale factor in read from dividing by zero.
unsigned unitsPerEm(const Table& head) {
    const unsigned units = head.u16(18);
    if (units < 16 || units > 16384)
        throw FontError("The font's units per em are out of range");
    return units;
}

// The glyphs' advances and outlines, found through the tables that locate them.
struct GlyphTables {
    // References into the table map of read, so this struct must not outlive it.
    const Table& hmtx;
    const Table& loca;
    const Table& glyf;
    size_t locaEntry = 2;
    size_t glyphs = 0;
    size_t longMetrics = 0;

    int advance(size_t g) const {
        // Glyphs past the last full metric share its advance: with 3 metrics, glyph 10 uses entry
        // 2 at byte 8. The subtraction needs at least one metric, which glyphTables enforces.
        return static_cast<int>(hmtx.u16(4 * std::min(g, longMetrics - 1)));
    }
    size_t location(size_t g) const {
        // The short form stores half the offset, so it is doubled here.
        return locaEntry == 2 ? 2 * static_cast<size_t>(loca.u16(2 * g)) : loca.u32(4 * g);
    }
};

// The glyph count and the form of the locations, checked against the metrics that go with them.
GlyphTables glyphTables(const Table& head, const Table& hhea, const Table& hmtx, const Table& loca,
                        const Table& glyf, const Table* maxp) {
    GlyphTables t{hmtx, loca, glyf, 2, 0, 0};
    const int locaFormat = head.s16(50);
    if (locaFormat != 0 && locaFormat != 1)
        throw FontError("The font's glyph locations have an unknown format");
    t.locaEntry = locaFormat == 0 ? 2 : 4;
    if (loca.length() < 2 * t.locaEntry)
        throw FontError("The font has no glyph locations");
    // A glyph ends where the next begins, so there is one more location than glyphs: 10 bytes in
    // the short form are 5 locations and 4 glyphs.
    t.glyphs = loca.length() / t.locaEntry - 1;
    if (maxp)
        t.glyphs = std::min<size_t>(t.glyphs, maxp->u16(4));
    t.longMetrics = hhea.u16(34);
    if (t.longMetrics == 0 || t.longMetrics > t.glyphs)
        throw FontError("The font's horizontal metrics do not match its glyphs");
    // Reads the last full metric once, so a short hmtx fails here rather than during the width
    // loop.
    hmtx.value(4 * t.longMetrics - 4, 2, true);
    return t;
}

// Weight, ascent, descent and widths of the whole font, from OS/2 where it has one, and its
// slant from post.
void fontMetrics(TrueTypeMetrics& m, float k, const Table& hhea, const Table* os2,
                 const Table* post) {
    if (os2) {
        m.averageWidth = rounded(k, os2->s16(2));
        m.weight = static_cast<int>(os2->u16(4));
        m.ascent = rounded(k, static_cast<int>(os2->u16(74)));
        // OS/2 gives this depth as a positive number, while the descriptor wants it below zero.
        // The hhea branch forces the same sign whichever way the font stores it.
        m.descent = -rounded(k, static_cast<int>(os2->u16(76)));
    } else {
        m.weight = 400;
        m.ascent = rounded(k, hhea.s16(4));
        m.descent = -std::abs(rounded(k, hhea.s16(6)));
    }
    m.largestWidth = rounded(k, static_cast<int>(hhea.u16(10)));
    if (post) {
        // The angle is 16.16 fixed point: -819200 stands for -12.5 degrees.
        const float angle = static_cast<float>(post->value(4, 4, false)) / 65536.0f;
        m.italicAngle = std::nearbyint(angle * 100) / 100;
        m.fixedPitch = post->value(12, 4, false) != 0;
    }
}

// The widths of the 256 codes, and the box around their simple outlines.
void codeWidthsAndBox(TrueTypeMetrics& m, float k, const GlyphTables& t, const CharacterMap& map,
                      bool symbolic) {
    // Starting from zero means the box always includes the origin.
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    for (unsigned c = 0; c < 256; ++c) {
        // A symbol font's map holds its characters at F020 to F0FF; a text font's at their
        // Unicode values, which for 128 to 159 differ from the WinAnsi codes.
        unsigned glyph = symbolic ? map.glyph(0xF000 | c)
                                  : map.glyph(text::cp1252ToUnicode(static_cast<unsigned char>(c)));
        // Some symbol fonts map their characters at the plain codes instead, so those are tried
        // second.
        if (symbolic && glyph == 0)
            glyph = map.glyph(c);
        // Guards both lookups below: the location after the last valid glyph still exists in loca.
        // A code without a character gets glyph 0 and that glyph's width.
        if (glyph >= t.glyphs)
            throw FontError("The font's character map names a glyph it does not have");
        m.widths[c] = rounded(k, t.advance(glyph));
        const size_t at = t.location(glyph), next = t.location(glyph + 1);
        // The width is already stored, so skipping here and below affects only the box.
        if (next <= at)
            continue; // no outline
        // The glyph header is 10 bytes: the contour count, negative for a composite glyph, then
        // the four box values.
        if (at > t.glyf.length() || 10 > t.glyf.length() - at)
            throw FontError("A glyph of the font lies outside its glyf table");
        if (t.glyf.s16(at) < 0)
            continue; // composite
        xMin = std::min(xMin, t.glyf.s16(at + 2));
        yMin = std::min(yMin, t.glyf.s16(at + 4));
        xMax = std::max(xMax, t.glyf.s16(at + 6));
        yMax = std::max(yMax, t.glyf.s16(at + 8));
    }
    m.box = {rounded(k, xMin), rounded(k, yMin), rounded(k, xMax), rounded(k, yMax)};
}

} // namespace

// Bytes are joined high byte first. A size other than 2 or 4 gives 0 without reading. isUnsigned
// matters only for 2 bytes, where FFFE is 65534 or -2; 4-byte values come back signed, which
// Table::u32 relies on.
int32_t TrueTypeFont::ReadTrueTypeValue(std::string_view bytes, size_t offset, int size,
                                        bool isUnsigned) {
    if (size != 2 && size != 4)
        return 0;
    if (offset > bytes.size() || static_cast<size_t>(size) > bytes.size() - offset)
        throw FontError("The font file is cut short");
    uint32_t v = 0;
    for (int i = 0; i < size; ++i)
        v = v << 8 | static_cast<unsigned char>(bytes[offset + static_cast<size_t>(i)]);
    if (size == 2)
        return isUnsigned ? static_cast<int32_t>(v) : static_cast<int16_t>(v);
    return static_cast<int32_t>(v);
}

// The steps build on each other: the units per em give the scale for all metrics, the glyph tables
// must pass their checks before widths are read, and the character map tells which name record to
// look for. A missing required table throws; OS/2, post and maxp may be absent.
TrueTypeMetrics TrueTypeFont::read(std::string_view file) {
    const std::map<std::string, Table> tables = directory(file);
    const Table& head = required(tables, "head");
    const Table& hhea = required(tables, "hhea");
    const Table& hmtx = required(tables, "hmtx");
    const Table& loca = required(tables, "loca");
    const Table& glyf = required(tables, "glyf");
    const Table* os2 = optionalTable(tables, "OS/2");
    const Table* post = optionalTable(tables, "post");
    const Table* maxp = optionalTable(tables, "maxp");

    const float k = 1000.0f / static_cast<float>(unitsPerEm(head));
    const GlyphTables glyphs = glyphTables(head, hhea, hmtx, loca, glyf, maxp);
    TrueTypeMetrics m;
    fontMetrics(m, k, hhea, os2, post);
    auto [map, symbolic] = characterMap(required(tables, "cmap"));
    m.symbolic = symbolic;
    m.fullName = fullName(required(tables, "name"), symbolic);
    // Glyph 0 is the missing glyph, so its advance serves codes without a width.
    m.missingWidth = rounded(k, glyphs.advance(0));
    codeWidthsAndBox(m, k, glyphs, map, symbolic);
    return m;
}

std::string TrueTypeMetrics::descriptor() const {
    // The flags are bits: 1 fixed pitch, 4 symbolic, 32 not symbolic, 64 italic. An italic text
    // font gets 64 + 32 = 96.
    int flags = (italicAngle != 0 ? 64 : 0) + (fixedPitch ? 1 : 0) + (symbolic ? 4 : 32);
    auto i = [](int v) { return std::to_string(v); };
    // Stem width and letter heights are estimates from weight and ascent, not measured: weight 700
    // gives StemV 120, and ascent 905 gives XHeight 452 by integer division.
    return "/Flags " + i(flags) + " /FontBBox [" + i(box[0]) + " " + i(box[1]) + " " + i(box[2]) +
           " " + i(box[3]) + "]" + " /MissingWidth " + i(missingWidth) + " /StemV " +
           i(weight <= 500 ? 70 : 120) + " /ItalicAngle " + PdfNumber::format(italicAngle) +
           " /CapHeight " + i(ascent) + " /XHeight " + i(ascent / 2) + " /Ascent " + i(ascent) +
           " /Descent " + i(descent) + " /MaxWidth " + i(largestWidth) + " /AvgWidth " +
           i(averageWidth);
}

} // namespace vantrel
