// Free-text notes, text notes, stamps and file attachments of the PDF writer.
#include "pdf/PdfWriter.h"

namespace vantrel {
namespace {

// An indirect reference with generation 0: object 12 gives "12 0 R".
std::string ref(int number) {
    return std::to_string(number) + " 0 R";
}

} // namespace

// Returns a complete /C entry with its leading separator, or an empty string when there is no fill
// or the colour is not in '#' form, so callers append the result without testing it.
std::string PdfWriter::annotationColor() const {
    if (fillNone || fillColor.empty() || fillColor[0] != '#')
        return {};
    return "\r/C [" + PdfColor::hexToRgb(fillColor) + "]";
}

void PdfWriter::AddNoteBox(const std::string& text, float x, float y, float w, float h, int align,
                           int borderStyle, float dashOn, float dashOff, int flags) {
    const float s = scaleFactor;
    // Callers measure y down from the top of the page, PDF measures it up from the bottom. With a
    // scale of 1 and a page 800 high, y 100 and h 50 put the box between 700 and 650.
    float x1 = x * s, y1 = pageHeight - y * s;
    std::string dict = "<< /Type /Annot /Subtype /FreeText\r/Rect [" + FormatNumber(x1) + " " +
                       FormatNumber(y1) + " " + FormatNumber(x1 + w * s) + " " +
                       FormatNumber(y1 - h * s) + "]\r /F " + std::to_string(flags);
    // 2 aligns right and 4 centres; any other value writes no /Q, which PDF takes as left.
    if (align == 2)
        dict += "\r/Q 2";
    else if (align == 4)
        dict += "\r/Q 1";
    dict += annotationColor();
    static const char* const kBorders[] = {"/S /S", "/S /D /D [", "/S /B", "/S /I", "/S /U"};
    std::string border;
    // A style outside 0 to 4 leaves the border text empty, so just the width is written. Style 1
    // is the entry with an open bracket: dashOn 3 and dashOff 2 complete it to "/S /D /D [3 2]".
    if (borderStyle >= 0 && borderStyle <= 4) {
        border = kBorders[borderStyle];
        if (borderStyle == 1)
            border += FormatNumber(dashOn) + " " + FormatNumber(dashOff) + "]";
    }
    dict += "\r/BS << /Type /Border /W " + FormatNumber(lineWidth) + border + ">>\r";
    // The appearance names a font the file has, the one in force or the default one.
    ensureFont();
    std::string appearance = "/" + fontResourceName + " " + FormatNumber(fontSize) + " Tf";
    if (!lineNone && !lineColor.empty() && lineColor[0] == '#')
        appearance += " " + PdfColor::hexToRgb(lineColor) + " rg ";
    WriteAnnotation(dict, ToWinAnsi(text), docAuthor, appearance, {});
}

// The range of kind selects the annotation: 256 to 511 a stamp, 512 and up a file attachment, and
// the rest, negatives included, a text note. The offset within the range selects the name, so 258
// is kStamps[2], "Confidential". A value past its table, such as 270, gets no /Name and leaves the
// look to the viewer.
void PdfWriter::AddPlaceHolder(std::string& text, int kind, float x, float y, float w, float h,
                               int flags) {
    static const char* const kIcons[] = {"Note",      "Comment",      "Key",   "Help",
                                         "Paragraph", "NewParagraph", "Insert"};
    static const char* const kStamps[] = {"Approved",     "AsIs",
                                          "Confidential", "Departmental",
                                          "Draft",        "Experimental",
                                          "Expired",      "Final",
                                          "ForComment",   "ForPublicRelease",
                                          "NotApproved",  "NotForPublicRelease",
                                          "Sold",         "TopSecret"};
    static const char* const kClips[] = {"PushPin", "Graph", "Paperclip", "Tag"};
    const float s = scaleFactor;
    std::string x1 = FormatNumber(x * s), y1 = FormatNumber(pageHeight - y * s);
    // Both corners are the same point, since notes and attachments show as icons; w and h count
    // for stamps alone.
    std::string point = x1 + " " + y1 + " " + x1 + " " + y1;
    std::string dict = "<< /Type /Annot\r/F " + std::to_string(flags) + annotationColor();
    if (kind >= 256 && kind <= 511) {
        dict += "\r/Subtype /Stamp\r/Rect [" + x1 + " " + y1 + " " + FormatNumber(x * s + w * s) +
                " " + FormatNumber(pageHeight - y * s - h * s) + "]";
        if (kind <= 269)
            dict += std::string("\r /Name /") + kStamps[kind - 256];
        WriteAnnotation(dict, ToWinAnsi(text), docAuthor, {}, {});
    } else if (kind >= 512) {
        // "a.txt|Notes" splits at the first bar into the path and the description. The erase
        // shortens the caller's own string, because text is a non-const reference.
        size_t bar = text.find('|');
        std::string description = bar == std::string::npos ? std::string() : text.substr(bar + 1);
        if (bar != std::string::npos)
            text.erase(bar);
        // The file is read before anything is written, so that an annotation never refers to
        // an embedded file that could not be made.
        std::string bytes;
        if (!readOutsideFile("AddPlaceHolder", text, text, bytes))
            return;
        dict += "\r/Subtype /FileAttachment \r/Rect [" + point + "]";
        if (kind <= 515)
            dict += std::string("\r /Name /") + kClips[kind - 512];
        writeAttachment(dict, ToWinAnsi(description), text, bytes);
    } else {
        dict += "\r/Subtype /Text\r/Rect [" + point + "]";
        if (kind >= 0 && kind <= 6)
            dict += std::string("\r /Name /") + kIcons[kind];
        WriteAnnotation(dict, ToWinAnsi(text), docAuthor, {}, {});
    }
}

void PdfWriter::writeAttachment(std::string dict, const std::string& description,
                                const std::string& path, const std::string& bytes) {
    // Named by the last part of its path, whichever separator the path uses.
    size_t cut = path.find_last_of('\\');
    if (cut == std::string::npos)
        cut = path.find_last_of("/:");
    std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    // The annotation is object n and names n + 1 as its embedded file before that object exists,
    // so no other object may be begun between the two StartObj calls. The strings are encoded
    // after the first call because, with protection on, they take the key of the object they stand
    // in.
    int n = StartObj(0);
    if (!docAuthor.empty())
        dict += " /T " + EncodeTextString(docAuthor);
    if (!description.empty())
        dict += " /Contents " + EncodeTextString(description);
    dict += " /FS << /Type /Filespec /F " + EncodeTextString(ToWinAnsi(name)) + " /EF << /F " +
            ref(n + 1) + " >> >>";
    WriteLine(dict + " >>");
    EndObj();
    StartObj(0);
    WriteLine("<< /Type /EmbeddedFile ");
    WriteStream(bytes, 0, {}, 0, StreamFile);
    EndObj();
    // The annotation did not go through WriteAnnotation, so its number is reported here.
    noteAnnotation(n);
}

} // namespace vantrel
