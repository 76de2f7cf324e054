#pragma once
// The spell checker's word index: every word of the word list filed under its sound code, in the
// order the words were added. A lookup touches only the words of one code, never the whole list.
#include <QHash>
#include <QString>

#include <vector>

namespace vantrel {

class clsWordTree {
public:
    // Files the word at the end of its code's list; the first word of a code starts the list.
    void Add(const QString& code, const QString& word);
    // The words filed under the code (compared without regard to case), or null when it has none.
    const std::vector<QString>* GetCodeNode(const QString& code) const;

private:
    QHash<QString, std::vector<QString>> codes_; // keyed by the code in upper case
};

} // namespace vantrel
