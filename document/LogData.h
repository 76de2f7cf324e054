#pragma once
// One log as the document window holds it, free of widgets: the header texts, the pick-list
// values, the check boxes and the cells of every grid. The document reader fills it from a
// Dataset element and the writer builds a Dataset from it; the window copies it to and from its
// controls. So the whole file format is handled, and tested, without a window.
#include "document/CellStore.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace vantrel {

// The header fields of a log by number (1 to 18), shared by the window, the document file and the
// page template's header captions.
enum HeaderFieldIndex : int {
    hfProject = 1,
    hfProjectLocation = 2,
    hfProjectNumber = 3,
    hfLogOfBoring = 4,
    hfDatesDrilled = 5,
    hfDrillingMethod = 6,
    hfDrillRigType = 7,
    hfGroundwaterLevel = 8,
    hfBoreholeBackfill = 9,
    hfLoggedBy = 10,
    hfDrillBit = 11,
    hfDrillingContractor = 12,
    hfSamplingMethods = 13,
    hfLocation = 14,
    hfCheckedBy = 15,
    hfTotalDepth = 16,
    hfSurfaceElevation = 17,
    hfHammerData = 18,
};
constexpr int headerFieldCount = 18;

// The cells of one grid: row 0 holds the captions, column 0 the row numbers, data from (1, 1).
// Cells outside the table read as empty and writing one there is ignored, as the grid does.
class GridData {
public:
    GridData() = default;
    GridData(int rows, int cols) { resize(rows, cols); }
    // The cells row by row, rows * cols of them (a grid's texts); any other count gives an empty
    // table of that size.
    GridData(int rows, int cols, std::span<const std::string> cells);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    void resize(int rows, int cols);
    void setRows(int rows) { resize(rows, cols_); }

    const std::string& cell(int row, int col) const;
    void setCell(int row, int col, std::string text);
    // The same, copying the text straight into the cell (a reader's view of its file).
    void assignCell(int row, int col, std::string_view text);

    // A row is used when any of its cells from column 1 to the last holds text.
    bool rowHasText(int row) const;
    // Every cell, row by row.
    std::span<const std::string> cells() const { return cells_.texts(); }
    void clearData(); // every cell below the caption row, captions kept

private:
    int rows_ = 0;
    int cols_ = 0;
    CellStore cells_;
};

// A check box's state: 0 clear, 1 ticked (2 greyed is never stored by the system).
using CheckValue = int;

constexpr int pipeCount = 5;

struct LogData {
    // Header values, index 1 to 18 (0 unused).
    std::array<std::string, headerFieldCount + 1> header;
    std::string fontSizeOverride = "Default"; // cmbFontDefault
    std::string templateName;                 // the template tree's selected node
    std::string unitsInput = "ft/in";
    std::string unitsOutput = "ft/in";
    std::string figureNumber, figureDate;
    std::string coordX, coordY; // North, East
    CheckValue checkSampling = 0;
    CheckValue checkDepth = 0;

    GridData layers{50, 10};  // columns 1..8 the record, 9 the symbol picture
    GridData samples{50, 18}; // columns 1..17
    GridData images{2, 6};    // columns 1..5

    std::array<std::string, pipeCount> txtCasing, txtStickup, txtDepth;
    std::array<CheckValue, pipeCount> checkPipe{}, checkEndCap{};
    CheckValue checkWellBox = 0;
    CheckValue chkDoubleCasing = 0;
    std::string txtStickupProtector, txtOffsetDepth;
    std::array<GridData, pipeCount> gridPipe{GridData{30, 3}, GridData{30, 3}, GridData{30, 3},
                                             GridData{30, 3}, GridData{30, 3}};
    GridData wellBackfill{100, 4};
    GridData wellLabels{100, 5};
};

} // namespace vantrel
