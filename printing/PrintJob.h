#pragma once
// The state of one print job: what the caller hands over about the log (the print context), the
// unit words and factors in force, the sheet ranges and flags the driver works out, and the
// failures gathered on the way. The driver owns one PrintJob per call and passes it to every
// renderer; nothing of it lives in globals, so two jobs never see each other's sheets.
#include "core/general.h"
#include "core/modVantrel.h"
#include "platform/xml/XmlDocument.h"
#include "printing/LogRows.h"
#include "printing/columns/clsColumn.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel {

class PdfWriter;
class TemplateFile;

// The unit words and factors of the job: those of the printed log's own unit choices (its
// Dataset's Units), or the program's unit state when the log names none.
struct PrintUnits : modVantrel::UnitState {
    static PrintUnits current();
    // The words and factors of an input and an output system ("ft/in", "m/cm").
    static PrintUnits forSystems(std::string_view input, std::string_view output);
    // Those of the log's Units element; nothing when it has none.
    static std::optional<PrintUnits> ofDataset(const xml::Element& dataset);
    // Output in meters: the sheets show the metric titles. Output words not set yet (no log
    // has chosen its units) count as feet, the program's default.
    bool metricOutput() const {
        return !outUnitLengthAbbrev.empty() && outUnitLengthAbbrev != "ft";
    }
    bool metricInput() const { return !unitLengthAbbrev.empty() && unitLengthAbbrev != "ft"; }
};

// What the driver needs of the document window, filled by the caller, so that printing needs no
// window and a log printed from the file on disk (print all) is printed from its own values.
struct PrintContext {
    xml::Element dataset; // the printed log's Dataset
    // Header field texts by field index as the window shows them; a field not given is read
    // from the dataset's Header.
    std::map<int, std::string> headerTexts;
    // The "Auto." box beside the total depth; not given: the dataset's HeaderChecks/Depth Auto.
    std::optional<bool> autoDepth;
    // The rows of the well's backfill grid (top, bottom, backfill), as the window holds them.
    std::vector<std::vector<std::string>> backfillRows;
    // The size in pixels (width, height) of a picture file, nothing when it cannot be read:
    // the logo's proportions.
    std::function<std::optional<std::pair<double, double>>(const std::string& path)> pictureSize;
    // The name of the template chosen in the template tree (footers print it).
    std::string templateName;
    // The caption of the printed log's window, its file path (footers print it).
    std::string documentCaption;
    // The folder of the printed log's document file, empty for a log never saved: a picture or
    // logo named without a folder, or with a relative one, is looked for there first.
    std::filesystem::path documentFolder;
    // The log's unit words and factors; not given: those of the dataset's Units, or the
    // program's when it names none.
    std::optional<PrintUnits> units;
    // Opens the finished file when the job asks for it; a shell result (above 32 is success).
    // Not given: the system's program for PDF files.
    std::function<int(const std::string& path)> openFile;
    // The output is a part that the caller joins into its own file and then deletes: it is not
    // synced to disk, as the joined file is.
    bool partOutput = false;
    // Shows the "Printing Log" splash message while the job runs (off for runs without a user).
    bool splash = true;

    std::string headerText(int index) const;
    // The size of a picture file through pictureSize, or read from the file's header when that
    // is not given (JPEG, BMP, GIF, TGA); nothing when it cannot be read.
    std::optional<std::pair<double, double>> measurePicture(const std::string& path) const;
    // Where a picture named by the log or the template lies (folders::findPicture: beside the
    // document, then in the folders `alsoIn`, then in the program folder).
    std::optional<std::filesystem::path>
    findPicture(const std::string& name,
                const std::vector<std::filesystem::path>& alsoIn = {}) const;
    // A picture found, checked and measured for the writer: of a kind it places, no larger than
    // it reads, read whole as the writer will read it, its size in pixels from its header.
    struct Picture {
        std::filesystem::path file;
        double width = 0, height = 0;
    };
    // Why the named picture cannot be placed, in words for the user ("is not found beside the
    // document ..."), and the empty text with `picture` filled when it can. Each file is checked
    // and measured once in the job, however many sheets place it.
    std::string checkPicture(const std::string& name,
                             const std::vector<std::filesystem::path>& alsoIn,
                             Picture& picture) const;
    // What checkPicture found of each file in this job.
    struct PictureCheck {
        std::string why;
        double width = 0, height = 0;
    };
    mutable std::map<std::string, PictureCheck> pictureChecks;
    bool autoDepthChecked() const;
};

// A row's value as the renderers read it: a number, or a text that is one number; nothing for
// any other text (such as "14 ft"), which leaves its row out of the print.
std::optional<double> printedNumber(const Variant& value);

struct PrintJob {
    PrintContext context;
    PrintUnits units;
    // The rows of the log, each kind read once in the job (LogRows.h).
    LogRows rows;

    float logFontSize = 6; // points; the template and the log set it per sheet
    bool blackAndWhite = false;
    bool blankLog = false;

    // Depth at the top of each sheet by sheet number (0 the key page, 1 the first log sheet);
    // entry s + 1 is the bottom of sheet s. Output depth units.
    std::vector<int> sheetDepths = std::vector<int>(11, 0);
    int firstSheetRange = 0, nextSheetRange = 0, numSheets = 0;
    int totalDepthField = 16, surfaceElevationField = 17;

    bool undefinedSamplerFound = false;
    std::string undefinedSamplerMessage = "There were undefined sampler types:";
    // What the sample columns have told once in this job: the undefined types (lower case) and
    // the samples (by position) without a length, so that no notice repeats on every sheet.
    std::set<std::string> undefinedSamplerTypes;
    std::set<size_t> zeroLengthSamples;

    // Page y (inches) of the top of the depth columns of the sheet being drawn and their
    // length; columnTopY and columnBottomY as the renderers of the column contents read them.
    float columnTop = 0, columnLength = 0;
    float columnTopY = 0, columnBottomY = 0;

    std::string keyTitle, keyFigureNumber;

    // The pictures placed on the sheet being drawn: the kind of their column and the page y
    // of their top and bottom, so that a text of that column is set below a picture rather
    // than over it.
    struct PlacedPicture {
        int columnType = 0;
        float top = 0, bottom = 0;
    };
    std::vector<PlacedPicture> pictures;

    // Every failure of the job; shown at its end, one message per failing step.
    general::ErrorList errors;
    // What of the log's entries could not be printed, one line each naming the log, the row or
    // column and the value: a row left out for a value that is no number, a text that does not
    // fit its place. Shown together in one message at the end of the job.
    std::vector<std::string> leftOut;
    // The message that tells leftOut at the end of the job ("Some entries of the log could not
    // be printed:" and its lines); empty when nothing was left out.
    std::string leftOutText() const;
    // What layerTextShown keeps, by layer row and column.
    struct UnprintedText {
        std::string place, rest;
    };
    std::map<std::pair<size_t, size_t>, UnprintedText> unprintedLayerTexts;
    // Adds a line to leftOut, "<log>: " before it; a line already there is not added again.
    void leaveOut(const std::string& what);
    // Names the text at `place` of which `rest` did not fit, "<place>: "<rest>" does not fit and
    // is not printed"; nothing when all of it fitted.
    void textCut(const std::string& place, const std::string& rest);
    // The same for a text of the column at the depth (output units), the column and the depth
    // naming its place on the sheet.
    void textCut(const clsColumn& column, float depth, const std::string& rest);
    // The picture or logo (`what`) of that name ready to place; nothing when it cannot be, and
    // then a line of leftOut names it and why (PrintContext::checkPicture).
    std::optional<PrintContext::Picture>
    placeablePicture(const std::string& what, const std::string& name,
                     const std::vector<std::filesystem::path>& alsoIn = {});
    // That place: the column's title (or its kind) and the depth with its unit.
    std::string placeOf(const clsColumn& column, float depth) const;

    // A layer's texts that a sheet printed only in part, by the layer's row and the column, kept
    // while the layer goes on onto the next sheet, which prints them again: only what none of
    // its sheets printed is named. `rest` is what this sheet left out ("" all of it printed).
    void layerTextShown(size_t layer, size_t column, const std::string& place,
                        const std::string& rest);
    // Names what is left of the layers' texts, except those of the layers that go on.
    void nameUnprintedLayerTexts(const std::function<bool(size_t layer)>& goesOn);
    // The printed log's name (its Dataset's Label), or "The log" when it has none.
    std::string logName() const;

    // --- the sheet being drawn (the driver keeps these; the renderers read them) -------------
    const TemplateFile* templ = nullptr;
    PdfWriter* scratch = nullptr;     // trial layouts of header fields; writes no file
    std::optional<double> blankDepth; // the depth of a blank form; nothing for the log itself
    float logOffset = 0;              // output depth units
    int sheet = 0;                    // 0 the key page, 1 the first log sheet, ...
    int lastSheet = 0;
    xml::Element page;                                   // "key", "firstpage" or "remainingpages"
    float horizontalScale = 1, verticalScale = 1;        // output paper over design paper
    float defaultColumnTop = 1, defaultColumnLength = 6; // sectiondefaults/log, inches
    std::vector<clsColumn> columns;                      // the sheet's printed columns
    // The page's log section (inches of the output page) and the offset of the first column
    // from its left edge; kept from the previous sheet when a page draws no log section.
    float logLeft = 0, logRight = 0, logTop = 0, columnOffset = 0;
    float frameLineWidth = 0.005f; // inches

    // The depth at the top and at the bottom of a log sheet (sheetDepths of it and the next).
    float sheetTopDepth(int sheet) const;
    float sheetBottomDepth(int sheet) const;
    // The page y of a depth of the sheet (columnTopY .. columnBottomY).
    float depthToY(float depth, int sheet) const;
};

} // namespace vantrel
