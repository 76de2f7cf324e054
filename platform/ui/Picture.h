#pragma once
// A picture to draw into: the image behind a picture box, a symbol's hatch, a grid cell's
// picture. Drawing is not antialiased by default, so hatch lines stay crisp and pixel-exact.
//
// Coordinates are pixels from the top-left corner unless setScale gives the picture a scale of
// its own (left, top, width, height in any unit, as a picture box's scale), which every drawing
// call then uses.
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <filesystem>
#include <string>
#include <vector>

namespace vantrel::ui {

class Picture {
public:
    // How a self-crossing polygon is filled: alternate (even-odd) or winding (non-zero).
    enum class FillMode { Alternate, Winding };
    enum class Format { Png, Bmp };

    Picture() = default;
    Picture(int width, int height, const QColor& background = Qt::white);
    explicit Picture(QImage image);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    bool isNull() const { return image_.isNull(); }
    // New size; the content is kept from the top-left corner, new area gets the background.
    void resize(int width, int height);
    void clear(const QColor& background);
    const QColor& background() const { return background_; }

    void setScale(double left, double top, double width, double height);
    void resetScale();
    double scaleLeft() const { return scale_.left(); }
    double scaleTop() const { return scale_.top(); }
    double scaleWidth() const { return scale_.width(); }
    double scaleHeight() const { return scale_.height(); }
    // Limits drawing to a rectangle (picture coordinates); resetClip draws everywhere again.
    void setClip(const QRectF& rect);
    void resetClip();

    void setAntialiasing(bool on) { antialias_ = on; }

    // Line widths are pixels, at least 1.
    void drawLine(QPointF from, QPointF to, const QColor& color, double width = 1);
    void drawPolyline(const std::vector<QPointF>& points, const QColor& color, double width = 1);
    void fillPolygon(const std::vector<QPointF>& points, const QColor& fill,
                     FillMode mode = FillMode::Alternate);
    void drawPolygon(const std::vector<QPointF>& points, const QColor& outline, double width = 1);
    void fillRect(const QRectF& rect, const QColor& fill);
    void drawRect(const QRectF& rect, const QColor& outline, double width = 1);
    // A dot of the given size in pixels, centred on the point.
    void drawPoint(QPointF point, const QColor& color, double size = 1);
    QColor pixel(int x, int y) const; // in pixels, whatever the scale; invalid colour outside

    // Copies the source (or a part of it, in the source's pixels) scaled into the target
    // rectangle of this picture (in this picture's coordinates).
    void blit(const Picture& source, const QRectF& target, const QRect& sourcePart = {});

    // Writes the picture as PNG or BMP; false (and the reason) when it could not be written.
    bool save(const std::filesystem::path& path, Format format, std::string* error = nullptr) const;
    // Reads a picture file; false (and the reason) for a file that is missing or no picture.
    bool load(const std::filesystem::path& path, std::string* error = nullptr);

    const QImage& image() const { return image_; }
    QImage& image() { return image_; }
    // The transform from picture coordinates to pixels.
    QTransform transform() const;

private:
    template <typename Draw> void paint(Draw draw);

    QImage image_;
    QColor background_ = Qt::white;
    QRectF scale_; // empty: pixels
    QRectF clip_;  // empty: no clip
    bool clipped_ = false;
    bool antialias_ = false;
};

} // namespace vantrel::ui
