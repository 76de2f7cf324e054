#include "printing/PrintJob.h"

#include "core/Strings.h"
#include "core/Vb.h"
#include "core/modVantrel.h"
#include "core/modXML.h"
#include "pdf/image/RasterReader.h"
#include "printing/SheetRanges.h"

#include <filesystem>
#include <fstream>
#include <sstream>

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
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string ext = Strings::upper(std::filesystem::path(path).extension().string());
    if (!isRasterExtension(ext))
        return std::nullopt;
    try {
        const RasterImage image = readRaster(ext, bytes.str());
        return std::make_pair(static_cast<double>(image.width), static_cast<double>(image.height));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

PrintUnits PrintUnits::current() {
    namespace g = modVantrel;
    PrintUnits u;
    u.unitLength = g::unitLength;
    u.unitLengthAbbrev = g::unitLengthAbbrev;
    u.unitSmall = g::unitSmall;
    u.unitSmallAbbrev = g::unitSmallAbbrev;
    u.unitWeight = g::unitWeight;
    u.unitWeightAbbrev = g::unitWeightAbbrev;
    u.outUnitLength = g::outUnitLength;
    u.outUnitLengthAbbrev = g::outUnitLengthAbbrev;
    u.outUnitSmall = g::outUnitSmall;
    u.outUnitSmallAbbrev = g::outUnitSmallAbbrev;
    u.outUnitWeight = g::outUnitWeight;
    u.outUnitWeightAbbrev = g::outUnitWeightAbbrev;
    u.blowIntervalWord = g::blowIntervalWord;
    u.subUnitsPerUnit = g::subUnitsPerUnit;
    u.outSubUnitsPerUnit = g::outSubUnitsPerUnit;
    u.depthFactor = g::depthFactor;
    u.lengthFactor = g::lengthFactor;
    u.weightFactor = g::weightFactor;
    return u;
}

float PrintJob::sheetTopDepth(int sheet) const {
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
