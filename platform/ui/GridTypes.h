#pragma once
// Small value types of the grid layer, shared by the grid and its layout files.
#include <optional>
#include <string_view>

namespace vantrel::ui {

// What a cell of a column holds and how it is edited.
enum class CellKind {
    Text,     // plain text
    CheckBox, // a tick box; the cell's text reads "1" when ticked, "0" when not
    PickList, // text chosen from the column's drop-down list
    Picture,  // a picture of the grid's image list, shown by key
};

// Horizontal placement of a cell's text or picture; vertically cells are always centred.
enum class CellAlign { Left, Center, Right };

// A block of cells in grid coordinates, both corners included. Empty when lastRow < firstRow.
struct CellRange {
    int firstRow = 0;
    int firstCol = 0;
    int lastRow = -1;
    int lastCol = -1;
    bool isEmpty() const { return lastRow < firstRow || lastCol < firstCol; }
    bool operator==(const CellRange&) const = default;
};

std::optional<CellKind> cellKindFromName(std::string_view name);
std::string_view cellKindName(CellKind kind);
std::optional<CellAlign> cellAlignFromName(std::string_view name);

} // namespace vantrel::ui
