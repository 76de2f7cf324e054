#include "printing/SheetRanges.h"

#include "core/Math.h"
#include "core/Vb.h"
#include "core/modXML.h"
#include "document/DocumentFile.h"
#include "printing/PrintJob.h"

#include <algorithm>
#include <cmath>

namespace vantrel::modPrintLogs {
namespace {

// Depths and spans as whole numbers; values beyond any log are held at a billion units, so
// that a stray exponent in a document never overflows.
int roundWhole(double value) {
    if (!(value == value))
        return 0;
    return static_cast<int>(vb::roundHalfEven(std::clamp(value, -1e9, 1e9)));
}

// The deepest depth of the log in its input unit: its total depth field (unless the depth is
// found automatically) and its layers, and with the automatic depth its enabled well pipes.
float deepestOfLog(const PrintJob& job, const xml::Element& dataset, general::ErrorSteps& steps) {
    float deepest = 0;
    const bool autoDepth = job.context.autoDepthChecked();
    if (!autoDepth)
        steps(2, [&] {
            xml::Element header = dataset.firstChild("Header");
            for (xml::Element d = header ? header.firstChild("Data") : xml::Element(); d;
                 d = d.nextSibling())
                if (d.tag() == "Data" &&
                    vb::val(d.attribute("Index")) == static_cast<double>(job.totalDepthField))
                    deepest = static_cast<float>(vb::val(d.attribute("Value")));
        });
    steps(3, [&] {
        xml::Element layers = dataset.firstChild("Soil_Layers");
        for (xml::Element d = layers ? layers.firstChild("Data") : xml::Element(); d;
             d = d.nextSibling()) {
            if (d.tag() != "Data")
                continue;
            deepest = static_cast<float>(Math::maximum(vb::val(d.attribute("Top")), deepest));
            deepest = static_cast<float>(Math::maximum(vb::val(d.attribute("Bottom")), deepest));
        }
    });
    if (autoDepth)
        // A well deeper than its layers is drawn to its foot, so its pipes count too.
        steps(3, [&] {
            xml::Element well = modXML::getWellCompletionNode(dataset);
            for (const char* name : {"Pipe1", "Pipe2"}) {
                xml::Element pipe = well ? well.firstChild(name) : xml::Element();
                if (pipe && vb::val(pipe.attribute("Enabled")) == 1)
                    deepest = static_cast<float>(
                        Math::maximum(vb::val(pipe.attribute("Depth")), deepest));
            }
        });
    return deepest;
}

// The sheets a log `deepest` deep takes when the first sheet spans `first` and each further one
// `next`; past maxSheets when it needs more.
int sheetsFor(float deepest, float first, float next) {
    if (!(deepest > first))
        return 1;
    int count = 2;
    deepest -= first;
    if (next > 0) {
        // The count directly, so that a deep log with a small span takes no long loop.
        const float rest = deepest - next;
        if (rest > 0)
            count += static_cast<int>(std::min<double>(std::ceil(rest / next), maxSheets));
    }
    return count;
}

} // namespace

std::array<float, 3> getDepthRanges(const xml::Element& root) {
    xml::Element defaults = root ? root.firstChild("sectiondefaults") : xml::Element();
    xml::Element log = defaults ? defaults.firstChild("log") : xml::Element();
    const float first = modXML::searchForAttribute(log, "range1", "30").toSingle();
    const float next = modXML::searchForAttribute(log, "range2", "35").toSingle();
    return {0.0f, first, next};
}

int getnumsheets(PrintJob& job, const xml::Element& dataset, std::optional<double> blankDepth) {
    general::ErrorSteps steps("Vantrel.logroutines.getnumsheets", job.errors);
    float deepest = static_cast<float>(deepestOfLog(job, dataset, steps) * job.units.depthFactor);
    if (blankDepth && *blankDepth >= 0)
        deepest = static_cast<float>(*blankDepth);
    int count = sheetsFor(deepest, static_cast<float>(job.firstSheetRange),
                          static_cast<float>(job.nextSheetRange));
    if (count > maxSheets) {
        steps(6, [] {
            throw vb::Error(vb::Error::Overflow, "The log needs more than " +
                                                     std::to_string(maxSheets) +
                                                     " sheets; the first ones are printed");
        });
        count = maxSheets;
    }
    return count;
}

float mapRange(float value, float fromLow, float fromHigh, float toLow, float toHigh) {
    if (fromHigh == fromLow)
        return value;
    if (toHigh == toLow)
        return toLow;
    return static_cast<float>((static_cast<double>(value) - fromLow) /
                                  (static_cast<double>(fromHigh) - fromLow) *
                                  (static_cast<double>(toHigh) - toLow) +
                              toLow);
}

void setSheetDepths(PrintJob& job, const xml::Element& templateRoot, const xml::Element& dataset,
                    float logOffset, std::optional<double> blankDepth, bool fitToOneSheet) {
    std::array<float, 3> ranges = getDepthRanges(templateRoot);
    if (ranges[2] <= 0)
        ranges[2] = ranges[1];
    if (ranges[1] <= 0) {
        // No sheet can show a span of 0 or less: the stock spans stand in.
        job.errors.add("Vantrel.modPrintLogs.printLogs", 15,
                       {vb::Error::InvalidCall,
                        "The template's depth ranges are not positive; 30 and 35 are used"});
        ranges = {0.0f, 30.0f, 35.0f};
    }
    if (job.sheetDepths.size() < 3)
        job.sheetDepths.resize(3, 0);
    job.sheetDepths[0] = 0;
    job.sheetDepths[1] = roundWhole(-logOffset);
    job.firstSheetRange = roundWhole(ranges[1] - logOffset);
    job.sheetDepths[2] = job.firstSheetRange;
    job.nextSheetRange = roundWhole(ranges[2]);
    job.totalDepthField = 16;
    job.numSheets = getnumsheets(job, dataset, blankDepth);
    if (job.sheetDepths.size() < static_cast<size_t>(job.numSheets) + 2)
        job.sheetDepths.resize(static_cast<size_t>(job.numSheets) + 2, 0);
    for (int k = 3; k <= job.numSheets + 1; ++k)
        job.sheetDepths[static_cast<size_t>(k)] =
            roundWhole(job.sheetDepths[static_cast<size_t>(k) - 1] + ranges[2]);
    job.surfaceElevationField = 17;
    if (!fitToOneSheet)
        return;
    job.numSheets = 1;
    double end = 0;
    if (blankDepth && *blankDepth >= 0) {
        end = roundWhole(*blankDepth);
    } else {
        // The bottom in output units, like the offset and the sheet count it is set against.
        // A log without any depth (-999) fits the first 5 units.
        const double bottom =
            std::max(0.0, DocumentFile::logBottomDepth(dataset, job.totalDepthField)) *
            job.units.depthFactor;
        end = roundWhole((std::trunc(bottom / 5) + 1) * 5 + logOffset);
    }
    job.firstSheetRange = roundWhole(end - logOffset);
    job.sheetDepths[2] = job.firstSheetRange;
    job.nextSheetRange = roundWhole(ranges[2] - logOffset);
}

} // namespace vantrel::modPrintLogs
