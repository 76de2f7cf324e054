#pragma once
// Positions and sizes that the system states in twips. A twip here is a logical unit: 1440 to an
// inch and 15 to a pixel at 96 dots per inch, whatever the screen's real resolution, so that the
// stated sizes come out the same on every screen.
#include <QRect>

namespace vantrel::twips {

constexpr int perInch = 1440;
constexpr int perPixel = 15;

constexpr int fromPixels(int pixels) {
    return pixels * perPixel;
}
// Rounds to the nearest pixel (halves away from zero).
constexpr int toPixels(double twips) {
    double px = twips / perPixel;
    return static_cast<int>(px < 0 ? px - 0.5 : px + 0.5);
}
constexpr double toInches(double twips) {
    return twips / perInch;
}
constexpr double fromInches(double inches) {
    return inches * perInch;
}

// A window part's place (left, top, width, height in twips) in pixels.
inline QRect toPixels(int left, int top, int width, int height) {
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

} // namespace vantrel::twips
