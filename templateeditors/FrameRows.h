#pragma once
// The rows of an editor frame's grid, laid out from a table: a caption, the control it names
// and, after it, a hint or a second control (the button beside a box).
#include <QString>

#include <utility>
#include <vector>

class QGridLayout;
class QWidget;

namespace vantrel::templateeditors {

struct FrameRow {
    // A caption, its control and a hint after it (none when empty).
    FrameRow(QString caption, QWidget* control, QString hint = {})
        : caption(std::move(caption)), control(control), hint(std::move(hint)) {}
    // A caption, its control and a second control after it.
    FrameRow(QString caption, QWidget* control, QWidget* beside)
        : caption(std::move(caption)), control(control), beside(beside) {}
    // A control alone, across `span` columns.
    FrameRow(QWidget* control, int span = 3) : control(control), span(span) {}

    QString caption;
    QWidget* control = nullptr;
    QString hint;
    QWidget* beside = nullptr;
    int span = 3;
};

// Lays `rows` into `grid`, one grid row each from `firstRow` on: the caption in the first
// column, the control in the second, the hint or the control beside it in the third.
void addRows(QGridLayout* grid, int firstRow, const std::vector<FrameRow>& rows);

} // namespace vantrel::templateeditors
