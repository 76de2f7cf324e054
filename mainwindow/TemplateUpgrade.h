#pragma once
// The conversion of page templates written by earlier versions of the program (page settings
// under "Global", printed columns as "Column" elements under "Print") into the current layout.
//
// A converted template is a copy of the stock template "Boring Log.tpl" carrying over the old
// file's sheet ranges, logo, laboratory columns and printed-column list, with the description
// column balanced against the log section's width, marked as a user template.
//
// The old file is never lost: it is copied into the day's backup folder and the copy compared
// byte for byte first, the new file is built in memory and written to a temporary file that is
// renamed over the old one. On any failure the original stays in place.
#include "platform/xml/XmlDocument.h"

#include <QDate>

#include <filesystem>
#include <string>

namespace vantrel::TemplateUpgrade {

// The program's major version: templates whose "Version" is lower are converted.
inline constexpr double majorVersion = 3;

// templates/backupYYYY-MM-DD.
std::filesystem::path backupFolder(const std::filesystem::path& templatesFolder, const QDate& day);

// Copies the file into the folder and checks that the copy holds the same bytes. An earlier copy
// of the same name is never replaced: one with the same bytes serves as this backup, one with
// other bytes stays and the new copy is named "<name> (2).tpl", "(3)" and so on. Returns the
// copy's path; throws std::runtime_error when it could not.
std::filesystem::path makeVerifiedBackup(const std::filesystem::path& file,
                                         const std::filesystem::path& folder);

// Carries the old layout's values into `fresh`, a loaded copy of the stock template. Throws on a
// failing step.
void convert(const xml::Document& old, xml::Document& fresh);

struct Outcome {
    bool upgraded = false;
    std::filesystem::path backup; // set once the backup has been made
    std::string problem;          // why the file was left as it was
};

// Converts one outdated template in place. `stock` is the stock template to start from; it must
// load and be current, and must not be the file being converted.
Outcome upgrade(const std::filesystem::path& file, const std::filesystem::path& stock,
                const QDate& today);

} // namespace vantrel::TemplateUpgrade
