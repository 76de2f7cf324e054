/*
 * Runs the life of a PDF document and holds the helpers that the drawing methods share. initPDF
 * must come first, since pdf() throws until it has made the writer; nextPage then parts the pages,
 * and endDocument writes the hatch patterns they used before it closes the file. Drawing calls run
 * as numbered steps, whose errors go to the caller's list if there is one. Lengths are in inches
 * with y running down the page, and texts are measured on scratch writers set up like the real
 * one.
 */
#include "printing/surface/clsPrinterObject.h"

#include "core/Strings.h"
#include "core/Vb.h"
#include "core/modVantrel.h"
#include "platform/ui/Messages.h"
#include "printing/TemplateFile.h"

#include <cmath>
#include <cstdio>

namespace vantrel {
namespace {

constexpr double kPi = 3.14159265359;

} // namespace

// The list is held by pointer and not owned: it must outlive this object. Null is allowed and
// makes steps() choose another way of reporting.
clsPrinterObject::clsPrinterObject(general::ErrorList* errors) : errors_(errors) {}

clsPrinterObject::~clsPrinterObject() = default;

general::ErrorSteps clsPrinterObject::steps(std::string_view operation, bool messageBox) {
    std::string source = "Vantrel.clsPrinterObject." + std::string(operation);
    // A given list takes every error, and `messageBox` then has no effect.
    if (errors_)
        return general::ErrorSteps(std::move(source), *errors_);
    return general::ErrorSteps(std::move(source), messageBox ? general::ErrorSteps::Message
                                                             : general::ErrorSteps::Report);
}

// Call this inside a step, so that a missing writer is recorded under that step's number.
PdfWriter& clsPrinterObject::pdf() {
    if (!pdf_)
        throw vb::Error(vb::Error::ObjectNotSet, "Object variable or With block variable not set");
    return *pdf_;
}

void clsPrinterObject::SetMargins(std::optional<float> left, std::optional<float> right,
                                  std::optional<float> top, std::optional<float> bottom) {
    if (left)
        leftMargin = *left;
    if (right)
        rightMargin = *right;
    if (top)
        topMargin = *top;
    if (bottom)
        bottomMargin = *bottom;
}

// The writer's own margins are set to 0 in initPDF, so the margins kept here are taken off by
// hand: a page of 11 inches with 0.5 above and 0.75 below leaves 9.75.
float clsPrinterObject::getInsidePageHeight() {
    float h = 0;
    steps("getInsidePageHeight")(1, [&] { h = pdf().GetPageHeight(false); });
    return h - topMargin - bottomMargin;
}

float clsPrinterObject::getInsidePageWidth() {
    float w = 0;
    steps("getInsidePageWidth")(1, [&] { w = pdf().GetPageWidth(false); });
    return w - leftMargin - rightMargin;
}

void clsPrinterObject::initPDF(const std::string& path) {
    auto s = steps("initPDF");
    s(1, [&] { pdf_ = std::make_unique<PdfWriter>(); });
    s(2, [&] { pdf().SetDocProperty("Vantrel Print"); });
    s(3, [&] { pdf().SetScale(ScaleInch, 1.0f); });
    s(4, [&] { pdf().SetMargins(0, 0, 0, 0, true); });
    s(5, [&] { pdf().BeginDoc(path); });
    if (pdf_ && pdf_->ErrNumber() != 0)
        return; // the writer has recorded why there is no file; there is nothing to draw on
    s(6, [&] { pdf().SetFont("Arial", 10, 0, 0); });
    // The list starts afresh with one empty entry, which readStencils passes over; hatch adds the
    // names as the pages use them.
    stencilNames.assign(1, std::string());
    // Dropping the held symbol lists makes symbolEntries ask the cache again for the new document.
    materials_.reset();
    samplers_.reset();
    s(8, [&] { pdf().SetLineWidth(0.001f); });
}

// Scale and margins match those of initPDF, so that a size that fits here also fits on the page.
// The caller owns the writer and ends it with AbortDoc.
std::unique_ptr<PdfWriter> clsPrinterObject::newScratchWriter(const std::string& fontName,
                                                              float size, int style) {
    auto w = std::make_unique<PdfWriter>();
    w->SetScale(ScaleInch, 1.0f);
    w->SetPaperSize(8, 0, 0);
    w->SetMargins(0, 0, 0, 0, true);
    w->BeginScratchDoc();
    w->SetFont(fontName, size, style, 0);
    w->BeginPage(0);
    w->SetLineWidth(0.001f);
    return w;
}

void clsPrinterObject::nextPage() {
    auto s = steps("nextPage");
    s(1, [&] { pdf().EndPage(); });
    s(2, [&] { pdf().BeginPage(0); });
}

void clsPrinterObject::endDocument() {
    auto s = steps("endDocument");
    s(1, [&] { pdf().EndPage(); });
    // The patterns can be written only now, when the last page has named all it uses, and must be
    // in place before EndDoc.
    s(2, [&] { readStencils(modVantrel::hatchFile); });
    s(3, [&] { pdf().EndDoc(); });
}

// A number is taken as inches, and a text is read with its unit: "0.5 in" gives 36 in points, and
// the number 2 gives 50.8 in millimetres. Empty input and an unknown target give 0.
float clsPrinterObject::c_prnUnits(const Variant& length, int target) {
    if (length.isEmpty())
        return 0;
    double perInch = 0;
    switch (target) {
    case UnitTwips:
        perInch = 1440;
        break;
    case UnitPoints:
        perInch = 72;
        break;
    case UnitPixels:
        perInch = 600;
        break;
    case UnitInches:
        perInch = 1;
        break;
    case UnitMillimetres:
        perInch = 25.4;
        break;
    case UnitCentimetres:
        perInch = 2.54;
        break;
    default:
        perInch = 0;
    }
    double inches = 0;
    if (length.isNumber()) {
        inches = length.number();
    } else {
        const std::string text = length.toString();
        if (text.empty())
            return 0;
        try {
            inches = TemplateFile::lengthInches(text);
        } catch (const vb::Error&) {
            // Once per text: a template that spells a unit wrongly gives one message, not one
            // for every column and sheet that reads it.
            if (unknownUnits_.insert(text).second)
                ui::Messages::show("Unknown unit conversion", ui::MessageButtons::Ok,
                                   ui::MessageIcon::None, modVantrel::appTitle);
            return 0;
        }
    }
    return static_cast<float>(inches * perInch);
}

int clsPrinterObject::getPDFPaperSize(const Variant& paperName) {
    static const struct {
        std::string_view name;
        int code;
    } papers[] = {{"letter", 8},  {"letterr", 9},  {"tabloid", 10}, {"tabloidr", 11},
                  {"ledger", 10}, {"ledgerr", 11}, {"legal", 12},   {"legalr", 13},
                  {"a4", 0},      {"a4r", 1},      {"a5", 2},       {"a5r", 3}};
    // Whole names are compared, without regard to case, so the last letter of "ledger" is not
    // taken for the added "r" that picks the next code. An unknown or empty name gives 8, the code
    // of "letter".
    const std::string name = Strings::lower(paperName.toString());
    for (const auto& p : papers)
        if (p.name == name)
            return p.code;
    return 8;
}

std::string clsPrinterObject::CvtColorNum2Web(const Variant& color) {
    const double value = color.isNumber() ? color.number() : vb::val(color.toString());
    // Callers pass 0 to 16777215; anything else is brought into that range, so that the result
    // is always six digits.
    long long n = static_cast<long long>(value);
    if (n < 0)
        n = 0;
    n &= 0xFFFFFF;
    char hex[8];
    // The number holds red in its lowest byte, so the hex text reads blue, green, red and the
    // pairs are swapped: 255 prints as "0000FF" and returns "FF0000".
    std::snprintf(hex, sizeof hex, "%06llX", n);
    const std::string h(hex);
    return h.substr(4, 2) + h.substr(2, 2) + h.substr(0, 2);
}

// The reverse of CvtColorNum2Web, for a text without "#", as the pairs are cut at fixed places. A
// short text is padded in the caller's own string, and "FF" gives "&HFF0000"; unpadded, substr
// would throw below four characters.
std::string clsPrinterObject::CvtColorWeb2Num(std::string& color) {
    if (color.size() < 6)
        color = std::string(6 - color.size(), '0') + color;
    return "&H" + color.substr(4, 2) + color.substr(2, 2) + color.substr(0, 2);
}

std::string clsPrinterObject::pdfColor(const Variant& color) {
    return "#" + CvtColorNum2Web(color);
}

std::vector<float> clsPrinterObject::ArrayVariant(const std::vector<double>& values) {
    std::vector<float> out;
    out.reserve(values.size());
    for (double v : values)
        out.push_back(static_cast<float>(v));
    return out;
}

// With an empty width the line takes the width in force, but 0.005 inch is set afterwards in
// either case.
void clsPrinterObject::DrawLine(float x1, float y1, float x2, float y2, const Variant& width) {
    auto s = steps("DrawLine");
    if (!width.isEmpty())
        s(1, [&] { pdf().SetLineWidth(c_prnUnits(width, UnitInches)); });
    s(2, [&] { pdf().DrawLine(x1, y1, x2, y2, 0); });
    s(3, [&] { pdf().SetLineWidth(c_prnUnits("0.005 in", UnitInches)); });
}

void clsPrinterObject::drawQueriedLine(float x1, float y1, float x2, float y2) {
    auto s = steps("drawQueriedLine");
    const float dash = 0.1f, gap = 0.1f, scale = queriedMarkScale;
    const float dx = x2 - x1, dy = y2 - y1;
    // The length is divided by the scale because the space opened below multiplies it again;
    // dashes, gaps and marks grow with the scale while the line keeps its end.
    const float length = std::sqrt(dx * dx + dy * dy) / scale;
    if (length <= 0)
        return; // a point has no direction and nothing to draw
    // atan2 turns the local x axis onto the segment in every direction; for x2 > x1 it is the
    // arctangent of the slope.
    const float angle = static_cast<float>(-std::atan2(dy, dx) * 180 / kPi);
    bool open = s(4, [&] { pdf().BeginSpace(x1, y1, scale, scale, angle); });
    if (!open)
        return;
    // The positions are counted, not summed, so that the dashes do not drift on long lines.
    for (int k = 0;; ++k) {
        // At a local length of 0.45 the dashes are 0 to 0.1, 0.2 to 0.3 and 0.4 to 0.45, with
        // marks in the two full gaps between them.
        const float p = static_cast<float>(k) * (dash + gap);
        if (p > length)
            break;
        s(5, [&] {
            PdfWriter& w = pdf();
            w.DrawLine(p, 0, std::min(length, p + dash), 0, 0);
            // A mark is drawn only where its whole gap lies on the line: centred in a gap cut
            // short by the line's end, it would run into whatever the line joins there.
            if (p + dash + gap <= length) {
                const float h = w.TextHeight();
                drawBox(w, p + dash, -h / 2, gap, h, "?", AlignCenter | AlignMiddle);
            }
        });
    }
    s(6, [&] { pdf().EndSpace(); });
}

void clsPrinterObject::boxText(const std::string& text, float x1, float y1, float x2, float y2) {
    auto s = steps("boxText", true);
    s(1, [&] { drawBox(pdf(), x1, y1, x2 - x1, y2 - y1, text, AlignCenter); });
    s(2, [&] {
        // The writer now stands at the foot of the text, so the frame is drawn from there up to y1
        // with a negative height. It closes round the text and not at y2.
        const float y = pdf().GetY();
        pdf().DrawRect(x1, y, x2 - x1, y1 - y, PathClose, 0, SidesAndCornersAll);
    });
}

std::string clsPrinterObject::drawTaggedBox(float x, float y, float width, float height,
                                            const std::string& text, int flags) {
    ++layouts_;
    return pdf().DrawTaggedBox(x, y, width, height, text, flags, 1, 0, SidesAndCornersAll);
}

// Takes the writer as an argument so that fitSize measures with the very call that later draws. It
// returns the text that found no room, empty when all fitted, and layouts_ counts trial layouts as
// well.
std::string clsPrinterObject::drawBox(PdfWriter& writer, float x, float y, float width,
                                      float height, const std::string& text, int flags) {
    ++layouts_;
    return writer.DrawTextBox(x, y, width, height, text, flags, 1, 0, SidesAndCornersAll);
}

} // namespace vantrel
