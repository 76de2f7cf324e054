#pragma once
// What the files of the document window (frmDocument*.cpp) share; nothing else includes it:
// placing controls in twips, reading their texts, the design captions of the header fields and
// the window's design that the resize handler does not compute.
#include "core/Twips.h"
#include "document/FittingTabBar.h"
#include "document/frmDocument.h"
#include "platform/ui/QtText.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace vantrel::documentWindow {

using twips::toPixels;

// --- geometry in twips ------------------------------------------------------------------------
void place(QWidget* w, double left, double top, double width, double height);
double leftOf(const QWidget* w);
double topOf(const QWidget* w);
double widthOf(const QWidget* w);
double heightOf(const QWidget* w);
// A width or height below zero is refused: the control keeps its size.
void setLeft(QWidget* w, double left);
void setTop(QWidget* w, double top);
void setWidth(QWidget* w, double width);
void setHeight(QWidget* w, double height);

// The width (twips) the window's rows of controls take: the window less its margins.
double rowWidth(const QWidget* window);

using ui::q;
using ui::s;

// The captions of the header fields as the window is designed (the template replaces them).
const char* const defaultCaptions[headerFieldCount + 1] = {"",
                                                           "Project:",
                                                           "Project Location:",
                                                           "Project Number:",
                                                           "Log of Boring",
                                                           "Date(s) Drilled",
                                                           "Drilling Method",
                                                           "Drill Rig Type",
                                                           "Groundwater Level and Date Measured",
                                                           "Borehole Backfill",
                                                           "Logged By",
                                                           "Drill Bit Size/Type",
                                                           "Drilling Contractor",
                                                           "Sampling Methods",
                                                           "Location",
                                                           "Checked By",
                                                           "Total Depth of Borehole",
                                                           "Approximate Surface Elevation",
                                                           "Hammer Data"};

std::string text(const QLineEdit* e);
std::string text(const QComboBox* c);

} // namespace vantrel::documentWindow

namespace vantrel {

// The design of the window that the resize handler does not compute.
struct frmDocument::Layout {
    std::array<int, headerFieldCount + 1> captionWidth{};
    QLabel* lblOffsetUnits = nullptr;
    QLabel* lblFontSize = nullptr;
    QLabel* lblOffset = nullptr;
    QLabel* lblProtector = nullptr;
    std::array<QLabel*, pipeCount> lblCasing{}, lblStickup{}, lblDepth{};
};

} // namespace vantrel
