#pragma once
// The grid control: a table of cells in grid coordinates. Row 0 holds the column captions and
// column 0 the row captions (the row numbers unless a caption is set), so grid.cellText(0, 3) is
// the caption of column 3 and data rows start at row 1. Captions stay in view while the cells
// scroll. Every column has a cell kind (GridTypes.h); pictures come from the grid's image list,
// which holds one image per text key.
//
// Row and column counts include the caption row and column: a grid with rows() == 1 has no
// data rows. Coordinates outside the grid are ignored by setters and read as empty. The table
// inside shows the captions in its headers, so its own row and column numbers are one less.
#include "platform/ui/GridTypes.h"

#include <QImage>
#include <QWidget>

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

class QTableWidget;
class QTableWidgetItem;
class QAbstractButton;
class QMouseEvent;

namespace vantrel::ui {

struct GridLayout;
class GridDelegate;

class Grid : public QWidget {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    // The grid a widget belongs to (the widget itself, its table or one of its parts), or
    // nullptr; for commands that act on the focused control of a window.
    static Grid* of(QWidget* widget);

    // The caption row is the one fixed row; data rows start below it.
    static constexpr int fixedRows = 1;

    // --- size -------------------------------------------------------------------------------
    int rows() const;
    void setRows(int rows); // at least 1; new rows are empty
    int cols() const;
    void setCols(int cols); // at least 1
    // Inserts empty rows before `row`; at row == rows() they are added at the end.
    void insertRows(int row, int count = 1);
    // Removes rows from `row` on; the rows below move up. Caption row 0 is never removed.
    void deleteRows(int row, int count = 1);
    // Removes every row of the current selection.
    void deleteSelectedRows();

    // While a Batch lives, the cell setters change cells without telling the table's views of
    // each change, and the grid redraws once when it ends: for filling many thousands of cells
    // at once (a long log). Batches nest. Size changes and captions are told at once as always.
    class Batch {
    public:
        explicit Batch(Grid* grid);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Grid* grid_;
    };

    // --- cells ------------------------------------------------------------------------------
    std::string cellText(int row, int col) const;
    void setCellText(int row, int col, const std::string& text);
    // Every cell's text as cellText gives it, row by row (rows() * cols() texts; the caption row
    // and column read as empty here). The grid keeps them with each change, so that a long log
    // is read back with one copy instead of a look-up in the table for each cell.
    const std::vector<std::string>& texts() const;
    // Sets many cells at once, as setCellText would one after another (within a batch): `cells`
    // is laid out as texts() is, `stride` texts to a row. Cells beyond the grid and picture
    // columns are left as they are. For filling a grid with a long log.
    void setTexts(std::span<const std::string> cells, int stride);
    // Empties every data cell (rows and columns from 1): texts, ticks and pictures. Captions,
    // kinds and the image list stay.
    void clearData();

    CellKind columnKind(int col) const;
    void setColumnKind(int col, CellKind kind);
    // The pick-list items of a column.
    std::vector<std::string> columnItems(int col) const;
    void setColumnItems(int col, const std::vector<std::string>& items);
    // Whether the user may type a value that is not on the column's list (default yes).
    void setColumnListEditable(int col, bool editable);
    // Opens the drop-down list of a pick-list column in the active row; nothing otherwise.
    void openDropDown(int col);

    // A locked column is not edited in place; a grid that is not editable edits no cell (its
    // clicks go to the caller's handlers alone).
    bool isColumnLocked(int col) const;
    void setColumnLocked(int col, bool locked);
    bool isEditable() const;
    void setEditable(bool editable);

    CellAlign cellAlignment(int row, int col) const;
    void setCellAlignment(int row, int col, CellAlign align);
    void setColumnAlignment(int col, CellAlign align); // for the column's cells, present and new

    // --- image list -------------------------------------------------------------------------
    void addImage(const std::string& key, const QImage& image); // replaces an image of that key
    void removeImage(const std::string& key);
    bool hasImage(const std::string& key) const;
    QImage image(const std::string& key) const;
    // Shows the image of a key in a cell; the cell follows later changes of that key's image.
    // An empty key takes the picture away.
    void setCellImage(int row, int col, const std::string& key);
    // The same with the cell's alignment set at once (a picture column filled row by row).
    void setCellImage(int row, int col, const std::string& key, CellAlign align);
    std::string cellImage(int row, int col) const;

    // --- active cell and selection ----------------------------------------------------------
    int activeRow() const; // 0 when there is no active cell
    int activeCol() const;
    void setActiveCell(int row, int col);
    // Selects the block of cells; column 0 in the range selects from the first data column.
    void selectRange(int firstRow, int firstCol, int lastRow, int lastCol);
    CellRange selection() const; // the first selected block, empty when nothing is selected

    // --- geometry ---------------------------------------------------------------------------
    int rowHeight(int row) const;
    void setRowHeight(int row, int height); // 0 hides the row
    bool isRowHidden(int row) const;
    int columnWidth(int col) const;
    void setColumnWidth(int col, int width); // 0 hides the column
    // The width of the whole grid; a negative width counts as 0.
    void setGridWidth(int width);

    // --- layouts ----------------------------------------------------------------------------
    // Loads a layout file (GridLayout.h). On failure the grid stays as it was and the reason
    // goes to `error`.
    bool loadLayout(const std::filesystem::path& path, std::string* error = nullptr);
    void applyLayout(const GridLayout& layout);

    // The table inside, for styling and for tests that drive it with QTest.
    QTableWidget* table() const { return table_; }
    // Where cell (row, col) lies in the grid's own coordinates (empty when not shown).
    QRect cellRect(int row, int col) const;

signals:
    // Mouse press and release over the grid: the cell under the mouse in grid coordinates (row
    // 0 / column 0 over the captions, -1 where there is no cell), the button, the modifier keys
    // and the position in the grid's coordinates. Both come after the grid has handled the
    // click, so the active cell and the selection are those the click made; a handler may open
    // a modal window.
    void mouseDown(int row, int col, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                   QPoint position);
    void mouseUp(int row, int col, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                 QPoint position);
    // A double click (also reported as a second mouseDown and mouseUp).
    void doubleClicked(int row, int col);
    // A cell's value was changed by the user (typing, a tick, a list choice); not sent for
    // changes made through the setters.
    void cellChanged(int row, int col);
    // The active cell moved (by mouse, keyboard or setActiveCell).
    void activeCellChanged(int row, int col);
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void keyUp(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ColumnInfo {
        CellKind kind = CellKind::Text;
        CellAlign align = CellAlign::Left;
        bool locked = false;
        bool listEditable = true;
        std::vector<std::string> items;
    };
    friend class GridDelegate;

    bool isCell(int row, int col) const;
    bool isDataCell(int row, int col) const;
    QTableWidgetItem* itemAt(int row, int col) const; // data cell item or nullptr
    QTableWidgetItem* ensureItem(int row, int col);   // data cell item, created on need
    QTableWidgetItem* newItem(int col);               // an item for the column, not yet placed
    // Applies a change to a data cell's item, made (and changed) first when there is none.
    template <class Change> void changeItem(int row, int col, Change&& change);
    void placeImage(int row, int col, const std::string& key, std::optional<CellAlign> align);
    // Gives an item an alignment of its own, or none when it is the column's.
    void alignItem(QTableWidgetItem* item, int col, CellAlign align) const;
    // What a cell without an alignment of its own shows (for the delegate); none outside.
    std::optional<Qt::Alignment> columnDisplayAlignment(int col) const;
    void applyColumnFlags(int col); // flags of every item of a column
    void prepareItem(QTableWidgetItem* item, int col) const;
    Qt::ItemFlags flagsFor(int col) const;
    void fillNewRows(int firstTableRow, int count); // items that new rows need
    // The kept texts (texts()): a data cell's text read from its item, the text of an empty cell
    // of a column, and the changes of the table's size and contents that keep them in step.
    std::string itemText(int row, int col) const;
    const std::string& blankText(int col) const;
    std::string& keptText(int row, int col) const;
    void syncText(int row, int col) const;
    void syncTexts() const; // all of them anew, after the table was changed from outside
    void resetTexts();      // every data cell empty
    void insertTextRows(int row, int count);
    void eraseTextRows(int row, int count);
    void resizeTexts(int rows, int cols);
    // A new item of plain text for a data cell without one (no tick column), text kept with it.
    void placePlainText(int row, int col, const std::string& text, Qt::ItemFlags flags);
    bool isFresh(int row, int col) const; // the data cell has no item, as far as known
    void noteItem(int row, int col);      // a data cell got an item
    void freshen(int row);                // every column fresh from that table row on
    void clampFresh();                    // after rows went away
    const ColumnInfo& column(int col) const;
    ColumnInfo* mutableColumn(int col);
    void watchTableInput(); // the table's keys, its corner and headers reach eventFilter
    void followTableChanges();
    void emitMouse(QObject* watched, QMouseEvent* event);
    void paintCorner();

    QTableWidget* table_ = nullptr;
    GridDelegate* delegate_ = nullptr;
    std::vector<ColumnInfo> columns_; // by grid column, index 0 unused
    std::map<std::string, QImage> images_;
    mutable std::vector<std::string> texts_; // rows() * cols(), by row
    mutable bool textsStale_ = false;        // the table was changed from outside
    mutable int textCols_ = 1;               // the texts' row length
    // By column, the table row from which on the column holds no item: a fill makes the items of
    // such cells without looking for one first. Changes the grid cannot follow set it past the
    // last row.
    std::vector<int> freshRows_ = std::vector<int>(1, 0);
    std::unordered_map<std::string, QString> keyTexts_; // each picture key's text, shared by cells
    std::string cornerText_;
    QAbstractButton* corner_ = nullptr;
    bool editable_ = true;
    int settingDepth_ = 0; // > 0 while the grid itself changes items
    int batchDepth_ = 0;   // > 0 while a Batch lives
};

} // namespace vantrel::ui
