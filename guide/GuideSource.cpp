/*
 * Turns the guide's plain text into a title, a subtitle and a flat list of blocks, or throws
 * GuideError with the number of the offending line. The reader goes through the text once, line by
 * line, and the first characters of a line decide its kind. Paragraphs, bullets, steps and notes
 * may run over several lines, so the last of them stays open and takes further text until a blank
 * line or a new block ends it. Headings and pictures are complete on their one line.
 */
#include "guide/GuideSource.h"

#include <cctype>

namespace vantrel::guide {

namespace {

// Returns a view into the same text and copies nothing. The casts matter, as isspace is undefined
// for negative char values.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// "12. text": the number and where the text begins, or 0 when the line is no step.
int stepNumber(std::string_view line, size_t& textStart) {
    // At most four digits are read, which keeps the number small. "12. Press OK" gives 12 with the
    // text starting at 4, while "12345. x", "3." and "0. x" are no steps.
    size_t i = 0;
    int number = 0;
    while (i < line.size() && i < 4 && std::isdigit(static_cast<unsigned char>(line[i])))
        number = number * 10 + (line[i++] - '0');
    if (i == 0 || i + 1 >= line.size() || line[i] != '.' || line[i + 1] != ' ')
        return 0;
    textStart = i + 2;
    return number;
}

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // Reads the whole text once; the result is moved out of the reader, so it cannot be called
    // again.
    Source read() {
        std::string_view line;
        while (next(line)) {
            // A line of blanks alone counts as empty, so readLine can look at the first character
            // without a check.
            if (trim(line).empty()) {
                endBlock();
                continue;
            }
            // True just for the first line that is not blank, since from then on the title is set
            // or an error has been thrown.
            if (source_.title.empty() && source_.blocks.empty() && open_ == nullptr) {
                if (!startsWith(line, "% "))
                    throw GuideError(lineNo_, "the guide begins with its title: \"% Title\"");
                source_.title = std::string(trim(line.substr(2)));
                if (source_.title.empty())
                    throw GuideError(lineNo_, "the title is empty");
                continue;
            }
            if (startsWith(line, "%% ")) {
                // Several subtitle lines are joined with a blank, as long as no block has begun.
                if (!source_.blocks.empty())
                    throw GuideError(lineNo_, "a subtitle line stands only after the title");
                if (!source_.subtitle.empty())
                    source_.subtitle += ' ';
                source_.subtitle += trim(line.substr(3));
                continue;
            }
            readLine(line);
        }
        // The last block has no blank line after it to end it, so its check for empty text is made
        // here.
        endBlock();
        if (source_.title.empty())
            throw GuideError(lineNo_, "the guide has no title");
        return std::move(source_);
    }

private:
    // Hands out the next line without its line end, dropping the carriage return of Windows files
    // too. The last line needs no newline. lineNo_ then is the number of this line, from 1.
    bool next(std::string_view& line) {
        if (pos_ >= text_.size())
            return false;
        size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos)
            end = text_.size();
        line = text_.substr(pos_, end - pos_);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        pos_ = end + 1;
        ++lineNo_;
        return true;
    }

    // The order of the tests decides. Marks count at the very start of a line, so an indented "- "
    // does not begin a bullet but continues the open block.
    void readLine(std::string_view line) {
        if (line.front() == '#') {
            heading(line);
            return;
        }
        if (startsWith(line, "![")) {
            picture(line);
            return;
        }
        if (startsWith(line, "- ")) {
            begin(Block::Kind::Bullet, trim(line.substr(2)));
            return;
        }
        // Successive marked lines form one note. A bare ">" adds no text, and a note may even
        // begin with one, as long as text follows before it ends.
        if (startsWith(line, "> ") || line == ">") {
            std::string_view rest = trim(line.substr(1));
            if (open_ && open_->kind == Block::Kind::Note)
                append(rest);
            else
                begin(Block::Kind::Note, rest);
            return;
        }
        size_t textStart = 0;
        if (int number = stepNumber(line, textStart)) {
            begin(Block::Kind::Step, trim(line.substr(textStart)));
            open_->number = number;
            return;
        }
        // A paragraph goes on with any plain line, whereas a bullet, step or note needs the line
        // to be indented. An unindented line after a bullet or step therefore begins a new
        // paragraph.
        const bool indented = line.front() == ' ' || line.front() == '\t';
        if (open_ && (open_->kind == Block::Kind::Paragraph || indented)) {
            append(trim(line));
            return;
        }
        if (open_ && open_->kind == Block::Kind::Note)
            throw GuideError(lineNo_, "a note's lines each begin with \"> \"");
        begin(Block::Kind::Paragraph, trim(line));
    }

    void heading(std::string_view line) {
        endBlock();
        size_t level = 0;
        while (level < line.size() && line[level] == '#')
            ++level;
        if (level > 2)
            throw GuideError(lineNo_, "only \"#\" and \"##\" headings are known");
        if (level >= line.size() || line[level] != ' ')
            throw GuideError(lineNo_, "a heading's marks are followed by a blank");
        std::string_view title = trim(line.substr(level));
        if (title.empty())
            throw GuideError(lineNo_, "the heading is empty");
        // This also keeps topics out of the preface, which the book sets before its first chapter.
        if (level == 2 && !seenChapter_)
            throw GuideError(lineNo_, "a \"##\" topic stands inside a \"#\" chapter");
        seenChapter_ = seenChapter_ || level == 1;
        Block block;
        block.kind = level == 1 ? Block::Kind::Chapter : Block::Kind::Topic;
        block.text = std::string(title);
        block.line = lineNo_;
        source_.blocks.push_back(std::move(block));
    }

    // Cuts the line at "](" and the closing bracket. In "![Plan](plan.bmp)", 17 characters long,
    // close is 6, so the caption is the 4 characters from 2 and the file the 8 from 8. The caption
    // may be empty, the file name not.
    void picture(std::string_view line) {
        endBlock();
        std::string_view s = trim(line);
        const size_t close = s.find("](");
        if (close == std::string_view::npos || s.back() != ')')
            throw GuideError(lineNo_, "a picture is written \"![Caption](file)\"");
        Block block;
        block.kind = Block::Kind::Picture;
        block.text = std::string(trim(s.substr(2, close - 2)));
        block.picture = std::string(trim(s.substr(close + 2, s.size() - close - 3)));
        block.line = lineNo_;
        if (block.picture.empty())
            throw GuideError(lineNo_, "the picture names no file");
        // Pictures come from the pictures folder only.
        if (block.picture.front() == '/' || block.picture.find("..") != std::string::npos)
            throw GuideError(lineNo_, "a picture is named by its file name in the pictures folder");
        source_.blocks.push_back(std::move(block));
    }

    // Ends the block before and opens a new one that later lines can add to. The text may still be
    // empty here, as endBlock makes that check.
    void begin(Block::Kind kind, std::string_view text) {
        endBlock();
        Block block;
        block.kind = kind;
        block.text = std::string(text);
        block.line = lineNo_;
        source_.blocks.push_back(std::move(block));
        open_ = &source_.blocks.back();
    }

    // Joins a further line with a single blank, so the line breaks of the source are lost. It
    // needs an open block, which its callers check.
    void append(std::string_view text) {
        if (text.empty())
            return;
        if (!open_->text.empty())
            open_->text += ' ';
        open_->text += text;
    }

    void endBlock() {
        // Reports the line where the block began, not the one being read now.
        if (open_ && trim(open_->text).empty())
            throw GuideError(open_->line, "the item is empty");
        open_ = nullptr;
    }

    std::string_view text_;
    size_t pos_ = 0;
    int lineNo_ = 0;
    bool seenChapter_ = false;
    Source source_;
    // Points into source_.blocks, whose elements may move when the list grows. Each place that
    // adds a block calls endBlock first, so no old pointer is kept across a push_back.
    Block* open_ = nullptr;
};

} // namespace

// The result holds its own strings, so the text need not outlive the call.
Source parse(std::string_view text) {
    return Reader(text).read();
}

} // namespace vantrel::guide
