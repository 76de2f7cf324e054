// The samples of one log sheet (sampler symbols, sample boundaries, id, blow counts,
// consistency, laboratory values and remarks) and the groundwater marks of the log's header.
#include "core/Strings.h"
#include "core/Vb.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "platform/ui/Messages.h"
#include "printing/LogRows.h"
#include "printing/PrintJob.h"
#include "printing/columns/ColumnRenderers.h"
#include "printing/surface/clsPrinterObject.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace vantrel::modPrintLogs {
namespace {

constexpr const char* kSource = "Vantrel.modPrintLogs.printSamples";
// Inches between a sample's boundary lines and its texts.
constexpr float kLineClear = 0.01f;
// Inches between a short text and the boundary lines that stop at its sides.
constexpr float kTextGap = 0.02f;

using Sample = SampleRow;

bool isNone(const std::string& type) {
    return Strings::lower(type) == "none";
}

struct Reading {
    Variant depth;
    std::string label;
    bool filled = false;
};

// The readings of a groundwater text (general::parsewater) as the marks show them.
std::vector<Reading> waterReadings(const std::array<Variant, 4>& w) {
    std::vector<Reading> out;
    const double kind = w[0].isNumber() ? w[0].number() : vb::val(w[0].toString());
    const std::string note = w[3].toString();
    if (kind == 4) {
        if (w[2].isNumber() || vb::isNumeric(w[2].toString()))
            out.push_back({w[2], note, true});
    } else if (kind == 5) {
        out.push_back({w[1], "(ATD)", false});
        out.push_back({w[2], "(" + note + ")", true});
    } else if (kind == 6) {
        if (w[2].toString() != "0")
            out.push_back({w[1], "(ATD)", false});
    } else {
        // A count of readings; the list holds three at most.
        const int count = static_cast<int>(std::clamp(kind, 0.0, 3.0));
        for (int k = 1; k <= count; ++k)
            out.push_back(
                {w[static_cast<size_t>(k)], k == 1 ? "(ATD)" : "(after " + note + ")", k > 1});
    }
    return out;
}

// The decimals a converted laboratory value keeps: those it was typed with, and at least
// enough for three significant digits (98.4 pcf is 15.5 kN/m3, not 15).
int convertedDecimals(const std::string& typed, double converted) {
    const size_t point = typed.find('.');
    int decimals = 0;
    if (point != std::string::npos)
        while (point + 1 + static_cast<size_t>(decimals) < typed.size() &&
               std::isdigit(static_cast<unsigned char>(typed[point + 1 + decimals])))
            ++decimals;
    const double size = std::fabs(converted);
    const int whole = size >= 1 ? static_cast<int>(std::floor(std::log10(size))) + 1 : 1;
    return std::clamp(std::max(decimals, 3 - whole), 0, 6);
}

// Where one sample stands on the sheet: its interval clipped to the sheet, the page y of its
// boundary lines, and how far its texts are moved down.
struct SamplePlace {
    float top = 0, length = 0;
    float y1 = 0, y2 = 0, shift = 0;
};

// Where a short sample's text stands: one line at the column's size, centred on the sample,
// reaching past its boundary lines into the room about it.
struct ShortText {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// A sample read and placed on the sheet, with its position in the log (from 1) and, for each
// printed column, its short text where it has one that the room around it leaves clear.
struct PlacedSample {
    Sample s;
    size_t index = 0;
    SamplePlace at;
    std::vector<std::optional<ShortText>> shortTexts;
    bool planned = false; // shortTexts decided: a short text named already takes no room
};

// Draws the samples and groundwater marks of one log onto one sheet, every depth through the
// sheet's one depth range.
class SampleSheetPrinter {
public:
    SampleSheetPrinter(clsPrinterObject& printer, PrintJob& job,
                       const std::vector<clsColumn>& columns, int sheet)
        : steps_(kSource, job.errors), printer_(printer), job_(job), pdf_(printer.pdf()),
          u_(job.units), columns_(columns), sheet_(sheet), logFont_(job.logFontSize) {
        pdf_.SetFontSize(logFont_);
        span_ = sheetSpan(job, sheet); // the job's sheet span holds the log offset
        topY_ = job.columnTopY;
        bottomY_ = job.columnBottomY;
        if (hasDepthRange())
            scale_ = (bottomY_ - topY_) / (span_.bottom - span_.top);
    }

    bool hasDepthRange() const { return span_.bottom != span_.top; }

    // Every sample is placed before any is drawn: a short sample's text may reach past its
    // lines only into room that no other sample's lines or texts take, above or below it. The
    // samples of the log are read once in the job, and what they give notice of is told once;
    // each sheet places those that reach it.
    void drawSamples(const xml::Element& dataset) {
        std::optional<SampleRows> local;
        SampleRows& samples = logrows::samples(job_, dataset, local);
        if (!samples.told) {
            samples.told = true;
            for (const Sample& s : samples.rows)
                tellOnce(s);
        }
        for (const Sample& s : samples.rows)
            if (s.failure)
                steps_(1, [&] { std::rethrow_exception(s.failure); });
        for (const size_t i : samples.onSheet(span_.top, span_.bottom))
            placeSample(samples.rows[i]);
        for (PlacedSample& p : placed_)
            planShortTexts(p);
        for (const PlacedSample& p : placed_)
            drawSample(p);
    }

    // The groundwater readings in the log's own units, read once in the job.
    void drawWaterMarks(const xml::Element& dataset) {
        std::optional<WaterRows> local;
        const WaterRows& water = logrows::water(job_, dataset, local);
        std::vector<Reading> readings;
        steps_(40, [&] {
            if (water.failure)
                std::rethrow_exception(water.failure);
            readings = waterReadings(water.parsed);
        });
        for (const clsColumn& c : columns_)
            if (c.showWater)
                drawColumnWaterMarks(c, readings);
    }

private:
    float y(float d) const { return (d - span_.top) * scale_ + topY_; }

    void tellOnce(const Sample& s) {
        if (s.failure)
            return;
        if (!s.bad.empty()) {
            job_.leaveOut("sample " + std::to_string(s.position) + " is left out: " + s.bad);
            return;
        }
        reportUndefinedType(s);
        warnZeroLength(s, s.position);
    }

    void placeSample(const Sample& s) {
        const std::optional<SamplePlace> place = placeOnSheet(s);
        if (place)
            placed_.push_back({s, s.position, *place, {}});
    }

    void drawSample(const PlacedSample& p) {
        drawSymbols(p.s, p.at);
        drawBoundaries(p);
        for (size_t k = 0; k < columns_.size(); ++k)
            drawColumnText(p, columns_[k], p.shortTexts[k]);
    }

    // The text a column fits into the sample's interval: its number, blows or consistency.
    static const std::string* fittedText(const Sample& s, const clsColumn& c) {
        switch (c.columnType) {
        case 3:
            return &s.id;
        case 4:
            return &s.blows;
        case 5:
            return &s.consistency;
        default:
            return nullptr;
        }
    }

    float textSize(const Sample& s, const clsColumn& c) const {
        return s.fontSize.isNumber() ? static_cast<float>(s.fontSize.number()) : c.defaultFontSize;
    }

    // Inside the sample's boundary lines, where the interval leaves room for that.
    static float textInset(const Sample& s, const SamplePlace& at) {
        return s.id.empty() || at.y2 - at.y1 < 4 * kLineClear ? 0 : kLineClear;
    }

    // The line of a short sample's text: the sample's interval is lower than one line at the
    // column's size, so the text is not shrunk into it but centred on it. Nothing for a text
    // that fits its interval.
    std::optional<ShortText> shortTextLine(const PlacedSample& p, const clsColumn& c) {
        const std::string* text = fittedText(p.s, c);
        if (!text || Strings::trim(*text).empty())
            return std::nullopt;
        const float inset = textInset(p.s, p.at);
        pdf_.SetFontSize(textSize(p.s, c));
        const float line = pdf_.TextHeight();
        const float width = std::min(pdf_.TextLength(*text), c.Width());
        pdf_.SetFontSize(logFont_);
        if (p.at.y2 - p.at.y1 - 2 * inset >= line)
            return std::nullopt;
        // A sample at the sheet's top or bottom (or continued across it) keeps its text within
        // the depth area, as near its middle as that allows.
        const float middle = std::clamp((p.at.y1 + p.at.y2) / 2 + p.at.shift, topY_ + line / 2,
                                        std::max(topY_ + line / 2, bottomY_ - line / 2));
        return ShortText{c.center() - width / 2, middle - line / 2, c.center() + width / 2,
                         middle + line / 2};
    }

    // What another sample takes of a column: its lines and texts, from its interval (and its
    // texts' shift) to the line of its own short text where that stands (planned before).
    std::optional<std::pair<float, float>> takenBy(const PlacedSample& o, const clsColumn& c) {
        const std::string* text = fittedText(o.s, c);
        const bool hasText = text && !Strings::trim(*text).empty();
        if (!hasText && !(c.sampleBoundary && !o.s.id.empty()))
            return std::nullopt;
        float top = std::min(o.at.y1, o.at.y1 + o.at.shift);
        float bottom = std::max(o.at.y2, o.at.y2 + o.at.shift);
        const size_t k = static_cast<size_t>(&c - columns_.data());
        if (o.planned && o.shortTexts[k]) {
            const ShortText& line = *o.shortTexts[k];
            top = std::min(top, line.top);
            bottom = std::max(bottom, line.bottom);
        }
        return std::pair{top, bottom};
    }

    // Each short text whose line stays clear of the other samples' lines and texts; one that
    // would touch them (or finds no line's room in the depth area) is named instead of drawn.
    // The samples are
    // planned in the log's order: of two short texts that would touch, the first stands.
    void planShortTexts(PlacedSample& p) {
        p.shortTexts.assign(columns_.size(), std::nullopt);
        for (size_t k = 0; k < columns_.size(); ++k) {
            const clsColumn& c = columns_[k];
            const std::optional<ShortText> line = shortTextLine(p, c);
            if (!line)
                continue;
            bool clear = line->top >= topY_ - 1e-4f && line->bottom <= bottomY_ + 1e-4f;
            for (const PlacedSample& o : placed_) {
                if (!clear || &o == &p)
                    continue;
                if (const auto taken = takenBy(o, c))
                    clear = taken->second + kLineClear <= line->top ||
                            line->bottom + kLineClear <= taken->first;
            }
            if (clear)
                p.shortTexts[k] = line;
            else
                job_.textCut(c, p.s.top, *fittedText(p.s, c));
        }
        p.planned = true;
    }

    // Each undefined type is listed once in the job, with the first sample that has it.
    void reportUndefinedType(const Sample& s) {
        if (s.type == "None" || job_.undefinedSamplerTypes.count(Strings::lower(s.type)) ||
            isPatternDefined(printer_, s.type, true))
            return;
        job_.undefinedSamplerTypes.insert(Strings::lower(s.type));
        job_.undefinedSamplerFound = true;
        job_.undefinedSamplerMessage += "\r\n" + s.topStored.toString() + " " +
                                        u_.unitLengthAbbrev + "/" +
                                        vb::formatGeneral(vb::roundHalfEven(s.top, 1)) + " " +
                                        u_.outUnitLengthAbbrev + " - " + s.type;
    }

    void warnZeroLength(const Sample& s, size_t index) {
        if (!isNone(s.type) && s.length == 0 && job_.zeroLengthSamples.insert(index).second)
            ui::Messages::show("Your sample at " + vb::formatGeneral(s.top) + " " +
                                   u_.outUnitLength + " has a zero length.\r\n" +
                                   "You should assign a length to this sample.",
                               ui::MessageButtons::Ok, ui::MessageIcon::None, modVantrel::appTitle);
    }

    // Clipped to the sheet: a sample from an earlier sheet continues at this one's top, and no
    // sample runs past its bottom. Nothing for a sample that does not reach the sheet.
    std::optional<SamplePlace> placeOnSheet(const Sample& s) const {
        float top = s.top, length = s.length;
        if (span_.top <= top && top < span_.bottom) {
            if (top + length > span_.bottom)
                length = span_.bottom - top;
        } else if (top < span_.top && top + length > span_.top) {
            length = std::min(top + length, span_.bottom) - span_.top;
            top = span_.top;
        }
        if (!(span_.top <= top && top < span_.bottom))
            return std::nullopt;
        return SamplePlace{top, length, y(top), y(top + length), s.offset * scale_};
    }

    void drawSymbols(const Sample& s, const SamplePlace& at) {
        if (isNone(s.type))
            return;
        for (const clsColumn& c : columns_)
            if (c.columnType == 2)
                steps_(20, [&] {
                    printSamplerSymbol(printer_, job_, c, at.top, at.length, s.type, sheet_,
                                       s.style);
                });
    }

    // A column's lines stop short of a short text that stands across them.
    void drawBoundaries(const PlacedSample& p) {
        if (p.s.id.empty())
            return;
        for (size_t k = 0; k < columns_.size(); ++k) {
            const clsColumn& c = columns_[k];
            if (!c.sampleBoundary)
                continue;
            const std::optional<ShortText>& text = p.shortTexts[k];
            steps_(21, [&] {
                for (const float y : {p.at.y1, p.at.y2}) {
                    if (!text) {
                        pdf_.DrawLine(c.left, y, c.right, y, 0);
                        continue;
                    }
                    if (text->left - kTextGap > c.left)
                        pdf_.DrawLine(c.left, y, text->left - kTextGap, y, 0);
                    if (text->right + kTextGap < c.right)
                        pdf_.DrawLine(text->right + kTextGap, y, c.right, y, 0);
                }
            });
        }
    }

    void drawColumnText(const PlacedSample& p, const clsColumn& c,
                        const std::optional<ShortText>& shortText) {
        const Sample& s = p.s;
        const SamplePlace& at = p.at;
        const float size = textSize(s, c);
        const int kind = c.columnType;
        if (fittedText(s, c) && shortTextLine(p, c)) {
            // Named already when its room is taken.
            if (shortText)
                drawShortText(s, c, size, *fittedText(s, c), *shortText);
        } else if (kind == 3)
            drawFitted(s, at, c, size, s.id, AlignCenter | AlignMiddle);
        else if (kind == 4)
            drawFitted(s, at, c, size, s.blows, AlignCenter | AlignMiddle);
        else if (kind == 5)
            // Without a sampler the consistency stands at the top of the interval.
            drawFitted(s, at, c, size, s.consistency,
                       isNone(s.type) ? AlignCenter : AlignCenter | AlignMiddle);
        else if (kind >= 11 && kind <= 17)
            drawLabValue(s, at, c, size, p.index);
        else if (kind == 10)
            steps_(32, [&] { drawRemark(s, at, c, size); });
    }

    void drawShortText(const Sample& s, const clsColumn& c, float size, const std::string& text,
                       const ShortText& line) {
        steps_(33, [&] {
            pdf_.SetFontSize(size);
            job_.textCut(c, s.top,
                         printer_.fitText(c.left, line.top, c.right, line.bottom, text, "Arial",
                                          size, 0, AlignCenter | AlignMiddle, 0));
            pdf_.SetFontSize(logFont_);
        });
    }

    void drawFitted(const Sample& s, const SamplePlace& at, const clsColumn& c, float size,
                    const std::string& text, int flags) {
        const float inset = textInset(s, at);
        steps_(30, [&] {
            pdf_.SetFontSize(size);
            job_.textCut(c, s.top,
                         printer_.fitText(c.left, at.y1 + at.shift + inset, c.right,
                                          at.y2 + at.shift - inset, text, "Arial", size, 0, flags,
                                          0));
            pdf_.SetFontSize(logFont_);
        });
    }

    void drawLabValue(const Sample& s, const SamplePlace& at, const clsColumn& c, float size,
                      size_t index) {
        const std::string& typed = s.lab[static_cast<size_t>(c.columnType - 11)];
        const std::optional<std::string> value = labValueForOutput(typed, c, u_);
        if (!value) {
            job_.leaveOut("sample " + std::to_string(index) + ": its " +
                          Strings::trim(c.title(u_.metricOutput())) + " \"" + typed +
                          "\" is not a number and is left out");
            return;
        }
        steps_(31, [&] {
            pdf_.SetFontSize(size);
            job_.textCut(c, s.top,
                         pdf_.DrawTextBox(c.left, at.y1 + at.shift, c.Width(), at.y2 - at.y1,
                                          *value, AlignCenter | AlignMiddle, 1, 0,
                                          SidesAndCornersAll));
            pdf_.SetFontSize(logFont_);
        });
    }

    // A long remark runs on down the column, but not below the depth area.
    void drawRemark(const Sample& s, const SamplePlace& at, const clsColumn& c, float size) {
        float from = at.y1 + at.shift;
        // A picture of the column where the remark would begin: the remark starts below it
        // instead of over it. One further down ends the remark's room, as the depth area's foot
        // does.
        float foot = bottomY_;
        for (const PrintJob::PlacedPicture& p : job_.pictures)
            if (p.columnType == c.columnType && p.top <= from + pdf_.TextHeight() &&
                from < p.bottom)
                from = p.bottom + 0.02f;
        for (const PrintJob::PlacedPicture& p : job_.pictures)
            if (p.columnType == c.columnType && p.top > from)
                foot = std::min(foot, p.top - 0.02f);
        const float height = std::min(4.0f, foot - from);
        if (height <= 0) {
            job_.textCut(c, s.top, s.remarks);
            return;
        }
        pdf_.SetFontSize(size);
        job_.textCut(c, s.top,
                     pdf_.DrawTextBox(c.left + 0.05f, from, c.Width() - 0.1f, height, s.remarks,
                                      AlignLeft | AlignTop, 1, 0, SidesAndCornersAll));
        pdf_.SetFontSize(logFont_);
    }

    void drawColumnWaterMarks(const clsColumn& c, const std::vector<Reading>& readings) {
        steps_(41, [&] { pdf_.SetFontSize(c.defaultFontSize); });
        const bool leftSide = c.waterSide != 0;
        const float x = leftSide ? c.right : c.left;
        for (const Reading& r : readings)
            steps_(42, [&] { drawWaterMark(c, r, x, leftSide); });
        steps_(43, [&] { pdf_.SetFontSize(logFont_); });
    }

    void drawWaterMark(const clsColumn& c, const Reading& r, float x, bool leftSide) {
        // A reading the text gives no depth for has no place on the log.
        const std::optional<double> at = printedNumber(r.depth);
        if (!at)
            return;
        const float depth = static_cast<float>(*at * u_.depthFactor);
        if (!(job_.sheetTopDepth(sheet_) <= depth && depth <= job_.sheetBottomDepth(sheet_)))
            return;
        printer_.drawwater(x, y(depth), c.showWaterText ? r.label : std::string(), leftSide,
                           r.filled, 0.15f, true, c.waterOffset, c.waterSize);
    }

    general::ErrorSteps steps_;
    clsPrinterObject& printer_;
    PrintJob& job_;
    PdfWriter& pdf_;
    const PrintUnits& u_;
    const std::vector<clsColumn>& columns_;
    const int sheet_;
    const float logFont_;
    SheetSpan span_;
    float topY_ = 0, bottomY_ = 0, scale_ = 0;
    std::vector<PlacedSample> placed_;
};

} // namespace

std::optional<std::string> labValueForOutput(const std::string& value, const clsColumn& column,
                                             const PrintUnits& units) {
    const double input = units.metricInput() ? column.metricConvert : column.englishConvert;
    const double output = units.metricOutput() ? column.metricConvert : column.englishConvert;
    // The template's factors are from one base unit to each system's: a value typed in the
    // input system's unit is in the output system's once divided by the one and multiplied by
    // the other. The same system, or a factor the template leaves unusable, converts nothing.
    if (units.metricInput() == units.metricOutput() || !(input > 0) || !(output > 0) ||
        input == output)
        return value;
    const std::string text = Strings::trim(value);
    // A value without a figure ("NP", "-") is a remark, not a quantity in a unit.
    if (std::none_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; }))
        return value;
    if (!vb::isNumeric(text))
        return std::nullopt;
    const double converted = vb::cdbl(text) / input * output;
    return vb::formatGeneral(vb::roundHalfEven(converted, convertedDecimals(text, converted)));
}

void printSamplerSymbol(clsPrinterObject& printer, const PrintJob& job, const clsColumn& column,
                        float top, float length, const std::string& type, int sheet,
                        const std::string& style) {
    if (type == "None")
        return;
    const std::string side = Strings::lower(style.substr(0, 4));
    float x1 = column.left, x2 = column.right;
    if (side == "left")
        x2 = column.left + column.Width() / 2;
    else if (side == "righ")
        x1 = column.left + column.Width() / 2;
    const SheetSpan span = sheetSpan(job, sheet);
    const float scale = (job.columnBottomY - job.columnTopY) / (span.bottom - span.top);
    const float y1 = (top - span.top) * scale + job.columnTopY;
    const float h = length * scale;
    printer.hatchLayer(x1, y1, x2, y1 + h, type, 0, 0, true, 16777215);
    printer.pdf().DrawRect(x1, y1, x2 - x1, h, 0, 0, SidesAndCornersAll);
}

void printSamples(clsPrinterObject& printer, PrintJob& job, const xml::Element& dataset,
                  std::vector<clsColumn>& columns, int sheet, int option) {
    (void)option;
    SampleSheetPrinter samples(printer, job, columns, sheet);
    if (!samples.hasDepthRange())
        return; // nothing has a place on the sheet
    samples.drawSamples(dataset);
    samples.drawWaterMarks(dataset);
}

} // namespace vantrel::modPrintLogs
