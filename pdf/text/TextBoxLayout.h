#pragma once
// Breaks the text of a text box into lines: paragraphs at CR, words at every single blank,
// greedy filling to the box width, and the part that did not fit handed back. Works on
// Windows-1252 bytes and knows nothing of the page; the writer draws the lines it returns.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

class TextBoxLayout {
public:
    // First byte of a text that continues a paragraph begun in an earlier box.
    static constexpr char kContinued = '\0';

    enum Flags : int {
        Justify = 64,
        ShrinkToFit = 128,
        StretchToFit = 256,
    };

    struct Line {
        std::string text;
        bool first = false; // first line of a paragraph: drawn with the indent
        bool last = false;  // ends its paragraph
    };

    struct Box {
        float width = 0;      // of the text area, user units
        float indent = 0;     // of a paragraph's first line, user units
        float blankWidth = 0; // user units
        float lineHeight = 0; // points
        float areaHeight = 0; // points
        int align = 0;        // TextBoxAlign
    };

    struct Result {
        std::vector<Line> lines;
        std::string remainder; // "" when all of the text was placed
    };

    using Measure = std::function<float(std::string_view)>;

    // Lays the text out; measure gives the width of a word in user units.
    static Result layout(std::string_view text, const Box& box, const Measure& measure);

    // Blank runs collapsed (with Justify), CR LF made CR, empty paragraphs made a blank, a
    // final CR followed by a blank.
    static std::string normalise(std::string_view text, int align);
};

} // namespace vantrel
