#include "document/frmDocumentControls.h"

#include "core/general.h"
#include "document/DocumentDialogs.h"
#include "document/MainWindowLink.h"
#include "platform/ui/Grid.h"

#include <QCursor>
#include <QLineEdit>

#include <limits>

namespace vantrel {

using namespace documentWindow;

namespace {

// A record of a grid row as the record editors exchange it: cells 1 to `count`.
std::vector<QString> recordOf(const ui::Grid& grid, int row, int count) {
    std::vector<QString> values;
    for (int c = 1; c <= count; ++c)
        values.push_back(q(grid.cellText(row, c)));
    return values;
}
// Writes an editor's record back into cells 1 to `count` of a row, as far as the record goes.
void putRecord(ui::Grid& grid, int row, const std::vector<QString>& values, int count) {
    for (int c = 1; c <= count && c <= int(values.size()); ++c)
        grid.setCellText(row, c, s(values[c - 1]));
}

int buttonNumber(Qt::MouseButton button) {
    return button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 4;
}

} // namespace

void frmDocument::connectGrids() {
    using ui::Grid;
    auto mouse = [this](Grid* grid, auto handler) {
        connect(grid, &Grid::mouseUp, this,
                [this, handler](int row, int col, Qt::MouseButton button, Qt::KeyboardModifiers,
                                QPoint) { (this->*handler)(buttonNumber(button), row, col); });
    };
    mouse(gridLayers, &frmDocument::gridLayers_MouseUp);
    mouse(gridSamples, &frmDocument::gridSamples_MouseUp);
    mouse(gridImages, &frmDocument::gridImages_MouseUp);
    mouse(gridWellBackfill, &frmDocument::gridWellBackfill_MouseUp);
    mouse(gridWellLabels, &frmDocument::gridWellLabels_MouseUp);
    for (int i = 0; i < pipeCount; ++i)
        connect(gridPipe[i], &Grid::mouseUp, this,
                [this, i](int row, int col, Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
                    gridPipe_MouseUp(i, buttonNumber(button), row, col);
                });
    connect(gridLayers, &Grid::activeCellChanged, this, &frmDocument::gridLayers_RowColChange);
    connect(gridWellBackfill, &Grid::activeCellChanged, this,
            &frmDocument::gridWellBackfill_RowColChange);
    connect(gridWellLabels, &Grid::activeCellChanged, this,
            &frmDocument::gridWellLabels_RowColChange);
    // The well grids are edited in place; every edit is a change of the log.
    for (Grid* g : {gridWellBackfill, gridWellLabels, gridPipe[0], gridPipe[1], gridPipe[2],
                    gridPipe[3], gridPipe[4]})
        connect(g, &Grid::cellChanged, this, [this] { modified(true); });
    for (Grid* g : {gridLayers, gridSamples, gridImages})
        g->setEditable(false);
    // A text box holds a file's value whole: Qt's default limit of 32767 characters would cut
    // a longer one on the next save.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->setMaxLength(std::numeric_limits<int>::max());
}

// Loads the editor of a grid when no click has loaded it (the editors' own buttons may call
// the window's operations while they are shown); nullptr while no editor is installed.
static RecordEditor* editorOf(std::unique_ptr<RecordEditor>& slot,
                              const DocumentDialogs::EditorFactory& make, frmDocument& window) {
    if (!slot && make)
        slot = make(window);
    return slot.get();
}

void frmDocument::layeredit(int row) {
    general::ErrorSteps steps("Vantrel.frmDocument.layeredit");
    steps(10, [&] {
        if (row > 1 && gridLayers->cellText(row - 1, 1).empty())
            row -= 1;
        if (row >= gridLayers->rows())
            row = gridLayers->rows() - 1;
        if (RecordEditor* editor = editorOf(layerEditor_, documentDialogs().frmLayers, *this)) {
            editor->currentRow = row;
            editor->setproperties(recordOf(*gridLayers, row, 8));
        }
    });
}

void frmDocument::sampleedit(int row) {
    general::ErrorSteps steps("Vantrel.frmDocument.sampleedit");
    steps(10, [&] {
        if (RecordEditor* editor = editorOf(sampleEditor_, documentDialogs().frmSamples, *this)) {
            editor->currentRow = row;
            editor->setproperties(recordOf(*gridSamples, row, 17));
        }
    });
}

void frmDocument::imageEdit(int row) {
    general::ErrorSteps steps("Vantrel.frmDocument.imageEdit");
    steps(10, [&] {
        if (row > 1 && gridImages->cellText(row - 1, 1).empty())
            row -= 1;
        if (RecordEditor* editor = editorOf(imageEditor_, documentDialogs().frmImages, *this)) {
            editor->setproperties(recordOf(*gridImages, row, 5));
            editor->currentRow = row;
        }
    });
}

void frmDocument::putlayer(int row) {
    general::ErrorSteps steps("Vantrel.frmDocument.putlayer");
    steps(10, [&] {
        RecordEditor* editor = editorOf(layerEditor_, documentDialogs().frmLayers, *this);
        if (!editor)
            return;
        putRecord(*gridLayers, row, editor->getproperties(), 8);
        showLayerSymbol(row);
    });
}

void frmDocument::putsample(int row) {
    general::ErrorSteps steps("Vantrel.frmDocument.putsample");
    steps(10, [&] {
        RecordEditor* editor = editorOf(sampleEditor_, documentDialogs().frmSamples, *this);
        if (!editor)
            return;
        std::vector<QString> v = editor->getproperties();
        putRecord(*gridSamples, row, v, 16);
        if (v.size() > 18)
            gridSamples->setCellText(row, 17, s(v[18]));
    });
}

void frmDocument::putImage(int row) {
    general::ErrorSteps steps("Vantrel.frmDocument.putImage");
    steps(10, [&] {
        if (RecordEditor* editor = editorOf(imageEditor_, documentDialogs().frmImages, *this))
            putRecord(*gridImages, row, editor->getproperties(), 5);
    });
}

// --- grid clicks ----------------------------------------------------------------------------

namespace {
// The highest row whose first cell holds text, 0 when none does.
int lastUsedRow(ui::Grid* grid) {
    int last = 0;
    for (int r = 1; r < grid->rows(); ++r)
        if (!grid->cellText(r, 1).empty())
            last = r;
    return last;
}
} // namespace

void frmDocument::gridLayers_MouseUp(int button, int row, int col) {
    recordGridMouseUp(gridLayers, button, row, col);
}
void frmDocument::gridSamples_MouseUp(int button, int row, int col) {
    recordGridMouseUp(gridSamples, button, row, col);
}
void frmDocument::gridImages_MouseUp(int button, int row, int col) {
    recordGridMouseUp(gridImages, button, row, col);
}

void frmDocument::recordGridMouseUp(ui::Grid* grid, int button, int row, int col) {
    general::ErrorSteps steps("Vantrel.frmDocument.grid_MouseUp", general::ErrorSteps::Skip);
    if (row < 1)
        return;
    const int lastCol = grid->cols() - 1;
    if (col == 0) {
        steps(10, [&] { grid->selectRange(row, 0, row, lastCol); });
        if (button == 2) {
            steps(20, [&] { mainWindowLink().showGridMenu(QCursor::pos()); });
            steps(30, [&] { grid->setActiveCell(row, 1); });
        }
        return;
    }
    steps(40, [&] { row = std::min(row, lastUsedRow(grid) + 1); });
    steps(50, [&] { grid->selectRange(row, 0, row, lastCol); });
    std::unique_ptr<RecordEditor>* slot = grid == gridLayers    ? &layerEditor_
                                          : grid == gridSamples ? &sampleEditor_
                                                                : &imageEditor_;
    // The log is changed when the editor changed a row of the grid, not merely because it was
    // open: otherwise closing a log only looked at would ask to save it.
    const std::vector<std::string> before = grid->texts();
    steps(60, [&] {
        const DocumentDialogs& d = documentDialogs();
        const DocumentDialogs::EditorFactory& make = grid == gridLayers    ? d.frmLayers
                                                     : grid == gridSamples ? d.frmSamples
                                                                           : d.frmImages;
        if (!make)
            return;
        *slot = make(*this);
        if (grid == gridLayers)
            layeredit(row);
        else if (grid == gridSamples)
            sampleedit(row);
        else
            imageEdit(row);
        (*slot)->showModal();
    });
    slot->reset();
    if (grid == gridLayers)
        steps(70, [&] { gridLayers->setActiveCell(row, 1); });
    if (grid->texts() != before)
        modified(true);
}

void frmDocument::gridPipe_MouseUp(int index, int button, int row, int col) {
    wellGridMouseUp(gridPipe[index], button, row, col);
}
void frmDocument::gridWellBackfill_MouseUp(int button, int row, int col) {
    wellGridMouseUp(gridWellBackfill, button, row, col);
}
void frmDocument::gridWellLabels_MouseUp(int button, int row, int col) {
    wellGridMouseUp(gridWellLabels, button, row, col);
}

void frmDocument::wellGridMouseUp(ui::Grid* grid, int button, int row, int col) {
    general::ErrorSteps steps("Vantrel.frmDocument.grid_MouseUp", general::ErrorSteps::Skip);
    if (col != 0)
        return;
    steps(10, [&] { grid->selectRange(row, 0, row, grid->cols() - 1); });
    if (button == 2) {
        steps(20, [&] { mainWindowLink().showGridMenu(QCursor::pos()); });
        steps(30, [&] { grid->setActiveCell(row, 1); });
    }
}

// Moving about the layers changes nothing: the grid is not edited in place, and the record
// editor and the row commands mark the log when they change it. A mark here would have a log
// that was only looked at ask to be saved.
void frmDocument::gridLayers_RowColChange(int, int) {}

void frmDocument::gridWellBackfill_RowColChange(int, int col) {
    general::trap("Vantrel.frmDocument.gridWellBackfill_RowColChange", 10, [&] {
        if (col == 3)
            gridWellBackfill->openDropDown(col);
    });
}

void frmDocument::gridWellLabels_RowColChange(int, int col) {
    general::trap("Vantrel.frmDocument.gridWellLabels_RowColChange", 10, [&] {
        if (gridWellLabels->columnKind(col) == ui::CellKind::PickList)
            gridWellLabels->openDropDown(col);
    });
}

} // namespace vantrel
