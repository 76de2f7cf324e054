#pragma once
// The symbol manager: every symbol of one kind (materials or samplers) with its picture, id,
// description and origin; the user's own symbols are added, changed and deleted here. Changes go
// to the user's file only, and the combined file is rebuilt after each.
#include "platform/ui/Messages.h"
#include "symbols/SymbolFile.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace vantrel {

class frmHatchEditor;

class frmHatchManager : public QDialog {
    Q_OBJECT
public:
    explicit frmHatchManager(QWidget* parent = nullptr);

    // 0 materials, 1 samplers.
    void init(int mode);
    int mode() const { return mode_; }
    // Rereads the combined file and fills the list.
    void fillList();

    const std::vector<symbols::SymbolEntry>& entries() const { return entries_; }
    // The row of an id in the list (letter case ignored), or -1.
    int rowOf(const std::string& id) const;

    enum Column { ColPicture, ColId, ColDescription, ColSource, ColumnCount };

    QTableWidget* gridSymbols = nullptr;
    QLabel* lblFile = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;

    // How the editor is run: modally by default; tests fill it in and accept it instead.
    std::function<bool(frmHatchEditor&)> runEditor;

public slots:
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();

private:
    symbols::SymbolKind kind() const;
    std::string userFile() const;
    bool isUserSymbol(const std::string& id) const;
    // Rebuilds the combined files after a change of the user's file and refills the list.
    void rebuildAndFill();
    void tell(ui::MessageIcon icon, const std::string& text);
    void saveAndRebuild(const symbols::SymbolEntry& entry, const std::string& replacing);

    int mode_ = 0;
    std::vector<symbols::SymbolEntry> entries_;
    std::vector<symbols::SymbolEntry> userEntries_;
};

} // namespace vantrel
