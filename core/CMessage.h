#pragma once
// The message window service of the fence pages: a prompt with up to four captioned buttons.
#include <cstdint>
#include <string>

namespace vantrel {

class CMessage {
public:
    // Shows the prompt with buttonCount buttons (below 1 counts as 1, above 4 as 4), captioned in
    // order, the first the default; returns the 0-based position of the button pressed.
    std::int16_t DisplayCustomMB(const std::string& prompt, int buttonCount,
                                 const std::string& caption1, const std::string& caption2,
                                 const std::string& caption3, const std::string& caption4);
};

} // namespace vantrel
