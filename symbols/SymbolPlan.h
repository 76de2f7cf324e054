#pragma once
// What a symbol id draws: the lookup of the id in a symbol file and the layers it yields, each
// with its rectangle, code, pattern and colour. The screen drawing and the page drawing both take
// their layers from here and differ only in how they paint one layer.
//
// The lookup: one pair of enclosing parentheses is dropped and the id lower-cased (not trimmed);
// every entry of that id is drawn, its layers in file order. An id that names no entry is split
// into words at blanks, hyphens, slashes and backslashes, and with two or more words each word's
// symbol is drawn over the whole rectangle in its own colours. A word not found is tried once more
// without a final "ey", or a final "y" (except "clay").
#include "symbols/SymbolFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace vantrel::symbols {

struct LayerDraw {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // the layer's rectangle, corners as passed
    long code = 0;
    std::string pattern;
    std::string color;    // "#RRGGBB", or a colour text of the symbol file, or "black"
    double thickness = 0; // the layer's thickness, 0 when not given
    double spacing = 0;   // the layer's spacing, 0 when not given
};

struct SymbolPlan {
    bool found = false; // the id names an entry, or is "none"
    std::vector<LayerDraw> layers;
};

// `color` is the override (keepOwnColors keeps each layer's own); in black and white every layer
// is "black". `partCall` and `retry` start the lookup as for one word of a split id (tried once
// more shortened) and for its shortened form (tried only once).
SymbolPlan planSymbol(const std::vector<SymbolEntry>& entries, std::string_view id, double x1,
                      double y1, double x2, double y2, long color, bool blackAndWhite,
                      bool partCall = false, bool retry = false);

// The id as it is looked up: without one pair of enclosing parentheses, lower-cased.
std::string cleanSymbolId(std::string_view id);

} // namespace vantrel::symbols
