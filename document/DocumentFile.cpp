#include "document/DocumentFile.h"

#include "core/Math.h"
#include "core/Parallel.h"
#include "core/Strings.h"
#include "core/Vb.h"
#include "core/modXML.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace vantrel::DocumentFile {

namespace {

// The attribute names of one element of the format, in file order.
using Names = std::initializer_list<const char*>;

constexpr const char* layerAttributes[] = {"Top",       "Type",         "Bottom",
                                           "Soil_Type", "Consistency",  "Description",
                                           "FontSize",  "ColorOverride"};
constexpr const char* sampleAttributes[] = {
    "Top",  "Type", "Number", "Length", "Blows",   "Consistency", "Lab1",   "Lab2",    "Lab3",
    "Lab4", "Lab5", "Lab6",   "Lab7",   "Remarks", "Style",       "Offset", "FontSize"};
constexpr const char* imageAttributes[] = {"Top", "Column", "Justify", "Height", "Filename"};
constexpr const char* datasetChildren[] = {"Template", "Units",          "Figure",      "Coords",
                                           "Header",   "HeaderChecks",   "Soil_Layers", "Samples",
                                           "Images",   "Well_Completion"};
constexpr const char* colorNone = "16777215";

std::string casingName(int i) {
    return "txtCasing" + std::to_string(i);
}
// Pipe 1's stick-up has no number; pipes 2 to 5 carry theirs.
std::string stickupName(int i) {
    return i == 0 ? std::string("txtStickup") : "txtStickup" + std::to_string(i + 1);
}
std::string pipeName(int i) {
    return "Pipe" + std::to_string(i + 1);
}

void blankRule(std::string& text) {
    if (text.empty())
        text = " ";
}

// A depth's leading number; one too large for a number ("1e999") counts as infinitely deep
// (or high, with a minus), so that the writer's rules still order it.
double depthNumber(const std::string& text) {
    try {
        return vb::val(text);
    } catch (const vb::Error&) {
        const auto at = text.find_first_not_of(" \t\r\n");
        return at != std::string::npos && text[at] == '-' ? -HUGE_VAL : HUGE_VAL;
    }
}

// The general decimal text of a text's leading number; a number too large for one is written
// as it stands.
std::string decimalText(const std::string& text) {
    try {
        return vb::formatGeneral(vb::val(text));
    } catch (const vb::Error&) {
        return text;
    }
}

// An attribute read the tolerant way (own name, then lower and upper case), numbers and
// Booleans normalised: for the columns that hold numbers.
std::string normalized(const xml::Element& e, const std::string& name) {
    return modXML::searchForAttribute(e, name, std::string()).toString();
}

// A check box's value from a text; the box stays as it was when the text is not a whole
// number of its range.
void readCheck(const std::string& text, CheckValue& box) {
    if (!vb::isNumeric(text))
        return;
    try {
        int v = vb::cint(vb::cdbl(text));
        if (v >= 0 && v <= 2)
            box = v;
    } catch (const vb::Error&) {
    }
}

// The well grids have a usual size, but a file may hold more rows (the window's Insert Row
// makes them): the grid grows to hold every one, so that the next save keeps them.
void growFor(GridData& grid, int row) {
    if (row >= grid.rows())
        grid.setRows(row + 1);
}

std::string checkText(CheckValue v) {
    return std::to_string(v);
}

// --- the checks of what a Dataset holds -----------------------------------------------------

class Checker {
public:
    explicit Checker(ReadProblems& problems) : problems_(problems) {}

    // Only what the writer would drop is a problem: a missing attribute or element takes the
    // writer's default, as older files lack some.
    // `tolerant` names are read under their lower- and upper-case spellings as well: such a
    // spelling is known when its value is the one read (or repeats it), as the writer keeps
    // that value under the own name.
    void attributes(const xml::Element& e, Names allowed, const std::string& where,
                    Names tolerant = {}) {
        std::set<std::string> ok;
        for (const char* n : allowed)
            ok.insert(n);
        auto kept = [&](const std::string& name, const std::string& value) {
            return std::any_of(tolerant.begin(), tolerant.end(), [&](const char* own) {
                return (name == Strings::lower(own) || name == Strings::upper(own)) &&
                       Strings::trim(value) == Strings::trim(modXML::attributeText(e, own, ""));
            });
        };
        for (int i = 0; i < e.attributeCount(); ++i)
            if (!ok.count(e.attributeName(i)) &&
                !kept(e.attributeName(i), e.attribute(e.attributeName(i))))
                add(where + " has an unknown attribute \"" + e.attributeName(i) + "\"");
    }
    // A list of thousands of rows is checked without making a string of each row's tag.
    void children(const xml::Element& e, Names allowed, const std::string& where) {
        for (xml::Element c = e.child(0); c; c = c.nextSibling())
            if (std::none_of(allowed.begin(), allowed.end(),
                             [&](const char* n) { return c.hasTag(n); }))
                add(where + " holds an unknown element <" + c.tag() + ">");
    }
    void add(std::string message) {
        // One message per kind is enough for the user; a broken file could hold thousands.
        if (seen_.insert(message).second && problems_.messages.size() < 20)
            problems_.messages.push_back(std::move(message));
    }

private:
    ReadProblems& problems_;
    std::set<std::string> seen_;
};

// A long list is read in parts side by side, each of at least this many cells: below that a
// part would cost more to hand out than it saves.
constexpr size_t cellsPerPart = 4096;

// How one column of a list is read: by its own name, then (for the tolerant columns) in lower
// and upper case, the first attribute of a name counting.
struct Column {
    std::string_view name;
    std::string lower, upper;
    bool numeric = false;
};

std::vector<Column> columnsOf(const char* const* names, int count, bool tolerant) {
    std::vector<Column> columns(count);
    for (int c = 0; c < count; ++c) {
        Column& col = columns[c];
        col.name = names[c];
        col.lower = Strings::lower(names[c]);
        col.upper = Strings::upper(names[c]);
        col.numeric =
            tolerant && (col.name == "Top" || col.name == "Bottom" || col.name == "ColorOverride");
    }
    return columns;
}

// Whether another spelling of a column is some column's own name. When none is, another
// spelling can only stand among a row's unknown attributes, which are few.
bool spellingsAreOwnNames(const std::vector<Column>& columns) {
    bool any = false;
    for (const Column& col : columns)
        for (const Column& other : columns)
            any |= col.lower == other.name || col.upper == other.name;
    return any;
}

// What a part finds wrong, each message once, in the order of the part's rows.
struct Found {
    std::vector<std::string> unknownElements, unknownAttributes;
    std::set<std::string> told;
    void note(std::vector<std::string>& to, std::string message) {
        if (told.insert(message).second)
            to.push_back(std::move(message));
    }
};

// One row's attributes sorted out by column. A part keeps one for all its rows, so that a long
// list is read without new buffers for each row.
struct RowAttributes {
    explicit RowAttributes(int count) : own(count), used(count) {}
    std::vector<xml::AttributeText> all;
    std::vector<std::optional<std::string_view>> own; // the first value of each column's own name
    std::vector<std::string_view> others; // the values of names that are no column's own
    std::vector<std::string_view> otherNames;
    std::vector<std::string_view> used; // the text each tolerant column was read from
};

// Reads the <Data> rows of one list into a grid. A log may hold thousands of rows: one pass over
// a row's attributes finds the own names, and the other spellings are looked for only for a
// column left empty. The rows are cells of their own, so parts of a long list are read side by
// side, each into its rows of a table sized beforehand; the tree is only read meanwhile.
class ListReader {
public:
    // `tolerant` lists (the layers) read every column under its other spellings too, and the
    // depths and colour as numbers.
    ListReader(const xml::Element& list, const char* const* names, int count, GridData& grid,
               bool tolerant, const std::string& where)
        : children_(list.children()), names_(names), count_(count), grid_(grid),
          tolerant_(tolerant), where_(where), columns_(columnsOf(names, count, tolerant)),
          spellingsAreOwnNames_(spellingsAreOwnNames(columns_)),
          parts_(partsFor(children_.size() * count, cellsPerPart)) {}

    // A first round counts each part's <Data> rows, so that each part knows its first, and the
    // grid grows to hold them: other elements in the list take no room. Returns the row count.
    int countRows() {
        firstRow_.assign(parts_ + 1, 0);
        inParallel(parts_, [&](unsigned part) {
            int rows = 0;
            for (size_t i = partBegin(part); i < partBegin(part + 1); ++i)
                rows += children_[i].hasTag("Data");
            firstRow_[part + 1] = rows;
        });
        firstRow_[0] = 1;
        for (unsigned part = 0; part < parts_; ++part)
            firstRow_[part + 1] += firstRow_[part];
        const int n = firstRow_[parts_] - 1;
        if (n + 1 > grid_.rows())
            grid_.setRows(n + 1);
        return n;
    }

    std::vector<Found> readRows() {
        std::vector<Found> found(parts_);
        inParallel(parts_, [&](unsigned part) {
            readPart(partBegin(part), partBegin(part + 1), firstRow_[part], found[part]);
        });
        return found;
    }

private:
    size_t partBegin(unsigned part) const { return children_.size() * part / parts_; }

    void readPart(size_t begin, size_t end, int r, Found& found) {
        RowAttributes row(count_);
        for (size_t i = begin; i < end; ++i) {
            const xml::Element& element = children_[i];
            if (!element.hasTag("Data")) {
                found.note(found.unknownElements,
                           where_ + " holds an unknown element <" + element.tag() + ">");
                continue;
            }
            sortAttributes(element, row);
            fillCells(row, r);
            if (!row.otherNames.empty())
                noteUnknownAttributes(row, found);
            ++r;
        }
    }

    void sortAttributes(const xml::Element& element, RowAttributes& row) const {
        element.attributes(row.all);
        std::fill(row.own.begin(), row.own.end(), std::nullopt);
        row.others.clear();
        row.otherNames.clear();
        int next = 0; // the writer's order: a row's attributes stand as the columns do
        for (const xml::AttributeText& a : row.all) {
            int c = next < count_ && a.name == columns_[next].name ? next : -1;
            for (int k = 0; c < 0 && k < count_; ++k)
                if (a.name == columns_[k].name)
                    c = k;
            if (c < 0) {
                row.otherNames.push_back(a.name);
                row.others.push_back(a.value);
                continue;
            }
            if (!row.own[c])
                row.own[c] = a.value;
            next = c + 1;
        }
    }

    void fillCells(RowAttributes& row, int r) {
        for (int c = 0; c < count_; ++c) {
            const std::string_view value = row.own[c].value_or(std::string_view());
            if (columns_[c].numeric) {
                const std::string_view t = orSpelled(row, c, Strings::trimmedView(value));
                row.used[c] = t;
                grid_.setCell(r, c + 1, t.empty() ? std::string() : modXML::normalizedText(t));
            } else if (tolerant_) {
                const std::string_view t = orSpelled(row, c, value);
                row.used[c] = t;
                grid_.assignCell(r, c + 1, t);
            } else {
                grid_.assignCell(r, c + 1, value);
            }
        }
    }

    // A tolerant column's value, or when it is empty that of its lower-case spelling, then of
    // its upper-case one.
    std::string_view orSpelled(const RowAttributes& row, int c, std::string_view value) const {
        if (value.empty())
            value = spelled(row, columns_[c].lower);
        if (value.empty())
            value = spelled(row, columns_[c].upper);
        return value;
    }

    // The first attribute of another spelling, or an empty text when there is none.
    std::string_view spelled(const RowAttributes& row, const std::string& name) const {
        if (spellingsAreOwnNames_) {
            for (const xml::AttributeText& a : row.all)
                if (a.name == name)
                    return a.value;
        }
        for (size_t k = 0; k < row.otherNames.size(); ++k)
            if (row.otherNames[k] == name)
                return row.others[k];
        return std::string_view();
    }

    void noteUnknownAttributes(const RowAttributes& row, Found& found) const {
        const std::set<std::string_view> ok(names_, names_ + count_);
        for (const xml::AttributeText& a : row.all)
            if (!ok.count(a.name) && !keptUnderOwnName(row, a))
                found.note(found.unknownAttributes, where_ + "/Data has an unknown attribute \"" +
                                                        std::string(a.name) + "\"");
    }

    // Another spelling of a column whose value the cell took (or repeats) is written back under
    // the column's own name: nothing of it is lost.
    bool keptUnderOwnName(const RowAttributes& row, const xml::AttributeText& a) const {
        if (!tolerant_)
            return false;
        for (int c = 0; c < count_; ++c)
            if ((a.name == columns_[c].lower || a.name == columns_[c].upper) &&
                Strings::trimmedView(a.value) == Strings::trimmedView(row.used[c]))
                return true;
        return false;
    }

    const std::vector<xml::Element> children_;
    const char* const* names_;
    const int count_;
    GridData& grid_;
    const bool tolerant_;
    const std::string where_;
    const std::vector<Column> columns_;
    const bool spellingsAreOwnNames_;
    const unsigned parts_;
    std::vector<int> firstRow_;
};

// Told as one walk would: the list's unknown elements first, then the rows' unknown
// attributes, each once.
void tellFound(std::vector<Found>& found, Checker& check) {
    std::set<std::string> told;
    for (Found& f : found)
        for (std::string& m : f.unknownElements)
            if (told.insert(m).second)
                check.add(std::move(m));
    for (Found& f : found)
        for (std::string& m : f.unknownAttributes)
            if (told.insert(m).second)
                check.add(std::move(m));
}

void readGrid(const xml::Element& parent, const char* const* names, int count, GridData& grid,
              int minimumRows, bool numericTopBottomColor, Checker& check,
              const std::string& where) {
    ListReader reader(parent, names, count, grid, numericTopBottomColor, where);
    const int n = reader.countRows();
    std::vector<Found> found = reader.readRows();
    // Every row read, and at least the list's usual size.
    grid.setRows(std::max(n + 1, minimumRows));
    tellFound(found, check);
}

// The values of one row as the writer writes them; samples have the most columns.
using RowValues = std::array<std::string_view, std::size(sampleAttributes)>;

// Whether `list` holds these rows just as the writer makes them, and nothing else: then it can
// stand for the list the writer would build. The rows are compared in parts side by side.
template <class ValuesOf>
bool holdsRows(const xml::Element& list, const std::vector<int>& rows, const char* const* names,
               int count, const ValuesOf& valuesOf) {
    bool onlyElements = false;
    if (list.attributeCount() != 0)
        return false;
    const std::vector<xml::Element> children = list.children(&onlyElements);
    if (!onlyElements || children.size() != rows.size())
        return false;
    const unsigned parts = partsFor(rows.size() * count, cellsPerPart);
    std::vector<char> same(parts, 1);
    inParallel(parts, [&](unsigned part) {
        RowValues values;
        for (size_t k = rows.size() * part / parts; k < rows.size() * (part + 1) / parts; ++k) {
            valuesOf(rows[k], values);
            if (!children[k].isRow("Data", names, values.data(), count)) {
                same[part] = 0;
                return;
            }
        }
    });
    return std::all_of(same.begin(), same.end(), [](char s) { return s != 0; });
}

} // namespace

std::string versionText() {
    return "3.0.0";
}

int datasetCount(const xml::Element& root) {
    return root ? root.childCount("Dataset") : 0;
}

xml::Element datasetAt(const xml::Element& root, int index) {
    if (!root || index < 0)
        return {};
    return root.child("Dataset", index);
}

namespace {

// --- writing a log, in file order -----------------------------------------------------------

void writeLabelAndFont(LogData& log, xml::Element ds) {
    blankRule(log.header[hfLogOfBoring]);
    ds.setAttribute("Label", log.header[hfLogOfBoring]);
    ds.setAttribute("FontSizeOverride", log.fontSizeOverride);
}

void writeTemplate(const LogData& log, xml::Element ds) {
    ds.appendChild("Template").setAttribute("Name", log.templateName);
}

void writeUnits(LogData& log, xml::Element ds) {
    xml::Element units = ds.appendChild("Units");
    blankRule(log.unitsInput);
    blankRule(log.unitsOutput);
    units.setAttribute("Input", log.unitsInput);
    units.setAttribute("Output", log.unitsOutput);
}

void writeFigure(LogData& log, xml::Element ds) {
    xml::Element figure = ds.appendChild("Figure");
    blankRule(log.figureNumber);
    figure.setAttribute("Number", log.figureNumber);
    blankRule(log.figureDate);
    figure.setAttribute("Date", log.figureDate);
}

void writeCoords(LogData& log, xml::Element ds) {
    xml::Element coords = ds.appendChild("Coords");
    blankRule(log.coordX);
    blankRule(log.coordY);
    coords.setAttribute("X", log.coordX);
    coords.setAttribute("Y", log.coordY);
}

void writeHeader(const LogData& log, xml::Element ds) {
    xml::Element header = ds.appendChild("Header");
    for (int i = 1; i <= headerFieldCount; ++i) {
        if (log.header[i].empty())
            continue;
        xml::Element d = header.appendChild("Data");
        d.setAttribute("Index", std::to_string(i));
        d.setAttribute("Value", log.header[i]);
    }
}

void writeHeaderChecks(const LogData& log, xml::Element ds) {
    xml::Element checks = ds.appendChild("HeaderChecks");
    checks.appendChild("Sampler").setAttribute("Auto", checkText(log.checkSampling));
    checks.appendChild("Depth").setAttribute("Auto", checkText(log.checkDepth));
}

// The rows of a grid that are written: those with text.
std::vector<int> usedRows(const GridData& grid) {
    std::vector<int> rows;
    for (int r = 1; r < grid.rows(); ++r)
        if (grid.rowHasText(r))
            rows.push_back(r);
    return rows;
}

// One list of rows; the list of `previous` moves over when it holds these rows already.
void writeList(xml::Element ds, const xml::Element& previous, const char* tag, const GridData& grid,
               const char* const* names, int count, bool layers) {
    const std::vector<int> rows = usedRows(grid);
    auto valuesOf = [&](int r, RowValues& values) {
        for (int c = 0; c < count; ++c) {
            const std::string& v = grid.cell(r, c + 1);
            values[c] = layers && c == 7 && v.empty() ? std::string_view(colorNone) : v;
        }
    };
    if (xml::Element old = previous ? previous.firstChild(tag) : xml::Element();
        old && holdsRows(old, rows, names, count, valuesOf)) {
        ds.appendMove(old);
        return;
    }
    xml::Element list = ds.appendChild(tag);
    RowValues values;
    for (int r : rows) {
        valuesOf(r, values);
        list.appendRow("Data", names, values.data(), count);
    }
}

void writeWellAttributes(LogData& log, xml::Element well) {
    blankRule(log.txtCasing[0]);
    blankRule(log.txtCasing[1]);
    blankRule(log.txtStickup[0]);
    blankRule(log.txtStickup[1]);
    blankRule(log.txtStickupProtector);
    blankRule(log.txtOffsetDepth);
    for (int i = 0; i < pipeCount; ++i)
        well.setAttribute(casingName(i), log.txtCasing[i]);
    for (int i = 0; i < pipeCount; ++i)
        well.setAttribute(stickupName(i), log.txtStickup[i]);
    well.setAttribute("txtStickupProtector", log.txtStickupProtector);
    well.setAttribute("OffsetDepth", log.txtOffsetDepth);
    well.setAttribute("chkDoubleCasing", checkText(log.chkDoubleCasing));
}

// The depths of row `r` of an interval grid as general decimal texts; true when the interval is
// written, its top at least 0 and above its bottom.
bool intervalOf(const GridData& grid, int r, std::string& top, std::string& bottom) {
    top = decimalText(grid.cell(r, 1));
    bottom = decimalText(grid.cell(r, 2));
    const double t = depthNumber(top), b = depthNumber(bottom);
    return t >= 0 && t < b;
}

void writePipe(LogData& log, int i, xml::Element well) {
    xml::Element pipe = well.appendChild(pipeName(i));
    pipe.setAttribute("Enabled", checkText(log.checkPipe[i]));
    blankRule(log.txtDepth[i]);
    pipe.setAttribute("Depth", log.txtDepth[i]);
    pipe.setAttribute("WellBox", checkText(log.checkWellBox));
    pipe.setAttribute("EndCap", checkText(log.checkEndCap[i]));
    const GridData& g = log.gridPipe[i];
    std::string top, bottom;
    for (int r = 1; r < g.rows(); ++r) {
        if (intervalOf(g, r, top, bottom)) {
            xml::Element s = pipe.appendChild("SlottedSections");
            s.setAttribute("Top", top);
            s.setAttribute("Bottom", bottom);
        }
    }
}

void writeBackfill(const LogData& log, xml::Element well) {
    const GridData& fill = log.wellBackfill;
    std::string top, bottom;
    for (int r = 1; r < fill.rows(); ++r) {
        const std::string& material = fill.cell(r, 3);
        if (intervalOf(fill, r, top, bottom) && !material.empty()) {
            xml::Element e = well.appendChild("Backfill");
            e.setAttribute("Top", top);
            e.setAttribute("Bottom", bottom);
            e.setAttribute("Backfill", material);
        }
    }
}

void writeLabels(const LogData& log, xml::Element well) {
    const GridData& labels = log.wellLabels;
    for (int r = 1; r < labels.rows(); ++r) {
        std::string depthCell = labels.cell(r, 1);
        std::string points = labels.cell(r, 2), label = labels.cell(r, 3), size = labels.cell(r, 4);
        bool hasDepth = depthCell.find_first_not_of(' ') != std::string::npos;
        if (!hasDepth || (points.empty() && label.empty()))
            continue;
        xml::Element e = well.appendChild("Labels");
        e.setAttribute("Depth", decimalText(depthCell));
        blankRule(points);
        blankRule(label);
        blankRule(size);
        e.setAttribute("PointsTo", points);
        e.setAttribute("Label", label);
        e.setAttribute("FontSizeOverride", size);
    }
}

void writeWellCompletion(LogData& log, xml::Element ds) {
    xml::Element well = ds.appendChild("Well_Completion");
    writeWellAttributes(log, well);
    for (int i = 0; i < pipeCount; ++i)
        writePipe(log, i, well);
    writeBackfill(log, well);
    writeLabels(log, well);
}

} // namespace

void buildDataset(LogData& log, xml::Element ds, const xml::Element& previous) {
    writeLabelAndFont(log, ds);
    writeTemplate(log, ds);
    writeUnits(log, ds);
    writeFigure(log, ds);
    writeCoords(log, ds);
    writeHeader(log, ds);
    writeHeaderChecks(log, ds);
    writeList(ds, previous, "Soil_Layers", log.layers, layerAttributes, 8, true);
    writeList(ds, previous, "Samples", log.samples, sampleAttributes, 17, false);
    writeList(ds, previous, "Images", log.images, imageAttributes, 5, false);
    writeWellCompletion(log, ds);
}

namespace {

// --- reading a log ---------------------------------------------------------------------------

void checkDataset(const xml::Element& ds, Checker& check) {
    check.attributes(ds, {"Label", "FontSizeOverride"}, "<Dataset>");
    check.children(ds,
                   {"Template", "Units", "Figure", "Coords", "Header", "HeaderChecks",
                    "Soil_Layers", "Samples", "Images", "Well_Completion", "Location"},
                   "<Dataset>");
    // The writer keeps one of each: a second one would be lost.
    for (const char* tag : datasetChildren)
        if (ds.childCount(tag) > 1)
            check.add(std::string("<Dataset> holds more than one <") + tag + ">");
}

void readLabelAndFont(const xml::Element& ds, LogData& log) {
    log.header[hfLogOfBoring] = ds.attribute("Label");
    std::string font = ds.attribute("FontSizeOverride");
    log.fontSizeOverride =
        font.find_first_not_of(' ') == std::string::npos ? std::string("Default") : font;
}

void readTemplate(const xml::Element& ds, LogData& log, Checker& check) {
    if (xml::Element t = ds.firstChild("Template")) {
        check.attributes(t, {"Name"}, "<Template>");
        log.templateName = t.attribute("Name");
    }
}

void readUnits(const xml::Element& ds, LogData& log, Checker& check) {
    log.unitsInput = "ft/in";
    log.unitsOutput = "ft/in";
    if (xml::Element u = ds.firstChild("Units")) {
        check.attributes(u, {"Input", "Output"}, "<Units>");
        if (u.hasAttribute("Input"))
            log.unitsInput = u.attribute("Input");
        if (u.hasAttribute("Output"))
            log.unitsOutput = u.attribute("Output");
    }
}

void readFigure(const xml::Element& ds, LogData& log, Checker& check) {
    if (xml::Element f = ds.firstChild("Figure")) {
        check.attributes(f, {"Number", "Date"}, "<Figure>");
        log.figureNumber = f.attribute("Number");
        log.figureDate = f.attribute("Date");
    }
}

void readCoords(const xml::Element& ds, LogData& log, Checker& check) {
    if (xml::Element c = ds.firstChild("Coords")) {
        check.attributes(c, {"X", "Y", "Plan", "Fence"}, "<Coords>");
        log.coordX = c.attribute("X");
        log.coordY = c.attribute("Y");
    }
}

void readHeader(const xml::Element& ds, LogData& log, Checker& check) {
    xml::Element h = ds.firstChild("Header");
    if (!h)
        return;
    check.children(h, {"Data"}, "<Header>");
    for (xml::Element d = h.child(0); d; d = d.nextSibling()) {
        if (d.tag() != "Data")
            continue;
        check.attributes(d, {"Index", "Value"}, "<Header>/<Data>");
        int index = 0;
        try {
            index = vb::cint(vb::val(d.attribute("Index")));
        } catch (const vb::Error&) {
        }
        if (index >= 1 && index <= headerFieldCount)
            log.header[index] = d.attribute("Value");
        else
            check.add("<Header> holds a field number \"" + d.attribute("Index") +
                      "\" outside 1 to 18");
    }
}

// The "Auto" box of one child of <HeaderChecks>.
void readAuto(const xml::Element& checks, const char* tag, CheckValue& box, Checker& check) {
    xml::Element e = checks.firstChild(tag);
    if (!e)
        return;
    check.attributes(e, {"Auto"}, std::string("<") + tag + ">");
    try {
        int v = vb::cint(vb::val(e.attribute("Auto")));
        if (v >= 0 && v <= 2)
            box = v;
    } catch (const vb::Error&) {
    }
}

void readHeaderChecks(const xml::Element& ds, LogData& log, Checker& check) {
    if (xml::Element hc = ds.firstChild("HeaderChecks")) {
        check.children(hc, {"Sampler", "Depth"}, "<HeaderChecks>");
        readAuto(hc, "Sampler", log.checkSampling, check);
        readAuto(hc, "Depth", log.checkDepth, check);
    }
}

// Old files wrote the hammer drop with an inch mark; the sheets print "in".
void mendHammerDrop(LogData& log) {
    log.header[hfHammerData] =
        Strings::replaceAll(log.header[hfHammerData], "30\" drop", "30 in drop");
}

// One list of rows; a log without it shows the list's usual empty rows.
void readList(const xml::Element& ds, const char* tag, const char* const* names, int count,
              GridData& grid, int minimumRows, bool numericTopBottomColor, Checker& check) {
    if (xml::Element e = ds.firstChild(tag))
        readGrid(e, names, count, grid, minimumRows, numericTopBottomColor, check,
                 std::string("<") + tag + ">");
    else
        grid.setRows(minimumRows);
}

void readWellAttributes(const xml::Element& w, LogData& log, Checker& check) {
    check.attributes(w,
                     {"txtCasing0", "txtCasing1", "txtCasing2", "txtCasing3", "txtCasing4",
                      "txtStickup", "txtStickup2", "txtStickup3", "txtStickup4", "txtStickup5",
                      "txtStickupProtector", "OffsetDepth", "chkDoubleCasing"},
                     "<Well_Completion>",
                     {"txtCasing0", "txtCasing1", "txtCasing2", "txtCasing3", "txtCasing4",
                      "txtStickup2", "txtStickup3", "txtStickup4", "txtStickup5"});
    check.children(w, {"Pipe1", "Pipe2", "Pipe3", "Pipe4", "Pipe5", "Backfill", "Labels"},
                   "<Well_Completion>");
    for (int i = 0; i < pipeCount; ++i)
        log.txtCasing[i] = normalized(w, casingName(i));
    log.txtStickup[0] = w.attribute("txtStickup");
    for (int i = 1; i < pipeCount; ++i)
        log.txtStickup[i] = normalized(w, stickupName(i));
    readCheck(w.attribute("chkDoubleCasing"), log.chkDoubleCasing);
    log.txtStickupProtector = w.attribute("txtStickupProtector");
    log.txtOffsetDepth = w.attribute("OffsetDepth");
}

void readPipe(const xml::Element& p, int i, LogData& log, Checker& check) {
    check.attributes(p, {"Enabled", "Depth", "WellBox", "EndCap"}, "<" + pipeName(i) + ">");
    check.children(p, {"SlottedSections"}, "<" + pipeName(i) + ">");
    readCheck(p.attribute("Enabled"), log.checkPipe[i]);
    log.txtDepth[i] = p.attribute("Depth");
    readCheck(p.attribute("WellBox"), log.checkWellBox);
    readCheck(p.attribute("EndCap"), log.checkEndCap[i]);
    GridData& g = log.gridPipe[i];
    int row = 1;
    for (xml::Element s = p.child(0); s; s = s.nextSibling()) {
        if (s.tag() != "SlottedSections")
            continue;
        check.attributes(s, {"Top", "Bottom"}, "<SlottedSections>");
        growFor(g, row);
        g.setCell(row, 1, s.attribute("Top"));
        g.setCell(row, 2, s.attribute("Bottom"));
        ++row;
    }
}

void readBackfillRow(const xml::Element& e, int row, LogData& log, Checker& check) {
    check.attributes(e, {"Top", "Bottom", "Backfill"}, "<Backfill>");
    growFor(log.wellBackfill, row);
    log.wellBackfill.setCell(row, 1, e.attribute("Top"));
    log.wellBackfill.setCell(row, 2, e.attribute("Bottom"));
    log.wellBackfill.setCell(row, 3, e.attribute("Backfill"));
}

void readLabelRow(const xml::Element& e, int row, LogData& log, Checker& check) {
    check.attributes(e, {"Depth", "PointsTo", "Label", "FontSizeOverride"}, "<Labels>");
    growFor(log.wellLabels, row);
    log.wellLabels.setCell(row, 1, e.attribute("Depth"));
    log.wellLabels.setCell(row, 2, e.attribute("PointsTo"));
    log.wellLabels.setCell(row, 3, e.attribute("Label"));
    log.wellLabels.setCell(row, 4, e.attribute("FontSizeOverride"));
}

// One walk over both, so that what is wrong with them is told in file order.
void readBackfillAndLabels(const xml::Element& w, LogData& log, Checker& check) {
    int fillRow = 1, labelRow = 1;
    for (xml::Element e = w.child(0); e; e = e.nextSibling()) {
        if (e.tag() == "Backfill")
            readBackfillRow(e, fillRow++, log, check);
        else if (e.tag() == "Labels")
            readLabelRow(e, labelRow++, log, check);
    }
}

void readWellCompletion(const xml::Element& ds, LogData& log, Checker& check) {
    xml::Element w = ds.firstChild("Well_Completion");
    if (!w)
        return;
    readWellAttributes(w, log, check);
    for (int i = 0; i < pipeCount; ++i)
        if (xml::Element p = w.firstChild(pipeName(i)))
            readPipe(p, i, log, check);
    readBackfillAndLabels(w, log, check);
}

// No part of the program reads <Location>; a save keeps it as it stands.
void checkLocation(const xml::Element& ds, Checker& check) {
    if (xml::Element loc = ds.firstChild("Location"))
        check.attributes(loc, {"x", "y", "onfence"}, "<Location>");
}

} // namespace

ReadProblems readDataset(const xml::Element& ds, LogData& log) {
    ReadProblems problems;
    Checker check(problems);
    if (!ds) {
        problems.messages.push_back("The file holds no such log.");
        return problems;
    }
    checkDataset(ds, check);
    readLabelAndFont(ds, log);
    readTemplate(ds, log, check);
    readUnits(ds, log, check);
    readFigure(ds, log, check);
    readCoords(ds, log, check);
    readHeader(ds, log, check);
    readHeaderChecks(ds, log, check);
    mendHammerDrop(log);
    readList(ds, "Soil_Layers", layerAttributes, 8, log.layers, 50, true, check);
    readList(ds, "Samples", sampleAttributes, 17, log.samples, 50, false, check);
    readList(ds, "Images", imageAttributes, 5, log.images, 2, false, check);
    readWellCompletion(ds, log, check);
    checkLocation(ds, check);
    return problems;
}

double logBottomDepth(const xml::Element& ds, int totalDepthField) {
    // Depths are read by their leading number, so that "45 ft" counts as 45 and a text without a
    // number is passed over instead of failing the print.
    auto depthOf = [](const std::string& text, float& out) {
        std::string t = text;
        t.erase(0, t.find_first_not_of(" \t"));
        if (t.empty() || !(std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '.' ||
                           t[0] == '-' || t[0] == '+'))
            return false;
        // A number too large for a depth is passed over like a text without one.
        double v = 0;
        try {
            v = vb::val(t);
        } catch (const vb::Error&) {
            return false;
        }
        if (!(std::fabs(v) <= FLT_MAX))
            return false;
        out = static_cast<float>(v);
        return true;
    };
    // Looked up the tolerant way (own name, then lower and upper case), as the reader takes a
    // layer's depths, so that every depth the window shows is counted.
    auto depthAttribute = [&](const xml::Element& e, const char* name, float& out) {
        return depthOf(normalized(e, name), out);
    };
    float bottom = -999;
    std::string total = modXML::getHeaderValue(ds, totalDepthField, "0");
    float t = 0;
    if (depthOf(total, t) && t > 0)
        bottom = t;
    if (xml::Element layers = modXML::returnChild(ds, "Soil_Layers")) {
        for (xml::Element d = layers.child(0); d; d = d.nextSibling()) {
            if (d.tag() != "Data")
                continue;
            float top = 0, bot = 0;
            bool hasTop = depthAttribute(d, "Top", top);
            bool hasBottom = depthAttribute(d, "Bottom", bot);
            if (hasTop || hasBottom)
                bottom = static_cast<float>(
                    Math::maximum(bottom, Math::maximum(hasTop ? top : 0, hasBottom ? bot : 0)));
        }
    }
    if (xml::Element well = modXML::returnChild(ds, "Well_Completion")) {
        // Only the first two pipes reach the printed depth, as the sheets show them.
        for (int i = 0; i < 2; ++i) {
            xml::Element pipe = well.firstChild(pipeName(i));
            float enabled = 0, depth = 0;
            if (pipe && depthAttribute(pipe, "Enabled", enabled) && enabled == 1 &&
                depthAttribute(pipe, "Depth", depth))
                bottom = static_cast<float>(Math::maximum(bottom, depth));
        }
    }
    return bottom;
}

} // namespace vantrel::DocumentFile
