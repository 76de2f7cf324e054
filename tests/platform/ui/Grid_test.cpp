/*
 * Drives a live Grid and compares what it tells its callers with what the QTableWidget inside it
 * holds. Grid coordinates count a caption row 0 and a caption column 0, so grid cell (r, c) is
 * table item (r - 1, c - 1), and the captions sit in the table's headers. Tests act either through
 * Grid's setters, which must stay silent on cellChanged, or on the table's items, its model, the
 * mouse and the keys, which stand for the user. Tests that depend on pixels, focus or real clicks
 * show the grid and wait for its window first. The later tests check that texts() and cellText()
 * keep agreeing with the table's items.
 */
#include "platform/ui/Grid.h"
#include "platform/ui/GridLayout.h"

#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using vantrel::ui::CellAlign;
using vantrel::ui::CellKind;
using vantrel::ui::CellRange;
using vantrel::ui::Grid;

namespace {

// Each test gets a fresh grid of 6 rows and 5 columns, captions included, so the table inside has
// 5 rows and 4 columns. The fixed size of 600 by 400 leaves free space below the rows, which the
// test of clicks outside the cells needs.
class GridTest : public ::testing::Test {
protected:
    GridTest() {
        grid.resize(600, 400);
        grid.setRows(6);
        grid.setCols(5);
    }

    // Clicks the middle of a cell with QTest, on the part of the table that shows it.
    void click(int row, int col, Qt::MouseButton button = Qt::LeftButton) {
        QTableWidget* t = grid.table();
        QWidget* target = t->viewport();
        QPoint at;
        // Row 0 and column 0 have no table cells. They belong to two header widgets with viewports
        // of their own, so the click must be sent there, with a position counted in that viewport.
        // Five pixels in from the section's start lies inside any section larger than that.
        if (row == 0) {
            target = t->horizontalHeader()->viewport();
            at = QPoint(t->horizontalHeader()->sectionViewportPosition(col - 1) + 5, 5);
        } else if (col == 0) {
            target = t->verticalHeader()->viewport();
            at = QPoint(5, t->verticalHeader()->sectionViewportPosition(row - 1) + 5);
        } else {
            at = t->visualItemRect(t->item(row - 1, col - 1) ? t->item(row - 1, col - 1) : nullptr)
                     .center();
            // An empty cell may have no item, and then there is no item rectangle to take a centre
            // from. The model index gives the cell's place whether or not an item exists.
            if (!t->item(row - 1, col - 1))
                at = t->visualRect(t->model()->index(row - 1, col - 1)).center();
        }
        QTest::mouseClick(target, button, Qt::NoModifier, at);
    }

    // Column 3 a list that opens when its cell is entered, as the well grids' lists do.
    void listsOpenOnEntry() {
        grid.setColumnKind(3, CellKind::PickList);
        grid.setColumnItems(3, {"Pipe 1", "Pipe 2"});
        // The handler asks for the column's kind, so entering any other column opens nothing.
        // openDropDown takes no row because it works on the active one.
        QObject::connect(&grid, &Grid::activeCellChanged, &grid, [this](int, int col) {
            if (grid.columnKind(col) == CellKind::PickList)
                grid.openDropDown(col);
        });
    }

    // Editors that were closed go at the next event loop turn; tests look at the open one.
    static void closedEditorsGone() {
        // A closed editor is still a child of the table until its deferred deletion runs, so
        // findChild would return it as if it were open. Asking for DeferredDelete events by type
        // deletes such objects now, and the null receiver means those of every object.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Grid grid;
};

} // namespace

TEST_F(GridTest, CoordinatesCountTheCaptionRowAndColumn) {
    EXPECT_EQ(grid.rows(), 6);
    EXPECT_EQ(grid.cols(), 5);
    // One less each way than the grid's own counts, because the caption row and column are headers
    // and not cells of the table.
    EXPECT_EQ(grid.table()->rowCount(), 5);
    EXPECT_EQ(grid.table()->columnCount(), 4);

    grid.setCellText(0, 3, "Bottom");
    grid.setCellText(2, 0, "B-2");
    grid.setCellText(0, 0, "corner");
    grid.setCellText(5, 4, "last");
    EXPECT_EQ(grid.cellText(0, 3), "Bottom");
    // The caption of grid column 3 is header item 2, the same shift by one that the cells have.
    EXPECT_EQ(grid.table()->horizontalHeaderItem(2)->text(), "Bottom");
    EXPECT_EQ(grid.cellText(2, 0), "B-2");
    EXPECT_EQ(grid.cellText(0, 0), "corner");
    EXPECT_EQ(grid.cellText(5, 4), "last");
    EXPECT_EQ(grid.table()->item(4, 3)->text(), "last");

    // Outside the grid: setters do nothing, reads are empty.
    grid.setCellText(6, 1, "x");
    // With 5 columns the valid ones are 0 to 4, so column 5 is the first one outside, as row 6 is
    // for the rows.
    grid.setCellText(1, 5, "x");
    grid.setCellText(-1, 1, "x");
    EXPECT_EQ(grid.cellText(6, 1), "");
    EXPECT_EQ(grid.cellText(1, -1), "");
    EXPECT_EQ(grid.rows(), 6);

    grid.setRows(0); // the caption row always stays
    EXPECT_EQ(grid.rows(), 1);
    // Dropping every data row must not touch the header, so the captions survive although the
    // cells are gone.
    EXPECT_EQ(grid.cellText(0, 3), "Bottom");
}

TEST_F(GridTest, CheckBoxCellsReadOneAndZero) {
    // The text has to be set before the kind: the point is that changing the kind converts what
    // the column already holds.
    grid.setCellText(1, 2, "1");
    grid.setColumnKind(2, CellKind::CheckBox); // "1" typed before becomes a tick
    EXPECT_EQ(grid.cellText(1, 2), "1");
    EXPECT_EQ(grid.cellText(2, 2), "0"); // an untouched cell is clear
    // Table item (1, 1) is grid cell (2, 2), which was never given a value. Using the item without
    // a null check relies on a check box column giving even untouched cells an item.
    EXPECT_EQ(grid.table()->item(1, 1)->checkState(), Qt::Unchecked);

    // Numbers count by value, so "-1" ticks the box while "0.0" clears it. Spaces around the value
    // are ignored, the empty text is clear, and of the two words "true" ticks and "no" does not.
    struct Case {
        const char* text;
        const char* reads;
    } cases[] = {{"1", "1"},    {"0", "0"},  {"", "0"},    {"-1", "1"},
                 {"true", "1"}, {"no", "0"}, {" 1 ", "1"}, {"0.0", "0"}};
    // The same cell is used for each case, and the cases alternate between ticked and clear, so a
    // setter that did nothing would be noticed.
    for (const Case& c : cases) {
        grid.setCellText(3, 2, c.text);
        EXPECT_EQ(grid.cellText(3, 2), c.reads) << c.text;
    }

    // Rows added later are check boxes too.
    grid.setRows(9);
    EXPECT_EQ(grid.cellText(8, 2), "0");
    EXPECT_TRUE(grid.table()->item(7, 1)->flags() & Qt::ItemIsUserCheckable);
    grid.insertRows(1);
    EXPECT_EQ(grid.cellText(1, 2), "0");
    EXPECT_EQ(grid.cellText(2, 2), "1"); // the old row 1 moved down

    // A user's tick reads "1" and is reported as a change.
    QSignalSpy changed(&grid, &Grid::cellChanged);
    // The tick is set on the item itself, past Grid's setters, which is how a user's click reaches
    // it. Table item (4, 1) is grid cell (5, 2), hence the 5 and 2 in the signal.
    grid.table()->item(4, 1)->setCheckState(Qt::Checked);
    EXPECT_EQ(grid.cellText(5, 2), "1");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toInt(), 5);
    EXPECT_EQ(changed[0][1].toInt(), 2);

    // Back to text, the ticks stay as texts.
    grid.setColumnKind(2, CellKind::Text);
    EXPECT_EQ(grid.cellText(5, 2), "1");
    // Row 4 is the former row 3, moved down by the inserted row. Its last text was "0.0", but the
    // column kept only the clear box, so "0" comes back and not the text once given.
    EXPECT_EQ(grid.cellText(4, 2), "0");
}

TEST_F(GridTest, ChangesMadeThroughSettersAreNotReportedAsTheUsers) {
    QSignalSpy changed(&grid, &Grid::cellChanged);
    grid.setCellText(1, 1, "a");
    grid.setCellText(1, 1, "b");
    grid.setColumnKind(3, CellKind::CheckBox);
    grid.setCellText(2, 3, "1");
    // Clearing is a change made by the program too, even though it empties cells that held text
    // and a tick.
    grid.clearData();
    EXPECT_EQ(changed.count(), 0);
    // Table item (0, 2) is grid cell (1, 3). It exists although nobody set that cell, because
    // column 3 was made a check box column.
    grid.table()->item(0, 2)->setText("typed"); // as an edit in place does
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(GridTest, HeightZeroHidesARowAndItsCellsKeepTheirText) {
    grid.setCellText(2, 1, "hidden");
    grid.setRowHeight(2, 0);
    EXPECT_TRUE(grid.isRowHidden(2));
    EXPECT_EQ(grid.rowHeight(2), 0);
    EXPECT_TRUE(grid.table()->isRowHidden(1));
    EXPECT_EQ(grid.cellText(2, 1), "hidden");
    // Any height above zero must show the row again as well as size it; there is no separate call
    // for showing.
    grid.setRowHeight(2, 30);
    EXPECT_FALSE(grid.isRowHidden(2));
    EXPECT_EQ(grid.rowHeight(2), 30);

    // Row 0 is not a row of the table, so hiding it means hiding the whole horizontal header.
    // Column 0 does the same with the vertical header further down.
    grid.setRowHeight(0, 0); // the caption row
    EXPECT_TRUE(grid.table()->horizontalHeader()->isHidden());
    grid.setColumnWidth(3, 0);
    EXPECT_TRUE(grid.table()->isColumnHidden(2));
    EXPECT_EQ(grid.columnWidth(3), 0);
    grid.setColumnWidth(3, 77);
    EXPECT_EQ(grid.columnWidth(3), 77);
    grid.setColumnWidth(0, 0);
    EXPECT_TRUE(grid.table()->verticalHeader()->isHidden());

    grid.setGridWidth(-50); // narrowing too far is no error
    // A negative width is taken as 0, so callers may subtract from a width without checking the
    // result.
    EXPECT_EQ(grid.width(), 0);
    grid.setGridWidth(321);
    EXPECT_EQ(grid.width(), 321);
}

TEST_F(GridTest, PickListOpensItsDropDownOnTheActiveRow) {
    grid.setColumnKind(3, CellKind::PickList);
    grid.setColumnItems(3, {"Sand", "Bentonite", "Grout"});
    grid.openDropDown(3); // no active cell yet: nothing opens
    EXPECT_EQ(grid.table()->findChild<QComboBox*>(), nullptr);

    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setActiveCell(2, 1);
    closedEditorsGone();
    grid.openDropDown(1); // a text column has no list
    EXPECT_EQ(grid.table()->findChild<QComboBox*>(), nullptr);

    // Only the column moves: the active cell was (2, 1) and becomes (2, 3), since the list opens
    // on the row that is already active.
    grid.openDropDown(3);
    EXPECT_EQ(grid.activeRow(), 2);
    EXPECT_EQ(grid.activeCol(), 3);
    auto* combo = grid.table()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(1), "Bentonite");
    EXPECT_TRUE(combo->view()->isVisible());

    QSignalSpy changed(&grid, &Grid::cellChanged);
    combo->hidePopup();
    // Setting the index from code does not make a combo box emit activated, which it keeps for the
    // user's own choice. The signal is therefore emitted by hand, after the index is in place for
    // whoever reads it.
    combo->setCurrentIndex(1);
    emit combo->activated(1); // the user's choice
    EXPECT_EQ(grid.cellText(2, 3), "Bentonite");
    // One choice must give one report. Writing the value and then committing the same value again
    // when the editor closes would otherwise tell listeners twice.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(grid.columnItems(3).size(), 3u);
}

// A cell read from a file may hold a value that a closed list does not offer: opening its
// drop-down and leaving without a choice keeps the value.
TEST_F(GridTest, ClosedPickListKeepsAValueItDoesNotOfferWhenLeftWithoutAChoice) {
    grid.setColumnKind(3, CellKind::PickList);
    grid.setColumnItems(3, {"Sand", "Bentonite"});
    grid.setColumnListEditable(3, false);
    // This text is not among the two items, so the closed combo box has no entry that stands for
    // it. Writing back whatever entry the box happens to show would replace the cell's value.
    grid.setCellText(2, 3, "Native soil");
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setActiveCell(2, 3);
    grid.openDropDown(3);
    auto* combo = grid.table()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    combo->hidePopup();
    // Leaving the cell commits the editor's data.
    QTableWidget* t = grid.table();
    // Calls the delegate the way the view does when an editor is left. Model index (1, 2) is grid
    // cell (2, 3). Nothing was chosen, so the commit has to leave the cell as it is.
    t->itemDelegate()->setModelData(combo, t->model(), t->model()->index(1, 2));
    EXPECT_EQ(grid.cellText(2, 3), "Native soil");

    // Now an entry is picked, and the same commit must write it. This shows that the case before
    // kept the value because no choice was made, not because commits are ignored.
    combo->setCurrentIndex(1);
    t->itemDelegate()->setModelData(combo, t->model(), t->model()->index(1, 2));
    EXPECT_EQ(grid.cellText(2, 3), "Bentonite");
}

// The document window opens a list from its active-cell handler: entering the column by mouse
// opens the drop-down at once.
TEST_F(GridTest, ListOpenedFromTheActiveCellHandler) {
    listsOpenOnEntry();
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    click(4, 3);
    auto* combo = grid.table()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    // The click is a press and a release, and both have been handled by now, so the list opened on
    // entry must also outlive the rest of the click that opened it.
    EXPECT_TRUE(combo->isVisible());
    EXPECT_EQ(grid.activeRow(), 4);
}

// Working a grid whose lists open from the active-cell handler, by mouse and by key, as the
// well grids are worked: every list opens, and the table is never asked to edit a cell it cannot.
std::vector<std::string>* caughtWarnings = nullptr;
// A Qt message handler is a plain function and cannot capture, so it reaches the test's vector
// through the global pointer and collects nothing while that is null. It does not pass messages
// on, so other output is dropped while it is installed.
void catchWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // Only the table's own complaints count (the test platform has some of its own).
    if (type == QtWarningMsg && caughtWarnings && text.contains(QLatin1String("edit")))
        caughtWarnings->push_back(text.toStdString());
}

TEST_F(GridTest, ListsOpenedFromTheActiveCellHandlerWhileACellIsEdited) {
    listsOpenOnEntry();
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    std::vector<std::string> warnings;
    caughtWarnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(catchWarning);
    // Popups can lie on top of each other, and only the topmost is the active one, so they are
    // closed in turn until none is left.
    auto closePopup = [] {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    };
    QTableWidget* t = grid.table();
    std::vector<int> listRows;
    // Notes the active row once for each visible combo box. A list that failed to open leaves its
    // row out, and an old editor still showing would add one too many, so the final comparison
    // catches both. The popup is closed afterwards so that the next step starts without one.
    auto noteList = [&] {
        QApplication::processEvents();
        for (QComboBox* box : t->viewport()->findChildren<QComboBox*>())
            if (box->isVisible())
                listRows.push_back(grid.activeRow());
        closePopup();
    };
    click(1, 1);
    // If the click opened an editor, the keys belong to it; otherwise they go to the table itself.
    QTest::keyClicks(t->viewport()->focusWidget() ? t->viewport()->focusWidget() : t, "25");
    // Two Tabs are needed: the first goes from column 1 to column 2, the second from there into
    // list column 3. The focus widget is asked for anew each time because the first Tab may have
    // moved the focus to another editor.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // into the list column of row 1
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    noteList();
    click(2, 1);
    QTest::keyClicks(QApplication::focusWidget(), "30");
    click(2, 3); // from a cell being edited straight into the list column
    noteList();
    click(3, 3); // from one open list to the next
    noteList();
    click(3, 2);
    QTest::keyClicks(QApplication::focusWidget(), "label");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    noteList();
    // The old handler must be back before this test ends, since the vector behind caughtWarnings
    // is local and a later message would be written into freed memory.
    qInstallMessageHandler(previous);
    caughtWarnings = nullptr;
    // The streamed part runs only when the check fails, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(warnings.empty()) << warnings.size()
                                  << " warnings, the first: " << warnings.front();
    // Row 1 was reached by Tab, rows 2 and 3 by clicks into the list column. Row 3 comes a second
    // time from typing in column 2 and pressing Tab.
    EXPECT_EQ(listRows, (std::vector<int>{1, 2, 3, 3}));
}

TEST_F(GridTest, PictureCellsShowTheCurrentImageOfTheirKey) {
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    grid.setColumnKind(4, CellKind::Picture);
    grid.addImage("CL", red);
    grid.setCellImage(1, 4, "CL");
    grid.setCellImage(2, 4, "CL", CellAlign::Right);
    grid.setCellAlignment(1, 4, CellAlign::Center);
    EXPECT_EQ(grid.cellImage(1, 4), "CL");
    EXPECT_EQ(grid.cellAlignment(1, 4), CellAlign::Center);
    EXPECT_EQ(grid.cellImage(2, 4), "CL");
    EXPECT_EQ(grid.cellAlignment(2, 4), CellAlign::Right);
    EXPECT_EQ(grid.cellText(1, 4), ""); // a picture is not text: the row stays unused
    // One picture per key: the later one shows in both cells.
    grid.removeImage("CL");
    // Only the picture goes. The cells still hold the key "CL", which is why adding another
    // picture under it is enough to change what they show.
    EXPECT_FALSE(grid.hasImage("CL"));
    grid.addImage("CL", blue);
    EXPECT_EQ(grid.image("CL").pixelColor(0, 0), QColor(Qt::blue));

    // Even at its own size of 8 by 8, a picture centred in a cell of 40 by 40 covers the cell's
    // middle, so one pixel there tells which picture was drawn.
    grid.setColumnWidth(4, 40);
    grid.setRowHeight(1, 40);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const QImage shot = grid.grab().toImage();
    const QRect cell = grid.cellRect(1, 4);
    ASSERT_FALSE(cell.isEmpty());
    EXPECT_EQ(shot.pixelColor(cell.center()), QColor(Qt::blue));
    // The neighbouring cell guards against a grab that is blue all over.
    EXPECT_NE(shot.pixelColor(grid.cellRect(1, 3).center()), QColor(Qt::blue));

    // An empty key takes the picture out of the cell.
    grid.setCellImage(1, 4, "");
    EXPECT_EQ(grid.cellImage(1, 4), "");
    grid.clearData();
    EXPECT_EQ(grid.cellImage(2, 4), "");
    EXPECT_TRUE(grid.hasImage("CL")); // the image list stays
}

TEST_F(GridTest, ActiveCellAndSelection) {
    QSignalSpy moved(&grid, &Grid::activeCellChanged);
    // Row 0 means that no cell is active. It can serve for that because a caption cell is never
    // the active one.
    EXPECT_EQ(grid.activeRow(), 0);
    grid.setActiveCell(3, 2);
    EXPECT_EQ(grid.activeRow(), 3);
    EXPECT_EQ(grid.activeCol(), 2);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][0].toInt(), 3);
    grid.setActiveCell(0, 2); // caption cells are never active
    EXPECT_EQ(grid.activeRow(), 3);

    grid.selectRange(2, 0, 2, grid.cols() - 1); // a whole row, from the row numbers on
    // The range reads top, left, bottom, right. The call began at column 0, but captions are not
    // selected, so the left edge becomes 1.
    EXPECT_EQ(grid.selection(), (CellRange{2, 1, 2, 4}));
    grid.selectRange(4, 3, 1, 1); // corners in any order, clamped to the grid
    EXPECT_EQ(grid.selection(), (CellRange{1, 1, 4, 3}));
    grid.selectRange(2, 1, 99, 99);
    EXPECT_EQ(grid.selection(), (CellRange{2, 1, 5, 4}));
    // Clamping alone would pull rows 7 to 9 back to row 5 and select a row nobody asked for, so a
    // range without any cell in the grid has to give an empty selection.
    grid.selectRange(7, 1, 9, 2); // wholly outside: nothing
    EXPECT_TRUE(grid.selection().isEmpty());
}

TEST_F(GridTest, InsertAndDeleteRows) {
    for (int r = 1; r < grid.rows(); ++r)
        grid.setCellText(r, 1, std::to_string(r));
    // Rows 1 to 5 hold their own numbers. The new row takes number 3, so the text "3" is found in
    // row 4 and "5" in row 6.
    grid.insertRows(3);
    EXPECT_EQ(grid.rows(), 7);
    EXPECT_EQ(grid.cellText(3, 1), "");
    EXPECT_EQ(grid.cellText(4, 1), "3");
    grid.insertRows(grid.rows()); // at the row count: one more at the end
    EXPECT_EQ(grid.rows(), 8);
    EXPECT_EQ(grid.cellText(6, 1), "5");
    grid.insertRows(0); // before the captions counts as before row 1
    EXPECT_EQ(grid.cellText(1, 1), "");
    EXPECT_EQ(grid.cellText(2, 1), "1");

    // From row 1 on, column 1 now reads: empty, 1, 2, empty, 3, 4, 5, empty. Deleting row 2 takes
    // out "1" and brings "2" up into its place.
    grid.selectRange(2, 0, 2, grid.cols() - 1);
    grid.deleteSelectedRows();
    EXPECT_EQ(grid.cellText(2, 1), "2");
    // Deletes two rows starting at row 1, the empty one and "2". What follows is the empty row
    // inserted first, then "3".
    grid.deleteRows(1, 2);
    EXPECT_EQ(grid.cellText(1, 1), "");
    EXPECT_EQ(grid.cellText(2, 1), "3");
    grid.deleteRows(0, 100); // the caption row stays, every data row goes
    EXPECT_EQ(grid.rows(), 1);
    // No row 5 is left by now, and the call must pass without effect.
    grid.deleteRows(5);
    EXPECT_EQ(grid.rows(), 1);
}

TEST_F(GridTest, MouseSignalsCarryGridCoordinatesAndButton) {
    grid.setCellText(2, 3, "x");
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy down(&grid, &Grid::mouseDown);
    QSignalSpy up(&grid, &Grid::mouseUp);

    click(2, 3, Qt::RightButton);
    ASSERT_EQ(up.count(), 1);
    EXPECT_EQ(up[0][0].toInt(), 2);
    EXPECT_EQ(up[0][1].toInt(), 3);
    EXPECT_EQ(up[0][2].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(down.count(), 1);
    // The fifth argument is the position. The click happened on the viewport of the inner table,
    // while this check expects a point within the Grid's own rectangle.
    EXPECT_TRUE(grid.rect().contains(up[0][4].toPoint()));

    // Clicks on the headers arrive at other widgets than clicks on cells, yet they must come out
    // of the same signal, with column 0 or row 0.
    click(4, 0); // the row numbers
    EXPECT_EQ(up.last()[0].toInt(), 4);
    EXPECT_EQ(up.last()[1].toInt(), 0);
    click(0, 2); // the captions
    EXPECT_EQ(up.last()[0].toInt(), 0);
    EXPECT_EQ(up.last()[1].toInt(), 2);

    // Handlers see what the click made: the active cell, the row selected by its number.
    int activeSeen = 0;
    CellRange selectedSeen;
    // The connection is direct, so the lambda runs while the click is still being handled. It
    // records the state at that moment, because looking after the click would not show whether
    // mouseUp was emitted too early.
    QObject::connect(&grid, &Grid::mouseUp, &grid,
                     [&](int, int, Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
                         activeSeen = grid.activeRow();
                         selectedSeen = grid.selection();
                     });
    click(5, 2);
    EXPECT_EQ(activeSeen, 5);
    click(3, 0);
    // Clicking a row number selects the row from column 1 to column 4, again without the caption
    // column.
    EXPECT_EQ(selectedSeen, (CellRange{3, 1, 3, 4}));

    QSignalSpy doubled(&grid, &Grid::doubleClicked);
    QTest::mouseDClick(grid.table()->viewport(), Qt::LeftButton, Qt::NoModifier,
                       grid.table()->visualRect(grid.table()->model()->index(0, 0)).center());
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled[0][0].toInt(), 1);

    // Below the last row there is no cell.
    QTest::mouseClick(grid.table()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(5, grid.table()->viewport()->height() - 2));
    // Both coordinates are grid coordinates, so 0 would mean the captions; -1 is what tells
    // listeners that no row was hit.
    EXPECT_EQ(up.last()[0].toInt(), -1);
}

TEST_F(GridTest, KeysAreReported) {
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setActiveCell(1, 1);
    QSignalSpy keys(&grid, &Grid::keyDown);
    QSignalSpy moved(&grid, &Grid::activeCellChanged);
    // The key goes to the inner table, as it does for a user. Grid has to report it and still let
    // the table act on it, so the active row moves from 1 to 2 as well.
    QTest::keyClick(grid.table(), Qt::Key_Down);
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys[0][0].toInt(), int(Qt::Key_Down));
    EXPECT_EQ(grid.activeRow(), 2);
    // The spy was made after setActiveCell, so the one report belongs to the key.
    EXPECT_EQ(moved.count(), 1);
}

TEST_F(GridTest, AGridThatIsNotEditableEditsNothingInPlace) {
    grid.setColumnKind(2, CellKind::CheckBox);
    grid.setEditable(false);
    EXPECT_FALSE(grid.table()->item(0, 1)->flags() & Qt::ItemIsUserCheckable);
    // This item is made after editing was switched off, so it checks that new items follow the
    // rule too, while the check box above checks an item that already existed.
    grid.setCellText(1, 1, "text");
    EXPECT_FALSE(grid.table()->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(grid.table()->editTriggers(), QAbstractItemView::NoEditTriggers);
    grid.setEditable(true);
    EXPECT_TRUE(grid.table()->item(0, 0)->flags() & Qt::ItemIsEditable);
    // The lock holds even though the grid as a whole is editable again: a cell can be edited only
    // when both allow it.
    grid.setColumnLocked(1, true);
    EXPECT_FALSE(grid.table()->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid.isColumnLocked(1));
}

TEST_F(GridTest, OfFindsTheGridOfItsParts) {
    EXPECT_EQ(Grid::of(grid.table()), &grid);
    EXPECT_EQ(Grid::of(grid.table()->viewport()), &grid);
    EXPECT_EQ(Grid::of(&grid), &grid);
    // A widget outside any Grid gives null, and so does a null argument, so callers may pass on
    // whatever widget they have and test only the result.
    QWidget other;
    EXPECT_EQ(Grid::of(&other), nullptr);
    EXPECT_EQ(Grid::of(nullptr), nullptr);
}

TEST_F(GridTest, LayoutFileSetsTheWholeGrid) {
    // What was there before the layout goes.
    grid.setCellText(1, 1, "old");
    // This state is chosen to clash with the layout: row 3 is hidden here and must be visible
    // after loading, and column 4 must turn from check boxes into pictures.
    grid.setRowHeight(3, 0);
    grid.addImage("old", QImage(2, 2, QImage::Format_RGB32));
    grid.setColumnKind(4, CellKind::CheckBox);

    std::string error;
    ASSERT_TRUE(grid.loadLayout(vantrel::test::fixture("backfill.grid.xml"), &error)) << error;
    EXPECT_EQ(grid.rows(), 6);
    EXPECT_EQ(grid.cols(), 5);
    EXPECT_EQ(grid.cellText(0, 2), "Backfill");
    EXPECT_EQ(grid.cellText(1, 0), "Defaults");
    EXPECT_EQ(grid.cellText(1, 1), "0.0");
    EXPECT_TRUE(grid.isRowHidden(1));
    EXPECT_FALSE(grid.isRowHidden(3));
    EXPECT_FALSE(grid.hasImage("old"));
    EXPECT_EQ(grid.columnKind(2), CellKind::PickList);
    EXPECT_EQ(grid.columnItems(2), (std::vector<std::string>{"Sand", "Bentonite", "Grout"}));
    EXPECT_EQ(grid.columnKind(3), CellKind::CheckBox);
    EXPECT_EQ(grid.cellText(2, 3), "1");
    EXPECT_EQ(grid.cellText(3, 3), "0");
    EXPECT_EQ(grid.columnKind(4), CellKind::Picture);
    EXPECT_TRUE(grid.isColumnLocked(4));
    EXPECT_EQ(grid.columnWidth(2), 120);
    EXPECT_EQ(grid.cellAlignment(4, 1), CellAlign::Right);

    // A broken layout leaves the grid as it was.
    vantrel::test::ScratchDir dir;
    // The grid element is never closed, and its cell names row 9 of only 3 rows. Had any of it
    // been applied before the failure, the grid would no longer have the 6 rows checked below.
    vantrel::test::writeFile(dir / "bad.grid.xml", "<grid rows='3' cols='2'><cell row='9'/>");
    EXPECT_FALSE(grid.loadLayout(dir / "bad.grid.xml", &error));
    // The message must name the file, since the caller shows it without knowing which layout was
    // at fault.
    EXPECT_NE(error.find("bad.grid.xml"), std::string::npos) << error;
    EXPECT_EQ(grid.rows(), 6);
    EXPECT_EQ(grid.cellText(0, 2), "Backfill");
}

// The fence window captions column 0 with "Boring": the caption shows in the corner.
TEST_F(GridTest, TheCornerShowsTheCaptionOfCellZeroZero) {
    // A caption may widen column 0 to fit. With 120 pixels set beforehand both pictures of the
    // corner have the same size, and a difference between them can only come from what is drawn.
    grid.setColumnWidth(0, 120); // wide enough already: only the caption changes the corner
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // The corner of a table view is a button that is its direct child, so the search leaves out
    // buttons deeper inside, such as those in cell editors.
    auto* corner = grid.table()->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(corner, nullptr);
    const QImage plain = corner->grab().toImage();
    grid.setCellText(0, 0, "Boring");
    QApplication::processEvents();
    EXPECT_GE(grid.columnWidth(0), grid.fontMetrics().horizontalAdvance("Boring"));
    const QImage captioned = corner->grab().toImage();
    ASSERT_EQ(plain.size(), captioned.size());
    EXPECT_NE(plain, captioned);
}

TEST_F(GridTest, ABatchFillsCellsWhileSizesAndCaptionsReachTheTableAtOnce) {
    QSignalSpy changed(&grid, &Grid::cellChanged);
    // Kind, lock and alignment are set before any of the new rows exist, so cells made during the
    // batch must take them from their column.
    grid.setColumnKind(2, CellKind::CheckBox);
    grid.setColumnLocked(3, true);
    grid.setColumnAlignment(4, CellAlign::Right);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    {
        // The batch lasts until the end of this block, when its destructor ends it. Checks inside
        // the block therefore show what passes through at once, and those after it show the
        // finished fill.
        Grid::Batch batch(&grid);
        grid.setRows(40); // the view must know of the new rows at once
        EXPECT_EQ(grid.table()->verticalHeader()->count(), 39);
        grid.setCellText(0, 1, "Depth");
        for (int r = 1; r < 40; ++r) {
            // The text holds UTF-8 sequences of two and three bytes, so a fill that copied bytes
            // as if each were a character would read back wrong.
            grid.setCellText(r, 1, "Caf\xC3\xA9 \xE2\x88\x9A " + std::to_string(r));
            grid.setCellText(r, 2, r % 2 ? "1" : "0");
            grid.setCellText(r, 3, "locked");
            grid.setCellText(r, 4, std::to_string(r));
        }
        // Locals are destroyed in reverse order, so the inner batch ends while the outer one is
        // still running.
        Grid::Batch inner(&grid); // batches nest
        grid.setCellText(39, 1, "last");
    }
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(grid.table()->horizontalHeaderItem(0)->text(), "Depth");
    EXPECT_EQ(grid.cellText(7, 1), "Caf\xC3\xA9 \xE2\x88\x9A 7");
    EXPECT_EQ(grid.cellText(39, 1), "last");
    EXPECT_EQ(grid.cellText(7, 2), "1");
    EXPECT_EQ(grid.cellText(8, 2), "0");
    // Cells made inside the batch carry their column's rules like any other.
    EXPECT_FALSE(grid.table()->item(6, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid.table()->item(6, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(grid.cellAlignment(7, 4), CellAlign::Right);
    EXPECT_EQ(grid.cellAlignment(7, 1), CellAlign::Left);
    // An editor left open shows what the batch put in its cell.
    grid.table()->setCurrentCell(4, 0);
    grid.table()->editItem(grid.table()->item(4, 0));
    auto* editor = grid.table()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    {
        Grid::Batch batch(&grid);
        grid.setCellText(5, 1, "refilled");
    }
    // The editor was opened before the batch on grid cell (5, 1). If it kept the old text, leaving
    // the cell would write that text over the new one.
    EXPECT_EQ(editor->text(), "refilled");
    EXPECT_EQ(changed.count(), 0);
    // After the batch the model tells its views again.
    QSignalSpy dataChanged(grid.table()->model(), &QAbstractItemModel::dataChanged);
    grid.setCellText(1, 1, "again");
    // A count of 0 would mean that the batch's silence had outlasted it, and views would stop
    // following single changes.
    EXPECT_EQ(dataChanged.count(), 1);
}

TEST_F(GridTest, CellTextsReadBackAsTheTableShowsThemAndEditsAreTold) {
    // Given text, then what the grid reads back and the table shows (Qt's own decoding).
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},
        {"broken \xFF", "broken \xEF\xBF\xBD"}, // not UTF-8: as Qt decodes it
        {std::string("nul\0inside", 10), std::string("nul\0inside", 10)},
    };
    // The case with the zero byte gives its length of 10 explicitly, because a string built from
    // the bare literal would end after "nul". A byte that is not UTF-8 comes back as the three
    // bytes of the replacement character, so the text read is not always the text given.
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        // Going down to the caption row drops every data cell, so no item from the case before can
        // lend its text to this one.
        grid.setRows(1); // new cells each time
        grid.setRows(3);
        grid.setCellText(1, 1, cases[i].first);
        EXPECT_EQ(grid.cellText(1, 1), cases[i].second);
        const QModelIndex at = grid.table()->model()->index(0, 0);
        EXPECT_EQ(at.data(Qt::DisplayRole).toString().toStdString(), cases[i].second);
        EXPECT_EQ(at.data(Qt::EditRole).toString().toStdString(), cases[i].second);
    }
    QSignalSpy changed(&grid, &Grid::cellChanged);
    grid.setCellText(2, 2, "depth");
    // Writing an equal text counts as no change, so a user who opens a cell and leaves it
    // untouched causes no report.
    grid.table()->item(1, 1)->setText("depth"); // the same text: no change
    EXPECT_EQ(changed.count(), 0);
    // This is the path an in-place editor takes when it commits: through the model, not through
    // Grid.
    grid.table()->model()->setData(grid.table()->model()->index(1, 1), "typed", Qt::EditRole);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(grid.cellText(2, 2), "typed");
    // The cell was last changed behind the setter's back, so a copy of the text kept by Grid must
    // be replaced here together with the table's own.
    grid.setCellText(2, 2, "set again");
    EXPECT_EQ(grid.cellText(2, 2), "set again");
    EXPECT_EQ(grid.table()->item(1, 1)->text(), "set again");
    EXPECT_EQ(changed.count(), 1);
}

// What the table itself holds, as texts() lays it out: ticks as "1"/"0", no item as empty.
std::vector<std::string> tableTexts(const Grid& grid) {
    // Row by row, one entry per grid cell: in a grid of 5 columns, cell (2, 3) is entry 2 * 5 + 3
    // = 13. The entries for row 0 and column 0 are never filled, so the comparison also demands
    // that texts() leaves the captions empty.
    std::vector<std::string> out(static_cast<size_t>(grid.rows() * grid.cols()));
    for (int r = 1; r < grid.rows(); ++r)
        for (int c = 1; c < grid.cols(); ++c) {
            const QTableWidgetItem* item = grid.table()->item(r - 1, c - 1);
            std::string text;
            // A tick lives in the item's check state and not in its text, so it is read from
            // there. A missing item counts as clear.
            if (grid.columnKind(c) == CellKind::CheckBox)
                text = item && item->checkState() == Qt::Checked ? "1" : "0";
            else if (item)
                text = item->text().toStdString();
            out[static_cast<size_t>(r * grid.cols() + c)] = text;
        }
    return out;
}

TEST_F(GridTest, KeptTextsFollowEveryChangeOfTheTable) {
    std::string readInHandler;
    // Reading the cell inside the handler checks the order of work: the new text must be in place
    // before listeners hear of the change.
    QObject::connect(&grid, &Grid::cellChanged,
                     [&](int row, int col) { readInHandler = grid.cellText(row, col); });
    QAbstractItemModel* model = grid.table()->model();
    // The steps run in this order on one grid, and each starts from what the one before left. The
    // row count goes 6, 8, 9, 7, then 6 because only row 6 is there to delete, then 9 and 4.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"texts",
         [&] {
             grid.setCellText(1, 1, "0.5");
             grid.setCellText(2, 1, "Caf\xC3\xA9");
             // Texts of different lengths are used side by side, a short one, one well past eight
             // bytes and an empty one, so that keeping them does not depend on their size.
             grid.setCellText(2, 2, "past eight bytes: caf\xC3\xA9");
             grid.setCellText(3, 2, "");
             grid.setCellText(4, 4, "last");
         }},
        {"a tick column",
         [&] {
             grid.setColumnKind(3, CellKind::CheckBox);
             grid.setCellText(2, 3, "1");
             grid.setCellText(3, 3, "no");
         }},
        {"rows inserted", [&] { grid.insertRows(2, 2); }},
        {"rows at the end", [&] { grid.insertRows(grid.rows(), 1); }},
        {"rows deleted", [&] { grid.deleteRows(1, 2); }},
        {"more rows than there are deleted", [&] { grid.deleteRows(6, 10); }},
        {"grown", [&] { grid.setRows(9); }},
        {"shrunk", [&] { grid.setRows(4); }},
        {"columns added",
         [&] {
             grid.setCols(7);
             grid.setCellText(1, 6, "new column");
         }},
        {"columns taken away", [&] { grid.setCols(5); }},
        {"tick column back to text", [&] { grid.setColumnKind(3, CellKind::Text); }},
        {"a picture", [&] { grid.setCellImage(2, 4, "SM", CellAlign::Center); }},
        {"typed into an empty cell",
         [&] {
             // Model index (2, 1) is grid cell (3, 2), in the last of the four rows left at this
             // point.
             model->setData(model->index(2, 1), "typed", Qt::EditRole);
             EXPECT_EQ(readInHandler, "typed");
         }},
        {"set straight on an item", [&] { grid.table()->item(2, 1)->setText("straight"); }},
        {"a row inserted into the table",
         [&] {
             // Here and in the next step the table is changed without Grid being called, so its
             // kept texts can stay right only by following the table itself.
             grid.table()->insertRow(1);
             grid.table()->setItem(1, 1, new QTableWidgetItem("outside"));
         }},
        {"a row removed from the table", [&] { grid.table()->removeRow(0); }},
        {"selected rows deleted",
         [&] {
             // Only column 1 is selected, but the rows go as a whole.
             grid.selectRange(1, 1, 2, 1);
             grid.deleteSelectedRows();
         }},
        {"a batch",
         [&] {
             // The rows are added before the batch begins, and the batch ends with the lambda, so
             // the comparison after the step sees the finished fill.
             grid.setRows(30);
             Grid::Batch batch(&grid);
             for (int r = 1; r < 30; ++r)
                 grid.setCellText(r, 2, std::to_string(r));
         }},
        {"cleared", [&] { grid.clearData(); }},
    };
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        step();
        // The sizes are asserted first, because the loop below indexes by position and must not
        // run past a shorter result.
        ASSERT_EQ(grid.texts().size(), static_cast<size_t>(grid.rows() * grid.cols()));
        EXPECT_EQ(grid.texts(), tableTexts(grid));
        for (int r = 1; r < grid.rows(); ++r)
            for (int c = 1; c < grid.cols(); ++c)
                EXPECT_EQ(grid.cellText(r, c), tableTexts(grid)[r * grid.cols() + c]);
    }
}

TEST(GridTexts, SetAtOnceAsOneByOne) {
    // Column 2 ticks, column 3 pictures; a cell with an item of its own before the fill.
    auto make = [](Grid& g) {
        g.setRows(5);
        g.setCols(5);
        g.setColumnKind(2, CellKind::CheckBox);
        g.setColumnKind(3, CellKind::Picture);
        g.setColumnLocked(4, true);
        // These two cells get items in different ways, one by a text and one by an alignment
        // alone, so the fill meets existing items both with and without text.
        g.setCellText(1, 1, "before");
        g.setCellAlignment(4, 1, CellAlign::Right);
    };
    // The data is both wider and taller than the grid, 7 rows by 6 against 5 by 5. Entry r *
    // stride + c must be found with the given stride; using the grid's own 5 columns would shift
    // every row after the first.
    const int stride = 6; // one column more than the grid: it is left alone
    std::vector<std::string> cells(static_cast<size_t>(7 * stride));
    const char* given[][stride] = {
        {"", "", "", "", "", ""},        {"", "after", "1", "picture?", "locked", "beyond"},
        {"", "", "true", "", "", ""},    {"", "Caf\xC3\xA9", "0", "", "x", ""},
        {"", "aligned", "", "", "", ""}, {"", "beyond the rows", "", "", "", ""},
        {"", "", "", "", "", ""},
    };
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < stride; ++c)
            cells[static_cast<size_t>(r * stride + c)] = given[r][c];
    Grid oneByOne, atOnce;
    make(oneByOne);
    make(atOnce);
    {
        // This loop spells out what the fill at once has to match: no captions, no picture columns
        // and nothing beyond the grid.
        Grid::Batch batch(&oneByOne);
        for (int r = 1; r < 5; ++r)
            for (int c = 1; c < 5; ++c)
                if (oneByOne.columnKind(c) != CellKind::Picture)
                    oneByOne.setCellText(r, c, cells[static_cast<size_t>(r * stride + c)]);
    }
    atOnce.setTexts(cells, stride);
    EXPECT_EQ(atOnce.texts(), oneByOne.texts());
    EXPECT_EQ(atOnce.texts(), tableTexts(atOnce));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(testing::Message() << r << "," << c);
            const QTableWidgetItem* a = atOnce.table()->item(r, c);
            const QTableWidgetItem* b = oneByOne.table()->item(r, c);
            // Equal texts are not enough, since an empty cell may have no item. Both ways must
            // create items for exactly the same cells, or flags and alignments would later differ.
            ASSERT_EQ(a == nullptr, b == nullptr);
            if (!a)
                continue;
            EXPECT_EQ(a->flags(), b->flags());
            EXPECT_EQ(a->text(), b->text());
            EXPECT_EQ(a->checkState(), b->checkState());
            EXPECT_EQ(atOnce.cellAlignment(r + 1, c + 1), oneByOne.cellAlignment(r + 1, c + 1));
        }
}

TEST(GridTexts, AFillKeepsTheItemsCellsAlreadyHave) {
    Grid grid;
    grid.setCols(4);
    grid.setRows(30);
    grid.clearData();
    // Shrinking and growing again leaves rows whose cells are new, so the items made next are the
    // only ones of their own among them.
    grid.setRows(5);
    grid.setRows(30);
    grid.setCellImage(6, 2, "SM");
    grid.setCellAlignment(12, 1, CellAlign::Right); // an item of its own below every other
    grid.insertRows(3, 2);                          // which moves them to rows 8 and 14
    QAbstractItemModel* model = grid.table()->model();
    std::vector<std::string> cells(static_cast<size_t>(grid.rows() * 4));
    for (int r = 1; r < grid.rows(); ++r)
        for (int c = 1; c < 4; ++c)
            cells[static_cast<size_t>(r * 4 + c)] = "r" + std::to_string(r);
    // Table item (13, 0) is grid cell (14, 1), and (7, 1) is grid cell (8, 2). The addresses are
    // kept because an alignment or a picture belongs to its item and would be lost if the fill put
    // a new item in its place.
    const QTableWidgetItem* aligned = grid.table()->item(13, 0);
    const QTableWidgetItem* picture = grid.table()->item(7, 1);
    grid.setTexts(cells, 4);
    EXPECT_EQ(grid.table()->item(13, 0), aligned);
    EXPECT_EQ(grid.cellAlignment(14, 1), CellAlign::Right);
    EXPECT_EQ(grid.cellText(14, 1), "r14");
    EXPECT_EQ(grid.table()->item(7, 1), picture);
    // Column 2 is a text column and its cell was given "r8", yet the picture set on the cell
    // stays.
    EXPECT_EQ(grid.cellImage(8, 2), "SM");
    // A cell the user typed into, past every other item, is kept as well.
    grid.setRows(40);
    model->setData(model->index(35, 2), "typed", Qt::EditRole);
    const QTableWidgetItem* typed = grid.table()->item(35, 2);
    // The stride is still 4, so growing the vector leaves the earlier rows where they were and
    // adds empty entries for the new ones.
    cells.resize(static_cast<size_t>(grid.rows() * 4));
    // Row 36, column 3 is the cell just typed into, table item (35, 2).
    cells[36 * 4 + 3] = "filled";
    grid.setTexts(cells, 4);
    EXPECT_EQ(grid.table()->item(35, 2), typed);
    EXPECT_EQ(grid.cellText(36, 3), "filled");
    EXPECT_EQ(grid.texts(), tableTexts(grid));
}

TEST_F(GridTest, CellsShowTheirColumnsAlignmentUnlessTheyHaveTheirOwn) {
    grid.setColumnWidth(1, 200);
    grid.setColumnWidth(2, 200);
    // The column's alignment is set before its cells have any text, and two of them then get one
    // of their own. Cell (1, 2) gets none and must follow the column.
    grid.setColumnAlignment(2, CellAlign::Right);
    for (int r = 1; r <= 3; ++r) {
        grid.setCellText(r, 1, "WWW");
        grid.setCellText(r, 2, "WWW");
    }
    grid.setCellAlignment(2, 2, CellAlign::Left);   // its own
    grid.setCellAlignment(3, 2, CellAlign::Right);  // the column's
    grid.setCellAlignment(3, 1, CellAlign::Center); // its own
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // Where a cell's text lies: the mean x of its dark pixels, as a share of the cell's width.
    auto textAt = [&](int row, int col) {
        const QImage shot = grid.grab().toImage();
        // Two pixels are cut from each side so that grid lines and borders are not counted as
        // text.
        const QRect cell = grid.cellRect(row, col).adjusted(2, 2, -2, -2);
        double sum = 0;
        int n = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (qGray(shot.pixel(x, y)) < 100) {
                    sum += x - cell.left();
                    ++n;
                }
        // With dark pixels averaging 50 from the left of a cell 200 wide, the result is 0.25. A
        // cell without any gives -1, which lies outside every range below, so text that was never
        // drawn fails the test.
        return n ? sum / n / cell.width() : -1.0;
    };
    // The ranges for left, centre and right do not overlap, so a text drawn with the wrong
    // alignment cannot pass for the right one.
    struct Case {
        int row, col;
        CellAlign align;
        double from, to;
    } cases[] = {
        {1, 1, CellAlign::Left, 0.0, 0.3},     {1, 2, CellAlign::Right, 0.7, 1.0},
        {2, 2, CellAlign::Left, 0.0, 0.3},     {3, 2, CellAlign::Right, 0.7, 1.0},
        {3, 1, CellAlign::Center, 0.35, 0.65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        EXPECT_EQ(grid.cellAlignment(c.row, c.col), c.align);
        const double at = textAt(c.row, c.col);
        EXPECT_GE(at, c.from);
        EXPECT_LE(at, c.to);
    }
    // A column's alignment is then every cell's, those that had their own included.
    grid.setColumnAlignment(2, CellAlign::Center);
    // Cell (2, 2) had Left of its own, so this shows that setting the column drops it. The order
    // of the two calls therefore matters: the column first, then the exceptions.
    EXPECT_EQ(grid.cellAlignment(2, 2), CellAlign::Center);
    QCoreApplication::processEvents();
    EXPECT_GE(textAt(2, 2), 0.35);
    EXPECT_LE(textAt(2, 2), 0.65);
}

TEST_F(GridTest, AnEmptyCellIsEditedInPlaceOnlyWhereItsColumnAllowsIt) {
    grid.setColumnLocked(2, true);
    grid.setColumnKind(3, CellKind::Picture);
    grid.setCellText(1, 1, ""); // empty text: the cell stays without an item
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const std::pair<int, bool> cases[] = {{1, true}, {2, false}, {3, false}};
    for (const auto& [col, edited] : cases) {
        SCOPED_TRACE(col);
        // The editor of the case before is closed by Escape but not yet deleted, and the search
        // below would take it for one that F2 had opened.
        closedEditorsGone();
        grid.setActiveCell(1, col);
        // F2 is the table's edit key. None of these cells has been given any text, so the refusal
        // in the locked and the picture column cannot depend on one having been set.
        QTest::keyClick(grid.table(), Qt::Key_F2);
        EXPECT_EQ(grid.table()->findChild<QLineEdit*>() != nullptr, edited);
        QTest::keyClick(grid.table()->focusWidget(), Qt::Key_Escape);
    }
    grid.setEditable(false);
    closedEditorsGone();
    // This is the very cell that opened an editor in the first case, so only the switch for the
    // whole grid can stop it now.
    grid.setActiveCell(1, 1);
    QTest::keyClick(grid.table(), Qt::Key_F2);
    EXPECT_EQ(grid.table()->findChild<QLineEdit*>(), nullptr);
}
