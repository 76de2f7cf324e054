#pragma once
// What a vector picture reader makes of a file: the content lines that draw it at a placement,
// and what was wrong with it. A refused file has no lines at all; a file with a record that
// could only be passed over is drawn and still reports it.
#include <string>
#include <vector>

namespace vantrel {

struct VectorPlacement {
    float x = 0, y = 0;          // top-left corner, user units
    float width = 0, height = 0; // user units; 0 derives the size from the picture
    float unitFactor = 1;        // points per user unit
};

struct VectorDrawing {
    std::vector<std::string> lines; // content lines, "q" first and "Q" last
    std::string error;              // empty when nothing was wrong
};

} // namespace vantrel
