/*
 * Lists the symbols of the combined file for one kind and lets the user add, edit or delete his
 * own. init picks the kind and fills the list through fillList, which rereads the combined file
 * and the user's file; until then the table is empty. Each change takes the same path: the user's
 * file is written first, the combined files are rebuilt from there, and the list is refilled. A
 * row number doubles as an index into entries_, so the table and that vector have to change
 * together.
 */
#include "symbols/frmHatchManager.h"

#include "core/Strings.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "platform/ui/Messages.h"
#include "symbols/CombinedFiles.h"
#include "symbols/frmHatchEditor.h"
#include "symbols/modHatch.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vantrel {
using namespace symbols;

namespace {
constexpr int pictureWidth = 72, pictureHeight = 36;
}

frmHatchManager::frmHatchManager(QWidget* parent) : QDialog(parent) {
    gridSymbols = new QTableWidget(0, ColumnCount, this);
    gridSymbols->setHorizontalHeaderLabels({"Symbol", "Id", "Description", "Source"});
    gridSymbols->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridSymbols->setSelectionMode(QAbstractItemView::SingleSelection);
    gridSymbols->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridSymbols->setIconSize(QSize(pictureWidth, pictureHeight));
    gridSymbols->verticalHeader()->setVisible(false);
    // Four pixels of room around the picture, so rows are 36 + 4 = 40 high; the picture column
    // gets 72 + 8 = 80 in the same way.
    gridSymbols->verticalHeader()->setDefaultSectionSize(pictureHeight + 4);
    gridSymbols->horizontalHeader()->setSectionResizeMode(ColDescription, QHeaderView::Stretch);
    gridSymbols->setColumnWidth(ColPicture, pictureWidth + 8);
    lblFile = new QLabel(this);
    cmdAdd = new QPushButton("Add...", this);
    cmdEdit = new QPushButton("Edit...", this);
    cmdDelete = new QPushButton("Delete", this);
    cmdClose = new QPushButton("Close", this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdEdit);
    buttons->addWidget(cmdDelete);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gridSymbols, 1);
    layout->addWidget(lblFile);
    layout->addLayout(buttons);
    resize(640, 520);

    connect(cmdAdd, &QPushButton::clicked, this, &frmHatchManager::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmHatchManager::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmHatchManager::cmdDelete_Click);
    // Closing has nothing to save or discard, because each change is written to the user's file
    // when it is made.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(gridSymbols, &QTableWidget::cellDoubleClicked, this, &frmHatchManager::cmdEdit_Click);
    runEditor = [](frmHatchEditor& editor) { return editor.exec() == QDialog::Accepted; };
}

// The kind, the user's file and the combined file read in fillList all follow from mode_ and must
// agree, or a file would be read as the wrong kind.
SymbolKind frmHatchManager::kind() const {
    return mode_ == 1 ? SymbolKind::Sampler : SymbolKind::Material;
}

std::string frmHatchManager::userFile() const {
    return mode_ == 1 ? modVantrel::samplersUserFile : modVantrel::materialsUserFile;
}

void frmHatchManager::init(int mode) {
    // Any value other than 1 means materials: init(7) leaves mode_ at 0.
    mode_ = mode == 1 ? 1 : 0;
    setWindowTitle(mode_ == 1 ? "Sampler Symbols" : "Material Symbols");
    fillList();
}

// Searches userEntries_ as last read by fillList, not the file itself. Both ids are lowered, so
// "Clay" matches "CLAY".
bool frmHatchManager::isUserSymbol(const std::string& id) const {
    const std::string wanted = Strings::lower(id);
    for (const SymbolEntry& e : userEntries_)
        if (Strings::lower(e.id) == wanted)
            return true;
    return false;
}

int frmHatchManager::rowOf(const std::string& id) const {
    const std::string wanted = Strings::lower(id);
    for (int row = 0; row < gridSymbols->rowCount(); ++row)
        if (Strings::lower(gridSymbols->item(row, ColId)->text().toStdString()) == wanted)
            return row;
    return -1;
}

void frmHatchManager::fillList() {
    const bool samplers = mode_ == 1;
    entries_ =
        SymbolFile::read(samplers ? modVantrel::samplersFile : modVantrel::materialsFile, kind());
    // Has to be read before the rows are built, since isUserSymbol searches it for the Source
    // column.
    userEntries_ = SymbolFile::read(userFile(), kind());
    // Going through zero rows deletes the old items and drops the selection with them; a caller
    // that wants a row selected must do so after the refill.
    gridSymbols->setRowCount(0);
    gridSymbols->setRowCount(static_cast<int>(entries_.size()));
    for (int row = 0; row < static_cast<int>(entries_.size()); ++row) {
        const SymbolEntry& e = entries_[static_cast<size_t>(row)];
        QImage picture(pictureWidth, pictureHeight, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it needs a fill before anything is drawn over
        // it.
        picture.fill(Qt::white);
        modHatch::drawEntry(picture, QRectF(0, 0, pictureWidth, pictureHeight), e);
        auto* pic = new QTableWidgetItem;
        pic->setData(Qt::DecorationRole, QPixmap::fromImage(picture));
        gridSymbols->setItem(row, ColPicture, pic);
        gridSymbols->setItem(row, ColId, new QTableWidgetItem(QString::fromStdString(e.id)));
        gridSymbols->setItem(row, ColDescription,
                             new QTableWidgetItem(QString::fromStdString(e.description)));
        // Origin is judged by id alone: an id found in both files shows as "user".
        gridSymbols->setItem(row, ColSource,
                             new QTableWidgetItem(isUserSymbol(e.id) ? "user" : "standard"));
    }
    lblFile->setText(QString::fromStdString(userFile()));
}

void frmHatchManager::tell(ui::MessageIcon icon, const std::string& text) {
    ui::Messages::show(text, ui::MessageButtons::Ok, icon, modVantrel::appTitle, 0, this);
}

void frmHatchManager::rebuildAndFill() {
    const CombineResult result = buildCombinedFiles();
    if (!result.ok)
        tell(ui::MessageIcon::Warning, result.message);
    // Refills even after a failed rebuild, because the user's file has already changed and
    // userEntries_ must be reread to match it.
    fillList();
}

void frmHatchManager::saveAndRebuild(const SymbolEntry& entry, const std::string& replacing) {
    std::string error;
    if (!SymbolFile::saveUserEntry(userFile(), kind(), entry, replacing, &error)) {
        tell(ui::MessageIcon::Warning, "The symbol could not be saved.\n" + error);
        // Without a successful save there is no rebuild, and the list stays as it was.
        return;
    }
    rebuildAndFill();
    // Looked up by id because the refill may have moved the symbol; -1 means the combined file
    // does not list it, and then no row is selected.
    const int row = rowOf(entry.id);
    if (row >= 0)
        gridSymbols->selectRow(row);
}

void frmHatchManager::cmdAdd_Click() {
    general::ErrorSteps steps("Vantrel.frmHatchManager.cmdAdd_Click");
    steps(10, [&] {
        frmHatchEditor editor(kind(), this);
        SymbolEntry blank;
        blank.layers.push_back(HatchLayer{"solid", "whole", "0", "1", "8"});
        editor.setEntry(blank);
        if (!runEditor(editor))
            return;
        // Saving under an id that is already the user's replaces that symbol.
        saveAndRebuild(editor.entry(), std::string());
    });
}

void frmHatchManager::cmdEdit_Click() {
    general::ErrorSteps steps("Vantrel.frmHatchManager.cmdEdit_Click");
    steps(10, [&] {
        const int row = gridSymbols->currentRow();
        // currentRow is -1 when no row is current; the upper bound keeps the index inside
        // entries_.
        if (row < 0 || row >= static_cast<int>(entries_.size()))
            return;
        // A copy, because fillList replaces entries_ while the edited symbol is being saved.
        const SymbolEntry old = entries_[static_cast<size_t>(row)];
        frmHatchEditor editor(kind(), this);
        editor.setEntry(old);
        if (!runEditor(editor))
            return;
        // A changed standard symbol becomes the user's own symbol of that id; the standard file
        // is never written.
        saveAndRebuild(editor.entry(), isUserSymbol(old.id) ? old.id : std::string());
    });
}

void frmHatchManager::cmdDelete_Click() {
    general::ErrorSteps steps("Vantrel.frmHatchManager.cmdDelete_Click");
    steps(10, [&] {
        const int row = gridSymbols->currentRow();
        if (row < 0 || row >= static_cast<int>(entries_.size()))
            return;
        const std::string id = entries_[static_cast<size_t>(row)].id;
        // Decided before the question is asked, so a row marked "standard" gets the notice and
        // neither file is touched.
        if (!isUserSymbol(id)) {
            tell(ui::MessageIcon::Information, "Standard symbols cannot be deleted.");
            return;
        }
        // Going on takes the answer 1, the first button; any other result leaves the symbol in
        // place.
        if (ui::Messages::custom("Delete the symbol \"" + id + "\"?", modVantrel::appTitle,
                                 {"Delete", "Cancel"}, 2, ui::MessageIcon::Question, this) != 1)
            return;
        std::string error;
        if (!SymbolFile::removeUserEntry(userFile(), kind(), id, &error)) {
            tell(ui::MessageIcon::Warning, "The symbol could not be deleted.\n" + error);
            return;
        }
        rebuildAndFill();
    });
}

} // namespace vantrel
