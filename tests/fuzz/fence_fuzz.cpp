// A document file of any bytes read by the fence window and drawn on both fence pages: its grid
// rows (every log put on the plan and on the fence), the stored choices, the section's logs in
// either unit, the site plan and the section at the scales the first bytes choose. Property:
// every grid number is empty, "-1" or a number that reads back; the logs the section reads
// carry numbers a page can hold or name the value that is none; nothing crashes, leaks, hangs
// or casts a number outside its range.
#include "FuzzCheck.h"
#include "FuzzProgramFolder.h"
#include "core/Vb.h"
#include "fence/FenceFile.h"
#include "fence/FenceSection.h"
#include "fence/SitePlan.h"
#include "platform/xml/XmlDocument.h"
#include "printing/surface/clsPrinterObject.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace vantrel;

namespace {

// A grid cell that should hold a number: empty (unusable), or a number that reads back.
void checkCell(const std::string& cell) {
    fuzz::check(cell.empty() || vb::isNumeric(cell), "grid cell \"" + cell + "\"");
}

const char* const kScales[] = {"", "480", "120", "12", "0.5", "1e30", "-5", "abc"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ProgramFolder setup;
    const std::uint8_t choice = size ? data[0] : 0;
    xml::Document document;
    if (!document.loadString(std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;

    fence::FenceFile file = fence::readFenceFile(document);
    for (fence::FenceLog& log : file.logs) {
        checkCell(log.north);
        checkCell(log.east);
        checkCell(log.elevation);
        checkCell(log.depth);
        log.onPlan = log.onFence = "1";
    }
    const bool metric = choice & 1;
    const std::vector<fence::SectionLog> logs = fence::readSectionLogs(document, file.logs, metric);
    for (const fence::SectionLog& log : logs) {
        if (!log.unusable.empty())
            continue;
        fuzz::check(std::isfinite(log.elevation) && std::isfinite(log.depth), "log " + log.name);
        for (const fence::SectionLayer& layer : log.layers)
            fuzz::check(std::isfinite(layer.top) && std::isfinite(layer.bottom), "layer");
        for (const fence::SectionSample& sample : log.samples)
            fuzz::check(std::isfinite(sample.top) && std::isfinite(sample.length), "sample");
    }

    const fence::LogArea area{0.7f, 1, 10.3f, 7};
    clsPrinterObject printer;
    printer.initPDF((setup.folder / "fence.pdf").string());
    PdfWriter& pdf = printer.pdf();
    pdf.SetPaperSize(clsPrinterObject::getPDFPaperSize(Variant("letterr")), 0, 0);
    std::optional<bool> kept;
    const fence::FenceChoices& c = file.choices;

    pdf.BeginPage(0);
    fence::SitePlanInput plan;
    plan.logs = file.logs;
    plan.north = {c.x1, c.x2};
    plan.east = {c.y1, c.y2};
    plan.scaleBox = kScales[(choice >> 1) & 7];
    plan.subUnitsPerUnit = metric ? 100 : 12;
    plan.keptAutomatic = &kept;
    fence::drawSitePlan(printer, area, plan);
    pdf.EndPage();

    pdf.BeginPage(0);
    fence::SectionInput section;
    section.north = {c.x1, c.x2};
    section.east = {c.y1, c.y2};
    section.horizontalScale = plan.scaleBox;
    section.verticalScale = kScales[(choice >> 4) & 7];
    section.stick = choice & 0x80;
    section.left = {"USCS Symbol", "Sample ID", "Consistency (layer)"};
    section.right = {"Blow Count", "Consistency (sample)", "L1"};
    section.labTitles = {"L1", "L2", "L3", "L4", "L5", "L6", "L7"};
    section.subUnitsPerUnit = plan.subUnitsPerUnit;
    section.logs = logs;
    section.keptAutomatic = &kept;
    fence::drawSection(printer, area, section);
    pdf.EndPage();
    printer.endDocument();
    return 0;
}
