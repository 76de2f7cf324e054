/*
 * Fills lines greedily until the area is full. layout normalises the text, splits it into
 * paragraphs and words, measures each word once per paragraph and packs the words into lines. What
 * is left becomes the remainder, written so that it can be given to layout again as the text of
 * the next box.
 */
#include "pdf/text/TextBoxLayout.h"

#include "pdf/SplitReplace.h"

namespace vantrel {
namespace {

void appendJoined(std::string& out, const std::vector<std::string>& words, size_t from) {
    for (size_t i = from; i < words.size(); ++i) {
        if (i > from)
            out.push_back(' ');
        out.append(words[i]);
    }
}

} // namespace

std::string TextBoxLayout::normalise(std::string_view text, int align) {
    std::string out;
    out.reserve(text.size() + 2);
    bool justify = align & Justify;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i; // CR LF is one paragraph break
        if (justify && c == ' ' && !out.empty() && out.back() == ' ')
            continue;
        // With the blank, "a", two CR LF and "b" become "a", CR, blank, CR, "b", so the empty
        // paragraph still yields a word and thus a line.
        if (c == '\r' && !out.empty() && out.back() == '\r')
            out.push_back(' '); // an empty paragraph keeps a blank
        out.push_back(c);
    }
    if (!out.empty() && out.back() == '\r')
        out.push_back(' ');
    return out;
}

TextBoxLayout::Result TextBoxLayout::layout(std::string_view text, const Box& box,
                                            const Measure& measure) {
    Result result;
    bool continued = !text.empty() && text.front() == kContinued;
    if (continued)
        text.remove_prefix(1);
    std::string normal = normalise(text, box.align);
    std::vector<std::string> paragraphs = SplitText(normal, "\r");
    bool noWrap = box.align & (ShrinkToFit | StretchToFit);

    std::vector<std::string> words;
    std::vector<float> widths;
    for (size_t p = 0; p < paragraphs.size(); ++p) {
        words = SplitText(paragraphs[p], " ");
        widths.clear();
        for (const std::string& word : words)
            widths.push_back(measure(word));
        size_t next = 0;
        bool firstLine = true;
        while (next < words.size()) {
            Line line;
            // The first word is taken without a width test, so a word wider than the box gets a
            // line of its own and the loop still advances.
            float running = widths[next] + (firstLine ? box.indent : 0);
            line.text.assign(words[next]);
            ++next;
            int added = 0;
            // With width 100, blanks of 3 and words of 40, 30 and 25, the second fits (73) but the
            // third does not (95 + 6 = 101).
            while (next < words.size() &&
                   (noWrap ||
                    running + widths[next] + static_cast<float>(added + 1) * box.blankWidth <=
                        box.width)) {
                running += widths[next];
                line.text.push_back(' ');
                line.text.append(words[next]);
                ++added;
                ++next;
            }
            line.first = firstLine && !(continued && result.lines.empty());
            line.last = next == words.size();
            firstLine = false;
            result.lines.push_back(std::move(line));

            // Asks whether one more line would fit: at line height 12 and area height 40, two
            // lines go on (36) and three stop (48). The first line is placed whatever the height.
            float needed = box.lineHeight * static_cast<float>(result.lines.size() + 1);
            if (needed > box.areaHeight) {
                bool paragraphLeft = next < words.size();
                if (!paragraphLeft && p + 1 == paragraphs.size())
                    return result; // filled exactly with the last line
                std::string& rest = result.remainder;
                if (paragraphLeft) {
                    // Marks the rest as the middle of a paragraph, so the next call does not flag
                    // its first line as a paragraph's first.
                    rest.push_back(kContinued);
                    appendJoined(rest, words, next);
                }
                for (size_t q = p + 1; q < paragraphs.size(); ++q) {
                    // normalise folds this CR LF back into a single break.
                    if (!rest.empty())
                        rest.append("\r\n");
                    rest.append(paragraphs[q]);
                }
                return result;
            }
        }
    }
    return result;
}

} // namespace vantrel
