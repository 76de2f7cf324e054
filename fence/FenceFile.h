#pragma once
// The part of a document file that belongs to the fence window: the list of its logs with their
// placement, and the Fence element with the section line, the titles and the page choices.
// Nothing here needs a window.
//
// Coordinates are pairs (North, East): every X attribute holds North and every Y East, in
// Coords and in the end points X1, Y1, X2, Y2 of Fence.
#include "core/modVantrel.h"
#include "platform/xml/XmlDocument.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::fence {

// One log of the file as the fence window's grid shows it; the texts are the grid's cells.
struct FenceLog {
    std::string boring;    // Dataset Label, as stored
    std::string north;     // Coords X, "0" when missing
    std::string east;      // Coords Y, "0" when missing
    std::string elevation; // the first number of the elevation header, "-1" when none
    std::string depth;     // the greatest layer Top or Bottom, at least 0
    // A number that is no usable number (empty, say, or "1e999") shows as an empty cell.
    std::string onPlan;  // Coords Plan, "1" or "0"
    std::string onFence; // Coords Fence, "1" or "0"
};

// What the file holds for the cells of a log that go back into it (Coords X, Y, Plan, Fence),
// as it holds them; nothing for an attribute it lacks. A North "TBD" shows as an empty cell and
// is still "TBD" here.
struct StoredCells {
    std::optional<std::string> north, east, onPlan, onFence;
};

// The Fence element's values, with the defaults of a file that has none.
struct FenceChoices {
    std::string x1 = "0", y1 = "0", x2 = "0", y2 = "0";
    bool sitePlan = true, fence = true;
    std::string project, projectNumber, date, figurePlan, figureFence;
};

struct FenceFile {
    std::vector<FenceLog> logs;      // one per Dataset, in file order
    std::vector<StoredCells> stored; // the same, as stored
    FenceChoices choices;
};

// The Dataset children of the document's root, in file order: row n of the fence grid is the
// n-th of them (a document without a root has none).
std::vector<xml::Element> datasetsOf(const xml::Document& document);

// Reads the logs and the stored choices of a loaded document (an empty document gives no logs
// and the defaults).
FenceFile readFenceFile(const xml::Document& document);

// A number of a log read as the print engine reads it: the attribute under its names, the
// fallback when it is missing or empty. Nothing when the text is no number, or one beyond what
// a page can place (not finite, or outside single precision): the log's value is then unusable.
std::optional<double> logNumber(const xml::Element& element, std::string_view name,
                                const char* fallback);
// Whether a number lies within single precision, in which the pages are drawn.
bool fitsSingle(double value);

// The raw text of a log's last elevation header value (field 17), "" when there is none.
std::string elevationValue(const xml::Element& dataset);
// The log's elevation: the first blank-separated word of its elevation text that begins with a
// number, 0 included; -1 when the text holds no number. Nothing when that word is no usable
// number ("1e999"), so that the log is not drawn at some elevation it does not have.
std::optional<double> logElevation(const xml::Element& dataset);
// The elevation column: that number written as the grid shows it, "" when it is unusable.
std::string elevationText(const xml::Element& dataset);
// The greatest Top or Bottom of the log's layers, at least 0 (a missing one counts as -1);
// nothing when one of them is no usable number.
std::optional<double> logDepth(const xml::Element& dataset);

// The unit words and factors that take a log's lengths into the page's unit (metres when
// `metricPage`, else feet): those from the log's own input units (its Units element) to the
// page's, so that one page never mixes units.
modVantrel::UnitState pageUnits(const xml::Element& dataset, bool metricPage);

// The grid's rows as the information table lists them: the elevation and depth of each log in
// the page's unit, converted to 2 decimals for a log kept in the other unit (the i-th row is the
// document's i-th log). A cell that is no number, and the "-1" of a log without an elevation,
// stay as the grid holds them.
std::vector<FenceLog> inPageUnits(const xml::Document& document, std::vector<FenceLog> rows,
                                  bool metricPage);

// The logs as OK writes them: a cell the user changed (it differs from the one shown) as the
// grid holds it, any other as the file holds it, so that a text that is no number ("TBD",
// "1000 ft") is never erased by a window that only showed it as empty. `shown` are the logs as
// read from the file with what it stores for them, `grid` as the grid holds them now, row for
// row.
std::vector<FenceLog> logsToStore(const std::vector<FenceLog>& shown,
                                  const std::vector<StoredCells>& stored,
                                  const std::vector<FenceLog>& grid);

// Writes the choices into the root's first Fence element (appended when there is none) in the
// order X1, Y1, X2, Y2, Plan, Fence, project, projectnumber, date, figureplan, figurefence, and
// each log's Plan, Fence, X and Y into its Dataset's first Coords (the i-th log into the i-th
// Dataset; a Dataset without Coords gets one). Other elements and attributes stay as they are.
void storeFence(xml::Document& document, const FenceChoices& choices,
                const std::vector<FenceLog>& logs);

// The ratio of an engineering scale entry ("40 scale" is 1 in to 40 ft, so 480); nothing for a
// text that does not end in " scale" after a number.
std::string engineeringScaleRatio(std::string_view entry);

// The entries of the two scale lists, in their order.
const std::vector<std::string>& engineeringScales();

// The entries of the six column lists: "None", "USCS Symbol", "Sample ID", "Blow Count",
// "Consistency (sample)", "Consistency (layer)", "Groundwater", then the seven laboratory
// titles in their order.
std::vector<std::string> columnChoices(const std::vector<std::string>& labTitles);

} // namespace vantrel::fence
