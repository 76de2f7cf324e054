// The well-completion column of a log sheet: backfill, pipes with their casing, caps and slotted
// sections, the labels along the well in the Remarks column, the well box, the stick-up
// protector and the static well levels. Everything is read from the printed log's
// Well_Completion element (once in the job), so print-all prints each log with its own well.
#include "printing/columns/ColumnRenderers.h"

#include "core/Strings.h"
#include "core/Vb.h"
#include "core/general.h"
#include "core/modXML.h"
#include "printing/HeaderFields.h"
#include "printing/LogRows.h"
#include "printing/PrintJob.h"
#include "printing/SheetRanges.h"
#include "printing/surface/clsPrinterObject.h"

#include <algorithm>
#include <cmath>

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

// The top of pipe i (from 0) in input units: below the surface elevation by its top of
// casing, or above the ground by its stick-up; 0 when neither is given.
double pipeTopDepth(const xml::Element& well, int i, const std::string& elevationText) {
    const std::string casing =
        modXML::searchForAttribute(well, "txtCasing" + std::to_string(i), "").toString();
    const std::string stickup =
        modXML::searchForAttribute(well,
                                   i == 0 ? "txtStickup" : "txtStickup" + std::to_string(i + 1), "")
            .toString();
    if (!casing.empty()) {
        const double surface = elevationText.empty() ? 0 : general::parsenumber(elevationText);
        return surface - vb::val(casing);
    }
    if (!stickup.empty())
        return -vb::val(stickup);
    return 0;
}

struct Pipe {
    const WellPipe* row = nullptr; // none for the placeholder
    float top = 0, bottom = 0, left = 0, right = 0;
};

// Where the pipes stand in one well column: the column's edges, the pipe width and the gap
// between pipes, and each pipe's edges. With no pipe installed one placeholder keeps pipe 1's
// place for pumps and leaders.
struct PipeLayout {
    float W = 0, left = 0, right = 0, centre = 0;
    float pw = 0, g = 0;
    std::vector<Pipe> slots;
};

// Draws the well of one log onto one sheet: what every well column shares (the well element,
// the installed pipes and their depths, the Remarks column, the sheet's depth range) is read
// once, then each well column is drawn through the same steps.
class WellLogPrinter {
public:
    WellLogPrinter(clsPrinterObject& printer, PrintJob& job, const xml::Element& dataset,
                   const std::vector<clsColumn>& columns, int sheet)
        : steps_("Vantrel.modPrintLogs.printWellLog", job.errors), printer_(printer), job_(job),
          pdf_(printer.pdf()), sheet_(sheet), factor_(job.units.depthFactor),
          well_(logrows::well(job, dataset, localWell_)),
          water_(logrows::water(job, dataset, localWater_)) {
        findInstalledPipes();
        findRemarksColumn(columns);
        top_ = job.sheetTopDepth(sheet);
        bottom_ = job.sheetBottomDepth(sheet);
        job.columnBottomY = job.columnTopY + job.columnLength;
        readPipeDepths();
        doubleCasing_ = well_.doubleCasing;
    }

    void printColumn(const clsColumn& column) {
        const PipeLayout layout = layOutPipes(column);
        drawBackfill(layout);
        drawPipes(layout);
        drawLabels(layout);
        if (sheet_ == 1 && n_ > 0 && pipes_.front().row->wellBox)
            steps_(60, [&] { drawWellBox(layout); });
        const double protector = well_.protector;
        if (sheet_ == 1 && protector != 0)
            steps_(70, [&] { drawProtector(layout, protector); });
        if (n_ > 0)
            steps_(80, [&] { drawWellWater(layout); });
    }

private:
    float y(double depth) const { return job_.depthToY(static_cast<float>(depth), sheet_); }
    bool overlaps(double t, double b) const { return t < bottom_ && b > top_; }

    void findInstalledPipes() {
        for (const WellPipe& p : well_.pipes)
            pipes_.push_back({&p});
        n_ = static_cast<int>(pipes_.size());
    }

    // The last Remarks column of the page, or else its first column.
    void findRemarksColumn(const std::vector<clsColumn>& columns) {
        for (const clsColumn& c : columns)
            if (c.columnType == kRemarks)
                remarks_ = &c;
        if (!remarks_ && !columns.empty())
            remarks_ = &columns.front();
    }

    // A pipe whose depths could not be read is told on every sheet and drawn from 0 to 0.
    void readPipeDepths() {
        for (int i = 0; i < n_; ++i) {
            steps_(10 + i, [&] {
                Pipe& pipe = pipes_[static_cast<size_t>(i)];
                if (pipe.row->failure)
                    std::rethrow_exception(pipe.row->failure);
                pipe.top = pipe.row->top;
                pipe.bottom = pipe.row->bottom;
            });
        }
    }

    PipeLayout layOutPipes(const clsColumn& col) const {
        PipeLayout l;
        l.W = col.Width();
        l.left = col.left;
        l.right = col.right;
        l.centre = col.center();
        float pw = col.pipeWidth;
        if (pw > 1)
            pw = l.W * pw / 100;
        else if (pw == 0)
            pw = 0.15f;
        float g = pw / 2;
        const int n = n_;
        if (n > 0 && n * pw + (n - 1) * g > l.W) {
            pw = l.W / (1.5f * static_cast<float>(n));
            g = pw / 2;
        }
        l.pw = pw;
        l.g = g;
        l.slots = pipes_;
        if (l.slots.empty())
            l.slots.push_back({});
        const int count = std::max(n, 1);
        for (int i = 0; i < count; ++i) {
            Pipe& p = l.slots[static_cast<size_t>(i)];
            if (doubleCasing_) {
                p.left = i == 0 ? l.centre - pw / 2 : l.left + g;
                p.right = i == 0 ? l.centre + pw / 2 : l.right - g;
            } else {
                p.left = l.left + l.W / 2 - (n * pw + (n - 1) * g) / 2 + i * (pw + g);
                p.right = p.left + pw;
            }
        }
        return l;
    }

    void drawBackfill(const PipeLayout& l) {
        for (const WellInterval& b : well_.backfill) {
            steps_(30, [&] {
                if (b.failure)
                    std::rethrow_exception(b.failure);
                const double t = b.top, bt = b.bottom;
                if (!overlaps(t, bt))
                    return;
                printer_.hatchLayer(l.left, y(std::max<double>(t, top_)), l.right,
                                    y(std::min<double>(bt, bottom_)), b.material, 0, 0, false,
                                    16777215);
            });
        }
    }

    // The last first, so that an outer casing lies under the inner pipe.
    void drawPipes(const PipeLayout& l) {
        pdf_.SetColorFill("white");
        for (int i = n_ - 1; i >= 0; --i) {
            const Pipe& p = l.slots[static_cast<size_t>(i)];
            steps_(40, [&] { drawPipe(p, i == n_ - 1); });
            drawSlottedSections(p);
        }
    }

    void drawPipe(const Pipe& p, bool last) {
        pdf_.SetColorFill("white");
        if (!overlaps(p.top, p.bottom))
            return;
        // Above the sheet's top depth nothing is drawn: that is the column's title band and the
        // header block. Sheet 1 starts high enough for the riser (the driver's log offset).
        const float upper = std::max(p.top, top_);
        const float lower = std::min(p.bottom, bottom_);
        const float y1 = y(upper), y2 = y(lower);
        pdf_.SetColorLine("white");
        pdf_.DrawRect(p.left, y1, p.right - p.left, y2 - y1, 4, 0, SidesAndCornersAll);
        // The last pipe is the outer casing; with one pipe alone that is the pipe itself, which
        // then shows the casing's hatch as well.
        if (last && doubleCasing_)
            printer_.hatch(p.left, y1, p.right, y2, 512, Variant("black"), "xhatch_thin");
        pdf_.SetColorLine("black");
        pdf_.SetLineWidth(0.006f);
        pdf_.DrawLine(p.left, y1, p.left, y2, 0);
        pdf_.DrawLine(p.right, y1, p.right, y2, 0);
        pdf_.SetLineWidth(0.001f);
        if (lower == p.bottom && p.row->endCap)
            pdf_.DrawLine(p.left, y2, p.right, y2, 0);
        pdf_.SetColorFill("white");
    }

    void drawSlottedSections(const Pipe& p) {
        if (!p.row)
            return;
        for (const WellInterval& s : p.row->slotted) {
            steps_(41, [&] {
                if (s.failure)
                    std::rethrow_exception(s.failure);
                const double t = s.top, bt = s.bottom;
                if (!overlaps(t, bt))
                    return;
                printer_.hatch(p.left, y(std::max<double>(t, top_)), p.right,
                               y(std::min<double>(bt, bottom_)), 512, Variant("black"),
                               "horizontal_thin");
            });
        }
    }

    // Into the Remarks column, tied to the well by their leaders.
    void drawLabels(const PipeLayout& l) {
        if (!remarks_)
            return;
        for (const WellLabelRow& label : well_.labels)
            steps_(50, [&] { drawLabel(l, label); });
    }

    void drawLabel(const PipeLayout& l, const WellLabelRow& label) {
        if (label.failure)
            std::rethrow_exception(label.failure);
        const bool inSheet = label.depth >= top_ && label.depth < bottom_;
        if (!inSheet && !(sheet_ == 1 && label.depth < bottom_))
            return;
        // A label above the sheet's top depth (a top of casing) stands at the column top.
        const float ly = y(std::max<double>(label.depth, top_));
        const float c = label.depth > top_ ? 1.0f : 0.0f;
        const float size = label.sizeText.isNumber() ? static_cast<float>(label.sizeText.toDouble())
                                                     : remarks_->defaultFontSize;
        std::string text = label.text;
        if (startsWith(text, "[pump")) {
            drawPumpMark(l, text, ly, size);
            text.clear();
        }
        pdf_.SetFontSize(size);
        drawLabelText(l, text, ly, c);
        pdf_.SetFontSize(job_.logFontSize);
        drawLeader(l, label.pointsTo, ly);
    }

    // A black bar at pipe 1 as long as the label gives, its text beside it.
    void drawPumpMark(const PipeLayout& l, const std::string& label, float ly, float size) {
        const size_t skip = startsWith(label, "[pump2") || startsWith(label, "[pump1") ? 6 : 5;
        const size_t close = label.find(']', skip);
        const double given = vb::val(
            label.substr(skip, close == std::string::npos ? std::string::npos : close - skip));
        const float length = given > 0 ? static_cast<float>(given) : 0.1f;
        const float pumpBottom = std::min(ly + length, job_.columnBottomY);
        pdf_.SetColorFill("black");
        pdf_.DrawRect(l.slots.front().left, ly, l.pw, pumpBottom - ly, 6, 0, SidesAndCornersAll);
        pdf_.SetColorFill("white");
        const std::string text =
            close == std::string::npos ? std::string() : label.substr(close + 1);
        pdf_.SetFontSize(size);
        printer_.drawBox(pdf_, remarks_->left + 0.05f, ly, remarks_->Width() - 0.1f,
                         pumpBottom - ly, text, AlignLeft | AlignTop);
        pdf_.SetFontSize(job_.logFontSize);
    }

    // A water-level mark on the well's side of the Remarks column, or the text itself, its first
    // line centred on the label's depth.
    void drawLabelText(const PipeLayout& l, const std::string& text, float ly, float c) {
        const float rl = remarks_->left, rw = remarks_->Width();
        if (startsWith(text, "[water0]") || startsWith(text, "[water1]")) {
            const bool filled = text[6] == '1';
            const std::string mark = text.substr(8);
            if (remarks_->left < l.left)
                printer_.drawwater(remarks_->right - 0.05f, ly, mark, true, filled, 0.15f, true,
                                   0.15f, 0.05f);
            else
                printer_.drawwater(rl + 0.05f, ly, mark, false, filled, 0.15f, true, 0.15f, 0.05f);
        } else if (!text.empty()) {
            const float h = pdf_.TextHeight();
            const float ty = ly - c * h / 2;
            printer_.drawBox(pdf_, rl + 0.05f, ty, rw - 0.1f, job_.columnBottomY - ty, text,
                             AlignLeft | AlignTop);
        }
    }

    // Where the leader's arrow points; a target it does not know gives a leader of no length.
    float leaderTip(const PipeLayout& l, const std::string& pointsTo) const {
        const float pw = l.pw;
        if (pointsTo == "Left Pipe" || pointsTo == "Pipe 1")
            return doubleCasing_ ? l.centre : l.slots.front().left + pw / 2;
        if (pointsTo == "Right Pipe" || pointsTo == "Pipe 2")
            return doubleCasing_ ? l.right - pw / 2 : l.slots.back().left + pw / 2;
        if (pointsTo == "Left Fill")
            return l.left + l.W / 6;
        if (pointsTo == "Center")
            return l.left + l.W / 2;
        if (pointsTo == "Right Fill")
            return l.right - l.W / 6;
        if (pointsTo == "Right Edge")
            return l.right;
        return remarks_->left + 0.025f;
    }

    void drawLeader(const PipeLayout& l, const std::string& pointsTo, float ly) {
        const float tip = leaderTip(l, pointsTo);
        if (!pointsTo.empty() && Strings::lower(pointsTo) != "no arrow")
            printer_.drawpointer(remarks_->left + 0.025f, ly, tip, ly, 0.05f);
    }

    // An open box over the pipes' heads, its open side down.
    void drawWellBox(const PipeLayout& l) {
        const Pipe& first = l.slots.front();
        const Pipe& last = l.slots[static_cast<size_t>(n_ - 1)];
        const float boxTop = std::max(std::min({first.top - 0.25f, last.top - 0.25f, 0.0f}), top_);
        const float yTop = y(boxTop), yBottom = y(1.5);
        float bl = std::min(first.left, last.left) - l.g / 2;
        float br = std::max(first.right, last.right) + l.g / 2;
        if (doubleCasing_) {
            // Around the outer casing, which spans the column less one gap.
            bl = std::min(first.left, last.left) - 0.01f;
            br = std::max(first.right, last.right) + 0.01f;
        }
        pdf_.SetLineWidth(0.02f);
        const double pts[] = {bl, yBottom, bl, yTop, br, yTop, br, yBottom};
        pdf_.DrawPolyline(pts, 0);
        pdf_.SetLineWidth(0.001f);
    }

    // Two hatched walls from the ground up to the protector's height.
    void drawProtector(const PipeLayout& l, double protector) {
        const double h = protector * factor_;
        if (top_ >= 0)
            return; // the sheet starts at or below the ground
        const float yTop = y(std::max<double>(-h, top_)) + 0.01f, yBottom = y(0);
        const float pl = l.left + 0.035f, pr = l.right - 0.035f, t = l.W / 10;
        printer_.hatch(pl, yBottom, pl + t, yTop, 512, Variant("black"), "downleft_thick");
        printer_.hatch(pr - t, yBottom, pr, yTop, 512, Variant("black"), "downleft_thick");
    }

    // The levels of a static-well-level reading, at pipe 1.
    void drawWellWater(const PipeLayout& l) {
        if (water_.failure)
            std::rethrow_exception(water_.failure);
        const auto& water = water_.parsed;
        if (!(water[0].isNumber() && water[0].toDouble() == 6))
            return;
        for (int e = 1; e <= 2; ++e) {
            const Variant& v = water[static_cast<size_t>(e)];
            const std::string t = v.toString();
            if (!vb::isNumeric(t))
                continue;
            const double d = vb::cdbl(t) * factor_;
            if (d < top_ || d > bottom_)
                continue;
            printer_.drawwater(l.slots.front().left, y(d), {}, false, e == 2, -l.pw, false, 0.15f,
                               0.05f);
        }
    }

    general::ErrorSteps steps_;
    clsPrinterObject& printer_;
    PrintJob& job_;
    PdfWriter& pdf_;
    const int sheet_;
    const double factor_;
    std::optional<WellRows> localWell_;
    std::optional<WaterRows> localWater_;
    const WellRows& well_;
    const WaterRows& water_;
    std::vector<Pipe> pipes_;
    int n_ = 0;
    const clsColumn* remarks_ = nullptr;
    float top_ = 0, bottom_ = 0;
    bool doubleCasing_ = false;
};

// --- the well read once in the job (LogRows.h) ----------------------------------------------

WellInterval readInterval(const xml::Element& e, double factor, bool backfill) {
    WellInterval w;
    try {
        w.top = number(e, "Top", "0") * factor;
        w.bottom = number(e, "Bottom", "0") * factor;
        if (backfill)
            w.material = modXML::searchForAttribute(e, "Backfill", "").toString();
    } catch (...) {
        w.failure = std::current_exception();
    }
    return w;
}

// The pipes that are installed (Enabled 1), from pipe 1, with their depths in output units.
void readPipes(const PrintJob& job, const xml::Element& dataset, const xml::Element& well,
               WellRows& rows) {
    const double factor = job.units.depthFactor;
    const std::string elevationText = modXML::getHeaderValue(dataset, 17, "");
    for (int n = 1; n <= 5; ++n) {
        const xml::Element p = modXML::returnChild(well, "Pipe" + std::to_string(n));
        if (!p || !isOne(p, "Enabled", "0"))
            continue;
        const int i = static_cast<int>(rows.pipes.size());
        WellPipe& pipe = rows.pipes.emplace_back();
        try {
            pipe.top = static_cast<float>(pipeTopDepth(well, i, elevationText) * factor);
            pipe.bottom = static_cast<float>(number(p, "Depth", "0") * factor);
        } catch (...) {
            pipe.failure = std::current_exception();
        }
        pipe.endCap = isOne(p, "EndCap", "1");
        pipe.wellBox = isOne(p, "WellBox", "0");
        for (xml::Element s = p.firstChild("SlottedSections"); s; s = s.nextSibling())
            if (s.tag() == "SlottedSections")
                pipe.slotted.push_back(readInterval(s, factor, false));
    }
}

// Only the first two labels are tops of casing whose lengths are in the depth unit.
WellLabelRow readLabel(const PrintJob& job, const xml::Element& e, int position) {
    WellLabelRow label;
    try {
        label.text = modXML::searchForAttribute(e, "Label", "").toString();
        if (position < 2 && Strings::contains(label.text, "TOC"))
            label.text = convertUnitWords(label.text,
                                          {{job.units.unitLengthAbbrev,
                                            job.units.outUnitLengthAbbrev, job.units.depthFactor}});
        label.depth = number(e, "Depth", "0") * job.units.depthFactor;
        label.pointsTo = modXML::searchForAttribute(e, "PointsTo", "No Arrow").toString();
        label.sizeText = modXML::searchForAttribute(e, "FontSizeOverride", "Default");
    } catch (...) {
        label.failure = std::current_exception();
    }
    return label;
}

} // namespace

WellRows readWellRows(const PrintJob& job, const xml::Element& dataset) {
    WellRows rows;
    const xml::Element well = modXML::getWellCompletionNode(dataset);
    const Variant offset = modXML::searchForAttribute(well, "OffsetDepth", "0");
    rows.offsetDepth = static_cast<float>(vb::val(offset.toString()) * job.units.depthFactor);
    rows.riseAboveGround = wellRiseAboveGround(job, dataset);
    if (!well)
        return rows;
    readPipes(job, dataset, well, rows);
    const double factor = job.units.depthFactor;
    for (xml::Element b = well.firstChild("Backfill"); b; b = b.nextSibling())
        if (b.tag() == "Backfill")
            rows.backfill.push_back(readInterval(b, factor, true));
    int position = 0;
    for (xml::Element e = well.firstChild("Labels"); e; e = e.nextSibling())
        if (e.tag() == "Labels")
            rows.labels.push_back(readLabel(job, e, position++));
    rows.protector = number(well, "txtStickupProtector", "0");
    rows.doubleCasing = isOne(well, "chkDoubleCasing", "0");
    return rows;
}

void printWellLog(clsPrinterObject& printer, PrintJob& job, const xml::Element& dataset,
                  std::vector<clsColumn>& columns, int sheet) {
    WellLogPrinter well(printer, job, dataset, columns, sheet);
    for (const clsColumn& column : columns)
        if (column.columnType == kWellLog)
            well.printColumn(column);
}

float wellRiseAboveGround(const PrintJob& job, const xml::Element& dataset) {
    const xml::Element well = modXML::getWellCompletionNode(dataset);
    if (!well)
        return 0;
    const double factor = job.units.depthFactor;
    const std::string elevationText = modXML::getHeaderValue(dataset, 17, "");
    double rise = 0;
    // The risers of the installed pipes, and the well box a quarter unit over the first and the
    // last of them (over a well flush with the ground the box stays at the ground line, as
    // before). A value that is no number leaves its part out here; drawing names it.
    std::vector<double> risers;
    bool wellBox = false;
    for (int k = 1; k <= 5; ++k) {
        const xml::Element pipe = modXML::returnChild(well, "Pipe" + std::to_string(k));
        if (!pipe || !isOne(pipe, "Enabled", "0"))
            continue;
        if (risers.empty())
            wellBox = isOne(pipe, "WellBox", "0");
        double riser = 0;
        try {
            riser = -pipeTopDepth(well, static_cast<int>(risers.size()), elevationText) * factor;
        } catch (const std::exception&) {
        }
        risers.push_back(riser);
        rise = std::max(rise, riser);
    }
    if (wellBox && rise > 0)
        rise = std::max(rise, std::max(risers.front(), risers.back()) + 0.25);
    try {
        rise = std::max(rise, number(well, "txtStickupProtector", "0") * factor);
    } catch (const std::exception&) {
    }
    return std::isfinite(rise) ? static_cast<float>(std::min(rise, 1e6)) : 0.0f;
}

} // namespace vantrel::modPrintLogs
