#pragma once
// The screen drawing of symbols: a layer's symbol into a picture (the layers grid's cells, the
// symbol manager's previews), with the same layers as the printed log (see SymbolPlan.h).
//
// Pictures are measured in pixels, y growing downward. Pattern tiles are laid from the picture's
// top left corner; a tile of `defaultsize` inches is drawn at screenDpi pixels per inch, and a
// pattern point (u, v) of the file lands at (u, 1 - v) of the tile measured from its top left
// corner, because v grows upward in the file.
#include "symbols/HatchPatternFile.h"
#include "symbols/SymbolFile.h"

#include <QColor>
#include <QImage>

#include <string>
#include <string_view>

class QPaintDevice;
class QPainter;
class QRectF;

namespace vantrel::modHatch {

// Pixels per inch of pattern tiles and dot sizes on screen.
inline double screenDpi = 96.0;

// Draws the symbol of `id` from the combined material file (the sampler file when `sampler` is
// true) across the rectangle (x1, y1)-(x2, y2) of the target. A colour other than 16777215
// replaces the colours of all the symbol's layers; 16777215 keeps them. `lastChance` and `isKey`
// are handed on only; `partCall` and `retry` are false for a call from outside. True when the id
// names a symbol or is "none".
bool hatchLayer(QPaintDevice& target, float x1, float y1, float x2, float y2, std::string_view id,
                int lastChance = 0, int isKey = 0, bool sampler = false, bool partCall = false,
                bool retry = false, long color = 16777215);

// One layer by its code (see HatchType.h) into the rectangle, any two opposite corners.
// `color` is "#RRGGBB" or a colour name; `pattern` is used by code 512; `thickness` (pixels, 1
// when 0) is the width of the grid and the line codes, `spacing` (pixels, 8 when 0) the distance
// of the grid lines. The two line codes (65536, 131072) are drawn in black, as the printed log
// draws them in its line colour; the colour fills the areas, patterns and grid.
void hatch(QPainter& painter, double x1, double y1, double x2, double y2, long code,
           std::string_view color, std::string_view pattern, double thickness = 0,
           double spacing = 0);

// The pattern of that name from the combined pattern file; a pattern with no elements when the
// file has none of that name.
symbols::HatchPattern readHatchPattern(std::string_view name);

// One tile of a pattern in a colour, transparent where the pattern draws nothing.
QImage patternTile(const symbols::HatchPattern& pattern, const symbols::HatchPatternFile& file,
                   const QColor& color, double dpi);

// A colour text of a symbol file ("#RRGGBB", a colour name, a colour number) as a colour; black
// when the text names none.
QColor screenColor(std::string_view text);

} // namespace vantrel::modHatch

namespace vantrel::modHatch {

// Draws one entry as it stands (the symbol editor's preview, before the entry is saved).
void drawEntry(QPaintDevice& target, const QRectF& rect, const symbols::SymbolEntry& entry,
               long color = 16777215);

// A picture of the symbol of `id`, `width` by `height` pixels on white.
QImage symbolPicture(std::string_view id, bool sampler, int width, int height,
                     long color = 16777215);

} // namespace vantrel::modHatch
