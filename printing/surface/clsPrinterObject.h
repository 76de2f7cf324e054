#pragma once
// The drawing surface of one print job: one PDF document drawn in inches from the top-left
// corner of the page, y downwards, angles counter-clockwise in degrees, font sizes in points.
// It starts and ends the document, turns pages, and offers the small drawing operations the
// renderers share; the renderers also draw through pdf() directly.
//
// Failures: each operation traps its own. A surface that belongs to a print job (given the job's
// error list) adds them to that list, which the job shows at its end; a surface on its own (the
// template editors, a fence drawing) sends them to the central error routine, and boxText and
// drawText2 show the "Application Error" message, as the error convention has it.
#include "core/Variant.h"
#include "core/general.h"
#include "pdf/PdfWriter.h"
#include "symbols/SymbolFile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::symbols {
class HatchPatternFile;
struct HatchPattern;
} // namespace vantrel::symbols

namespace vantrel {

// Target units of c_prnUnits.
enum LengthUnitCode : int {
    UnitTwips = 1,
    UnitPoints = 2,
    UnitPixels = 3,
    UnitInches = 5,
    UnitMillimetres = 6,
    UnitCentimetres = 7,
};

class clsPrinterObject {
public:
    // `errors`: the print job's list, or null for a surface on its own.
    explicit clsPrinterObject(general::ErrorList* errors = nullptr);
    ~clsPrinterObject();
    clsPrinterObject(const clsPrinterObject&) = delete;
    clsPrinterObject& operator=(const clsPrinterObject&) = delete;

    // The document drawn into; made by initPDF (throws vb::Error 91 before).
    PdfWriter& pdf();
    bool hasDocument() const { return pdf_ != nullptr; }

    // Bookkeeping for callers only: nothing drawn depends on them.
    float leftMargin = 0, rightMargin = 0, topMargin = 0, bottomMargin = 0;
    void SetMargins(std::optional<float> left, std::optional<float> right = {},
                    std::optional<float> top = {}, std::optional<float> bottom = {});
    float getInsidePageHeight();
    float getInsidePageWidth();

    // The default size of drawText2, the job's log font size in points.
    float logFontSize = 6;

    // --- document life cycle ---------------------------------------------------------------
    // A new document on `path`: title "Vantrel Print", inches, zero margins with clipping, Arial
    // 10, line width 0.001 in. No paper size and no page yet: the caller sets both.
    void initPDF(const std::string& path);
    void nextPage();
    // Ends the last page, writes the hatch patterns the pages used and ends the file.
    void endDocument();

    // A writer for trial layouts: same set-up and metrics as a real document (inches, letter,
    // zero margins, the font, one page, line width 0.001 in), but its bytes go nowhere, so that
    // measuring leaves no file behind.
    static std::unique_ptr<PdfWriter> newScratchWriter(const std::string& fontName, float size,
                                                       int style);

    // --- conversions -------------------------------------------------------------------------
    // A length text ("0.15 in", "7 pt", a bare number of inches) in the target unit; "" and
    // nothing give 0, a target outside LengthUnitCode gives 0. An unknown unit word gives 0 and
    // the message "Unknown unit conversion", once per surface for each text.
    float c_prnUnits(const Variant& length, int target);
    // The paper code of a paper name, letter (8) for any name it does not know.
    static int getPDFPaperSize(const Variant& paperName);
    // A colour number (blue, green, red bytes from high to low) as six hexadecimal digits in
    // red-green-blue order: 255 gives "FF0000".
    static std::string CvtColorNum2Web(const Variant& color);
    // Six hexadecimal digits (padded on the left with "0" in place) as "&H" and the digits in
    // the order of a colour number.
    static std::string CvtColorWeb2Num(std::string& color);
    // The PDF writer's form of a colour number: "#" and CvtColorNum2Web.
    static std::string pdfColor(const Variant& color);
    static std::vector<float> ArrayVariant(const std::vector<double>& values);

    // --- drawing -----------------------------------------------------------------------------
    // A stroked line; the width (a length text) when given, and the line width is 0.005 in after.
    void DrawLine(float x1, float y1, float x2, float y2, const Variant& width = {});
    // An uncertain boundary: dashes with a question mark in each gap that leaves room for one.
    void drawQueriedLine(float x1, float y1, float x2, float y2);
    // The text wrapped and centred in the box, framed from y1 down to the foot of the text.
    void boxText(const std::string& text, float x1, float y1, float x2, float y2);

    // --- text fitting ------------------------------------------------------------------------
    // The text in the box (x1, y1)-(x2, y2), turned by `angle` about (x1, y1), at the largest
    // size in steps of 0.1 pt from `size` down at which all of it and every word fits; the face
    // and style only shape the trials, the page's own face and style draw it. A text that does
    // not fit whole even at the floor (smallestFontSize) is not drawn at all and is returned
    // whole; otherwise returns "" (the page shows all of it).
    std::string fitText(float x1, float y1, float x2, float y2, const std::string& text,
                        const std::string& fontName, float size, int style, int flags, float angle);
    // Lowers the writer's font size in steps of 0.1 pt from `size`, past the `reduction` steps
    // already taken, until every word of `text` (ended by blanks and line breaks) fits `width`,
    // or the smallest size is reached: a text box never breaks a word, so a longer one would run
    // past its box. Returns the steps taken in all.
    static int shrinkWordsToWidth(PdfWriter& writer, const std::string& text, float width,
                                  float size, int reduction = 0);
    // Whether every word of `text` is at most `width` long on the writer at its present size.
    static bool wordsFitWidth(PdfWriter& writer, const std::string& text, float width);
    // A box of a trial layout at (x, y) of the scratch writer. `lineInBox`: a box lower than one
    // line does not hold it (the writer sets a box's first line whatever its height);
    // `wholeWords`: no word may run past the box's width.
    struct FitBox {
        float x = 0, y = 0, width = 0, height = 0;
        int flags = 0;
        bool lineInBox = false, wholeWords = false;
    };
    struct FittedSize {
        float size = 0;
        bool whole = true; // false: even at the floor the text does not fit the box
    };
    // The one trial loop of every text sized to its box: the largest size in steps of 0.1 pt
    // from `size` down to smallestFontSize at which all of `text` fits, laid out on `scratch`
    // (its face and style set, any size). A size asked for below the floor is kept.
    FittedSize fitSize(PdfWriter& scratch, const FitBox& box, const std::string& text, float size);
    struct Text2 {
        std::optional<float> x, y;
        std::string fontName = "arial";
        std::optional<float> size; // logFontSize when not given
        bool bold = false;
        float angle = 0;
        std::optional<float> width;
        int justifyH = 0; // 0 left, 1 centre, 2 right
        int justifyV = 0; // 0 top, 1 middle, 2 bottom
        bool oneLine = false;
        std::optional<float> height;
    };
    // One text set in a box at (x, y) and shrunk to fit; returns y, 0 for an empty text.
    float drawText2(const std::string& text, const Text2& options);

    // The size of a queried line's question marks against the page's font (drawQueriedLine).
    static constexpr float queriedMarkScale = 0.75f;

    // The floor of printed text: no text is shrunk below it, as a smaller word cannot be read.
    // A text that does not fit its place even at this size is named at the end of the job
    // rather than drawn smaller.
    static constexpr float smallestFontSize = 4.0f;

    // --- symbols and patterns (Hatching.cpp, Stencils.cpp) ----------------------------------
    // Names of the hatch patterns used on the pages; index 0 holds an empty entry. A name is
    // held once, as the writer keys patterns (letter case and blanks around it not counting).
    std::vector<std::string> stencilNames;
    // Every layer, patterns included, in black (the job's black and white choice).
    bool blackAndWhite = false;
    // The largest tile a pattern is drawn with, 0 for none: a legend's swatch smaller than a
    // pattern's tile shows the whole tile made smaller rather than a corner of it. A pattern of
    // that limit is one pattern of its own, named with the limit after "~L".
    float patternTileLimit = 0;
    // Draws the symbol of `id` from the material file (the sampler file when `sampler`) into
    // the rectangle, any two opposite corners. 16777215 keeps each layer's own colour, any other
    // colour number paints every layer. `lastChance` and `isKey` are passed on only; `partCall`
    // and `retry` are false for a call from outside. True when the id names a symbol or is
    // "none". The files are read once per document.
    bool hatchLayer(float x1, float y1, float x2, float y2, const std::string& id, int lastChance,
                    int isKey, bool sampler, long color = 16777215, bool partCall = false,
                    bool retry = false);
    // One layer by its code (symbols/HatchType.h) into the rectangle; `color` a colour number or
    // a colour text; `pattern` the pattern that code 512 fills with.
    void hatch(double x1, double y1, double x2, double y2, long code, const Variant& color,
               const std::string& pattern);
    // A pattern name as the page and the pattern dictionary name it: a name of the pattern
    // file's own letters stays as it is; a blank, a delimiter or "~" becomes "~" and two hex
    // digits, so that any type text makes a valid PDF name and no two names meet.
    static std::string stencilName(std::string_view name);
    // The end of a stencil name that draws its pattern's tile at most `limit` inches wide.
    static std::string tileLimitSuffix(float limit);
    // Whether the symbol file holds an entry of that id (letter case not counting).
    bool isSymbolDefined(const std::string& id, bool sampler);

    // --- marks (Marks.cpp) ---------------------------------------------------------------------
    // The groundwater mark: a triangle on its tip at the level y, the level line, the label on
    // the outer side and two shorter lines below; mirrored to the left of x when `leftSide`.
    // `unused` is read by nothing.
    void drawwater(float x, float y, const std::string& label, bool leftSide, bool filled,
                   float unused, bool lineFromX, float offset, float size);
    // A leader from (x1, y1) to a filled arrow head of length `size` whose tip is (x2, y2),
    // pointing left.
    void drawpointer(float x1, float y1, float x2, float y2, float size);
    // A curly bracket at x from top to bottom, its point to the right at the middle.
    void drawbracket(float x, float top, float bottom);
    // A short run to the right and, when `withHead` is the Boolean true, a drop with a V head.
    void drawarrow(float x, float y, const Variant& withHead);

    // A tagged text box on the page (border 1: no frame), counted with the layouts; returns the
    // text that did not fit.
    std::string drawTaggedBox(float x, float y, float width, float height, const std::string& text,
                              int flags);

    // A text box laid out on `writer` (the page's or a scratch writer) without a frame, counted
    // with the layouts; returns the text that did not fit.
    std::string drawBox(PdfWriter& writer, float x, float y, float width, float height,
                        const std::string& text, int flags);

    // Text boxes laid out so far, trials included.
    std::int64_t textBoxLayouts() const { return layouts_; }

    // The runner for a trapped operation of this surface.
    general::ErrorSteps steps(std::string_view operation, bool messageBox = false);
    // The print job's error list, or null for a surface on its own.
    general::ErrorList* errorList() const { return errors_; }

private:
    void readStencils(const std::string& patternFile);
    // One pattern of the file as the tiling pattern `name`, its tile at most `tileLimit` wide
    // (0: as the file has it).
    void writeStencil(const symbols::HatchPatternFile& file, const symbols::HatchPattern& pattern,
                      const std::string& name, float tileLimit);

    // The symbol files as they were when the document first looked at them.
    std::shared_ptr<const std::vector<symbols::SymbolEntry>> symbolEntries(bool sampler);
    std::shared_ptr<const std::vector<symbols::SymbolEntry>> materials_, samplers_;

    std::unique_ptr<PdfWriter> pdf_;
    general::ErrorList* errors_ = nullptr;
    std::set<std::string> unknownUnits_;
    std::int64_t layouts_ = 0;
};

} // namespace vantrel
