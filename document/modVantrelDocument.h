#pragma once
// The document reader and writer as the rest of the program calls them: they move the log of the
// current document window (modVantrel::currentDocument) to and from a document file.
#include "platform/xml/XmlDocument.h"

#include <QString>

#include <optional>

namespace vantrel::modVantrel {

// Builds the current window's log as a complete Dataset and puts it in the file's tree in place
// of the log at `index` (0-based among the Dataset elements; missing is 0), or appends it when
// there is no such log. Unless `buildOnly`, the tree is saved to `path` and the window's tag set
// to the log's 1-based position. Returns the Dataset inside its tree (the tree lives as long as
// the element is held). `ok`, when given, tells whether the file was written (always true for
// buildOnly): a file that could not be read is never overwritten, and a failed save leaves the
// tag alone, so that the caller keeps the unsaved mark. A save that fails is always told to the
// user in a plain message naming the file and the reason (whatever error reports were answered
// before), unless `failure` is given: the caller then gets the reason and tells it itself. A
// read-only file, or one behind a link that is not followed, is left as it is and the user is
// offered Save As.
xml::Element savexml(const QString& path, std::optional<int> index = std::nullopt,
                     bool buildOnly = false, bool* ok = nullptr, QString* failure = nullptr);

// Fills the current window (already cleared) from the Dataset at `index` of the file, selects the
// log's template in the main window's template tree and has the main window refill its log list.
// Returns false when the file could not be read or the log did not read cleanly; what went wrong
// is in `problem`. It shows nothing itself.
bool readxml(const QString& path, std::optional<int> index = std::nullopt,
             QString* problem = nullptr);

// Clears the current window and shows one log of a file in it; a file that does not read cleanly
// opens as far as it can, the user is told, and later saves into that file are refused. Returns
// false when a step of the reading failed (it was reported): the window then holds part of the
// log at most, saves into the file are refused as well, and a caller must not mark the window
// clean or give it the log's tag.
bool file_open(const QString& path, std::optional<int> index = std::nullopt);

// Removes the log at `index` (0-based among the Dataset elements) from the file, then shows the
// file's first log with tag "1". A file that could not be read or written is left untouched, and
// so is the window; the result says whether the log was removed.
bool trashlog_xml(const QString& path, int index);

// How deep a log goes (see DocumentFile::logBottomDepth), with the header field of
// modVantrel::totalDepthField.
double getLogBottomDepth(const xml::Element& dataset);

// The template loader: reads the page template at `templatePath`, sets labTitles and
// sampleColumnTitles, the header captions of the current document window, and logFontSize = 6.
void gettitlelabels(const QString& templatePath);

} // namespace vantrel::modVantrel
