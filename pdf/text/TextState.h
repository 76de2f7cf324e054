#pragma once
// The text side's state of a PdfWriter (see pdf/PdfWriterState.h): the fonts of the document,
// the font and spacing in force, the text-box style and the tags of tagged text.
#include <memory>
#include <string>
#include <vector>

namespace vantrel {

struct FontRecord; // pdf/text/FontRecord.h
struct TagStyle;   // pdf/text/TagStyle.h

struct PdfTextState {
    std::string fontFamily;       // as last given to SetFont
    int fontStyle = 0;            // 1 bold, 2 italic, 4 underline, 8 overline, 16 strike-out
    float fontSize = 0;           // points
    std::string fontResourceName; // without the leading slash; empty until a font is chosen
    int fontIndex = 0;            // 1-based index into fontList; 0 when none
    int fontEncoding = 0;         // as last given to SetFont: 1 Mac Roman, 0 WinAnsi
    std::vector<std::shared_ptr<FontRecord>> fontList;
    int fontCount = 0;
    std::string fontResources; // body of the /Font resource dictionary
    float charSpacing = 0;
    float wordSpacing = 0;
    float horizontalScaling = 100;
    // Text-box style, lengths in points.
    float lineSpacing = 1;
    float indentation = 0;
    float paddingLeft = 0, paddingTop = 0, paddingRight = 0, paddingBottom = 0;
    int boxBorder = 0;
    std::vector<std::shared_ptr<TagStyle>> tagStyles;
    int tagCount = 0;
};

} // namespace vantrel
