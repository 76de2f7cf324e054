#include "document/frmDocumentControls.h"

#include "core/Folders.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "document/ChoiceList.h"
#include "document/DocumentDialogs.h"
#include "document/DocumentMessages.h"
#include "document/MainWindowLink.h"
#include "platform/ui/Grid.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/WheelWithFocus.h"
#include "symbols/SymbolFile.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace vantrel {

using namespace documentWindow;

namespace {

const QString& addEditList = choiceList::addEditList;

// A caption that wraps onto a second line when its text needs one.
QLabel* newLabel(QWidget* parent, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setWordWrap(true);
    return l;
}
QLineEdit* newLineEdit(QWidget* parent) {
    return new QLineEdit(parent);
}
QGroupBox* newGroup(QWidget* parent, const QString& caption) {
    return new QGroupBox(caption, parent);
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

} // namespace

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
    useDesignFace();
    makeHeaderFrames();
    for (int i = 1; i <= headerFieldCount; ++i)
        makeHeaderField(i);
    placeHeaderFields();
    makeDetailControls();
    makeFigureBlock();
    makeNote();
    makeTabStrip();
    makeFontFrame();
    makeRecordGrids();
    makeWellPanel();
    stackTabPanels();
    makeHiddenHelpers();
    connectGrids();
    steps(15, [&] { listBackfillMaterials(); });
    steps(10, [&] { readdefaults(); });
    steps(20, [&] { updatetemplate(); });
    fillwellframe();
    guardWheel();
    setMinimumSize(toPixels(8600), toPixels(8500));
    resize(toPixels(10800), toPixels(8500));
}

// The lists and spin boxes outside the header fields (which take no wheel at all) change under
// the wheel only when the user has put the focus into them.
void frmDocument::guardWheel() {
    for (QComboBox* list : findChildren<QComboBox*>())
        if (std::find(inputvalue.begin(), inputvalue.end(), list) == inputvalue.end())
            ui::takeWheelOnlyWithFocus(list);
    for (QAbstractSpinBox* box : findChildren<QAbstractSpinBox*>())
        ui::takeWheelOnlyWithFocus(box);
}

// The design sizes are made for an 8 point face.
void frmDocument::useDesignFace() {
    QFont face = font();
    face.setPointSize(8);
    setFont(face);
}

void frmDocument::makeHeaderFrames() {
    Frame1 = newGroup(this, "Project Information (double click label to modify label text)");
    place(Frame1, 30, 30, 5145, 1275);
    Frame2 = newGroup(this, "Log Information");
    place(Frame2, 5220, 30, 3945, 645);
    Frame3 = newGroup(this, "Boring Details (double click label to modify label text)");
    place(Frame3, 30, 1320, 9135, 2145);
}

// The caption and the value box of a header field, in its frame.
void frmDocument::makeHeaderField(int i) {
    QWidget* parentFrame = i <= 3 ? Frame1 : i == 4 ? Frame2 : Frame3;
    inputlabel[i] = newLabel(parentFrame, defaultCaptions[i]);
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
    layout_->captionWidth[i] = i <= 4 ? 1400 : 1460;
}

void frmDocument::placeHeaderFields() {
    const Layout& L = *layout_;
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
}

// The "Auto." boxes of fields 13 and 16 and the date picker of field 5.
void frmDocument::makeDetailControls() {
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
}

// Figure, coordinates and units, on the window below the log frame.
void frmDocument::makeFigureBlock() {
    lblFigure = newLabel(this, "Figure No.");
    lblFigureDate = newLabel(this, "Figure Date:");
    lblXCoord = newLabel(this, "North: ");
    lblYCoord = newLabel(this, "East: ");
    lblInputUnits = newLabel(this, "Input: ");
    lblOutputUnits = newLabel(this, "Output: ");
    textFigure = newLineEdit(this);
    txtFigureDate = newLineEdit(this);
    txtXCoord = newLineEdit(this);
    txtYCoord = newLineEdit(this);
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
    placeFigureBlock();
    for (QLineEdit* e : {textFigure, txtFigureDate, txtXCoord, txtYCoord})
        connect(e, &QLineEdit::textEdited, this, [this] { modified(true); });
    // A longer value may need a wider box.
    for (QLineEdit* e : {textFigure, txtFigureDate, txtXCoord, txtYCoord})
        connect(e, &QLineEdit::textChanged, this, [this] { placeHeaderRow(rowWidth(this)); });
}

void frmDocument::placeFigureBlock() {
    struct Design {
        QWidget* control;
        double left, top, width, height;
    };
    const Design design[] = {
        {lblFigure, 5220, 705, 940, 240},       {textFigure, 6070, 690, 900, 285},
        {lblXCoord, 7020, 705, 500, 240},       {txtXCoord, 7570, 690, 900, 285},
        {lblInputUnits, 8520, 705, 600, 240},   {comboInput, 9170, 690, 1100, 300},
        {lblFigureDate, 5220, 1005, 940, 240},  {txtFigureDate, 6070, 990, 900, 285},
        {lblYCoord, 7020, 1005, 500, 240},      {txtYCoord, 7570, 990, 900, 285},
        {lblOutputUnits, 8520, 1005, 600, 240}, {comboOutput, 9170, 990, 1100, 300},
    };
    for (const Design& d : design)
        place(d.control, d.left, d.top, d.width, d.height);
}

void frmDocument::makeNote() {
    Label2 = newLabel(this, "Note:  To enter data, use the tabs below and click the grids to "
                            "display the data entry screen.  To edit a layer, click on that "
                            "layer.  To insert or delete a layer, right click the layer number.");
    place(Label2, 60, 3480, 8520, 375);
}

void frmDocument::makeTabStrip() {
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
}

// "Log Font Size" and "Log Offset" on the tab row.
void frmDocument::makeFontFrame() {
    Layout& L = *layout_;
    frmFontSize = new QGroupBox(this);
    frmFontSize->setFlat(true);
    // Right of the tabs: at 6300, or further right when this face's tabs are wider.
    const QRect lastTab = TabStrip1->tabRect(TabStrip1->count() - 1);
    place(frmFontSize, std::max(6300.0, 30.0 + twips::fromPixels(lastTab.right()) + 60), 3870, 4185,
          315);
    L.lblFontSize = newLabel(frmFontSize, "Log Font Size");
    L.lblFontSize->setWordWrap(false);
    place(L.lblFontSize, 0, 30, 1150, 270);
    cmbFontDefault = new QComboBox(frmFontSize);
    cmbFontDefault->setEditable(true);
    cmbFontDefault->lineEdit()->setReadOnly(true);
    cmbFontDefault->addItems({"Default", "5", "6", "7", "8", "9", "10"});
    place(cmbFontDefault, 1180, 0, 1000, 300);
    connect(cmbFontDefault, &QComboBox::activated, this, [this] { modified(true); });
    L.lblOffset = newLabel(frmFontSize, "Log Offset");
    L.lblOffset->setWordWrap(false);
    place(L.lblOffset, 2230, 30, 850, 270);
    txtOffsetDepth = newLineEdit(frmFontSize);
    txtOffsetDepth->installEventFilter(this);
    place(txtOffsetDepth, 3100, 0, 550, 300);
    connect(txtOffsetDepth, &QLineEdit::textEdited, this, [this] { modified(true); });
    L.lblOffsetUnits = newLabel(frmFontSize, "ft");
    L.lblOffsetUnits->setWordWrap(false);
    place(L.lblOffsetUnits, 3690, 30, 450, 270);
}

void frmDocument::makeRecordGrids() {
    const double gridTop = 3870 + 360;
    gridLayers = makeGrid(this, "layers", 50, 10);
    gridSamples = makeGrid(this, "samples", 50, 18);
    gridImages = makeGrid(this, "images", 2, 6);
    place(gridLayers, 30, gridTop, 10545, 3075);
}

// The well panel: the pipe tabs with a frame for each pipe, the backfill and the labels.
void frmDocument::makeWellPanel() {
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
    for (int i = 0; i < pipeCount; ++i)
        makePipeFrame(i);
    // The panel's single controls sit with pipe 1.
    checkWellBox = new QCheckBox("Well Box", framePipe[0]);
    chkDoubleCasing = new QCheckBox("Double Casing", framePipe[0]);
    layout_->lblProtector = newLabel(framePipe[0], "Protector Ht.");
    txtStickupProtector = newLineEdit(framePipe[0]);
    for (QCheckBox* c : {checkWellBox, chkDoubleCasing})
        connect(c, &QCheckBox::clicked, this, [this] { modified(true); });
    connect(txtStickupProtector, &QLineEdit::textEdited, this, [this] { modified(true); });

    backfillframe = newGroup(frameWell, "Backfill");
    place(backfillframe, 3180, 0, 3150, 1575);
    gridWellBackfill = makeGrid(backfillframe, "backfill", 100, 4);
    place(gridWellBackfill, 60, 240, 3030, 1285);
    labelsframe = newGroup(frameWell, "Labels");
    place(labelsframe, 3180, 1560, 3135, 1635);
    gridWellLabels = makeGrid(labelsframe, "labels", 100, 5);
    place(gridWellLabels, 60, 240, 3015, 1345);
}

// A pipe's frame: installed, end cap, casing, stickup and depth, and its slotted intervals.
void frmDocument::makePipeFrame(int i) {
    Layout& L = *layout_;
    framePipe[i] = newGroup(frameWell, QStringLiteral("Pipe #%1").arg(i + 1));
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
    L.lblCasing[i] = newLabel(framePipe[i], "Top of Casing Elev., OR");
    place(L.lblCasing[i], 120, 570, 1700, 270);
    txtCasing[i] = newLineEdit(framePipe[i]);
    place(txtCasing[i], 1850, 555, 1000, 285);
    txtCasing[i]->installEventFilter(this);
    L.lblStickup[i] = newLabel(framePipe[i], "Stickup Height");
    place(L.lblStickup[i], 120, 900, 1700, 270);
    txtStickup[i] = newLineEdit(framePipe[i]);
    place(txtStickup[i], 1850, 885, 1000, 285);
    L.lblDepth[i] = newLabel(framePipe[i], "Casing Depth");
    place(L.lblDepth[i], 120, 1230, 1700, 270);
    txtDepth[i] = newLineEdit(framePipe[i]);
    place(txtDepth[i], 1850, 1215, 1000, 285);
    for (QLineEdit* e : {txtCasing[i], txtStickup[i], txtDepth[i]})
        connect(e, &QLineEdit::textEdited, this, [this] { modified(true); });
    frameSlottedIntervals[i] = newGroup(framePipe[i], "Slotted Intervals");
    place(frameSlottedIntervals[i], 60, 1560, 2835, 1700);
    gridPipe[i] = makeGrid(frameSlottedIntervals[i], "pipe", 30, 3);
    place(gridPipe[i], 60, 240, 2715, 1400);
    framePipe[i]->setVisible(i == 0);
}

// The four panels of the main tab strip share one place.
void frmDocument::stackTabPanels() {
    QWidget* layersWidget = gridLayers;
    for (QWidget* w : std::initializer_list<QWidget*>{gridSamples, gridImages, frameWell}) {
        w->setGeometry(layersWidget->geometry());
        w->hide();
    }
    frameWell->resize(layersWidget->size());
}

// The controls the window keeps out of sight: the symbol preview, the picture the printing
// engine measures in, the spelling box and the file dialog.
void frmDocument::makeHiddenHelpers() {
    picHatchPreview = new ui::PictureBox(this);
    picHatchPreview->resize(toPixels(600), toPixels(300));
    picHatchPreview->hide();
    Picture1 = new ui::PictureBox(this);
    Picture1->hide();
    cmbSpell = new QComboBox(this);
    cmbSpell->setEditable(true);
    cmbSpell->hide();
    CommonDialog1 = new QFileDialog(this);
}

// The backfill column picks from the material symbols.
void frmDocument::listBackfillMaterials() {
    std::vector<std::string> ids;
    auto entries =
        symbols::SymbolCache::entries(modVantrel::materialsFile, symbols::SymbolKind::Material);
    for (const symbols::SymbolEntry& e : *entries)
        ids.push_back(e.id);
    gridWellBackfill->setColumnKind(3, ui::CellKind::PickList);
    gridWellBackfill->setColumnItems(3, ids);
}

void frmDocument::modified(bool changed) {
    general::ErrorSteps steps("Vantrel.frmDocument.modified");
    unsavedChanges = changed;
    steps(10, [&] { mainWindowLink().showDocumentIcon(changed); });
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

} // namespace vantrel
