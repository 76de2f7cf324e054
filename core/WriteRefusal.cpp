/*
 * Asks files::replaceRefusal for a reason and shows it in a message box when there is one. The
 * caller must give up its write on true, since nothing is stopped here.
 */
#include "core/WriteRefusal.h"

#include "core/modVantrel.h"
#include "platform/fs/AtomicFile.h"
#include "platform/ui/Messages.h"

#include <string>

namespace vantrel::general {

bool templateRefused(const std::filesystem::path& file) {
    const std::string refusal = files::replaceRefusal(file);
    if (refusal.empty())
        return false;
    ui::Messages::show("The template " + file.string() + " could not be saved: " + refusal + ".",
                       ui::MessageButtons::Ok, ui::MessageIcon::None, modVantrel::appTitle);
    return true;
}

} // namespace vantrel::general
