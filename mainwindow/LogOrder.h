#pragma once
// The order of the logs of a document file: the order of its Dataset elements. A log moved from
// one place to another takes its Dataset there; the Datasets between move one place towards
// where it came from, and every other child of the root (the fence diagram's among them) keeps
// its place.
#include "platform/xml/XmlDocument.h"

#include <QString>

#include <vector>

namespace vantrel::logorder {

// Moves the Dataset at position `from` to position `to` (0-based among the Datasets); false,
// with nothing changed, when either is out of range.
bool moveDataset(const xml::Element& root, int from, int to);

// The same in the file at `path`, saved through the XML layer's write-then-rename; false, with
// the reason in `problem`, when the file could not be read or written.
bool moveDatasetInFile(const QString& path, int from, int to, QString* problem = nullptr);

// Where each log now stands: `order` lists the first positions in their present order; the
// same move applied to it.
void moveInOrder(std::vector<int>& order, int from, int to);

} // namespace vantrel::logorder
