// The hatch patterns the pages used, written at the end of the document as uncoloured tiling
// patterns: the colour is chosen at each use.
//
// A tile is drawn as the screen draws it (symbols/modHatch.h): the box is the whole tile of
// `defaultsize` inches, so that tiles larger or smaller than an inch neither lose their drawing
// nor overlap; the file's v runs upward from the tile's lower left corner, and `rotate` turns the
// drawing counter-clockwise about that corner. A shape's own `fill` counts before the pattern's
// `defaultfill`, as on the screen.
#include "core/modVantrel.h"
#include "pdf/ByteText.h"
#include "printing/surface/clsPrinterObject.h"
#include "symbols/HatchPatternFile.h"

#include <algorithm>

namespace vantrel {
using namespace symbols;

void clsPrinterObject::readStencils(const std::string& patternFile) {
    auto s = steps("readStencils");
    PdfWriter& w = pdf();
    const HatchPatternFile file = HatchPatternFile::read(patternFile);
    w.SetScale(ScaleInch, 1.0f);
    // The pattern a used name draws, and the largest tile it may have (0: the pattern's own).
    const auto parts = [](const std::string& used) {
        const size_t at = used.rfind("~L");
        if (at == std::string::npos || at + 2 >= used.size() ||
            used.find_first_not_of("0123456789", at + 2) != std::string::npos)
            return std::pair<std::string, float>(trimUpper(used), 0.0f);
        return std::pair<std::string, float>(trimUpper(used.substr(0, at)),
                                             std::stof(used.substr(at + 2)) / 1000);
    };
    for (const HatchPattern& pattern : file.patterns())
        for (std::string& entry : stencilNames) {
            if (entry.empty())
                continue;
            const auto [base, limit] = parts(entry);
            if (base != trimUpper(stencilName(pattern.name)))
                continue;
            writeStencil(file, pattern, entry, limit);
            entry.clear();
        }
    // A name the file does not define still names a pattern: an empty one, which shows nothing.
    for (std::string& name : stencilNames) {
        if (name.empty())
            continue;
        s(9, [&] {
            w.BeginTiling(name, 0, 0, 1, 1, 1, 1, 1);
            w.EndTiling();
        });
        name.clear();
    }
}

void clsPrinterObject::writeStencil(const HatchPatternFile& file, const HatchPattern& pattern,
                                    const std::string& name, float tileLimit) {
    auto s = steps("readStencils");
    PdfWriter& w = pdf();
    {
        float size = pattern.size > 0 ? static_cast<float>(pattern.size) : 1.0f;
        if (tileLimit > 0)
            size = std::min(size, tileLimit);
        s(3, [&] { w.BeginTiling(name, 0, 0, size, size, size, size, 1); });
        s(4, [&] { w.SetLineWidth(0.001f); });
        s(5, [&] { w.BeginSpace(0, size, 1, 1, static_cast<float>(pattern.rotate)); });
        const auto at = [size](const std::pair<double, double>& uv) {
            return std::pair<double, double>(uv.first * size, -uv.second * size);
        };
        for (const PatternElement& e : pattern.elements)
            s(6, [&] {
                switch (e.kind) {
                case PatternElement::Kind::Shape: {
                    std::vector<double> points;
                    for (const auto& uv : e.points) {
                        const auto [x, y] = at(uv);
                        points.push_back(x);
                        points.push_back(y);
                    }
                    const bool fill = e.fill.value_or(pattern.fill);
                    w.DrawPolyline(points, fill ? PathClose | PathFill : PathClose);
                    break;
                }
                case PatternElement::Kind::Line: {
                    if (const auto width = file.lineWidthInches(pattern, e))
                        w.SetLineWidth(static_cast<float>(*width));
                    w.SetLineStyle(64, 0);
                    const auto [ax, ay] = at(e.points[0]);
                    const auto [bx, by] = at(e.points[1]);
                    w.DrawLine(static_cast<float>(ax), static_cast<float>(ay),
                               static_cast<float>(bx), static_cast<float>(by), 0);
                    break;
                }
                case PatternElement::Kind::Point: {
                    const auto [x, y] = at(e.points[0]);
                    w.DrawCircle(static_cast<float>(x), static_cast<float>(y),
                                 static_cast<float>(pattern.pointSize), PathFill | PathNoStroke);
                    break;
                }
                }
            });
        s(7, [&] { w.EndSpace(); });
        s(8, [&] { w.EndTiling(); });
    }
}

} // namespace vantrel
