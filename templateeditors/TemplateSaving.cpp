#include "templateeditors/TemplateSaving.h"

#include "core/modVantrel.h"
#include "platform/fs/AtomicFile.h"
#include "platform/ui/Messages.h"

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
    // A template the user may not write is no fault of the program: the user hears why, in the
    // words a save of a log uses, every time (an error report is passed over once one was
    // answered), and the file stays as it is.
    if (const std::string refusal = files::replaceRefusal(file_); !refusal.empty()) {
        ui::Messages::show("The template " + file_.string() + " could not be saved: " + refusal +
                               ".",
                           ui::MessageButtons::Ok, ui::MessageIcon::None, modVantrel::appTitle);
        return false;
    }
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
