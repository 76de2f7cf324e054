#include "printing/PrintJob.h"

#include "core/Folders.h"
#include "core/Strings.h"
#include "core/Vb.h"
#include "core/modVantrel.h"
#include "core/modXML.h"
#include "pdf/InputFile.h"
#include "pdf/image/PictureSize.h"
#include "pdf/image/RasterReader.h"
#include "printing/SheetRanges.h"

#include <algorithm>
#include <filesystem>

namespace vantrel {

std::string PrintContext::headerText(int index) const {
    if (auto it = headerTexts.find(index); it != headerTexts.end())
        return it->second;
    return modXML::getHeaderValue(dataset, index, "");
}

bool PrintContext::autoDepthChecked() const {
    if (autoDepth)
        return *autoDepth;
    // The document writer always writes the box's state; a log without it counts as ticked,
    // which leaves the typed total depth out, as a new window does.
    xml::Element checks = dataset ? dataset.firstChild("HeaderChecks") : xml::Element();
    xml::Element depth = checks ? checks.firstChild("Depth") : xml::Element();
    if (!depth || !depth.hasAttribute("Auto"))
        return true;
    return vb::val(depth.attribute("Auto")) != 0;
}

std::optional<std::pair<double, double>>
PrintContext::measurePicture(const std::string& path) const {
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
    namespace fs = std::filesystem;
    const std::string trimmed = Strings::trim(name);
    if (trimmed.empty())
        return std::nullopt;
    const fs::path given(trimmed);
    std::vector<fs::path> candidates;
    if (given.is_absolute()) {
        candidates.push_back(given);
    } else {
        if (!documentFolder.empty())
            candidates.push_back(documentFolder / given);
        for (const fs::path& folder : alsoIn)
            candidates.push_back(folder / given);
        candidates.push_back(folders::programFolder() / given);
    }
    std::error_code ec;
    for (const fs::path& candidate : candidates)
        if (fs::is_regular_file(candidate, ec))
            return candidate;
    return std::nullopt;
}

PrintContext::Picture
PrintContext::placeablePicture(const std::string& what, const std::string& name,
                               const std::vector<std::filesystem::path>& alsoIn) const {
    const std::string named = what + " " + Strings::trim(name);
    const std::optional<std::filesystem::path> file = findPicture(name, alsoIn);
    if (!file) {
        std::string where = documentFolder.empty() ? "" : documentFolder.string() + ", ";
        for (const auto& folder : alsoIn)
            where += folder.string() + ", ";
        where += folders::programFolder().string();
        throw vb::Error(53, "The " + named + " was not found" +
                                (std::filesystem::path(Strings::trim(name)).is_absolute()
                                     ? std::string()
                                     : " (looked for in " + where + ")"));
    }
    const std::string ext = Strings::upper(file->extension().string());
    if (!isRasterExtension(ext))
        throw vb::Error(481, "The " + named +
                                 " is not a picture of a kind that can be printed (JPEG, BMP, "
                                 "GIF or TGA)");
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(*file, ec);
    if (ec || bytes > kMaxInputFileSize)
        throw vb::Error(481, "The " + named + " is too large to print (" +
                                 std::to_string(bytes / (1024 * 1024)) + " MB; pictures up to " +
                                 std::to_string(kMaxInputFileSize / (1024 * 1024)) +
                                 " MB are printed)");
    const auto size = measurePicture(file->string());
    if (!size || size->first <= 0 || size->second <= 0)
        throw vb::Error(481, "The " + named + " cannot be read as a picture");
    // The writer reads the whole picture when it places it, and a picture it cannot read would
    // mark the whole file as failed: it is read the same way first, once per job.
    auto [check, unchecked] = pictureChecks.try_emplace(file->string());
    if (unchecked && !pictureSize) {
        std::string bytes;
        const InputFileStatus read = readInputFile(file->string(), bytes);
        if (read != InputFileStatus::Ok) {
            check->second = "cannot be read";
        } else {
            try {
                (void)readRaster(ext, bytes);
            } catch (const std::exception& error) {
                check->second = std::string("cannot be read as a picture (") + error.what() + ")";
            }
        }
    }
    if (!check->second.empty())
        throw vb::Error(481, "The " + named + " " + check->second);
    return {*file, size->first, size->second};
}

PrintUnits PrintUnits::current() {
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
        return units.hasAttribute(name) ? units.attribute(name)
                                        : std::string(modVantrel::unitsEnglish);
    };
    return forSystems(choice("Input"), choice("Output"));
}

std::optional<double> printedNumber(const Variant& value) {
    if (value.isNumber())
        return value.number();
    const std::string text = value.toString();
    if (!vb::isNumeric(text))
        return std::nullopt;
    return vb::cdbl(text);
}

void PrintJob::leaveOut(const std::string& what) {
    const std::string line = logName() + ": " + what;
    if (std::find(leftOut.begin(), leftOut.end(), line) == leftOut.end())
        leftOut.push_back(line);
}

void PrintJob::textCut(const std::string& place, const std::string& rest) {
    const std::string cut = Strings::trim(rest);
    if (!cut.empty())
        leaveOut(place + ": \"" + cut + "\" does not fit and is not printed");
}

void PrintJob::textCut(const clsColumn& column, float depth, const std::string& rest) {
    if (Strings::trim(rest).empty())
        return;
    std::string name = Strings::trim(column.title(units.metricOutput()));
    if (name.empty())
        name = modVantrel::columnKindCaption(column.columnType);
    textCut(name + " at " + vb::formatGeneral(vb::roundHalfEven(depth, 2)) + " " +
                units.outUnitLengthAbbrev,
            rest);
}

std::string PrintJob::logName() const {
    const std::string label =
        context.dataset ? Strings::trim(context.dataset.attribute("Label")) : std::string();
    return label.empty() ? std::string("The log") : label;
}

float PrintJob::sheetTopDepth(int sheet) const {
    // The first sheet begins exactly the log offset above depth 0 (the whole sheetDepths entry
    // would put a fractional offset up to half a unit off what the layers and samples use).
    if (sheet == 1)
        return -logOffset;
    if (sheet < 0 || static_cast<size_t>(sheet) >= sheetDepths.size())
        return 0;
    return static_cast<float>(sheetDepths[static_cast<size_t>(sheet)]);
}

float PrintJob::sheetBottomDepth(int sheet) const {
    return sheetTopDepth(sheet + 1);
}

float PrintJob::depthToY(float depth, int sheet) const {
    return modPrintLogs::mapRange(depth, sheetTopDepth(sheet), sheetBottomDepth(sheet), columnTopY,
                                  columnBottomY);
}

} // namespace vantrel
