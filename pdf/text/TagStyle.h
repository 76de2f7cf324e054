#pragma once
// One named style of tagged text: what the text between its markers changes. Empty texts, a
// size of 0 and a style of -1 keep what encloses the tag.
#include <string>

namespace vantrel {

struct TagStyle {
    std::string name;       // Windows-1252 bytes, compared exactly
    std::string fontFamily; // "" inherits
    float size = 0;         // points; 0 inherits
    int style = -1;         // FontStyleFlags OR-ed into the enclosing style; -1 inherits
    std::string color;      // a colour text; "" inherits
};

} // namespace vantrel
