#pragma once
// The main window's template tree: a template reached by the keys is chosen as one clicked is,
// since printing and the other users of the tree take whatever node is selected.
#include <QTreeWidget>

#include <functional>

namespace vantrel {

class TemplateTree : public QTreeWidget {
public:
    std::function<void()> chosen;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace vantrel
