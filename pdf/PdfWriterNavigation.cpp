// Bookmarks, named destinations, page labels and links of the PDF writer, and the script
// objects they and the document's events run.
#include "pdf/PdfWriter.h"

#include "pdf/SplitReplace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vantrel {
namespace {

// Gathers a document's bookmarks, destinations, labels and layers as records while pages are made,
// and turns them into PDF objects or dictionary text later. Links, link actions and scripts are
// different: their objects are written during the call itself. The two sides meet through names
// and indexes: a link names a destination that writeNamedDests resolves afterwards, and the "@n"
// text from AddBookmark is an index that LinkTo reads back. resetNavigation has to run before the
// first bookmark, since AddBookmark reads the last outline entry. Callers give positions in their
// own units from the top of the page, and these are scaled and flipped to PDF's upward axis.
std::string ref(int number) {
    return std::to_string(number) + " 0 R";
}

// Case counts here, so "HTTP:" is not taken for "http:". A text shorter than the prefix simply
// compares unequal, because substr clamps its length.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The leading number of a text, 0 when there is none.
float leadingNumber(const std::string& text) {
    return std::strtof(text.c_str(), nullptr);
}

// Changes ASCII letters only and ignores the locale; accented bytes stay as they are, so two names
// that differ in the case of an accented letter remain different.
std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace

// '#' is escaped too, so that an escape can't be confused with the name's own text: "A B" becomes
// "A#20B" and "A#" becomes "A#23".
std::string PdfWriter::EncodeName(std::string_view name) {
    // A name ends at white space and at delimiters; those and bytes outside printable ASCII go
    // as #xx, so that no name given by a caller can end a dictionary or an array early.
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: a negative char would make c >> 4 an index outside the hex table.
    for (unsigned char c : name) {
        if (c < 0x21 || c > 0x7E ||
            std::string_view("#()<>[]{}/%").find(static_cast<char>(c)) != std::string_view::npos) {
            out += '#';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Builds the part of a destination array that follows the page reference. x and y must already be
// PDF points measured from the bottom, while w and h are still in the caller's units and are
// scaled here. An unknown view gives an empty text.
std::string PdfWriter::viewText(int view, float x, float y, float w, float h, float zoom) const {
    const float s = scaleFactor;
    switch (view) {
    case ViewFitPage:
        return "/FitB";
    case ViewFitHeight:
        return "/FitV " + FormatNumber(x);
    case ViewFitWidth:
        return "/FitH " + FormatNumber(y);
    case ViewFitRect:
        // The corners go as left, top, right, bottom. With scale 1, x 50, y 700, w 100 and h 20
        // the numbers are 50, 700, 150 and 680.
        return "/FitR " + FormatNumber(x) + " " + FormatNumber(y) + " " + FormatNumber(x + w * s) +
               " " + FormatNumber(y - h * s);
    case ViewXyz:
        // Zoom is a percentage and PDF wants a factor, so 150 becomes 1.5; 0 tells the viewer to
        // keep its present zoom.
        return "/XYZ " + FormatNumber(x) + " " + FormatNumber(y) + " " + FormatNumber(zoom / 100);
    default:
        return {};
    }
}

// Assigning a fresh base object resets all the navigation state in one step and leaves the rest of
// the writer alone.
void PdfWriter::resetNavigation() {
    static_cast<PdfNavigationState&>(*this) = PdfNavigationState{};
    // The title entry, above every bookmark; it takes the document title when written.
    OutlineRecord root;
    root.destination = "/FitB";
    outlines.push_back(root);
}

// Adds an entry below the last one and returns its one-based index as "@n". The title entry counts
// as 1, so the first bookmark is "@2". The item is only recorded here; WriteOutlines writes it,
// whereas an action's own object is written at once.
std::string PdfWriter::AddBookmark(const std::string& title, int level, int kind,
                                   const std::string& destination, const std::string& color,
                                   int style) {
    const int last = outlines.back().level;
    // Level -1 means one deeper than the last entry and 0 means the same level; a larger jump is
    // cut to one step. After an entry at level 2, both -1 and 7 give 3, and 0 gives 2.
    // linkOutlines relies on there being no gaps.
    if (level == -1 || level > last + 1)
        level = last + 1;
    else if (level == 0)
        level = last;
    // Only the title entry sits at level 0: a bookmark that would have no parent hangs under it.
    if (level < 1)
        level = 1;
    // Too deep an entry is dropped and the empty result tells the caller. The limit also keeps
    // level + 1 inside the table of 257 levels in linkOutlines.
    if (level >= 255)
        return {};

    OutlineRecord entry;
    entry.kind = kind;
    entry.title = ToWinAnsi(title);
    entry.level = level;
    // Pages count from 1, so a bookmark added before the first page points at page 1.
    entry.page = std::max(currentPage, 1);

    const float s = scaleFactor;
    // The destination holds up to four numbers parted by semicolons. The added separators and the
    // bounds check in the lambda make each absent number 0.
    std::vector<std::string> parts = SplitText(destination + ";;;", ";");
    auto number = [&](size_t i) { return i < parts.size() ? leadingNumber(parts[i]) : 0.0f; };
    // This test relies on the page views being consecutive values from ViewFitPage to ViewXyz.
    if (kind >= ViewFitPage && kind <= ViewXyz) {
        float x = number(0) * s, y = pageHeight - number(1) * s;
        // Fitting the width needs only a vertical position, so it is the first number here and not
        // the second: "100" on a page 842 points high, at scale 1, gives y 742.
        if (kind == ViewFitWidth)
            y = pageHeight - number(0) * s;
        // The third number is the zoom for ViewXyz, but the width for a rectangle, where the
        // fourth is the height.
        if (kind == ViewXyz)
            entry.destination = viewText(kind, x, y, 0, 0, number(2));
        else
            entry.destination = viewText(kind, x, y, number(2), number(3), 0);
    } else if (kind == ViewAction) {
        entry.destination = actionEntry(destination);
    }

    if (!color.empty()) {
        ParsedColor parsed = PdfColor::parse(color);
        // Only a plain colour, which starts with '#', can be used for a title; a pattern or any
        // other result leaves the default colour.
        if (!parsed.color.empty() && parsed.color[0] == '#') {
            entry.color = PdfColor::hexToRgb(parsed.color);
            RaiseFeatureLevel(1);
        }
    }
    if (style != 0) {
        // The two low bits change places, because PDF has italic as 1 and bold as 2: style 1
        // becomes 2, 2 becomes 1, and 3 stays 3.
        entry.style = ((style & 2) ? 1 : 0) + ((style & 1) ? 2 : 0);
        RaiseFeatureLevel(1);
    }
    outlines.push_back(entry);
    return "@" + std::to_string(outlines.size());
}

// Returns the finished /A entry for a bookmark, or an empty text for an unknown prefix. Web and
// file targets get an action object of their own and are referred to by number; a script has its
// action inline and only its code in a separate object.
std::string PdfWriter::actionEntry(const std::string& target) {
    std::string_view t = target;
    if (startsWith(t, "http:") || startsWith(t, "https:") || startsWith(t, "mailto:")) {
        int n = StartObj(0);
        WriteLine("<< /S /URI /URI " + EncodeTextString(ToWinAnsi(target)) + " >> ");
        EndObj();
        return "/A " + ref(n) + " ";
    }
    if (startsWith(t, "file:")) {
        int n = StartObj(0);
        WriteLine("<< /Type /Action /S /GoToR /F " + EncodeTextString(ToWinAnsi(target.substr(5))) +
                  " /D [-1 /XYZ 0 0 0] >> ");
        EndObj();
        return "/A " + ref(n) + " ";
    }
    if (startsWith(t, "script:"))
        return "/A << /S /JavaScript /JS " + ref(WriteJavaScript(target.substr(7))) + " >>";
    return {};
}

// Returns the number of the outline dictionary. Numbers are fixed in advance so that entries can
// refer to later ones: if the last object is 40, the dictionary is 41, the title entry 42 and the
// first bookmark 43. No other object may be started until the loop ends.
int PdfWriter::WriteOutlines() {
    const int count = static_cast<int>(outlines.size());
    const int base = xref.lastObject() + 1;
    const int topLevel = linkOutlines();
    StartObj(base);
    // The dictionary has a single child, the title entry, so first and last are the same object
    // and the count is 1.
    WriteLine("<< /Count 1 /First " + ref(base + 1) + " /Last " + ref(base + 1) + " >>");
    EndObj();
    for (int i = 0; i < count; ++i) {
        StartObj(base + 1 + i);
        WriteLine(outlineEntry(i, base, topLevel));
        EndObj();
    }
    return base;
}

// Derives the tree from the flat list of levels and returns the number of level 1 entries. For
// levels 1, 2, 2, 1 at indexes 1 to 4, entries 2 and 3 become children of 1, entries 1 and 4
// become siblings under the title entry, and the result is 2.
int PdfWriter::linkOutlines() {
    const int count = static_cast<int>(outlines.size());
    // All links are cleared before the main loop and not within it, since an entry's prev is set
    // while its earlier sibling is handled.
    for (OutlineRecord& e : outlines)
        e.parent = e.first = e.last = e.next = e.prev = -1;
    // The last entry seen at each level; the title entry is the parent of level 1.
    std::vector<int> lastAt(257, -1);
    lastAt[0] = 0;
    int topLevel = 0;
    for (int i = 1; i < count; ++i) {
        OutlineRecord& e = outlines[static_cast<size_t>(i)];
        int v = e.level;
        lastAt[static_cast<size_t>(v)] = i;
        lastAt[static_cast<size_t>(v) + 1] = -1;
        // Levels start at 1 and rise by at most one, so the slot above always holds an earlier
        // entry and never -1.
        int parent = lastAt[static_cast<size_t>(v) - 1];
        e.parent = parent;
        OutlineRecord& p = outlines[static_cast<size_t>(parent)];
        // The first child is set once, while last is overwritten by each further child and so ends
        // at the final one.
        if (p.first < 0)
            p.first = i;
        p.last = i;
        if (v == 1)
            ++topLevel;
        // Looks for the next sibling: deeper entries are passed over, and a shallower one ends the
        // parent's family, leaving next at -1.
        for (int j = i + 1; j < count; ++j) {
            int lj = outlines[static_cast<size_t>(j)].level;
            if (lj < v)
                break;
            if (lj == v) {
                e.next = j;
                outlines[static_cast<size_t>(j)].prev = i;
                break;
            }
        }
    }
    outlines[0].parent = -2; // the outline dictionary
    return topLevel;
}

// Turns list indexes into object numbers with the same base that WriteOutlines used. Index -2
// stands for the outline dictionary; links still at -1 are left out.
std::string PdfWriter::outlineEntry(int i, int base, int topLevel) {
    auto number = [&](int index) { return index == -2 ? base : base + 1 + index; };
    const OutlineRecord& e = outlines[static_cast<size_t>(i)];
    std::string s = "<< /Title " + EncodeTextString(i == 0 ? docTitle : e.title) + "\r/Parent " +
                    ref(number(e.parent)) + "\r";
    if (e.first >= 0)
        s += "/First " + ref(number(e.first)) + "\r";
    if (e.last >= 0)
        s += "/Last " + ref(number(e.last)) + "\r";
    if (e.prev >= 0)
        s += "/Prev " + ref(number(e.prev)) + "\r";
    if (e.next >= 0)
        s += "/Next " + ref(number(e.next)) + "\r";
    // A positive count makes the viewer show the title entry open, with the level 1 bookmarks in
    // sight.
    if (i == 0 && topLevel > 0)
        s += "/Count " + std::to_string(topLevel) + "\r";
    // For an action the stored text is already a whole /A entry; for a view it is only the tail of
    // a destination array and needs the page reference before it.
    if (e.kind == ViewAction)
        s += e.destination + "\r";
    else if (!e.destination.empty())
        s += "/Dest [" + ref(pages[static_cast<size_t>(e.page)]) + " " + e.destination + "]\r";
    if (!e.color.empty())
        s += "/C [" + e.color + "]\r";
    if (e.style != 0)
        s += "/F " + std::to_string(e.style) + "\r";
    return s + ">>";
}

// Records a destination that a "ref:" link can name. Since the name is resolved by the viewer, the
// link may be made before or after this call.
void PdfWriter::DefineRef(const std::string& name, int view, float x, float y, float w, float h,
                          float zoom) {
    const float s = scaleFactor;
    // Zero means the current position, which is already in points and must not be scaled again.
    // Each axis is decided on its own, so x may be given while y follows the current line.
    float px = x == 0 ? currentX : x * s;
    float py = pageHeight - (y == 0 ? currentY : y * s);
    NamedDestRecord d;
    d.page = currentPage;
    d.name = "/_REF_" + EncodeName(ToWinAnsi(name));
    d.view = viewText(view, px, py, w, h, zoom);
    namedDests.push_back(d);
}

// Starts a new numbering range. A firstNumber of -1 leaves out /St, and numbering then begins at
// 1.
void PdfWriter::SetLabel(int style, const std::string& prefix, int firstNumber) {
    static const char* const kStyles[] = {"", " /S /D", " /S /R", " /S /r", " /S /A", " /S /a"};
    if (style < LabelDecimal || style > LabelLowerLetters)
        return;
    std::string text = kStyles[style];
    if (!prefix.empty())
        text += " /P " + EncodeTextString(ToWinAnsi(prefix));
    if (firstNumber != -1)
        text += " /St " + std::to_string(firstNumber);
    // PDF counts label pages from 0. With page 3 open the range starts at index 2, that page
    // itself; with no page open it starts at 3, the page to come.
    int index = pageOpen ? currentPage - 1 : currentPage;
    pageLabels += std::to_string(index) + " << " + text + " >> ";
}

// Resolves a record's page when destinations are written, because only then is the final page
// count known. A signed number moves from the record's page, so "+2" on page 3 gives 5; a word
// after '#' is read in any case, and an unknown word leaves the page unchanged. The result
// overwrites d.page while pageRef stays, so a relative record must be resolved only once.
int PdfWriter::destinationPage(NamedDestRecord& d) const {
    int page = d.page;
    if (!d.pageRef.empty() && (d.pageRef[0] == '-' || d.pageRef[0] == '+')) {
        page += static_cast<int>(std::lround(leadingNumber(d.pageRef)));
    } else if (!d.pageRef.empty() && d.pageRef[0] == '#') {
        std::string word = upper(d.pageRef.substr(1));
        if (word == "LAST")
            page = pageCount;
        else if (word == "NEXT")
            page = d.page + 1;
        else if (word == "PREV")
            page = d.page - 1;
        else if (word == "FIRST")
            page = 1;
    }
    // Pulls the result into the document, as it becomes an index into pages: "+9" from page 3 of 5
    // gives 5, and page 0 gives 1.
    if (page == -1 || page > pageCount)
        page = pageCount;
    if (page < 1)
        page = 1;
    d.page = page;
    return page;
}

// Writes one dictionary with an entry for each record and returns its number. It has to come after
// the last link or reference has been recorded.
int PdfWriter::writeNamedDests() {
    int n = StartObj(0);
    WriteLine("<<");
    for (NamedDestRecord& d : namedDests) {
        int page = destinationPage(d);
        WriteLine(d.name + " [" + ref(pages[static_cast<size_t>(page)]) + " " + d.view + "] ");
    }
    WriteLine(">>");
    EndObj();
    return n;
}

// Stores a script as a stream and returns its number for a /JS entry. The dictionary is opened
// here and its completion is left to WriteStream.
int PdfWriter::WriteJavaScript(const std::string& script) {
    int n = StartObj(0);
    WriteLine("<<");
    WriteStream(ToWinAnsi(script), 0, {}, 0, StreamContent);
    EndObj();
    return n;
}

// Makes text fit inside a quoted script string: quotes and backslashes get a backslash, and line
// ends, which would break the literal, become \r and \n escapes. The \x3C for '<' is read back as
// the same character.
std::string PdfWriter::EscapeScriptString(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\':
        case '\'':
        case '"':
            out += '\\';
            out += c;
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '<':
            out += "\\x3C";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Turns a text such as "ON(A)OFF(B,C)" into a script that walks the document's layers and sets A
// on and B and C off. Groups run in the table's order, not the text's, so a name in both ON and
// TOGGLE is switched on and then off. Only the first group of each kind is read.
std::string PdfWriter::layerScript(const std::string& switches) {
    std::string text;
    for (char c : switches)
        if (c != ' ')
            text += c;
    std::string script =
        "var ocgArray = this.getOCGs();for (var i=0; i < ocgArray.length; i++) {\r";
    static const std::pair<const char*, const char*> kGroups[] = {
        {"ON(", "ocgArray[i].state = true;"},
        {"OFF(", "ocgArray[i].state = false;"},
        {"TOGGLE(", "ocgArray[i].state = !ocgArray[i].state;"},
    };
    for (const auto& [open, action] : kGroups) {
        size_t at = std::string::npos;
        // "ON(" must not be found inside "TOGGLE(" or another word.
        for (size_t p = text.find(open); p != std::string::npos; p = text.find(open, p + 1))
            if (p == 0 || text[p - 1] == ')' || text[p - 1] == ',') {
                at = p;
                break;
            }
        if (at == std::string::npos)
            continue;
        size_t start = at + std::string_view(open).size();
        size_t end = text.find(')', start);
        // A list without its closing parenthesis runs to the end of the text.
        std::string names = text.substr(start, end == std::string::npos ? end : end - start);
        for (const std::string& name : SplitText(names, ","))
            if (!name.empty())
                script += "if (ocgArray[i].name == '" + EscapeScriptString(upper(ToWinAnsi(name))) +
                          "') { " + action + " };\r";
    }
    return script + "}";
}

// Lays a link over the last rectangle the writer noted, so that rectangle must be set first. The
// target's prefix decides the kind of link, and an unknown prefix writes nothing. A highlight
// outside 0 to 3 leaves out /H and so gives the viewer's default.
void PdfWriter::LinkTo(const std::string& target, int borderWidth, int highlight, int view, float x,
                       float y, float w, float h, float zoom) {
    static const char* const kHighlights[] = {" /H /N", " /H /I", " /H /O", " /H /P"};
    std::string rect = FormatNumber(lastRectX1) + " " + FormatNumber(lastRectY1) + " " +
                       FormatNumber(lastRectX2) + " " + FormatNumber(lastRectY2);
    std::string border = borderWidth == 0 ? std::string("/Border [ 0 0 0] ")
                                          : "/Border [ 0 0 " + std::to_string(borderWidth) + "]\r";
    if (highlight >= 0 && highlight <= 3)
        border += std::string(kHighlights[highlight]) + "\r";
    std::string_view t = target;
    std::string head = "<< /Type /Annot\r/Subtype /Link /Rect [" + rect + "]\r" + border + "\r";
    if (startsWith(t, "http:") || startsWith(t, "https:") || startsWith(t, "mailto:") ||
        startsWith(t, "file:")) {
        // The target is handed on only here; the other branches put their action or destination
        // into the dictionary themselves. In each case the dictionary goes over unclosed, since
        // WriteAnnotation ends it.
        WriteAnnotation(head, {}, {}, {}, target);
    } else if (startsWith(t, "script:")) {
        // The script's object must be finished before WriteAnnotation starts the next one, as PDF
        // objects can't be nested.
        int js = WriteJavaScript(target.substr(7));
        WriteAnnotation(head + "/A << /S /JavaScript /JS " + ref(js) + " >>", {}, {}, {}, {});
    } else if (startsWith(t, "layer:")) {
        int js = WriteJavaScript(layerScript(target.substr(6)));
        WriteAnnotation(head + "/A << /S /JavaScript /JS " + ref(js) + " >> ", {}, {}, {}, {});
    } else if (startsWith(t, "ref:")) {
        // The name has to be encoded just as in DefineRef, or the two would not match.
        WriteAnnotation(head + "/Dest /_REF_" + EncodeName(ToWinAnsi(target.substr(4))), {}, {}, {},
                        {});
    } else if (startsWith(t, "page:") || startsWith(t, "bookmark:")) {
        NamedDestRecord d;
        // The list grows with each record added, so its size gives a name no other link has.
        d.name = "/_LINK_" + std::to_string(namedDests.size() + 1);
        std::string dict =
            "<< /Type /Annot\r/Subtype /Link\r/Rect [" + rect + "]\r" + border + "/Dest " + d.name;
        if (startsWith(t, "page:")) {
            std::string page = target.substr(5);
            d.page = currentPage;
            // Relative pages and words are kept as text for destinationPage, with the current page
            // as their starting point. A plain number is used directly, and an empty one reads as
            // 0 and ends up as page 1.
            if (!page.empty() && (page[0] == '#' || page[0] == '-' || page[0] == '+'))
                d.pageRef = page;
            else
                d.page = static_cast<int>(leadingNumber(page));
            const float s = scaleFactor;
            // Unlike in DefineRef, zero here is the page's left or top edge and not the current
            // position.
            d.view = viewText(view, x * s, pageHeight - y * s, w, h, zoom);
            namedDests.push_back(d);
            WriteAnnotation(dict, {}, {}, {}, {});
        } else {
            std::string mark = target.substr(9);
            if (mark.empty() || mark[0] != '@') {
                namedDests.push_back(d);
                return;
            }
            // The index AddBookmark returned; an unknown one points at the title entry's page.
            long k = std::strtol(mark.c_str() + 1, nullptr, 10);
            if (k >= 1 && k <= static_cast<long>(outlines.size())) {
                const OutlineRecord& b = outlines[static_cast<size_t>(k - 1)];
                d.page = b.page;
                // A bookmark that runs an action has no view to copy, so the link shows its page
                // fitted instead.
                d.view = b.kind == ViewAction ? std::string("/FitB") : b.destination;
            } else {
                d.page = 1;
                d.view = "/FitB";
            }
            namedDests.push_back(d);
            WriteAnnotation(dict, {}, {}, {}, {});
        }
    }
}

// Finishes an annotation from a dictionary the caller left open, writes it and registers it. Empty
// texts add no entry. A target that starts with "file:" opens another document, and any other
// target is written as a URI without a check of its form.
void PdfWriter::WriteAnnotation(std::string dict, const std::string& contents,
                                const std::string& title, const std::string& appearance,
                                const std::string& target) {
    int n = StartObj(0);
    if (!title.empty())
        dict += " /T " + EncodeTextString(title);
    if (!contents.empty())
        dict += " /Contents " + EncodeTextString(contents);
    if (!appearance.empty())
        dict += " /DA " + EncodeTextString(appearance);
    if (startsWith(target, "file:"))
        dict += " /A << /Type /Action /S /GoToR /F " +
                EncodeTextString(ToWinAnsi(target.substr(5))) + " /D [-1 /XYZ 0 0 0] >> ";
    else if (!target.empty())
        dict += " /A << /S /URI /URI " + EncodeTextString(ToWinAnsi(target)) + " >> ";
    WriteLine(dict + " >>");
    EndObj();
    noteAnnotation(n);
}

// Each reference ends in a blank, so the collected text can stand in an array as it is.
void PdfWriter::noteAnnotation(int number) {
    // While a reusable object is recorded its annotations go with it, not with the page.
    if (inTemplate && !templates.empty()) {
        templates.back().annotRefs += ref(number) + " ";
        return;
    }
    pageAnnotRefs += ref(number) + " ";
}

// The event is an index into the table of fields, so their order is part of the interface. Without
// replace the script is joined directly to the earlier one, with no separator added.
void PdfWriter::OnDocEvent(int event, const std::string& script, bool replace) {
    std::string* const fields[] = {&pageOpenScript,  &pageCloseScript, &openActionScript,
                                   &willCloseScript, &willPrintScript, &willSaveScript,
                                   &didPrintScript,  &didSaveScript,   &documentScript};
    if (event < 0 || event > 8)
        return;
    std::string& field = *fields[event];
    field = replace ? script : field + script;
    if (event >= 3 && event <= 7)
        RaiseFeatureLevel(1);
}

// Finds the layer by name, ignoring ASCII case, or adds it. For a name already known, visible and
// listed are ignored and the first call's values stay. The number in /_LAY_n is the one-based
// index, which writeLayers repeats in layerProperties.
void PdfWriter::BeginLayer(const std::string& name, bool visible, bool listed) {
    std::string key = upper(ToWinAnsi(name));
    size_t index = 0;
    while (index < layers.size() && upper(layers[index].name) != key)
        ++index;
    if (index == layers.size())
        layers.push_back({ToWinAnsi(name), visible, listed});
    AppendContent("/OC /_LAY_" + std::to_string(index + 1) + " BDC");
}

// Marked content nests like brackets, so each BeginLayer needs its EndLayer in the same content.
void PdfWriter::EndLayer() {
    AppendContent("EMC");
}

// Writes an object for each layer and returns the start of the /OCProperties entry. The text stops
// inside the open /Order array: the caller has to fill it, for which layerListed is kept, and
// close the array and both dictionaries.
std::string PdfWriter::writeLayers() {
    std::string all, listed, on, off, printer, screen;
    layerProperties.clear();
    layerListed.clear();
    for (size_t i = 0; i < layers.size(); ++i) {
        OptionalContentRecord& l = layers[i];
        int n = StartObj(0);
        WriteLine("<</Type /OCG /Name " + EncodeTextString(l.name));
        std::string r = ref(n) + " ";
        // Two names in exact capitals are special: SCREEN is seen in the viewer but not printed,
        // and PRINTER is the reverse. Their visible flag is overwritten, so that the ON and OFF
        // lists agree with how the viewer starts.
        if (l.name == "SCREEN") {
            WriteLine("/Usage <</Print <</PrintState /OFF>> /View <</ViewState /ON>>>>");
            l.visible = true;
            screen = r;
        } else if (l.name == "PRINTER") {
            WriteLine("/Usage <</Print <</PrintState /ON>> /View <</ViewState /OFF>>>>");
            l.visible = false;
            printer = r;
        }
        WriteLine(">>");
        EndObj();
        layerProperties += "/_LAY_" + std::to_string(i + 1) + " " + r;
        all += r;
        if (l.listed)
            listed += r;
        (l.visible ? on : off) += r;
    }
    layerListed = listed;
    RaiseFeatureLevel(2);
    std::string s = "/OCProperties <</OCGs [" + all + "] /D <</AS [ ";
    if (!printer.empty())
        s += "<</Event /Print /OCGs [" + printer + screen + "] /Category [/Print]>> ";
    if (!screen.empty())
        s += "<</Event /View /OCGs [" + printer + screen + "] /Category [/View]>> ";
    return s + "]\n/ON [" + on + "] \n/OFF [" + off + "] \n/Order [";
}

void PdfWriter::SetViewerPreferences(int flags) {
    viewerPreferences = flags;
}

// With a page open this turns that page alone; otherwise it changes the default.
void PdfWriter::SetPageView(int rotation) {
    (pageOpen ? pageRotation : defaultPageRotation) = rotation;
}

// Sets the transition and the display time for the open page, or the defaults when none is open.
// The time is the length of the effect and goes into the dictionary, while duration is kept apart
// from it.
void PdfWriter::SetPageTransition(int kind, float duration, float time) {
    static const char* const kKinds[] = {
        "",
        "/S /Split /Dm /H /M /I >> ",
        "/S /Split /Dm /V /M /I >> ",
        "/S /Split /Dm /H /M /O >> ",
        "/S /Split /Dm /V /M /O >> ",
        "/S /Wipe /Di 180 >> ",
        "/S /Wipe /Di 0 >> ",
        "/S /Wipe /Di 270 >> ",
        "/S /Wipe /Di 90 >> ",
        "/S /Box /M /I >> ",
        "/S /Box /M /O >> ",
        "/S /Blinds /Dm /H >> ",
        "/S /Blinds /Dm /V >> ",
        "/S /Dissolve >> ",
        "/S /Glitter /Di 0 >> ",
        "/S /Glitter /Di 270 >> ",
        "/S /Glitter /Di 315 >> ",
        "/S /R >> ",
    };
    // An unknown kind would leave the dictionary unclosed: it is ignored.
    if (kind < 0 || kind > 17)
        return;
    // Each table text closes the dictionary itself: kind 5 with time 2 gives "<< /Type /Trans /D 2
    // /S /Wipe /Di 180 >> ". Kind 0 clears the transition, yet the duration is still stored.
    std::string text =
        kind == 0 ? std::string() : "<< /Type /Trans /D " + FormatNumber(time) + " " + kKinds[kind];
    (pageOpen ? pageTransition : defaultTransition) = text;
    (pageOpen ? pageDuration : defaultDuration) = duration;
}

} // namespace vantrel
