// The drawing lines of an EPS or AI file, one operator at the end of each, become the same PDF
// operators. Only lines whose operands are plain numbers are copied, so that nothing else of the
// file (strings, procedures, names) reaches the page content, and a painting operator is written
// only over a path, so that the content stays valid whatever order the file's lines come in.
#include "pdf/EpsReader.h"

#include "pdf/PdfNumber.h"
#include "platform/text/Lines.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace vantrel {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isBlank(s[i]))
            ++i;
        size_t b = i;
        while (i < s.size() && !isBlank(s[i]))
            ++i;
        if (i > b)
            out.push_back(s.substr(b, i - b));
    }
    return out;
}

// What every PDF reader holds: an integer in 32 bits, a real in single precision.
constexpr double kMaxInteger = 2147483647.0;
constexpr double kMaxReal = 3.4e38;

// A decimal number as PostScript and PDF both read it: a sign, digits and one point, and no
// larger than a PDF reader takes, so that a copied line never holds a number it overflows on.
bool isNumber(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9')
            digits = true;
        else if (s[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    if (!digits)
        return false;
    const double magnitude = std::fabs(PdfNumber::leadingValue(s));
    return magnitude <= (point ? kMaxReal : kMaxInteger);
}

std::optional<double> number(std::string_view s) {
    if (!isNumber(s))
        return std::nullopt;
    return PdfNumber::leadingValue(s);
}

bool allNumbers(const std::vector<std::string_view>& w, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (!isNumber(w[i]))
            return false;
    return true;
}

// "[3 1] 0 d": a dash array of numbers and a phase.
bool isDashOperands(std::string_view operands) {
    operands = trim(operands);
    if (operands.empty() || operands.front() != '[')
        return false;
    size_t close = operands.find(']');
    if (close == std::string_view::npos)
        return false;
    for (std::string_view w : words(operands.substr(1, close - 1)))
        if (!isNumber(w))
            return false;
    std::vector<std::string_view> rest = words(operands.substr(close + 1));
    return rest.size() == 1 && isNumber(rest[0]);
}

struct Box {
    double llx = 0, lly = 0, urx = 0, ury = 0;
};

// The values of a "%%BoundingBox:" line; none for "(atend)" or anything but four numbers.
std::optional<Box> boxOf(std::string_view line) {
    std::vector<std::string_view> w = words(line.substr(14));
    if (w.size() != 4)
        return std::nullopt;
    Box b;
    double* v[] = {&b.llx, &b.lly, &b.urx, &b.ury};
    for (int i = 0; i < 4; ++i) {
        std::optional<double> n = number(w[i]);
        if (!n)
            return std::nullopt;
        *v[i] = *n;
    }
    return b;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// A DOS EPS file carries the PostScript section behind a binary header.
std::string_view postScriptSection(std::string_view bytes) {
    if (bytes.size() < 12 || static_cast<unsigned char>(bytes[0]) != 0xC5 ||
        static_cast<unsigned char>(bytes[1]) != 0xD0 ||
        static_cast<unsigned char>(bytes[2]) != 0xD3 ||
        static_cast<unsigned char>(bytes[3]) != 0xC6)
        return bytes;
    auto le32 = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
        return static_cast<size_t>(v);
    };
    size_t offset = le32(4), length = le32(8);
    if (offset > bytes.size() || length > bytes.size() - offset)
        return {};
    return bytes.substr(offset, length);
}

class Translator {
public:
    explicit Translator(std::vector<std::string>& out) : out_(out) {}

    void line(std::string_view t) {
        std::vector<std::string_view> w = words(t);
        std::string_view op = w.back();
        size_t operands = w.size() - 1;
        if (op.size() == 1)
            oneCharacter(t, op[0], w, operands);
        else if (op == "Xa" && operands == 3 && allNumbers(w, 3))
            out_.push_back(std::string(trim(t.substr(0, t.size() - 2))) + " rg");
    }

private:
    void oneCharacter(std::string_view t, char op, const std::vector<std::string_view>& w,
                      size_t operands) {
        auto numbers = [&](size_t n) { return operands == n && allNumbers(w, n); };
        switch (op) {
        case 'm':
            if (numbers(2))
                construct(std::string(t));
            return;
        case 'l':
        case 'L':
            if (numbers(2) && pathPending_)
                construct(lower(t));
            return;
        case 'c':
        case 'C':
            if (numbers(6) && pathPending_)
                construct(lower(t));
            return;
        case 'v':
        case 'y':
        case 'V':
        case 'Y':
            if (numbers(4) && pathPending_)
                construct(lower(t));
            return;
        case 'k':
        case 'K':
            if (numbers(4))
                style(t);
            return;
        case 'g':
        case 'G':
        case 'J':
        case 'j':
        case 'w':
        case 'M':
            if (numbers(1))
                style(t);
            return;
        case 'd':
            if (isDashOperands(t.substr(0, t.size() - 1)))
                style(t);
            return;
        case 'n':
        case 'N':
            if (operands == 0 && pathPending_) {
                out_.push_back("n");
                pathPending_ = false;
            }
            return;
        case 's':
        case 'S':
            if (operands == 0 && pathPending_ && !pathFilled_) {
                out_.push_back(std::string(1, op));
                pathPending_ = false;
            }
            return;
        case 'f':
        case 'F':
            paint(operands, "f*");
            return;
        case 'b':
        case 'B':
            paint(operands, std::string(1, op) + "*");
            return;
        default:
            return;
        }
    }

    static std::string lower(std::string_view t) {
        std::string s(t);
        s.back() = static_cast<char>(s.back() | 0x20);
        return s;
    }
    void construct(std::string line) {
        out_.push_back(std::move(line));
        pathFilled_ = false;
        pathPending_ = true;
    }
    void style(std::string_view t) {
        out_.push_back(std::string(t));
        pathFilled_ = false;
    }
    void paint(size_t operands, std::string op) {
        if (operands == 0 && pathPending_ && !pathFilled_)
            out_.push_back(std::move(op));
        pathFilled_ = true;
        pathPending_ = false;
    }

    std::vector<std::string>& out_;
    bool pathPending_ = false; // a path has been begun and not painted yet
    bool pathFilled_ = false;
};

// The box that places the drawing: the first bounding box line that holds its four values
// (a header line may defer them to the trailer with "(atend)").
std::optional<Box> placingBox(const std::vector<std::string_view>& lines) {
    std::optional<Box> box;
    for (std::string_view l : lines)
        if (startsWith(l, "%%BoundingBox:") && (box = boxOf(l)))
            break;
    return box;
}

struct Scale {
    double sx = 1, sy = 1;
};

// The scales from the box (bw by bh points) to the placement: a size of 0 follows the box's
// proportions from the other, and both 0 give the box's own size.
Scale placementScale(double bw, double bh, const VectorPlacement& place) {
    const double f = place.unitFactor;
    double width = place.width, height = place.height;
    if (width == 0 && height == 0) {
        width = 20 * bw / (72 * f);
        height = 20 * bh / (72 * f);
    } else if (width == 0) {
        width = height * bw / bh;
    } else if (height == 0) {
        height = width * bh / bw;
    }
    return {width * f / bw, height * f / bh};
}

// The drawing lines after the last setup comment before them, up to the page's end.
void translateBody(const std::vector<std::string_view>& lines, Translator& translator) {
    size_t startLine = 0;
    for (size_t n = 1; n <= lines.size(); ++n) {
        std::string_view l = lines[n - 1];
        if (startsWith(l, "%")) {
            if (startsWith(l, "%%BoundingBox:") || startsWith(l, "%%EndSetup") ||
                startsWith(l, "%%EndProlog"))
                startLine = n;
            else if (startsWith(l, "%%PageTrailer"))
                break;
            continue;
        }
        if (startsWith(l, "showpage"))
            break;
        std::string_view t = trim(l);
        if (startLine == 0 || n <= startLine || t.empty() || t[0] == '%' || t[0] == '/' ||
            t[0] == '(')
            continue;
        translator.line(t);
    }
}

} // namespace

VectorDrawing EpsReader::translate(std::string_view bytes, const VectorPlacement& place) {
    VectorDrawing result;
    std::vector<std::string_view> lines = text::splitLines(postScriptSection(bytes));
    const std::optional<Box> box = placingBox(lines);
    if (!box) {
        result.error = "The picture has no bounding box";
        return result;
    }
    const double bw = box->urx - box->llx, bh = box->ury - box->lly;
    if (!(bw > 0) || !(bh > 0) || !std::isfinite(bw) || !std::isfinite(bh)) {
        result.error = "The bounding box of the picture is empty";
        return result;
    }
    const Scale s = placementScale(bw, bh, place);
    // The numbers of the two transformation lines are written as whole numbers when they are,
    // so each must stay an integer a PDF reader holds.
    auto fits = [](double v) { return std::isfinite(v) && std::fabs(v) <= kMaxInteger; };
    if (!fits(s.sx) || !fits(s.sy) || !fits(box->llx) || !fits(bh + box->lly)) {
        result.error = "The picture cannot be scaled to the placement";
        return result;
    }

    const double f = place.unitFactor;
    std::vector<std::string>& out = result.lines;
    out.push_back("q");
    out.push_back(PdfNumber::format(static_cast<float>(s.sx)) + " 0 0 " +
                  PdfNumber::format(static_cast<float>(s.sy)) + " " +
                  PdfNumber::format(static_cast<float>(place.x * f)) + " " +
                  PdfNumber::format(static_cast<float>(place.y * f)) + " cm");
    out.push_back("1 0 0 -1 " + PdfNumber::format(static_cast<float>(-box->llx)) + " " +
                  PdfNumber::format(static_cast<float>(bh + box->lly)) + " cm");
    Translator translator(out);
    translateBody(lines, translator);
    out.push_back("Q");
    return result;
}

} // namespace vantrel
