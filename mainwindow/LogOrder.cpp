/*
 * Moves a log by swapping the contents of neighbouring Datasets, either in a loaded tree or by
 * loading, changing and saving a file, and applies the same move to a list of positions so that a
 * caller's bookkeeping can match.
 */
#include "mainwindow/LogOrder.h"

#include "mainwindow/DocumentFileOps.h"

#include <algorithm>

namespace vantrel::logorder {

// With A B C D, moving 3 to 1 swaps D with C and then with B, giving A D B C. Equal positions in
// range swap nothing and still return true.
bool moveDataset(const xml::Element& root, int from, int to) {
    std::vector<xml::Element> datasets;
    for (xml::Element child = root.firstChild("Dataset"); child; child = child.nextSibling())
        if (child.tag() == "Dataset")
            datasets.push_back(child);
    const int count = static_cast<int>(datasets.size());
    if (from < 0 || to < 0 || from >= count || to >= count)
        return false;
    // Neighbours exchange what they hold, so the elements themselves, and with them the
    // places of the root's other children, stay where they are.
    if (to < from)
        for (int i = from; i > to; --i)
            datasets[i].exchangeContent(datasets[i - 1]);
    else
        for (int i = from; i < to; ++i)
            datasets[i].exchangeContent(datasets[i + 1]);
    return true;
}

bool moveDatasetInFile(const QString& path, int from, int to, QString* problem) {
    xml::Document document;
    if (!fileops::loadDocument(path, document, problem))
        return false;
    if (!moveDataset(document.root(), from, to)) {
        if (problem)
            *problem = QStringLiteral("The file no longer holds the logs listed.");
        return false;
    }
    std::string error;
    if (!document.save(path.toStdString(), &error)) {
        if (problem)
            *problem = QString::fromStdString(error);
        return false;
    }
    return true;
}

// After the erase the later entries have shifted down, so inserting at `to` hits the final place:
// {0,1,2,3} with 0 moved to 2 becomes {1,2,3}, then {1,2,0,3}.
void moveInOrder(std::vector<int>& order, int from, int to) {
    const int count = static_cast<int>(order.size());
    if (from < 0 || to < 0 || from >= count || to >= count)
        return;
    const int moved = order[from];
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, moved);
}

} // namespace vantrel::logorder
