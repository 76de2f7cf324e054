#pragma once
// The symbol editor: one symbol's id, description, key and classification flags and its layers,
// with a preview that redraws on every change.
#include "symbols/SymbolFile.h"

#include <QColor>
#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vantrel {

class frmHatchEditor : public QDialog {
    Q_OBJECT
public:
    explicit frmHatchEditor(symbols::SymbolKind kind, QWidget* parent = nullptr);

    void setEntry(const symbols::SymbolEntry& entry);
    symbols::SymbolEntry entry() const;

    // Layer grid columns.
    enum Column { ColType, ColLocation, ColColor, ColThickness, ColSpacing, ColumnCount };

    QLineEdit* txtId = nullptr;
    QLineEdit* txtDescription = nullptr;
    QCheckBox* chkOnKey = nullptr;
    QCheckBox* chkInUscs = nullptr;
    QTableWidget* gridLayers = nullptr;
    QPushButton* cmdAddLayer = nullptr;
    QPushButton* cmdRemoveLayer = nullptr;
    QPushButton* cmdColor = nullptr;
    QLabel* picPreview = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // How a layer colour is chosen: the colour dialog by default; tests answer instead. An
    // invalid colour means the choice was cancelled.
    std::function<QColor(const QColor& start)> chooseColor;

public slots:
    void cmdAddLayer_Click();
    void cmdRemoveLayer_Click();
    void cmdColor_Click();
    void cmdOK_Click();
    void updatePreview();

private:
    void addLayerRow(const symbols::HatchLayer& layer);
    symbols::SymbolKind kind_;
};

} // namespace vantrel
