#include "document/frmDocumentControls.h"

#include "core/general.h"
#include "core/modVantrel.h"
#include "document/DocumentDialogs.h"
#include "platform/ui/Grid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace vantrel {

using namespace documentWindow;

namespace {

// Checks the header fields that are shown, from the first; false once the user stopped the
// check, or when no field is shown. A word corrected in a field sets `changed`.
bool spellHeaderFields(frmDocument& window, SpellChecker& checker, general::ErrorSteps& steps,
                       bool& changed) {
    bool going = false;
    bool first = true;
    for (int i = 1; i <= headerFieldCount && (first || going); ++i) {
        QComboBox* field = window.inputvalue[i];
        if (!field->isVisibleTo(&window))
            continue;
        first = false;
        // The check starts at the field's caret. A field the program filled has its caret at the
        // start of its text, as the user sees it; only the field being typed in keeps the place
        // the user left it.
        if (!field->hasFocus())
            field->lineEdit()->setCursorPosition(0);
        const QString before = field->currentText();
        steps(20, [&] { going = checker.SpellCheck(field, window.inputlabel[i]->text()); });
        field->lineEdit()->deselect();
        changed = changed || field->currentText() != before;
    }
    return going;
}

// Checks the layer descriptions, the remarks and the well labels cell by cell in the spelling
// box laid over the cell, until the user stops. A word corrected in a cell sets `changed`.
void spellGridColumns(frmDocument& window, SpellChecker& checker, general::ErrorSteps& steps,
                      bool& changed) {
    const QString unit = q(modVantrel::unitLength);
    struct Column {
        int tab;
        ui::Grid* grid;
        int col;
    };
    // The well labels are shown on the well tab while they are checked.
    const Column columns[] = {
        {0, window.gridLayers, 6}, {1, window.gridSamples, 14}, {3, window.gridWellLabels, 3}};
    QComboBox* box = window.cmbSpell;
    box->show();
    box->raise();
    bool going = true;
    for (const Column& c : columns) {
        if (!going)
            break;
        window.TabStrip1->setCurrentIndex(c.tab);
        for (int r = 1; r < c.grid->rows() && going; ++r) {
            std::string cell = c.grid->cellText(r, c.col);
            if (cell.empty())
                continue;
            steps(30, [&] {
                QRect rect = c.grid->cellRect(r, c.col);
                box->setGeometry(QRect(c.grid->mapTo(&window, rect.topLeft()), rect.size()));
                box->setEditText(q(cell));
                box->lineEdit()->setCursorPosition(0);
                QString top = q(c.grid->cellText(r, 1));
                QString context = c.col == 6 ? "Material\r\nDescription\r\nat " + top + " " + unit
                                  : c.col == 14 ? "Remark at\r\n" + top + " " + unit
                                                : "Label at\r\n" + top + " " + unit;
                going = checker.SpellCheck(box, context);
                // A word changed in this cell is kept however the walk ended, Stop included.
                if (s(box->currentText()) != cell) {
                    c.grid->setCellText(r, c.col, s(box->currentText()));
                    changed = true;
                }
            });
            box->setEditText({});
        }
    }
}

} // namespace

void frmDocument::checkspelling() {
    general::ErrorSteps steps("Vantrel.frmDocument.checkspelling");
    std::unique_ptr<SpellChecker> checker;
    if (!documentDialogs().frmSpellCheck)
        return; // no spell checker installed
    steps(10, [&] { checker = documentDialogs().frmSpellCheck(); });
    if (!checker)
        return;
    bool changed = false; // a word the user corrected is an edit like any other: it must be saved
    // With no header field shown, no grid is checked.
    const bool going = spellHeaderFields(*this, *checker, steps, changed);
    const int tab = TabStrip1->currentIndex();
    if (going)
        spellGridColumns(*this, *checker, steps, changed);
    cmbSpell->hide();
    checker.reset();
    TabStrip1->setCurrentIndex(tab);
    if (changed)
        modified(true);
}

} // namespace vantrel
