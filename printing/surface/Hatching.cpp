// Material and sampler symbols on the page: the same lookup and the same figures as the screen
// (symbols/SymbolPlan.h, symbols/HatchType.h), painted with PDF paths and tiling patterns.
//
// As on the screen, the figures are filled only: an outline in the line colour would draw dark
// edges (the diagonal of a triangle, the middle of a half) that the symbol editor never shows.
#include "core/Strings.h"
#include "core/Vb.h"
#include "core/modVantrel.h"
#include "pdf/ByteText.h"
#include "printing/surface/clsPrinterObject.h"
#include "symbols/HatchType.h"
#include "symbols/SymbolPlan.h"

#include <algorithm>
#include <cmath>

namespace vantrel {
using namespace symbols;

namespace {

constexpr int kFillOnly = PathClose | PathFill | PathNoStroke;

std::string colorText(const Variant& color) {
    if (color.isNumber())
        return colorNumberText(static_cast<long>(color.number()));
    return layerColorText(color.toString());
}

} // namespace

std::string clsPrinterObject::stencilName(std::string_view name) {
    constexpr std::string_view kDelimiters = "()<>[]{}/%#;~";
    std::string out;
    for (unsigned char c : name) {
        if (c <= 0x20 || c == 0x7F ||
            kDelimiters.find(static_cast<char>(c)) != std::string_view::npos) {
            constexpr char hex[] = "0123456789ABCDEF";
            out += '~';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string clsPrinterObject::tileLimitSuffix(float limit) {
    // In thousandths of an inch: a stencil name never holds "~L" of its own, as stencilName
    // writes a "~" of the type text as "~7E".
    return "~L" + std::to_string(std::lround(limit * 1000));
}

std::shared_ptr<const std::vector<SymbolEntry>> clsPrinterObject::symbolEntries(bool sampler) {
    auto& held = sampler ? samplers_ : materials_;
    if (!held)
        held = SymbolCache::entries(sampler ? modVantrel::samplersFile : modVantrel::materialsFile,
                                    sampler ? SymbolKind::Sampler : SymbolKind::Material);
    return held;
}

bool clsPrinterObject::isSymbolDefined(const std::string& id, bool sampler) {
    const std::string wanted = Strings::lower(id);
    const auto entries = symbolEntries(sampler);
    return std::any_of(entries->begin(), entries->end(),
                       [&](const SymbolEntry& e) { return Strings::lower(e.id) == wanted; });
}

bool clsPrinterObject::hatchLayer(float x1, float y1, float x2, float y2, const std::string& id,
                                  int lastChance, int isKey, bool sampler, long color,
                                  bool partCall, bool retry) {
    (void)lastChance;
    (void)isKey;
    auto s = steps("hatchLayer");
    SymbolPlan plan;
    s(3, [&] {
        plan = planSymbol(*symbolEntries(sampler), id, x1, y1, x2, y2, color, blackAndWhite,
                          partCall, retry);
    });
    for (const LayerDraw& layer : plan.layers)
        s(7, [&] {
            hatch(layer.x1, layer.y1, layer.x2, layer.y2, layer.code, Variant(layer.color),
                  layer.pattern);
        });
    return plan.found;
}

void clsPrinterObject::hatch(double x1, double y1, double x2, double y2, long code,
                             const Variant& color, const std::string& pattern) {
    auto s = steps("hatch");
    std::string c;
    s(1, [&] { c = blackAndWhite ? std::string("black") : colorText(color); });
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const auto fx = [](double v) { return static_cast<float>(v); };

    // The grid has no page drawing of its own: it fills with the pattern of that name.
    std::string name =
        stencilName(code == HatchCode::Grid ? std::string_view(gridPatternName) : pattern);
    if (patternTileLimit > 0 && !name.empty())
        name += tileLimitSuffix(patternTileLimit);
    if (code == HatchCode::Pattern || code == HatchCode::Grid) {
        s(2, [&] {
            PdfWriter& w = pdf();
            w.SetColorFill(name + ";" + c);
            w.SetLineWidth(0.001f);
            w.DrawRect(fx(x1), fx(y1), fx(x2 - x1), fx(y2 - y1), PathFill | PathNoStroke, 0,
                       SidesAndCornersAll);
        });
        // Held once as the writer keys it, so that "Plus" and "plus" make one pattern.
        const std::string key = trimUpper(name);
        if (!key.empty() && std::none_of(stencilNames.begin(), stencilNames.end(),
                                         [&](const std::string& n) { return trimUpper(n) == key; }))
            stencilNames.push_back(name);
        return;
    }
    if (code == HatchCode::MidlineVertical || code == HatchCode::Diagonals) {
        // Named copies: a lambda may not capture a structured binding before C++20 compilers
        // allow it (clang 14 refuses).
        for (const auto& line : layerLines(code, x1, y1, x2, y2)) {
            const Point a = line.first, b = line.second;
            s(3, [&] { pdf().DrawLine(fx(a.x), fx(a.y), fx(b.x), fx(b.y), 0); });
        }
        return;
    }
    const std::vector<Polygon> figures = layerPolygons(code, x1, y1, x2, y2);
    if (figures.empty())
        return;
    s(4, [&] { pdf().SetColorFill(c); });
    for (const Polygon& figure : figures)
        s(5, [&] {
            std::vector<double> points;
            points.reserve(figure.size() * 2);
            for (const Point& p : figure) {
                points.push_back(p.x);
                points.push_back(p.y);
            }
            pdf().DrawPolyline(points, kFillOnly);
        });
    // A solid layer leaves its colour set; the figures leave white, as the other drawings expect.
    if (code != HatchCode::Solid)
        s(6, [&] { pdf().SetColorFill("white"); });
}

} // namespace vantrel
