#pragma once
// The document file (.vtl): one Dataset element per log under the root Document. These functions
// move one log between a Dataset element and a LogData; they know nothing of windows.
#include "document/LogData.h"
#include "platform/xml/XmlDocument.h"

#include <string>
#include <vector>

namespace vantrel::DocumentFile {

// The program's version as the root's "Version" attribute holds it ("3.0.0").
std::string versionText();

// Fills `dataset` (an empty element) with the log, attributes and children in file order. The
// blank rule is applied to `log` first, so the caller shows the blanks that were stored.
// `previous` is the Dataset of the same document that this one is to replace, if any: a list of
// rows it holds just as they would be written is moved over from it, and not built again (a
// long log saved again is mostly unchanged).
void buildDataset(LogData& log, xml::Element dataset, const xml::Element& previous = {});

// What the reader found in a Dataset that the writer would not keep: unknown elements and
// attributes, a second of an element the log has once, a header field number outside 1 to 18.
// Missing content is no problem: it takes the writer's defaults. The log is still read as far
// as it goes.
struct ReadProblems {
    std::vector<std::string> messages;
    bool empty() const { return messages.empty(); }
};

// Reads one Dataset into `log`, which holds the window's cleared state: what the file holds
// replaces it, everything else stays as it was.
ReadProblems readDataset(const xml::Element& dataset, LogData& log);

// The n-th Dataset among the root's children (counting Dataset elements only), or null.
xml::Element datasetAt(const xml::Element& root, int index);
int datasetCount(const xml::Element& root);

// The log's deepest depth as stored, in its own depth units: the total depth header field
// (`totalDepthField`), every layer's top and bottom, and the depth of each installed pipe;
// -999 when none gives a depth.
double logBottomDepth(const xml::Element& dataset, int totalDepthField);

} // namespace vantrel::DocumentFile
