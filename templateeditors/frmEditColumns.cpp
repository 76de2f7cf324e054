/*
 * Builds the window that edits a template's printed columns and opens it modally. The work is
 * split in two: the create functions make the controls as children of the window and store them in
 * members, then the layout functions move them into frames. That keeps the Tab order, which
 * follows creation, independent of where a control stands. Signals are connected once the layout
 * is done, and display() then loads the template, sizes the window and runs it, turning standard
 * exceptions into one kind of error.
 */
#include "templateeditors/frmEditColumns.h"

#include "core/FormUtils.h"
#include "templateeditors/FrameRows.h"
#include "templateeditors/NamedControl.h"
#include "templateeditors/frmEditColumnsShared.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <initializer_list>
#include <stdexcept>

namespace vantrel::templateeditors {

using editColumns::captionOf;

frmEditColumns::frmEditColumns(QWidget* parent) : QDialog(parent) {
    setObjectName("frmEditColumns");
    setWindowTitle("Edit Printed Columns");
    // The order matters. Layout and connections use the pointers the four create functions set,
    // and Form_Load() hides a frame that layOutWindow() makes, so it has to come after it.
    createLists();
    createTitleFields();
    createDrawingFields();
    createButtons();
    layOutWindow();
    connectEvents();
    buildProperties();
    Form_Load();
}

void frmEditColumns::createLists() {
    listAvailable = named<QListWidget>(this, "listAvailable");
    listDisplayed = named<QListWidget>(this, "listDisplayed");
    // Both lists are wide enough for the longest caption of a column kind beside a scroll bar.
    int widest = 0;
    // Measures the captions of codes 0 to 19 in the list's own font. A column kind with a code
    // beyond 19 would need this bound raised to be counted.
    for (int code = 0; code < 20; ++code)
        widest = std::max(widest, listAvailable->fontMetrics().horizontalAdvance(captionOf(code)));
    // Adds room for the scroll bar, the frame on both sides and 12 pixels of slack. With a caption
    // of 180, a scroll bar of 16 and a frame of 1, the minimum is 180 + 16 + 2 + 12 = 210 pixels.
    for (QListWidget* list : {listAvailable, listDisplayed})
        list->setMinimumWidth(widest + list->verticalScrollBar()->sizeHint().width() +
                              2 * list->frameWidth() + 12);
    lblTotalWidth = named<QLabel>(this, "lblTotalWidth", "Total Column Width: ");
}

void frmEditColumns::createTitleFields() {
    txtColStart = named<QLineEdit>(this, "txtColStart");
    checkCenterColumns =
        named<QCheckBox>(this, "checkCenterColumns", "Adjust \"starting left\" to center columns");
    // Index 0 is the English title, 1 the metric one and 2 the screen title. Descriptions and
    // conversions exist only for the two unit systems, so their loop stops at 2.
    for (int i = 0; i < 3; ++i)
        txtTitle[i] = named<QLineEdit>(this, QStringLiteral("txtTitle%1").arg(i));
    for (int i = 0; i < 2; ++i) {
        txtDescription[i] = named<QLineEdit>(this, QStringLiteral("txtDescription%1").arg(i));
        txtConvert[i] = named<QLineEdit>(this, QStringLiteral("txtConvert%1").arg(i));
    }
    comboConversions[0] = named<QComboBox>(this, "comboConversionsE");
    comboConversions[1] = named<QComboBox>(this, "comboConversionsM");
    checkRotateText = named<QCheckBox>(this, "checkRotateText", "Rotate Title");
    const char* justify[] = {"Left Justified", "Centered", "Right Justified"};
    for (int i = 0; i < 3; ++i)
        optJustify[i] =
            named<QRadioButton>(this, QStringLiteral("optJustify%1").arg(i), justify[i]);
}

// The check boxes and boxes of how a column is drawn, in the order the Tab key visits them.
void frmEditColumns::createDrawingFields() {
    // The reference is bound to the member pointer itself, so a table row both describes a box and
    // receives it. The assignment works on a const row because constness does not reach through a
    // reference. Each table is used up within the call it is passed to.
    struct Check {
        QCheckBox*& box;
        const char* name;
        const char* caption;
    };
    auto checks = [this](std::initializer_list<Check> table) {
        for (const Check& c : table)
            c.box = named<QCheckBox>(this, c.name, c.caption);
    };
    struct Box {
        QLineEdit*& box;
        const char* name;
    };
    auto lines = [this](std::initializer_list<Box> table) {
        for (const Box& b : table)
            b.box = named<QLineEdit>(this, b.name);
    };
    checks({{checkDrawLeft, "checkDrawLeft", "Draw left side"},
            {checkDrawTicksLeft[0], "checkDrawTicksLeft0", "Draw ticks to left"},
            {checkDrawTicksLeft[1], "checkDrawTicksLeft1", "Draw ticks to right"},
            {checkDrawLeftLabels, "checkDrawLeftLabels", "Show major labels"},
            {checkDrawRight, "checkDrawRight", "Draw right side"},
            {checkDrawTicksRight[0], "checkDrawTicksRight0", "Draw ticks to left"},
            {checkDrawTicksRight[1], "checkDrawTicksRight1", "Draw ticks to right"},
            {checkDrawRightLabels, "checkDrawRightLabels", "Show major labels"},
            {checkGroundwater, "checkGroundwater", "Show Groundwater"},
            {checkGroundwaterText, "checkGroundwaterText", "Show Groundwater Text"}});
    // Made between the two tables of check boxes, not with the other option buttons, so that Tab
    // reaches them right after the groundwater checks.
    optGroundwater[0] = named<QRadioButton>(this, "optGroundwater0", "On Left");
    optGroundwater[1] = named<QRadioButton>(this, "optGroundwater1", "On Right");
    lines({{txtGroundwaterSize, "txtGroundwaterSize"},
           {txtGroundwaterOffset, "txtGroundwaterOffset"},
           {txtWidth, "txtWidth"},
           {txtDefaultFontsize, "txtDefaultFontsize"}});
    checks(
        {{checkShrinkText, "checkShrinkText", "Shrink text to fit"},
         {checkAddCont, "checkAddCont", "Add \"cont.\" to continued layers"},
         {checkDrawTop, "checkDrawTop", "Draw line at top and bottom of column"},
         {checkDrawGridlines, "checkDrawGridlines", "Draw Gridlines Across"},
         {checkMaterialBoundary, "checkMaterialBoundary", "Print Material Boundary across column"},
         {checkSampleBoundary, "checkSampleBoundary", "Print Sample Boundary across column"}});
    // The other check boxes stay plain on or off. Qt numbers its partly checked state 1 and its
    // checked state 2, so a property value of 2 cannot simply be cast to Qt::CheckState.
    for (QCheckBox* box : {checkMaterialBoundary, checkSampleBoundary, checkDrawGridlines,
                           checkGroundwater, checkGroundwaterText})
        box->setTristate(true); // whole-number properties: 2 shows greyed
    lines({{txtPipeWidth, "txtPipeWidth"}});
    checks({{checkDisplayWellKey, "checkDisplayWellKey", "Display Well Key on sheet 1"},
            {checkDisplayWellWater, "checkDisplayWellWater", "Display water on well key"}});
    lines({{txtDefaultLinewidthL, "txtDefaultLinewidthL"},
           {txtDefaultLinewidthR, "txtDefaultLinewidthR"},
           {txtDefaultLineWidthT, "txtDefaultLineWidthT"}});
}

void frmEditColumns::createButtons() {
    cmdLineWidth = named<QPushButton>(this, "cmdLineWidth", "Use Values For All");
    cmdAdd = named<QPushButton>(this, "cmdAdd", "---->");
    cmdRemove = named<QPushButton>(this, "cmdRemove", "<----");
    cmdMoveUp = named<QPushButton>(this, "cmdMoveUp", "Move Up");
    cmdMoveDown = named<QPushButton>(this, "cmdMoveDown", "Move Down");
    cmdUpdate = named<QPushButton>(this, "cmdUpdate", "Update");
    cmdClose = named<QPushButton>(this, "cmdClose", "Update and &Close");
    // Without this, Enter in a text box would press one of these buttons, and could add, move or
    // update a column while the user is still typing.
    for (QPushButton* b :
         {cmdLineWidth, cmdAdd, cmdRemove, cmdMoveUp, cmdMoveDown, cmdUpdate, cmdClose})
        b->setAutoDefault(false);
}

// The well-log and line-width frames stand under the lists, where there is room, so that the
// window stays low enough for a laptop's screen; the lists take the height the frames beside
// them leave.
void frmEditColumns::layOutWindow() {
    QLayout* lists = listsLayout();
    QGroupBox* general = generalFrame();
    QGroupBox* titles = titlesFrame();
    QGroupBox* left =
        sideFrame("Left Side", "frmLeft", checkDrawLeft, checkDrawTicksLeft, checkDrawLeftLabels);
    QGroupBox* right = sideFrame("Right Side", "frmTicks", checkDrawRight, checkDrawTicksRight,
                                 checkDrawRightLabels);
    QGroupBox* water = groundwaterFrame();
    QGroupBox* basic = appearanceFrame();
    // Kept in a member, unlike the other frames, because Form_Load() hides it after the layout is
    // done.
    frameWellLog = wellLogFrame();
    QGroupBox* widths = lineWidthsFrame();

    auto* fields = new QGridLayout;
    // The titles span both columns; the two sides stand as a pair below them, then groundwater
    // beside the basic appearance.
    fields->addWidget(titles, 0, 0, 1, 2);
    fields->addWidget(left, 1, 0);
    fields->addWidget(right, 1, 1);
    fields->addWidget(water, 2, 0);
    fields->addWidget(basic, 2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblTotalWidth, 1);
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdClose);

    auto* leftColumn = new QVBoxLayout;
    // The stretch of 1 hands spare height to the lists; the frames below them have none and keep
    // their own height.
    leftColumn->addLayout(lists, 1);
    leftColumn->addWidget(general);
    auto* lower = new QHBoxLayout;
    // Aligned to the top, each frame keeps its natural height instead of being stretched to match
    // a taller neighbour.
    lower->addWidget(frameWellLog, 0, Qt::AlignTop);
    lower->addWidget(widths, 0, Qt::AlignTop);
    leftColumn->addLayout(lower);
    auto* body = new QHBoxLayout;
    body->addLayout(leftColumn);
    body->addLayout(fields);
    auto* all = new QVBoxLayout(this);
    // The captions made in listsLayout() have no parent of their own. They become children of the
    // window here, when their layout joins the one installed on it.
    all->addLayout(body);
    all->addLayout(buttons);
}

// The two lists with their captions, the add and remove buttons between them and the order
// buttons after them.
QLayout* frmEditColumns::listsLayout() {
    auto captioned = [](const char* caption, QListWidget* list) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(caption));
        box->addWidget(list);
        return box;
    };
    // The stretches above and below hold the pair of buttons at mid-height, however tall the lists
    // grow.
    auto centred = [](QPushButton* first, QPushButton* second) {
        auto* box = new QVBoxLayout;
        box->addStretch();
        box->addWidget(first);
        box->addWidget(second);
        box->addStretch();
        return box;
    };
    auto* available = captioned("Available Columns", listAvailable);
    auto* moves = centred(cmdAdd, cmdRemove);
    auto* displayed = captioned("Displayed Columns", listDisplayed);
    auto* order = centred(cmdMoveUp, cmdMoveDown);
    auto* lists = new QHBoxLayout;
    for (QLayout* part : std::initializer_list<QLayout*>{available, moves, displayed, order})
        lists->addLayout(part);
    return lists;
}

QGroupBox* frmEditColumns::generalFrame() {
    auto* general = named<QGroupBox>(this, "FraGeneral", "General");
    // The braces around a lone control pick the constructor without a caption, so the check box
    // spans all three columns under the captioned row.
    addRows(new QGridLayout(general), 0,
            {{"Left column starts at:", txtColStart, "0 in"}, {checkCenterColumns}});
    return general;
}

// The English and metric titles side by side, the screen title and the justification under
// them.
QGroupBox* frmEditColumns::titlesFrame() {
    auto* titles = named<QGroupBox>(this, "frmTitles", "Titles");
    auto* grid = new QGridLayout(titles);
    grid->addWidget(unitFrame(titles, 0), 0, 0);
    grid->addWidget(unitFrame(titles, 1), 0, 1);
    auto* screen = named<QGroupBox>(titles, "frameScreenInformation", "Screen Display");
    auto* sg = new QGridLayout(screen);
    screenTitleLabel_ = new QLabel("Title:", screen);
    sg->addWidget(screenTitleLabel_, 0, 0);
    sg->addWidget(txtTitle[2], 0, 1);
    grid->addWidget(screen, 1, 0);
    auto* just = new QVBoxLayout;
    just->addWidget(checkRotateText);
    // Adding the buttons to a layout inside the frame makes them its children. Radio buttons
    // exclude one another among siblings, so these three form one group.
    for (QRadioButton* o : optJustify)
        just->addWidget(o);
    grid->addLayout(just, 1, 1);
    return titles;
}

// The title, key description and conversion of one unit system (0 English, 1 metric).
QGroupBox* frmEditColumns::unitFrame(QWidget* titles, int i) {
    const char* captions[] = {"English Information", "Metric Information"};
    const char* convertCaptions[] = {"Conversion to metric:", "Conversion to english:"};
    auto* frame = named<QGroupBox>(titles, i == 0 ? "Frame1" : "Frame2", captions[i]);
    auto* grid = new QGridLayout(frame);
    // The table fills rows 0 and 1. The conversion does not fit a table row, since its cell holds
    // two controls, so it is added by hand in row 2.
    addRows(grid, 0, {{"Title:", txtTitle[i]}, {"Key Description:", txtDescription[i]}});
    // The list lies behind its factor box, only its drop-down button showing beside it.
    auto* stack = new QGridLayout;
    // Both controls go into the same cell. The list is 135 pixels wide and the box 110, aligned
    // left, which leaves 25 pixels of the list in view at the right. Changing one width means
    // checking the other.
    stack->addWidget(comboConversions[i], 0, 0);
    stack->addWidget(txtConvert[i], 0, 0, Qt::AlignLeft);
    txtConvert[i]->setFixedWidth(110);
    comboConversions[i]->setFixedWidth(135);
    // The list was created after the box and so stands higher among its siblings; raise() puts the
    // box on top, where it can be typed in.
    txtConvert[i]->raise();
    grid->addWidget(new QLabel(convertCaptions[i]), 2, 0);
    grid->addLayout(stack, 2, 1);
    return frame;
}

QGroupBox* frmEditColumns::sideFrame(const char* caption, const char* name, QCheckBox* side,
                                     const std::array<QCheckBox*, 2>& ticks, QCheckBox* labels) {
    auto* frame = named<QGroupBox>(this, name, caption);
    auto* v = new QVBoxLayout(frame);
    // One order for both sides of a column: the line itself, ticks to the left, ticks to the
    // right, then the labels.
    for (QCheckBox* b : {side, ticks[0], ticks[1], labels})
        v->addWidget(b);
    return frame;
}

// The groundwater options are a group of their own, apart from the justification options.
QGroupBox* frmEditColumns::groundwaterFrame() {
    auto* water = named<QGroupBox>(this, "Frame4", "Groundwater");
    auto* grid = new QGridLayout(water);
    addRows(grid, 0, {{checkGroundwater, 2}, {checkGroundwaterText, 2}});
    // Radio buttons are exclusive within one parent, so the pair gets a widget of its own:
    // choosing On Left clears On Right and nothing else.
    auto* sides = new QWidget(water);
    auto* sl = new QHBoxLayout(sides);
    sl->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* o : optGroundwater) {
        o->setParent(sides);
        sl->addWidget(o);
    }
    grid->addWidget(sides, 2, 0, 1, 3);
    // Rows 0 and 1 hold the check boxes and row 2 the option buttons, so the captioned rows
    // continue at 3. A row added above has to shift both numbers.
    addRows(grid, 3,
            {{"Arrow Size", txtGroundwaterSize, "1 in"},
             {"Arrow Offset", txtGroundwaterOffset, "1 in"}});
    return water;
}

QGroupBox* frmEditColumns::appearanceFrame() {
    auto* basic = named<QGroupBox>(this, "Frame3", "Basic Appearance");
    // The hints in the third column are sample entries that show the user which units may be
    // typed.
    addRows(new QGridLayout(basic), 0,
            {{"Column Width:", txtWidth, "1 in, 1 cm"},
             {"Default Fontsize:", txtDefaultFontsize, "7 pt, 0.1 in"},
             {checkShrinkText},
             {checkAddCont},
             {checkDrawTop},
             {checkDrawGridlines},
             {checkMaterialBoundary},
             {checkSampleBoundary}});
    return basic;
}

QGroupBox* frmEditColumns::wellLogFrame() {
    auto* frame = named<QGroupBox>(this, "frameWellLog", "Well Log");
    addRows(new QGridLayout(frame), 0,
            {{"Pipe Width", txtPipeWidth, "1 in"}, {checkDisplayWellKey}, {checkDisplayWellWater}});
    return frame;
}

QGroupBox* frmEditColumns::lineWidthsFrame() {
    auto* widths = named<QGroupBox>(this, "FraLineWidths", "Line Widths");
    // No row here has a hint, so the grid needs two columns and the button spans just those.
    addRows(new QGridLayout(widths), 0,
            {{"Left Side:", txtDefaultLinewidthL},
             {"Right Side:", txtDefaultLinewidthR},
             {"Top:", txtDefaultLineWidthT},
             {cmdLineWidth, 2}});
    return widths;
}

void frmEditColumns::connectEvents() {
    // currentRowChanged also fires when code fills or clears the list. While filling_ is set the
    // handler is skipped, so that only a later change of row counts as a click.
    connect(listAvailable, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_)
            listAvailable_Click();
    });
    connect(listAvailable, &QListWidget::itemDoubleClicked, this, [this] { cmdAdd_Click(); });
    // No such guard here: the handler also runs when code changes the current row, so code that
    // moves or removes entries has to expect it.
    connect(listDisplayed, &QListWidget::currentRowChanged, this,
            [this] { listDisplayed_Click(); });
    connect(listDisplayed, &QListWidget::itemDoubleClicked, this, [this] { cmdRemove_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    connect(cmdMoveUp, &QPushButton::clicked, this, [this] { cmdMoveUp_Click(); });
    connect(cmdMoveDown, &QPushButton::clicked, this, [this] { cmdMoveDown_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdLineWidth, &QPushButton::clicked, this, [this] { cmdLineWidth_Click(); });
    connect(checkCenterColumns, &QCheckBox::stateChanged, this,
            [this] { checkCenterColumns_Click(); });
    // textChanged, unlike textEdited, also fires when code sets a different text. A computed total
    // therefore has to be written to the label after the width box is filled, or this message
    // replaces it.
    connect(txtWidth, &QLineEdit::textChanged, this,
            [this] { lblTotalWidth->setText("Update column to update width"); });
    for (int i = 0; i < 2; ++i) {
        // The captured index tells the handler which unit system was chosen, 0 English or 1
        // metric.
        connect(comboConversions[i], &QComboBox::activated, this,
                [this, i] { comboConversions_Click(i); });
        // The window's eventFilter() sees the events of these controls before they do. The screen
        // title, txtTitle[2], is outside the loop and is not watched.
        comboConversions[i]->installEventFilter(this);
        txtTitle[i]->installEventFilter(this);
        txtDescription[i]->installEventFilter(this);
    }
}

void frmEditColumns::Form_Load() {
    // No list row has the index -1, so the window starts with no column marked as shown.
    shownIndex = -1;
    // activated fires only when the user picks an entry, so filling the lists after
    // connectEvents() runs no conversion handler.
    comboConversions[0]->clear();
    comboConversions[0]->addItems(
        {"", "1 unit = 1 unit", "1 lb/ft3 = 16.018463374 kg/m3", "1 ft = 0.304800000 m"});
    comboConversions[1]->clear();
    // The lists match by position: entry 2 is density and entry 3 length in both, with factors
    // that are reciprocals, as 1 / 0.3048 = 3.280839895. An entry added to one list needs its
    // counterpart at the same place in the other.
    comboConversions[1]->addItems(
        {"", "1 unit = 1 unit", "1 kg/m3 = 0.0624279606 lb/ft3", "1 m = 3.280839895 ft"});
    // A hidden frame takes no room in its layout, so the line-width frame moves to the left edge
    // until this one is shown.
    frameWellLog->hide();
}

void columnEditor::display(const std::filesystem::path& templatePath) {
    try {
        frmEditColumns window;
        // Loaded before adjustSize(), so that the window is sized for what it will show.
        window.initialize(templatePath);
        window.adjustSize();
        FormUtils::CenterForm(&window, 1);
        window.exec();
    } catch (const std::exception& e) {
        // Covers building, loading and running the window, which is already destroyed when this
        // runs. The original text is kept behind the prefix: "no root" becomes "columnEditor
        // component failure: no root". The original exception type is lost, so callers can tell
        // causes apart only by the text.
        throw std::runtime_error(std::string("columnEditor component failure: ") + e.what());
    }
}

} // namespace vantrel::templateeditors
