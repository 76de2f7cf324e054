#include "document/frmDocumentControls.h"

#include "core/general.h"
#include "document/MainWindowLink.h"
#include "platform/ui/Grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace vantrel {

using namespace documentWindow;

namespace {

// The width (twips) a line box needs to show its text whole, with its frame and cursor.
double textWidthNeeded(const QLineEdit* e) {
    QStyleOptionFrame option;
    option.initFrom(e);
    option.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e);
    const QMargins text = e->textMargins(), contents = e->contentsMargins();
    // 2 pixels of the box's own margin on each side and one for the cursor.
    const int inner = e->fontMetrics().horizontalAdvance(e->text()) + 2 * 2 + 1 + text.left() +
                      text.right() + contents.left() + contents.right();
    const QSize box =
        e->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, e->height()), e);
    return twips::fromPixels(box.width());
}

// The width (twips) a one-line label needs to show its caption whole.
double captionWidthNeeded(const QLabel* l) {
    return twips::fromPixels(l->fontMetrics().horizontalAdvance(l->text()) + l->width() -
                             l->contentsRect().width() + 1);
}

} // namespace

// --- the resize handler -------------------------------------------------------------------

void frmDocument::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmDocument::Form_Resize() {
    general::ErrorSteps steps("Vantrel.frmDocument.Form_Resize", general::ErrorSteps::Skip);
    // The window's frame: its sub-window inside the main window, or the window itself.
    QWidget* frame = parentWidget() && parentWidget()->inherits("QMdiSubWindow")
                         ? parentWidget()
                         : static_cast<QWidget*>(this);
    if (mainWindowLink().isMinimized() || frame->isMinimized())
        return;
    const double width = widthOf(this), height = heightOf(this);
    if (frame->isMaximized() && width < 10000)
        frame->showNormal();
    setCaptionForms(width < 12000);
    // The minimum size is the widget's own (8600 by 8500), which the window system keeps.

    const double m = 10;
    const double w = std::round(width - 2 * m);
    const double W = rowWidth(this);

    setLeft(Label2, m);
    setWidth(Label2, W);

    placeHeaderRow(W);

    setTop(frmFontSize, topOf(TabStrip1));

    placeDetailFields(m, W);

    setLeft(TabStrip1, m);
    setWidth(TabStrip1, w);
    setHeight(TabStrip1, height - topOf(TabStrip1) - 400);
    placeFontFrame();

    for (ui::Grid* g : {gridLayers, gridSamples, gridImages}) {
        QWidget* gw = g;
        setLeft(gw, m);
        setWidth(gw, W);
        setHeight(gw, height - topOf(gw) - 400);
    }

    placeWellPanel(m, w, height);

    for (int i = 1; i <= headerFieldCount; ++i)
        inputvalue[i]->lineEdit()->deselect();
    fitCaptions();
}

// The figure, coordinate and unit captions in their long forms, or short on a narrow window.
void frmDocument::setCaptionForms(bool shortForms) {
    lblFigure->setText(shortForms ? "Fig" : "Figure No.");
    lblXCoord->setText(shortForms ? "N:" : "North: ");
    lblYCoord->setText(shortForms ? "E:" : "East: ");
    lblInputUnits->setText(shortForms ? "In:" : "Input: ");
    lblOutputUnits->setText(shortForms ? "Out:" : "Output: ");
}

// The details frame and its fields 5 to 18 in three columns of equal width.
void frmDocument::placeDetailFields(double m, double W) {
    setLeft(Frame3, m);
    setWidth(Frame3, W);
    const float c = static_cast<float>((widthOf(Frame3) - 200) / 3);
    for (int i = 5; i <= headerFieldCount; ++i)
        setWidth(inputvalue[i], c - widthOf(inputlabel[i]) - 25);
    for (int i = 5; i <= headerFieldCount; ++i) {
        double left = i <= 9 ? 50 : i <= 14 ? 100 + c : 2 * c + 150;
        setLeft(inputlabel[i], left);
        setLeft(inputvalue[i], left + widthOf(inputlabel[i]) + 25);
    }
    setLeft(DTPicker1, leftOf(inputvalue[hfDatesDrilled]) + widthOf(inputvalue[hfDatesDrilled]) -
                           widthOf(DTPicker1));
    setTop(DTPicker1, topOf(inputvalue[hfDatesDrilled]));
    DTPicker1->raise();
    for (auto [field, box] : {std::pair{int(hfSamplingMethods), checkSampling},
                              std::pair{int(hfTotalDepth), checkDepth}}) {
        QLabel* caption = inputlabel[field];
        setLeft(box, leftOf(caption) + widthOf(caption) + 25);
        setTop(box, topOf(caption));
        setWidth(inputvalue[field], c - widthOf(caption) - widthOf(box) - 50);
        setLeft(inputvalue[field], leftOf(caption) + widthOf(caption) + widthOf(box) + 50);
    }
    setWidth(inputvalue[hfLocation], 2 * c + 50 - widthOf(inputlabel[hfLocation]) - 25);
}

// The well panel: the pipe frames fill the pipe tabs, the backfill and labels frames share the
// height beside them.
void frmDocument::placeWellPanel(double m, double w, double height) {
    setLeft(frameWell, m);
    setWidth(frameWell, w);
    setWidth(backfillframe, w - leftOf(backfillframe) - 10 * m);
    QWidget* fill = gridWellBackfill;
    setWidth(fill, widthOf(backfillframe) - 2 * leftOf(fill));
    setWidth(labelsframe, w - leftOf(backfillframe) - 10 * m);
    QWidget* labels = gridWellLabels;
    setWidth(labels, widthOf(labelsframe) - 2 * leftOf(labels));
    setHeight(frameWell, height - topOf(frameWell));
    setHeight(tabStripCasing, heightOf(frameWell));

    for (int i = 0; i < pipeCount; ++i) {
        place(framePipe[i], 60, 360, widthOf(tabStripCasing) - 120, heightOf(tabStripCasing) - 360);
        setHeight(frameSlottedIntervals[i],
                  heightOf(framePipe[i]) - topOf(frameSlottedIntervals[i]) - 50);
        QWidget* pg = gridPipe[i];
        setHeight(pg, heightOf(frameSlottedIntervals[i]) - topOf(pg) - 50);
    }
    setHeight(backfillframe, heightOf(framePipe[0]) / 2);
    setHeight(labelsframe, heightOf(backfillframe));
    setTop(labelsframe, heightOf(backfillframe));
    setHeight(fill, heightOf(backfillframe) - topOf(fill) - 50);
    setHeight(labels, heightOf(labelsframe) - topOf(labels) - 50);
}

// The widths the figure block's captions take and its boxes' texts need.
struct frmDocument::FigureBlockWidths {
    double figureCaptions, coordCaptions, unitCaptions; // the shared width of each pair
    double figureNeed, coordNeed;
    double fixed; // the captions, the unit box and the gaps between the controls
};

// The project frame, the log frame and the figure block beside them. The design gives the block's
// boxes what is left of the log frame's width; with this face's captions that can be too little
// for a value, so the project frame gives up width to the block (down to a box of 1500 on its
// fields), and a box that is still too narrow shows its text from the start, whole on hover.
void frmDocument::placeHeaderRow(double W) {
    const FigureBlockWidths widths = measureFigureBlock();
    placeHeaderFrames(W, widths);
    placeFigureBoxes(widths);
}

frmDocument::FigureBlockWidths frmDocument::measureFigureBlock() {
    // A pair of a row-1 and a row-2 label shares one width, that of the wider caption, so that
    // the controls placed after one of them clear the other as well.
    auto captionWidth = [](QLabel* a, QLabel* b) {
        double width = std::max(captionWidthNeeded(a), captionWidthNeeded(b));
        setWidth(a, width);
        setWidth(b, width);
        return width;
    };
    FigureBlockWidths b;
    b.figureCaptions = captionWidth(lblFigure, lblFigureDate);
    b.coordCaptions = captionWidth(lblXCoord, lblYCoord);
    b.unitCaptions = captionWidth(lblInputUnits, lblOutputUnits);
    b.figureNeed = std::max(textWidthNeeded(textFigure), textWidthNeeded(txtFigureDate));
    b.coordNeed = std::max(textWidthNeeded(txtXCoord), textWidthNeeded(txtYCoord));
    b.fixed = b.figureCaptions + b.coordCaptions + b.unitCaptions + widthOf(comboInput) + 5 * 50;
    return b;
}

// The project frame with fields 1 to 3, and the log frame with field 4 at its right end.
void frmDocument::placeHeaderFrames(double W, const FigureBlockWidths& b) {
    const double m = 10;
    // The block runs from 50 right of the project frame to 30 beyond the log frame's right edge.
    const double designFrame1 = static_cast<float>(7365.0f / (7365.0f + 4575.0f)) * W;
    const double fieldBoxLeft = leftOf(inputvalue[1]);
    const double leastFrame1 = std::min(designFrame1, fieldBoxLeft + 1500 + 50);
    const double blockRoom = W - 50 - b.fixed - b.figureNeed - b.coordNeed;
    setWidth(Frame1, std::clamp(blockRoom, leastFrame1, designFrame1));
    for (int i = 1; i <= 3; ++i)
        setWidth(inputvalue[i], widthOf(Frame1) - leftOf(inputvalue[i]) - 50);

    setLeft(Frame2, widthOf(Frame1) + 5 * m);
    setWidth(Frame2, W - leftOf(Frame2));
    {
        double captionW = widthOf(inputlabel[4]);
        setWidth(inputvalue[4], widthOf(Frame2) - 150 - captionW);
        setLeft(inputvalue[4], widthOf(Frame2) - 50 - widthOf(inputvalue[4]));
        setLeft(inputlabel[4], leftOf(inputvalue[4]) - 50 - captionW);
    }
}

// The figure, coordinate and unit boxes in what the log frame leaves them, after the captions.
void frmDocument::placeFigureBoxes(const FigureBlockWidths& b) {
    // The boxes share what is left equally; when one of them needs more, it takes its need from
    // the other's share, and when both together need more than there is, each gets its part.
    const double room = std::max(0.0, std::round(widthOf(Frame2) - b.fixed));
    double figureWidth = room / 2, coordWidth = room / 2;
    if (b.figureNeed + b.coordNeed > room) {
        figureWidth = room * b.figureNeed / (b.figureNeed + b.coordNeed);
        coordWidth = room - figureWidth;
    } else if (b.figureNeed > figureWidth) {
        figureWidth = b.figureNeed;
        coordWidth = room - b.figureNeed;
    } else if (b.coordNeed > coordWidth) {
        coordWidth = b.coordNeed;
        figureWidth = room - b.coordNeed;
    }
    const double labelLeft = leftOf(Frame1) + widthOf(Frame1) + 50;
    setLeft(lblFigure, labelLeft);
    setLeft(lblFigureDate, labelLeft);
    setWidth(textFigure, figureWidth);
    setWidth(txtFigureDate, figureWidth);
    setWidth(txtXCoord, coordWidth);
    setWidth(txtYCoord, coordWidth);
    setWidth(comboOutput, widthOf(comboInput));
    setLeft(textFigure, labelLeft + b.figureCaptions + 50);
    setLeft(txtFigureDate, leftOf(textFigure));
    setLeft(lblXCoord, leftOf(textFigure) + widthOf(textFigure) + 50);
    setLeft(lblYCoord, leftOf(lblXCoord));
    setLeft(txtXCoord, leftOf(lblXCoord) + b.coordCaptions + 50);
    setLeft(txtYCoord, leftOf(txtXCoord));
    setLeft(lblInputUnits, leftOf(txtXCoord) + widthOf(txtXCoord) + 50);
    setLeft(lblOutputUnits, leftOf(lblInputUnits));
    setLeft(comboInput, leftOf(lblInputUnits) + b.unitCaptions + 50);
    setLeft(comboOutput, leftOf(comboInput));
    for (QLineEdit* e : {textFigure, txtFigureDate, txtXCoord, txtYCoord}) {
        const bool cut = textWidthNeeded(e) > widthOf(e);
        e->setToolTip(cut ? e->text() : QString());
        if (cut && !e->hasFocus())
            e->setCursorPosition(0);
    }
}

// The font and offset frame keeps its design place on the tab row right of the tabs (at 6300, or 60
// beyond wider tabs) while it fits there. Where it would run past the tab strip's right end, its
// captions take their text's width and its gaps close up; where even that does not fit beside the
// tabs, the frame ends at the strip's right end and the tabs give up the width it needs, their
// texts shortened.
void frmDocument::placeFontFrame() {
    auto* tabs = static_cast<FittingTabBar*>(TabStrip1);
    const double tabsLeft = leftOf(TabStrip1), right = tabsLeft + widthOf(TabStrip1);
    const double designLeft =
        std::max(6300.0, tabsLeft + twips::fromPixels(tabs->naturalWidth()) + 60);
    QLabel* captions[] = {layout_->lblFontSize, layout_->lblOffset, layout_->lblOffsetUnits};
    const double designWidths[] = {1150, 850, 450};
    bool captionsFit = true;
    for (int i = 0; i < 3; ++i)
        captionsFit = captionsFit && captionWidthNeeded(captions[i]) <= designWidths[i];

    if (captionsFit && designLeft + 4185 <= right) {
        tabs->fitInto(-1);
        place(frmFontSize, designLeft, topOf(TabStrip1), 4185, 315);
        place(layout_->lblFontSize, 0, 30, 1150, 270);
        place(cmbFontDefault, 1180, 0, 1000, 300);
        place(layout_->lblOffset, 2230, 30, 850, 270);
        place(txtOffsetDepth, 3100, 0, 550, 300);
        place(layout_->lblOffsetUnits, 3690, 30, 450, 270);
        return;
    }
    // Each control follows the one before it with the design's gap, or a smaller one.
    double x = 0;
    auto next = [&x](QWidget* c, double top, double width, double height, double gap) {
        place(c, x, top, width, height);
        x = leftOf(c) + widthOf(c) + gap;
    };
    next(layout_->lblFontSize, 30, captionWidthNeeded(layout_->lblFontSize), 270, 30);
    next(cmbFontDefault, 0, 1000, 300, 45);
    next(layout_->lblOffset, 30, captionWidthNeeded(layout_->lblOffset), 270, 15);
    next(txtOffsetDepth, 0, 550, 300, 30);
    next(layout_->lblOffsetUnits, 30, captionWidthNeeded(layout_->lblOffsetUnits), 270, 0);
    const double width = x;
    const double left = std::min(designLeft, right - width);
    tabs->fitInto(designLeft <= left ? -1 : std::max(0, twips::toPixels(left - 60 - tabsLeft)));
    place(frmFontSize, left, topOf(TabStrip1), width, 315);
}

void frmDocument::fitCaptions() {
    for (QLabel* label : findChildren<QLabel*>()) {
        if (!label->wordWrap() || label->text().isEmpty())
            continue;
        // The design's top and height are kept on the label, so that a shorter text goes back
        // to them.
        QVariant design = label->property("designSpan");
        if (!design.isValid()) {
            design = QPoint(label->y(), label->height());
            label->setProperty("designSpan", design);
        }
        const int top = design.toPoint().x(), height = design.toPoint().y();
        const QRect room = label->contentsRect();
        const int need =
            label->fontMetrics()
                .boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, label->text())
                .height() +
            (label->height() - room.height());
        const int grown = std::max(height, need);
        label->setGeometry(label->x(), top - (grown - height) / 2, label->width(), grown);
    }
}

} // namespace vantrel
