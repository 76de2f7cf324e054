/*
 * Files words under their code in upper case, so lookups ignore case; words sharing a code keep
 * their order.
 */
#include "dialogs/clsWordTree.h"

namespace vantrel {

void clsWordTree::Add(const QString& code, const QString& word) {
    codes_[code.toUpper()].push_back(word);
}

const std::vector<QString>* clsWordTree::GetCodeNode(const QString& code) const {
    auto it = codes_.constFind(code.toUpper());
    return it == codes_.constEnd() ? nullptr : &it.value();
}

} // namespace vantrel
