#pragma once
// The sheet frame of the fence pages, drawn from the current page template's fence/sections:
// boxes, lines, captions with the project's data, the borehole and section line information
// tables, legends and the logo. It returns the template's log area, inside which the page
// draws its own content. Inches from the page's top-left corner, y downwards.
#include "fence/FenceFile.h"
#include "platform/xml/XmlDocument.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {
class clsPrinterObject;
}

namespace vantrel::fence {

struct LogArea {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const LogArea&) const = default;
};

// What the frame fills in: the placeholder values and the window's grid and end points, as
// they stand when the page is drawn.
struct FrameInput {
    std::optional<std::filesystem::path> templateFile;
    std::string title, project, projectNumber, date, figureNumber;
    std::vector<FenceLog> logs;             // their elevations and depths in the page's unit
    std::array<std::string, 2> north, east; // left and right end points
    std::string lengthUnit;                 // of the page ("ft", "m"); the table's captions name it
};

// Draws the frame on the open page and returns the log area: the last "log" area's rectangle,
// all zero when there is none. A template that is missing or cannot be read draws nothing.
LogArea drawFenceFrame(clsPrinterObject& printer, const FrameInput& input);

// Registers the named text styles of a fonttags element (nothing for a null element); a tag
// without a name is skipped, a later tag of a name replaces the earlier style.
void setCustomTags(clsPrinterObject& printer, const xml::Element& fontTags);

// The caption with "$figurenumber", "$projectnumber", "$title", "$project" and "$date"
// replaced, in this order, every occurrence, letter case counting.
std::string fillPlaceholders(std::string caption, const FrameInput& input);

// The rectangle of a frame area: its x1..y2 with the tag's defaults (the defaults of the area
// read before it for an area of another name), both of a pair 0 taking the defaults, a right or
// bottom edge not beyond the left or top one replaced by the default width or height.
struct AreaRect {
    float left, top, right, bottom;
};
AreaRect areaRect(clsPrinterObject& printer, const xml::Element& area,
                  std::array<double, 4>& defaults);

// The information tables at 7 pt, rows one text line high. The borehole table lists the logs
// ticked "On Plan" that have a name, in grid order, and adds empty rows down to y2; it returns
// the number of empty rows; a `lengthUnit` given is named in the captions of the elevation and
// the depth. The section line table gives the two end points.
int drawBoreholeTable(clsPrinterObject& printer, const std::vector<FenceLog>& logs, float x1,
                      float y1, float x2, float y2, const std::string& lengthUnit = {});
void drawSectionTable(clsPrinterObject& printer, const std::array<std::string, 2>& north,
                      const std::array<std::string, 2>& east, float x1, float y1, float x2);

} // namespace vantrel::fence
