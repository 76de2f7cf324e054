#pragma once
// How the template editors read and write a template file. A template that does not read is
// never written over: its editor reports the failure and changes nothing. The first change an
// editor makes in a session is preceded by a backup of the file as it was (the program installs
// the template library's verified backup at start-up); every save writes a temporary file and
// renames it over the old one.
#include "platform/xml/XmlDocument.h"

#include <filesystem>
#include <functional>

namespace vantrel::templateeditors {

// Copies the template file somewhere safe; throws when it could not, so that nothing is saved.
using TemplateBackup = std::function<void(const std::filesystem::path& file)>;
// The backup in use; empty (no backup) until the program installs one.
TemplateBackup& templateBackup();

// Loads the template into `doc`; throws std::runtime_error naming the file and the fault when it
// does not read.
void loadTemplate(xml::Document& doc, const std::filesystem::path& file);

// One editing session of one template file: backs the file up before the first save.
class TemplateWriter {
public:
    explicit TemplateWriter(std::filesystem::path file = {}) : file_(std::move(file)) {}
    const std::filesystem::path& file() const { return file_; }
    // Throws std::runtime_error when the backup or the save fails; the file is then unchanged.
    // A file that may not be replaced (files::replaceRefusal: read-only, say) is not written:
    // the user is told why, and the result is false.
    bool save(const xml::Document& doc);

private:
    std::filesystem::path file_;
    bool backedUp_ = false;
};

} // namespace vantrel::templateeditors
