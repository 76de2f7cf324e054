/*
 * Turns a log's XML Dataset into plain rows and answers which of them a sheet has to draw. The
 * accessors in `logrows` at the end are the way in: they pick the job's kept rows or the caller's
 * `local` ones and run the readers on first use. Layers, samples and pictures are then indexed,
 * and `onSheet` searches those sorted indexes, so `index()` must run after the rows are filled and
 * again after any change to them. Searches work by depth but hand back row numbers in document
 * order. A failed read is stored as an exception beside the rows, for the drawing code to tell.
 */
#include "printing/LogRows.h"

#include "core/Vb.h"
#include "core/general.h"
#include "core/modXML.h"
#include "printing/PrintJob.h"
#include "printing/columns/ColumnRenderers.h"
#include "symbols/HatchType.h"

#include <algorithm>
#include <cmath>

namespace vantrel {
namespace {

// The colour number for a layer without a ColorOverride; being a number, it passes the colour test
// in `readLayers`.
constexpr double kDrawnWhite = 16777215;

// A row's depth that is no number (NaN) lies on no sheet: it is kept out of the searches.
template <class Depth>
std::vector<std::pair<Depth, size_t>> sortedByDepth(size_t count, auto depthOf) {
    // Pairs each depth with its row number, so the rows themselves never move. A NaN must stay out
    // because it compares false with everything, which would break the ordering that std::sort and
    // the binary searches rely on.
    std::vector<std::pair<Depth, size_t>> sorted;
    sorted.reserve(count);
    for (size_t i = 0; i < count; ++i)
        if (const Depth d = depthOf(i); !std::isnan(d))
            sorted.emplace_back(d, i);
    // Pairs compare by depth, then by row number, so rows at the same depth keep their document
    // order.
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// "Below" means deeper. For depths 0, 5, 5, 9 a search for 5 gives the first 5, a search for 6
// gives 9 and a search for 10 gives the end.
template <class Depth>
auto firstAtOrBelow(const std::vector<std::pair<Depth, size_t>>& s, Depth d) {
    return std::lower_bound(s.begin(), s.end(), d,
                            [](const auto& row, Depth value) { return row.first < value; });
}

template <class Depth> auto firstBelow(const std::vector<std::pair<Depth, size_t>>& s, Depth d) {
    return std::upper_bound(s.begin(), s.end(), d,
                            [](Depth value, const auto& row) { return value < row.first; });
}

// True when one of the parts occurs anywhere in the text, with case counting, so a longer type
// name that merely contains "Minor" matches too.
bool hasAny(std::string_view text, std::initializer_list<std::string_view> parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](std::string_view p) { return text.find(p) != std::string_view::npos; });
}

// Text that is no number goes through `vb::val` instead of being reported: pictures have no list
// of bad values as layers and samples do.
double attributeNumber(const xml::Element& e, const char* name, const char* defaultValue) {
    const Variant v = modXML::searchForAttribute(e, name, defaultValue);
    return v.isNumber() ? v.toDouble() : vb::val(v.toString());
}

// The children of one tag, in document order.
template <class Visit> void eachChild(const xml::Element& parent, const char* tag, Visit visit) {
    // A null parent gives no visits, so callers can pass the result of `returnChild` unchecked.
    // `nextSibling()` also walks over elements of other tags, hence the second test of the tag.
    for (xml::Element e = parent ? parent.firstChild(tag) : xml::Element(); e; e = e.nextSibling())
        if (e.tag() == tag)
            visit(e);
}

// --- layers ----------------------------------------------------------------------------------

// A layer's colour as its number, in every form the layer editor and the symbol drawing read
// ("#00FF00", "&H00FF00&", "green" as well as 65280); a text that gives no colour as it is.
Variant layerColor(const Variant& color) {
    if (printedNumber(color))
        return color;
    if (const std::optional<long> number = symbols::layerColorNumber(color.toString()))
        return Variant(static_cast<double>(*number));
    // Handing back the text unchanged lets the caller's number test fail and its message quote
    // what was typed.
    return color;
}

// A layer whose Top or Bottom is no number, or whose ColorOverride gives no colour, is left out,
// and the job lists it with the value, so that one mistyped row costs that row only.
std::vector<LayerRow> readLayers(PrintJob& job, const xml::Element& soil, double depthFactor) {
    std::vector<LayerRow> layers;
    // Counts the rejected rows too, so the number in the message is the place in the log, not the
    // index in `layers`. If the second of three layers is bad, the message says layer 2 and the
    // third layer gets index 1.
    size_t row = 0;
    eachChild(soil, "Data", [&](const xml::Element& d) {
        ++row;
        std::string bad;
        // Only the first bad value is kept for the message. A bad depth reads as 0, which is never
        // drawn because the whole row is dropped further down.
        const auto depth = [&](const char* name) {
            const Variant v = modXML::searchForAttribute(d, name, "0");
            const std::optional<double> n = printedNumber(v);
            if (!n && bad.empty())
                bad = std::string("its ") + name + " \"" + v.toString() + "\" is not a number";
            return static_cast<float>(n.value_or(0) * depthFactor);
        };
        LayerRow l;
        l.top = depth("Top");
        l.type = modXML::searchForAttribute(d, "Type", "None").toString();
        l.bracketBottom = depth("Bottom");
        l.soilType = modXML::searchForAttribute(d, "Soil_Type", "").toString();
        l.consistency = modXML::searchForAttribute(d, "Consistency", "").toString();
        l.description = modXML::searchForAttribute(d, "Description", "").toString();
        l.fontSize = modXML::searchForAttribute(d, "FontSize", "Default");
        l.color = layerColor(modXML::searchForAttribute(d, "ColorOverride", kDrawnWhite));
        if (!printedNumber(l.color) && bad.empty())
            bad = "its colour \"" + l.color.toString() + "\" is not a colour";
        // The return ends this visit only; the next layer is still read.
        if (!bad.empty()) {
            job.leaveOut("layer " + std::to_string(row) + " is left out: " + bad);
            return;
        }
        layers.push_back(std::move(l));
    });
    return layers;
}

// --- samples ---------------------------------------------------------------------------------

// One sample in output units; `bad` names the first value that is no number (Top, Length,
// Offset), which leaves the sample out of the print.
void readSample(const xml::Element& d, const PrintUnits& u, SampleRow& s) {
    using modXML::searchForAttribute;
    // Notes the first value that is no number, in reading order: Top, Length, Offset.
    const auto number = [&](const char* name, const char* fallback, const Variant& v) {
        const std::optional<double> n = printedNumber(v);
        if (!n && s.bad.empty())
            s.bad = std::string("its ") + name + " \"" + v.toString() + "\" is not a number";
        // The fallback lets the rest of the fields be read; a sample with `bad` set is not
        // `printed()`, so `index()` keeps it off the sheets.
        return n.value_or(vb::val(fallback));
    };
    const auto read = [&](const char* name, const char* fallback) {
        return number(name, fallback, searchForAttribute(d, name, fallback));
    };
    // The value as entered is kept beside the converted depth.
    s.topStored = searchForAttribute(d, "Top", "0");
    s.top = static_cast<float>(number("Top", "0", s.topStored) * u.depthFactor);
    s.type = searchForAttribute(d, "Type", "None").toString();
    // The default covers a missing attribute; this covers one that is present but empty.
    if (s.type.empty())
        s.type = "None";
    s.id = searchForAttribute(d, "Number", "").toString();
    // Lengths are held in sub-units, so the converted length is divided down to the depth unit and
    // can be added to `top`. With a factor of 1 and 12 sub-units per unit, a Length of 18 becomes
    // 1.5.
    s.length = static_cast<float>(read("Length", "0.001") * u.lengthFactor / u.outSubUnitsPerUnit);
    s.blows = searchForAttribute(d, "Blows", "").toString();
    s.consistency = searchForAttribute(d, "Consistency", "").toString();
    // Lab1 to Lab7 go to `lab[0]` to `lab[6]`.
    for (int k = 0; k < 7; ++k)
        s.lab[static_cast<size_t>(k)] =
            searchForAttribute(d, "Lab" + std::to_string(k + 1), "").toString();
    s.remarks = searchForAttribute(d, "Remarks", "").toString();
    s.style = searchForAttribute(d, "Style", "Normal").toString();
    s.offset = static_cast<float>(read("Offset", "0") * u.depthFactor);
    s.fontSize = searchForAttribute(d, "FontSize", "Default");
}

SampleRows readSamples(const PrintJob& job, const xml::Element& dataset) {
    SampleRows samples;
    eachChild(modXML::returnChild(dataset, "Samples"), "Data", [&](const xml::Element& d) {
        // The row is added before it is read, so a sample that fails still takes its place and the
        // positions of those after it stay true.
        SampleRow& s = samples.rows.emplace_back();
        s.position = samples.rows.size();
        try {
            readSample(d, job.units, s);
        } catch (...) {
            s.failure = std::current_exception();
        }
    });
    samples.index();
    return samples;
}

// --- pictures --------------------------------------------------------------------------------

PictureRows readPictures(const PrintJob& job, const xml::Element& dataset) {
    PictureRows pictures;
    const double factor = job.units.depthFactor;
    eachChild(modXML::returnChild(dataset, "Images"), "Data", [&](const xml::Element& image) {
        PictureRow& p = pictures.rows.emplace_back();
        // Depths and texts are read under separate handlers: a picture whose texts fail still has
        // a known depth and is told on its own sheet, while one without a depth belongs to no
        // particular sheet.
        try {
            // Top and Height are entered in the input depth unit, as every other
            // depth of the log.
            p.depth = attributeNumber(image, "Top", "0") * factor;
            p.height = attributeNumber(image, "Height", "0") * factor;
        } catch (...) {
            p.depthFailure = std::current_exception();
        }
        try {
            p.column =
                modXML::searchForAttribute(image, "Column", "Material Description").toString();
            p.filename = modXML::searchForAttribute(image, "Filename", "").toString();
            p.justify = modXML::searchForAttribute(image, "Justify", "Center").toString();
        } catch (...) {
            p.failure = std::current_exception();
        }
    });
    pictures.index();
    return pictures;
}

} // namespace

// --- searches --------------------------------------------------------------------------------

void LayerRows::index() {
    byTop_ = sortedByDepth<float>(rows.size(), [&](size_t i) { return rows[i].top; });
    boundariesByTop_.clear();
    for (const auto& [top, i] : byTop_) {
        const std::string& t = rows[i].type;
        // The first layer kept counts as a boundary whatever its type says, so there is something
        // to continue from. An empty type is treated as "None".
        const std::string type = i == 0 ? std::string("Known") : t.empty() ? "None" : t;
        if (!hasAny(type, {"Bracket", "Minor", "None"}))
            boundariesByTop_.emplace_back(top, i);
    }
    thin_.clear();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].type.find("Bracket") != std::string::npos)
            thin_.push_back(i);
    // Entry k answers for the first k boundaries by top, so there is one entry more than
    // boundaries, and the row count stands for "none". Three boundaries by top with row numbers 0,
    // 2, 1 give 3, 0, 2, 2.
    lastBoundary_.assign(1, rows.size());
    for (const auto& [top, i] : boundariesByTop_) {
        const size_t before = lastBoundary_.back();
        // The "none" mark is larger than any row number, so it has to be replaced before the
        // maximum is taken.
        lastBoundary_.push_back(before == rows.size() ? i : std::max(before, i));
    }
}

size_t LayerRows::continuedLayer(float sheetTop) const {
    const auto at = firstAtOrBelow(byTop_, sheetTop);
    // This looks at layers of all types, so a minor or bracketed layer starting exactly here also
    // means that nothing continues.
    if (at != byTop_.end() && at->first == sheetTop)
        return rows.size();
    // The distance is the number of boundaries strictly above the sheet. With tops 0, 4, 6 for
    // rows 0, 2, 1, a sheet from 5 has two above it and entry 2 gives row 2.
    const auto above = firstAtOrBelow(boundariesByTop_, sheetTop);
    return lastBoundary_[static_cast<size_t>(above - boundariesByTop_.begin())];
}

// Both comparisons are strict: a bracket that starts or ends exactly at `depth` does not cross it.
std::vector<size_t> LayerRows::thinAcross(float depth) const {
    std::vector<size_t> out;
    for (const size_t i : thin_)
        if (rows[i].top < depth && rows[i].bracketBottom > depth)
            out.push_back(i);
    return out;
}

// Both ends are included, so a layer starting exactly at a sheet's bottom is listed for that sheet
// and for the next one.
std::vector<size_t> LayerRows::onSheet(float top, float bottom, size_t continued) const {
    std::vector<size_t> out;
    for (auto it = firstAtOrBelow(byTop_, top); it != byTop_.end() && it->first <= bottom; ++it)
        out.push_back(it->second);
    if (continued < rows.size())
        out.push_back(continued);
    // Back from depth order to document order; the sort also puts a `continued` layer that was
    // already found next to its twin, which `unique` needs to drop it.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Samples that are not printed are given NaN as depth, which makes `sortedByDepth` skip them.
void SampleRows::index() {
    byTop_ = sortedByDepth<float>(
        rows.size(), [&](size_t i) { return rows[i].printed() ? rows[i].top : std::nanf(""); });
    reach_.clear();
    // A running maximum, needed because a long sample may end below later, shorter ones. Samples 0
    // to 10, 2 to 3 and 5 to 6 give 10, 10, 10.
    for (const auto& [top, i] : byTop_) {
        const float foot = top + rows[i].length;
        reach_.push_back(reach_.empty() ? foot : std::fmax(reach_.back(), foot));
    }
}

std::vector<size_t> SampleRows::onSheet(float top, float bottom) const {
    std::vector<size_t> out;
    // Samples starting exactly at `bottom` are left to the next sheet, unlike layers.
    const auto first = firstAtOrBelow(byTop_, top);
    for (auto it = first; it != byTop_.end() && it->first < bottom; ++it)
        out.push_back(it->second);
    // Above the sheet: back while some sample that far up still reaches past its top.
    for (size_t k = static_cast<size_t>(first - byTop_.begin()); k > 0 && reach_[k - 1] > top;
         --k) {
        const size_t i = byTop_[k - 1].second;
        // `reach_` only says that some sample this far up runs past the top, so each one is tested
        // itself. For samples 0 to 10, 2 to 3 and 5 to 6 and a sheet from 8, the walk passes the
        // last two and takes the first. It stops once the deepest foot is no longer past the top,
        // since none further up can be.
        if (rows[i].top + rows[i].length > top)
            out.push_back(i);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A picture with only `failure` set keeps its depth here and is found on its sheet.
void PictureRows::index() {
    byDepth_ = sortedByDepth<double>(
        rows.size(), [&](size_t i) { return rows[i].depthFailure ? std::nan("") : rows[i].depth; });
}

std::vector<size_t> PictureRows::onSheet(float top, float bottom) const {
    std::vector<size_t> out;
    // These are absent from `byDepth_`, so the search below cannot add them twice.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].depthFailure)
            out.push_back(i); // told on every sheet: where it lies is not known
    for (auto it = firstAtOrBelow(byDepth_, static_cast<double>(top));
         it != byDepth_.end() && it->first < bottom; ++it)
        out.push_back(it->second);
    std::sort(out.begin(), out.end());
    return out;
}

// --- reading once per job ----------------------------------------------------------------------

namespace logrows {
namespace {

// The rows kept in the job for its own log; those of any other Dataset read afresh into `local`.
template <class Rows, class Read>
Rows& rowsOf(const PrintJob& job, const xml::Element& dataset, std::optional<Rows>& kept,
             std::optional<Rows>& local, Read read) {
    // The result refers into the job or into `local` and lasts as long as that does. An optional
    // that already holds rows is returned as it is, so a fresh read of another Dataset needs an
    // empty `local`.
    std::optional<Rows>& rows = dataset == job.context.dataset ? kept : local;
    // If `read` throws, nothing is stored and the next call tries again.
    if (!rows)
        rows.emplace(read());
    return *rows;
}

// A header text of the log: the job's (as its window shows it) for its own log.
std::string headerText(const PrintJob& job, const xml::Element& dataset, int index) {
    if (dataset == job.context.dataset)
        return job.context.headerText(index);
    // A text given in the context wins even when it is empty; the Dataset is asked only when there
    // is no entry for the index.
    const auto given = job.context.headerTexts.find(index);
    return given != job.context.headerTexts.end() ? given->second
                                                  : modXML::getHeaderValue(dataset, index, "");
}

} // namespace

LayerRows& layers(PrintJob& job, const xml::Element& dataset, std::optional<LayerRows>& local) {
    return rowsOf(job, dataset, job.rows.layers, local, [&] {
        LayerRows l;
        try {
            l.rows =
                readLayers(job, modXML::returnChild(dataset, "Soil_Layers"), job.units.depthFactor);
        } catch (...) {
            // Leaves no layers at all after a failure, and the stored exception keeps later sheets
            // from reading again.
            l.rows.clear();
            l.failure = std::current_exception();
        }
        // Needed even with no rows: it gives `lastBoundary_` its first entry, which
        // `continuedLayer` reads when no boundary lies above the sheet.
        l.index();
        return l;
    });
}

// Each sample catches its own failure, so one unreadable sample does not cost the others. The
// result can be changed, which lets a caller set `told`.
SampleRows& samples(PrintJob& job, const xml::Element& dataset, std::optional<SampleRows>& local) {
    return rowsOf(job, dataset, job.rows.samples, local, [&] { return readSamples(job, dataset); });
}

const WaterRows& water(PrintJob& job, const xml::Element& dataset,
                       std::optional<WaterRows>& local) {
    return rowsOf(job, dataset, job.rows.water, local, [&] {
        WaterRows w;
        const PrintUnits& u = job.units;
        try {
            w.parsed = general::parsewater(headerText(job, dataset, 8),
                                           {u.unitLength, u.unitLengthAbbrev, u.outUnitLength});
        } catch (...) {
            // The four parsed values stay at their defaults, so `failure` has to be looked at
            // before they are used.
            w.failure = std::current_exception();
        }
        return w;
    });
}

const PictureRows& pictures(PrintJob& job, const xml::Element& dataset,
                            std::optional<PictureRows>& local) {
    return rowsOf(job, dataset, job.rows.pictures, local,
                  [&] { return readPictures(job, dataset); });
}

const WellRows& well(PrintJob& job, const xml::Element& dataset, std::optional<WellRows>& local) {
    return rowsOf(job, dataset, job.rows.well, local,
                  [&] { return modPrintLogs::readWellRows(job, dataset); });
}

} // namespace logrows

} // namespace vantrel
