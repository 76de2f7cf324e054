#pragma once
// The pick lists that end in "Add/Edit List": the header fields of the document window and the
// type boxes of the value dialogs. Choosing that item opens the choice-list editor on the other
// items; its answer becomes the box's list, "Add/Edit List" is appended again and the item the
// user picked is chosen.
#include <QString>

#include <string>
#include <vector>

class QComboBox;

namespace vantrel::choiceList {

inline const QString addEditList = QStringLiteral("Add/Edit List");

// The box's items before the closing "Add/Edit List", as the editor is given them: one empty
// item when there are none, so that the editor opens empty.
std::vector<QString> itemsToEdit(const QComboBox* box);

// When the box shows "Add/Edit List", opens the choice-list editor (documentDialogs().returnitems)
// and refills the box from its answer. The chosen item becomes the box's text; a position past
// the last item (the picked item was deleted, or the list is empty) leaves the text empty. An
// editor closed without OK gives no answer: the items stay and the text goes back to
// `textBefore`. Returns false, doing nothing, when the box shows another text or its editor is
// already open.
bool edit(QComboBox* box, const QString& textBefore);

// The box's items before "Add/Edit List", as a global pick list keeps them: one empty item when
// the box holds nothing else.
std::vector<std::string> listOf(const QComboBox* box);

} // namespace vantrel::choiceList
