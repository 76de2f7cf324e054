/*
 * A dialog for editing one symbol entry, with a live preview. setEntry spreads an entry over the
 * widgets and entry() gathers it again; between the two the widgets hold the only copy. Each edit
 * of a layer leads to updatePreview, which draws what entry() returns at that moment. Nothing is
 * saved here: OK checks the id and closes the dialog, and entry() then supplies the result.
 */
#include "symbols/frmHatchEditor.h"

#include "core/Strings.h"
#include "core/modVantrel.h"
#include "platform/ui/Messages.h"
#include "symbols/HatchPatternFile.h"
#include "symbols/HatchType.h"
#include "symbols/modHatch.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vantrel {
using namespace symbols;

namespace {

constexpr int previewWidth = 160, previewHeight = 100;

// Built-in types come first, then the file's patterns that do not repeat a name already listed.
// The comparison respects letter case. `file` shares ownership of the patterns, so they stay alive
// during the loop.
QStringList typeChoices() {
    QStringList names;
    for (const std::string& n : hatchTypeNames())
        names << QString::fromStdString(n);
    // The patterns of the pattern file may be named as layer types too.
    const auto file = PatternCache::file(modVantrel::hatchFile);
    for (const HatchPattern& p : file->patterns())
        if (!names.contains(QString::fromStdString(p.name)))
            names << QString::fromStdString(p.name);
    return names;
}

// Type and location cells hold combo boxes, the others plain items, so the widget is asked first.
// A cell with neither gives an empty text.
QString cellText(const QTableWidget* grid, int row, int column) {
    if (auto* combo = qobject_cast<QComboBox*>(grid->cellWidget(row, column)))
        return combo->currentText();
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

// The widgets and layouts end up owned by the dialog, so nothing is deleted by hand. The preview
// label must exist before the closing updatePreview call, which writes to it.
frmHatchEditor::frmHatchEditor(SymbolKind kind, QWidget* parent) : QDialog(parent), kind_(kind) {
    setWindowTitle(kind == SymbolKind::Sampler ? "Sampler Symbol" : "Material Symbol");
    txtId = new QLineEdit(this);
    txtDescription = new QLineEdit(this);
    chkOnKey = new QCheckBox("Show on key page", this);
    chkInUscs = new QCheckBox("Unified soil classification group", this);
    gridLayers = new QTableWidget(0, ColumnCount, this);
    gridLayers->setHorizontalHeaderLabels({"Type", "Location", "Color", "Thickness", "Spacing"});
    gridLayers->horizontalHeader()->setSectionResizeMode(ColType, QHeaderView::Stretch);
    gridLayers->verticalHeader()->setVisible(false);
    cmdAddLayer = new QPushButton("Add Layer", this);
    cmdRemoveLayer = new QPushButton("Remove Layer", this);
    cmdColor = new QPushButton("Color...", this);
    picPreview = new QLabel(this);
    picPreview->setFixedSize(previewWidth, previewHeight);
    picPreview->setFrameShape(QFrame::Box);
    cmdOK = new QPushButton("OK", this);
    cmdCancel = new QPushButton("Cancel", this);
    cmdOK->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow("Id:", txtId);
    form->addRow("Description:", txtDescription);
    form->addRow(QString(), chkOnKey);
    form->addRow(QString(), chkInUscs);
    auto* layerButtons = new QHBoxLayout;
    layerButtons->addWidget(cmdAddLayer);
    layerButtons->addWidget(cmdRemoveLayer);
    layerButtons->addWidget(cmdColor);
    layerButtons->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addWidget(picPreview, 0, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(gridLayers, 1);
    layout->addLayout(layerButtons);
    layout->addLayout(buttons);
    resize(560, 420);

    connect(cmdAddLayer, &QPushButton::clicked, this, &frmHatchEditor::cmdAddLayer_Click);
    connect(cmdRemoveLayer, &QPushButton::clicked, this, &frmHatchEditor::cmdRemoveLayer_Click);
    connect(cmdColor, &QPushButton::clicked, this, &frmHatchEditor::cmdColor_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmHatchEditor::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // This signal covers the text cells only. Combo boxes set as cell widgets do not raise it, so
    // addLayerRow connects each of them itself.
    connect(gridLayers, &QTableWidget::cellChanged, this, &frmHatchEditor::updatePreview);
    // The colour picker is a replaceable callable; cmdColor_Click expects an invalid colour from
    // it when the user cancels.
    chooseColor = [this](const QColor& start) {
        return QColorDialog::getColor(start, this, "Layer Color");
    };
    updatePreview();
}

void frmHatchEditor::addLayerRow(const HatchLayer& layer) {
    // Filling the cells would otherwise raise cellChanged for each one and draw the preview from a
    // half-built row. Callers therefore refresh the preview themselves afterwards.
    const QSignalBlocker block(gridLayers);
    const int row = gridLayers->rowCount();
    gridLayers->insertRow(row);
    auto* type = new QComboBox(gridLayers);
    type->setEditable(true);
    type->addItems(typeChoices());
    // The box is editable, so a type that is not in the list, such as a pattern missing from the
    // file, keeps its text. An empty type is shown as "solid".
    type->setCurrentText(QString::fromStdString(layer.type.empty() ? "solid" : layer.type));
    gridLayers->setCellWidget(row, ColType, type);
    auto* location = new QComboBox(gridLayers);
    location->addItems({"whole", "left", "right"});
    const QString loc = QString::fromStdString(Strings::lower(layer.location));
    // This box is not editable and can show only its three choices. Any other location text
    // becomes "whole" and is returned as that by entry().
    location->setCurrentText(loc == "left" || loc == "right" ? loc : "whole");
    gridLayers->setCellWidget(row, ColLocation, location);
    gridLayers->setItem(
        row, ColColor,
        new QTableWidgetItem(QString::fromStdString(layer.color.empty() ? "0" : layer.color)));
    gridLayers->setItem(row, ColThickness,
                        new QTableWidgetItem(QString::fromStdString(layer.thickness)));
    gridLayers->setItem(row, ColSpacing,
                        new QTableWidgetItem(QString::fromStdString(layer.spacing)));
    // Connected after the starting values are set, so setting them does not trigger the preview.
    connect(type, &QComboBox::currentTextChanged, this, &frmHatchEditor::updatePreview);
    connect(location, &QComboBox::currentTextChanged, this, &frmHatchEditor::updatePreview);
}

void frmHatchEditor::setEntry(const SymbolEntry& entry) {
    txtId->setText(QString::fromStdString(entry.id));
    txtDescription->setText(QString::fromStdString(entry.description));
    chkOnKey->setChecked(entry.onKey);
    chkInUscs->setChecked(entry.inUscs);
    // Clears the rows of an earlier entry together with their combo boxes; without this the new
    // layers would be added below them.
    gridLayers->setRowCount(0);
    for (const HatchLayer& layer : entry.layers)
        addLayerRow(layer);
    updatePreview();
}

// Row order becomes layer order, so lower rows are painted over upper ones. The origin given to
// setEntry is not kept: the result is marked "user" whatever it was.
SymbolEntry frmHatchEditor::entry() const {
    SymbolEntry e;
    e.id = txtId->text().trimmed().toStdString();
    e.description = txtDescription->text().toStdString();
    e.onKey = chkOnKey->isChecked();
    e.inUscs = chkInUscs->isChecked();
    e.from = "user";
    for (int row = 0; row < gridLayers->rowCount(); ++row) {
        HatchLayer layer;
        layer.type = cellText(gridLayers, row, ColType).trimmed().toStdString();
        layer.location = cellText(gridLayers, row, ColLocation).toStdString();
        layer.color = cellText(gridLayers, row, ColColor).trimmed().toStdString();
        if (layer.color.empty())
            layer.color = "0";
        layer.thickness = cellText(gridLayers, row, ColThickness).trimmed().toStdString();
        layer.spacing = cellText(gridLayers, row, ColSpacing).trimmed().toStdString();
        // A row with an empty type is dropped, so a layer's index can be smaller than its row
        // number.
        if (!layer.type.empty())
            e.layers.push_back(std::move(layer));
    }
    return e;
}

void frmHatchEditor::cmdAddLayer_Click() {
    addLayerRow(HatchLayer{});
    // Makes the new row current, so that the Color and Remove buttons act on it at once.
    gridLayers->setCurrentCell(gridLayers->rowCount() - 1, ColColor);
    updatePreview();
}

void frmHatchEditor::cmdRemoveLayer_Click() {
    const int row = gridLayers->currentRow();
    // currentRow() is -1 when no cell is current. Removing a row raises no cellChanged, hence the
    // explicit refresh below.
    if (row >= 0)
        gridLayers->removeRow(row);
    updatePreview();
}

void frmHatchEditor::cmdColor_Click() {
    const int row = gridLayers->currentRow();
    if (row < 0)
        return;
    // The dialog starts from the colour now in the cell, whether it is written as a number or as a
    // text.
    const QColor start = modHatch::screenColor(cellText(gridLayers, row, ColColor).toStdString());
    const QColor chosen = chooseColor(start);
    if (!chosen.isValid())
        return;
    // Colours are stored as numbers with red in the low byte.
    const long number = chosen.red() + 256L * chosen.green() + 65536L * chosen.blue();
    // Red 255, green 128 and blue 0 give 255 + 256 * 128 = 33023. The item exists because
    // addLayerRow creates one for each row, and setting its text raises cellChanged, which
    // refreshes the preview.
    gridLayers->item(row, ColColor)->setText(QString::number(number));
}

void frmHatchEditor::cmdOK_Click() {
    // The id is trimmed as in entry(), so one made of blanks alone is refused. Returning before
    // accept() keeps the dialog open with the input intact.
    if (txtId->text().trimmed().isEmpty()) {
        ui::Messages::show("Please enter an id for the symbol.", ui::MessageButtons::Ok,
                           ui::MessageIcon::Warning, modVantrel::appTitle, 0, this);
        txtId->setFocus();
        return;
    }
    accept();
}

void frmHatchEditor::updatePreview() {
    QImage picture(previewWidth, previewHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it is filled before drawing; areas no layer covers
    // stay white.
    picture.fill(Qt::white);
    // Drawn from the widgets through entry(), so the preview leaves out rows without a type, just
    // as the result does.
    modHatch::drawEntry(picture, QRectF(0, 0, previewWidth, previewHeight), entry());
    picPreview->setPixmap(QPixmap::fromImage(picture));
}

} // namespace vantrel
