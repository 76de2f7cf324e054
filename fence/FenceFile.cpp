/*
 * Turns the Dataset and Fence elements of a log document into grid rows and page choices, and puts
 * edited ones back into the same tree. readFenceFile yields the rows as shown together with the
 * raw attribute texts; logsToStore later merges both with the edited grid, and storeFence writes
 * the result into the tree without saving it. inPageUnits makes a copy of the rows with lengths in
 * the page's unit. Rows carry no key: they are matched to Dataset elements by position, so their
 * order must stay that of the document throughout.
 */
#include "fence/FenceFile.h"

#include "core/Strings.h"
#include "core/Vb.h"
#include "core/modXML.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace vantrel::fence {

namespace {

// Compared with the Index of the Header's Data entries in elevationValue.
constexpr int elevationField = 17;

// A value read with the attribute rule, as the grid shows it: a number as the number it denotes
// ("0012" shows as 12), any other text unchanged.
std::string shownValue(const xml::Element& element, std::string_view name, const char* fallback) {
    const Variant value = modXML::searchForAttribute(element, name, Variant(fallback));
    if (value.isBool())
        return value.boolValue() ? "true" : "false";
    return value.toString();
}

// A text value under the attribute rule's names but not converted: a project number "0123" or a
// figure "2.10" stays as typed.
std::string textValue(const xml::Element& element, std::string_view name) {
    if (!element)
        return {};
    // Only the value under the exact name is trimmed; the lower-case and upper-case spellings are
    // tried when that leaves nothing, and their values are taken as they stand.
    std::string value = Strings::trim(element.attribute(name));
    if (value.empty())
        value = element.attribute(Strings::lower(name));
    if (value.empty())
        value = element.attribute(Strings::upper(name));
    return value;
}

// A page choice: ticked when it reads as a number other than 0; a text that is no number gives
// the default.
bool pageChoice(const xml::Element& fence, std::string_view name) {
    // A missing attribute counts as ticked: the fallback "1" gives true whether it arrives as a
    // number or as text.
    const Variant value = modXML::searchForAttribute(fence, name, Variant("1"));
    if (value.isNumber())
        return value.number() != 0;
    if (value.isBool())
        return value.boolValue();
    return true;
}

// Whether a word begins with a number ("152.3", "-4", ".5", "98ft").
bool startsWithNumber(std::string_view word) {
    // One sign, then one point, may precede the digit: "-.5" moves i to 2 and passes, while "-" or
    // "N/A" fails.
    size_t i = 0;
    if (i < word.size() && (word[i] == '-' || word[i] == '+'))
        ++i;
    if (i < word.size() && word[i] == '.')
        ++i;
    // The cast is needed because isdigit is undefined for negative char values, which bytes of
    // non-ASCII text can be.
    return i < word.size() && std::isdigit(static_cast<unsigned char>(word[i]));
}

// A coordinate as the grid shows it: the number it denotes, or an empty cell for a text that
// gives none.
std::string coordinateText(const xml::Element& coords, std::string_view name) {
    // A log without a Coords element shows 0 here, since logNumber gives the fallback for a null
    // element; the empty cell is kept for a text that can't be used.
    const std::optional<double> value = logNumber(coords, name, "0");
    return value ? vb::formatGeneral(*value) : std::string();
}

// An attribute as the file holds it; nothing when it has none.
std::optional<std::string> storedText(const xml::Element& element, const char* name) {
    // Absent and empty are kept apart: an attribute that is present but empty comes back as an
    // empty text, which keptUnlessChanged then preserves.
    if (!element || !element.hasAttribute(name))
        return std::nullopt;
    return element.attribute(name);
}

// A cell's text to write: the grid's when the user changed it, else the file's own.
std::string keptUnlessChanged(const std::string& shown, const std::string& now,
                              const std::optional<std::string>& stored) {
    // With "0012" in the file and "12" shown, an untouched "12" writes "0012" back and an edit to
    // "13" writes "13". Where the file had no attribute, the shown text is written.
    return now != shown || !stored ? now : *stored;
}

} // namespace

std::vector<FenceLog> logsToStore(const std::vector<FenceLog>& shown,
                                  const std::vector<StoredCells>& stored,
                                  const std::vector<FenceLog>& grid) {
    std::vector<FenceLog> logs = grid;
    // Row i must be the same log in all three lists. Rows beyond the shortest list keep the grid's
    // text, as do the boring, elevation and depth of every row.
    for (size_t i = 0; i < logs.size() && i < shown.size() && i < stored.size(); ++i) {
        const FenceLog& was = shown[i];
        const StoredCells& file = stored[i];
        FenceLog& log = logs[i];
        log.north = keptUnlessChanged(was.north, log.north, file.north);
        log.east = keptUnlessChanged(was.east, log.east, file.east);
        log.onPlan = keptUnlessChanged(was.onPlan, log.onPlan, file.onPlan);
        log.onFence = keptUnlessChanged(was.onFence, log.onFence, file.onFence);
    }
    return logs;
}

// Limits a double to the range of a float, about 3.4e38 either way; NaN and infinity fail too.
bool fitsSingle(double value) {
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

std::optional<double> logNumber(const xml::Element& element, std::string_view name,
                                const char* fallback) {
    // A null element is no error and gives the fallback's number, whereas a text that is no
    // number, or a number outside the single range, gives nothing. Callers show the latter as an
    // empty cell.
    if (!element)
        return vb::val(fallback);
    const Variant value = modXML::searchForAttribute(element, name, Variant(fallback));
    double number = 0;
    if (value.isNumber())
        number = value.number();
    else if (value.isBool())
        number = value.toDouble();
    else
        return std::nullopt; // the print engine's conversion refuses it as a type mismatch
    if (!fitsSingle(number))
        return std::nullopt;
    return number;
}

std::string elevationValue(const xml::Element& dataset) {
    std::string text;
    const xml::Element header = dataset ? dataset.firstChild("Header") : xml::Element();
    for (xml::Element data = header ? header.firstChild("Data") : xml::Element(); data;
         data = data.nextSibling()) {
        if (data.tag() != "Data")
            continue;
        const Variant index = modXML::searchForAttribute(data, "Index", Variant(""));
        // There is no early exit, so the last entry with this Index wins. The comparison is
        // numeric: an Index of "017" matches as well.
        if (index.isNumber() && index.number() == elevationField)
            text = data.attribute("Value");
    }
    return text;
}

// The first word that begins with a number decides: "Elev. 152.3 ft" skips "Elev." and gives
// 152.3. There are two ways to have no elevation: -1 when no word begins with a number, and
// nothing when the number found is out of range.
std::optional<double> logElevation(const xml::Element& dataset) {
    // A datum of 0 is an elevation like any other; only a text without a number has none.
    for (const std::string& word : Strings::SplitTbl(elevationValue(dataset), " ")) {
        if (!startsWithNumber(word))
            continue;
        try {
            const double value = vb::val(word);
            if (fitsSingle(value))
                return value;
        } catch (const vb::Error&) {
            // beyond the number range: no elevation this log could be drawn at
        }
        // Reached when the number was too large; later words are not tried in its place.
        return std::nullopt;
    }
    return -1;
}

std::string elevationText(const xml::Element& dataset) {
    const std::optional<double> elevation = logElevation(dataset);
    return elevation ? vb::formatGeneral(*elevation) : std::string();
}

// The depth is the largest Top or Bottom of the layers, in whatever order they stand: 0 to 5 and 5
// to 12.5 give 12.5. Without layers it is 0, and a single unusable value leaves the whole log
// without a depth.
std::optional<double> logDepth(const xml::Element& dataset) {
    double depth = 0;
    const xml::Element layers = dataset ? dataset.firstChild("Soil_Layers") : xml::Element();
    for (xml::Element data = layers ? layers.firstChild("Data") : xml::Element(); data;
         data = data.nextSibling()) {
        if (data.tag() != "Data")
            continue;
        for (const char* name : {"Top", "Bottom"}) {
            // The fallback of -1 lies below the starting 0, so it can't raise the depth.
            const std::optional<double> value = logNumber(data, name, "-1");
            if (!value)
                return std::nullopt;
            depth = std::max(depth, *value);
        }
    }
    return depth;
}

// Pairs the unit system the log was entered in with that of the page; inPageUnits takes its length
// factor from the result.
modVantrel::UnitState pageUnits(const xml::Element& dataset, bool metricPage) {
    const xml::Element units = dataset ? dataset.firstChild("Units") : xml::Element();
    return modVantrel::unitSystemsState(
        units ? modXML::attributeText(units, "Input", "") : std::string(),
        metricPage ? modVantrel::unitsMetric : modVantrel::unitsEnglish);
}

namespace {

// A table cell of a length, in the page's unit by `factor`.
std::string converted(const std::string& cell, double factor) {
    // A factor of 1 returns the cell before any rounding, so its decimals survive; empty and
    // non-numeric cells also pass unchanged. With a factor of 0.3048, "10" becomes 3.048 and then
    // "3.05".
    if (factor == 1 || !vb::isNumeric(cell))
        return cell;
    return vb::formatGeneral(vb::roundHalfEven(vb::cdbl(cell) * factor, 2));
}

// Whether the log's elevation text holds a number at all: without one the grid shows "-1".
bool hasElevation(const xml::Element& dataset) {
    // Must use the same words and the same test as logElevation, or the -1 that stands for a
    // missing elevation would be scaled like a real one.
    for (const std::string& word : Strings::SplitTbl(elevationValue(dataset), " "))
        if (startsWithNumber(word))
            return true;
    return false;
}

} // namespace

// The document order of this list is what ties a row number to its log when reading, converting
// and storing.
std::vector<xml::Element> datasetsOf(const xml::Document& document) {
    std::vector<xml::Element> datasets;
    const xml::Element root = document.root();
    for (xml::Element d = root ? root.firstChild("Dataset") : xml::Element(); d;
         d = d.nextSibling())
        if (d.tag() == "Dataset")
            datasets.push_back(d);
    return datasets;
}

// Expects rows in the logs' own units, as readFenceFile gives them; rows already converted would
// be scaled a second time.
std::vector<FenceLog> inPageUnits(const xml::Document& document, std::vector<FenceLog> rows,
                                  bool metricPage) {
    const std::vector<xml::Element> datasets = datasetsOf(document);
    for (size_t row = 0; row < rows.size() && row < datasets.size(); ++row) {
        const xml::Element& dataset = datasets[row];
        FenceLog& log = rows[row];
        // Taken per log, because the logs of one document may have been entered in different
        // units.
        const double f = pageUnits(dataset, metricPage).depthFactor;
        if (hasElevation(dataset))
            log.elevation = converted(log.elevation, f);
        log.depth = converted(log.depth, f);
    }
    return rows;
}

FenceFile readFenceFile(const xml::Document& document) {
    FenceFile file;
    const xml::Element root = document.root();
    if (!root)
        return file;
    for (const xml::Element& dataset : datasetsOf(document)) {
        const xml::Element coords = dataset.firstChild("Coords");
        FenceLog log;
        log.boring = dataset.attribute("Label");
        // X is the north value and Y the east one; storeFence writes them back by the same
        // pairing.
        log.north = coordinateText(coords, "X");
        log.east = coordinateText(coords, "Y");
        log.elevation = elevationText(dataset);
        const std::optional<double> depth = logDepth(dataset);
        log.depth = depth ? vb::formatGeneral(*depth) : std::string();
        log.onPlan = shownValue(coords, "Plan", "0");
        log.onFence = shownValue(coords, "Fence", "0");
        file.logs.push_back(std::move(log));
        // Pushed once for each log, in step with file.logs, because logsToStore matches the two by
        // index.
        file.stored.push_back({storedText(coords, "X"), storedText(coords, "Y"),
                               storedText(coords, "Plan"), storedText(coords, "Fence")});
    }
    const xml::Element fence = root.firstChild("Fence");
    // Without a Fence element the choices stay as FenceChoices initialises them, and the logs read
    // so far are still returned.
    if (!fence)
        return file;
    FenceChoices& c = file.choices;
    c.x1 = shownValue(fence, "X1", "0");
    c.y1 = shownValue(fence, "Y1", "0");
    c.x2 = shownValue(fence, "X2", "0");
    c.y2 = shownValue(fence, "Y2", "0");
    c.sitePlan = pageChoice(fence, "Plan");
    c.fence = pageChoice(fence, "Fence");
    c.project = textValue(fence, "project");
    c.projectNumber = textValue(fence, "projectnumber");
    c.date = textValue(fence, "date");
    c.figurePlan = textValue(fence, "figureplan");
    c.figureFence = textValue(fence, "figurefence");
    return file;
}

// Existing Fence and Coords elements are updated in place, so attributes not named here survive.
// Elevation and depth are not written, as they are derived from the Header and the soil layers.
void storeFence(xml::Document& document, const FenceChoices& choices,
                const std::vector<FenceLog>& logs) {
    xml::Element root = document.root();
    if (!root)
        return;
    xml::Element fence = root.firstChild("Fence");
    if (!fence)
        fence = root.appendChild("Fence");
    fence.setAttribute("X1", choices.x1);
    fence.setAttribute("Y1", choices.y1);
    fence.setAttribute("X2", choices.x2);
    fence.setAttribute("Y2", choices.y2);
    fence.setAttribute("Plan", choices.sitePlan ? "1" : "0");
    fence.setAttribute("Fence", choices.fence ? "1" : "0");
    fence.setAttribute("project", choices.project);
    fence.setAttribute("projectnumber", choices.projectNumber);
    fence.setAttribute("date", choices.date);
    fence.setAttribute("figureplan", choices.figurePlan);
    fence.setAttribute("figurefence", choices.figureFence);

    const std::vector<xml::Element> datasets = datasetsOf(document);
    // Surplus rows are dropped and surplus Dataset elements are left untouched.
    for (size_t i = 0; i < logs.size() && i < datasets.size(); ++i) {
        xml::Element dataset = datasets[i];
        const FenceLog& log = logs[i];
        xml::Element coords = dataset.firstChild("Coords");
        if (!coords)
            coords = dataset.appendChild("Coords");
        // The cells are written exactly as passed in; the file's own spelling of unchanged values
        // survives only if the rows went through logsToStore first.
        coords.setAttribute("Plan", log.onPlan);
        coords.setAttribute("Fence", log.onFence);
        coords.setAttribute("X", log.north);
        coords.setAttribute("Y", log.east);
    }
}

std::string engineeringScaleRatio(std::string_view entry) {
    const std::string text(entry);
    if (text.size() <= 5)
        return {};
    // The last five characters are cut off without being checked, which fits entries like those of
    // engineeringScales: "20 scale" leaves "20", and 20 * 12 gives "240". Entries of five
    // characters or fewer, or without a number in front, give an empty text.
    const std::string number = Strings::trim(text.substr(0, text.size() - 5));
    if (!vb::isNumeric(number))
        return {};
    return vb::formatGeneral(vb::cdbl(number) * 12);
}

const std::vector<std::string>& engineeringScales() {
    static const std::vector<std::string> scales = {"10 scale", "20 scale",  "30 scale",
                                                    "40 scale", "50 scale",  "60 scale",
                                                    "80 scale", "100 scale", "120 scale"};
    return scales;
}

std::vector<std::string> columnChoices(const std::vector<std::string>& labTitles) {
    std::vector<std::string> choices = {"None",       "USCS Symbol",          "Sample ID",
                                        "Blow Count", "Consistency (sample)", "Consistency (layer)",
                                        "Groundwater"};
    // The lab titles follow the seven fixed choices, so the first of them has index 7.
    choices.insert(choices.end(), labTitles.begin(), labTitles.end());
    return choices;
}

} // namespace vantrel::fence
