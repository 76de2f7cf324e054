#pragma once
// One printed column of a log sheet: its kind, its edges on the page and the drawing settings
// the page template gives for that kind; and setColumns, which builds the columns of a sheet.
#include "core/ColumnKind.h"
#include "platform/xml/XmlDocument.h"

#include <string>
#include <vector>

namespace vantrel {

class clsPrinterObject;
struct PrintJob;

struct clsColumn {
    int columnType = 0; // ColumnKind
    float left = 0;     // inches; from the block's start, then (once placed) from the page edge
    float right = 0;
    bool printBoundary = false;
    bool sampleBoundary = false;
    float titleFontSize = 0; // points
    bool titleFontBold = false;
    short justify = 0;
    bool rotateText = false;
    bool drawLeft = false;
    bool drawLeftTicksLeft = false;
    bool drawLeftTicksRight = false;
    bool drawLeftLabels = false;
    bool drawRight = false;
    bool drawRightTicksLeft = false;
    bool drawRightTicksRight = false;
    bool drawRightLabels = false;
    bool drawTop = false;
    bool drawGridLines = false;
    bool showWater = false;
    bool showWaterText = false;
    short waterSide = 0;   // 0 marks on the left edge, else on the right
    float waterSize = 0;   // inches
    float waterOffset = 0; // inches
    std::string englishTitle, englishDescription;
    float englishConvert = 0;
    std::string metricTitle, metricDescription;
    float metricConvert = 0;
    bool autoContinue = false;
    bool shrinkText = false;
    bool fitToOneLine = false;
    float pipeWidth = 0;
    float defaultFontSize = 0;   // points
    float defaultLineWidthL = 0; // inches
    float defaultLineWidthR = 0;
    float defaultLineWidthT = 0;

    float Width() const { return right - left; }
    float center() const { return (left + right) / 2; }
    // The title of the output unit system.
    const std::string& title(bool metricOutput) const {
        return metricOutput ? metricTitle : englishTitle;
    }
};

namespace modPrintLogs {

// The printed columns of the template's `columns` element, left to right, edge to edge from 0,
// each width multiplied by `horizontalScale` and both edges rounded to 4 decimal places. A
// title font size the template does not give is the job's log font size. A displayed column
// that no `column` element defines is left out (a failure of the job); an element whose text
// does not convert leaves its field at 0, false or empty (likewise a failure).
void setColumns(clsPrinterObject& printer, PrintJob& job, const xml::Element& columnsElement,
                std::vector<clsColumn>& columns, float horizontalScale);

} // namespace modPrintLogs
} // namespace vantrel
