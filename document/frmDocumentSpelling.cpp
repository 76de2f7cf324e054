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

void frmDocument::checkspelling() {
    general::ErrorSteps steps("Vantrel.frmDocument.checkspelling");
    std::unique_ptr<SpellChecker> checker;
    if (!documentDialogs().frmSpellCheck)
        return; // no spell checker installed
    steps(10, [&] { checker = documentDialogs().frmSpellCheck(); });
    if (!checker)
        return;
    bool going = false;   // set by the header fields: with none shown, no grid is checked
    bool changed = false; // a word the user corrected is an edit like any other: it must be saved
    bool first = true;
    for (int i = 1; i <= headerFieldCount && (first || going); ++i) {
        if (!inputvalue[i]->isVisibleTo(this))
            continue;
        first = false;
        // The check starts at the field's caret. A field the program filled has its caret at the
        // start of its text, as the user sees it; only the field being typed in keeps the place
        // the user left it.
        if (!inputvalue[i]->hasFocus())
            inputvalue[i]->lineEdit()->setCursorPosition(0);
        const QString before = inputvalue[i]->currentText();
        steps(20, [&] { going = checker->SpellCheck(inputvalue[i], inputlabel[i]->text()); });
        inputvalue[i]->lineEdit()->deselect();
        changed = changed || inputvalue[i]->currentText() != before;
    }
    const int tab = TabStrip1->currentIndex();
    const QString unit = q(modVantrel::unitLength);
    struct Column {
        int tab;
        ui::Grid* grid;
        int col;
    };
    // The well labels are shown on the well tab while they are checked.
    const Column columns[] = {{0, gridLayers, 6}, {1, gridSamples, 14}, {3, gridWellLabels, 3}};
    if (going) {
        cmbSpell->show();
        cmbSpell->raise();
    }
    for (const Column& c : columns) {
        if (!going)
            break;
        TabStrip1->setCurrentIndex(c.tab);
        for (int r = 1; r < c.grid->rows() && going; ++r) {
            std::string cell = c.grid->cellText(r, c.col);
            if (cell.empty())
                continue;
            steps(30, [&] {
                QRect rect = c.grid->cellRect(r, c.col);
                cmbSpell->setGeometry(QRect(c.grid->mapTo(this, rect.topLeft()), rect.size()));
                cmbSpell->setEditText(q(cell));
                cmbSpell->lineEdit()->setCursorPosition(0);
                QString top = q(c.grid->cellText(r, 1));
                QString context = c.col == 6 ? "Material\r\nDescription\r\nat " + top + " " + unit
                                  : c.col == 14 ? "Remark at\r\n" + top + " " + unit
                                                : "Label at\r\n" + top + " " + unit;
                going = checker->SpellCheck(cmbSpell, context);
                // A word changed in this cell is kept however the walk ended, Stop included.
                if (s(cmbSpell->currentText()) != cell) {
                    c.grid->setCellText(r, c.col, s(cmbSpell->currentText()));
                    changed = true;
                }
            });
            cmbSpell->setEditText({});
        }
    }
    cmbSpell->hide();
    checker.reset();
    TabStrip1->setCurrentIndex(tab);
    if (changed)
        modified(true);
}

} // namespace vantrel
