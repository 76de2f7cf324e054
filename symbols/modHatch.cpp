#include "symbols/modHatch.h"

#include "core/general.h"
#include "core/modVantrel.h"
#include "pdf/PdfColor.h"
#include "symbols/HatchType.h"
#include "symbols/SymbolPlan.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace vantrel::modHatch {
using namespace symbols;

namespace {

constexpr double defaultGridSpacing = 8;
// Limits that keep a broken file from asking for a picture or a line count without bound.
constexpr double minGridSpacing = 2;
constexpr int maxTileEdge = 1024;
constexpr int maxLineWidth = 256;

QPen linePen(const QColor& color, double width) {
    QPen pen(color, std::clamp(width, 1.0, double(maxLineWidth)));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void drawGrid(QPainter& painter, const QRectF& r, const QRectF& visible, const QColor& color,
              double thickness, double spacing) {
    if (!(spacing > 0))
        spacing = defaultGridSpacing;
    spacing = std::max(spacing, minGridSpacing);
    painter.save();
    painter.setClipRect(visible, Qt::IntersectClip);
    painter.setPen(linePen(color, thickness));
    // Lines keep their places counted from the layer's corner, but only the visible ones are drawn.
    // The first visible line is found from the remainder, never by counting from a corner far
    // away: there the rounding would put it anywhere, and adding the spacing would not move it.
    const auto lines = [spacing](double corner, double from, double to, auto&& draw) {
        const double phase = std::fmod(from - corner, spacing);
        const double first = from + (phase > 0 ? spacing - phase : 0);
        const double count = std::floor((to + 1e-9 - first) / spacing) + 1;
        for (int i = 0; i < count; ++i)
            draw(first + i * spacing);
    };
    lines(r.left(), visible.left(), visible.right(), [&](double x) {
        painter.drawLine(QPointF(x, visible.top()), QPointF(x, visible.bottom()));
    });
    lines(r.top(), visible.top(), visible.bottom(), [&](double y) {
        painter.drawLine(QPointF(visible.left(), y), QPointF(visible.right(), y));
    });
    painter.restore();
}

void fillPattern(QPainter& painter, const QRectF& r, std::string_view name, const QColor& color) {
    const auto file = PatternCache::file(modVantrel::hatchFile);
    const HatchPattern* pattern = file->find(name);
    if (!pattern || pattern->elements.empty())
        return; // an unknown pattern shows nothing, as on the page
    const QImage tile = patternTile(*pattern, *file, color, screenDpi);
    painter.save();
    painter.setBrushOrigin(0, 0);
    painter.fillRect(r, QBrush(tile));
    painter.restore();
}

} // namespace

static void paintLayers(QPaintDevice& target, const SymbolPlan& plan) {
    QPainter painter;
    if (!painter.begin(&target))
        return;
    for (const LayerDraw& layer : plan.layers)
        hatch(painter, layer.x1, layer.y1, layer.x2, layer.y2, layer.code, layer.color,
              layer.pattern, layer.thickness, layer.spacing);
}

QColor screenColor(std::string_view text) {
    const std::string resolved = layerColorText(text);
    const ParsedColor parsed = PdfColor::parse(resolved);
    if (parsed.valid && !parsed.color.empty() && !parsed.isPattern()) {
        QColor c(QString::fromStdString(parsed.color));
        if (c.isValid())
            return c;
    }
    return Qt::black;
}

QImage patternTile(const HatchPattern& pattern, const HatchPatternFile& file, const QColor& color,
                   double dpi) {
    const double wanted = std::clamp(pattern.size * dpi, 1.0, double(maxTileEdge));
    const int edge = static_cast<int>(std::lround(wanted));
    QImage tile(edge, edge, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    // The file's v runs upward from the tile's bottom edge; the turn is about that corner.
    QTransform t;
    t.translate(0, edge);
    // Only the whole degrees decide whether there is a turn at all.
    const double whole = std::trunc(pattern.rotate);
    if (std::isfinite(whole) && std::fmod(whole, 360.0) != 0)
        t.rotate(-pattern.rotate);
    p.setTransform(t);
    auto at = [edge](const std::pair<double, double>& uv) {
        return QPointF(uv.first * edge, -uv.second * edge);
    };
    double lineWidth = 0.001 * dpi;
    for (const PatternElement& e : pattern.elements) {
        switch (e.kind) {
        case PatternElement::Kind::Shape: {
            QPolygonF polygon;
            for (const auto& uv : e.points)
                polygon << at(uv);
            p.setPen(linePen(color, 0.001 * dpi));
            p.setBrush(e.fill.value_or(pattern.fill) ? QBrush(color) : QBrush(Qt::NoBrush));
            p.drawPolygon(polygon, Qt::OddEvenFill);
            break;
        }
        case PatternElement::Kind::Line: {
            if (const auto w = file.lineWidthInches(pattern, e))
                lineWidth = *w * dpi;
            p.setPen(linePen(color, lineWidth));
            p.drawLine(at(e.points[0]), at(e.points[1]));
            break;
        }
        case PatternElement::Kind::Point: {
            const double r = pattern.pointSize * dpi;
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawEllipse(at(e.points[0]), std::max(r, 0.5), std::max(r, 0.5));
            break;
        }
        }
    }
    return tile;
}

HatchPattern readHatchPattern(std::string_view name) {
    const auto file = PatternCache::file(modVantrel::hatchFile);
    if (const HatchPattern* p = file->find(name))
        return *p;
    HatchPattern empty;
    empty.name = std::string(name);
    return empty;
}

void hatch(QPainter& painter, double x1, double y1, double x2, double y2, long code,
           std::string_view color, std::string_view pattern, double thickness, double spacing) {
    const QColor c =
        screenColor(modVantrel::printBlackAndWhite ? std::string_view("black") : color);
    const QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    // What the picture can show of the layer; a layer outside it draws nothing.
    const QPaintDevice* device = painter.device();
    const QRectF page = device ? painter.transform().inverted().mapRect(
                                     QRectF(0, 0, device->width(), device->height()))
                               : r;
    const QRectF visible = r.intersected(page);
    if (visible.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (code == HatchCode::Pattern) {
        fillPattern(painter, visible, pattern, c);
    } else if (code == HatchCode::Grid) {
        drawGrid(painter, r, visible, c, thickness, spacing);
    } else if (code == HatchCode::MidlineVertical || code == HatchCode::Diagonals) {
        // As on the printed log, these lines are drawn in the line colour, which is black; the
        // layer's colour fills areas only.
        painter.setPen(linePen(Qt::black, thickness));
        for (const auto& [a, b] : layerLines(code, x1, y1, x2, y2))
            painter.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(c);
        for (const Polygon& polygon : layerPolygons(code, x1, y1, x2, y2)) {
            QPolygonF q;
            for (const Point& pt : polygon)
                q << QPointF(pt.x, pt.y);
            painter.drawPolygon(q, Qt::OddEvenFill);
        }
    }
    painter.restore();
}

bool hatchLayer(QPaintDevice& target, float x1, float y1, float x2, float y2, std::string_view id,
                int lastChance, int isKey, bool sampler, bool partCall, bool retry, long color) {
    general::ErrorSteps steps("Vantrel.modHatch.hatchLayer");
    bool found = false;
    steps(10, [&] {
        const SymbolKind kind = sampler ? SymbolKind::Sampler : SymbolKind::Material;
        const auto entries = SymbolCache::entries(
            sampler ? modVantrel::samplersFile : modVantrel::materialsFile, kind);
        const SymbolPlan plan = planSymbol(*entries, id, x1, y1, x2, y2, color,
                                           modVantrel::printBlackAndWhite, partCall, retry);
        found = plan.found;
        paintLayers(target, plan);
    });
    return found;
}

void drawEntry(QPaintDevice& target, const QRectF& rect, const SymbolEntry& entry, long color) {
    // The entry is drawn under an id of its own: its real one may be empty (not typed yet) or
    // not look itself up, as "(fill)", which is looked up without its brackets.
    SymbolEntry named = entry;
    named.id.assign(1, '\x01');
    const SymbolPlan plan = planSymbol({named}, named.id, rect.left(), rect.top(), rect.right(),
                                       rect.bottom(), color, modVantrel::printBlackAndWhite);
    paintLayers(target, plan);
}

QImage symbolPicture(std::string_view id, bool sampler, int width, int height, long color) {
    QImage picture(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    hatchLayer(picture, 0, 0, static_cast<float>(width), static_cast<float>(height), id, 0, 0,
               sampler, false, false, color);
    return picture;
}

} // namespace vantrel::modHatch
