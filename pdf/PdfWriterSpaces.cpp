// Local coordinate spaces, axis transformations, tables of cells and the style stack.
#include "pdf/PdfWriter.h"

#include <cmath>

namespace vantrel {
namespace {

constexpr double kDegree = 0.0174532925199433;

} // namespace

// Saves the graphics state and moves the origin to (x, y), so each call needs a matching EndSpace.
// The offsets are user units and become points here: x = 10 at a scaleFactor of 2 writes 20. The
// scales go out as given.
void PdfWriter::BeginSpace(float x, float y, float sx, float sy, float angle) {
    if (ContentBuilder* c = ActiveContent()) {
        c->saveState();
        // An identity matrix is left out; the saved state is still needed for EndSpace to restore.
        if (!(x == 0 && y == 0 && sx == 1 && sy == 1)) {
            c->line();
            c->operand(sx);
            c->append("0 0 ");
            c->operand(sy);
            c->operand(x * scaleFactor);
            c->operand(y * scaleFactor);
            c->append("cm");
        }
    }
    // The rotation follows the translation, so it turns about the new origin and not about the old
    // one.
    if (angle != 0)
        AxisRotation(angle);
    currentX = currentY = 0;
}

// Brings back the matrix and the rest of the graphics state, but not currentX and currentY, which
// keep their values from inside the space.
void PdfWriter::EndSpace() {
    if (ContentBuilder* c = ActiveContent())
        c->restoreState();
}

// Turns the axes without saving state or resetting the current position. At 90 degrees the matrix
// is about 0 -1 1 0, which sends the point (1, 0) to (0, -1).
void PdfWriter::AxisRotation(float angle) {
    double whole = std::nearbyint(static_cast<double>(angle));
    // The test uses the rounded angle, so 0.4 or 359.8 counts as no turn, just as 360 does.
    if (std::fmod(whole, 360.0) == 0)
        return;
    ContentBuilder* c = ActiveContent();
    if (!c)
        return;
    float cs = static_cast<float>(std::cos(angle * kDegree));
    float sn = static_cast<float>(std::sin(angle * kDegree));
    c->line();
    c->operand(cs);
    c->operand(-sn);
    c->operand(sn);
    c->operand(cs);
    c->append("0 0 cm");
}

void PdfWriter::AxisScaling(float sx, float sy) {
    if (ContentBuilder* c = ActiveContent()) {
        c->line();
        c->operand(sx);
        c->append("0 0 ");
        c->operand(sy);
        c->append("0 0 cm");
    }
}

// The first angle tilts the x axis, the second the y axis: a = 45, b = 0 sends (1, 0) to (1, 1)
// and leaves (0, 1) in place.
void PdfWriter::AxisSkewing(float a, float b) {
    if (ContentBuilder* c = ActiveContent()) {
        c->line("1 ");
        c->operand(static_cast<float>(std::tan(a * kDegree)));
        c->operand(static_cast<float>(std::tan(b * kDegree)));
        c->append("1 0 0 cm");
    }
}

// Nothing is saved here, so translations add up: 10 and then 5 puts the origin at 15 until an
// enclosing state is restored.
void PdfWriter::AxisTranslation(float x, float y) {
    if (ContentBuilder* c = ActiveContent()) {
        c->line("1 0 0 1 ");
        c->operand(x * scaleFactor);
        c->operand(y * scaleFactor);
        c->append("cm");
    }
    currentX = currentY = 0;
}

// ---- Tables ----

void PdfWriter::noteTableCursor() {
    tableMaxX = std::max(tableMaxX, tableX);
    tableMaxY = std::max(tableMaxY, tableY);
}

// Starts a table that is filled either by rows holding columns or by columns holding rows;
// whichever begins first is the outer one. The current position moves to the table's corner before
// PushStyle, so the style records of the table carry that corner.
void PdfWriter::BeginTable(float x, float y, float width) {
    tableX = x;
    tableY = y;
    currentX = x * scaleFactor;
    currentY = y * scaleFactor;
    PushStyle();
    inRow = inColumn = false;
    if (ContentBuilder* c = ActiveContent())
        c->saveState();
    tableMaxX = x;
    tableMaxY = y;
}

// Opens a local space at the table cursor and paints the cell's background and border. The caller
// moves the cursor afterwards and closes the space with EndSpace.
void PdfWriter::openTableCell(float width, float height) {
    BeginSpace(tableX, tableY, 1, 1, 0);
    ContentBuilder* c = ActiveContent();
    if (!c)
        return;
    // The fill is inset by half a line width and drawn before the border. With width 10,
    // scaleFactor 2 and a 1-point line it starts at 0.5 and is 19 points wide.
    if (!fillColor.empty() && !fillNone) {
        const float lw = lineWidth;
        c->line();
        c->operand(lw / 2);
        c->operand(lw / 2);
        c->operand((width - lw / scaleFactor) * scaleFactor);
        c->operand((height - lw / scaleFactor) * scaleFactor);
        c->append("re f*");
    }
    if (lineWidth > 0) {
        c->line("0 0 ");
        c->operand(width * scaleFactor);
        c->operand(height * scaleFactor);
        c->append("re S");
    }
}

// Inside a row this opens a cell; otherwise it starts an outer column, which stores its width for
// the cells that BeginRow opens in it.
void PdfWriter::BeginColumn(float width) {
    noteTableCursor();
    if (inRow) {
        openTableCell(width, rowHeight);
        tableX += width;
    } else {
        columnWidth = width;
        PushStyle();
        inColumn = true;
    }
}

void PdfWriter::BeginRow(float height) {
    noteTableCursor();
    if (inColumn) {
        openTableCell(columnWidth, height);
        tableY += height;
    } else {
        rowHeight = height;
        PushStyle();
        inRow = true;
    }
}

// Closes a cell when a row is open. Otherwise it ends an outer column: PopStyle brings back the
// position from its start, from which tableY returns to the column's top while tableX moves on by
// the width.
void PdfWriter::EndColumn() {
    noteTableCursor();
    if (inRow) {
        EndSpace();
    } else {
        PopStyle();
        tableX += columnWidth;
        tableY = currentY / scaleFactor;
    }
    inColumn = false;
    noteTableCursor();
}

// The mirror of EndColumn: an outer row returns tableX to the left edge through the restored
// currentX. currentY also moves down by the row height, so that the next row's PushStyle saves the
// new top.
void PdfWriter::EndRow() {
    noteTableCursor();
    if (inColumn) {
        EndSpace();
    } else {
        PopStyle();
        currentY += rowHeight * scaleFactor;
        tableX = currentX / scaleFactor;
        tableY += rowHeight;
    }
    inRow = false;
    noteTableCursor();
}

void PdfWriter::EndTable() {
    // The graphics state is restored before PopStyle, so that operators its setters write are not
    // undone by the restore.
    if (ContentBuilder* c = ActiveContent())
        c->restoreState();
    PopStyle();
    // Overrides the position PopStyle brought back: drawing goes on from the table's bottom right
    // extent.
    currentX = tableMaxX * scaleFactor;
    currentY = tableMaxY * scaleFactor;
}

// ---- Style stack ----

void PdfWriter::PushStyle() {
    if (styleDepth == 2147483647)
        throw PdfError("Overflow", 6);
    ++styleDepth;
    const size_t depth = static_cast<size_t>(styleDepth);
    // Index 0 stays unused. A memoryStep of 1 gives 11 entries, enough for depths 1 to 10; depth
    // 11 makes the stack grow.
    if (styleDepth == 1)
        styleStack.assign(std::max<size_t>(static_cast<size_t>(memoryStep) * 10, 1) + 1, {});
    else if (depth >= styleStack.size())
        styleStack.resize(static_cast<size_t>(grownUpperBound(memoryStep, styleDepth)) + 1);
    StyleRecord& r = styleStack[depth];
    r.scaleFactor = scaleFactor;
    r.currentX = currentX;
    r.currentY = currentY;
    r.fillColor = fillColor;
    r.fillPatternColor = fillPatternColor;
    r.fillNone = fillNone;
    r.lineColor = lineColor;
    r.linePatternColor = linePatternColor;
    r.lineNone = lineNone;
    r.textColor = textColor;
    r.textPatternColor = textPatternColor;
    r.textNone = textNone;
    r.fontFamily = fontFamily;
    r.fontStyle = fontStyle;
    r.fontSize = fontSize;
    r.fontEncoding = fontEncoding;
    r.lineWidth = lineWidth;
}

// Restores the newest record through the setters; a call on an empty stack does nothing.
// scaleFactor comes back before the line width, because SetLineWidth is given user units while the
// record holds points: 2 points at a scale of 2 are passed as 1.
void PdfWriter::PopStyle() {
    if (styleDepth < 1)
        return;
    const StyleRecord r = styleStack[static_cast<size_t>(styleDepth)];
    currentX = r.currentX;
    currentY = r.currentY;
    scaleFactor = r.scaleFactor;
    SetColorLine(r.lineColor + ";" + r.linePatternColor);
    // Each none flag is assigned after its colour setter, so the saved flag has the last word.
    lineNone = r.lineNone;
    SetColorFill(r.fillColor + ";" + r.fillPatternColor);
    fillNone = r.fillNone;
    SetColorText(r.textColor + ";" + r.textPatternColor);
    textNone = r.textNone;
    if (scaleFactor == 0)
        throw PdfError("Division by zero", 11);
    SetLineWidth(r.lineWidth / scaleFactor);
    // With no font chosen before, there is none to make current again.
    if (!r.fontFamily.empty())
        SetFont(r.fontFamily, r.fontSize, r.fontStyle, r.fontEncoding);
    // The depth drops last, so an exception on the way leaves the record on the stack.
    --styleDepth;
}

} // namespace vantrel
