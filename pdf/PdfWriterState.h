#pragma once
// The state of a PdfWriter, one struct per concern. PdfWriter holds each as a private base, so
// that its members name the fields as they stand (pageWidth, fillColor, ...) and nothing outside
// the writer reaches them. A concern that comes (images, the reader, codecs, security,
// annotations) adds its own struct beside these, in its own header, and one more private base.
// The text side's state is pdf/text/TextState.h.
#include "pdf/ContentBuilder.h"
#include "pdf/PdfColor.h"
#include "pdf/PdfFile.h"
#include "pdf/XrefTable.h"

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vantrel {

// A colour text as one channel parsed it, and the operator line it wrote.
struct ColorMemo {
    std::string text;
    ParsedColor parsed;
    std::string line;
    bool used = false;
};

// One saved style of the style stack.
struct StyleRecord {
    float scaleFactor = 1;
    float currentX = 0;
    float currentY = 0;
    std::string fillColor, fillPatternColor;
    bool fillNone = false;
    std::string lineColor, linePatternColor;
    bool lineNone = false;
    std::string textColor, textPatternColor;
    bool textNone = false;
    std::string fontFamily;
    int fontStyle = 0;
    float fontSize = 0;
    int fontEncoding = 0;
    float lineWidth = 0;
};

// The file, its objects, the document information and the pages.
struct PdfDocumentState {
    int currentObject = 0;
    PdfFile file;         // the open output file
    std::string fileName; // path of the output file
    long long finalFileSize = 0;
    XrefTable xref;       // object numbers and their offsets
    int featureLevel = 0; // 0 PDF 1.3, 1 PDF 1.4, 2 PDF 1.5
    int memoryStep = 1;
    int errNumber = 0;
    std::string errSource, errDescription;

    std::string docTitle, docSubject, docKeywords, docAuthor, docCreator, docProducer;
    std::string docCreationDate; // PDF date string, with the machine's offset from UTC
    std::string xmpCreationDate; // the same moment in the form XMP asks for
    int viewerPreferences = 0;
    // The program that shows a finished file; none until the application installs one.
    std::function<bool(const std::string& path)> opener;

    float pageWidth = 596, pageHeight = 842; // points
    int defaultPageRotation = 0, pageRotation = 0;
    float marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
    bool clipToMargins = false;
    bool pageOpen = false;
    ContentBuilder pageContent;
    std::string pageLabels;
    std::string pageAnnotRefs;
    std::string pageTransition, defaultTransition;
    float pageDuration = 0, defaultDuration = 0;
    std::vector<int> pages; // object number of each written page, by page number; 0 = not yet
    int pageCount = 0;
    int currentPage = 0;
};

// Automatic placement bits of a reusable object.
enum TemplatePlacement : int {
    PlaceFirstPage = 1,
    PlaceEvenPages = 2,
    PlaceOddPages = 4,
    PlaceNotFirstPage = 8,
    PlaceForeground = 16, // drawn over the page's content when the page ends
};

// A reusable object, in the order begun.
struct TemplateRecord {
    std::string name;      // as given
    std::string annotRefs; // annotations made while it was recorded
    int placement = 0;
};

// Units, position, colours and lines, the style stack, local spaces and tables, and the
// recorded objects and patterns with their resources.
struct PdfGraphicsState {
    float scaleFactor = 1;            // points per user unit
    float currentX = 0, currentY = 0; // points
    bool colorsLocked = false;
    std::string fillColor = "#FFFFFF", fillPatternColor;
    bool fillNone = false;
    std::string textColor = "#000000", textPatternColor;
    bool textNone = false;
    std::string lineColor = "#000000", linePatternColor;
    bool lineNone = false;
    // The last colour text of fill and line and what it came to: a log sheet sets the same few
    // colours again and again.
    ColorMemo fillMemo, lineMemo;
    // The last dash text, at the scale and phase it was set with, and its operator line.
    std::string dashText, dashLine;
    float dashScale = 0, dashPhase = 0;
    float lineWidth = 0; // points
    int gstateCount = 0;
    std::string gstateResources;
    std::vector<StyleRecord> styleStack; // records from index 1
    int styleDepth = 0;
    float lastRectX1 = 0, lastRectY1 = 0, lastRectX2 = 0, lastRectY2 = 0;

    float tableX = 0, tableY = 0, tableMaxX = 0, tableMaxY = 0;
    bool inRow = false, inColumn = false;
    float columnWidth = 0, rowHeight = 0;

    bool inPattern = false;
    bool inTemplate = false;
    ContentBuilder templateContent, patternContent;
    std::vector<TemplateRecord> templates;
    std::string templateResources;
    std::string patternResources;
    // The tiling pattern being recorded: its name and its dictionary until EndTiling writes it.
    std::string patternName, patternHeader;
    // Names of the patterns and gradients defined so far; each is written once.
    std::set<std::string> patternNames;
    // Names the content has set as a colour before any pattern of that name was defined, and
    // whether as an uncoloured pattern (with a colour of its own): each still undefined when the
    // document ends gets an empty pattern, so that it paints nothing and no reference dangles.
    std::map<std::string, bool> patternsWanted;
    std::array<int, 17> powersOfTwo{};
};

} // namespace vantrel
