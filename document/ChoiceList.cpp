/*
 * Passes a combo box's entries, without the closing one, to the editor callback and rebuilds the
 * box from the answer. The answer carries the chosen position as its last text, after the items.
 * The mark for an open editor is a property on the box itself, so one box's editor does not block
 * another's.
 */
#include "document/ChoiceList.h"

#include "core/Vb.h"
#include "document/DocumentDialogs.h"

#include <QComboBox>
#include <QVariant>

namespace vantrel::choiceList {

std::vector<QString> itemsToEdit(const QComboBox* box) {
    std::vector<QString> items;
    // The last item is dropped by position, without a look at its text.
    for (int i = 0; i + 1 < box->count(); ++i)
        items.push_back(box->itemText(i));
    if (items.empty())
        items.push_back(QString());
    return items;
}

bool edit(QComboBox* box, const QString& textBefore) {
    // A choice made while the editor is open (one queued by the keyboard before it opened)
    // finds the box still showing "Add/Edit List": it must not open a second editor.
    const char* const editing = "vantrelChoiceListEditing";
    if (box->currentText() != addEditList || box->property(editing).toBool())
        return false;
    // The destructor clears the mark even when the editor throws; otherwise the box could not be
    // edited again.
    struct Editing {
        QComboBox* box;
        const char* name;
        Editing(QComboBox* b, const char* n) : box(b), name(n) { box->setProperty(name, true); }
        ~Editing() { box->setProperty(name, false); }
    };
    std::vector<QString> result;
    {
        Editing open(box, editing);
        result = documentDialogs().returnitems(itemsToEdit(box));
    }
    if (result.empty()) {
        box->setEditText(textBefore);
        return true;
    }
    // An answer of "Clay", "Sand", "1" leaves two items and chooses "Sand".
    const int chosen = static_cast<int>(vb::val(result.back().trimmed().toStdString()));
    result.pop_back();
    box->clear();
    for (const QString& item : result)
        box->addItem(item);
    box->addItem(addEditList);
    // Compared with the items alone, so position 2 of two items gives an empty box instead of
    // choosing "Add/Edit List".
    if (chosen < 0 || chosen >= static_cast<int>(result.size())) {
        box->setCurrentIndex(-1);
        box->setEditText({});
    } else {
        box->setCurrentIndex(chosen);
        box->setEditText(box->itemText(chosen));
    }
    return true;
}

std::vector<std::string> listOf(const QComboBox* box) {
    std::vector<std::string> list;
    for (const QString& item : itemsToEdit(box))
        list.push_back(item.toStdString());
    return list;
}

} // namespace vantrel::choiceList
