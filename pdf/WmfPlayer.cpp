// Playing a metafile's records. Every size, count and object number comes from the file and is
// checked against what the file holds before it is used.
#include "pdf/WmfPlayer.h"
#include "pdf/PdfColor.h"
#include "pdf/PdfNumber.h"

#include <cmath>
#include <cstdint>

namespace vantrel {
namespace {

// The record types the player acts on; record passes over other numbers apart from those that take
// a place in the object table.
enum Function : unsigned {
    EndOfFile = 0x000,
    SetPolyFillMode = 0x106,
    SelectObject = 0x12D,
    DeleteObject = 0x1F0,
    CreatePenIndirect = 0x2FA,
    CreateBrushIndirect = 0x2FC,
    Polyline = 0x325,
    Polygon = 0x324,
    PolyPolygon = 0x538,
    SetWindowOrg = 0x20B,
    SetWindowExt = 0x20C,
};

// Records that create an object the player does not draw with; they take a number all the same.
bool createsOtherObject(unsigned function) {
    switch (function) {
    case 0x0F7: // palette
    case 0x0F8: // old brush
    case 0x142: // pattern brushes
    case 0x1F9:
    case 0x2FB: // font
    case 0x2FD: // bitmaps
    case 0x6FE:
    case 0x6FF: // region
        return true;
    default:
        return false;
    }
}

// One slot of the object table. The style is read according to kind: for a pen 0 to 4 choose a
// dash and 5 draws no line, for a brush 1 means no fill.
struct Entry {
    bool free = false;
    int style = 0;
    char kind = 'D'; // 'P' pen, 'B' brush, 'D' any other
    float width = 0;
    unsigned char red = 0, green = 0, blue = 0;
};

// The parameters of one record.
class Params {
public:
    // Views the file's bytes without owning them, so the file's text must outlive it.
    explicit Params(std::string_view bytes) : bytes_(bytes) {}
    size_t size() const { return bytes_.size(); }
    // The count is compared with what is left, not added to the offset, so a huge count cannot
    // wrap round and pass.
    bool has(size_t offset, size_t count) const {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    // The readers check no bounds; has or need must have covered the bytes first. Values are
    // little-endian.
    unsigned byte(size_t at) const { return static_cast<unsigned char>(bytes_[at]); }
    unsigned u16(size_t at) const { return byte(at) | byte(at + 1) << 8; }
    // Coordinates are signed: the bytes FF FF read as -1.
    int i16(size_t at) const { return static_cast<int16_t>(static_cast<uint16_t>(u16(at))); }

private:
    std::string_view bytes_;
};

// Thrown when the whole picture has to be given up; play catches it and turns it into the error
// text.
struct Refused {
    std::string why;
};

// Turns records into content lines, one call of record at a time and in file order. It keeps what
// later records depend on: the object table, the selected pen and brush, the fill mode and the
// window. It holds references to the placement and the output, which must outlive it.
class Player {
public:
    Player(const VectorPlacement& place, std::vector<std::string>& out)
        : place_(place), out_(out) {}

    // Returns false at the end-of-file record.
    bool record(unsigned function, const Params& p) {
        switch (function) {
        case EndOfFile:
            return false;
        case SetPolyFillMode:
            need(p, 2);
            fillMode_ = p.u16(0);
            break;
        case SetWindowOrg:
        case SetWindowExt:
            need(p, 4);
            // The matrix is concatenated in the content and cannot be replaced, so window records
            // after it was written are ignored.
            if (!mappingWritten_)
                window(function, p);
            break;
        case SelectObject:
            need(p, 2);
            // The mapping has to precede the first drawing line; a selection already counts, as it
            // may write a pen width in the mapped units.
            writeMapping();
            // The file counts objects from 0, entry from 1.
            select(p.u16(0) + 1);
            break;
        case DeleteObject:
            need(p, 2);
            if (Entry* e = entry(p.u16(0) + 1))
                e->free = true;
            break;
        case CreatePenIndirect: {
            need(p, 10);
            Entry e;
            e.kind = 'P';
            e.style = p.u16(0);
            // A recorded width of 5 at a unit factor of 1 becomes 18. At the natural scale of
            // 20/72 that draws as 5 points.
            e.width = static_cast<float>(p.i16(2) * 72.0 / (20.0 * place_.unitFactor));
            e.red = static_cast<unsigned char>(p.byte(6));
            e.green = static_cast<unsigned char>(p.byte(7));
            e.blue = static_cast<unsigned char>(p.byte(8));
            add(e);
            break;
        }
        case CreateBrushIndirect: {
            need(p, 8);
            Entry e;
            e.kind = 'B';
            e.style = p.u16(0);
            e.red = static_cast<unsigned char>(p.byte(2));
            e.green = static_cast<unsigned char>(p.byte(3));
            e.blue = static_cast<unsigned char>(p.byte(4));
            add(e);
            break;
        }
        case Polyline:
        case Polygon:
            writeMapping();
            polygonal(function, p);
            break;
        case PolyPolygon:
            writeMapping();
            polyPolygon(p);
            break;
        default:
            if (createsOtherObject(function))
                add(Entry{});
            break;
        }
        return true;
    }

    // An object number the file named that is not in the table; the record is passed over.
    const std::string& missingObject() const { return missingObject_; }

private:
    static void need(const Params& p, size_t bytes) {
        if (!p.has(0, bytes))
            throw Refused{"A record of the metafile is too short"};
    }

    // Computes the two matrix lines once both origin and extent have arrived, in either order. The
    // file stores y before x.
    void window(unsigned function, const Params& p) {
        if (function == SetWindowOrg) {
            originY_ = p.i16(0);
            originX_ = p.i16(2);
            originSet_ = true;
        } else {
            extentY_ = p.i16(0);
            extentX_ = p.i16(2);
            extentSet_ = true;
        }
        if (!originSet_ || !extentSet_)
            return;
        // Clearing both flags means a later change takes a new pair of records.
        originSet_ = extentSet_ = false;
        if (extentX_ == 0 || extentY_ == 0)
            throw Refused{"The window of the metafile has no extent"};
        // A negative extent mirrors the drawing; the size derived from it stays positive.
        const double f = place_.unitFactor;
        const double ew = extentX_, eh = extentY_;
        double width = place_.width, height = place_.height;
        // Without a size the picture gets its natural one: an extent of 1440 at a unit factor of 1
        // gives 20 * 1440 / 72 = 400. With one side given, the other follows the proportions:
        // width 100 for an extent of 1440 by 720 gives height 50.
        if (width == 0 && height == 0) {
            width = 20 * std::abs(ew) / (72 * f);
            height = 20 * std::abs(eh) / (72 * f);
        } else if (width == 0) {
            width = height * std::abs(ew / eh);
        } else if (height == 0) {
            height = std::abs(eh / ew) * width;
        }
        const double sx = width * f / ew, sy = height * f / eh;
        if (!std::isfinite(sx) || !std::isfinite(sy))
            throw Refused{"The metafile cannot be scaled to the placement"};
        // The first line scales and places, the second shifts the window's origin to zero. Points
        // pass through the second first, so the window's origin lands on the placement's corner.
        mapping_ = {PdfNumber::format(static_cast<float>(sx)) + " 0 0 " +
                        PdfNumber::format(static_cast<float>(sy)) + " " +
                        PdfNumber::format(static_cast<float>(place_.x * f)) + " " +
                        PdfNumber::format(static_cast<float>(place_.y * f)) + " cm",
                    "1 0 0 1 " + PdfNumber::format(static_cast<float>(-originX_)) + " " +
                        PdfNumber::format(static_cast<float>(-originY_)) + " cm"};
    }

    void writeMapping() {
        if (mappingWritten_)
            return;
        // Set even when no complete window came before; the coordinates then go out without a
        // mapping.
        mappingWritten_ = true;
        for (std::string& l : mapping_)
            out_.push_back(std::move(l));
        mapping_.clear();
    }

    // A new object takes the lowest free slot, as metafile numbering requires: after 0, 1 and 2
    // are created and 1 is deleted, the next object is 1.
    void add(const Entry& e) {
        for (Entry& slot : table_)
            if (slot.free) {
                slot = e;
                return;
            }
        table_.push_back(e);
    }

    // Looks up a slot by its number counted from 1. An unknown number is noted for the final
    // report, with the file's own number, and gives null. The pointer holds until the next add,
    // which may move the table.
    Entry* entry(unsigned number) {
        if (number < 1 || number > table_.size()) {
            missingObject_ = "The metafile names object " + std::to_string(number - 1) +
                             ", which it has not created";
            return nullptr;
        }
        return &table_[number - 1];
    }

    // Makes a pen or brush current by writing its settings; other kinds change nothing.
    void select(unsigned number) {
        Entry* e = entry(number);
        if (!e)
            return;
        if (e->kind == 'B') {
            nullBrush_ = e->style == 1;
            if (!nullBrush_)
                out_.push_back(rgb(*e) + " rg");
        } else if (e->kind == 'P') {
            nullPen_ = false;
            // Indexed by pen style, with 0 as the solid line. A style above 5 leaves the dash as
            // it was but still sets colour and width.
            static const char* const dashes[] = {"[ ] 0 d", "[3 1] 0 d", "[0.5 0.5] 0 d",
                                                 "[2 1 0.5 1] 0 d", "[2 1 0.5 1 0.5 1] 0 d"};
            if (e->style >= 0 && e->style <= 4)
                out_.push_back(dashes[e->style]);
            else if (e->style == 5)
                nullPen_ = true;
            if (!nullPen_) {
                out_.push_back(rgb(*e) + " RG");
                out_.push_back(PdfNumber::format(e->width) + " w");
            }
        }
    }

    static std::string rgb(const Entry& e) {
        return PdfColor::componentText(e.red) + " " + PdfColor::componentText(e.green) + " " +
               PdfColor::componentText(e.blue);
    }

    // The points of one polygon, last to first.
    void path(const Params& p, size_t at, size_t count) {
        // With three points the third gets "m", then the second and first get "l". The numbers
        // stay in metafile units because the mapping scales them. The caller has checked that the
        // points are there.
        for (size_t i = count; i-- > 0;) {
            size_t o = at + 4 * i;
            out_.push_back(std::to_string(p.i16(o)) + " " + std::to_string(p.i16(o + 2)) +
                           (i + 1 == count ? " m" : " l"));
        }
    }

    // The count is signed, so a negative one is refused before it is converted to a size.
    void polygonal(unsigned function, const Params& p) {
        need(p, 2);
        int count = p.i16(0);
        if (count < 0 || !p.has(2, 4 * static_cast<size_t>(count)))
            throw Refused{"A polygon of the metafile holds fewer points than it counts"};
        // Returns before the paint operator, which needs a path to act on.
        if (count == 0)
            return;
        path(p, 2, static_cast<size_t>(count));
        // A polyline stays open and takes no fill, so only the pen matters.
        if (function == Polyline)
            out_.push_back(nullPen_ ? "n" : "S");
        else
            out_.push_back(polygonOperator());
    }

    // The record holds the number of polygons, then a point count for each, then the points of
    // all. For polygons of 3 and 4 points the points start at byte 6 and take 28 bytes. The total
    // is checked before any line is written.
    void polyPolygon(const Params& p) {
        need(p, 2);
        size_t polygons = p.u16(0);
        if (!p.has(2, 2 * polygons))
            throw Refused{"A polygon of the metafile holds fewer points than it counts"};
        size_t points = 0;
        for (size_t i = 0; i < polygons; ++i)
            points += p.u16(2 + 2 * i);
        size_t at = 2 + 2 * polygons;
        if (!p.has(at, 4 * points))
            throw Refused{"A polygon of the metafile holds fewer points than it counts"};
        if (points == 0)
            return;
        for (size_t i = 0; i < polygons; ++i) {
            size_t n = p.u16(2 + 2 * i);
            path(p, at, n);
            at += 4 * n;
        }
        // One operator paints all the polygons as a single path, so the fill rule works across
        // them and inner ones can become holes.
        out_.push_back(polygonOperator());
    }

    // Picks the operator by which of pen and brush draw: both "b", pen alone "s", brush alone "f",
    // neither "n". Fill mode 1 adds the star for the even-odd rule; other modes fill by nonzero
    // winding.
    std::string polygonOperator() const {
        std::string op = nullPen_ ? (nullBrush_ ? "n" : "f") : (nullBrush_ ? "s" : "b");
        if (fillMode_ == 1 && (op == "f" || op == "b"))
            op += "*";
        return op;
    }

    const VectorPlacement& place_;
    std::vector<std::string>& out_;
    std::vector<Entry> table_;
    unsigned fillMode_ = 0;
    bool nullPen_ = false, nullBrush_ = false;
    int originX_ = 0, originY_ = 0, extentX_ = 0, extentY_ = 0;
    bool originSet_ = false, extentSet_ = false;
    // The matrix lines waiting for the first record that draws or selects.
    std::vector<std::string> mapping_;
    bool mappingWritten_ = false;
    std::string missingObject_;
};

// Reads four little-endian bytes, highest first; the caller makes sure they exist.
uint32_t le32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 4; i-- > 0;)
        v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

} // namespace

// Checks the header, then walks the records and hands each to the player. The result is either a
// complete "q" to "Q" drawing or no lines and an error.
VectorDrawing WmfPlayer::play(std::string_view bytes, const VectorPlacement& place) {
    VectorDrawing result;
    if (bytes.size() < 4) {
        result.error = "The file is not a metafile";
        return result;
    }
    // The first number marks a placeable metafile, whose extra 22-byte header comes before the
    // usual 18 bytes.
    size_t at = le32(bytes, 0) == 0x9AC6CDD7u ? 40 : 18;
    if (at > bytes.size()) {
        result.error = "The metafile's header is cut short";
        return result;
    }
    result.lines.push_back("q");
    Player player(place, result.lines);
    try {
        // The records end at the end-of-file record or where the file ends.
        while (bytes.size() - at >= 6) {
            // Sizes are counted in 16-bit words. The 64-bit type keeps the doubling below from
            // overflowing.
            uint64_t words = le32(bytes, at);
            unsigned function = static_cast<unsigned char>(bytes[at + 4]) |
                                static_cast<unsigned char>(bytes[at + 5]) << 8;
            // The size includes the record's own 6-byte head, which is 3 words. Less would make
            // size - 6 wrap round, and a size of 0 would keep the loop in place.
            if (words < 3)
                throw Refused{"A record of the metafile has no size"};
            if (words * 2 > bytes.size() - at)
                throw Refused{"A record of the metafile runs past the end of the file"};
            size_t size = static_cast<size_t>(words * 2);
            if (!player.record(function, Params(bytes.substr(at + 6, size - 6))))
                break;
            at += size;
        }
    } catch (const Refused& r) {
        // Lines written before the bad record are dropped, so that no half picture with an open
        // "q" gets into the page.
        result.lines.clear();
        result.error = r.why;
        return result;
    }
    result.lines.push_back("Q");
    // A missing object does not refuse the picture; the drawing is returned along with the
    // message.
    if (!player.missingObject().empty())
        result.error = player.missingObject();
    return result;
}

} // namespace vantrel
