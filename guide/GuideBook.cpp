/*
 * Lays the parsed guide out in two runs of the same typesetter, so that the contents at the front
 * can show pages that are settled only later. The first run goes into a scratch document and
 * returns the headings with their pages; the second is given that list and writes the real file.
 * Within a run, the front pages come first, then the blocks in source order, with y_ as the shared
 * pen position that each step reads and moves down. The page numbers hold only while both runs
 * break pages at the same places, so nothing that affects height may depend on which run it is.
 */
#include "guide/GuideBook.h"

#include "pdf/PdfWriter.h"
#include "pdf/image/PictureSize.h"
#include "pdf/image/RasterReader.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <system_error>

namespace fs = std::filesystem;

namespace vantrel::guide {

namespace {

// Letter paper, inches.
constexpr float kPageWidth = 8.5f, kPageHeight = 11.0f;
// The text area in inches, with y growing downwards. The footer is set at 11.0 - 0.55 = 10.45, so
// text that stops at kBottom stays clear of it.
constexpr float kLeft = 1.0f, kRight = 7.5f, kTop = 0.9f, kBottom = 10.1f;
constexpr float kTextWidth = kRight - kLeft;
constexpr float kBodySize = 10.5f;
// A grab is taken at the screen's 96 pixels to the inch and shown no larger than that.
constexpr float kPixelsPerInch = 96.0f;
constexpr float kMaxPictureHeight = 5.4f;
const char* const kHeadingColor = "#1F3A5F";
const char* const kNoteColor = "#5A6B7D";

// The extension keeps its dot, as in ".PDF", and upper case lets "plan.pdf" and "PLAN.PDF" compare
// alike.
std::string upperExtension(const fs::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ext;
}

// Takes the largest value that still fits until nothing is left; the pairs such as "ix" and "iv"
// stand in the table so that no subtraction is needed. For 14 it takes 10 and then 4, which gives
// "xiv". Zero gives an empty text.
std::string lowerRoman(int n) {
    static const std::pair<int, const char*> digits[] = {
        {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}};
    std::string out;
    for (const auto& [value, text] : digits)
        while (n >= value) {
            out += text;
            n -= value;
        }
    return out;
}

// The size a picture is shown at, inches; throws GuideError when it cannot be read.
struct Picture {
    fs::path file;
    bool pdfPage = false;
    float width = 0, height = 0;
};

// Finds the file in the pictures folder and works out its size on the page without drawing
// anything. Errors carry the source line of the block, so the writer of the guide can find the
// picture's line.
Picture measurePicture(PdfWriter& w, const Block& block, const fs::path& folder) {
    Picture p;
    p.file = folder / block.picture;
    std::error_code ec;
    if (!fs::is_regular_file(p.file, ec))
        throw GuideError(block.line, "the picture " + p.file.string() + " was not found");
    const std::string ext = upperExtension(p.file);
    float naturalWidth = 0, naturalHeight = 0;
    if (ext == ".PDF") {
        p.pdfPage = true;
        if (!w.GetSourcePageSize(p.file.string(), 1, naturalWidth, naturalHeight))
            throw GuideError(block.line, "the page of " + p.file.string() + " cannot be read");
    } else if (isRasterExtension(ext)) {
        // The header is enough to measure it; a picture whose pixels are faulty is refused
        // where it is placed.
        const auto pixels = pictureSize(p.file.string());
        if (!pixels)
            throw GuideError(block.line, "the picture " + p.file.string() + " cannot be read");
        naturalWidth = static_cast<float>(pixels->first) / kPixelsPerInch;
        naturalHeight = static_cast<float>(pixels->second) / kPixelsPerInch;
    } else {
        throw GuideError(block.line, "a picture is a BMP, JPEG, GIF or TGA file or a PDF page");
    }
    if (naturalWidth <= 0 || naturalHeight <= 0)
        throw GuideError(block.line, "the picture " + p.file.string() + " is empty");
    // One factor serves both sides, so the proportions stay, and the 1.0 keeps small pictures from
    // being enlarged. A grab of 1248 by 960 pixels measures 13 by 10 inches; the factors are 1,
    // 0.5 and 0.54, so it is shown at 6.5 by 5.
    const float scale =
        std::min({1.0f, kTextWidth / naturalWidth, kMaxPictureHeight / naturalHeight});
    p.width = naturalWidth * scale;
    p.height = naturalHeight * scale;
    return p;
}

// One run of the layout. The first run goes into a scratch document and finds the page of
// every heading; the second writes the file with those pages in its contents.
class Typesetter {
public:
    // Keeps references to the writer, the source and the options and a pointer to the known
    // entries, so all of them must outlive the run. A null `known` marks the first run.
    Typesetter(PdfWriter& w, const Source& source, const BookOptions& options,
               const std::vector<ContentsEntry>* known)
        : w_(w), source_(source), options_(options), known_(known) {}

    // Meant to be called once per object: the counters are not reset, and the entries found are
    // moved out into the result.
    BookResult run() {
        setUp();
        // The text before the first chapter is the preface: it stands under the title.
        auto chapters = std::find_if(source_.blocks.begin(), source_.blocks.end(),
                                     [](const Block& b) { return b.kind == Block::Kind::Chapter; });
        frontPages(source_.blocks.begin(), chapters);
        for (auto block = chapters; block != source_.blocks.end(); ++block)
            place(*block);
        // newPage closes the page before the one it opens, so the last page has to be closed here.
        w_.EndPage();
        BookResult result;
        result.pages = page_;
        result.contents = std::move(found_);
        return result;
    }

private:
    void setUp() {
        w_.SetScale(ScaleInch, 1.0f);
        w_.SetPaperSize(8); // Letter, portrait
        w_.SetMargins(0, 0, 0, 0, false);
        regular_ = loadFont(options_.regularFont, "Helvetica");
        bold_ = loadFont(options_.boldFont, "Helvetica");
        // The standard Helvetica needs the bold style to look bold, while a font loaded from the
        // bold file is used with style 0.
        boldStyle_ = bold_ == "Helvetica" ? 1 : 0;
        // The factor 1.3 is also the one flow uses to judge whether another line fits; change the
        // two together.
        w_.SetTextBoxStyle(1.3f, 0, 0, 0, 0, 0);
        w_.SetLineWidth(0.01f);
    }

    // Returns the name to select the font by. An empty path, a missing file and a font the writer
    // does not take all end in the fallback rather than in an error.
    std::string loadFont(const fs::path& file, const char* fallback) {
        std::error_code ec;
        if (file.empty() || !fs::is_regular_file(file, ec))
            return fallback;
        std::string name = w_.AddFont(file.string(), {}, true);
        return name.empty() ? fallback : name;
    }

    void body(float size = kBodySize) {
        w_.SetFont(regular_, size, 0);
        w_.SetColorText("black");
    }
    void heading(float size) {
        w_.SetFont(bold_, size, boldStyle_);
        w_.SetColorText(kHeadingColor);
    }

    // Closes the page in hand, if there is one, and opens the next with y_ at the top. The footer
    // leaves its own font and colour set, so whoever calls this must choose the text font again
    // before drawing.
    void newPage() {
        if (page_ > 0)
            w_.EndPage();
        w_.BeginPage();
        ++page_;
        y_ = kTop;
        footer();
    }

    // Must agree with the labels given to the PDF through SetLabel, which also start at 1 in both
    // parts. With three front pages, physical page 2 is "ii" and physical page 5 is "2".
    std::string pageLabel() const {
        return inBody_ ? std::to_string(page_ - frontPages_) : lowerRoman(page_);
    }

    void footer() {
        w_.SetFont(regular_, 8.5f, 0);
        w_.SetColorText(kNoteColor);
        w_.DrawText(kLeft, kPageHeight - 0.55f, source_.title, AlignLeft);
        w_.DrawText(kRight, kPageHeight - 0.55f, pageLabel(), AlignRight);
    }

    // Sets the title, the subtitle, the preface and the contents, in that order. The page count at
    // its end becomes frontPages_, from which the chapters' labels are reckoned, so it has to
    // finish before the first chapter is placed.
    void frontPages(std::vector<Block>::const_iterator preface,
                    std::vector<Block>::const_iterator prefaceEnd) {
        newPage();
        w_.SetLabel(LabelLowerRoman, {}, 1);
        heading(26);
        w_.DrawText(kLeft, 1.7f, source_.title, AlignLeft);
        y_ = 1.95f;
        if (!source_.subtitle.empty()) {
            body(12);
            y_ = flow(kLeft, kTextWidth, source_.subtitle, 0);
        }
        w_.SetColorLine(kHeadingColor);
        w_.DrawLine(kLeft, y_ + 0.15f, kRight, y_ + 0.15f);
        y_ += 0.4f;
        for (; preface != prefaceEnd; ++preface)
            place(*preface);
        y_ += 0.2f;

        heading(16);
        w_.SetXY(kLeft, y_);
        w_.DefineRef("contents", ViewFitWidth, kLeft, y_);
        w_.AddBookmark("Contents", 1, ViewFitWidth, std::to_string(y_));
        w_.DrawText(kLeft, y_ + 0.2f, "Contents", AlignLeft);
        y_ += 0.45f;

        for (const Block& block : source_.blocks) {
            if (block.kind != Block::Kind::Chapter && block.kind != Block::Kind::Topic)
                continue;
            const bool chapter = block.kind == Block::Kind::Chapter;
            const float lineHeight = chapter ? 0.28f : 0.21f;
            // The break comes before the line's font is chosen, because the new page's footer
            // changes the font.
            if (y_ + lineHeight > kBottom)
                newPage();
            const ContentsEntry* entry = knownEntry(block.text, chapter ? 1 : 2);
            // In the first run there is no entry yet and "0" stands in. The line still takes the
            // same fixed height, so the contents fill as many pages as they will in the second
            // run.
            const std::string label = entry ? entry->label : "0";
            const float x = chapter ? kLeft : kLeft + 0.3f;
            if (chapter) {
                y_ += 0.06f;
                w_.SetFont(bold_, 11, boldStyle_);
            } else {
                w_.SetFont(regular_, 10, 0);
            }
            w_.SetColorText("black");
            // A box of its own, so that the page number shares the title's baseline.
            w_.DrawTextBox(kRight - 0.6f, y_, 0.6f, lineHeight, label, AlignRight | AlignTop, 1);
            w_.DrawTextBox(x, y_, kRight - 0.5f - x, lineHeight, block.text, AlignLeft | AlignTop,
                           1);
            // The link goes by the physical page number, not by the label printed beside the
            // title.
            if (entry)
                w_.LinkTo("page:" + std::to_string(entry->page));
            y_ += lineHeight;
        }
        frontPages_ = page_;
    }

    // Searches forward from the entry after the last match, so the calls must come in the order of
    // the source. The pointer returned points into the list the first run produced.
    const ContentsEntry* knownEntry(const std::string& title, int level) {
        if (!known_)
            return nullptr;
        // Titles may repeat ("Printing" as a chapter and as a topic): take them in order.
        size_t& from = nextKnown_;
        // nextKnown_ moves only on a match, so a title that is not found does not use up the
        // entries that follow.
        for (size_t i = from; i < known_->size(); ++i)
            if ((*known_)[i].title == title && (*known_)[i].level == level) {
                from = i + 1;
                return &(*known_)[i];
            }
        return nullptr;
    }

    // Call it once the heading's page is settled, after any page break; otherwise the contents
    // would name the page before.
    void note(const std::string& title, int level) {
        found_.push_back({level, title, page_, pageLabel()});
    }

    // The kind is remembered after the block is set, so placeBlock still sees the kind of the
    // block before it.
    void place(const Block& block) {
        placeBlock(block);
        previous_ = block.kind;
    }

    void placeBlock(const Block& block) {
        switch (block.kind) {
        case Block::Kind::Chapter:
            if (!inBody_) {
                // inBody_ is set before the page is opened because newPage draws the footer at
                // once. The other way round, the first chapter's page would carry a roman numeral.
                inBody_ = true;
                newPage();
                // Restarts the PDF's own page labels at 1 from this page, in step with the footer.
                w_.SetLabel(LabelDecimal, {}, 1);
            } else {
                newPage();
            }
            note(block.text, 1);
            w_.AddBookmark(block.text, 1, ViewFitWidth, std::to_string(y_));
            heading(20);
            w_.DrawText(kLeft, y_ + 0.3f, block.text, AlignLeft);
            w_.SetColorLine(kHeadingColor);
            w_.DrawLine(kLeft, y_ + 0.45f, kRight, y_ + 0.45f);
            y_ += 0.75f;
            break;
        case Block::Kind::Topic:
            // A topic keeps at least a few lines of its text with it.
            if (y_ + 1.0f > kBottom)
                newPage();
            else
                y_ += 0.1f;
            // Noted after the possible break, so that a topic moved to the next page is listed
            // there.
            note(block.text, 2);
            w_.AddBookmark(block.text, 2, ViewFitWidth, std::to_string(y_));
            heading(13);
            w_.DrawText(kLeft, y_ + 0.2f, block.text, AlignLeft);
            y_ += 0.34f;
            break;
        case Block::Kind::Paragraph:
            // A paragraph after a list stands apart from its last item.
            if (previous_ == Block::Kind::Bullet || previous_ == Block::Kind::Step)
                y_ += 0.07f;
            body();
            y_ = flow(kLeft, kTextWidth, block.text, block.line) + 0.1f;
            break;
        case Block::Kind::Bullet:
        case Block::Kind::Step:
            item(block);
            break;
        case Block::Kind::Note:
            noteBlock(block);
            break;
        case Block::Kind::Picture:
            picture(block);
            break;
        }
    }

    // Sets a bullet or a step with its mark in the margin and its text indented by 0.35 inches, so
    // that further lines align with the first.
    void item(const Block& block) {
        // The room is checked before the mark is drawn: were flow to turn the page first, the mark
        // would stay behind on the old page, without its text.
        if (y_ + 0.2f > kBottom)
            newPage();
        body();
        const std::string mark =
            block.kind == Block::Kind::Step ? std::to_string(block.number) + "." : "\u2022";
        // A step's number is aligned to the right at a fixed place, so the dots of "9." and "10."
        // stand under each other.
        w_.DrawText(kLeft + (block.kind == Block::Kind::Step ? 0.27f : 0.12f), y_ + 0.15f, mark,
                    block.kind == Block::Kind::Step ? AlignRight : AlignLeft);
        y_ = flow(kLeft + 0.35f, kTextWidth - 0.35f, block.text, block.line) + 0.05f;
    }

    // Draws a bar beside the note's text. The bar's length is known only after the text is set, so
    // flow hands back the top and bottom of each piece, and a note that crosses pages gets a bar
    // on each page it touches.
    void noteBlock(const Block& block) {
        body(9.5f);
        w_.SetColorText(kNoteColor);
        w_.SetColorLine(kNoteColor);
        y_ += 0.03f;
        flow(kLeft + 0.25f, kTextWidth - 0.25f, block.text, block.line,
             [&](float top, float bottom) {
                 w_.SetLineWidth(0.03f);
                 w_.DrawLine(kLeft + 0.08f, top + 0.03f, kLeft + 0.08f, bottom);
                 // Puts back the width chosen in setUp, which the rules under headings and the
                 // picture frames rely on.
                 w_.SetLineWidth(0.01f);
             });
        y_ += 0.12f;
    }

    // Sets the text into boxes from y_ down, continuing on new pages; returns where it ended.
    // Each piece's extent is handed to `piece` (for a note's bar).
    float flow(float x, float width, std::string text, int line,
               const std::function<void(float, float)>& piece = {}) {
        // Measured with the font in force, so the caller sets font and size before calling.
        const float lineHeight = w_.TextHeight() * 1.3f;
        while (true) {
            if (y_ + lineHeight > kBottom) {
                // The size is read before the page is turned, since the footer sets its own. The
                // font is set again as regular, so this serves running text and not headings.
                const float size = w_.GetFontSize();
                newPage();
                w_.SetFont(regular_, size, 0);
                // The presence of a callback is what marks a note here; a new caller that passes
                // one also gets the note colour after a page break.
                w_.SetColorText(piece ? kNoteColor : "black");
            }
            const float top = y_;
            // DrawTextBox returns the text that did not fit, and an empty rest means all of it is
            // set.
            std::string rest =
                w_.DrawTextBox(x, y_, width, kBottom - y_, text, AlignLeft | AlignTop, 1);
            y_ = w_.GetY();
            if (piece)
                piece(top, y_);
            if (rest.empty())
                return y_;
            // When nothing could be set on a fresh page, another page would not help and the loop
            // would run for ever. The same result lower down a page is no error, and the text is
            // tried again at the top of the next one.
            if (rest == text && top == kTop)
                throw GuideError(line, "a word of the text is wider than the page");
            text = std::move(rest);
            // With y_ at the bottom, the check at the head of the loop is sure to turn the page.
            y_ = kBottom; // the rest goes on the next page
        }
    }

    void picture(const Block& block) {
        const Picture p = measurePicture(w_, block, options_.picturesFolder);
        const float captionHeight = block.text.empty() ? 0 : 0.35f;
        // Picture and caption stay together. Even the tallest fits a fresh page, as 0.9 + 5.4 +
        // 0.35 + 0.1 is 6.75, well above kBottom, so one break is enough.
        if (y_ + p.height + captionHeight + 0.1f > kBottom)
            newPage();
        y_ += 0.08f;
        // Centres the picture between the margins: one 5 inches wide starts at 1.0 + 0.75 = 1.75.
        const float x = kLeft + (kTextWidth - p.width) / 2;
        if (p.pdfPage) {
            w_.ImportPage(p.file.string(), 1, x, y_, p.width, p.height);
        } else {
            w_.DrawImage(p.file.string(), x, y_, p.width, p.height);
            if (w_.ErrNumber() != 0)
                throw GuideError(block.line, "the picture " + p.file.string() +
                                                 " cannot be placed: " + w_.ErrDescription());
        }
        w_.SetColorLine("#8C99A6");
        w_.DrawRect(x, y_, p.width, p.height);
        y_ += p.height;
        if (!block.text.empty()) {
            body(9);
            w_.SetColorText(kNoteColor);
            w_.DrawText(kLeft + kTextWidth / 2, y_ + 0.22f, block.text, AlignCenter);
            y_ += captionHeight;
        } else {
            y_ += 0.12f;
        }
    }

    PdfWriter& w_;
    const Source& source_;
    const BookOptions& options_;
    const std::vector<ContentsEntry>* known_;
    std::vector<ContentsEntry> found_;
    // Where knownEntry goes on searching in known_.
    size_t nextKnown_ = 0;
    std::string regular_, bold_;
    int boldStyle_ = 0;
    // page_ counts physical pages from 1, and 0 means that no page has been opened yet.
    int page_ = 0, frontPages_ = 0;
    bool inBody_ = false;
    // Starts as Chapter so that a paragraph opening the preface gets no extra gap.
    Block::Kind previous_ = Block::Kind::Chapter;
    // The top of whatever is set next, in inches from the upper edge of the page.
    float y_ = kTop;
};

} // namespace

BookResult writeBook(const Source& source, const BookOptions& options, const fs::path& output) {
    std::vector<ContentsEntry> pages;
    {
        // This run measures every picture before the output is opened, so a missing one ends the
        // work with the old guide untouched.
        PdfWriter scratch;
        scratch.BeginScratchDoc();
        pages = Typesetter(scratch, source, options, nullptr).run().contents;
        scratch.EndDoc();
    }

    PdfWriter w;
    // Grabs are large and flat: every stream is compressed.
    w.SetCompression(FilterFlate | (5 << 8), FilterFlate | (5 << 8), FilterFlate | (5 << 8));
    w.SetDocProperty(source.title, source.subtitle, {}, "Vantrel guide builder");
    w.SetViewerPreferences(2); // the bookmarks panel open beside the pages
    if (options.date)
        w.SetDocDate(*options.date);
    // The writer sets the file down under a temporary name and renames it over the old guide
    // only once it is whole; an abandoned one leaves the old guide as it was.
    if (w.BeginDoc(output.string()).empty())
        throw std::runtime_error("The guide cannot be written to " + output.string() + ": " +
                                 w.ErrDescription());
    try {
        BookResult result = Typesetter(w, source, options, &pages).run();
        w.EndDoc();
        return result;
    } catch (...) {
        // Gives up the unfinished file and passes the error on unchanged, so a GuideError keeps
        // its line number.
        w.AbortDoc();
        throw;
    }
}

} // namespace vantrel::guide
