/*
 * Keeps a grid's cells in one row-major store: cell (r, c) sits at r * cols_ + c, so in a
 * 10-column grid cell (2, 3) is entry 23. The accessors check the bounds before computing that
 * index, and resizing keeps the texts that lie in both the old and new tables.
 */
#include "document/LogData.h"

#include <algorithm>

namespace vantrel {

namespace {
// cell() returns a reference, so the empty text must outlive the call.
const std::string emptyText;
}

GridData::GridData(int rows, int cols, std::span<const std::string> cells) {
    if (rows > 0 && cols > 0 && cells.size() == static_cast<size_t>(rows) * cols) {
        rows_ = rows;
        cols_ = cols;
        cells_ = CellStore(cells);
    } else {
        resize(rows, cols);
    }
}

void GridData::resize(int rows, int cols) {
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    if (rows == rows_ && cols == cols_)
        return;
    // Rows come and go at the end: a reader growing a table row by row moves no cell.
    if (cols == cols_) {
        // With the column count unchanged, every kept cell has the same index, so only the end of
        // the store changes.
        cells_.resize(static_cast<size_t>(rows) * cols);
        rows_ = rows;
        return;
    }
    // A new column count shifts the index of every cell after the first row, so the overlap moves
    // into a fresh store.
    CellStore cells(static_cast<size_t>(rows) * cols);
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(cols, cols_); ++c)
            cells[static_cast<size_t>(r) * cols + c] =
                std::move(cells_[static_cast<size_t>(r) * cols_ + c]);
    cells_ = std::move(cells);
    rows_ = rows;
    cols_ = cols;
}

const std::string& GridData::cell(int row, int col) const {
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_)
        return emptyText;
    return cells_[static_cast<size_t>(row) * cols_ + col];
}

void GridData::setCell(int row, int col, std::string text) {
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_)
        return;
    cells_[static_cast<size_t>(row) * cols_ + col] = std::move(text);
}

void GridData::assignCell(int row, int col, std::string_view text) {
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_)
        return;
    cells_[static_cast<size_t>(row) * cols_ + col].assign(text);
}

bool GridData::rowHasText(int row) const {
    for (int c = 1; c < cols_; ++c)
        if (!cell(row, c).empty())
            return true;
    return false;
}

void GridData::clearData() {
    for (int r = 1; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            cells_[static_cast<size_t>(r) * cols_ + c].clear();
}

} // namespace vantrel
