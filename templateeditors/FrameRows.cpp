/*
 * Places the rows of a frame's table in the grid, using up to three columns for a captioned row
 * and one spanning cell for a control alone.
 */
#include "templateeditors/FrameRows.h"

#include <QGridLayout>
#include <QLabel>

namespace vantrel::templateeditors {

void addRows(QGridLayout* grid, int firstRow, const std::vector<FrameRow>& rows) {
    int row = firstRow;
    for (const FrameRow& r : rows) {
        if (r.caption.isEmpty()) {
            grid->addWidget(r.control, row++, 0, 1, r.span);
            continue;
        }
        grid->addWidget(new QLabel(r.caption), row, 0);
        grid->addWidget(r.control, row, 1);
        // A second control takes the third column, so a hint counts only without one.
        if (r.beside)
            grid->addWidget(r.beside, row, 2);
        else if (!r.hint.isEmpty())
            grid->addWidget(new QLabel(r.hint), row, 2);
        ++row;
    }
}

} // namespace vantrel::templateeditors
