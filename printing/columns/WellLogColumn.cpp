// The well-completion column of a log sheet: backfill, pipes with their casing, caps and slotted
// sections, the labels along the well in the Remarks column, the well box, the stick-up
// protector and the static well levels. Everything is read from the printed log's
// Well_Completion element, so print-all prints each log with its own well.
#include "printing/columns/ColumnRenderers.h"

#include "core/Strings.h"
#include "core/Vb.h"
#include "core/general.h"
#include "core/modXML.h"
#include "printing/HeaderFields.h"
#include "printing/PrintJob.h"
#include "printing/SheetRanges.h"
#include "printing/surface/clsPrinterObject.h"

#include <algorithm>

namespace vantrel::modPrintLogs {
namespace {

constexpr int kWellLog = 9, kRemarks = 10;

double number(const xml::Element& e, const char* name, const char* defaultValue) {
    const Variant v = modXML::searchForAttribute(e, name, defaultValue);
    return v.isNumber() ? v.toDouble() : vb::val(v.toString());
}

bool isOne(const xml::Element& e, const char* name, const char* defaultValue) {
    const Variant v = modXML::searchForAttribute(e, name, defaultValue);
    return v.isNumber() && v.toDouble() == 1;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

struct Pipe {
    xml::Element node;
    float top = 0, bottom = 0, left = 0, right = 0;
};

} // namespace

void printWellLog(clsPrinterObject& printer, PrintJob& job, const xml::Element& dataset,
                  std::vector<clsColumn>& columns, int sheet, float /*logOffset*/) {
    general::ErrorSteps steps("Vantrel.modPrintLogs.printWellLog", job.errors);
    const double factor = job.units.depthFactor;
    PdfWriter& pdf = printer.pdf();

    xml::Element well = modXML::getWellCompletionNode(dataset);
    xml::Document emptyDoc;
    if (!well) {
        emptyDoc.loadString("<Well_Completion/>");
        well = emptyDoc.root();
    }
    std::vector<Pipe> pipes;
    for (int i = 1; i <= 5; ++i) {
        xml::Element p = modXML::returnChild(well, "Pipe" + std::to_string(i));
        if (p && isOne(p, "Enabled", "0"))
            pipes.push_back({p});
    }
    const int n = static_cast<int>(pipes.size());
    const clsColumn* remarks = nullptr;
    for (const clsColumn& c : columns)
        if (c.columnType == kRemarks)
            remarks = &c;
    if (!remarks && !columns.empty())
        remarks = &columns.front();

    const float top = job.sheetTopDepth(sheet), bottom = job.sheetBottomDepth(sheet);
    job.columnBottomY = job.columnTopY + job.columnLength;
    auto y = [&](double depth) { return job.depthToY(static_cast<float>(depth), sheet); };
    auto overlaps = [&](double t, double b) { return t < bottom && b > top; };

    const std::string elevationText = modXML::getHeaderValue(dataset, 17, "");
    for (int i = 0; i < n; ++i) {
        steps(10 + i, [&] {
            const std::string casing =
                modXML::searchForAttribute(well, "txtCasing" + std::to_string(i), "").toString();
            const std::string stickup =
                modXML::searchForAttribute(
                    well, i == 0 ? "txtStickup" : "txtStickup" + std::to_string(i + 1), "")
                    .toString();
            double t = 0;
            if (!casing.empty()) {
                const double surface =
                    elevationText.empty() ? 0 : general::parsenumber(elevationText);
                t = surface - vb::val(casing);
            } else if (!stickup.empty()) {
                t = -vb::val(stickup);
            }
            pipes[static_cast<size_t>(i)].top = static_cast<float>(t * factor);
            pipes[static_cast<size_t>(i)].bottom = static_cast<float>(
                number(pipes[static_cast<size_t>(i)].node, "Depth", "0") * factor);
        });
    }
    const bool doubleCasing = isOne(well, "chkDoubleCasing", "0");

    for (const clsColumn& col : columns) {
        if (col.columnType != kWellLog)
            continue;
        const float W = col.Width(), left = col.left, right = col.right, centre = col.center();
        float pw = col.pipeWidth;
        if (pw > 1)
            pw = W * pw / 100;
        else if (pw == 0)
            pw = 0.15f;
        float g = pw / 2;
        if (n > 0 && n * pw + (n - 1) * g > W) {
            pw = W / (1.5f * static_cast<float>(n));
            g = pw / 2;
        }
        // With no pipe installed one placeholder keeps pipe 1's place for pumps and leaders.
        std::vector<Pipe> slots = pipes;
        if (slots.empty())
            slots.push_back({});
        const int count = std::max(n, 1);
        for (int i = 0; i < count; ++i) {
            Pipe& p = slots[static_cast<size_t>(i)];
            if (doubleCasing) {
                p.left = i == 0 ? centre - pw / 2 : left + g;
                p.right = i == 0 ? centre + pw / 2 : right - g;
            } else {
                p.left = left + W / 2 - (n * pw + (n - 1) * g) / 2 + i * (pw + g);
                p.right = p.left + pw;
            }
        }

        // Backfill.
        for (xml::Element b = well.firstChild("Backfill"); b; b = b.nextSibling()) {
            if (b.tag() != "Backfill")
                continue;
            steps(30, [&] {
                const double t = number(b, "Top", "0") * factor,
                             bt = number(b, "Bottom", "0") * factor;
                if (!overlaps(t, bt))
                    return;
                printer.hatchLayer(left, y(std::max<double>(t, top)), right,
                                   y(std::min<double>(bt, bottom)),
                                   modXML::searchForAttribute(b, "Backfill", "").toString(), 0, 0,
                                   false, 16777215);
            });
        }

        // Pipes, the last first, so that an outer casing lies under the inner pipe.
        pdf.SetColorFill("white");
        for (int i = n - 1; i >= 0; --i) {
            const Pipe& p = slots[static_cast<size_t>(i)];
            steps(40, [&] {
                pdf.SetColorFill("white");
                if (!overlaps(p.top, p.bottom))
                    return;
                // Above the sheet's top depth nothing is drawn: above the ground that is the
                // column's title band and the header block, which a Log Offset makes room for.
                const float upper = std::max(p.top, top);
                const float lower = std::min(p.bottom, bottom);
                const float y1 = y(upper), y2 = y(lower);
                pdf.SetColorLine("white");
                pdf.DrawRect(p.left, y1, p.right - p.left, y2 - y1, 4, 0, SidesAndCornersAll);
                // The last pipe is the outer casing; with one pipe alone that is the pipe
                // itself, which then shows the casing's hatch as well.
                if (i == n - 1 && doubleCasing)
                    printer.hatch(p.left, y1, p.right, y2, 512, Variant("black"), "xhatch_thin");
                pdf.SetColorLine("black");
                pdf.SetLineWidth(0.006f);
                pdf.DrawLine(p.left, y1, p.left, y2, 0);
                pdf.DrawLine(p.right, y1, p.right, y2, 0);
                pdf.SetLineWidth(0.001f);
                if (lower == p.bottom && isOne(p.node, "EndCap", "1"))
                    pdf.DrawLine(p.left, y2, p.right, y2, 0);
                pdf.SetColorFill("white");
            });
            for (xml::Element s = p.node.firstChild("SlottedSections"); s; s = s.nextSibling()) {
                if (s.tag() != "SlottedSections")
                    continue;
                steps(41, [&] {
                    const double t = number(s, "Top", "0") * factor,
                                 bt = number(s, "Bottom", "0") * factor;
                    if (!overlaps(t, bt))
                        return;
                    printer.hatch(p.left, y(std::max<double>(t, top)), p.right,
                                  y(std::min<double>(bt, bottom)), 512, Variant("black"),
                                  "horizontal_thin");
                });
            }
        }

        // Labels in the Remarks column.
        int k = 0;
        for (xml::Element l = well.firstChild("Labels"); l && remarks; l = l.nextSibling()) {
            if (l.tag() != "Labels")
                continue;
            const int position = k++;
            steps(50, [&] {
                std::string text = modXML::searchForAttribute(l, "Label", "").toString();
                if (position < 2 && Strings::contains(text, "TOC"))
                    text = convertUnitWords(
                        text, {{job.units.unitLengthAbbrev, job.units.outUnitLengthAbbrev,
                                job.units.depthFactor}});
                const double depth = number(l, "Depth", "0") * factor;
                const std::string pointsTo =
                    modXML::searchForAttribute(l, "PointsTo", "No Arrow").toString();
                const Variant sizeText =
                    modXML::searchForAttribute(l, "FontSizeOverride", "Default");
                const bool inSheet = depth >= top && depth < bottom;
                if (!inSheet && !(sheet == 1 && depth < bottom))
                    return;
                // A label above the sheet's top depth (a top of casing) stands at the column top.
                const float ly = y(std::max<double>(depth, top));
                const float c = depth > top ? 1.0f : 0.0f;
                const float size = sizeText.isNumber() ? static_cast<float>(sizeText.toDouble())
                                                       : remarks->defaultFontSize;
                const float rl = remarks->left, rw = remarks->Width();
                const Pipe& first = slots.front();
                if (startsWith(text, "[pump")) {
                    const size_t skip =
                        startsWith(text, "[pump2") || startsWith(text, "[pump1") ? 6 : 5;
                    const size_t close = text.find(']', skip);
                    const double given = vb::val(text.substr(
                        skip, close == std::string::npos ? std::string::npos : close - skip));
                    const float length = given > 0 ? static_cast<float>(given) : 0.1f;
                    const float pumpBottom = std::min(ly + length, job.columnBottomY);
                    pdf.SetColorFill("black");
                    pdf.DrawRect(first.left, ly, pw, pumpBottom - ly, 6, 0, SidesAndCornersAll);
                    pdf.SetColorFill("white");
                    text = close == std::string::npos ? std::string() : text.substr(close + 1);
                    pdf.SetFontSize(size);
                    printer.drawBox(pdf, rl + 0.05f, ly, rw - 0.1f, pumpBottom - ly, text,
                                    AlignLeft | AlignTop);
                    pdf.SetFontSize(job.logFontSize);
                    text.clear();
                }
                pdf.SetFontSize(size);
                if (startsWith(text, "[water0]") || startsWith(text, "[water1]")) {
                    const bool filled = text[6] == '1';
                    const std::string mark = text.substr(8);
                    if (remarks->left < left)
                        printer.drawwater(remarks->right - 0.05f, ly, mark, true, filled, 0.15f,
                                          true, 0.15f, 0.05f);
                    else
                        printer.drawwater(rl + 0.05f, ly, mark, false, filled, 0.15f, true, 0.15f,
                                          0.05f);
                } else if (!text.empty()) {
                    const float h = pdf.TextHeight();
                    const float ty = ly - c * h / 2;
                    printer.drawBox(pdf, rl + 0.05f, ty, rw - 0.1f, job.columnBottomY - ty, text,
                                    AlignLeft | AlignTop);
                }
                pdf.SetFontSize(job.logFontSize);
                const Pipe& last = slots.back();
                float tip = rl + 0.025f;
                if (pointsTo == "Left Pipe" || pointsTo == "Pipe 1")
                    tip = doubleCasing ? centre : first.left + pw / 2;
                else if (pointsTo == "Right Pipe" || pointsTo == "Pipe 2")
                    tip = doubleCasing ? right - pw / 2 : last.left + pw / 2;
                else if (pointsTo == "Left Fill")
                    tip = left + W / 6;
                else if (pointsTo == "Center")
                    tip = left + W / 2;
                else if (pointsTo == "Right Fill")
                    tip = right - W / 6;
                else if (pointsTo == "Right Edge")
                    tip = right;
                if (!pointsTo.empty() && Strings::lower(pointsTo) != "no arrow")
                    printer.drawpointer(rl + 0.025f, ly, tip, ly, 0.05f);
            });
        }

        if (sheet == 1 && n > 0 && isOne(pipes.front().node, "WellBox", "0")) {
            steps(60, [&] {
                const Pipe& first = slots.front();
                const Pipe& last = slots[static_cast<size_t>(n - 1)];
                const float boxTop =
                    std::max(std::min({first.top - 0.25f, last.top - 0.25f, 0.0f}), top);
                const float yTop = y(boxTop), yBottom = y(1.5);
                float bl = std::min(first.left, last.left) - g / 2;
                float br = std::max(first.right, last.right) + g / 2;
                if (doubleCasing) {
                    // Around the outer casing, which spans the column less one gap.
                    bl = std::min(first.left, last.left) - 0.01f;
                    br = std::max(first.right, last.right) + 0.01f;
                }
                pdf.SetLineWidth(0.02f);
                const double pts[] = {bl, yBottom, bl, yTop, br, yTop, br, yBottom};
                pdf.DrawPolyline(pts, 0);
                pdf.SetLineWidth(0.001f);
            });
        }

        const double protector = number(well, "txtStickupProtector", "0");
        if (sheet == 1 && protector != 0) {
            steps(70, [&] {
                const double h = protector * factor;
                if (top >= 0)
                    return; // the sheet starts at or below the ground
                const float yTop = y(std::max<double>(-h, top)) + 0.01f, yBottom = y(0);
                const float pl = left + 0.035f, pr = right - 0.035f, t = W / 10;
                printer.hatch(pl, yBottom, pl + t, yTop, 512, Variant("black"), "downleft_thick");
                printer.hatch(pr - t, yBottom, pr, yTop, 512, Variant("black"), "downleft_thick");
            });
        }

        if (n > 0) {
            steps(80, [&] {
                const auto water = general::parsewater(modXML::getHeaderValue(dataset, 8, ""));
                if (!(water[0].isNumber() && water[0].toDouble() == 6))
                    return;
                for (int e = 1; e <= 2; ++e) {
                    const Variant& v = water[static_cast<size_t>(e)];
                    const std::string t = v.toString();
                    if (!vb::isNumeric(t))
                        continue;
                    const double d = vb::cdbl(t) * factor;
                    if (d < top || d > bottom)
                        continue;
                    printer.drawwater(slots.front().left, y(d), {}, false, e == 2, -pw, false,
                                      0.15f, 0.05f);
                }
            });
        }
    }
}

} // namespace vantrel::modPrintLogs
