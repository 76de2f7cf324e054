#include "printing/columns/ColumnFrames.h"

#include "core/Strings.h"
#include "core/Vb.h"
#include "printing/PrintJob.h"
#include "printing/columns/clsColumn.h"
#include "printing/surface/clsPrinterObject.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace vantrel::modPrintLogs {
namespace {

bool isKind(int code, ColumnKind kind) {
    return code == static_cast<int>(kind);
}

bool isElevationColumn(int kind) {
    return isKind(kind, ColumnKind::Elevation) || isKind(kind, ColumnKind::Elevation2);
}

bool isScaleColumn(int kind) {
    return isKind(kind, ColumnKind::Depth) || isKind(kind, ColumnKind::Depth2) ||
           isElevationColumn(kind);
}

// The first blank-separated word that begins with a number, as that number: "102.5 ft MSL"
// is 102.5 and "0" is sea level; nothing when no word is a number.
std::optional<double> firstNumber(std::string_view text) {
    for (const std::string& word : Strings::split(Strings::trim(text), " ")) {
        if (word.empty())
            continue;
        const unsigned char c = static_cast<unsigned char>(word[0]);
        const bool starts = std::isdigit(c) ||
                            ((c == '-' || c == '+' || c == '.') && word.size() > 1 &&
                             (std::isdigit(static_cast<unsigned char>(word[1])) || word[1] == '.'));
        if (starts)
            return vb::val(word);
    }
    return std::nullopt;
}

// The column's side lines and its top and foot rules, each at its own line width, the line width
// `w0` restored after each.
void drawFrameLines(clsPrinterObject& printer, const clsColumn& column, float top, float bottom,
                    float w0, general::ErrorSteps& steps) {
    const float left = column.left, right = column.right;
    auto line = [&](float width, float x1, float y1, float x2, float y2) {
        printer.pdf().SetLineWidth(width);
        printer.DrawLine(x1, y1, x2, y2);
        printer.pdf().SetLineWidth(w0);
    };
    if (column.drawLeft)
        steps(4, [&] { line(column.defaultLineWidthL, left, top, left, bottom); });
    if (column.drawRight)
        steps(4, [&] { line(column.defaultLineWidthR, right, top, right, bottom); });
    if (column.drawTop)
        steps(4, [&] {
            line(column.defaultLineWidthT, left, top, right, top);
            line(column.defaultLineWidthT, left, bottom, right, bottom);
        });
}

// The scale number `value` at the level y, beside ticks of length t, on the sides that show
// numbers.
void drawScaleNumber(clsPrinterObject& printer, const clsColumn& column, long value, float y,
                     float t, float top, float bottom) {
    const float left = column.left, right = column.right;
    PdfWriter& pdf = printer.pdf();
    const std::string label = std::to_string(value);
    const float s = pdf.TextLength(" ");
    const float h = pdf.TextHeight();
    // A number at either end of the column stands inside it, clear of the rule across its top
    // or foot, rather than centred on that rule.
    const float gap = column.drawTop ? 0.02f : 0.0f;
    const float y1 = std::max(top + gap, std::min(y - h / 2, bottom - gap - h));
    // The numbers print in the face the page has (the column title's, bold or not): they are
    // measured in it too, so that they fit beside the ticks as drawn.
    // A tick reaching in from the other edge ends the number's room.
    const int style = column.titleFontBold ? 1 : 0;
    const float leftEnd = left + (column.drawLeftTicksRight ? t : 0);
    const float rightEnd = right - (column.drawRightTicksLeft ? t : 0);
    if (column.drawLeftLabels)
        printer.fitText(left + t + s, y1, rightEnd, y1 + h, label, "Arial", column.defaultFontSize,
                        style, AlignLeft | AlignMiddle, 0);
    if (column.drawRightLabels)
        printer.fitText(leftEnd, y1, right - t - s, y1 + h, label, "Arial", column.defaultFontSize,
                        style, AlignRight | AlignMiddle, 0);
}

// The ticks of length t at the level y on the sides the column draws them, and its grid line.
void drawTicks(clsPrinterObject& printer, const clsColumn& column, float y, float t) {
    const float left = column.left, right = column.right;
    if (column.drawLeftTicksLeft)
        printer.DrawLine(left, y, left - t, y);
    if (column.drawLeftTicksRight)
        printer.DrawLine(left, y, left + t, y);
    if (column.drawRightTicksLeft)
        printer.DrawLine(right, y, right - t, y);
    if (column.drawRightTicksRight)
        printer.DrawLine(right, y, right + t, y);
    if (column.drawGridLines)
        printer.DrawLine(left, y, right, y);
}

// The frame and scale of a log sheet: the sheet's depths, or for an elevation column the
// elevations from the log's surface elevation (ticks on the sheet's whole units, without
// numbers, when the log has none).
void drawSheetScale(clsPrinterObject& printer, PrintJob& job, const clsColumn& column,
                    float columnTop, float columnLength, int sheet) {
    const float d0 = job.sheetTopDepth(sheet), d1 = job.sheetBottomDepth(sheet);
    double from = d0, to = d1;
    bool labels = true;
    if (isElevationColumn(column.columnType)) {
        if (const std::optional<double> top = elevationAtTop(job, d0)) {
            from = *top;
            to = *top - (d1 - d0);
        } else {
            labels = false;
            to = d0 - (d1 - d0);
        }
    }
    base_drawcolumn_new(printer, job, column, columnTop, columnLength, from, to, labels);
}

// The title in the band between sectionTop and columnTop: read across and set on the band's foot
// (clear of the sides, but for a scale column), or turned to read upwards.
void drawColumnTitle(clsPrinterObject& printer, const clsColumn& column, const std::string& title,
                     float columnTop, float sectionTop) {
    const float band = std::fabs(sectionTop - columnTop);
    const float angle = column.rotateText ? 90.0f : 0.0f;
    float x = column.left, y = sectionTop;
    float width = column.rotateText ? band : column.Width();
    float height = column.rotateText ? column.Width() : band;
    int flags = 0;
    if (!column.rotateText) {
        if (!isScaleColumn(column.columnType)) {
            x += 0.025f;
            width -= 0.1f;
        }
        height -= 0.1f;
        flags = AlignBottom | AlignCenter;
    } else {
        // Read upwards from 0.05 in above the column top, the title has the band less 0.1 in, so
        // that a long one wraps inside its band instead of running over the section above
        // (scale columns too, like every other column), and a line as long as its box stays as
        // clear of the band's top rule as of the column's.
        y = columnTop - 0.05f;
        width -= 0.1f;
        flags = AlignMiddle;
    }
    PdfWriter& pdf = printer.pdf();
    // A word longer than the box would run past its end (over the section above, for a rotated
    // title): the title is set smaller until each word fits.
    clsPrinterObject::shrinkWordsToWidth(pdf, title, width, column.titleFontSize);
    pdf.BeginSpace(x, y, 1, 1, angle);
    printer.drawTaggedBox(0, 0, width, height, title, flags);
    pdf.EndSpace();
}

} // namespace

std::optional<double> elevationAtTop(const PrintJob& job, float sheetTopDepth) {
    const std::optional<double> surface =
        firstNumber(job.context.headerText(job.surfaceElevationField));
    if (!surface)
        return std::nullopt;
    // The exact elevation of the sheet's top: the scale's whole values then stand where those
    // elevations are, not up to half a unit away.
    return static_cast<float>(*surface * job.units.depthFactor - sheetTopDepth);
}

void printusingtemplate_column_new(clsPrinterObject& printer, PrintJob& job,
                                   const clsColumn& column, float columnTop, float sectionTop,
                                   float columnLength, int sheet) {
    general::ErrorSteps steps("Vantrel.modPrintLogs.printusingtemplate_column_new", job.errors);
    job.columnTopY = columnTop;
    auto titleFont = [&] {
        printer.pdf().SetFont("arial", column.titleFontSize, column.titleFontBold ? 1 : 0, 0);
    };
    steps(2, titleFont);
    // An empty title still lays out a box, holding one blank.
    const std::string& given = column.title(job.units.metricOutput());
    const std::string title = given.empty() ? std::string(1, ' ') : given;
    steps(6, [&] {
        if (sheet > 0) // the key page shows the titles only
            drawSheetScale(printer, job, column, columnTop, columnLength, sheet);
    });
    steps(7, [&] {
        titleFont();
        drawColumnTitle(printer, column, title, columnTop, sectionTop);
    });
    // The title font stays selected for what follows on the sheet, at its own size.
    steps(8, titleFont);
}

void base_drawcolumn_new(clsPrinterObject& printer, PrintJob& job, const clsColumn& column,
                         float top, float length, double fromValue, double toValue,
                         bool drawLabels) {
    general::ErrorSteps steps("Vantrel.modPrintLogs.base_drawcolumn_new", job.errors);
    float w0 = 0;
    steps(1, [&] { w0 = printer.pdf().GetLineWidth(); });
    if (!column.drawLeft && !column.drawRight)
        return;
    const float bottom = top + length;
    drawFrameLines(printer, column, top, bottom, w0, steps);
    if (toValue != fromValue) {
        const float scale = static_cast<float>((bottom - top) / (toValue - fromValue));
        const int step = toValue > fromValue ? 1 : -1;
        // The whole values of the range, its ends included when they are whole.
        const double first = step > 0 ? std::ceil(fromValue - 1e-6) : std::floor(fromValue + 1e-6);
        const double last = step > 0 ? std::floor(toValue + 1e-6) : std::ceil(toValue - 1e-6);
        const long count = static_cast<long>(std::llround((last - first) * step)) + 1;
        for (long n = 0; n < count; ++n) {
            const long i = static_cast<long>(std::llround(first)) + n * step;
            steps(6, [&] {
                const float y =
                    top + static_cast<float>(static_cast<double>(i) - fromValue) * scale;
                // A long tick, and the number, at every multiple of 5.
                const float t = std::labs(i) % 5 == 0 ? 0.1f : 0.05f;
                if (std::labs(i) % 5 == 0 && drawLabels &&
                    (column.drawLeftLabels || column.drawRightLabels))
                    drawScaleNumber(printer, column, i, y, t, top, bottom);
                drawTicks(printer, column, y, t);
            });
        }
    }
    steps(7, [&] { printer.pdf().SetFont("arial", job.logFontSize, 0, 0); });
}

} // namespace vantrel::modPrintLogs
