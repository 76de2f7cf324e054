/*
 * Calls the chosen callback, if set, when a key press has changed the current node.
 */
#include "mainwindow/TemplateTree.h"

namespace vantrel {

void TemplateTree::keyPressEvent(QKeyEvent* event) {
    const QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    if (currentItem() != before && chosen)
        chosen();
}

} // namespace vantrel
