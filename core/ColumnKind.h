#pragma once
// The kinds of printed column of a page template, by code.
namespace vantrel {

enum class ColumnKind : int {
    Unknown = -1,
    Elevation = 0,
    Depth = 1,
    SampleType = 2,
    SampleId = 3,
    BlowCounts = 4,
    Consistency = 5,
    MaterialType = 6,
    MaterialGraphicSymbol = 7,
    MaterialDescription = 8,
    WellLog = 9,
    Remarks = 10,
    Custom1 = 11, // Custom2 .. Custom7 are 12 .. 17
    Custom7 = 17,
    Elevation2 = 18,
    Depth2 = 19,
};

} // namespace vantrel
