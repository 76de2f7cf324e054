/*
 * Answers the questions the sheet renderers ask during one print job: header texts, pictures and
 * their sizes, units, and the page position of a depth. Values handed over by the caller win, and
 * the log's dataset fills in what was not given. What cannot be printed does not stop the job; it
 * becomes a line in leftOut, which leftOutText joins into one message. Texts of layers that run
 * over several sheets wait in unprintedLayerTexts until nameUnprintedLayerTexts turns them into
 * such lines. The depth functions read sheetDepths, logOffset and the column's top and bottom, so
 * those must be set before a sheet is drawn.
 */
#include "printing/PrintJob.h"

#include "core/Folders.h"
#include "core/Strings.h"
#include "core/Vb.h"
#include "core/modVantrel.h"
#include "core/modXML.h"
#include "pdf/InputFile.h"
#include "pdf/image/PictureSize.h"
#include "pdf/image/RasterReader.h"
#include "pdf/text/TextBoxLayout.h"
#include "printing/SheetRanges.h"
#include "printing/modPrintLogs.h"

#include <algorithm>
#include <filesystem>
#include <tuple>

namespace vantrel {

std::string PrintContext::headerText(int index) const {
    // An entry given with an empty text still counts as given, so the dataset is not asked for
    // that field.
    if (auto it = headerTexts.find(index); it != headerTexts.end())
        return it->second;
    return modXML::getHeaderValue(dataset, index, "");
}

// deepestOfLog relies on this: true skips the typed total depth and counts the enabled well pipes
// instead.
bool PrintContext::autoDepthChecked() const {
    if (autoDepth)
        return *autoDepth;
    // The document writer always writes the box's state; a log without it counts as ticked,
    // which leaves the typed total depth out, as a new window does.
    xml::Element checks = dataset ? dataset.firstChild("HeaderChecks") : xml::Element();
    xml::Element depth = checks ? checks.firstChild("Depth") : xml::Element();
    if (!depth || !depth.hasAttribute("Auto"))
        return true;
    // Any number other than 0 counts as ticked, so "1" and "-1" both give true and "0" gives
    // false.
    return vb::val(depth.attribute("Auto")) != 0;
}

std::optional<std::pair<double, double>>
PrintContext::measurePicture(const std::string& path) const {
    // The member pictureSize hides the free function of the same name here, which is why the call
    // below is qualified with the namespace.
    if (pictureSize)
        return pictureSize(path);
    // The header alone: a file named as a picture may be of any size.
    const auto size = vantrel::pictureSize(path);
    if (!size)
        return std::nullopt;
    return std::make_pair(static_cast<double>(size->first), static_cast<double>(size->second));
}

std::optional<std::filesystem::path>
PrintContext::findPicture(const std::string& name,
                          const std::vector<std::filesystem::path>& alsoIn) const {
    return folders::findPicture(name, documentFolder, alsoIn);
}

namespace {

std::string notFound(const std::filesystem::path& documentFolder,
                     const std::vector<std::filesystem::path>& alsoIn) {
    std::string where;
    // The separator goes before each folder but the first, so folders A and B read "A, B".
    for (const auto& folder : folders::pictureFolders(documentFolder, alsoIn))
        where += (where.empty() ? "" : ", ") + folder.string();
    return documentFolder.empty()
               ? "is not found (the document is not saved yet; looked for in " + where + ")"
               : "is not found beside the document (looked for in " + where + ")";
}

} // namespace

// The cheap checks (place, extension, file size) run on every call and come before the costly
// reading, whose result is kept. `picture` is written only on success, so a caller must test the
// returned text before using it.
std::string PrintContext::checkPicture(const std::string& name,
                                       const std::vector<std::filesystem::path>& alsoIn,
                                       Picture& picture) const {
    const std::optional<std::filesystem::path> file = findPicture(name, alsoIn);
    if (!file)
        return notFound(documentFolder, alsoIn);
    const std::string ext = Strings::upper(file->extension().string());
    if (!isRasterExtension(ext))
        return "is not a picture the program can place (it places JPEG, BMP, GIF and TGA files)";
    // With an error code, file_size reports a failure through ec instead of throwing, so a file
    // that vanishes meanwhile does not break off the job.
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(*file, ec);
    if (ec || bytes > kMaxInputFileSize)
        return "is too large to place (" + std::to_string(bytes / (1024 * 1024)) +
               " MB; pictures up to " + std::to_string(kMaxInputFileSize / (1024 * 1024)) +
               " MB are placed)";
    // The key is the path found, not the name asked for, so two names leading to the same path
    // share one entry. Failures are kept too: a bad picture gives the same reason on each sheet
    // without being read again.
    auto [check, unchecked] = pictureChecks.try_emplace(file->string());
    if (unchecked) {
        // A test's measure stands for the file; otherwise the writer's reader reads it whole,
        // as the writer will, and a picture it cannot read is named rather than embedded.
        if (!pictureSize)
            check->second.why = rasterFileProblem(file->string());
        // A file that already failed the reading is not measured, which keeps its first reason.
        if (check->second.why.empty()) {
            const auto size = measurePicture(file->string());
            if (!size || size->first <= 0 || size->second <= 0)
                check->second.why =
                    "is not a picture the program can place: its size cannot be read";
            else
                std::tie(check->second.width, check->second.height) = *size;
        }
    }
    if (!check->second.why.empty())
        return check->second.why;
    picture = {*file, check->second.width, check->second.height};
    return {};
}

PrintUnits PrintUnits::current() {
    // PrintUnits adds no fields of its own, so the braces fill its base part with a copy of the
    // program's state.
    return {modVantrel::currentUnitState()};
}

PrintUnits PrintUnits::forSystems(std::string_view input, std::string_view output) {
    return {modVantrel::unitSystemsState(input, output)};
}

std::optional<PrintUnits> PrintUnits::ofDataset(const xml::Element& dataset) {
    const xml::Element units = dataset ? dataset.firstChild("Units") : xml::Element();
    if (!units)
        return std::nullopt;
    // The document reader's defaults for a choice the element leaves out.
    const auto choice = [&](const char* name) {
        // Each choice falls back by itself: Units with Input "m/cm" and no Output gives metric
        // input and English output.
        return units.hasAttribute(name) ? units.attribute(name)
                                        : std::string(modVantrel::unitsEnglish);
    };
    return forSystems(choice("Input"), choice("Output"));
}

std::optional<double> printedNumber(const Variant& value) {
    if (value.isNumber())
        return value.number();
    const std::string text = value.toString();
    // The test comes before the conversion, so cdbl is given only text that isNumeric accepts.
    if (!vb::isNumeric(text))
        return std::nullopt;
    return vb::cdbl(text);
}

std::string PrintJob::leftOutText() const {
    if (leftOut.empty())
        return {};
    std::string text = std::string(modPrintLogs::leftOutMessage) + "\n";
    for (const std::string& line : leftOut)
        text += line + "\n";
    return text + "Please check and correct if necessary.";
}

void PrintJob::leaveOut(const std::string& what) {
    const std::string line = logName() + ": " + what;
    // A search through the list, rather than a set, keeps the lines in the order in which they
    // were first reported.
    if (std::find(leftOut.begin(), leftOut.end(), line) == leftOut.end())
        leftOut.push_back(line);
}

namespace {

// What the writer hands back of a text box as a reader sees it: without the mark that begins a
// paragraph's rest, its line breaks as blanks.
std::string readableRest(const std::string& rest) {
    std::string out;
    for (size_t k = 0; k < rest.size(); ++k) {
        const char c = rest[k];
        if (c == TextBoxLayout::kContinued)
            continue;
        // Only the line feed of a CR LF pair yields a blank, so "a\r\nb" becomes "a b" with one
        // blank; a lone carriage return becomes a blank itself.
        if (c == '\r' && k + 1 < rest.size() && rest[k + 1] == '\n')
            continue;
        out.push_back(c == '\r' || c == '\n' || c == '\t' ? ' ' : c);
    }
    // A rest made only of breaks and blanks ends up empty, which the callers take as a text that
    // fitted.
    return Strings::trim(out);
}

} // namespace

void PrintJob::textCut(const std::string& place, const std::string& rest) {
    const std::string cut = readableRest(rest);
    if (!cut.empty())
        leaveOut(place + ": \"" + cut + "\" does not fit and is not printed");
}

std::string PrintJob::placeOf(const clsColumn& column, float depth) const {
    // The title depends on the output system, matching the unit printed after the depth.
    std::string name = Strings::trim(column.title(units.metricOutput()));
    if (name.empty())
        name = modVantrel::columnKindCaption(column.columnType);
    return name + " at " + vb::formatGeneral(vb::roundHalfEven(depth, 2)) + " " +
           units.outUnitLengthAbbrev;
}

void PrintJob::textCut(const clsColumn& column, float depth, const std::string& rest) {
    // Tested first so that the place is not worked out for a text that fitted; the raw rest is
    // passed on, as the other textCut cleans it itself.
    if (!readableRest(rest).empty())
        textCut(placeOf(column, depth), rest);
}

// Each sheet prints the text from its start, so the shortest rest is what none of them printed.
void PrintJob::layerTextShown(size_t layer, size_t column, const std::string& place,
                              const std::string& rest) {
    const std::string left = readableRest(rest);
    // try_emplace leaves an existing entry alone, so the place named stays that of the first sheet
    // that showed the text.
    const auto [known, added] =
        unprintedLayerTexts.try_emplace({layer, column}, UnprintedText{place, left});
    // If one sheet leaves 40 characters and the next 10, the 10 are kept. An empty rest is shorter
    // than any other, so one complete printing settles the text and textCut then adds no line.
    if (!added && left.size() < known->second.rest.size())
        known->second.rest = left;
}

void PrintJob::nameUnprintedLayerTexts(const std::function<bool(size_t layer)>& goesOn) {
    for (auto it = unprintedLayerTexts.begin(); it != unprintedLayerTexts.end();) {
        // An empty goesOn holds nothing back: every text is named and the map ends up empty, as is
        // needed after the last sheet.
        if (goesOn && goesOn(it->first.first)) {
            ++it;
            continue;
        }
        textCut(it->second.place, it->second.rest);
        // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
        it = unprintedLayerTexts.erase(it);
    }
}

std::optional<PrintContext::Picture>
PrintJob::placeablePicture(const std::string& what, const std::string& name,
                           const std::vector<std::filesystem::path>& alsoIn) {
    PrintContext::Picture picture;
    const std::string why = context.checkPicture(name, alsoIn, picture);
    if (why.empty())
        return picture;
    // A picture missing on five sheets still gives one line, because leaveOut drops repeats.
    leaveOut(what + " \"" + Strings::trim(name) + "\" " + why);
    return std::nullopt;
}

std::string PrintJob::logName() const {
    // A label of blanks only counts as no label.
    const std::string label =
        context.dataset ? Strings::trim(context.dataset.attribute("Label")) : std::string();
    return label.empty() ? std::string("The log") : label;
}

float PrintJob::sheetTopDepth(int sheet) const {
    // The first sheet begins exactly the log offset above depth 0 (the whole sheetDepths entry
    // would put a fractional offset up to half a unit off what the layers and samples use).
    if (sheet == 1)
        return -logOffset;
    // The negative case is tested before the cast, which would turn it into a huge index. A sheet
    // beyond the table gives depth 0.
    if (sheet < 0 || static_cast<size_t>(sheet) >= sheetDepths.size())
        return 0;
    return static_cast<float>(sheetDepths[static_cast<size_t>(sheet)]);
}

float PrintJob::sheetBottomDepth(int sheet) const {
    // The bottom of a sheet is the top of the next, so neighbouring sheets meet without gap or
    // overlap; the key page (0) ends at -logOffset.
    return sheetTopDepth(sheet + 1);
}

float PrintJob::depthToY(float depth, int sheet) const {
    // A linear mapping: on a sheet from 30 to 65 with the column from y 1 to y 8, depth 47.5 lies
    // halfway and gives 4.5. Depths outside the sheet are not clamped and land beyond the column.
    return modPrintLogs::mapRange(depth, sheetTopDepth(sheet), sheetBottomDepth(sheet), columnTopY,
                                  columnBottomY);
}

} // namespace vantrel
