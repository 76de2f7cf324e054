#include "document/frmDocument.h"

#include "core/ErrorReport.h"
#include "core/Folders.h"
#include "core/Strings.h"
#include "core/TemplateHeaders.h"
#include "core/TemplatePaths.h"
#include "core/Twips.h"
#include "core/Vb.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "core/modXML.h"
#include "document/ChoiceList.h"
#include "document/DocumentDialogs.h"
#include "document/DocumentFile.h"
#include "document/DocumentMessages.h"
#include "document/MainWindowLink.h"
#include "document/modVantrelDocument.h"
#include "platform/ui/Grid.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/QtText.h"
#include "symbols/FileCache.h"
#include "symbols/SymbolFile.h"
#include "symbols/modHatch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

namespace vantrel {

namespace {

using twips::toPixels;

// --- geometry in twips ------------------------------------------------------------------------
void place(QWidget* w, double left, double top, double width, double height) {
    if (w)
        w->setGeometry(toPixels(left), toPixels(top), std::max(0, toPixels(width)),
                       std::max(0, toPixels(height)));
}
double leftOf(const QWidget* w) {
    return twips::fromPixels(w->x());
}
double topOf(const QWidget* w) {
    return twips::fromPixels(w->y());
}
double widthOf(const QWidget* w) {
    return twips::fromPixels(w->width());
}
double heightOf(const QWidget* w) {
    return twips::fromPixels(w->height());
}
// A width or height below zero is refused: the control keeps its size.
void setLeft(QWidget* w, double left) {
    w->move(toPixels(left), w->y());
}
void setTop(QWidget* w, double top) {
    w->move(w->x(), toPixels(top));
}
void setWidth(QWidget* w, double width) {
    if (width >= 0)
        w->resize(toPixels(width), w->height());
}
void setHeight(QWidget* w, double height) {
    if (height >= 0)
        w->resize(w->width(), toPixels(height));
}

// The width (twips) the window's rows of controls take: the window less its margins.
double rowWidth(const QWidget* window) {
    return std::round(widthOf(window) - 2 * 10) - 10 * 10;
}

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

// The tab row: its tabs may be asked to fit into less than the bar's width, which leaves room for
// the frame beside them; a tab then shows its text shortened, whole on hover.
class FittingTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;
    int naturalWidth() const {
        int width = 0;
        for (int i = 0; i < count(); ++i)
            width += QTabBar::tabSizeHint(i).width();
        return width;
    }
    // room in pixels; below zero, the tabs take their natural widths. The widest tabs give up
    // width first, so that a short caption such as "Images" stays whole as long as it can.
    void fitInto(int room) {
        int cap = -1;
        if (room >= 0 && naturalWidth() > room) {
            std::vector<int> widths;
            for (int i = 0; i < count(); ++i)
                widths.push_back(QTabBar::tabSizeHint(i).width());
            std::sort(widths.begin(), widths.end());
            int left = room, n = static_cast<int>(widths.size());
            for (int i = 0; i < n; ++i) {
                if (widths[i] * (n - i) > left) {
                    cap = left / (n - i);
                    break;
                }
                left -= widths[i];
            }
        }
        if (cap == cap_)
            return;
        cap_ = cap;
        for (int i = 0; i < count(); ++i)
            setTabToolTip(i, cap_ >= 0 && QTabBar::tabSizeHint(i).width() > cap_ ? tabText(i)
                                                                                 : QString());
        setElideMode(Qt::ElideRight); // lays the tabs out again
    }

protected:
    QSize tabSizeHint(int index) const override {
        QSize hint = QTabBar::tabSizeHint(index);
        if (cap_ >= 0)
            hint.setWidth(std::min(hint.width(), cap_));
        return hint;
    }

private:
    int cap_ = -1;
};

using ui::q;
using ui::s;

// A record of a grid row as the record editors exchange it: cells 1 to `count`.
std::vector<QString> recordOf(const ui::Grid& grid, int row, int count) {
    std::vector<QString> values;
    for (int c = 1; c <= count; ++c)
        values.push_back(q(grid.cellText(row, c)));
    return values;
}
// Writes an editor's record back into cells 1 to `count` of a row, as far as the record goes.
void putRecord(ui::Grid& grid, int row, const std::vector<QString>& values, int count) {
    for (int c = 1; c <= count && c <= int(values.size()); ++c)
        grid.setCellText(row, c, s(values[c - 1]));
}

const QString& addEditList = choiceList::addEditList;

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
// The printed defaults differ from the screen defaults only for field 13.
QString printedDefault(int i) {
    return i == hfSamplingMethods ? QStringLiteral("Sampling Method(s)") : defaultCaptions[i];
}

bool isPickOnly(int field) {
    switch (field) {
    case hfDrillingMethod:
    case hfDrillRigType:
    case hfBoreholeBackfill:
    case hfLoggedBy:
    case hfDrillingContractor:
    case hfCheckedBy:
        return true;
    default:
        return false;
    }
}

int checkValue(const QCheckBox* box) {
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}
void setCheckValue(QCheckBox* box, int value) {
    box->setCheckState(value == 1   ? Qt::Checked
                       : value == 2 ? Qt::PartiallyChecked
                                    : Qt::Unchecked);
}

std::string text(const QLineEdit* e) {
    return s(e->text());
}
std::string text(const QComboBox* c) {
    return s(c->currentText());
}
// A value longer than its box shows from its start, as it reads, not its last characters.
void setText(QComboBox* c, const std::string& t) {
    c->setEditText(q(t));
    if (c->lineEdit() && !c->hasFocus())
        c->lineEdit()->setCursorPosition(0);
}
// Clearing lays the edit's text out again even when it is empty; an open clears every field
// of the window, most of them empty already.
void clearText(QLineEdit* e) {
    if (!e->text().isEmpty())
        e->clear();
}

// A grid of the window, laid out from its layout file (the sizes given are kept when the file is
// missing, so that the window still works).
ui::Grid* makeGrid(QWidget* parent, const char* name, int rows, int cols) {
    auto* grid = new ui::Grid(parent);
    grid->setObjectName(QStringLiteral("grid_%1").arg(name));
    std::string error;
    std::filesystem::path layout =
        folders::resourcesFolder() / "grids" / (std::string("document_") + name + ".grid.xml");
    if (!grid->loadLayout(layout, &error)) {
        grid->setCols(cols);
    }
    grid->setRows(rows);
    return grid;
}

GridData gridToData(const ui::Grid* grid) {
    return GridData(grid->rows(), grid->cols(), grid->texts());
}

void dataToGrid(ui::Grid* grid, const GridData& data) {
    grid->setRows(data.rows());
    grid->setTexts(data.cells(), data.cols());
}

void setCaptions(ui::Grid* grid, const QStringList& captions) {
    for (int c = 0; c < captions.size() && c + 1 < grid->cols(); ++c)
        grid->setCellText(0, c + 1, s(captions[c]));
}

int buttonNumber(Qt::MouseButton button) {
    return button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 4;
}

} // namespace

// The design of the window that the resize handler does not compute.
struct frmDocument::Layout {
    std::array<int, headerFieldCount + 1> captionWidth{};
    QLabel* lblOffsetUnits = nullptr;
    QLabel* lblFontSize = nullptr;
    QLabel* lblOffset = nullptr;
    QLabel* lblProtector = nullptr;
    std::array<QLabel*, pipeCount> lblCasing{}, lblStickup{}, lblDepth{};
};

frmDocument::frmDocument(QWidget* parent) : QWidget(parent), layout_(std::make_unique<Layout>()) {
    Form_Load();
}

frmDocument::~frmDocument() {
    if (modVantrel::currentDocument == this)
        modVantrel::currentDocument = nullptr;
    if (modVantrel::documentForm == this)
        modVantrel::documentForm = nullptr;
}

QString frmDocument::caption() const {
    return windowTitle();
}
void frmDocument::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

// --- building the window ------------------------------------------------------------------

void frmDocument::Form_Load() {
    general::ErrorSteps steps("Vantrel.frmDocument.Form_Load");
    Layout& L = *layout_;
    // The design sizes are made for an 8 point face.
    QFont face = font();
    face.setPointSize(8);
    setFont(face);
    auto label = [](QWidget* parent, const QString& caption) {
        auto* l = new QLabel(caption, parent);
        l->setWordWrap(true);
        return l;
    };
    auto lineEdit = [](QWidget* parent) { return new QLineEdit(parent); };
    auto group = [](QWidget* parent, const QString& caption) {
        return new QGroupBox(caption, parent);
    };

    Frame1 = group(this, "Project Information (double click label to modify label text)");
    place(Frame1, 30, 30, 5145, 1275);
    Frame2 = group(this, "Log Information");
    place(Frame2, 5220, 30, 3945, 645);
    Frame3 = group(this, "Boring Details (double click label to modify label text)");
    place(Frame3, 30, 1320, 9135, 2145);

    for (int i = 1; i <= headerFieldCount; ++i) {
        QWidget* parentFrame = i <= 3 ? Frame1 : i == 4 ? Frame2 : Frame3;
        inputlabel[i] = label(parentFrame, defaultCaptions[i]);
        inputlabel[i]->setObjectName(QStringLiteral("inputlabel%1").arg(i));
        inputlabel[i]->installEventFilter(this);
        auto* combo = new QComboBox(parentFrame);
        combo->setObjectName(QStringLiteral("inputvalue%1").arg(i));
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        // A field holds what was typed: completing it from the list would store another value,
        // "Add/Edit List" among them.
        combo->setCompleter(nullptr);
        // A pick-only field shows any text the program puts there, but takes no typing.
        combo->lineEdit()->setReadOnly(isPickOnly(i));
        combo->setProperty("style", isPickOnly(i) ? 0 : 1);
        combo->addItem(addEditList);
        combo->setEditText({});
        combo->installEventFilter(this);
        combo->lineEdit()->installEventFilter(this);
        // Deleting, cutting and pasting change the log as typing does; a pick-only field takes
        // none of them.
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this] { modified(true); });
        // Choosing "Add/Edit List" puts that text in the field; the value it replaced comes back
        // when the list editor returns nothing.
        connect(combo, &QComboBox::editTextChanged, this, [this, i](const QString& text) {
            if (text != addEditList)
                textBeforeList_[i] = text;
        });
        connect(combo, &QComboBox::activated, this, [this, i](int) {
            // Deferred: the list has to close before the editor opens over it.
            QTimer::singleShot(0, this, [this, i] { inputvalue_Click(i); });
        });
        inputvalue[i] = combo;
        // Wide enough for the longest design caption in two lines of the window's face.
        L.captionWidth[i] = i <= 4 ? 1400 : 1460;
    }
    // Fields 1 to 3 and 4: captions at the left of their frames, one row each.
    for (int i = 1; i <= 3; ++i) {
        double top = 240 + (i - 1) * 330;
        place(inputlabel[i], 120, top, L.captionWidth[i], 300);
        place(inputvalue[i], 120 + L.captionWidth[i] + 50, top, 3400, 300);
    }
    place(inputlabel[4], 120, 240, L.captionWidth[4], 300);
    place(inputvalue[4], 1570, 240, 2300, 300);
    // Fields 5 to 18 in three columns of five, five and four rows.
    for (int i = 5; i <= headerFieldCount; ++i) {
        int column = i <= 9 ? 0 : i <= 14 ? 1 : 2;
        int row = i <= 9 ? i - 5 : i <= 14 ? i - 10 : i - 15;
        double top = 240 + row * 370;
        double left = 50 + column * 3000;
        place(inputlabel[i], left, top, L.captionWidth[i], 330);
        place(inputvalue[i], left + L.captionWidth[i] + 25, top, 1500, 300);
    }
    checkSampling = new QCheckBox("Auto.", Frame3);
    checkDepth = new QCheckBox("Auto.", Frame3);
    for (QCheckBox* c : {checkSampling, checkDepth}) {
        c->resize(toPixels(800), toPixels(300));
        connect(c, &QCheckBox::clicked, this, [this] { modified(true); });
    }
    DTPicker1 = new QDateEdit(Frame3);
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDate(QDate::currentDate());
    DTPicker1->resize(toPixels(300), toPixels(300));
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this](QDate d) {
        inputvalue[hfDatesDrilled]->setEditText(d.toString("M/d/yyyy"));
        modified(true);
    });

    // Figure, coordinates and units, on the window below the log frame.
    lblFigure = label(this, "Figure No.");
    lblFigureDate = label(this, "Figure Date:");
    lblXCoord = label(this, "North: ");
    lblYCoord = label(this, "East: ");
    lblInputUnits = label(this, "Input: ");
    lblOutputUnits = label(this, "Output: ");
    textFigure = lineEdit(this);
    txtFigureDate = lineEdit(this);
    txtXCoord = lineEdit(this);
    txtYCoord = lineEdit(this);
    comboInput = new QComboBox(this);
    comboOutput = new QComboBox(this);
    for (QComboBox* c : {comboInput, comboOutput}) {
        c->setEditable(true);
        c->lineEdit()->setReadOnly(true);
        c->addItems({modVantrel::unitsEnglish, modVantrel::unitsMetric});
    }
    // The reader sets the boxes as well; only the user's choice is a change of the log.
    for (QComboBox* c : {comboInput, comboOutput})
        connect(c, &QComboBox::activated, this, [this] { modified(true); });
    connect(comboInput, &QComboBox::currentTextChanged, this, [this] { comboInput_Click(); });
    connect(comboOutput, &QComboBox::currentTextChanged, this, [this] { comboOutput_Click(); });
    place(lblFigure, 5220, 705, 940, 240);
    place(textFigure, 6070, 690, 900, 285);
    place(lblXCoord, 7020, 705, 500, 240);
    place(txtXCoord, 7570, 690, 900, 285);
    place(lblInputUnits, 8520, 705, 600, 240);
    place(comboInput, 9170, 690, 1100, 300);
    place(lblFigureDate, 5220, 1005, 940, 240);
    place(txtFigureDate, 6070, 990, 900, 285);
    place(lblYCoord, 7020, 1005, 500, 240);
    place(txtYCoord, 7570, 990, 900, 285);
    place(lblOutputUnits, 8520, 1005, 600, 240);
    place(comboOutput, 9170, 990, 1100, 300);
    for (QLineEdit* e : {textFigure, txtFigureDate, txtXCoord, txtYCoord})
        connect(e, &QLineEdit::textEdited, this, [this] { modified(true); });
    // A longer value may need a wider box.
    for (QLineEdit* e : {textFigure, txtFigureDate, txtXCoord, txtYCoord})
        connect(e, &QLineEdit::textChanged, this, [this] { placeHeaderRow(rowWidth(this)); });

    Label2 = label(this, "Note:  To enter data, use the tabs below and click the grids to display "
                         "the data entry screen.  To edit a layer, click on that layer.  To insert "
                         "or delete a layer, right click the layer number.");
    place(Label2, 60, 3480, 8520, 375);

    TabStrip1 = new FittingTabBar(this);
    TabStrip1->setDrawBase(true);
    TabStrip1->setElideMode(Qt::ElideRight);
    TabStrip1->setExpanding(false);
    const char* tabs[][2] = {{"Soil Layers and Sublayers", "tabLayers"},
                             {"Samples and Remarks", "tabSamples"},
                             {"Images", "tabImages"},
                             {"Well Completion", "tabWell"}};
    for (auto& t : tabs)
        TabStrip1->setTabData(TabStrip1->addTab(t[0]), QString(t[1]));
    place(TabStrip1, 30, 3870, 10605, 3495);
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });

    frmFontSize = new QGroupBox(this);
    frmFontSize->setFlat(true);
    // Right of the tabs: at 6300, or further right when this face's tabs are wider.
    const QRect lastTab = TabStrip1->tabRect(TabStrip1->count() - 1);
    place(frmFontSize, std::max(6300.0, 30.0 + twips::fromPixels(lastTab.right()) + 60), 3870, 4185,
          315);
    L.lblFontSize = label(frmFontSize, "Log Font Size");
    L.lblFontSize->setWordWrap(false);
    place(L.lblFontSize, 0, 30, 1150, 270);
    cmbFontDefault = new QComboBox(frmFontSize);
    cmbFontDefault->setEditable(true);
    cmbFontDefault->lineEdit()->setReadOnly(true);
    cmbFontDefault->addItems({"Default", "5", "6", "7", "8", "9", "10"});
    place(cmbFontDefault, 1180, 0, 1000, 300);
    connect(cmbFontDefault, &QComboBox::activated, this, [this] { modified(true); });
    L.lblOffset = label(frmFontSize, "Log Offset");
    L.lblOffset->setWordWrap(false);
    place(L.lblOffset, 2230, 30, 850, 270);
    txtOffsetDepth = lineEdit(frmFontSize);
    txtOffsetDepth->installEventFilter(this);
    place(txtOffsetDepth, 3100, 0, 550, 300);
    connect(txtOffsetDepth, &QLineEdit::textEdited, this, [this] { modified(true); });
    L.lblOffsetUnits = label(frmFontSize, "ft");
    L.lblOffsetUnits->setWordWrap(false);
    place(L.lblOffsetUnits, 3690, 30, 450, 270);

    const double gridTop = 3870 + 360;
    gridLayers = makeGrid(this, "layers", 50, 10);
    gridSamples = makeGrid(this, "samples", 50, 18);
    gridImages = makeGrid(this, "images", 2, 6);
    place(gridLayers, 30, gridTop, 10545, 3075);

    // The well panel.
    frameWell = new QWidget(this);
    tabStripCasing = new QTabBar(frameWell);
    tabStripCasing->setDrawBase(true);
    tabStripCasing->setExpanding(false);
    for (int i = 0; i < pipeCount; ++i)
        tabStripCasing->setTabData(
            tabStripCasing->addTab(i == 0 ? QStringLiteral("Pipe 1") : QString::number(i + 1)),
            QStringLiteral("casing%1").arg(i + 1));
    place(tabStripCasing, 0, 0, 3075, 3675);
    connect(tabStripCasing, &QTabBar::currentChanged, this, [this] { tabStripCasing_Click(); });
    for (int i = 0; i < pipeCount; ++i) {
        framePipe[i] = group(frameWell, QStringLiteral("Pipe #%1").arg(i + 1));
        place(framePipe[i], 60, 360, 2955, 3315);
        checkPipe[i] = new QCheckBox("Installed", framePipe[i]);
        place(checkPipe[i], 120, 240, 1200, 270);
        connect(checkPipe[i], &QCheckBox::clicked, this, [this, i] {
            checkPipe_Click(i);
            modified(true);
        });
        checkEndCap[i] = new QCheckBox("End cap", framePipe[i]);
        place(checkEndCap[i], 1400, 240, 1200, 270);
        connect(checkEndCap[i], &QCheckBox::clicked, this, [this] { modified(true); });
        L.lblCasing[i] = label(framePipe[i], "Top of Casing Elev., OR");
        place(L.lblCasing[i], 120, 570, 1700, 270);
        txtCasing[i] = lineEdit(framePipe[i]);
        place(txtCasing[i], 1850, 555, 1000, 285);
        txtCasing[i]->installEventFilter(this);
        L.lblStickup[i] = label(framePipe[i], "Stickup Height");
        place(L.lblStickup[i], 120, 900, 1700, 270);
        txtStickup[i] = lineEdit(framePipe[i]);
        place(txtStickup[i], 1850, 885, 1000, 285);
        L.lblDepth[i] = label(framePipe[i], "Casing Depth");
        place(L.lblDepth[i], 120, 1230, 1700, 270);
        txtDepth[i] = lineEdit(framePipe[i]);
        place(txtDepth[i], 1850, 1215, 1000, 285);
        for (QLineEdit* e : {txtCasing[i], txtStickup[i], txtDepth[i]})
            connect(e, &QLineEdit::textEdited, this, [this] { modified(true); });
        frameSlottedIntervals[i] = group(framePipe[i], "Slotted Intervals");
        place(frameSlottedIntervals[i], 60, 1560, 2835, 1700);
        gridPipe[i] = makeGrid(frameSlottedIntervals[i], "pipe", 30, 3);
        place(gridPipe[i], 60, 240, 2715, 1400);
        framePipe[i]->setVisible(i == 0);
    }
    // The panel's single controls sit with pipe 1.
    checkWellBox = new QCheckBox("Well Box", framePipe[0]);
    chkDoubleCasing = new QCheckBox("Double Casing", framePipe[0]);
    L.lblProtector = label(framePipe[0], "Protector Ht.");
    txtStickupProtector = lineEdit(framePipe[0]);
    for (QCheckBox* c : {checkWellBox, chkDoubleCasing})
        connect(c, &QCheckBox::clicked, this, [this] { modified(true); });
    connect(txtStickupProtector, &QLineEdit::textEdited, this, [this] { modified(true); });

    backfillframe = group(frameWell, "Backfill");
    place(backfillframe, 3180, 0, 3150, 1575);
    gridWellBackfill = makeGrid(backfillframe, "backfill", 100, 4);
    place(gridWellBackfill, 60, 240, 3030, 1285);
    labelsframe = group(frameWell, "Labels");
    place(labelsframe, 3180, 1560, 3135, 1635);
    gridWellLabels = makeGrid(labelsframe, "labels", 100, 5);
    place(gridWellLabels, 60, 240, 3015, 1345);

    // The four panels of the main tab strip share one place.
    QWidget* layersWidget = gridLayers;
    for (QWidget* w : std::initializer_list<QWidget*>{gridSamples, gridImages, frameWell}) {
        w->setGeometry(layersWidget->geometry());
        w->hide();
    }
    frameWell->resize(layersWidget->size());

    picHatchPreview = new ui::PictureBox(this);
    picHatchPreview->resize(toPixels(600), toPixels(300));
    picHatchPreview->hide();
    Picture1 = new ui::PictureBox(this);
    Picture1->hide();
    cmbSpell = new QComboBox(this);
    cmbSpell->setEditable(true);
    cmbSpell->hide();
    CommonDialog1 = new QFileDialog(this);

    connectGrids();
    steps(15, [&] {
        std::vector<std::string> ids;
        auto entries =
            symbols::SymbolCache::entries(modVantrel::materialsFile, symbols::SymbolKind::Material);
        for (const symbols::SymbolEntry& e : *entries)
            ids.push_back(e.id);
        gridWellBackfill->setColumnKind(3, ui::CellKind::PickList);
        gridWellBackfill->setColumnItems(3, ids);
    });
    steps(10, [&] { readdefaults(); });
    steps(20, [&] { updatetemplate(); });
    fillwellframe();
    setMinimumSize(toPixels(8600), toPixels(8500));
    resize(toPixels(10800), toPixels(8500));
}

void frmDocument::connectGrids() {
    using ui::Grid;
    auto mouse = [this](Grid* grid, auto handler) {
        connect(grid, &Grid::mouseUp, this,
                [this, handler](int row, int col, Qt::MouseButton button, Qt::KeyboardModifiers,
                                QPoint) { (this->*handler)(buttonNumber(button), row, col); });
    };
    mouse(gridLayers, &frmDocument::gridLayers_MouseUp);
    mouse(gridSamples, &frmDocument::gridSamples_MouseUp);
    mouse(gridImages, &frmDocument::gridImages_MouseUp);
    mouse(gridWellBackfill, &frmDocument::gridWellBackfill_MouseUp);
    mouse(gridWellLabels, &frmDocument::gridWellLabels_MouseUp);
    for (int i = 0; i < pipeCount; ++i)
        connect(gridPipe[i], &Grid::mouseUp, this,
                [this, i](int row, int col, Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
                    gridPipe_MouseUp(i, buttonNumber(button), row, col);
                });
    connect(gridLayers, &Grid::activeCellChanged, this, &frmDocument::gridLayers_RowColChange);
    connect(gridWellBackfill, &Grid::activeCellChanged, this,
            &frmDocument::gridWellBackfill_RowColChange);
    connect(gridWellLabels, &Grid::activeCellChanged, this,
            &frmDocument::gridWellLabels_RowColChange);
    // The well grids are edited in place; every edit is a change of the log.
    for (Grid* g : {gridWellBackfill, gridWellLabels, gridPipe[0], gridPipe[1], gridPipe[2],
                    gridPipe[3], gridPipe[4]})
        connect(g, &Grid::cellChanged, this, [this] { modified(true); });
    for (Grid* g : {gridLayers, gridSamples, gridImages})
        g->setEditable(false);
    // A text box holds a file's value whole: Qt's default limit of 32767 characters would cut
    // a longer one on the next save.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->setMaxLength(std::numeric_limits<int>::max());
}

// Lays out the pipe frames' own controls (the single well controls sit under pipe 1's fields).
void frmDocument::fillwellframe() {
    Layout& L = *layout_;
    place(checkWellBox, 120, 1540, 1200, 270);
    place(chkDoubleCasing, 1400, 1540, 1500, 270);
    place(L.lblProtector, 120, 1860, 1700, 270);
    place(txtStickupProtector, 1850, 1845, 1000, 285);
    setTop(frameSlottedIntervals[0], 2190);
}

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
    const bool shortForms = width < 12000;
    lblFigure->setText(shortForms ? "Fig" : "Figure No.");
    lblXCoord->setText(shortForms ? "N:" : "North: ");
    lblYCoord->setText(shortForms ? "E:" : "East: ");
    lblInputUnits->setText(shortForms ? "In:" : "Input: ");
    lblOutputUnits->setText(shortForms ? "Out:" : "Output: ");
    // The minimum size is the widget's own (8600 by 8500), which the window system keeps.

    const double m = 10;
    const double w = std::round(width - 2 * m);
    const double W = rowWidth(this);

    setLeft(Label2, m);
    setWidth(Label2, W);

    placeHeaderRow(W);

    setTop(frmFontSize, topOf(TabStrip1));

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

    for (int i = 1; i <= headerFieldCount; ++i)
        inputvalue[i]->lineEdit()->deselect();
    fitCaptions();
}

// The project frame, the log frame and the figure block beside them. The design gives the block's
// boxes what is left of the log frame's width; with this face's captions that can be too little
// for a value, so the project frame gives up width to the block (down to a box of 1500 on its
// fields), and a box that is still too narrow shows its text from the start, whole on hover.
void frmDocument::placeHeaderRow(double W) {
    const double m = 10;
    // A pair of a row-1 and a row-2 label shares one width, that of the wider caption, so that
    // the controls placed after one of them clear the other as well.
    auto captionWidth = [](QLabel* a, QLabel* b) {
        double width = std::max(captionWidthNeeded(a), captionWidthNeeded(b));
        setWidth(a, width);
        setWidth(b, width);
        return width;
    };
    const double figureCaptions = captionWidth(lblFigure, lblFigureDate);
    const double coordCaptions = captionWidth(lblXCoord, lblYCoord);
    const double unitCaptions = captionWidth(lblInputUnits, lblOutputUnits);
    const double figureNeed = std::max(textWidthNeeded(textFigure), textWidthNeeded(txtFigureDate));
    const double coordNeed = std::max(textWidthNeeded(txtXCoord), textWidthNeeded(txtYCoord));
    const double fixedWidth =
        figureCaptions + coordCaptions + unitCaptions + widthOf(comboInput) + 5 * 50;

    // The block runs from 50 right of the project frame to 30 beyond the log frame's right edge.
    const double designFrame1 = static_cast<float>(7365.0f / (7365.0f + 4575.0f)) * W;
    const double fieldBoxLeft = leftOf(inputvalue[1]);
    const double leastFrame1 = std::min(designFrame1, fieldBoxLeft + 1500 + 50);
    const double blockRoom = W - 50 - fixedWidth - figureNeed - coordNeed;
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

    // The boxes share what is left equally; when one of them needs more, it takes its need from
    // the other's share, and when both together need more than there is, each gets its part.
    const double room = std::max(0.0, std::round(widthOf(Frame2) - fixedWidth));
    double figureWidth = room / 2, coordWidth = room / 2;
    if (figureNeed + coordNeed > room) {
        figureWidth = room * figureNeed / (figureNeed + coordNeed);
        coordWidth = room - figureWidth;
    } else if (figureNeed > figureWidth) {
        figureWidth = figureNeed;
        coordWidth = room - figureNeed;
    } else if (coordNeed > coordWidth) {
        coordWidth = coordNeed;
        figureWidth = room - coordNeed;
    }
    const double labelLeft = leftOf(Frame1) + widthOf(Frame1) + 50;
    setLeft(lblFigure, labelLeft);
    setLeft(lblFigureDate, labelLeft);
    setWidth(textFigure, figureWidth);
    setWidth(txtFigureDate, figureWidth);
    setWidth(txtXCoord, coordWidth);
    setWidth(txtYCoord, coordWidth);
    setWidth(comboOutput, widthOf(comboInput));
    setLeft(textFigure, labelLeft + figureCaptions + 50);
    setLeft(txtFigureDate, leftOf(textFigure));
    setLeft(lblXCoord, leftOf(textFigure) + widthOf(textFigure) + 50);
    setLeft(lblYCoord, leftOf(lblXCoord));
    setLeft(txtXCoord, leftOf(lblXCoord) + coordCaptions + 50);
    setLeft(txtYCoord, leftOf(txtXCoord));
    setLeft(lblInputUnits, leftOf(txtXCoord) + widthOf(txtXCoord) + 50);
    setLeft(lblOutputUnits, leftOf(lblInputUnits));
    setLeft(comboInput, leftOf(lblInputUnits) + unitCaptions + 50);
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

// --- the log as a whole -------------------------------------------------------------------

LogData frmDocument::logData() const {
    LogData log;
    for (int i = 1; i <= headerFieldCount; ++i)
        log.header[i] = text(inputvalue[i]);
    log.fontSizeOverride = text(cmbFontDefault);
    std::optional<QString> name = mainWindowLink().selectedTemplateName();
    log.templateName = !missingTemplate.empty() ? missingTemplate : name ? s(*name) : std::string();
    log.unitsInput = text(comboInput);
    log.unitsOutput = text(comboOutput);
    log.figureNumber = text(textFigure);
    log.figureDate = text(txtFigureDate);
    log.coordX = text(txtXCoord);
    log.coordY = text(txtYCoord);
    log.checkSampling = checkValue(checkSampling);
    log.checkDepth = checkValue(checkDepth);
    log.layers = gridToData(gridLayers);
    log.samples = gridToData(gridSamples);
    log.images = gridToData(gridImages);
    for (int i = 0; i < pipeCount; ++i) {
        log.txtCasing[i] = text(txtCasing[i]);
        log.txtStickup[i] = text(txtStickup[i]);
        log.txtDepth[i] = text(txtDepth[i]);
        log.checkPipe[i] = checkValue(checkPipe[i]);
        log.checkEndCap[i] = checkValue(checkEndCap[i]);
        log.gridPipe[i] = gridToData(gridPipe[i]);
    }
    log.checkWellBox = checkValue(checkWellBox);
    log.chkDoubleCasing = checkValue(chkDoubleCasing);
    log.txtStickupProtector = text(txtStickupProtector);
    log.txtOffsetDepth = text(txtOffsetDepth);
    log.wellBackfill = gridToData(gridWellBackfill);
    log.wellLabels = gridToData(gridWellLabels);
    return log;
}

void frmDocument::setLogData(const LogData& log) {
    for (int i = 1; i <= headerFieldCount; ++i)
        setText(inputvalue[i], log.header[i]);
    setText(cmbFontDefault, log.fontSizeOverride);
    // Each unit box applies its unit system as it is set.
    setText(comboInput, log.unitsInput);
    setText(comboOutput, log.unitsOutput);
    textFigure->setText(q(log.figureNumber));
    txtFigureDate->setText(q(log.figureDate));
    txtXCoord->setText(q(log.coordX));
    txtYCoord->setText(q(log.coordY));
    setCheckValue(checkSampling, log.checkSampling);
    setCheckValue(checkDepth, log.checkDepth);
    dataToGrid(gridLayers, log.layers);
    dataToGrid(gridSamples, log.samples);
    dataToGrid(gridImages, log.images);
    for (int i = 0; i < pipeCount; ++i) {
        txtCasing[i]->setText(q(log.txtCasing[i]));
        txtStickup[i]->setText(q(log.txtStickup[i]));
        txtDepth[i]->setText(q(log.txtDepth[i]));
        setCheckValue(checkPipe[i], log.checkPipe[i]);
        setCheckValue(checkEndCap[i], log.checkEndCap[i]);
        dataToGrid(gridPipe[i], log.gridPipe[i]);
    }
    setCheckValue(checkWellBox, log.checkWellBox);
    setCheckValue(chkDoubleCasing, log.chkDoubleCasing);
    txtStickupProtector->setText(q(log.txtStickupProtector));
    txtOffsetDepth->setText(q(log.txtOffsetDepth));
    dataToGrid(gridWellBackfill, log.wellBackfill);
    dataToGrid(gridWellLabels, log.wellLabels);
    std::map<std::string, QImage> drawn;
    QImage shown;
    ui::Grid::Batch batch(gridLayers);
    symbols::FileCheckScope oneCheck; // the symbol files are read once for the whole log
    // The grid shows the log's texts as they were set above (a tick column would show "1" or
    // "0", so such a column is read back).
    auto fromLog = [&](int c) {
        const ui::CellKind kind = gridLayers->columnKind(c);
        return c < gridLayers->cols() &&
               (kind == ui::CellKind::Text || kind == ui::CellKind::PickList);
    };
    const bool symbolFromLog = fromLog(4), colourFromLog = fromLog(8);
    auto addShown = [&](std::string& to, int r, int c, bool logText) {
        if (logText)
            to += log.layers.cell(r, c);
        else
            to += gridLayers->cellText(r, c);
    };
    // Rows of one symbol and colour text show one picture, found at the first of them.
    std::unordered_map<std::string, std::pair<std::string, QImage>> byText;
    std::string texts;
    for (int r = 1; r < log.layers.rows(); ++r) {
        if (log.layers.cell(r, 1).empty() && log.layers.cell(r, 4).empty())
            continue;
        texts.clear();
        addShown(texts, r, 4, symbolFromLog);
        texts += '\n';
        addShown(texts, r, 8, colourFromLog);
        auto known = byText.find(texts);
        if (known == byText.end()) {
            QImage picture = showLayerSymbol(r, &drawn);
            known =
                byText.emplace(texts, std::make_pair(gridLayers->cellImage(r, 9), picture)).first;
        } else {
            gridLayers->setCellImage(r, 9, known->second.first, ui::CellAlign::Center);
        }
        shown = known->second.second;
    }
    // The preview ends on the last layer's picture: only that one is ever seen.
    if (!shown.isNull())
        picHatchPreview->setPicture(ui::Picture(shown));
    for (int i = 0; i < pipeCount; ++i)
        checkPipe_Click(i);
}

void frmDocument::applyBlankRule(const LogData& log) {
    setText(inputvalue[hfLogOfBoring], log.header[hfLogOfBoring]);
    setText(comboInput, log.unitsInput);
    setText(comboOutput, log.unitsOutput);
    textFigure->setText(q(log.figureNumber));
    txtFigureDate->setText(q(log.figureDate));
    txtXCoord->setText(q(log.coordX));
    txtYCoord->setText(q(log.coordY));
    for (int i = 0; i < pipeCount; ++i) {
        txtCasing[i]->setText(q(log.txtCasing[i]));
        txtStickup[i]->setText(q(log.txtStickup[i]));
        txtDepth[i]->setText(q(log.txtDepth[i]));
    }
    txtStickupProtector->setText(q(log.txtStickupProtector));
    txtOffsetDepth->setText(q(log.txtOffsetDepth));
}

void frmDocument::fixEmptyGrids() {
    for (ui::Grid* g : {gridLayers, gridSamples})
        if (g->rows() == 1)
            g->setRows(2);
}

void frmDocument::refreshLayerSymbols() {
    general::trap("Vantrel.frmDocument.refreshLayerSymbols", 10, [&] {
        std::map<std::string, QImage> drawn;
        ui::Grid::Batch batch(gridLayers);
        symbols::FileCheckScope oneCheck;
        for (int r = 1; r < gridLayers->rows(); ++r)
            if (!gridLayers->cellText(r, 1).empty() || !gridLayers->cellText(r, 4).empty())
                showLayerSymbol(r, &drawn);
    });
}

QImage frmDocument::showLayerSymbol(int row, std::map<std::string, QImage>* drawn) {
    std::string id = gridLayers->cellText(row, 4);
    std::string colourText = gridLayers->cellText(row, 8);
    // A layer without a colour of its own shows the symbol's colours.
    long colour = 16777215;
    if (vb::isNumeric(colourText)) {
        try {
            colour = vb::clng(vb::cdbl(colourText));
        } catch (const vb::Error&) {
        }
    }
    // One picture per symbol and colour, so that two layers of one soil in different colours
    // each show their own.
    const std::string key = s(q(id) + '|' + QString::number(colour));
    const QSize size = picHatchPreview->size();
    const std::string drawnKey =
        key + '|' + std::to_string(size.width()) + 'x' + std::to_string(size.height());
    QImage picture;
    auto known = drawn ? drawn->find(drawnKey) : std::map<std::string, QImage>::iterator{};
    if (drawn && known != drawn->end()) {
        picture = known->second;
    } else {
        picture = QImage(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        if (colour >= 0)
            modHatch::hatchLayer(picture, 0, 0, picture.width(), picture.height(), id, 0, 0, false,
                                 false, false, colour);
        gridLayers->addImage(key, picture);
        if (drawn)
            drawn->emplace(drawnKey, picture);
    }
    if (!drawn)
        picHatchPreview->setPicture(ui::Picture(picture));
    gridLayers->setCellImage(row, 9, key, ui::CellAlign::Center);
    return picture;
}

// --- public procedures --------------------------------------------------------------------

bool frmDocument::cleardata(bool keepHeader) {
    general::ErrorSteps steps("Vantrel.frmDocument.cleardata");
    bool cleared = steps(10, [&] {
        if (!keepHeader)
            for (int i = 1; i <= headerFieldCount; ++i)
                inputvalue[i]->setEditText({});
        clearText(textFigure);
        clearText(txtFigureDate);
        clearText(txtXCoord);
        clearText(txtYCoord);
        cmbFontDefault->setEditText("Default");
        setCheckValue(checkSampling, 0);
        setCheckValue(checkDepth, 0);
    });
    cleared &= steps(20, [&] {
        for (ui::Grid* g : {gridLayers, gridSamples, gridImages, gridWellBackfill, gridWellLabels})
            g->clearData();
        for (ui::Grid* g : gridPipe)
            g->clearData();
        gridLayers->setRows(50);
    });
    cleared &= steps(30, [&] {
        for (int i = 0; i < pipeCount; ++i) {
            clearText(txtCasing[i]);
            clearText(txtStickup[i]);
            clearText(txtDepth[i]);
            setCheckValue(checkPipe[i], 0);
            setCheckValue(checkEndCap[i], 0);
        }
        setCheckValue(checkWellBox, 0);
        setCheckValue(chkDoubleCasing, 0);
        clearText(txtStickupProtector);
        clearText(txtOffsetDepth);
    });
    steps(40, [&] { updatetemplate(); });
    steps(50, [&] { mainWindowLink().tvtemplates_Click(); });
    return cleared;
}

void frmDocument::modified(bool changed) {
    general::ErrorSteps steps("Vantrel.frmDocument.modified");
    unsavedChanges = changed;
    steps(10, [&] { mainWindowLink().showDocumentIcon(changed); });
}

void frmDocument::updatetemplate() {
    general::ErrorSteps steps("Vantrel.frmDocument.updatetemplate");
    using namespace modVantrel;
    const QString len = q(unitLengthAbbrev.empty() ? std::string("ft") : unitLengthAbbrev);
    const QString small = q(unitSmallAbbrev.empty() ? std::string("in") : unitSmallAbbrev);
    auto title = [](const std::string& t, const char* fallback) {
        return t.empty() ? QString(fallback) : q(t);
    };
    steps(10, [&] {
        setCaptions(gridLayers, {"Top (" + len + ")", "Type", "Bottom (" + len + ")", "Material",
                                 "Consistency", "Description", "Font Size", "Color", "Symbol"});
    });
    steps(20, [&] {
        QStringList c{title(sampleColumnTitles[0], "Top") + " (" + len + ")",
                      title(sampleColumnTitles[1], "Sample Type"),
                      title(sampleColumnTitles[2], "Sample ID"),
                      title(sampleColumnTitles[3], "Length") + " (" + small + ")",
                      title(sampleColumnTitles[4], "Blow Counts"),
                      title(sampleColumnTitles[5], "Consistency")};
        for (int i = 1; i <= 7; ++i)
            c << title(labTitles[i], "n/a");
        c << "Remarks"
          << "Label Position"
          << "Offset"
          << "Font Size";
        setCaptions(gridSamples, c);
    });
    steps(30, [&] {
        setCaptions(gridImages, {"Top (" + len + ")", "Column", "Justify", "Height", "File Name"});
        for (ui::Grid* g : gridPipe)
            setCaptions(g, {"Top", "Bottom"});
        setCaptions(gridWellBackfill, {"Top", "Bottom", "Backfill"});
        setCaptions(gridWellLabels, {"Top-Depth (" + len + ")", "Points to", "Label", "Font Size"});
        layout_->lblOffsetUnits->setText(len);
        placeFontFrame(); // the unit's caption may be wider
    });
}

// Loads the editor of a grid when no click has loaded it (the editors' own buttons may call
// the window's operations while they are shown); nullptr while no editor is installed.
static RecordEditor* editorOf(std::unique_ptr<RecordEditor>& slot,
                              const DocumentDialogs::EditorFactory& make, frmDocument& window) {
    if (!slot && make)
        slot = make(window);
    return slot.get();
}

void frmDocument::layeredit(int row) {
    general::ErrorSteps steps("Vantrel.frmDocument.layeredit");
    steps(10, [&] {
        if (row > 1 && gridLayers->cellText(row - 1, 1).empty())
            row -= 1;
        if (row >= gridLayers->rows())
            row = gridLayers->rows() - 1;
        if (RecordEditor* editor = editorOf(layerEditor_, documentDialogs().frmLayers, *this)) {
            editor->currentRow = row;
            editor->setproperties(recordOf(*gridLayers, row, 8));
        }
    });
}

void frmDocument::sampleedit(int row) {
    general::ErrorSteps steps("Vantrel.frmDocument.sampleedit");
    steps(10, [&] {
        if (RecordEditor* editor = editorOf(sampleEditor_, documentDialogs().frmSamples, *this)) {
            editor->currentRow = row;
            editor->setproperties(recordOf(*gridSamples, row, 17));
        }
    });
}

void frmDocument::imageEdit(int row) {
    general::ErrorSteps steps("Vantrel.frmDocument.imageEdit");
    steps(10, [&] {
        if (row > 1 && gridImages->cellText(row - 1, 1).empty())
            row -= 1;
        if (RecordEditor* editor = editorOf(imageEditor_, documentDialogs().frmImages, *this)) {
            editor->setproperties(recordOf(*gridImages, row, 5));
            editor->currentRow = row;
        }
    });
}

void frmDocument::putlayer(int row) {
    general::ErrorSteps steps("Vantrel.frmDocument.putlayer");
    steps(10, [&] {
        RecordEditor* editor = editorOf(layerEditor_, documentDialogs().frmLayers, *this);
        if (!editor)
            return;
        putRecord(*gridLayers, row, editor->getproperties(), 8);
        showLayerSymbol(row);
    });
}

void frmDocument::putsample(int row) {
    general::ErrorSteps steps("Vantrel.frmDocument.putsample");
    steps(10, [&] {
        RecordEditor* editor = editorOf(sampleEditor_, documentDialogs().frmSamples, *this);
        if (!editor)
            return;
        std::vector<QString> v = editor->getproperties();
        putRecord(*gridSamples, row, v, 16);
        if (v.size() > 18)
            gridSamples->setCellText(row, 17, s(v[18]));
    });
}

void frmDocument::putImage(int row) {
    general::ErrorSteps steps("Vantrel.frmDocument.putImage");
    steps(10, [&] {
        if (RecordEditor* editor = editorOf(imageEditor_, documentDialogs().frmImages, *this))
            putRecord(*gridImages, row, editor->getproperties(), 5);
    });
}

void frmDocument::checkspelling() {
    general::ErrorSteps steps("Vantrel.frmDocument.checkspelling");
    std::unique_ptr<SpellChecker> checker;
    if (!documentDialogs().frmSpellCheck)
        return; // no spell checker installed
    steps(10, [&] { checker = documentDialogs().frmSpellCheck(); });
    if (!checker)
        return;
    bool going = false;   // set by the header fields: with none shown, no grid is checked
    bool changed = false; // a word the user corrected is an edit like any other: it must be saved
    bool first = true;
    for (int i = 1; i <= headerFieldCount && (first || going); ++i) {
        if (!inputvalue[i]->isVisibleTo(this))
            continue;
        first = false;
        // The check starts at the field's caret. A field the program filled has its caret at the
        // start of its text, as the user sees it; only the field being typed in keeps the place
        // the user left it.
        if (!inputvalue[i]->hasFocus())
            inputvalue[i]->lineEdit()->setCursorPosition(0);
        const QString before = inputvalue[i]->currentText();
        steps(20, [&] { going = checker->SpellCheck(inputvalue[i], inputlabel[i]->text()); });
        inputvalue[i]->lineEdit()->deselect();
        changed = changed || inputvalue[i]->currentText() != before;
    }
    const int tab = TabStrip1->currentIndex();
    const QString unit = q(modVantrel::unitLength);
    struct Column {
        int tab;
        ui::Grid* grid;
        int col;
    };
    // The well labels are shown on the well tab while they are checked.
    const Column columns[] = {{0, gridLayers, 6}, {1, gridSamples, 14}, {3, gridWellLabels, 3}};
    if (going) {
        cmbSpell->show();
        cmbSpell->raise();
    }
    for (const Column& c : columns) {
        if (!going)
            break;
        TabStrip1->setCurrentIndex(c.tab);
        for (int r = 1; r < c.grid->rows() && going; ++r) {
            std::string cell = c.grid->cellText(r, c.col);
            if (cell.empty())
                continue;
            steps(30, [&] {
                QRect rect = c.grid->cellRect(r, c.col);
                cmbSpell->setGeometry(QRect(c.grid->mapTo(this, rect.topLeft()), rect.size()));
                cmbSpell->setEditText(q(cell));
                cmbSpell->lineEdit()->setCursorPosition(0);
                QString top = q(c.grid->cellText(r, 1));
                QString context = c.col == 6 ? "Material\r\nDescription\r\nat " + top + " " + unit
                                  : c.col == 14 ? "Remark at\r\n" + top + " " + unit
                                                : "Label at\r\n" + top + " " + unit;
                going = checker->SpellCheck(cmbSpell, context);
                // A word changed in this cell is kept however the walk ended, Stop included.
                if (s(cmbSpell->currentText()) != cell) {
                    c.grid->setCellText(r, c.col, s(cmbSpell->currentText()));
                    changed = true;
                }
            });
            cmbSpell->setEditText({});
        }
    }
    cmbSpell->hide();
    checker.reset();
    TabStrip1->setCurrentIndex(tab);
    if (changed)
        modified(true);
}

namespace {
// A pick list as the settings file keeps it: the items separated by CR LF.
std::vector<std::string> splitLines(const std::string& t) {
    std::vector<std::string> out;
    for (std::string& item : Strings::split(t, "\r\n"))
        if (!item.empty())
            out.push_back(std::move(item));
    return out;
}
} // namespace

void frmDocument::readdefaults() {
    general::ErrorSteps steps("Vantrel.frmDocument.readdefaults");
    struct List {
        const char* key;
        std::vector<std::string>* target;
        std::vector<std::string> builtIn;
    } lists[] = {
        {"bittypes", &modVantrel::bitTypes, {"soil bit", "tricone bit", "rock bit"}},
        {"elevationtypes", &modVantrel::elevationTypes, {"MSL", "MLLW", "MHW"}},
        {"hammertypes", &modVantrel::hammerTypes, {"rope & cathead", "downhole", "auto trip"}},
    };
    for (List& l : lists)
        steps(10, [&] {
            std::vector<std::string> found = modXML::getSettingXML("defaults", l.key, "");
            std::vector<std::string> items =
                found.empty() ? std::vector<std::string>() : splitLines(found.front());
            *l.target = items.empty() ? l.builtIn : items;
        });
}

void frmDocument::savedefaults() {
    general::ErrorSteps steps("Vantrel.frmDocument.savedefaults");
    steps(10, [&] {
        modXML::saveSettingXML("defaults", "bittypes", 0,
                               Strings::join(modVantrel::bitTypes, "\r\n"));
    });
    steps(20, [&] {
        modXML::saveSettingXML("defaults", "elevationtypes", 0,
                               Strings::join(modVantrel::elevationTypes, "\r\n"));
    });
    steps(30, [&] {
        modXML::saveSettingXML("defaults", "hammertypes", 0,
                               Strings::join(modVantrel::hammerTypes, "\r\n"));
    });
}

void frmDocument::checkPipe_Click(int) {
    general::ErrorSteps steps("Vantrel.frmDocument.checkPipe_Click");
    steps(10, [&] {
        for (int i = 0; i < pipeCount; ++i) {
            bool installed = checkPipe[i]->isChecked();
            QString caption = i == 0 ? QStringLiteral("Pipe 1") : QString::number(i + 1);
            tabStripCasing->setTabText(i, installed ? caption + " *" : caption);
        }
    });
}

// --- activation and closing ----------------------------------------------------------------

void frmDocument::Form_Activate() {
    general::ErrorSteps steps("Vantrel.frmDocument.Form_Activate");
    modVantrel::currentDocument = this;
    modVantrel::documentForm = this;
    steps(10, [&] { modVantrel::setUnitSystems(text(comboInput), text(comboOutput)); });
    steps(20, [&] { mainWindowLink().showDocumentIcon(unsavedChanges); });
    steps(30, [&] { mainWindowLink().fillrecords(caption()); });
    steps(40, [&] {
        int n = tag.toInt();
        if (n >= 1 && n <= mainWindowLink().logNodeCount())
            mainWindowLink().selectLogNode(n - 1);
    });
}

bool frmDocument::Form_QueryUnload() {
    general::ErrorSteps steps("Vantrel.frmDocument.Form_QueryUnload");
    modVantrel::currentDocument = this;
    if (unsavedChanges) {
        int answer = documentMessages::askYesNoCancel("Save changed data (" + caption() + ")?",
                                                      "Unsaved Data", this);
        if (answer == 2) {
            modVantrel::updateSetupFile.clear();
            return false;
        }
        bool saved = false;
        if (answer == 0)
            steps(10, [&] { saved = mainWindowLink().fileSave(); });
        // A save that failed keeps the window open with its changes, as Cancel does.
        if (answer == 0 && !saved)
            return false;
        unsavedChanges = false;
    }
    steps(20, [&] { savedefaults(); });
    steps(30, [&] { mainWindowLink().clearLogs(); });
    return true;
}

// --- tabs -----------------------------------------------------------------------------------

void frmDocument::TabStrip1_Click() {
    general::ErrorSteps steps("Vantrel.frmDocument.TabStrip1_Click");
    steps(10, [&] {
        QString key = TabStrip1->tabData(TabStrip1->currentIndex()).toString();
        const std::pair<const char*, QWidget*> panels[] = {{"tabLayers", gridLayers},
                                                           {"tabSamples", gridSamples},
                                                           {"tabImages", gridImages},
                                                           {"tabWell", frameWell}};
        for (const auto& [k, panel] : panels)
            if (key == k) {
                for (const auto& [other, w] : panels)
                    w->setVisible(w == panel);
                panel->raise();
            }
    });
}

void frmDocument::tabStripCasing_Click() {
    int n = tabStripCasing->currentIndex() + 1;
    for (int i = 0; i < pipeCount; ++i)
        framePipe[i]->setVisible(i + 1 == n);
}

// --- grid clicks ----------------------------------------------------------------------------

namespace {
// The highest row whose first cell holds text, 0 when none does.
int lastUsedRow(ui::Grid* grid) {
    int last = 0;
    for (int r = 1; r < grid->rows(); ++r)
        if (!grid->cellText(r, 1).empty())
            last = r;
    return last;
}
} // namespace

void frmDocument::gridLayers_MouseUp(int button, int row, int col) {
    recordGridMouseUp(gridLayers, button, row, col);
}
void frmDocument::gridSamples_MouseUp(int button, int row, int col) {
    recordGridMouseUp(gridSamples, button, row, col);
}
void frmDocument::gridImages_MouseUp(int button, int row, int col) {
    recordGridMouseUp(gridImages, button, row, col);
}

void frmDocument::recordGridMouseUp(ui::Grid* grid, int button, int row, int col) {
    general::ErrorSteps steps("Vantrel.frmDocument.grid_MouseUp", general::ErrorSteps::Skip);
    if (row < 1)
        return;
    const int lastCol = grid->cols() - 1;
    if (col == 0) {
        steps(10, [&] { grid->selectRange(row, 0, row, lastCol); });
        if (button == 2) {
            steps(20, [&] { mainWindowLink().showGridMenu(QCursor::pos()); });
            steps(30, [&] { grid->setActiveCell(row, 1); });
        }
        return;
    }
    steps(40, [&] { row = std::min(row, lastUsedRow(grid) + 1); });
    steps(50, [&] { grid->selectRange(row, 0, row, lastCol); });
    std::unique_ptr<RecordEditor>* slot = grid == gridLayers    ? &layerEditor_
                                          : grid == gridSamples ? &sampleEditor_
                                                                : &imageEditor_;
    // The log is changed when the editor changed a row of the grid, not merely because it was
    // open: otherwise closing a log only looked at would ask to save it.
    const std::vector<std::string> before = grid->texts();
    steps(60, [&] {
        const DocumentDialogs& d = documentDialogs();
        const DocumentDialogs::EditorFactory& make = grid == gridLayers    ? d.frmLayers
                                                     : grid == gridSamples ? d.frmSamples
                                                                           : d.frmImages;
        if (!make)
            return;
        *slot = make(*this);
        if (grid == gridLayers)
            layeredit(row);
        else if (grid == gridSamples)
            sampleedit(row);
        else
            imageEdit(row);
        (*slot)->showModal();
    });
    slot->reset();
    if (grid == gridLayers)
        steps(70, [&] { gridLayers->setActiveCell(row, 1); });
    if (grid->texts() != before)
        modified(true);
}

void frmDocument::gridPipe_MouseUp(int index, int button, int row, int col) {
    wellGridMouseUp(gridPipe[index], button, row, col);
}
void frmDocument::gridWellBackfill_MouseUp(int button, int row, int col) {
    wellGridMouseUp(gridWellBackfill, button, row, col);
}
void frmDocument::gridWellLabels_MouseUp(int button, int row, int col) {
    wellGridMouseUp(gridWellLabels, button, row, col);
}

void frmDocument::wellGridMouseUp(ui::Grid* grid, int button, int row, int col) {
    general::ErrorSteps steps("Vantrel.frmDocument.grid_MouseUp", general::ErrorSteps::Skip);
    if (col != 0)
        return;
    steps(10, [&] { grid->selectRange(row, 0, row, grid->cols() - 1); });
    if (button == 2) {
        steps(20, [&] { mainWindowLink().showGridMenu(QCursor::pos()); });
        steps(30, [&] { grid->setActiveCell(row, 1); });
    }
}

// Moving about the layers changes nothing: the grid is not edited in place, and the record
// editor and the row commands mark the log when they change it. A mark here would have a log
// that was only looked at ask to be saved.
void frmDocument::gridLayers_RowColChange(int, int) {}

void frmDocument::gridWellBackfill_RowColChange(int, int col) {
    general::trap("Vantrel.frmDocument.gridWellBackfill_RowColChange", 10, [&] {
        if (col == 3)
            gridWellBackfill->openDropDown(col);
    });
}

void frmDocument::gridWellLabels_RowColChange(int, int col) {
    general::trap("Vantrel.frmDocument.gridWellLabels_RowColChange", 10, [&] {
        if (gridWellLabels->columnKind(col) == ui::CellKind::PickList)
            gridWellLabels->openDropDown(col);
    });
}

// --- header captions and values -------------------------------------------------------------

void frmDocument::inputlabel_DblClick(int index) {
    general::ErrorSteps steps("Vantrel.frmDocument.inputlabel_DblClick");
    if (index < 1 || index > headerFieldCount)
        return;
    std::optional<QString> name = mainWindowLink().selectedTemplateName();
    std::optional<std::filesystem::path> path;
    if (name && !name->isEmpty())
        path = templates::templatePath(s(*name));
    std::error_code ec;
    // Without a template file there is nothing to customise (a group node, or no selection):
    // writing would make a new template file under that name.
    if (!path || !std::filesystem::is_regular_file(*path, ec)) {
        documentMessages::tellUser("Please select a page template in the template tree in order "
                                   "to customize the headers.",
                                   this);
        return;
    }
    bool locked = false, readable = false;
    std::string why;
    steps(10, [&] {
        xml::Document doc;
        const xml::LoadResult loaded = doc.load(*path);
        why = loaded.message;
        if (!loaded.ok() || !doc.root())
            return;
        readable = true;
        QString flag = q(doc.root().attribute("Template")).toLower();
        locked = flag == "true";
    });
    // A template that does not read would open the dialog on blank values and keep nothing of
    // what it changes, while the caption on the screen took the new text.
    if (!readable) {
        documentMessages::tellUser(q("The page template " + path->string() +
                                     " could not be read, so its headers cannot be customized." +
                                     (why.empty() ? std::string() : "\n" + why)),
                                   this);
        return;
    }
    if (locked && !modVantrel::templateEditing) {
        documentMessages::tellUser("Please copy this template (by right clicking the template) in "
                                   "order to customize the headers.",
                                   this);
        return;
    }
    HeaderTextForm form;
    steps(20, [&] {
        form.txtScreenDefault = defaultCaptions[index];
        form.txtScreen = inputlabel[index]->text();
        form.txtPrintedDefaultE = form.txtPrintedDefaultM = printedDefault(index);
        std::array<std::string, 2> printed = general::getPrintedHeader(index, *path);
        form.txtPrintedE = q(printed[0]);
        form.txtPrintedM = q(printed[1]);
        std::array<Variant, 4> coords = general::getHeaderCoords(index, *path);
        form.txtX = q(coords[0].toString());
        form.txtY = q(coords[1].toString());
        form.txtWidth = q(coords[2].toString());
        std::string just = coords[3].toString();
        form.optJustify = just == "left" ? 0 : just == "right" ? 2 : 1;
        std::array<Variant, 3> font = general::getHeaderFont(index, *path);
        form.lblFont = QFont(q(font[0].toString()));
        form.lblFont.setPointSizeF(font[1].isNumber() ? font[1].number() : 8);
        form.lblFont.setBold(font[2].isBool() && font[2].boolValue());
    });
    bool ok = false;
    steps(30, [&] { ok = documentDialogs().frmCustomHeader(form); });
    // Only OK writes: a dialog closed otherwise leaves the template as it was.
    if (!ok)
        return;
    for (QString* t : {&form.txtScreen, &form.txtPrintedE, &form.txtPrintedM})
        if (t->isEmpty())
            *t = " ";
    inputlabel[index]->setText(form.txtScreen);
    fitCaptions();
    const char* justification = form.optJustify == 0   ? "left"
                                : form.optJustify == 1 ? "center"
                                                       : "right";
    steps(40, [&] {
        general::HeaderFont font;
        font.name = s(form.lblFont.family());
        font.size = form.lblFont.pointSizeF();
        font.bold = form.lblFont.bold();
        general::changeHeader(index, s(form.txtScreen), s(form.txtPrintedE), s(form.txtPrintedM),
                              *path, font, s(form.txtX), s(form.txtY), s(form.txtWidth),
                              justification);
    });
}

void frmDocument::inputvalue_Click(int index) {
    general::ErrorSteps steps("Vantrel.frmDocument.inputvalue_Click");
    steps(10, [&] { choiceList::edit(inputvalue[index], textBeforeList_[index]); });
    modified(true);
}

void frmDocument::inputvalue_GotFocus(int index) {
    general::ErrorSteps steps("Vantrel.frmDocument.inputvalue_GotFocus");
    const DocumentDialogs& d = documentDialogs();
    const DocumentDialogs::ValueDialog* dialog = index == hfGroundwaterLevel ? &d.returnWaterString
                                                 : index == hfDrillBit ? &d.returnDrillBitString
                                                 : index == hfSurfaceElevation
                                                     ? &d.returnElevationString
                                                 : index == hfHammerData ? &d.returnHammerString
                                                                         : nullptr;
    if (!dialog || movingFocus_)
        return;
    // Moving the focus away first would run the surface elevation's leave check before the
    // dialog has been answered; that check runs once the dialog has returned.
    movingFocus_ = true;
    steps(10, [&] { inputvalue[hfBoreholeBackfill]->setFocus(); });
    QString result = inputvalue[index]->currentText();
    steps(20, [&] { result = (*dialog)(inputvalue[index]->currentText()); });
    movingFocus_ = false;
    inputvalue[index]->setEditText(result);
    modified(true);
    if (index == hfSurfaceElevation)
        surfaceElevationLeft(false);
}

void frmDocument::inputvalue_LostFocus(int index) {
    if (index != hfSurfaceElevation || movingFocus_)
        return;
    surfaceElevationLeft(true);
}

void frmDocument::surfaceElevationLeft(bool refocus) {
    general::ErrorSteps steps("Vantrel.frmDocument.inputvalue_LostFocus");
    if (Strings::trim(text(txtCasing[0])).empty() && Strings::trim(text(txtCasing[1])).empty())
        return;
    if (Strings::trim(text(inputvalue[hfSurfaceElevation])).empty()) {
        documentMessages::tellUser("Please make sure to input the surface elevation.", this);
        // Back into the field, unless entering it opens the elevation dialog again at once.
        if (refocus && !documentDialogs().returnElevationString)
            steps(10, [&] {
                inputvalue[hfSurfaceElevation]->setFocus();
                inputvalue[hfSurfaceElevation]->lineEdit()->setCursorPosition(0);
            });
        return;
    }
    steps(20, [&] { rebuildTocRows(); });
}

void frmDocument::txtCasing_LostFocus(int) {
    general::ErrorSteps steps("Vantrel.frmDocument.txtCasing_LostFocus");
    frmDocument* current = qobject_cast<frmDocument*>(modVantrel::documentForm);
    if (!current)
        current = this;
    if (Strings::trim(text(current->inputvalue[hfSurfaceElevation])).empty())
        return;
    steps(10, [&] { rebuildTocRows(); });
}

void frmDocument::rebuildTocRows() {
    frmDocument* current = qobject_cast<frmDocument*>(modVantrel::documentForm);
    if (!current || hasFocus() || isAncestorOf(QApplication::focusWidget()))
        current = this;
    const float elevation = static_cast<float>(
        general::parsenumber(Strings::trim(text(current->inputvalue[hfSurfaceElevation]))));
    for (int row : {2, 1})
        if (gridWellLabels->cellText(row, 3).rfind("TOC", 0) == 0)
            gridWellLabels->deleteRows(row);
    for (int pipe = 0; pipe < 2; ++pipe) {
        std::string casing = text(txtCasing[pipe]);
        if (casing.empty())
            continue;
        std::string t = Strings::trim(casing);
        double casingValue = vb::isNumeric(t) ? vb::cdbl(t) : 0;
        gridWellLabels->insertRows(1);
        gridWellLabels->setCellText(
            1, 1, vb::formatGeneral(static_cast<double>(elevation) - casingValue));
        gridWellLabels->setCellText(1, 2, "Pipe " + std::to_string(pipe + 1));
        gridWellLabels->setCellText(1, 3, "TOC " + casing + " ft");
        gridWellLabels->setCellText(1, 4, "");
    }
}

// --- units ----------------------------------------------------------------------------------

void frmDocument::comboInput_Click() {
    general::trap("Vantrel.frmDocument.comboInput_Click", 10, [&] {
        modVantrel::setUnitSystems(text(comboInput), text(comboOutput));
        updatetemplate();
    });
}

void frmDocument::comboOutput_Click() {
    general::trap("Vantrel.frmDocument.comboOutput_Click", 10, [&] {
        modVantrel::setUnitSystems(text(comboInput), text(comboOutput));
        updatetemplate();
    });
}

// --- events of the controls -----------------------------------------------------------------

bool frmDocument::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    for (int i = 1; i <= headerFieldCount; ++i) {
        if (watched == inputlabel[i] && type == QEvent::MouseButtonDblClick) {
            QTimer::singleShot(0, this, [this, i] { inputlabel_DblClick(i); });
            return true;
        }
        QComboBox* combo = inputvalue[i];
        if (!combo || (watched != combo && watched != combo->lineEdit()))
            continue;
        if (type == QEvent::FocusIn && watched == combo) {
            // The dialog opens once the focus change has finished.
            QTimer::singleShot(0, this, [this, i] { inputvalue_GotFocus(i); });
        } else if (type == QEvent::FocusOut && watched == combo) {
            inputvalue_LostFocus(i);
        } else if (type == QEvent::Wheel && watched == combo) {
            // The wheel would step through the list as the arrow keys would.
            return true;
        } else if (type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool pickOnly = combo->property("style").toInt() == 0;
            // No key steps through a field's list (and so reaches "Add/Edit List"): Up, Down,
            // PageUp and PageDown in every field; Left, Right, Home and End in a pick-only field,
            // where they do not move a caret.
            const int k = key->key();
            if (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp ||
                k == Qt::Key_PageDown)
                return true;
            if (pickOnly &&
                (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Home || k == Qt::Key_End))
                return true;
            if (pickOnly && !key->text().isEmpty() && key->text().at(0).isPrint())
                return true;
        }
        return false;
    }
    for (int i = 0; i < pipeCount; ++i)
        if (watched == txtCasing[i] && type == QEvent::FocusOut)
            txtCasing_LostFocus(i);
    if (watched == txtOffsetDepth && type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->text() == ".") {
            general::trap("Vantrel.frmDocument.txtOffsetDepth_KeyPress", 10, [&] {
                documentMessages::tellUser("The log offset must be an integer.", this);
            });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vantrel
