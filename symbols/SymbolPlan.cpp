/*
 * Resolves a symbol id to a flat list of layers ready to paint. planSymbol cleans the id and
 * starts Lookup::draw, which tries the id as a whole, then its words, then a shortened word. All
 * these attempts append to the one plan in Lookup, so the order of the calls is the painting
 * order.
 */
#include "symbols/SymbolPlan.h"

#include "core/Strings.h"
#include "symbols/HatchPatternFile.h"
#include "symbols/HatchType.h"

namespace vantrel::symbols {
namespace {

// Holds the entries by reference, so it may live only as long as the caller's list; planSymbol
// keeps it for a single call.
struct Lookup {
    const std::vector<SymbolEntry>& entries;
    double x1, y1, x2, y2;
    bool blackAndWhite;
    SymbolPlan plan;

    // `id` must already be in lower case. An entry without layers still counts as found, which
    // stops the search for words.
    bool drawEntries(const std::string& id, long color) {
        bool found = false;
        for (const SymbolEntry& entry : entries) {
            if (Strings::lower(entry.id) != id)
                continue;
            found = true;
            for (const HatchLayer& layer : entry.layers)
                addLayer(layer, color);
        }
        return found;
    }

    void addLayer(const HatchLayer& layer, long color) {
        const HatchType type = hatchTypeFromName(Strings::lower(layer.type));
        LayerDraw draw;
        locationExtent(Strings::lower(layer.location), x1, x2, draw.x1, draw.x2);
        draw.y1 = y1;
        draw.y2 = y2;
        draw.code = type.code;
        draw.pattern = type.pattern;
        // Black and white wins over the override colour, and the override over the layer's own.
        if (blackAndWhite)
            draw.color = "black";
        else if (color == keepOwnColors)
            draw.color = layerColorText(Strings::lower(layer.color));
        else
            draw.color = colorNumberText(color);
        draw.thickness = leadingNumber(layer.thickness);
        draw.spacing = leadingNumber(layer.spacing);
        plan.layers.push_back(std::move(draw));
    }

    // The result tells only whether this very id was found. "silty-sand" may draw layers through
    // its words and still return false, so look at the layers as well as `found`.
    bool draw(const std::string& id, long color, bool partCall, bool retry) {
        if (drawEntries(id, color))
            return true;
        if (!partCall) {
            const auto words = Strings::SplitTbl(id, " -/\\");
            if (words.size() >= 2)
                for (const std::string& word : words)
                    draw(word, keepOwnColors, true, false);
        } else if (!retry) {
            // "ey" is tested before "y": "clayey" becomes "clay", where cutting only the "y" would
            // leave "claye". "sandy" becomes "sand". The call below passes `retry` as true, which
            // ends the recursion.
            std::string shorter = id;
            if (shorter.size() >= 2 && shorter.ends_with("ey"))
                shorter.resize(shorter.size() - 2);
            else if (!shorter.empty() && shorter.ends_with("y") && shorter != "clay")
                shorter.resize(shorter.size() - 1);
            if (shorter != id && !shorter.empty())
                draw(shorter, color, true, true);
        }
        return false;
    }
};

} // namespace

std::string cleanSymbolId(std::string_view id) {
    // "(SM)" gives "sm" and "((SM))" gives "(sm)". The length test also keeps front() and back()
    // off an empty id.
    if (id.size() >= 2 && id.front() == '(' && id.back() == ')')
        id = id.substr(1, id.size() - 2);
    return Strings::lower(id);
}

SymbolPlan planSymbol(const std::vector<SymbolEntry>& entries, std::string_view id, double x1,
                      double y1, double x2, double y2, long color, bool blackAndWhite,
                      bool partCall, bool retry) {
    Lookup lookup{entries, x1, y1, x2, y2, blackAndWhite, {}};
    const std::string clean = cleanSymbolId(id);
    const bool found = lookup.draw(clean, color, partCall, retry);
    // "none" counts as found even without an entry, so a deliberately empty symbol is not taken
    // for an unknown one.
    lookup.plan.found = found || clean == "none";
    // A member of a local object is not moved by a plain return, so the move is spelled out to
    // spare copying the layers.
    return std::move(lookup.plan);
}

} // namespace vantrel::symbols
