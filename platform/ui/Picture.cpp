/*
 * Draws lines, shapes and other images into one in-memory image, and reads and writes that image
 * as a file. Each drawing call goes through paint(), which opens a painter for that call and
 * applies the stored clip, scale and antialiasing, so a changed setting affects only later calls.
 * Outlines and points map their coordinates to pixels themselves to keep their widths in pixels,
 * while fills and blits let the painter's transform scale them. Drawing into a null image does
 * nothing.
 */
#include "platform/ui/Picture.h"

#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

namespace vantrel::ui {

namespace {

// A negative size counts as zero, and a zero width or height gives a null image, on which fill()
// does nothing.
QImage blank(int width, int height, const QColor& background) {
    QImage image(std::max(0, width), std::max(0, height), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    return image;
}

// Flat caps end a line exactly at its end points, and miter joins keep corners sharp. The minimum
// of 1 matters because Qt takes width 0 as a cosmetic pen.
QPen pen(const QColor& color, double width) {
    QPen p(color, std::max(1.0, width));
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

} // namespace

Picture::Picture(int width, int height, const QColor& background)
    : image_(blank(width, height, background)), background_(background) {}

Picture::Picture(QImage image)
    : image_(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)) {}

// Shrinking crops at the right and bottom. The scale keeps its extents, so the same coordinates
// span the new size and later drawing lands on other pixels than before.
void Picture::resize(int width, int height) {
    if (width == this->width() && height == this->height())
        return;
    QImage grown = blank(width, height, background_);
    if (!image_.isNull() && !grown.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, image_);
    }
    image_ = grown;
}

void Picture::clear(const QColor& background) {
    background_ = background;
    if (!image_.isNull())
        image_.fill(background);
}

void Picture::setScale(double left, double top, double width, double height) {
    scale_ = QRectF(left, top, width, height);
}

void Picture::resetScale() {
    scale_ = QRectF();
}

// The rectangle is kept in picture coordinates and mapped at each drawing call, so a later
// setScale moves the clip too. The flag decides whether it applies: an empty rectangle set here
// lets nothing through.
void Picture::setClip(const QRectF& rect) {
    clip_ = rect;
    clipped_ = true;
}

void Picture::resetClip() {
    clipped_ = false;
}

QTransform Picture::transform() const {
    // A scale with no extent would divide by zero; it counts as no scale.
    if (scale_.width() == 0 || scale_.height() == 0)
        return {};
    // Qt applies the last call first, so a point is shifted by the scale's origin and then
    // stretched. With 200 pixels across a scale of left 10 and width 100, x = 15 becomes (15 - 10)
    // * 2 = 10.
    QTransform t;
    t.scale(width() / scale_.width(), height() / scale_.height());
    t.translate(-scale_.left(), -scale_.top());
    return t;
}

template <typename Draw> void Picture::paint(Draw draw) {
    if (image_.isNull())
        return;
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, antialias_);
    const QTransform t = transform();
    // The clip is set in pixels before the transform, so it holds when a drawing call resets the
    // transform.
    if (clipped_)
        p.setClipRect(t.mapRect(clip_));
    p.setTransform(t);
    draw(p);
}

void Picture::drawLine(QPointF from, QPointF to, const QColor& color, double width) {
    paint([&](QPainter& p) {
        // The pen is in pixels whatever the scale, so it is set up after the transform.
        const QTransform t = p.transform();
        p.resetTransform();
        p.setPen(pen(color, width));
        p.drawLine(t.map(from), t.map(to));
    });
}

void Picture::drawPolyline(const std::vector<QPointF>& points, const QColor& color, double width) {
    if (points.size() < 2)
        return;
    paint([&](QPainter& p) {
        const QTransform t = p.transform();
        p.resetTransform();
        p.setPen(pen(color, width));
        p.drawPolyline(t.map(QPolygonF(QList<QPointF>(points.begin(), points.end()))));
    });
}

void Picture::fillPolygon(const std::vector<QPointF>& points, const QColor& fill, FillMode mode) {
    if (points.size() < 3)
        return;
    // Without a pen there is no width to protect, so the points go through the painter's transform
    // unmapped.
    paint([&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())),
                      mode == FillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
    });
}

void Picture::drawPolygon(const std::vector<QPointF>& points, const QColor& outline, double width) {
    if (points.size() < 2)
        return;
    paint([&](QPainter& p) {
        const QTransform t = p.transform();
        p.resetTransform();
        p.setPen(pen(outline, width));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(t.map(QPolygonF(QList<QPointF>(points.begin(), points.end()))));
    });
}

void Picture::fillRect(const QRectF& rect, const QColor& fill) {
    paint([&](QPainter& p) { p.fillRect(rect, fill); });
}

void Picture::drawRect(const QRectF& rect, const QColor& outline, double width) {
    paint([&](QPainter& p) {
        const QTransform t = p.transform();
        p.resetTransform();
        p.setPen(pen(outline, width));
        p.setBrush(Qt::NoBrush);
        // The rectangle is mapped as a polygon of its corners, so a scale with a negative extent,
        // which flips the axis, still gives a proper outline.
        p.drawPolygon(t.map(QPolygonF(rect)));
    });
}

void Picture::drawPoint(QPointF point, const QColor& color, double size) {
    paint([&](QPainter& p) {
        const QPointF at = p.transform().map(point);
        p.resetTransform();
        const double s = std::max(1.0, size);
        // Up to one pixel, the point is rounded to a single whole pixel. Larger dots are squares
        // around the mapped point: size 4 at (10, 10) covers 8 to 12 both ways.
        if (s <= 1.0) {
            p.setPen(QPen(color, 1));
            p.drawPoint(at.toPoint());
            return;
        }
        p.fillRect(QRectF(at.x() - s / 2, at.y() - s / 2, s, s), color);
    });
}

QColor Picture::pixel(int x, int y) const {
    if (!image_.valid(x, y))
        return {};
    return image_.pixelColor(x, y);
}

void Picture::blit(const Picture& source, const QRectF& target, const QRect& sourcePart) {
    if (source.isNull())
        return;
    // A null part, the default, means the whole source.
    const QRect part = sourcePart.isNull() ? source.image().rect() : sourcePart;
    paint([&](QPainter& p) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, antialias_);
        p.drawImage(target, source.image(), part);
    });
}

bool Picture::save(const std::filesystem::path& path, Format format, std::string* error) const {
    QImageWriter writer(QString::fromStdString(path.string()),
                        format == Format::Png ? "png" : "bmp");
    // BMP has no alpha channel worth keeping; the picture is opaque anyway.
    const QImage out =
        format == Format::Bmp ? image_.convertToFormat(QImage::Format_RGB32) : image_;
    // The null test comes first, so the writer never runs for an empty picture and the message
    // below can tell the two failures apart.
    if (image_.isNull() || !writer.write(out)) {
        if (error)
            *error = path.filename().string() + ": " +
                     (image_.isNull() ? std::string("the picture is empty")
                                      : writer.errorString().toStdString());
        return false;
    }
    return true;
}

bool Picture::load(const std::filesystem::path& path, std::string* error) {
    QImageReader reader(QString::fromStdString(path.string()));
    QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = path.filename().string() + ": " + reader.errorString().toStdString();
        return false;
    }
    // Reached only after a successful read, so a failure leaves the old picture in place. The size
    // becomes the file's, while scale, clip and background stay.
    image_ = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return true;
}

} // namespace vantrel::ui
