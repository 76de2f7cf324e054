#pragma once
// The system's own PDF writer: one object writes one PDF file, page by page.
//
// Callers give lengths in the user unit chosen with SetScale; the origin of the page content is
// the top-left corner of the margin box, x to the right and y downwards. Everything stored is in
// points. Texts handed in are UTF-8; the writer keeps and writes bytes of Windows-1252 (WinAnsi)
// and turns UTF-8 into them in one place, ToWinAnsi.
//
// Errors: BeginDoc (and, on the text side, AddFont) record their errors in the object
// (ErrNumber/ErrSource/ErrDescription) and go on; every other member throws PdfError to its caller.
//
// The object is shared by two folders: pdf/ (document, pages, graphics; this header) and
// pdf/text/ (fonts and text). The text side declares its members inside the block marked "Text
// and fonts" below and defines them in pdf/text/*.cpp. The writer's state is private, one struct
// per concern held as a private base (pdf/PdfWriterState.h, pdf/text/TextState.h), so that the
// members of both sides name its fields directly. The document side relies on these fields of
// the text side: fontFamily, fontStyle, fontSize (saved and restored by the style stack),
// fontResources (written into the shared resource dictionaries); and on SetFont (called by
// PopStyle), ResetTextState (called by AbortDoc) and ResetTextPageState (called by BeginPage).
// The per-document font entries are `FontRecord`, defined by the text side in
// pdf/text/FontRecord.h and held through std::shared_ptr so that this header needs no definition.
#include "pdf/ContentBuilder.h"
#include "pdf/PdfCodecState.h"
#include "pdf/PdfColor.h"
#include "pdf/PdfError.h"
#include "pdf/PdfFieldState.h"
#include "pdf/PdfNavigationState.h"
#include "pdf/PdfSecurityState.h"
#include "pdf/PdfWriterState.h"
#include "pdf/image/ImageState.h"
#include "pdf/image/RasterImage.h"
#include "pdf/reader/ReaderState.h"
#include "pdf/text/TextState.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

namespace test {
struct PdfWriterTestView; // tests/pdf/PdfWriterTestView.h
} // namespace test
namespace bench {
struct PdfWriterBenchView; // bench/PdfWriterBenchView.h
} // namespace bench

struct PdfMediaBox; // pdf/reader/PageSizes.h

// User units of SetScale.
enum ScaleUnitCode : int {
    ScalePoint = 0,
    ScaleInch = 1,
    ScaleMillimetre = 2,
    ScaleCentimetre = 3,
    ScaleCustom = 255,
};

// Painting of a path: a bit set.
enum PathStyle : int {
    PathNoStroke = 1,
    PathClose = 2,
    PathFill = 4,
    PathClip = 128,
};

// Alignment of text: DrawText, DrawTextBox and the lines of a text box. A bit set.
enum TextBoxFlags : int {
    AlignLeft = 1,
    AlignRight = 2,
    AlignCenter = 4,
    AlignTop = 8,
    AlignBottom = 16,
    AlignMiddle = 32,
    AlignJustify = 64,
    AlignSqueezeLine = 128,
    AlignScaleLine = 256,
};

// Sides and rounded corners of DrawRect: a bit set; "top" is the side at the smaller y.
enum RectSides : int {
    SideLeft = 1,
    SideRight = 2,
    SideTop = 4,
    SideBottom = 8,
    SidesAll = 15,
    CornerTopLeft = 16,
    CornerTopRight = 32,
    CornerBottomRight = 64,
    CornerBottomLeft = 128,
    SidesAndCornersAll = 255,
};

class PdfWriter : private PdfDocumentState,
                  private PdfGraphicsState,
                  private PdfTextState,
                  private PdfImageState,
                  private PdfCodecState,
                  private PdfSecurityState,
                  private PdfReaderState,
                  private PdfNavigationState,
                  private PdfFieldState {
public:
    PdfWriter();
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    // ---- Document life cycle ----
    // Closes and deletes an unfinished file and resets every setting to its default.
    void AbortDoc();
    // Creates the file and writes its header. An empty name makes one up in the current folder.
    // Returns the name used, or an empty text when the file could not be created (the error is
    // recorded).
    std::string BeginDoc(const std::string& fileName);
    // Starts a document whose bytes go nowhere, for trial layouts: it measures and lays out text
    // exactly as a real one does, and neither it nor EndDoc or AbortDoc touches any file.
    void BeginScratchDoc();
    // Whether EndDoc syncs the open document's file to disk before it takes the file's name (on
    // for every document BeginDoc starts): off for a scratch file that its job deletes.
    void SetFileSync(bool sync);
    // Ends an open page and starts page `page` (0 or less: the next one); returns its number.
    int BeginPage(int page = 0);
    void EndPage();
    // Writes the rest of the file and closes it.
    void EndDoc();
    // Shows the finished file through the installed opener; false when there is none or no
    // finished file.
    bool OpenDoc();
    // Exchanges two written pages in the page tree.
    void SwapPages(int a, int b);
    void SetMemoryUsage(int step);

    // Installs the program that shows a finished file (the shell's associated program). By
    // default there is none and OpenDoc returns false.
    void SetOpener(std::function<bool(const std::string& path)> open) { opener = std::move(open); }

    int ErrNumber() const { return errNumber; }
    std::string ErrSource() const { return errSource; }
    std::string ErrDescription() const { return errDescription; }
    // While a file is open its current length, else the length it had when it was finished.
    long long FileSize() const {
        return file.isOpen() ? static_cast<long long>(file.length()) : finalFileSize;
    }
    int GetPage() const { return currentPage; }
    std::string Version() const { return "3.0"; }

    // ---- Compression and protection (off by default; nothing in the program turns them on) ----
    // For content streams, image data and font programs or attached files: bits 0 to 7 of each
    // are StreamFilterBits, bits 8 to 11 the level (Flate 0 to 5, LZW 0 to 3; higher levels are
    // taken as the highest).
    void SetCompression(int content, int images = 0, int files = 0);
    // Encrypts every stream and text string of the document with the standard security handler,
    // revision 2 with a 40-bit key, or with ProtectionStrong revision 3 with a 128-bit key.
    // permissions are PermissionFlags; passwords are UTF-8. Without an owner password (empty or
    // blanks) the owner password is made up at random, so that the permissions hold for
    // everyone who opens the file with the user password. Call it before BeginDoc. RC4 is what
    // this handler has: the protection keeps casual readers out, not a determined attacker.
    void SetProtection(int permissions, const std::string& ownerPassword,
                       const std::string& userPassword);
    // The zlib stream of one deflate block of data, at level 0 to 5.
    static void zzToFlateDecode(std::string& data, int level);

    // ---- Document information ----
    // Author, creator and producer are taken only when not empty.
    void SetDocProperty(const std::string& title, const std::string& subject = {},
                        const std::string& author = {}, const std::string& creator = {},
                        const std::string& producer = {}, const std::string& keywords = {});
    // The document's creation (and modification) date a given moment, in UTC, in place of the
    // moment the writer was made: a file built twice from the same sources is the same file.
    void SetDocDate(std::time_t moment);

    // ---- Units, paper, margins, position ----
    void SetScale(int code, float factor = 0);
    void SetPaperSize(int code, float width = 0, float height = 0);
    void SetMargins(float left, float right, float top, float bottom, bool clip);
    float GetPageWidth(bool net) const;
    float GetPageHeight(bool net) const;
    void SetXY(float x, float y);
    float GetX() const;
    float GetY() const;

    // ---- Colours, line style, transparency ----
    void SetColorFill(const std::string& color);
    void SetColorLine(const std::string& color);
    void SetColorText(const std::string& color);
    void SetDash(const std::string& dash, float phase = 0);
    void SetLineStyle(int style, float miterLimit = 0);
    void SetLineWidth(float width);
    float GetLineWidth() const;
    void SetAlpha(int opacity);

    // ---- Patterns ----
    // A tiling pattern: the drawing members between BeginTiling and EndTiling draw one cell,
    // measured down from the top-left corner of the box (x1, y1, x2, y2), repeated at the steps.
    // paintMode 0: coloured; 1: uncoloured, the colour members do nothing until EndTiling; any
    // other value: uncoloured, colours not locked. Fills name it as "name" (coloured) or
    // "name;colour" (uncoloured), without regard to case or blanks around it. A name already
    // defined keeps its first definition.
    void BeginTiling(const std::string& name, float x1, float y1, float x2, float y2, float xStep,
                     float yStep, int paintMode);
    void EndTiling();
    // An axial (kind other than 1) or radial (kind 1) blend from color1 to color2, in the page's
    // coordinates (from its top-left corner, downwards), used as a fill named `name`.
    void AddGradient(const std::string& name, int kind, const std::string& color1,
                     const std::string& color2, float x1, float y1, float x2, float y2, float r1,
                     float r2, bool extendStart, bool extendEnd);

    // ---- Images ----
    // Places a picture file (JPEG, BMP, GIF, TGA; EPS, AI and WMF drawn as vector content) with its
    // top-left corner at (x, y). A width or height of 0 is derived from the other and the picture's
    // aspect; both 0 take one pixel as one point. frame picks the image of a GIF file (1 the
    // first); maskColor (a colour text) is shown transparent in a BMP. A file placed again with the
    // same frame paints the same image object. A missing, unknown or broken file records the error
    // (ErrNumber ...) and places nothing.
    void DrawImage(const std::string& fileName, float x, float y, float width = 0, float height = 0,
                   int frame = 1, const std::string& maskColor = {});

    // ---- Paths and shapes ----
    void MoveTo(float x, float y);
    void DrawLineTo(float x, float y, int style = 0);
    void DrawLine(float x1, float y1, float x2, float y2, int style = 0);
    // Points as x0, y0, x1, y1, ...
    void DrawPolyline(std::span<const double> points, int style = 0);
    void DrawPolygon(float x, float y, float radius, int sides, int style = 0);
    void DrawRect(float x, float y, float width, float height, int style = 0, float radius = 0,
                  int sides = SidesAll);
    // kind 1: c (p1..p6), 2: v (p1..p4), 3: y (p1..p4).
    void DrawCurve(int kind, float p1, float p2, float p3, float p4, float p5 = 0, float p6 = 0,
                   int style = 0);
    void DrawEllipse(float x, float y, float rx, float ry, int style = 0);
    void DrawCircle(float x, float y, float radius, int style = 0);
    void DrawArc(float x, float y, float radius, float startAngle, float endAngle, float aspect = 1,
                 bool pie = false, int step = 5, int style = 0);

    // ---- Local spaces, axes, tables ----
    void BeginSpace(float x, float y, float sx = 1, float sy = 1, float angle = 0);
    void EndSpace();
    void AxisRotation(float angle);
    void AxisScaling(float sx, float sy);
    void AxisSkewing(float a, float b);
    void AxisTranslation(float x, float y);
    void BeginTable(float x, float y, float width = 0);
    void BeginRow(float height);
    void BeginColumn(float width);
    void EndColumn();
    void EndRow();
    void EndTable();

    // ---- Reusable objects ----
    // Records the drawing up to EndObject as one object, written once and drawn where it is
    // played; with a placement (TemplatePlacement bits; 7 every page) also drawn on those pages
    // automatically, under the page's content or, with PlaceForeground, over it. Annotations
    // made while recording go with the automatic placements. Objects do not nest: a BeginObject
    // while one is recorded is ignored.
    void BeginObject(const std::string& name, int placement = 0);
    void EndObject();
    // Draws the object of that name here; it may be recorded later in the document.
    void PlayObject(const std::string& name);

    // ---- Bookmarks, destinations, page labels and links ----
    // Coordinates of these members are user units from the page's top-left corner.
    // A bookmark on the current page (page 1 before any page) under the last one: level -1 makes
    // it a child of the last entry, 0 a sibling, a level deeper than a child is taken as a child.
    // kind is a DestinationView with the numbers of `destination` separated by ";" (1: x; 2: y;
    // 3: x, y, width, height; 4: x, y, zoom in per cent), or ViewAction with an "http:",
    // "https:", "mailto:", "file:" or "script:" text. style: 1 bold, 2 italic. Returns the
    // entry's mark ("@" and a number) that a "bookmark:" link takes, or "" for a level of 255
    // or more (nothing is added).
    std::string AddBookmark(const std::string& title, int level, int kind,
                            const std::string& destination = {}, const std::string& color = {},
                            int style = 0);
    // A destination on the current page that a "ref:" link jumps to; x or y 0 stand for the
    // current position.
    void DefineRef(const std::string& name, int view, float x = 0, float y = 0, float w = 0,
                   float h = 0, float zoom = 0);
    // Starts a range of page labels (a LabelStyle; other values add none) at the open page, or at
    // the next page when none is open; firstNumber -1 for none.
    void SetLabel(int style, const std::string& prefix = {}, int firstNumber = -1);
    // A link over the last element drawn. Targets: "http:", "https:", "mailto:" (the address),
    // "file:" (another file), "script:", "layer:ON(a,b)OFF(c)TOGGLE(d)", "ref:" (a DefineRef
    // name), "page:" with a number or "#LAST", "#NEXT", "#PREV", "#FIRST", "+n", "-n" (relative
    // to the current page), "bookmark:" with the mark AddBookmark returned. The view and its
    // numbers serve page targets only. Any other target adds nothing.
    void LinkTo(const std::string& target, int borderWidth = 0, int highlight = 0, int view = 0,
                float x = 0, float y = 0, float w = 0, float h = 0, float zoom = 0);
    // A free-text note showing the text in the box, in the current font, size and line colour,
    // on the fill colour; align 2 right, 4 centred; borderStyle 0 solid, 1 dashed (dash lengths
    // in points), 2 beveled, 3 inset, 4 underline.
    void AddNoteBox(const std::string& text, float x, float y, float w, float h, int align = 1,
                    int borderStyle = 0, float dashOn = 0, float dashOff = 0, int flags = 0);
    // A text note (kind 0 to 255; 0 to 6 pick the icon), a stamp (256 to 511; 256 to 269 pick
    // the stamp) or a file attachment (512 and up; 512 to 515 pick the icon). For an attachment
    // the text is the file's path, optionally followed by "|" and a description; it holds the
    // path alone afterwards, and a file that cannot be read records the error and adds nothing.
    // Notes and attachments stand at (x, y); w and h serve stamps.
    void AddPlaceHolder(std::string& text, int kind, float x, float y, float w = 0, float h = 0,
                        int flags = 0);
    // ---- Layers, scripts, viewer settings, transitions ----
    // Content until EndLayer belongs to the layer (names match without regard to case; the
    // first call's flags hold). A layer named SCREEN shows on screen only, PRINTER in print only.
    void BeginLayer(const std::string& name, bool visible = true, bool listed = true);
    void EndLayer();
    // Scripts of events: 0 page opened, 1 page closed (the open page), 2 document opened,
    // 3 will close, 4 will print, 5 will save, 6 did print, 7 did save, 8 document-level script.
    // Without replace the script is appended to the event's script.
    void OnDocEvent(int event, const std::string& script, bool replace = true);
    // Page mode (low four bits), viewer flags (16 to 512) and page layout (8192, 16384, -32768).
    void SetViewerPreferences(int flags);
    // Rotation (1 270 degrees, 2 180, 3 90) and transition (kinds 1 to 17, 0 none) of the open
    // page, or of the pages begun later when none is open.
    void SetPageView(int rotation);
    void SetPageTransition(int kind, float duration, float time = 1);

    // ---- Form fields ----
    // A field of the open page (one widget that is the field itself), written when the page
    // ends; a field added while no page is open is dropped by the next BeginPage. The box is in
    // user units from the page's top-left corner. kind is a FieldKind, flags FieldFlags. By kind,
    // text is a text field's contents, a list or combo box's options separated by "|", or a push
    // button's caption; value is a text or signature field's maximum length (a number; 0 or empty
    // for none), "true" (in any case) for a checked check box or a selected radio button, a choice
    // field's selected option from 1 (0 none), or the script a push button runs. A value that
    // should be a number and is not throws PdfError 13. The field's look takes the font, size
    // and colours in force: text colour for its text, fill colour for the background, line
    // colour for the border.
    void AddField(const std::string& name, int kind, float x, float y, float w, float h,
                  const std::string& text = {}, const std::string& value = {},
                  const std::string& tooltip = {}, int flags = 0);
    // A signature field: an empty field a viewer signs in. Of the flags only FieldHidden,
    // FieldNoPrint, FieldNoSpellCheck and the alignment bits apply; text and value are kept
    // for the caller's sake and not written. The writer signs nothing itself.
    void AddDigitalKey(const std::string& name, float x, float y, float w, float h,
                       const std::string& text = {}, const std::string& value = {},
                       const std::string& tooltip = {}, int flags = 0);
    // Attaches a script to an event (FieldEventCode) of the open page's fields of that name and
    // of their family (names that begin with it and "."); fields added later do not get it.
    void OnFieldEvent(int event, const std::string& fieldName, const std::string& script);

    // ---- Existing PDF files ----
    // The page count of a PDF file and its title, subject and author (UTF-8). A file is read
    // once per writer and found again by its path in any letter case. Errors are recorded (53
    // for a missing file, 321 for an encrypted or broken one); the result is then 0 and the
    // outputs keep their values.
    int GetInfo(const std::string& fileName, std::string* title = nullptr,
                std::string* subject = nullptr, std::string* author = nullptr,
                bool* encrypted = nullptr);
    // Draws page `page` of a PDF file into the box at (x, y) (its top-left corner) of the given
    // size, user units; a size of 0 follows from the other side, or from the page when both are
    // 0. The page becomes a form written once, its resources copied once per file. A file that
    // cannot be read draws nothing (GetInfo has recorded why); a page whose content cannot be
    // taken over throws PdfError before anything of it is written.
    void ImportPage(const std::string& fileName, int page, float x, float y, float width = 0,
                    float height = 0);
    // The size of page `page` of a PDF file (its media box), user units; false when the file or
    // the page cannot be read. So that a page can be imported onto a page of its own size.
    bool GetSourcePageSize(const std::string& fileName, int page, float& width, float& height);

    // ---- Text and fonts (pdf/text/) ----
    // Members and fields of the text side. pdf/text/ owns this block. Texts from callers are
    // UTF-8; the text side turns them into WinAnsi bytes with ToWinAnsi and hands back remainders
    // in UTF-8 again. Lengths are in the user unit unless they say points.

    // Font selection. The bits 1 (bold) and 2 (italic) of the style choose the font, 4, 8 and 16
    // (underline, overline, strike-out) are drawn as lines. Encoding 1 declares Mac Roman.
    // Writes the font's object into the file when the document uses the font for the first time.
    void SetFont(const std::string& name, float size = 0, int style = 0, int encoding = 0);
    float GetFontSize() const { return fontSize; }
    void SetFontSize(float size) { fontSize = size; }
    // Spacing in points and scaling in percent; each writes its operator into the content.
    void SetCharSpacing(float value);
    void SetWordSpacing(float value);
    void SetTextHorizontalScaling(float value);
    void SetTextMode(int mode);

    // Measuring in the current font, size and spacing.
    float TextLength(const std::string& text) const;
    float TextHeight() const;

    // Drawing. y is the baseline; align 1 left, 2 right (ends at x), 4 centred on x.
    void DrawText(float x, float y, const std::string& text, int align = 1);
    // Along a circle, clockwise, the tops of the characters away from the centre; angles in
    // degrees from the positive x axis.
    void DrawCircularText(float x, float y, float radius, const std::string& text, float startAngle,
                          int align = 1);
    // At the current position; textStyle 1 superscript, 2 subscript, 3 on the baseline, each at
    // percentSize of the size; 0 as it is.
    void WriteText(const std::string& text, int textStyle = 0, float percentSize = 100);
    // At the current position; then to the left edge of the page, one line down.
    void WriteTextLn(const std::string& text);
    // Loads a TrueType font file for this document under an alias (empty: the font's own full
    // name without blanks), embedding the file when asked; encoding 1 declares Mac Roman.
    // Returns the name SetFont selects it by, or "" after recording why the font cannot be
    // used (a missing or damaged file: nothing is registered).
    std::string AddFont(const std::string& TTFFile, const std::string& FontAlias = {},
                        bool Embedded = true, int Encoding = 0);

    // Text boxes. Lengths in the user unit; a negative line spacing keeps the current one.
    void SetTextBoxStyle(float lineSpacing, float indentation, float paddingLeft, float paddingTop,
                         float paddingRight, float paddingBottom, int boxBorder = 0);
    // Wraps the text into the box (0 width or height: to the margin) and returns what did not
    // fit, "" when all of it did. options 1 draws no frame; any other value is the frame's
    // DrawRect style.
    std::string DrawTextBox(float x, float y, float width, float height, const std::string& text,
                            int align = 9, int options = 1, float radius = 0,
                            int border = SidesAndCornersAll);
    // Tagged text: "<name>...</name>" of a tag defined here is drawn in its style. An empty
    // name clears every tag; at most 255 tags.
    void SetTag(const std::string& name, const std::string& fontFamily, float size, int style,
                const std::string& color);
    std::string DrawTaggedBox(float x, float y, float width, float height, const std::string& text,
                              int align = 9, int options = 1, float radius = 0,
                              int border = SidesAndCornersAll);
    // Barcodes: kind 0 EAN-13, 1 Code 39 (full ASCII), 2 Interleaved 2 of 5, 3 POSTNET, 4 Code 128,
    // 5 EAN-8, with the left edge of the quiet zone at X and the top of the bars at y. zoom
    // (0.8 to 2) scales every length; height (0: the kind's default) holds bars and text;
    // addCheck adds the optional check character of Code 39 and Interleaved 2 of 5. Returns the
    // width with both quiet zones, 0 for an unknown kind or a text Code 128 cannot hold (then
    // nothing is drawn).
    float DrawBarCode(int BarCodeType, std::string Code, float X, float y, bool ShowCode = true,
                      float ZoomFactor = 1, float Height = 0, bool AddCheck = false);
    // ---- End of text and fonts ----

private:
    friend struct test::PdfWriterTestView;
    friend struct bench::PdfWriterBenchView;

    // The content being recorded, or null when drawing goes nowhere.
    ContentBuilder* ActiveContent();

    // Saving and restoring colours, line width, font, unit and position, for the tables and
    // the barcodes. PopStyle writes the saved colours and line width again and selects the
    // saved font, unless none was chosen.
    void PushStyle();
    void PopStyle();

    // Output primitives, shared with the text side.
    // Appends CR and the line to the active content (recorded object, pattern or page); drawing
    // with none of them open is dropped.
    void AppendContent(std::string_view line);
    static std::string EscapeString(std::string_view text);
    // A text value as a PDF literal string, parentheses included: WinAnsi bytes that PDF's own
    // text encoding would read otherwise go as UTF-16; encrypted with the key of the object
    // being written when protection is on.
    std::string EncodeTextString(std::string_view text);
    std::string FormatCoord(float value) const;
    static std::string FormatNumber(float value);
    static float Round3(float value);
    // UTF-8 text from a caller into the writer's WinAnsi bytes ("?" for what it lacks).
    static std::string ToWinAnsi(std::string_view utf8);

    // Records an error of a trapped member and goes on.
    void RecordError(const std::string& member, const std::string& detail, int number,
                     const std::string& description);
    static std::string BoolText(bool value) { return value ? "true" : "false"; }

    // Writes the last entries of a stream dictionary (the caller has written "<<" and its own
    // entries), the data and the stream framing. kind: 0 content, 1 image, 2 font.
    void WriteStream(std::string_view data, int encryptionObject = 0,
                     std::string_view givenFilters = {}, int length1 = 0, int kind = 0);
    int StartObj(int number = 0);
    void EndObj();
    void WriteLine(std::string_view line);
    void RaiseFeatureLevel(int level);
    std::string BuildXmpMetadata() const;
    void NoteLastRect(float x1, float y1, float x2, float y2);
    // The painting operator line of a PathStyle.
    static std::string_view PaintOperator(int style);

    // Writes an image object (and the palette object after it, for an indexed picture) named
    // "/" + name; returns its object number.
    int WriteImageObject(const RasterImage& image, const std::string& name);
    // Called by AbortDoc: the text state of a fresh document.
    void ResetTextState();
    // Called by every BeginPage.
    void ResetTextPageState();
    // Width of WinAnsi bytes in the font at a 1-based position of fontList, at a size in points.
    float StringWidth(std::string_view bytes, int fontPosition, float size) const;
    // The one renderer of a line of WinAnsi bytes in a slot of `width` from x (TextBoxAlign).
    void RenderText(float x, float y, float width, std::string_view bytes, float indent, int align,
                    bool newLine);
    // The steps of RenderText (PdfWriterTextDraw.cpp) on the line being drawn: its measure, its
    // place in the slot, the text object and the decoration lines.
    struct TextLine;
    void measureTextLine(TextLine& line, const FontRecord& font, int align);
    void placeTextLine(TextLine& line, float width, int horizontal) const;
    void writeTextObject(const TextLine& line, const std::string& X, const std::string& Y);
    void drawTextDecoration(const TextLine& line, const std::string& X, const std::string& Y);
    // Writes the object of the font just added to fontList and its resource entry; returns the
    // object number. A TrueType font gets its widths, the descriptor with these entries and,
    // when the file's bytes are given, the embedded font file.
    int WriteFonts(const std::string& resourceName, std::string_view fontFile = {},
                   const std::string& descriptor = {});
    // A name as PDF writes it: delimiters, blanks and bytes outside printable ASCII as #xx.
    static std::string EncodeName(std::string_view name);
    // A text inside a script's '...' or "..." literal.
    static std::string EscapeScriptString(std::string_view text);

    // "[3 2] 0 d" for a dash text at the scale in force.
    std::string dashOperator(const std::string& dash, float phase) const;

    // Text side (pdf/text/).
    // Selects the family, size and style in force again when the document has no such font yet
    // (Arial when no family was ever chosen): text always names a font the file has.
    void ensureFont();
    // The rectangle of a text box: 0 width or height reach to the margin; the text area lies
    // inside the padding. User units.
    struct TextBoxArea {
        float width = 0, textLeft = 0, textWidth = 0, textTop = 0, textHeight = 0, indent = 0;
    };
    TextBoxArea textBoxArea(float x, float y, float width, float height);
    // The steps of DrawTaggedBox (PdfWriterTagged.cpp) on the box being laid out: its text as
    // control pairs, the style stack and the lines recorded.
    struct TaggedLayout;
    // Applies the control pair at pos, if there is one, and tells whether there was.
    bool applyTagPair(TaggedLayout& box, size_t pos);
    // The lines of the text, and what did not fit.
    void layoutTaggedLines(TaggedLayout& box);
    void drawTaggedLines(TaggedLayout& box, float top, int align);
    // Line n from pos, which it leaves at the next line; a justified line gets justifySpace
    // after each blank.
    void drawTaggedLine(TaggedLayout& box, size_t n, size_t& pos, float baseline,
                        std::optional<float> justifySpace);
    // Barcodes: the sizes of one symbol in points, the drawers of each kind and the output of a
    // bar and of the text under the bars (points).
    struct BarGeometry {
        float zoom = 1, module = 0, text = 0, bars = 0;
    };
    BarGeometry barGeometry(float zoom, bool showCode, float height, float module,
                            float defaultHeight) const;
    void barRect(float x, float y, float width, float height);
    void barText(const BarGeometry& g, float x, float baseline, const std::string& text, int align);
    float DrawCode128(std::string& Code, float X, float y, bool ShowCode, float ZoomFactor,
                      float Height);
    float DrawCode39(std::string& Code, float X, float y, bool ShowCode, float ZoomFactor,
                     float Height, bool AddCheck);
    float DrawEan13(std::string& Code, float X, float y, bool ShowCode, float ZoomFactor,
                    float Height);
    float DrawEan8(std::string& Code, float X, float y, bool ShowCode, float ZoomFactor,
                   float Height);
    float drawEan(const std::string& Code, float X, float y, bool ShowCode, float ZoomFactor,
                  float Height, int length);
    float DrawInterleaved2of5(std::string& Code, float X, float y, bool ShowCode, float ZoomFactor,
                              float Height, bool AddCheck);
    float DrawPostnet(std::string& Code, float X, float y, bool ShowCode, float ZoomFactor);

    // Stream filters (PdfWriterStreams.cpp).
    static void EncodeRunLength(std::string& data);
    static void EncodeLzw(std::string& data, int level);
    static void EncodeAscii85(std::string& data);
    static void EncodeAsciiHex(std::string& data);
    // True when a stream of this kind is written as it is: no filter of its setting applies and
    // protection is off.
    bool streamIsPlain(int kind, std::string_view givenFilters) const;
    // Applies the filters of the kind's setting; returns the names for /Filter, the filter
    // applied last first.
    std::string filterStream(std::string& data, std::string_view givenFilters, int kind) const;

    // Security (PdfWriterSecurity.cpp).
    // The key of an object (0: the object being written).
    std::string ObjectKey(int objectNumber);
    // data XOR the RC4 keystream of key, from its start; the last key's schedule is kept.
    std::string Rc4(const std::string& key, std::string_view data);
    static std::string Md5Digest(std::string_view text);
    std::string makeFileIdentifier() const;

    // Document side.
    void startDocumentOutput(); // the header of a new file, after its sink is open
    void writePage();
    void writeStreamEntries(size_t length, std::string_view givenFilters, int length1);
    void writeResources(int number, bool withPatterns);
    // An empty pattern for each name painted with and never defined.
    void writeWantedPatterns();
    // The picture of a new image entry, or nullopt after recording why there is none.
    std::optional<RasterImage> readPicture(const std::string& fileName, const std::string& key,
                                           int frame, const std::string& maskColor);
    // Reads a file handed to `member` whole; false after recording why it cannot be read.
    bool readOutsideFile(const std::string& member, const std::string& path,
                         const std::string& detail, std::string& bytes);
    // EPS and AI files (ReadEps) and metafiles (PlayWmf), placed as DrawImage received them.
    void ReadEps(const std::string& fileName, float x, float y, float width, float height);
    void PlayWmf(const std::string& fileName, float x, float y, float width, float height);
    void placeVectorPicture(const std::string& fileName, float x, float y, float width,
                            float height, bool metafile);
    void resetDocumentInformation();
    void openTableCell(float width, float height);
    void noteTableCursor();
    std::string makeUpFileName() const;
    // The steps of EndDoc, in its order. Each writer of an object returns its number.
    struct CatalogEntries {
        int outlineRoot = 0, metadata = 0, dests = 0, names = 0, openAction = 0;
        std::array<int, 5> events{}; // will close, will save, did save, will print, did print
        std::string form, layerLine;
    };
    std::string finishPages(); // every page written; returns the page tree's kids
    int writeEncryptionDictionary();
    void writeDocumentScripts(CatalogEntries& entries);
    int writeMetadata();
    void writePageTree(const std::string& kids);
    int writeCatalog(const CatalogEntries& entries);
    std::string catalogHead(const CatalogEntries& entries) const;
    void writeDocumentActions(const CatalogEntries& entries);
    void writePageLayoutAndMode();
    void writeViewerPreferences();
    int writeInformation();
    void writeTrailerAndClose(int info, int catalog, int encryption);

    // Draws the objects placed automatically on the current page, the background ones
    // (foreground false) or the foreground ones, into the page's own content.
    void PlayAutoObjects(bool foreground);

    // Form fields (PdfWriterFields.cpp): the widgets of the open page's fields, written just
    // before the page object, whose number they refer to.
    void writeFields();
    // The steps of AddField: the field flags of its flags, the appearance characteristics (a
    // border style joining the dictionary), the entries of its kind and its default appearance.
    int fieldFlags(int flags);
    std::string fieldCharacteristics(int flags, std::string& dict) const;
    std::string fieldKindEntries(int kind, int f, int flags, const std::string& text,
                                 const std::string& value, FieldRecord& field);
    std::string fieldAppearance(int flags);
    // Writes what the form dictionary refers to; returns the catalog's /AcroForm entry.
    std::string writeForm();

    // Navigation (PdfWriterNavigation.cpp).
    void resetNavigation();
    // The view of a destination at (x, y) in points of the page; w and h in user units.
    std::string viewText(int view, float x, float y, float w, float h, float zoom) const;
    // The action entry of a bookmark, its action object written; "" for an unknown target.
    std::string actionEntry(const std::string& target);
    // Writes the outline dictionary and its entries; returns the dictionary's number.
    int WriteOutlines();
    // The steps of WriteOutlines: each entry's parent, children and siblings set from the levels
    // (returns the number of level-1 entries), and the dictionary of entry i when the outline
    // dictionary is object `base`.
    int linkOutlines();
    std::string outlineEntry(int i, int base, int topLevel);
    // Settles the destination's page against the pages begun; returns it.
    int destinationPage(NamedDestRecord& d) const;
    int writeNamedDests();
    // Writes the layer objects; returns the head of the catalog's /OCProperties line, up to the
    // document title of its /Order.
    std::string writeLayers();
    // Writes a script as a stream object; returns its number.
    int WriteJavaScript(const std::string& script);
    std::string layerScript(const std::string& switches);
    // Writes one annotation object from its dictionary text (without its closing) and notes its
    // reference for the open page. Texts are WinAnsi.
    void WriteAnnotation(std::string dict, const std::string& contents, const std::string& title,
                         const std::string& appearance, const std::string& target);
    void noteAnnotation(int number);
    // The "/C" entry of notes from the fill colour, "" when there is none.
    std::string annotationColor() const;
    // Writes an attachment annotation and the embedded file after it.
    void writeAttachment(std::string dict, const std::string& description, const std::string& path,
                         const std::string& bytes);

    // Reader side (pdf/reader/).
    // Copies every object of the source file that the texts refer to, and what those refer to,
    // into the output (each once per file) and rewrites the references to the copies' numbers.
    // Everything is read before anything is written.
    void CopyObjectTree(SourceFileEntry& source, const std::vector<std::string*>& texts);
    std::string Inflate(std::string_view data, size_t limit = Inflater::kDefaultLimit);
    // The steps of ImportPage. A page's form object is written on its first use only.
    struct ImportedContent {
        std::string data, filter, decodeParms;
    };
    void writeImportedPageForm(SourceFileEntry& source, int page, const std::string& fileName,
                               const std::string& formName);
    ImportedContent readImportedContent(SourceFileEntry& source, const std::string& pageText,
                                        int page, const std::string& fileName);
    std::string joinContentStreams(SourceFileEntry& source, const std::vector<int>& streams,
                                   int page, const std::string& fileName);
    int writePageForm(const PdfMediaBox& box, std::string resources, ImportedContent content);
    void drawImportedPage(const SourcePageEntry& entry, const std::string& formName, float x,
                          float y, float width, float height);
};

} // namespace vantrel
