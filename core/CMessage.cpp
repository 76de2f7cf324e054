/*
 * Asks a question with one to four captioned buttons through ui::Messages::custom and turns its
 * answer, counted from 1, into a position counted from 0.
 */
#include "core/CMessage.h"

#include "platform/ui/Messages.h"

#include <QApplication>
#include <QCursor>

#include <algorithm>

namespace vantrel {

std::int16_t CMessage::DisplayCustomMB(const std::string& prompt, int buttonCount,
                                       const std::string& caption1, const std::string& caption2,
                                       const std::string& caption3, const std::string& caption4) {
    const int count = std::clamp(buttonCount, 1, 4);
    const std::string all[4] = {caption1, caption2, caption3, caption4};
    // Captions beyond the count are dropped: a count of 2 keeps caption1 and caption2.
    std::vector<std::string> captions(all, all + count);
    // The default pointer while the question is up, whatever the caller had set.
    bool overridden = qApp && QApplication::overrideCursor();
    // Override cursors stack, so this push needs exactly one restore, under the same condition.
    if (overridden)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    int pressed = ui::Messages::custom(prompt, {}, captions, 1) - 1;
    if (overridden)
        QApplication::restoreOverrideCursor();
    return static_cast<std::int16_t>(pressed);
}

} // namespace vantrel
