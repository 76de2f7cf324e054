/*
 * Loads template files and saves them behind a refusal check and a one-time backup, reporting
 * failures as exceptions.
 */
#include "templateeditors/TemplateSaving.h"

#include "core/WriteRefusal.h"

#include <stdexcept>
#include <string>

namespace vantrel::templateeditors {

TemplateBackup& templateBackup() {
    static TemplateBackup backup;
    return backup;
}

void loadTemplate(xml::Document& doc, const std::filesystem::path& file) {
    const xml::LoadResult result = doc.load(file);
    if (!result.ok())
        throw std::runtime_error("The template " + file.string() +
                                 " could not be read: " + result.message);
    if (!doc.root())
        throw std::runtime_error("The template " + file.string() + " has no root element.");
}

bool TemplateWriter::save(const xml::Document& doc) {
    if (general::templateRefused(file_))
        return false;
    // The flag is set only once the backup has returned: a backup that throws leaves it false, so
    // the next save tries again. With no backup installed it is set too, and one installed later
    // is not used by this writer.
    if (!backedUp_) {
        if (const TemplateBackup& backup = templateBackup())
            backup(file_);
        backedUp_ = true;
    }
    std::string why;
    if (!doc.save(file_, &why))
        throw std::runtime_error("The template " + file_.string() + " could not be saved: " + why);
    return true;
}

} // namespace vantrel::templateeditors
