#pragma once
// The layer codes of a symbol and their figures, shared by the screen drawing and the page
// drawing so that both always show the same thing.
//
// A symbol's layer names its kind by a type text ("solid", "lowerleft", "xhatch", the name of a
// pattern, ...). The text maps to a code; the figure of a code inside a rectangle is given here
// as a polygon of corner points, so the drawer of either medium only has to fill it.
//
// The figure of "upperright" (8192) is the triangle at the top right corner: the top left, the
// top right and the bottom right corners. It is the mirror image of "upperleft" (4096), and the
// screen and the page both take it from layerPolygon below.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::symbols {

namespace HatchCode {
inline constexpr long None = 0;
inline constexpr long Solid = 1;
inline constexpr long Grid = 32; // lines across and down at the layer's spacing
inline constexpr long LeftRightTriangles = 128;
inline constexpr long TopBottomTriangles = 256;
inline constexpr long Pattern = 512;
inline constexpr long LowerLeft = 1024;
inline constexpr long LowerRight = 2048;
inline constexpr long UpperLeft = 4096;
inline constexpr long UpperRight = 8192;
inline constexpr long LeftHalf = 16384;
inline constexpr long RightHalf = 32768;
inline constexpr long MidlineVertical = 65536;
inline constexpr long Diagonals = 131072;
} // namespace HatchCode

// The pattern that the "grid" type fills with where a medium draws no grid of its own (the page
// fills a grid layer with this pattern of the pattern file).
inline constexpr const char* gridPatternName = "grid";

struct HatchType {
    long code = HatchCode::None;
    std::string pattern; // the pattern name, for HatchCode::Pattern (and "grid" for Grid)
};

// The code of a type text, compared exactly as given (callers lower-case it first). The six
// standard line types map to their "_thin" patterns; any other unknown text is itself a pattern
// name.
HatchType hatchTypeFromName(std::string_view lowerCaseType);

// The type names the symbol editor offers, in the order it lists them.
const std::vector<std::string>& hatchTypeNames();

struct Point {
    double x = 0, y = 0;
};
using Polygon = std::vector<Point>;

// The filled figures of a code inside the rectangle (any two opposite corners, y growing
// downward): one polygon for most codes, two for the paired triangles, none for codes that fill
// nothing (0, a pattern, the grid, the lines).
std::vector<Polygon> layerPolygons(long code, double x1, double y1, double x2, double y2);

// The line segments of the line codes (65536, 131072): pairs of end points.
std::vector<std::pair<Point, Point>> layerLines(long code, double x1, double y1, double x2,
                                                double y2);

// The horizontal extent of a layer by its location: "left" the half on the side of x1, "right"
// the half on the side of x2, anything else the whole width. Taken from the corners as passed.
void locationExtent(std::string_view lowerCaseLocation, double x1, double x2, double& left,
                    double& right);

// A colour number as the program stores colours (blue, green, red bytes from the low end) as the
// text "#RRGGBB": 255 gives "#FF0000".
std::string colorNumberText(long color);

// A layer's colour text resolved to "#RRGGBB" where it is a number (a number text of the symbol
// file is read the same way, and so is the long form "&H0000FF&" of a hexadecimal number); any
// other text is returned unchanged for the medium to resolve.
std::string layerColorText(std::string_view text);

// The colour number (blue, green, red bytes from the low end) of a layer's colour text, in every
// form the drawing of a layer takes: a number ("255", "&HFF", "&H0000FF&"), "#RRGGBB", a colour
// name ("red"), "@r;g;b". Nothing for a text that gives no colour (empty, "none", a pattern
// name, a number outside the colours).
std::optional<long> layerColorNumber(std::string_view text);

// The colour that keeps every layer's own colour when passed as the override.
inline constexpr long keepOwnColors = 16777215;

} // namespace vantrel::symbols
