#pragma once
// The sheets of a printed log: the depth span of the first sheet and of every later one, how many
// sheets a log needs, and the linear map from a depth to its page position.
#include "platform/xml/XmlDocument.h"

#include <array>
#include <optional>

namespace vantrel {
struct PrintJob;
}

namespace vantrel::modPrintLogs {

// 0, the first sheet's span (sectiondefaults/log "range1", default 30) and each later sheet's
// ("range2", default 35), in output depth units. A template without those elements gets the
// defaults; a range that is not a number throws.
std::array<float, 3> getDepthRanges(const xml::Element& templateRoot);

// The number of log sheets of the job's log: its deepest depth (the typed total depth when the
// "Auto." box is not ticked, every layer's top and bottom, and with the box ticked each
// installed pipe of the first two) times the depth factor, or `blankDepth` for a blank form.
// Uses the job's firstSheetRange and nextSheetRange; a span of 0 or less counts as one sheet.
// A log deeper than maxSheets sheets gets that many, and the job lists it as a failure.
inline constexpr int maxSheets = 1000;
int getnumsheets(PrintJob& job, const xml::Element& dataset,
                 std::optional<double> blankDepth = std::nullopt);

// (value - fromLow) / (fromHigh - fromLow) * (toHigh - toLow) + toLow, in double precision;
// the value itself when the source range is empty, toLow when the target range is.
float mapRange(float value, float fromLow, float fromHigh, float toLow, float toHigh);

// The driver's sheet spans and depths for a log with the given log offset: firstSheetRange,
// nextSheetRange, numSheets and sheetDepths of the job. `fitToOneSheet` prints the whole log on
// one sheet, whose span ends at the log's bottom rounded up to the next multiple of 5 (or at the
// blank form's depth).
void setSheetDepths(PrintJob& job, const xml::Element& templateRoot, const xml::Element& dataset,
                    float logOffset, std::optional<double> blankDepth, bool fitToOneSheet);

} // namespace vantrel::modPrintLogs
