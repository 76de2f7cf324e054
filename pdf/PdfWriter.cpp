/*
 * Holds the defaults of a fresh document, its descriptive properties, and the small output steps
 * that the rest of the writer builds on. AbortDoc defines the starting state, and the constructor
 * runs it too, so a new writer and a reset one begin alike. Drawing operators go through
 * AppendContent into the content being recorded, while finished objects go straight to the file
 * between StartObj and EndObj, with their offsets noted in xref. Property texts are converted to
 * WinAnsi on entry and stored that way.
 */
#include "pdf/PdfWriter.h"

#include "pdf/PdfDate.h"
#include "pdf/XmpPacket.h"
#include "platform/text/Cp1252.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>

namespace vantrel {
namespace {

constexpr const char* kDefaultAuthor = "Vantrel";
constexpr const char* kDefaultCreator = "Vantrel";
constexpr const char* kDefaultProducer = "Vantrel PDF writer 3.0";

} // namespace

PdfWriter::PdfWriter() {
    // Entries 0 to 16 hold 1 to 65536; they are constant, so they are filled here and not at each
    // reset.
    for (int i = 0; i <= 16; ++i)
        powersOfTwo[static_cast<size_t>(i)] = 1 << i;
    AbortDoc();
}

// An unfinished file is not left behind: it exists only under its temporary name, which the
// file object removes.
PdfWriter::~PdfWriter() = default;

// The file goes first, so an unfinished one is deleted, while one already finished keeps its name
// and stays on disk. A field added to the writer's state needs a line here, unless its struct is
// reset whole at the end.
void PdfWriter::AbortDoc() {
    file.discard();
    fileName.clear();
    finalFileSize = 0;
    memoryStep = 1;
    featureLevel = 0;

    resetDocumentInformation();

    SetScale(ScalePoint, 1);
    SetPaperSize(0);

    defaultPageRotation = pageRotation = 0;
    marginLeft = marginRight = marginTop = marginBottom = 0;
    clipToMargins = false;
    colorsLocked = inPattern = inTemplate = pageOpen = false;
    pageAnnotRefs.clear();
    pageLabels.clear();
    pageCount = currentPage = 0;

    textColor = "#000000";
    textPatternColor.clear();
    textNone = false;
    fillColor = "#FFFFFF";
    fillPatternColor.clear();
    fillNone = false;
    lineColor = "#000000";
    linePatternColor.clear();
    lineNone = false;
    currentX = currentY = 0;
    viewerPreferences = 0;
    ResetTextState();

    pageTransition.clear();
    defaultTransition.clear();
    // The source and description texts are not cleared here, so they mean something only while the
    // number is not 0.
    errNumber = 0;
    gstateCount = 0;
    gstateResources.clear();
    patternResources.clear();
    patternName.clear();
    patternHeader.clear();
    patternNames.clear();
    patternsWanted.clear();
    xref.clear();
    templates.clear();
    templateResources.clear();
    imageResources.clear();
    images.clear();
    resetNavigation();
    sourceFiles.clear(); // files are loaded anew after a reset
    currentSource = 0;
    styleDepth = 0;
    // Assigning a default-made struct through the cast replaces just that base, so fields added to
    // it later are reset as well. Protection is switched off by this and its keys are dropped; it
    // has to be set again after a reset.
    static_cast<PdfCodecState&>(*this) = PdfCodecState{};
    static_cast<PdfSecurityState&>(*this) = PdfSecurityState{};
    static_cast<PdfFieldState&>(*this) = PdfFieldState{};
}

void PdfWriter::resetDocumentInformation() {
    docTitle = "(senza titolo)";
    docSubject.clear();
    docKeywords.clear();
    docAuthor = kDefaultAuthor;
    docCreator = kDefaultCreator;
    docProducer = kDefaultProducer;
    // One PdfDate supplies both forms, so the information dictionary and the XMP packet name the
    // same moment.
    PdfDate date = PdfDate::now();
    docCreationDate = date.pdf;
    xmpCreationDate = date.xmp;
}

// Title, subject and keywords are replaced even by empty texts: a call with a title alone clears
// the other two.
void PdfWriter::SetDocProperty(const std::string& title, const std::string& subject,
                               const std::string& author, const std::string& creator,
                               const std::string& producer, const std::string& keywords) {
    docTitle = ToWinAnsi(title);
    docSubject = ToWinAnsi(subject);
    docKeywords = ToWinAnsi(keywords);
    if (!author.empty())
        docAuthor = ToWinAnsi(author);
    if (!creator.empty())
        docCreator = ToWinAnsi(creator);
    if (!producer.empty())
        docProducer = ToWinAnsi(producer);
}

// AbortDoc puts the present moment back, so a fixed date must be set after it.
void PdfWriter::SetDocDate(std::time_t moment) {
    const PdfDate date = PdfDate::utc(moment);
    docCreationDate = date.pdf;
    xmpCreationDate = date.xmp;
}

// Hands over the stored WinAnsi texts unconverted, with the date in its ISO form.
std::string PdfWriter::BuildXmpMetadata() const {
    XmpInfo info;
    info.title = docTitle;
    info.subject = docSubject;
    info.keywords = docKeywords;
    info.author = docAuthor;
    info.creator = docCreator;
    info.producer = docProducer;
    info.date = xmpCreationDate;
    return XmpPacket::build(info);
}

void PdfWriter::SetMemoryUsage(int step) {
    if (step < 0)
        throw PdfError("Overflow", 6);
    // A step of 0 to 10 is taken; 11 or more is ignored without an error and the earlier step
    // stays.
    if (step <= 10)
        memoryStep = step;
}

bool PdfWriter::OpenDoc() {
    // AbortDoc clears both the name and the size, so after a reset there is nothing to show.
    if (!opener || fileName.empty() || file.isOpen() || finalFileSize <= 0)
        return false;
    return opener(fileName);
}

void PdfWriter::SwapPages(int a, int b) {
    if (a < 1 || b < 1 || a > pageCount || b > pageCount)
        return;
    // Only written pages have objects; swapping a page still to be drawn would lose the other
    // page when the first one is written.
    if (pages[static_cast<size_t>(a)] == 0 || pages[static_cast<size_t>(b)] == 0)
        return;
    std::swap(pages[static_cast<size_t>(a)], pages[static_cast<size_t>(b)]);
    // Destinations and bookmarks follow their page to its new place.
    auto swapped = [a, b](int page) { return page == a ? b : page == b ? a : page; };
    // With a 2 and b 5, a destination on page 2 moves to 5, one on 5 moves to 2, and one on 3
    // stays.
    for (NamedDestRecord& d : namedDests)
        d.page = swapped(d.page);
    // Starts at 1 because entry 0 is the title entry, not a bookmark.
    for (size_t i = 1; i < outlines.size(); ++i)
        outlines[i].page = swapped(outlines[i].page);
}

// Keeps the latest error only. Member "AddFont" with detail "x.ttf" and description "File not
// found" gives the source "PdfWriter.AddFont" and the text "File not found - x.ttf".
void PdfWriter::RecordError(const std::string& member, const std::string& detail, int number,
                            const std::string& description) {
    errNumber = number;
    errSource = "PdfWriter." + member;
    errDescription = detail.empty() ? description : description + " - " + detail;
}

std::string PdfWriter::ToWinAnsi(std::string_view utf8) {
    return text::utf8ToCp1252(utf8, '?');
}

// ---- Output primitives ----

ContentBuilder* PdfWriter::ActiveContent() {
    // The page is asked last, so that with a page open a template or pattern being recorded still
    // receives the drawing.
    if (inTemplate)
        return &templateContent;
    if (inPattern)
        return &patternContent;
    if (pageOpen)
        return &pageContent;
    return nullptr;
}

void PdfWriter::AppendContent(std::string_view line) {
    if (ContentBuilder* c = ActiveContent())
        c->line(line);
}

void PdfWriter::WriteLine(std::string_view line) {
    file.writeLine(line);
}

int PdfWriter::StartObj(int number) {
    if (!file.isOpen())
        throw PdfError("Bad file name or number", 52);
    // The offset is taken before the "n 0 obj" line is written, since the cross-reference table
    // must point at the first byte of that line. The number that comes back replaces the one
    // passed in.
    number = xref.begin(number, file.offset());
    WriteLine(std::to_string(number) + " 0 obj");
    currentObject = number;
    return number;
}

void PdfWriter::EndObj() {
    WriteLine("endobj");
}

// Escapes what would end or alter a literal string: "a(b)" becomes "a\(b\)". The enclosing
// parentheses are left to the caller.
std::string PdfWriter::EscapeString(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '(':
            out += "\\(";
            break;
        case ')':
            out += "\\)";
            break;
        // A raw carriage return inside a literal string is read back as a line feed, so it has to
        // be written as an escape.
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Only scales to points, without moving the origin or turning the y axis: at a scaleFactor of 72,
// 1.5 gives "108".
std::string PdfWriter::FormatCoord(float value) const {
    return PdfNumber::format(value * scaleFactor);
}

std::string PdfWriter::FormatNumber(float value) {
    return PdfNumber::format(value);
}

float PdfWriter::Round3(float value) {
    return PdfNumber::round3(value);
}

// Keeps the highest level asked for, so the order of calls does not matter: 2 and then 1 leaves 2.
void PdfWriter::RaiseFeatureLevel(int level) {
    if (level > featureLevel)
        featureLevel = level;
}

// The corners are kept as given, neither sorted nor scaled, and replace those of the previous
// call.
void PdfWriter::NoteLastRect(float x1, float y1, float x2, float y2) {
    lastRectX1 = x1;
    lastRectY1 = y1;
    lastRectX2 = x2;
    lastRectY2 = y2;
}

} // namespace vantrel
