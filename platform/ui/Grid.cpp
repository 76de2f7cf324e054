/*
 * Shows text, list, check-box and picture cells on a QTableWidget, with captions as row 0 and
 * column 0, so table indexes are one lower. Data texts are also kept in one row-by-row vector that
 * serves reads; the setters update it along with the items, and outside changes reach it through
 * the model's signals. A depth counter marks the grid's own changes so that those handlers ignore
 * them. A second counter nests batches, which hold the model's signals back until the outermost
 * ends. A row bound for each column tells where no items exist yet, which spares lookups while
 * filling.
 */
#include "platform/ui/Grid.h"

#include "platform/text/Cp1252.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/ItemStore.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

namespace vantrel::ui {

namespace {

Qt::Alignment toQt(CellAlign align) {
    switch (align) {
    case CellAlign::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case CellAlign::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case CellAlign::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

CellAlign fromQt(int flags) {
    if (flags & Qt::AlignHCenter)
        return CellAlign::Center;
    if (flags & Qt::AlignRight)
        return CellAlign::Right;
    return CellAlign::Left;
}

// A cell's text as UTF-8; most cells are ASCII, which needs no conversion buffer (a long log
// reads many thousands of them at every save).
std::string utf8(const QString& text) {
    const QChar* c = text.constData();
    const qsizetype n = text.size();
    std::string out(static_cast<size_t>(n), '\0');
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u >= 0x80)
            return text.toStdString();
        out[static_cast<size_t>(i)] = static_cast<char>(u);
    }
    return out;
}

// A check-box cell is ticked by "1" and by any other non-zero number or "true"; everything
// else (empty, "0", words) leaves it clear.
bool isTicked(const std::string& text) {
    // Gives true for " TRUE ", "2" and "-1", false for "0.0" and "yes". The number is read in the
    // C locale, so "1,5" is no number and leaves the box clear.
    const QString t = QString::fromStdString(text).trimmed();
    if (t.compare("true", Qt::CaseInsensitive) == 0)
        return true;
    bool number = false;
    const double value = t.toDouble(&number);
    return number && value != 0;
}

// Every cell of a long log is asked.
bool isAscii(const std::string& text) {
    return text::asciiEnd(text) == text.size();
}

// A data cell's item. A plain (ASCII) text the grid is given for a new cell is kept as it came
// until anything changes the text: filling a long log then makes no display text for cells that
// are never shown, and reading the text back needs no conversion. A new cell's picture key is
// held the same way, shared by every cell of that picture. An item holds an alignment only when
// it differs from its column's (the delegate shows the column's otherwise).
class CellItem : public QTableWidgetItem {
public:
    // The type number lets itemText recognise these items before it casts; a caller may also have
    // put items of another type straight into the table.
    static constexpr int Type = QTableWidgetItem::UserType + 1;
    CellItem() : QTableWidgetItem(Type) {}
    // The table deletes its items through the base class, whose virtual destructor makes this pair
    // of operators and the right size apply there too, so a block goes back to the store it came
    // from.
    static void* operator new(size_t size) { return itemStore::take(size); }
    static void operator delete(void* item, size_t size) { itemStore::give(item, size); }

    const std::string* plainText() const { return hasPlain_ ? &plain_ : nullptr; }
    // Only for an item the table does not hold yet: the table is not told of it.
    void setPlainText(const std::string& text) {
        plain_.assign(text);
        hasPlain_ = true;
    }
    // The same, for the picture key.
    void setImageKey(const QString& key) {
        imageKey_ = key;
        ownKey_ = true;
    }

    // Held values are turned into a QVariant when asked for. Both text roles answer alike, as in a
    // plain QTableWidgetItem, and Latin-1 suffices because held text is ASCII.
    QVariant data(int role) const override {
        if (hasPlain_ && (role == Qt::DisplayRole || role == Qt::EditRole))
            return QString::fromLatin1(plain_.data(), static_cast<qsizetype>(plain_.size()));
        if (ownKey_ && role == GridDelegate::ImageKeyRole)
            return imageKey_.isEmpty() ? QVariant() : QVariant(imageKey_);
        return QTableWidgetItem::data(role);
    }
    void setData(int role, const QVariant& value) override {
        if (hasPlain_ && (role == Qt::DisplayRole || role == Qt::EditRole)) {
            // The same text again changes nothing and is not told, as with any item.
            if (value.typeId() == QMetaType::QString &&
                value.toString() == data(Qt::DisplayRole).toString())
                return;
            // From here the base class holds the value. The flag has to fall before the base class
            // is called, or data() would go on answering with the old held text.
            hasPlain_ = false;
            plain_.clear();
        }
        if (ownKey_ && role == GridDelegate::ImageKeyRole) {
            ownKey_ = false;
            imageKey_.clear();
        }
        QTableWidgetItem::setData(role, value);
    }

private:
    std::string plain_;
    bool hasPlain_ = false;
    QString imageKey_;
    bool ownKey_ = false;
};

// Counts the grid's own changes to its items, so that they do not pass for the user's.
class Setting {
public:
    // A counter rather than a flag, because setters call one another: setRows reaches ensureItem,
    // and the end of the inner guard must not wake the handlers while the outer one still works.
    explicit Setting(int& depth) : depth_(depth) { ++depth_; }
    ~Setting() { --depth_; }

private:
    int& depth_;
};

// Inside a batch the model's notices are held back; a change of the table's size or captions
// is told all the same, since a view that missed it would show rows or captions that are not
// there.
class Told {
public:
    // blockSignals returns the former state, which the destructor puts back, so the guard changes
    // nothing lasting inside or outside a batch.
    explicit Told(QObject* model) : model_(model), blocked_(model->blockSignals(false)) {}
    ~Told() { model_->blockSignals(blocked_); }
    Told(const Told&) = delete;
    Told& operator=(const Told&) = delete;

private:
    QObject* model_;
    bool blocked_;
};

// The table hands its mouse events on after it has handled them itself, so that a handler sees
// the active cell and selection the click made, and may open a modal window without cutting
// into the table's own handling of the click. An empty cell has no item, so whether it may be
// edited is asked of its column (the table's default would let every such cell be edited).
class Table : public QTableWidget {
public:
    Table(QWidget* parent, std::function<void(QObject*, QMouseEvent*)> after,
          std::function<bool(int)> columnEditable)
        : QTableWidget(0, 0, parent), after_(std::move(after)),
          columnEditable_(std::move(columnEditable)) {}

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        if (index.isValid() && !item(index.row(), index.column()) &&
            !columnEditable_(index.column()))
            return false;
        // Tab from an edited cell into a list column: the grid's active-cell handler has
        // opened the cell's list already, and the table's own edit of the cell it moved to
        // finds it open. That is what was asked, not a failure (the table would say "editing
        // failed").
        if (trigger == AllEditTriggers && state() == EditingState && index == currentIndex())
            return true;
        return QTableWidget::edit(index, trigger, event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        QTableWidget::mousePressEvent(event);
        after_(viewport(), event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QTableWidget::mouseReleaseEvent(event);
        after_(viewport(), event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QTableWidget::mouseDoubleClickEvent(event);
        after_(viewport(), event);
    }

private:
    std::function<void(QObject*, QMouseEvent*)> after_;
    std::function<bool(int)> columnEditable_; // by the table's column
};

} // namespace

Grid::Grid(QWidget* parent) : QWidget(parent) {
    // The callbacks reach the grid through `this`, which outlives the table because the destructor
    // deletes the table first. The table counts its columns from 0, hence the + 1.
    table_ = new Table(
        this, [this](QObject* source, QMouseEvent* event) { emitMouse(source, event); },
        [this](int tableCol) { return bool(flagsFor(tableCol + 1) & Qt::ItemIsEditable); });
    delegate_ = new GridDelegate(this);
    table_->setItemDelegate(delegate_);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
    setFocusProxy(table_);
    // Slot 0 belongs to the captions, so a grid without data is 1 by 1, and its vectors match that
    // before the first setter runs.
    columns_.resize(1);
    texts_.resize(1);
    setEditable(true);
    watchTableInput();
    followTableChanges();
}

void Grid::watchTableInput() {
    table_->installEventFilter(this);
    // The corner above the row captions shows the caption of cell (0, 0).
    corner_ = table_->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (corner_)
        corner_->installEventFilter(this);
    // Clicks on a header arrive at its viewport, not at the header itself, so the filter sits
    // there. The filter on the table brings the keys.
    table_->horizontalHeader()->viewport()->installEventFilter(this);
    table_->verticalHeader()->viewport()->installEventFilter(this);
}

void Grid::followTableChanges() {
    // Inside a Setting the change is the grid's own and the setter keeps the texts itself.
    // Otherwise cellChanged goes out with grid numbers: table cell (0, 0) is told as (1, 1).
    connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (settingDepth_ != 0)
            return;
        const int row = item->row() + 1;
        const int col = item->column() + 1;
        syncText(row, col); // before the handlers read it
        emit cellChanged(row, col);
    });
    // A change the grid did not make (the user's, or a caller's straight into the table) is
    // taken into the kept texts; one of the table's size or order has them read anew.
    QAbstractItemModel* model = table_->model();
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last) {
                if (settingDepth_ != 0)
                    return;
                // Someone else may have put items in any row, so the bounds move to the end of the
                // table: no row counts as known to be free of items.
                freshen(table_->rowCount());
                if (textsStale_)
                    return;
                for (int r = first.row(); r <= last.row(); ++r)
                    for (int c = first.column(); c <= last.column(); ++c)
                        syncText(r + 1, c + 1);
            });
    // The texts are not reread here but at the next read, so a run of outside inserts costs one
    // rebuild rather than one for each.
    auto stale = [this] {
        if (settingDepth_ == 0) {
            textsStale_ = true;
            freshen(table_->rowCount());
        }
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, stale);
    connect(model, &QAbstractItemModel::rowsRemoved, this, stale);
    connect(model, &QAbstractItemModel::rowsMoved, this, stale);
    connect(model, &QAbstractItemModel::columnsInserted, this, stale);
    connect(model, &QAbstractItemModel::columnsRemoved, this, stale);
    connect(model, &QAbstractItemModel::columnsMoved, this, stale);
    connect(model, &QAbstractItemModel::modelReset, this, stale);
    connect(model, &QAbstractItemModel::layoutChanged, this, stale);
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        // The table gives -1 when no cell is current, as after the last row goes; that is not
        // announced.
        if (row >= 0 && col >= 0)
            emit activeCellChanged(row + 1, col + 1);
    });
}

Grid::~Grid() {
    // The table goes while the grid is whole: its last notices (rows removed, editors closed)
    // reach the grid's handlers and its delegate asks the grid's columns.
    delete table_;
    table_ = nullptr;
}

Grid::Batch::Batch(Grid* grid) : grid_(grid) {
    if (grid_->batchDepth_++ == 0)
        grid_->table_->model()->blockSignals(true);
}

Grid::Batch::~Batch() {
    if (--grid_->batchDepth_ != 0)
        return;
    QAbstractItemModel* model = grid_->table_->model();
    model->blockSignals(false);
    // One notice for every cell: the views redraw and an editor left open shows its cell's new
    // text (the table does not take the notice for a change of the user's).
    const int rows = model->rowCount();
    const int cols = model->columnCount();
    if (rows > 0 && cols > 0) {
        // The depth goes up again because the notice covers cells whose texts the setters have
        // kept already; without it the dataChanged handler would reread them all.
        Setting setting(grid_->settingDepth_);
        emit model->dataChanged(model->index(0, 0), model->index(rows - 1, cols - 1));
    }
    grid_->table_->viewport()->update();
}

Grid* Grid::of(QWidget* widget) {
    // Starts with the widget itself and gives the nearest grid around it, such as the one an open
    // cell editor belongs to; null finds nothing.
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* grid = qobject_cast<Grid*>(w))
            return grid;
    return nullptr;
}

// --- size -----------------------------------------------------------------------------------

int Grid::rows() const {
    return table_->rowCount() + 1;
}

// The caption row counts: setRows(5) leaves 4 table rows, and setRows(1) or less leaves none.
// Growing from 2 table rows to 4 fills table rows 2 and 3 and inserts the kept texts at grid row
// 3. The bounds are clamped first, so that new check-box items raise them from a true value.
void Grid::setRows(int rows) {
    Setting setting(settingDepth_);
    Told told(table_->model());
    const int old = table_->rowCount();
    const int wanted = std::max(1, rows) - 1;
    table_->setRowCount(wanted);
    clampFresh();
    if (wanted > old)
        fillNewRows(old, wanted - old);
    if (wanted > old)
        insertTextRows(old + 1, wanted - old);
    else
        eraseTextRows(wanted + 1, old - wanted);
}

int Grid::cols() const {
    return table_->columnCount() + 1;
}

// Columns cut off lose their settings, and ones made later start with the defaults. The kept texts
// lie row by row, so a change of width means laying them out again.
void Grid::setCols(int cols) {
    Setting setting(settingDepth_);
    Told told(table_->model());
    const int old = table_->columnCount();
    const int wanted = std::max(1, cols) - 1;
    table_->setColumnCount(wanted);
    columns_.resize(wanted + 1);
    for (int c = old + 1; c <= wanted; ++c)
        columns_[c] = ColumnInfo{};
    freshRows_.resize(columns_.size(), 0); // a new column holds no item
    resizeTexts(rows(), wanted + 1);
}

void Grid::insertRows(int row, int count) {
    if (count <= 0)
        return;
    Setting setting(settingDepth_);
    Told told(table_->model());
    // A row equal to rows() appends; anything further is pulled back to that.
    row = std::clamp(row, 1, rows());
    for (int i = 0; i < count; ++i)
        table_->insertRow(row - 1);
    // Items below the insertion move down and the bound moves with them: a bound of 10 becomes 12
    // when 2 rows go in at grid row 5. At grid row 11 it stays 10, as the new rows lie beyond the
    // last known item.
    for (int& fresh : freshRows_)
        if (row - 1 < fresh)
            fresh += count;
    fillNewRows(row - 1, count);
    insertTextRows(row, count);
}

void Grid::deleteRows(int row, int count) {
    // Rows above the first data row use up part of the count: row -1 with count 4 names rows -1 to
    // 2 and removes 1 and 2.
    if (row < 1) {
        count -= 1 - row;
        row = 1;
    }
    Setting setting(settingDepth_);
    Told told(table_->model());
    int removed = 0;
    // `removed` counts what really went, so the kept texts lose the same rows when the count
    // reaches past the end.
    for (; removed < count && row - 1 < table_->rowCount(); ++removed)
        table_->removeRow(row - 1);
    clampFresh();
    eraseTextRows(row, removed);
}

void Grid::deleteSelectedRows() {
    // The rows are collected first, since removing one alters the selection; the set drops rows
    // that several ranges share. They go from the bottom up: with 2 and 5 marked, removing 5
    // leaves 2 where it was.
    std::set<int> doomed;
    for (const QTableWidgetSelectionRange& range : table_->selectedRanges())
        for (int r = range.topRow(); r <= range.bottomRow(); ++r)
            doomed.insert(r);
    Setting setting(settingDepth_);
    Told told(table_->model());
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        table_->removeRow(*it);
        eraseTextRows(*it + 1, 1);
    }
    clampFresh();
}

// --- cells ----------------------------------------------------------------------------------

bool Grid::isCell(int row, int col) const {
    return row >= 0 && col >= 0 && row < rows() && col < cols();
}

bool Grid::isDataCell(int row, int col) const {
    return row >= 1 && col >= 1 && row < rows() && col < cols();
}

// A column out of range reads as one with default settings, which spares callers the check;
// mutableColumn gives null there so that nothing is written.
const Grid::ColumnInfo& Grid::column(int col) const {
    static const ColumnInfo none;
    if (col < 1 || col >= static_cast<int>(columns_.size()))
        return none;
    return columns_[col];
}

Grid::ColumnInfo* Grid::mutableColumn(int col) {
    if (col < 1 || col >= static_cast<int>(columns_.size()))
        return nullptr;
    return &columns_[col];
}

QTableWidgetItem* Grid::itemAt(int row, int col) const {
    return isDataCell(row, col) ? table_->item(row - 1, col - 1) : nullptr;
}

// The kept text needs no update: a new item holds blank text or a clear tick, which is how a cell
// without an item read before.
QTableWidgetItem* Grid::ensureItem(int row, int col) {
    if (!isDataCell(row, col))
        return nullptr;
    QTableWidgetItem* item = table_->item(row - 1, col - 1);
    if (!item) {
        Setting setting(settingDepth_);
        item = newItem(col);
        table_->setItem(row - 1, col - 1, item);
        noteItem(row, col);
    }
    return item;
}

QTableWidgetItem* Grid::newItem(int col) {
    auto* item = new CellItem;
    prepareItem(item, col);
    return item;
}

// Leaves the kept text alone, so a change that touches text or tick has to be followed by
// syncText, as in setCellText.
template <class Change> void Grid::changeItem(int row, int col, Change&& change) {
    if (!isDataCell(row, col))
        return;
    Setting setting(settingDepth_);
    if (QTableWidgetItem* item = table_->item(row - 1, col - 1)) {
        change(item);
        return;
    }
    // A new item is made whole before the table takes it: the table then tells its views of
    // one change instead of one for each property (a long log fills many thousands of cells).
    QTableWidgetItem* item = newItem(col);
    change(item);
    table_->setItem(row - 1, col - 1, item);
    noteItem(row, col);
}

// Editing needs both the grid to be editable and the column to be unlocked. A check box gets the
// checkable flag instead of the editable one, and a picture gets neither.
Qt::ItemFlags Grid::flagsFor(int col) const {
    const ColumnInfo& info = column(col);
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const bool open = editable_ && !info.locked;
    switch (info.kind) {
    case CellKind::Text:
    case CellKind::PickList:
        if (open)
            flags |= Qt::ItemIsEditable;
        break;
    case CellKind::CheckBox:
        if (open)
            flags |= Qt::ItemIsUserCheckable;
        break;
    case CellKind::Picture:
        break;
    }
    return flags;
}

void Grid::prepareItem(QTableWidgetItem* item, int col) const {
    item->setFlags(flagsFor(col));
    if (column(col).kind == CellKind::CheckBox)
        item->setCheckState(Qt::Unchecked);
}

void Grid::applyColumnFlags(int col) {
    Setting setting(settingDepth_);
    const Qt::ItemFlags flags = flagsFor(col);
    const bool check = column(col).kind == CellKind::CheckBox;
    for (int r = 1; r < rows(); ++r) {
        // A check-box column is given an item in each row, for its tick to live in; other columns
        // leave blank cells without items.
        QTableWidgetItem* item = check ? ensureItem(r, col) : itemAt(r, col);
        if (item)
            item->setFlags(flags);
    }
}

void Grid::fillNewRows(int firstTableRow, int count) {
    for (int c = 1; c < cols(); ++c)
        if (column(c).kind == CellKind::CheckBox)
            for (int r = firstTableRow; r < firstTableRow + count; ++r)
                ensureItem(r + 1, c);
}

// Captions live in the table's header items and the corner text; their slots in the kept vector
// stay blank.
std::string Grid::cellText(int row, int col) const {
    if (!isCell(row, col))
        return {};
    if (row == 0 && col == 0)
        return cornerText_;
    if (row == 0) {
        const QTableWidgetItem* h = table_->horizontalHeaderItem(col - 1);
        return h ? h->text().toStdString() : std::string();
    }
    if (col == 0) {
        const QTableWidgetItem* h = table_->verticalHeaderItem(row - 1);
        return h ? h->text().toStdString() : std::string();
    }
    return keptText(row, col); // a data cell, as checked
}

// The vector holds rows() times cols() texts row by row, caption slots included but blank. Callers
// get the kept vector itself, so a later change shows through the reference.
const std::vector<std::string>& Grid::texts() const {
    if (textsStale_)
        syncTexts();
    return texts_;
}

std::string Grid::itemText(int row, int col) const {
    const QTableWidgetItem* item = table_->item(row - 1, col - 1);
    if (column(col).kind == CellKind::CheckBox)
        return item && item->checkState() == Qt::Checked ? "1" : "0";
    if (!item)
        return {};
    if (item->type() == CellItem::Type)
        if (const std::string* plain = static_cast<const CellItem*>(item)->plainText())
            return *plain;
    return utf8(item->text());
}

// Both texts are static, so the reference stays good and resetTexts may hold pointers to them.
const std::string& Grid::blankText(int col) const {
    static const std::string empty;
    static const std::string clear = "0";
    return column(col).kind == CellKind::CheckBox ? clear : empty;
}

// There is no range check: the caller must have a valid cell. With 4 columns in all, row 2 and
// column 3 give slot 11. A stale vector is rebuilt first, so textCols_ matches it.
std::string& Grid::keptText(int row, int col) const {
    if (textsStale_)
        syncTexts();
    return texts_[static_cast<size_t>(row) * textCols_ + col];
}

// While the texts are stale nothing is written, because the rebuild will read this cell anyway.
void Grid::syncText(int row, int col) const {
    if (isDataCell(row, col) && !textsStale_)
        keptText(row, col) = itemText(row, col);
}

void Grid::syncTexts() const {
    textsStale_ = false;
    const int n = rows();
    const int m = cols();
    textCols_ = m;
    texts_.assign(static_cast<size_t>(n) * m, std::string());
    for (int r = 1; r < n; ++r)
        for (int c = 1; c < m; ++c)
            texts_[static_cast<size_t>(r) * m + c] = itemText(r, c);
}

// Valid only right after the items were cleared: it writes blanks without looking at them.
void Grid::resetTexts() {
    textsStale_ = false;
    const int n = rows();
    const int m = cols();
    textCols_ = m;
    texts_.resize(static_cast<size_t>(n) * m);
    // A cleared text keeps its room, which the next fill of the grid (an open) uses again.
    std::vector<const std::string*> blank(static_cast<size_t>(m));
    for (int c = 0; c < m; ++c)
        blank[static_cast<size_t>(c)] = &blankText(c);
    size_t i = 0;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < m; ++c, ++i) {
            std::string& t = texts_[i];
            const std::string& b = r == 0 || c == 0 ? blankText(0) : *blank[static_cast<size_t>(c)];
            if (b.empty())
                t.clear();
            else if (t != b)
                t = b;
        }
}

void Grid::insertTextRows(int row, int count) {
    if (textsStale_ || count <= 0)
        return;
    const size_t m = static_cast<size_t>(textCols_);
    // With 4 columns, 2 rows put in at row 3 take slots 12 to 19. The vector grows at its end or
    // opens a gap there, and the loop below then writes "0" into check-box columns, as the gap
    // holds empty texts.
    const size_t at = static_cast<size_t>(row) * m;
    const size_t n = static_cast<size_t>(count) * m;
    if (at == texts_.size())
        texts_.resize(at + n);
    else
        texts_.insert(texts_.begin() + static_cast<ptrdiff_t>(at), n, std::string());
    for (size_t c = 1; c < m; ++c) {
        const std::string& blank = blankText(static_cast<int>(c));
        if (!blank.empty())
            for (size_t i = at + c; i < at + n; i += m)
                texts_[i] = blank;
    }
}

void Grid::eraseTextRows(int row, int count) {
    if (textsStale_ || count <= 0)
        return;
    const ptrdiff_t m = textCols_;
    texts_.erase(texts_.begin() + row * m, texts_.begin() + (row + count) * m);
}

// Widening from 3 columns to 4 moves the text of row 2, column 1 from slot 7 to slot 9, so a
// second vector is filled by moving the strings. The row count must be unchanged, as the old
// vector is read for each row.
void Grid::resizeTexts(int rows, int cols) {
    if (textsStale_)
        return;
    const size_t oldCols = static_cast<size_t>(textCols_);
    textCols_ = cols;
    std::vector<std::string> next(static_cast<size_t>(rows) * cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (static_cast<size_t>(c) < oldCols)
                next[static_cast<size_t>(r) * cols + c] =
                    std::move(texts_[static_cast<size_t>(r) * oldCols + c]);
    texts_ = std::move(next);
}

void Grid::setCellText(int row, int col, const std::string& text) {
    if (!isCell(row, col))
        return;
    Setting setting(settingDepth_);
    if (row == 0 && col == 0) {
        const QString value = QString::fromStdString(text);
        cornerText_ = text;
        // The row captions' column is wide enough for its caption.
        const int wanted = table_->fontMetrics().horizontalAdvance(value) + 12;
        if (wanted > table_->verticalHeader()->minimumWidth())
            table_->verticalHeader()->setMinimumWidth(wanted);
        if (corner_)
            corner_->update();
        return;
    }
    if (row == 0 || col == 0) {
        Told told(table_->model());
        const bool top = row == 0;
        QTableWidgetItem* h =
            top ? table_->horizontalHeaderItem(col - 1) : table_->verticalHeaderItem(row - 1);
        if (!h) {
            h = new QTableWidgetItem;
            if (top)
                table_->setHorizontalHeaderItem(col - 1, h);
            else
                table_->setVerticalHeaderItem(row - 1, h);
        }
        h->setText(QString::fromStdString(text));
        return;
    }
    const bool check = column(col).kind == CellKind::CheckBox;
    // The quick way for a cell that has no item: ASCII text is held by the new item as it came. A
    // check box, an existing item or other characters go through changeItem.
    if (!check && !table_->item(row - 1, col - 1) && isAscii(text)) {
        if (text.empty()) // a cell without an item reads and shows as empty already
            return;
        placePlainText(row, col, text, flagsFor(col));
        return;
    }
    changeItem(row, col, [&](QTableWidgetItem* item) {
        if (check)
            item->setCheckState(isTicked(text) ? Qt::Checked : Qt::Unchecked);
        else
            item->setText(QString::fromStdString(text));
    });
    // Read back from the item and not copied from `text`, since a check box turns "2" into "1" and
    // "yes" into "0".
    syncText(row, col);
}

void Grid::setTexts(std::span<const std::string> cells, int stride) {
    if (stride <= 0)
        return;
    // Whole rows only: 14 texts at a stride of 4 make 3 rows, the first being captions, which are
    // skipped like column 0. Rows or columns beyond the grid are left out; the grid does not grow.
    const int n = std::min(rows(), static_cast<int>(cells.size() / static_cast<size_t>(stride)));
    const int m = std::min(cols(), stride);
    if (freshRows_.size() < static_cast<size_t>(m)) // columns made outside the grid: not known
        freshRows_.resize(static_cast<size_t>(m), table_->rowCount());
    // Declared before the Setting and so ended after it, the batch sends its single notice once
    // the fill is done.
    Batch batch(this);
    Setting setting(settingDepth_);
    // The column of each cell is looked at once, not for every row.
    struct Column {
        bool skip, plain;
        Qt::ItemFlags flags;
    };
    std::vector<Column> info(static_cast<size_t>(m));
    for (int c = 1; c < m; ++c) {
        const CellKind kind = column(c).kind;
        info[static_cast<size_t>(c)] = {kind == CellKind::Picture, kind != CellKind::CheckBox,
                                        flagsFor(c)};
    }
    for (int r = 1; r < n; ++r) {
        for (int c = 1; c < m; ++c) {
            const Column& col = info[static_cast<size_t>(c)];
            if (col.skip)
                continue;
            const std::string& text = cells[static_cast<size_t>(r) * stride + c];
            // A new cell of plain text, as setCellText makes it; anything else goes its way.
            const int fresh = freshRows_[static_cast<size_t>(c)];
            // Past the bound the table need not be asked for an item, which is what makes filling
            // new rows cheap. Below it the item is looked up.
            if (col.plain && !textsStale_ && isAscii(text) &&
                (r - 1 >= fresh || !table_->item(r - 1, c - 1))) {
                if (!text.empty())
                    placePlainText(r, c, text, col.flags);
                continue;
            }
            setCellText(r, c, text);
        }
    }
}

// The caller holds a Setting and has checked that this is a data cell without an item and that the
// text is ASCII, as the item hands it on as Latin-1.
void Grid::placePlainText(int row, int col, const std::string& text, Qt::ItemFlags flags) {
    auto* item = new CellItem;
    item->setFlags(flags);
    item->setPlainText(text);
    table_->setItem(row - 1, col - 1, item);
    noteItem(row, col);
    if (!textsStale_)
        texts_[static_cast<size_t>(row) * textCols_ + col] = text;
}

// The bound is a table row, counted from 0: with 3, grid rows 4 and up have no item. A column
// without a bound is not fresh, so the caller asks the table.
bool Grid::isFresh(int row, int col) const {
    return col < static_cast<int>(freshRows_.size()) && row - 1 >= freshRows_[col];
}

// An item in grid row 5 sits in table row 4, so the bound becomes 5, the first table row after it.
void Grid::noteItem(int row, int col) {
    if (col < static_cast<int>(freshRows_.size()) && row > freshRows_[col])
        freshRows_[col] = row;
}

// 0 says that the table holds no items, the row count that nothing is known. Too high a bound
// costs a lookup; too low a one would make the grid replace items that exist.
void Grid::freshen(int row) {
    freshRows_.assign(columns_.size(), row);
}

void Grid::clampFresh() {
    for (int& fresh : freshRows_)
        fresh = std::min(fresh, table_->rowCount());
}

void Grid::clearData() {
    Setting setting(settingDepth_);
    Told told(table_->model());
    table_->clearContents();
    // The bounds drop to 0 before the check boxes get their new items, whose rows raise them
    // again; captions and column settings stay.
    freshen(0);
    keyTexts_.clear(); // no cell shows a picture now
    fillNewRows(0, table_->rowCount());
    resetTexts();
    table_->viewport()->update();
}

CellKind Grid::columnKind(int col) const {
    return column(col).kind;
}

void Grid::setColumnKind(int col, CellKind kind) {
    ColumnInfo* info = mutableColumn(col);
    if (!info || info->kind == kind)
        return;
    Setting setting(settingDepth_);
    const CellKind old = info->kind;
    // Keep the cells' values across the change: ticks become "1"/"0" and back.
    for (int r = 1; r < rows(); ++r) {
        QTableWidgetItem* item = itemAt(r, col);
        if (!item)
            continue;
        // The old tick is read before the check state is removed and, in the other direction, the
        // text before it is emptied; the value would be lost otherwise.
        if (old == CellKind::CheckBox) {
            const bool ticked = item->checkState() == Qt::Checked;
            item->setData(Qt::CheckStateRole, QVariant());
            item->setText(ticked ? "1" : "0");
        } else if (kind == CellKind::CheckBox) {
            const bool ticked = isTicked(item->text().toStdString());
            item->setText(QString());
            item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        }
    }
    info->kind = kind;
    freshen(table_->rowCount()); // tick items may now hold texts
    // Runs after the new kind is stored, since the flags depend on it, and gives blank cells of a
    // new check-box column their items. The texts are reread last, as "yes" now reads "0".
    applyColumnFlags(col);
    for (int r = 1; r < rows(); ++r)
        syncText(r, col);
}

std::vector<std::string> Grid::columnItems(int col) const {
    return column(col).items;
}

void Grid::setColumnItems(int col, const std::vector<std::string>& items) {
    if (ColumnInfo* info = mutableColumn(col))
        info->items = items;
}

void Grid::setColumnListEditable(int col, bool editable) {
    if (ColumnInfo* info = mutableColumn(col))
        info->listEditable = editable;
}

void Grid::openDropDown(int col) {
    const int row = activeRow();
    if (!isDataCell(row, col) || column(col).kind != CellKind::PickList)
        return;
    // The table's editItem needs an item, which a blank cell lacks.
    QTableWidgetItem* item = ensureItem(row, col);
    if (!(item->flags() & Qt::ItemIsEditable))
        return;
    if (activeCol() != col)
        table_->setCurrentCell(row - 1, col - 1);
    table_->editItem(item);
    if (QComboBox* list = delegate_->openList())
        list->showPopup();
}

bool Grid::isColumnLocked(int col) const {
    return column(col).locked;
}

void Grid::setColumnLocked(int col, bool locked) {
    if (ColumnInfo* info = mutableColumn(col)) {
        info->locked = locked;
        applyColumnFlags(col);
    }
}

bool Grid::isEditable() const {
    return editable_;
}

void Grid::setEditable(bool editable) {
    // Stored first because flagsFor reads it for each column below. The triggers stop the table
    // from starting an edit, and the flags keep the cells themselves from being edited or ticked.
    editable_ = editable;
    table_->setEditTriggers(
        editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                       QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                 : QAbstractItemView::NoEditTriggers);
    for (int c = 1; c < cols(); ++c)
        applyColumnFlags(c);
}

CellAlign Grid::cellAlignment(int row, int col) const {
    if (const QTableWidgetItem* item = itemAt(row, col)) {
        const QVariant own = item->data(Qt::TextAlignmentRole);
        if (own.isValid())
            return fromQt(own.toInt());
    }
    return column(col).align;
}

void Grid::setCellAlignment(int row, int col, CellAlign align) {
    changeItem(row, col, [&](QTableWidgetItem* item) { alignItem(item, col, align); });
}

void Grid::alignItem(QTableWidgetItem* item, int col, CellAlign align) const {
    // The column's alignment is shown for an item without one of its own.
    const bool own = item->data(Qt::TextAlignmentRole).isValid();
    // In a right-aligned column Center is stored on the item, while Right removes whatever
    // alignment the item had of its own.
    if (align != column(col).align)
        item->setTextAlignment(toQt(align));
    else if (own)
        item->setData(Qt::TextAlignmentRole, QVariant());
}

std::optional<Qt::Alignment> Grid::columnDisplayAlignment(int col) const {
    if (col < 1 || col >= cols())
        return std::nullopt;
    return toQt(column(col).align);
}

void Grid::setColumnAlignment(int col, CellAlign align) {
    ColumnInfo* info = mutableColumn(col);
    if (!info)
        return;
    info->align = align;
    Setting setting(settingDepth_);
    // Every cell now shows the column's alignment: none keeps one of its own.
    for (int r = 1; r < rows(); ++r)
        if (QTableWidgetItem* item = itemAt(r, col))
            if (item->data(Qt::TextAlignmentRole).isValid())
                item->setData(Qt::TextAlignmentRole, QVariant());
    table_->viewport()->update();
}

// --- image list -----------------------------------------------------------------------------

void Grid::addImage(const std::string& key, const QImage& image) {
    // Cells hold the key and not the picture, so replacing one under the same key needs no more
    // than a redraw. The cells keep their key when the picture is removed.
    images_[key] = image;
    table_->viewport()->update();
}

void Grid::removeImage(const std::string& key) {
    images_.erase(key);
    table_->viewport()->update();
}

bool Grid::hasImage(const std::string& key) const {
    return images_.count(key) != 0;
}

QImage Grid::image(const std::string& key) const {
    auto it = images_.find(key);
    return it == images_.end() ? QImage() : it->second;
}

void Grid::setCellImage(int row, int col, const std::string& key) {
    placeImage(row, col, key, std::nullopt);
}

void Grid::setCellImage(int row, int col, const std::string& key, CellAlign align) {
    placeImage(row, col, key, align);
}

void Grid::placeImage(int row, int col, const std::string& key, std::optional<CellAlign> align) {
    if (!isDataCell(row, col))
        return;
    // The rows of a long log show a few pictures: the cells of each share one key text.
    auto known = keyTexts_.find(key);
    if (known == keyTexts_.end())
        known = keyTexts_.emplace(key, QString::fromStdString(key)).first;
    const QString& keyText = known->second;
    Setting setting(settingDepth_);
    // The bound is asked first to spare the table's lookup. A new item is finished before the
    // table gets it; the cast holds because newItem makes a CellItem. The kept text stays as it
    // was, since a picture key is not part of it.
    if (isFresh(row, col) || !table_->item(row - 1, col - 1)) {
        auto* item = static_cast<CellItem*>(newItem(col));
        item->setImageKey(keyText);
        if (align && *align != column(col).align) // a new item has no alignment of its own yet
            item->setTextAlignment(toQt(*align));
        table_->setItem(row - 1, col - 1, item);
        noteItem(row, col);
    } else {
        QTableWidgetItem* item = table_->item(row - 1, col - 1);
        item->setData(GridDelegate::ImageKeyRole, key.empty() ? QVariant() : QVariant(keyText));
        if (align)
            alignItem(item, col, *align);
    }
    if (batchDepth_ == 0) // a batch redraws once at its end
        table_->viewport()->update();
}

std::string Grid::cellImage(int row, int col) const {
    const QTableWidgetItem* item = itemAt(row, col);
    return item ? item->data(GridDelegate::ImageKeyRole).toString().toStdString() : std::string();
}

// --- active cell and selection --------------------------------------------------------------

int Grid::activeRow() const {
    // 0 means that no cell is active; row 0 and column 0 are captions and cannot be active
    // themselves.
    return table_->currentRow() >= 0 && table_->currentColumn() >= 0 ? table_->currentRow() + 1 : 0;
}

int Grid::activeCol() const {
    return table_->currentRow() >= 0 && table_->currentColumn() >= 0 ? table_->currentColumn() + 1
                                                                     : 0;
}

void Grid::setActiveCell(int row, int col) {
    if (isDataCell(row, col))
        table_->setCurrentCell(row - 1, col - 1);
}

void Grid::selectRange(int firstRow, int firstCol, int lastRow, int lastCol) {
    // Corners may come in either order and may reach outside: in a grid of 5 rows, captions
    // included, rows 9 to 0 become 1 to 4. A range with nothing left still clears the old
    // selection.
    if (firstRow > lastRow)
        std::swap(firstRow, lastRow);
    if (firstCol > lastCol)
        std::swap(firstCol, lastCol);
    firstRow = std::max(firstRow, 1);
    firstCol = std::max(firstCol, 1);
    lastRow = std::min(lastRow, rows() - 1);
    lastCol = std::min(lastCol, cols() - 1);
    table_->clearSelection();
    if (firstRow > lastRow || firstCol > lastCol)
        return;
    table_->setRangeSelected(
        QTableWidgetSelectionRange(firstRow - 1, firstCol - 1, lastRow - 1, lastCol - 1), true);
}

CellRange Grid::selection() const {
    const QList<QTableWidgetSelectionRange> ranges = table_->selectedRanges();
    if (ranges.isEmpty())
        return {};
    // With several ranges selected, only the first that the table lists is given.
    const QTableWidgetSelectionRange& r = ranges.front();
    return {r.topRow() + 1, r.leftColumn() + 1, r.bottomRow() + 1, r.rightColumn() + 1};
}

// --- geometry -------------------------------------------------------------------------------

int Grid::rowHeight(int row) const {
    // isHidden tells whether the header was hidden on purpose; a test for visible would fail as
    // long as the window is not shown.
    if (row == 0)
        return table_->horizontalHeader()->isHidden()
                   ? 0
                   : table_->horizontalHeader()->sizeHint().height();
    if (!isCell(row, 0))
        return 0;
    return table_->isRowHidden(row - 1) ? 0 : table_->rowHeight(row - 1);
}

void Grid::setRowHeight(int row, int height) {
    height = std::max(0, height);
    if (row == 0) {
        QHeaderView* header = table_->horizontalHeader();
        header->setVisible(height > 0);
        if (height > 0)
            header->setMinimumHeight(height);
        return;
    }
    if (!isCell(row, 0))
        return;
    // A height of 0 hides the row, and rowHeight answers 0 for it; a positive one shows it again.
    table_->setRowHidden(row - 1, height == 0);
    if (height > 0)
        table_->setRowHeight(row - 1, height);
}

bool Grid::isRowHidden(int row) const {
    return rowHeight(row) == 0;
}

int Grid::columnWidth(int col) const {
    if (col == 0)
        return table_->verticalHeader()->isHidden()
                   ? 0
                   : std::max(table_->verticalHeader()->minimumWidth(),
                              table_->verticalHeader()->sizeHint().width());
    if (!isCell(0, col))
        return 0;
    return table_->isColumnHidden(col - 1) ? 0 : table_->columnWidth(col - 1);
}

void Grid::setColumnWidth(int col, int width) {
    width = std::max(0, width);
    if (col == 0) {
        QHeaderView* header = table_->verticalHeader();
        header->setVisible(width > 0);
        if (width > 0)
            header->setMinimumWidth(width);
        return;
    }
    if (!isCell(0, col))
        return;
    table_->setColumnHidden(col - 1, width == 0);
    if (width > 0)
        table_->setColumnWidth(col - 1, width);
}

void Grid::setGridWidth(int width) {
    resize(std::max(0, width), height());
}

QRect Grid::cellRect(int row, int col) const {
    if (isDataCell(row, col)) {
        // visualRect counts from the viewport's corner, so the result is moved into the grid's own
        // coordinates, the ones emitMouse reports. A cell scrolled out of view gives a rectangle
        // outside the visible part.
        const QRect r = table_->visualRect(table_->model()->index(row - 1, col - 1));
        return QRect(table_->viewport()->mapTo(this, r.topLeft()), r.size());
    }
    if (row == 0 && isCell(0, col) && col > 0) {
        const QHeaderView* h = table_->horizontalHeader();
        const QRect r(h->sectionViewportPosition(col - 1), 0, h->sectionSize(col - 1), h->height());
        return QRect(h->viewport()->mapTo(this, r.topLeft()), r.size());
    }
    if (col == 0 && isCell(row, 0) && row > 0) {
        const QHeaderView* h = table_->verticalHeader();
        const QRect r(0, h->sectionViewportPosition(row - 1), h->width(), h->sectionSize(row - 1));
        return QRect(h->viewport()->mapTo(this, r.topLeft()), r.size());
    }
    // The corner (0, 0) and cells outside the grid give an empty rectangle.
    return {};
}

// --- layouts --------------------------------------------------------------------------------

bool Grid::loadLayout(const std::filesystem::path& path, std::string* error) {
    // The file is loaded before the grid changes, so a failed load leaves the grid as it was.
    const std::optional<GridLayout> layout = GridLayout::load(path, error);
    if (!layout)
        return false;
    applyLayout(*layout);
    return true;
}

void Grid::applyLayout(const GridLayout& layout) {
    Setting setting(settingDepth_);
    Told told(table_->model());
    table_->clear(); // items and captions
    freshen(0);
    resetTexts();
    // A layout starts from an empty grid: no rows, columns, hidden parts or pictures of before.
    setRows(1);
    setCols(1);
    images_.clear();
    keyTexts_.clear();
    cornerText_.clear();
    // An earlier layout may have hidden a header or widened it, and setCellText would not make it
    // narrower.
    for (QHeaderView* header : {table_->horizontalHeader(), table_->verticalHeader()}) {
        header->setVisible(true);
        header->setMinimumSize(0, 0);
    }
    setCols(layout.cols);
    setRows(layout.rows);
    // The kind comes first, so that cell texts set later are taken as ticks where the column holds
    // check boxes. A setting the layout leaves out keeps the new column's default.
    for (const GridLayout::Column& c : layout.columns) {
        if (c.kind)
            setColumnKind(c.index, *c.kind);
        if (c.align)
            setColumnAlignment(c.index, *c.align);
        if (c.locked)
            setColumnLocked(c.index, *c.locked);
        if (c.listEditable)
            setColumnListEditable(c.index, *c.listEditable);
        if (!c.items.empty())
            setColumnItems(c.index, c.items);
        if (c.width)
            setColumnWidth(c.index, *c.width);
        if (c.caption)
            setCellText(0, c.index, *c.caption);
    }
    for (const GridLayout::Row& r : layout.rowSettings) {
        if (r.height)
            setRowHeight(r.index, *r.height);
        if (r.caption)
            setCellText(r.index, 0, *r.caption);
    }
    for (const GridLayout::Cell& c : layout.cells)
        setCellText(c.row, c.col, c.text);
    // Comes last and rewrites the flags of all data columns; the calls above used the editable
    // state the grid had before.
    setEditable(layout.editable);
}

// --- events ---------------------------------------------------------------------------------

bool Grid::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Paint:
        if (watched == corner_ && !cornerText_.empty()) {
            paintCorner();
            // Returning true keeps the button from painting itself over the caption.
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        if (watched != table_->viewport()) // the table reports its own cells
            emitMouse(watched, static_cast<QMouseEvent*>(event));
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Keys are told before the table acts on them, as the filter runs first and then lets them
        // pass.
        if (watched == table_) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (event->type() == QEvent::KeyPress)
                emit keyDown(key->key(), key->modifiers());
            else
                emit keyUp(key->key(), key->modifiers());
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void Grid::paintCorner() {
    QPainter painter(corner_);
    QStyleOptionHeader option;
    option.initFrom(corner_);
    option.state |= QStyle::State_Raised;
    option.rect = corner_->rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.text = QString::fromStdString(cornerText_);
    option.textAlignment = Qt::AlignCenter;
    corner_->style()->drawControl(QStyle::CE_Header, &option, &painter, corner_);
}

void Grid::emitMouse(QObject* watched, QMouseEvent* mouse) {
    auto* source = qobject_cast<QWidget*>(watched);
    if (!source)
        return;
    const QPoint at = mouse->position().toPoint();
    int row = -1;
    int col = -1;
    // Qt's -1 for no row or column stays -1 and does not become 0, which would mean a caption. A
    // click right of the last column caption gives row 0 and column -1.
    auto fromTable = [](int index) { return index < 0 ? -1 : index + 1; };
    if (source == table_->viewport()) {
        row = fromTable(table_->rowAt(at.y()));
        col = fromTable(table_->columnAt(at.x()));
    } else if (source == table_->horizontalHeader()->viewport()) {
        row = 0;
        col = fromTable(table_->horizontalHeader()->logicalIndexAt(at.x()));
    } else if (source == table_->verticalHeader()->viewport()) {
        col = 0;
        row = fromTable(table_->verticalHeader()->logicalIndexAt(at.y()));
    } else {
        return;
    }
    const QPoint position = source->mapTo(this, at);
    switch (mouse->type()) {
    case QEvent::MouseButtonRelease:
        emit mouseUp(row, col, mouse->button(), mouse->modifiers(), position);
        break;
    case QEvent::MouseButtonDblClick:
        // Qt sends a double click in place of the second press, so mouseDown goes out here too and
        // the mouseUp that follows has its partner.
        emit mouseDown(row, col, mouse->button(), mouse->modifiers(), position);
        emit doubleClicked(row, col);
        break;
    default:
        emit mouseDown(row, col, mouse->button(), mouse->modifiers(), position);
        break;
    }
}

} // namespace vantrel::ui
