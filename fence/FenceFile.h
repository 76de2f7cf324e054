#pragma once
// The part of a document file that belongs to the fence window: the list of its logs with their
// placement, and the Fence element with the section line, the titles and the page choices.
// Nothing here needs a window.
//
// Coordinates are pairs (North, East): every X attribute holds North and every Y East, in
// Coords and in the end points X1, Y1, X2, Y2 of Fence.
#include "platform/xml/XmlDocument.h"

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
    std::string onPlan;    // Coords Plan, "1" or "0"
    std::string onFence;   // Coords Fence, "1" or "0"
};

// The Fence element's values, with the defaults of a file that has none.
struct FenceChoices {
    std::string x1 = "0", y1 = "0", x2 = "0", y2 = "0";
    bool sitePlan = true, fence = true;
    std::string project, projectNumber, date, figurePlan, figureFence;
};

struct FenceFile {
    std::vector<FenceLog> logs; // one per Dataset, in file order
    FenceChoices choices;
};

// Reads the logs and the stored choices of a loaded document (an empty document gives no logs
// and the defaults).
FenceFile readFenceFile(const xml::Document& document);

// The elevation column of a log: the first blank-separated word of its last elevation header
// value (field 17) that reads as a number, 0 included, written as that number; "-1" when the
// log has no elevation or no number in it.
std::string elevationText(const xml::Element& dataset);
// The greatest Top or Bottom of the log's layers, at least 0; a value that is no number counts
// as none.
double logDepth(const xml::Element& dataset);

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
