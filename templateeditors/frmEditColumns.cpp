#include "templateeditors/frmEditColumns.h"

#include "core/Folders.h"
#include "core/FormUtils.h"
#include "core/LengthText.h"
#include "core/Strings.h"
#include "core/Vb.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "core/modXML.h"
#include "platform/ui/QtText.h"
#include "printing/TemplateFile.h"
#include "templateeditors/FrameRows.h"
#include "templateeditors/NamedControl.h"
#include "templateeditors/TextBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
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
#include <map>
#include <set>
#include <stdexcept>

namespace vantrel::templateeditors {

namespace {

using ui::q;
using ui::s;

constexpr const char* source = "Vantrel.frmEditColumns.";
std::string sourceOf(const char* procedure) {
    return std::string(source) + procedure;
}

QString captionOf(int code) {
    return q(modVantrel::getColumnType(Variant(code)).toString());
}

// The kind code of a column element, nothing when its columntype is no whole number.
std::optional<int> codeOf(const xml::Element& column) {
    const xml::Element type = column.findDescendant("columntype");
    if (!type)
        return std::nullopt;
    const std::string text = Strings::trim(type.content());
    if (!vb::isNumeric(text))
        return std::nullopt;
    const double value = vb::val(text);
    if (value != double(int(value)))
        return std::nullopt;
    return int(value);
}

xml::Element columnsOf(const xml::Document& doc) {
    return doc.root().findDescendant("columns");
}

// The first column of the kind `code`, or none.
xml::Element columnOfCode(const xml::Element& columns, int code) {
    for (xml::Element c = columns.firstChild("column"); c; c = c.nextSibling())
        if (c.tag() == "column" && codeOf(c) == code)
            return c;
    return {};
}

// The children of `old` whose tags are not in `managed`, copied to the end of `column`.
void carryOver(const xml::Element& old, xml::Element column, const std::set<std::string>& managed) {
    for (int i = 0; i < old.childCount(); ++i)
        if (const xml::Element child = old.child(i); !managed.count(child.tag()))
            column.appendCopy(child);
}

// The properties a column is written with after its type, in the file's order.
constexpr const char* kWrittenTags[] = {"englishtitle",
                                        "englishdescription",
                                        "englishconvert",
                                        "metrictitle",
                                        "metricdescription",
                                        "metricconvert",
                                        "width",
                                        "drawleft",
                                        "drawleftticksleft",
                                        "drawleftticksright",
                                        "drawleftlabels",
                                        "drawright",
                                        "drawrightticksleft",
                                        "drawrightticksright",
                                        "drawrightlabels",
                                        "drawtop",
                                        "printboundary",
                                        "sampleboundary",
                                        "drawgridlines",
                                        "rotatetext",
                                        "screentitle",
                                        "justify",
                                        "showwater",
                                        "showwatertext",
                                        "waterside",
                                        "watersize",
                                        "wateroffset",
                                        "pipewidth",
                                        "showwellkey",
                                        "showwellkeywater",
                                        "defaultfontsize",
                                        "defaultlinewidthl",
                                        "defaultlinewidthr",
                                        "defaultlinewidtht"};

} // namespace

frmEditColumns::frmEditColumns(QWidget* parent) : QDialog(parent) {
    setObjectName("frmEditColumns");
    setWindowTitle("Edit Printed Columns");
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
    for (int code = 0; code < 20; ++code)
        widest = std::max(widest, listAvailable->fontMetrics().horizontalAdvance(captionOf(code)));
    for (QListWidget* list : {listAvailable, listDisplayed})
        list->setMinimumWidth(widest + list->verticalScrollBar()->sizeHint().width() +
                              2 * list->frameWidth() + 12);
    lblTotalWidth = named<QLabel>(this, "lblTotalWidth", "Total Column Width: ");
}

void frmEditColumns::createTitleFields() {
    txtColStart = named<QLineEdit>(this, "txtColStart");
    checkCenterColumns =
        named<QCheckBox>(this, "checkCenterColumns", "Adjust \"starting left\" to center columns");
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
    frameWellLog = wellLogFrame();
    QGroupBox* widths = lineWidthsFrame();

    auto* fields = new QGridLayout;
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
    leftColumn->addLayout(lists, 1);
    leftColumn->addWidget(general);
    auto* lower = new QHBoxLayout;
    lower->addWidget(frameWellLog, 0, Qt::AlignTop);
    lower->addWidget(widths, 0, Qt::AlignTop);
    leftColumn->addLayout(lower);
    auto* body = new QHBoxLayout;
    body->addLayout(leftColumn);
    body->addLayout(fields);
    auto* all = new QVBoxLayout(this);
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
    addRows(grid, 0, {{"Title:", txtTitle[i]}, {"Key Description:", txtDescription[i]}});
    // The list lies behind its factor box, only its drop-down button showing beside it.
    auto* stack = new QGridLayout;
    stack->addWidget(comboConversions[i], 0, 0);
    stack->addWidget(txtConvert[i], 0, 0, Qt::AlignLeft);
    txtConvert[i]->setFixedWidth(110);
    comboConversions[i]->setFixedWidth(135);
    txtConvert[i]->raise();
    grid->addWidget(new QLabel(convertCaptions[i]), 2, 0);
    grid->addLayout(stack, 2, 1);
    return frame;
}

QGroupBox* frmEditColumns::sideFrame(const char* caption, const char* name, QCheckBox* side,
                                     const std::array<QCheckBox*, 2>& ticks, QCheckBox* labels) {
    auto* frame = named<QGroupBox>(this, name, caption);
    auto* v = new QVBoxLayout(frame);
    for (QCheckBox* b : {side, ticks[0], ticks[1], labels})
        v->addWidget(b);
    return frame;
}

// The groundwater options are a group of their own, apart from the justification options.
QGroupBox* frmEditColumns::groundwaterFrame() {
    auto* water = named<QGroupBox>(this, "Frame4", "Groundwater");
    auto* grid = new QGridLayout(water);
    addRows(grid, 0, {{checkGroundwater, 2}, {checkGroundwaterText, 2}});
    auto* sides = new QWidget(water);
    auto* sl = new QHBoxLayout(sides);
    sl->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* o : optGroundwater) {
        o->setParent(sides);
        sl->addWidget(o);
    }
    grid->addWidget(sides, 2, 0, 1, 3);
    addRows(grid, 3,
            {{"Arrow Size", txtGroundwaterSize, "1 in"},
             {"Arrow Offset", txtGroundwaterOffset, "1 in"}});
    return water;
}

QGroupBox* frmEditColumns::appearanceFrame() {
    auto* basic = named<QGroupBox>(this, "Frame3", "Basic Appearance");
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
    addRows(new QGridLayout(widths), 0,
            {{"Left Side:", txtDefaultLinewidthL},
             {"Right Side:", txtDefaultLinewidthR},
             {"Top:", txtDefaultLineWidthT},
             {cmdLineWidth, 2}});
    return widths;
}

void frmEditColumns::connectEvents() {
    connect(listAvailable, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_)
            listAvailable_Click();
    });
    connect(listAvailable, &QListWidget::itemDoubleClicked, this, [this] { cmdAdd_Click(); });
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
    connect(txtWidth, &QLineEdit::textChanged, this,
            [this] { lblTotalWidth->setText("Update column to update width"); });
    for (int i = 0; i < 2; ++i) {
        connect(comboConversions[i], &QComboBox::activated, this,
                [this, i] { comboConversions_Click(i); });
        comboConversions[i]->installEventFilter(this);
        txtTitle[i]->installEventFilter(this);
        txtDescription[i]->installEventFilter(this);
    }
}

void frmEditColumns::buildProperties() {
    using R = Reading;
    using W = Writing;
    // In the order in which the fields are read; saveFields writes them in the file's order.
    properties_ = {
        {"englishtitle", R::Text, "", W::Text, txtTitle[0]},
        {"englishdescription", R::Text, "", W::Text, txtDescription[0]},
        {"englishconvert", R::Text, "", W::Text, txtConvert[0]},
        {"metrictitle", R::Text, "", W::Text, txtTitle[1]},
        {"metricdescription", R::Text, "", W::Text, txtDescription[1]},
        {"metricconvert", R::Text, "", W::Text, txtConvert[1]},
        {"width", R::Width, "0 in", W::Text, txtWidth},
        {"screentitle", R::Text, nullptr, W::Text, txtTitle[2]},
        {"shrinktext", R::TrueOnly, "false", W::LowerBool, checkShrinkText},
        {"drawleft", R::Truth, "1", W::Digit, checkDrawLeft},
        {"drawleftticksleft", R::Truth, "0", W::Digit, checkDrawTicksLeft[0]},
        {"drawleftticksright", R::Truth, "0", W::Digit, checkDrawTicksLeft[1]},
        {"drawleftlabels", R::Truth, "0", W::Digit, checkDrawLeftLabels},
        {"drawright", R::Truth, "1", W::Digit, checkDrawRight},
        {"drawrightticksleft", R::Truth, "0", W::Digit, checkDrawTicksRight[0]},
        {"drawrightticksright", R::Truth, "0", W::Digit, checkDrawTicksRight[1]},
        {"drawrightlabels", R::Truth, "0", W::Digit, checkDrawRightLabels},
        {"drawtop", R::Truth, "1", W::Digit, checkDrawTop},
        {"autocontinue", R::Truth, "true", W::LowerBool, checkAddCont},
        {"printboundary", R::Whole, "0", W::Digit, checkMaterialBoundary},
        {"sampleboundary", R::Whole, "0", W::Digit, checkSampleBoundary},
        {"drawgridlines", R::Whole, "0", W::Digit, checkDrawGridlines},
        {"rotatetext", R::Truth, "0", W::Digit, checkRotateText},
        {"justify", R::Justify, "1", W::Justify, nullptr},
        {"showwater", R::Whole, "0", W::Digit, checkGroundwater},
        {"showwatertext", R::Whole, "0", W::Digit, checkGroundwaterText},
        {"waterside", R::WaterSide, "1", W::WaterSide, nullptr},
        {"watersize", R::Text, "0.05 in", W::Text, txtGroundwaterSize},
        {"wateroffset", R::Text, "0.15 in", W::Text, txtGroundwaterOffset},
        {"pipewidth", R::Text, "0.1 in", W::Text, txtPipeWidth},
        {"showwellkey", R::TrueOnly, "False", W::UpperBool, checkDisplayWellKey},
        {"showwellkeywater", R::TrueOnly, "False", W::UpperBool, checkDisplayWellWater},
        {"defaultfontsize", R::Text, "6 pt", W::TextOr, txtDefaultFontsize},
        {"defaultlinewidthl", R::Text, "0.005 in", W::TextOr, txtDefaultLinewidthL},
        {"defaultlinewidthr", R::Text, "0.005 in", W::TextOr, txtDefaultLinewidthR},
        {"defaultlinewidtht", R::Text, "0.005 in", W::TextOr, txtDefaultLineWidthT},
    };
    // A property the column lacks shows what the print driver uses for it, so that showing and
    // saving a column does not change how it prints.
    for (Property& p : properties_)
        if (const TemplateKey* key = TemplateFile::findKey(TemplateElement::Column, p.tag))
            if (key->fallback)
                p.missing = key->fallback;
}

int frmEditColumns::columnCode(const QString& caption) {
    static const std::map<std::string, int> codes = [] {
        std::map<std::string, int> m;
        for (int k = 0; k <= 19; ++k)
            m[Strings::lower(modVantrel::getColumnType(Variant(k)).toString())] = k;
        return m;
    }();
    auto it = codes.find(Strings::lower(s(caption)));
    return it == codes.end() ? 0 : it->second;
}

int frmEditColumns::booltoint(const std::string& value) {
    if (value == "true" || value == "True")
        return 1;
    if (vb::isNumeric(value))
        return vb::val(value) != 0 ? 1 : 0;
    return 0;
}

void frmEditColumns::Form_Load() {
    shownIndex = -1;
    comboConversions[0]->clear();
    comboConversions[0]->addItems(
        {"", "1 unit = 1 unit", "1 lb/ft3 = 16.018463374 kg/m3", "1 ft = 0.304800000 m"});
    comboConversions[1]->clear();
    comboConversions[1]->addItems(
        {"", "1 unit = 1 unit", "1 kg/m3 = 0.0624279606 lb/ft3", "1 m = 3.280839895 ft"});
    frameWellLog->hide();
}

void frmEditColumns::initialize(const std::filesystem::path& path) {
    general::ErrorSteps steps(sourceOf("initialize"));
    templatePath = path;
    writer_ = TemplateWriter(path);
    xml::Document doc;
    // A template that does not read is left alone: nothing is listed, so nothing is saved.
    if (!steps(10, [&] { loadTemplate(doc, path); }))
        return;
    xml::Element columns = columnsOf(doc);
    if (!columns) {
        steps(20, [&] {
            xml::Document reference;
            loadTemplate(reference, folders::resourcesFolder() / "convert.tpl");
            const xml::Element from = reference.root().firstChild("columns");
            if (!from)
                throw std::runtime_error("The reference template has no printed columns.");
            doc.root().appendCopy(from);
            writer_.save(doc);
        });
        columns = columnsOf(doc);
    }
    filling_ = true;
    listAvailable->clear();
    listDisplayed->clear();
    std::set<int> codes;
    for (xml::Element c = columns.firstChild("column"); c; c = c.nextSibling()) {
        if (c.tag() != "column")
            continue;
        if (std::optional<int> k = codeOf(c); k && *k >= 0)
            codes.insert(*k);
    }
    for (int k : codes)
        listAvailable->addItem(captionOf(k));
    const xml::Element displayed = columns.firstChild("displayed");
    for (int i = 0; i < displayed.childCount("displaycolumn"); ++i)
        listDisplayed->addItem(q(displayed.child("displaycolumn", i).content()));
    filling_ = false;
    if (listAvailable->count() > 0)
        listAvailable->setCurrentRow(0);
    steps(30, [&] {
        txtColStart->setText(
            q(modXML::searchForAttribute(columns, "colstart", Variant("0 in")).toString()));
        const Variant center = modXML::searchForAttribute(columns, "centercolumns", Variant(1));
        const int state = int(center.toDouble());
        checkCenterColumns->setCheckState(state == 0 ? Qt::Unchecked : Qt::Checked);
        checkCenterColumns_Click();
    });
}

void frmEditColumns::clearFields() {
    txtWidth->setText("0.5 in");
    for (QLineEdit* box : {txtTitle[0], txtTitle[1], txtDescription[0], txtDescription[1],
                           txtConvert[0], txtConvert[1], txtGroundwaterSize, txtGroundwaterOffset})
        box->clear();
    for (QCheckBox* box :
         {checkGroundwater, checkDrawLeft, checkDrawRight, checkDrawTop, checkDrawLeftLabels,
          checkDrawRightLabels, checkMaterialBoundary, checkSampleBoundary, checkDrawGridlines,
          checkDrawTicksLeft[0], checkDrawTicksLeft[1], checkDrawTicksRight[0],
          checkDrawTicksRight[1], checkRotateText})
        box->setCheckState(Qt::Unchecked);
    optGroundwater[1]->setChecked(true);
    frameWellLog->hide();
}

void frmEditColumns::readProperty(const Property& p, const xml::Element& column, int code) {
    const xml::Element found = column.findDescendant(p.tag);
    const std::string text = found ? found.content() : p.missing ? p.missing : s(captionOf(code));
    auto unreadable = [&] {
        throw std::runtime_error("The column property " + std::string(p.tag) + " \"" + text +
                                 "\" cannot be read.");
    };
    auto* box = qobject_cast<QCheckBox*>(p.control);
    switch (p.reading) {
    case Reading::Text:
        showText(static_cast<QLineEdit*>(p.control), q(text));
        break;
    case Reading::Width:
        showText(static_cast<QLineEdit*>(p.control),
                 vb::isNumeric(text) ? q(Strings::trim(text) + " in") : q(text));
        break;
    case Reading::Truth:
        if (text == "true" || text == "True" || text == "false" || text == "False" ||
            vb::isNumeric(text))
            box->setCheckState(booltoint(text) ? Qt::Checked : Qt::Unchecked);
        else
            unreadable();
        break;
    case Reading::TrueOnly:
        if (text == "true" || text == "True")
            box->setCheckState(Qt::Checked);
        else if (text == "false" || text == "False" || vb::isNumeric(text))
            box->setCheckState(Qt::Unchecked);
        else
            unreadable();
        break;
    case Reading::Whole: {
        const double v = vb::isNumeric(text) ? vb::val(text) : -1;
        if (v != 0 && v != 1 && v != 2)
            unreadable();
        box->setCheckState(v == 0 ? Qt::Unchecked : v == 1 ? Qt::Checked : Qt::PartiallyChecked);
        break;
    }
    case Reading::Justify: {
        const double v = vb::roundHalfEven(vb::val(text));
        if (v < 0 || v > 2)
            unreadable();
        optJustify[int(v)]->setChecked(true);
        break;
    }
    case Reading::WaterSide: {
        const double v = vb::isNumeric(text) ? vb::val(text) : -1;
        if (v != 0 && v != 1)
            unreadable();
        optGroundwater[int(v)]->setChecked(true);
        break;
    }
    }
}

void frmEditColumns::fillfields(const QString& columnName) {
    general::ErrorSteps steps(sourceOf("fillfields"));
    steps(10, [&] { clearFields(); });
    const int code = columnCode(columnName);
    if (code == 9)
        frameWellLog->show();
    float total = 0;
    xml::Document doc;
    steps(20, [&] {
        loadTemplate(doc, templatePath);
        if (!columnsOf(doc))
            throw std::runtime_error("The template has no printed columns.");
    });
    const xml::Element columns = columnsOf(doc);
    for (xml::Element c = columns.firstChild("column"); c; c = c.nextSibling()) {
        if (c.tag() != "column")
            continue;
        const std::optional<int> k = codeOf(c);
        if (!k)
            continue;
        const QString caption = captionOf(*k);
        for (int i = 0; i < listDisplayed->count(); ++i)
            if (listDisplayed->item(i)->text() == caption)
                steps(30, [&] {
                    const xml::Element w = c.findDescendant("width");
                    const std::string width = w ? w.content() : "0 in";
                    std::optional<double> inches = LengthText::inches(width);
                    if (!inches)
                        throw std::runtime_error("Unknown unit conversion");
                    total += float(*inches);
                });
        if (*k != code)
            continue;
        for (const Property& p : properties_)
            steps(40, [&] { readProperty(p, c, code); });
        txtTitle[2]->setVisible(code == 3 || code == 4 || code == 5 || (code >= 11 && code <= 17));
        screenTitleLabel_->setVisible(!txtTitle[2]->isHidden());
    }
    const float cm = total * 2.54f;
    lblTotalWidth->setText(QStringLiteral("Total Column Width: %1 in/%2 cm")
                               .arg(q(vb::formatGeneral(vb::roundHalfEven(total, 2))))
                               .arg(q(vb::formatGeneral(vb::roundHalfEven(cm, 2)))));
}

std::string frmEditColumns::writtenValue(const Property& p) const {
    auto* box = qobject_cast<QCheckBox*>(p.control);
    switch (p.writing) {
    case Writing::Text:
        return s(static_cast<QLineEdit*>(p.control)->text());
    case Writing::TextOr: {
        const QString text = static_cast<QLineEdit*>(p.control)->text();
        // An empty box writes the editor's own default, not the print driver's.
        if (!text.isEmpty())
            return s(text);
        return std::string_view(p.tag) == "defaultfontsize" ? "6 pt" : "0.005 in";
    }
    case Writing::LowerBool:
        return box->isChecked() ? "true" : "false";
    case Writing::UpperBool:
        return box->isChecked() ? "True" : "False";
    case Writing::Digit:
        return box->checkState() == Qt::Unchecked ? "0" : "1";
    case Writing::Justify:
        for (int i = 0; i < 3; ++i)
            if (optJustify[i]->isChecked())
                return std::to_string(i);
        return {};
    case Writing::WaterSide:
        return optGroundwater[0]->isChecked() ? "0" : "1";
    }
    return {};
}

std::string frmEditColumns::writtenValueOf(const char* tag) const {
    for (const Property& p : properties_)
        if (std::string_view(p.tag) == tag)
            return writtenValue(p);
    return {};
}

std::set<std::string> frmEditColumns::writeColumn(xml::Element column, int code) const {
    std::set<std::string> managed{"visible", "columntype"};
    // An empty justification is left out while no choice is made.
    auto write = [&](const char* tag) {
        managed.insert(tag);
        const std::string value = writtenValueOf(tag);
        if (!value.empty() || std::string_view(tag) != "justify" || optJustify[0]->isChecked() ||
            optJustify[1]->isChecked() || optJustify[2]->isChecked())
            column.appendChild(tag, value);
    };
    column.appendChild("visible", listDisplayed->currentRow() >= 0 ? "true" : "false");
    write("shrinktext");
    write("autocontinue");
    column.appendChild("columntype", std::to_string(code));
    for (const char* tag : kWrittenTags)
        write(tag);
    return managed;
}

void frmEditColumns::saveFields(const QString& columnName) {
    general::ErrorSteps steps(sourceOf("saveFields"));
    steps(10, [&] {
        const int code = columnCode(columnName);
        xml::Document doc;
        loadTemplate(doc, templatePath);
        xml::Element columns = columnsOf(doc);
        if (!columns)
            throw std::runtime_error("The template has no printed columns.");
        columns.detach();
        xml::Element old = columnOfCode(columns, code);
        xml::Element column = columns.appendChild("column");
        const std::set<std::string> managed = writeColumn(column, code);
        // What the editor does not manage (the title font, the position, ...) is carried over.
        if (old) {
            carryOver(old, column, managed);
            old.detach();
        }
        columns.setAttribute("colstart", s(txtColStart->text()));
        columns.setAttribute("centercolumns", checkCenterColumns->isChecked() ? "1" : "0");
        doc.root().appendMove(columns);
        writer_.save(doc);
    });
}

void frmEditColumns::setInAllColumns(const std::string& tag, const std::string& value) {
    xml::Document doc;
    loadTemplate(doc, templatePath);
    const xml::Element columns = columnsOf(doc);
    if (!columns)
        throw std::runtime_error("The template has no printed columns.");
    for (xml::Element c = columns.firstChild("column"); c; c = c.nextSibling()) {
        if (c.tag() != "column")
            continue;
        // Every earlier copy goes, or the readers, which take the first, would keep seeing it.
        while (xml::Element old = c.findDescendant(tag))
            old.detach();
        c.appendChild(tag, value);
    }
    writer_.save(doc);
}

void frmEditColumns::listAvailable_Click() {
    general::ErrorSteps steps(sourceOf("listAvailable_Click"));
    const int row = listAvailable->currentRow();
    if (row < 0)
        return;
    if (shownIndex >= 0 && shownIndex < listAvailable->count())
        steps(10, [&] { saveFields(listAvailable->item(shownIndex)->text()); });
    steps(20, [&] { fillfields(listAvailable->item(row)->text()); });
    shownIndex = row;
}

void frmEditColumns::listDisplayed_Click() {
    general::trap(sourceOf("listDisplayed_Click"), 10, [&] {
        const QListWidgetItem* item = listDisplayed->currentItem();
        if (!item)
            return;
        // An entry that is no caption of the template selects nothing.
        const auto found = listAvailable->findItems(item->text(), Qt::MatchExactly);
        if (!found.isEmpty())
            listAvailable->setCurrentItem(found.first());
    });
}

void frmEditColumns::cmdAdd_Click() {
    general::trap(sourceOf("cmdAdd_Click"), 10, [&] {
        if (const QListWidgetItem* item = listAvailable->currentItem()) {
            const QSignalBlocker keep(listDisplayed);
            const int selected = listDisplayed->currentRow();
            listDisplayed->addItem(item->text());
            listDisplayed->setCurrentRow(selected);
        }
    });
}

void frmEditColumns::cmdRemove_Click() {
    general::trap(sourceOf("cmdRemove_Click"), 10, [&] {
        const int row = listDisplayed->currentRow();
        if (row >= 0)
            delete listDisplayed->takeItem(row);
    });
}

void frmEditColumns::selectDisplayedAt(int index) {
    listDisplayed->setCurrentRow(index);
}

void frmEditColumns::cmdMoveUp_Click() {
    general::trap(sourceOf("cmdMoveUp_Click"), 10, [&] {
        const int row = listDisplayed->currentRow();
        if (row <= 0)
            return;
        QListWidgetItem* item = listDisplayed->takeItem(row);
        listDisplayed->insertItem(row - 1, item);
        selectDisplayedAt(row - 1);
    });
}

void frmEditColumns::cmdMoveDown_Click() {
    general::trap(sourceOf("cmdMoveDown_Click"), 10, [&] {
        const int row = listDisplayed->currentRow();
        if (row < 0 || row >= listDisplayed->count() - 1)
            return;
        QListWidgetItem* item = listDisplayed->takeItem(row);
        listDisplayed->insertItem(row + 1, item);
        selectDisplayedAt(row + 1);
    });
}

void frmEditColumns::cmdUpdate_Click() {
    general::ErrorSteps steps(sourceOf("cmdUpdate_Click"));
    if (shownIndex >= 0 && shownIndex < listAvailable->count())
        steps(10, [&] { saveFields(listAvailable->item(shownIndex)->text()); });
    steps(20, [&] {
        xml::Document doc;
        loadTemplate(doc, templatePath);
        xml::Element columns = columnsOf(doc);
        if (!columns)
            columns = doc.root().appendChild("columns");
        if (xml::Element old = columns.firstChild("displayed"))
            old.detach();
        xml::Element displayed = columns.appendChild("displayed");
        for (int i = 0; i < listDisplayed->count(); ++i)
            displayed.appendChild("displaycolumn", s(listDisplayed->item(i)->text()));
        doc.root().appendMove(columns);
        writer_.save(doc);
    });
    steps(30, [&] {
        if (const QListWidgetItem* item = listAvailable->currentItem())
            fillfields(item->text());
    });
}

void frmEditColumns::cmdClose_Click() {
    cmdUpdate_Click();
    accept();
}

void frmEditColumns::cmdLineWidth_Click() {
    general::ErrorSteps steps(sourceOf("cmdLineWidth_Click"));
    steps(10, [&] { setInAllColumns("defaultlinewidthl", s(txtDefaultLinewidthL->text())); });
    steps(20, [&] { setInAllColumns("defaultlinewidthr", s(txtDefaultLinewidthR->text())); });
    steps(30, [&] { setInAllColumns("defaultlinewidtht", s(txtDefaultLineWidthT->text())); });
}

void frmEditColumns::checkCenterColumns_Click() {
    txtColStart->setEnabled(!checkCenterColumns->isChecked());
}

void frmEditColumns::comboConversions_Click(int index) {
    const QString item = comboConversions[index]->currentText();
    if (!item.isEmpty()) {
        const QStringList pieces = item.split(' ');
        if (pieces.size() >= 4)
            txtConvert[index]->setText(pieces[3]);
    }
    txtConvert[index]->raise();
}

bool frmEditColumns::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < 2; ++i) {
            if (watched == comboConversions[i])
                comboConversions[i]->raise();
        }
        auto pair = [&](QLineEdit* english, QLineEdit* metric) {
            QLineEdit* box = watched == english ? english : watched == metric ? metric : nullptr;
            if (!box)
                return;
            QLineEdit* other = box == english ? metric : english;
            if (box->text().isEmpty())
                box->setText(other->text());
            box->setSelection(0, 1000);
        };
        pair(txtTitle[0], txtTitle[1]);
        pair(txtDescription[0], txtDescription[1]);
    } else if (event->type() == QEvent::FocusOut) {
        for (int i = 0; i < 2; ++i)
            if (watched == comboConversions[i])
                txtConvert[i]->raise();
    }
    return QDialog::eventFilter(watched, event);
}

void columnEditor::display(const std::filesystem::path& templatePath) {
    try {
        frmEditColumns window;
        window.initialize(templatePath);
        window.adjustSize();
        FormUtils::CenterForm(&window, 1);
        window.exec();
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("columnEditor component failure: ") + e.what());
    }
}

} // namespace vantrel::templateeditors
