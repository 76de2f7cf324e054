#pragma once
// What the frame's file commands do to document files, without any window: telling a window
// that was never saved from one that has a file, checking that a file can be opened, copying a
// file without ever leaving a half-written target, and merging the logs of two files.
#include "platform/xml/XmlDocument.h"

#include <QString>

namespace vantrel::fileops {

// The caption a document window has until it is first saved: "Document " and a number.
QString untitledCaption(int number);
// True for such a caption. A window with a file is captioned with the file's absolute path, so
// no path can be taken for it.
bool isUntitled(const QString& caption);

// The path as the frame keeps it: absolute and clean, with the system's separators.
QString absolutePath(const QString& path);
// The folder of a path with its trailing separator, as the open dialogs start in it.
std::string folderOf(const QString& path);
// Whether two paths name one file: the same file on disk, else the same clean absolute text.
bool sameFile(const QString& a, const QString& b);

// Loads a document file; false, with the reason in `problem`, when it is missing, unreadable or
// not a log document.
bool loadDocument(const QString& path, xml::Document& document, QString* problem = nullptr);

// Copies a file to `to` through a temporary file beside it that is renamed over the target:
// the target is either the old file or a complete copy, never a part of one.
bool copyFile(const QString& from, const QString& to, QString* error = nullptr);
// A temporary file name beside `target` (beside the file it links to) that does not exist yet
// (the file is not created); a copy left there by a killed save is removed by the next save.
QString temporaryBeside(const QString& target);

// Moves every Dataset of `second` to the end of `first`'s root, in their order; the other root
// children of `second` and its root attributes are not taken. Returns the number moved.
int appendLogs(xml::Document& first, xml::Document& second);

// The smallest n from 1 on for which "merged file <n>.vtl" does not exist in `folder`.
int mergedFileNumber(const QString& folder);
QString mergedFileName(int number);

} // namespace vantrel::fileops
