#pragma once
// What the three record editors (layers, samples, images) share: the modal window over the
// document window and the walk through its grid, one record at a time.
//
// The editor has no store of its own. The document window loads it with one grid row (through
// layeredit, sampleedit or imageEdit, which set currentRow and fill the form), shows it and drops
// it when it closes. The buttons move through the grid; every move first stores the record
// shown, through the window's putlayer, putsample or putImage, when the editor's store rule lets
// it:
//
//   Next      store; one row on; past the grid's last row one empty row is added; load it
//   Previous  store; one row back, not before row 1; load it
//   Done      store; close
//   Revert    load the row again (the edits of the form are dropped)
//   Clear     empty the form; nothing is stored
//   Insert    an empty grid row before the current one, which moves down; empty the form
//   Delete    remove the current grid row, the later ones move up; load the row now there
//
// The loader of each grid may correct the row it is given (the layer loader steps back over an
// empty row), so that the editor never moves past the first empty record. Closing the window
// any other way (its close box, Escape) stores nothing; what earlier moves stored stays.
#include "document/DocumentDialogs.h"

#include <QDialog>

#include <string>

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace vantrel {
class frmDocument;
namespace ui {
class Grid;
}
} // namespace vantrel

namespace vantrel::dialogs {

class RecordEditorBase : public QDialog, public RecordEditor {
    Q_OBJECT
public:
    ~RecordEditorBase() override;

    void showModal() override;
    // Empties the form for a new record; what the editor keeps for the next record stays.
    virtual void clearform() = 0;

    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdInsert = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdRevert = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdDone = nullptr;

    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdDone_Click();
    void cmdRevert_Click();
    void cmdReset_Click();
    void cmdInsert_Click();
    void cmdDelete_Click();

    // The font-size override list of the layer and sample editors, and the value it stores: a
    // number as typed, anything else "Default".
    static void fillFontSizes(QComboBox* box);
    static QString fontSizeValue(const QString& text);
    // A unit abbreviation of the input system, with the English one before any is set.
    static QString lengthAbbrev();
    static QString smallAbbrev();

protected:
    // The seven button captions, in the order of the members above.
    struct Captions {
        QString previous, next, insert, remove, revert, reset, done;
    };
    // `name` is the window's name in error sources ("frmLayers").
    RecordEditorBase(frmDocument& document, ui::Grid* grid, std::string name,
                     const Captions& captions);

    // Whether the record shown is stored before a move.
    virtual bool storesRecord() const = 0;
    // The document window's putlayer, putsample or putImage, and its loader.
    virtual void storeRecord(int row) = 0;
    virtual void loadRecord(int row) = 0;

    // After the subclass has built its form: a fixed size and the window centred on the screen.
    void finishLayout();
    // The buttons in a row, "Return to Log" at its end.
    QHBoxLayout* buttonRow();
    // An editable font-size box, named comboFontSize (filled by fillFontSizes).
    static QComboBox* newFontSizeBox(QWidget* parent);
    static QLineEdit* newLineEdit(QWidget* parent, const QString& name);
    // Value i of a record handed in, empty when the record is shorter.
    static QString value(const std::vector<QString>& values, std::size_t i);
    // "Vantrel.<name>.<procedure>".
    std::string source(const char* procedure) const;

    frmDocument& document_;
    ui::Grid* grid_;

private:
    void store();
    // Runs a button's steps under its error source.
    template <class Steps> void button(const char* procedure, Steps&& steps);

    std::string name_;
};

} // namespace vantrel::dialogs
