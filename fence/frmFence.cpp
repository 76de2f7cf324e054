/*
 * Runs the fence diagram window from its first fill to the finished PDF. The constructor lays out
 * the widgets and Form_Load fills them from the document file on disk, keeping the rows as read
 * for a later comparison. OK then works in a fixed order: storeChoices writes the window's choices
 * back into that file, writeFencePdf draws the ticked pages, and the result is opened. The drawing
 * steps read the stored file again, so storing has to succeed first. The outcome is gathered in
 * run_, and the answer to the horizontal scale question is shared by both pages.
 */
#include "fence/frmFence.h"

#include "core/Folders.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "fence/FenceFrame.h"
#include "fence/FenceSection.h"
#include "fence/SitePlan.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/QtText.h"
#include "platform/ui/Shell.h"
#include "printing/ShellErrors.h"
#include "printing/surface/clsPrinterObject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vantrel {

namespace {

using ui::q;
using ui::s;

void showProblem(const std::string& text, QWidget* parent) {
    ui::Messages::show(text, ui::MessageButtons::Ok, ui::MessageIcon::Warning, "Fence Diagrams", 0,
                       parent);
}

} // namespace

// Only makes the widgets; the host's callbacks are first used in Form_Load, which also supplies
// the lists, the grid's columns and the stored values.
frmFence::frmFence(FenceHost host, QWidget* parent) : QDialog(parent), host_(std::move(host)) {
    setWindowTitle(QStringLiteral("Fence Diagrams"));
    build();
}

frmFence::~frmFence() = default;

// Creates the widgets that the other methods use without a null check, so it has to run before
// them. The layout is a grid of two columns: the logs and the column lists on the left, the
// settings and buttons on the right.
void frmFence::build() {
    auto* top = new QGridLayout(this);

    logs = new ui::Grid(this);
    logs->setMinimumSize(470, 220);
    // Spans rows 0 and 1, so the grid stands beside both the end points and the titles.
    top->addWidget(logs, 0, 0, 2, 1);

    auto* ends = new QHBoxLayout;
    ends->addWidget(endPointFrame(0, "Fence Endpoint - Left"));
    ends->addWidget(endPointFrame(1, "Fence Endpoint - Right"));
    top->addLayout(ends, 0, 1);
    top->addWidget(titlesFrame(), 1, 1);
    top->addWidget(columnsFrame("What to Print (Left Side)", comboLeft, true), 2, 0);
    top->addWidget(columnsFrame("What to Print (Right Side)", comboRight, false), 3, 0);

    auto* settings = new QHBoxLayout;
    settings->addWidget(scaleFrame(0, "Plan/Horiz Scale", "or 1:"));
    settings->addWidget(scaleFrame(1, "Vertical Scale", "1:"));
    settings->addWidget(logStyleFrame());
    top->addLayout(settings, 2, 1);
    top->addLayout(buttonRow(), 3, 1);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

// Index 0 is the left end point and 1 the right one. The same index picks the North and East texts
// wherever they are read, so the order must match the arrays handed to the drawing code.
QGroupBox* frmFence::endPointFrame(int index, const char* title) {
    auto* box = new QGroupBox(QString::fromLatin1(title), this);
    auto* form = new QGridLayout(box);
    txtN[index] = new QLineEdit(box);
    txtE[index] = new QLineEdit(box);
    form->addWidget(new QLabel(QStringLiteral("N:"), box), 0, 0);
    form->addWidget(txtN[index], 0, 1);
    form->addWidget(new QLabel(QStringLiteral("E:"), box), 1, 0);
    form->addWidget(txtE[index], 1, 1);
    return box;
}

QGroupBox* frmFence::titlesFrame() {
    auto* titles = new QGroupBox(QStringLiteral("Titles"), this);
    auto* titleForm = new QGridLayout(titles);
    // Adds one captioned line and returns its text box, so that the caller can keep it in the
    // matching member.
    auto title = [&](int row, const char* caption) {
        auto* box = new QLineEdit(titles);
        titleForm->addWidget(new QLabel(QString::fromLatin1(caption), titles), row, 0);
        titleForm->addWidget(box, row, 1);
        return box;
    };
    txtProject = title(0, "Project:");
    txtProjectNumber = title(1, "Project #:");
    txtDate = title(2, "Date:");
    txtFigurePlan = title(3, "Plan Figure #:");
    txtFigureFence = title(4, "Fence Figure #:");
    return titles;
}

// The column lists run outwards from the log: index 0 sits beside the outline.
QGroupBox* frmFence::columnsFrame(const char* caption, std::array<QComboBox*, 3>& lists,
                                  bool left) {
    auto* box = new QGroupBox(QString::fromLatin1(caption), this);
    auto* row = new QHBoxLayout(box);
    for (int i = 0; i < 3; ++i)
        lists[i] = new QComboBox(box);
    auto* log = new QLabel(QStringLiteral("Log"), box);
    log->setFrameShape(QFrame::Box);
    log->setAlignment(Qt::AlignCenter);
    // The left side is laid out in reverse so that index 0 touches the log on both sides: the left
    // row reads 2, 1, 0, Log and the right row reads Log, 0, 1, 2.
    if (left) {
        for (int i = 2; i >= 0; --i)
            row->addWidget(lists[i]);
        row->addWidget(log);
    } else {
        row->addWidget(log);
        for (int i = 0; i < 3; ++i)
            row->addWidget(lists[i]);
    }
    return box;
}

// Index 0 is the plan and horizontal scale, 1 the vertical one. The text box, the list and the
// tick influence one another through the three connections below.
QGroupBox* frmFence::scaleFrame(int index, const char* caption, const char* ratio) {
    auto* box = new QGroupBox(QString::fromLatin1(caption), this);
    auto* form = new QGridLayout(box);
    // A reference to the member pointer, so that the assignment below sets txtScale or
    // txtVerticalScale itself and not a local copy.
    QLineEdit*& text = index == 0 ? txtScale : txtVerticalScale;
    text = new QLineEdit(box);
    cmbScale[index] = new QComboBox(box);
    checkFit[index] = new QCheckBox(QStringLiteral("Fit to sheet"), box);
    form->addWidget(checkFit[index], 0, 0, 1, 3);
    form->addWidget(new QLabel(QString::fromLatin1(ratio), box), 1, 0);
    form->addWidget(text, 1, 1);
    form->addWidget(cmbScale[index], 1, 2);
    form->addWidget(new QLabel(QStringLiteral("1 in: __ in, or\n1 cm: __ cm"), box), 2, 0, 1, 3);
    // Qt sends activated for a choice by the user, even of the entry already current, and not for
    // setCurrentIndex. Filling the list therefore leaves the text box alone, and picking the same
    // scale again after editing the text puts it back.
    connect(cmbScale[index], &QComboBox::activated, this,
            [this, index](int) { cmbScale_Click(index); });
    // The signal must be clicked and not toggled: the handler below unticks the box by code as
    // soon as a text is typed, and with toggled that would call checkFit_Click and wipe the text
    // just entered.
    connect(checkFit[index], &QCheckBox::clicked, this, [this, index] { checkFit_Click(index); });
    // A scale typed or chosen is no longer "fit"; the box emptied by "Fit to sheet" is.
    connect(text, &QLineEdit::textChanged, this, [this, index](const QString& value) {
        if (!value.isEmpty())
            checkFit[index]->setChecked(false);
    });
    return box;
}

// The two buttons exclude each other because they share the group box as parent. Only the first is
// read when drawing, so "Graphic Log" is simply the case where it is off.
QGroupBox* frmFence::logStyleFrame() {
    auto* style = new QGroupBox(QStringLiteral("Fence Log Style"), this);
    auto* styleColumn = new QVBoxLayout(style);
    optLogStyle[0] = new QRadioButton(QStringLiteral("Stick Log"), style);
    optLogStyle[1] = new QRadioButton(QStringLiteral("Graphic Log"), style);
    styleColumn->addWidget(optLogStyle[0]);
    styleColumn->addWidget(optLogStyle[1]);
    return style;
}

QHBoxLayout* frmFence::buttonRow() {
    auto* bottom = new QHBoxLayout;
    checkSitePlan = new QCheckBox(QStringLiteral("Generate Site Plan"), this);
    checkFence = new QCheckBox(QStringLiteral("Generate Fence"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    bottom->addWidget(checkSitePlan);
    bottom->addWidget(checkFence);
    bottom->addStretch();
    bottom->addWidget(cmdCancel);
    bottom->addWidget(cmdOK);
    return bottom;
}

// Clears each list first, so a second call does not double the entries.
void frmFence::fillScales() {
    for (QComboBox* list : cmbScale) {
        list->clear();
        for (const std::string& entry : fence::engineeringScales())
            list->addItem(q(entry));
        // Qt makes the first entry added to an empty list current, so the selection is taken off
        // again; otherwise a scale would show that the text box does not hold.
        list->setCurrentIndex(-1);
    }
}

// Returns false, after telling the user why, when there is no document file or it cannot be read;
// the window then holds its defaults and a grid with nothing but the header row.
bool frmFence::Form_Load() {
    fillScales();
    const std::vector<std::string> choices = fence::columnChoices(host_.labTitles);
    for (int i = 0; i < 3; ++i)
        for (QComboBox* list : {comboLeft[i], comboRight[i]}) {
            list->clear();
            for (const std::string& entry : choices)
                list->addItem(q(entry));
            list->setCurrentIndex(0);
        }
    logs->setCols(LogColumns);
    logs->setColumnKind(OnPlan, ui::CellKind::CheckBox);
    logs->setColumnKind(OnFence, ui::CellKind::CheckBox);
    // Row 0 holds the captions, so logs start at row 1. The captions follow the column order that
    // fillGrid and gridLogs rely on.
    logs->setRows(1);
    const char* captions[] = {"Boring", "North", "East", "Elev.", "Depth", "On Plan", "On Fence"};
    for (int c = 0; c < LogColumns; ++c) {
        logs->setCellText(0, c, captions[c]);
        logs->setColumnWidth(c, c == Boring ? 70 : 62);
    }
    checkFit[0]->setChecked(true);
    checkFit[1]->setChecked(true);
    optLogStyle[1]->setChecked(true);
    // Sets the defaults before the first early return, so the texts and ticks are defined even if
    // the file cannot be read.
    restore(fence::FenceChoices{});

    // The window works on the file on disk, so the open log is saved into it first. When that
    // save does not happen the unsaved mark stays, so that closing still asks.
    if (host_.hasUnsavedChanges && host_.hasUnsavedChanges() && host_.saveDocument)
        host_.saveDocument();
    // Asked after the save, so that a path set by saving is the one used. It is kept for the whole
    // life of the window: storing and drawing go back to this same file.
    documentFile_ = host_.documentFile ? host_.documentFile() : std::nullopt;
    if (!documentFile_) {
        showProblem("Please save the log to a file before drawing a fence diagram.", this);
        return false;
    }
    xml::Document document;
    const xml::LoadResult loaded = document.load(*documentFile_);
    if (!loaded) {
        showProblem("The document file could not be read, so no fence diagram can be drawn:\n" +
                        loaded.message,
                    this);
        return false;
    }
    const fence::FenceFile file = fence::readFenceFile(document);
    // The rows as shown and the cells as stored are the baseline that storeChoices passes to
    // logsToStore along with the grid's current rows. They must be replaced together with the
    // grid, or unchanged cells would count as changed.
    shownLogs_ = file.logs;
    storedCells_ = file.stored;
    fillGrid(file.logs);
    restore(file.choices);
    return true;
}

// Log i goes to grid row i + 1, below the captions, so three logs need four rows. The order of the
// pointers in cells has to match the column numbers.
void frmFence::fillGrid(const std::vector<fence::FenceLog>& rows) {
    logs->setRows(static_cast<int>(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const fence::FenceLog& log = rows[i];
        const int r = static_cast<int>(i) + 1;
        const std::string* cells[] = {&log.boring, &log.north,  &log.east,   &log.elevation,
                                      &log.depth,  &log.onPlan, &log.onFence};
        for (int c = 0; c < LogColumns; ++c)
            logs->setCellText(r, c, *cells[c]);
    }
}

// In the stored choices x is North and y is East: x1 and y1 fill the N and E boxes of the left
// end. choices() reads them back the same way round, and a swap in one of the two would exchange
// the coordinates at each save. Scales, column lists and log style are not part of the stored
// choices.
void frmFence::restore(const fence::FenceChoices& c) {
    txtN[0]->setText(q(c.x1));
    txtE[0]->setText(q(c.y1));
    txtN[1]->setText(q(c.x2));
    txtE[1]->setText(q(c.y2));
    checkSitePlan->setChecked(c.sitePlan);
    checkFence->setChecked(c.fence);
    txtProject->setText(q(c.project));
    txtProjectNumber->setText(q(c.projectNumber));
    txtDate->setText(q(c.date));
    txtFigurePlan->setText(q(c.figurePlan));
    txtFigureFence->setText(q(c.figureFence));
}

void frmFence::cmbScale_Click(int index) {
    const std::string ratio =
        fence::engineeringScaleRatio(cmbScale[index]->currentText().toStdString());
    // An entry without a ratio leaves the typed scale as it is. A ratio set below fires
    // textChanged, which also takes the tick off "Fit to sheet".
    if (ratio.empty())
        return;
    (index == 0 ? txtScale : txtVerticalScale)->setText(q(ratio));
}

// The pages are given the text of the scale box and never the tick, so emptying the box is what
// carries the choice. The textChanged handler ignores an empty text, so the tick just set stays.
void frmFence::checkFit_Click(int index) {
    (index == 0 ? txtScale : txtVerticalScale)->clear();
}

void frmFence::cmdCancel_Click() {
    reject();
}

// Takes the rows as they stand on screen, in grid order and without the captions. Ticks come back
// as text too; the site plan counts a log as ticked when that text reads as a number above 0.
std::vector<fence::FenceLog> frmFence::gridLogs() const {
    std::vector<fence::FenceLog> rows;
    for (int r = 1; r < logs->rows(); ++r)
        rows.push_back({logs->cellText(r, Boring), logs->cellText(r, North),
                        logs->cellText(r, East), logs->cellText(r, Elevation),
                        logs->cellText(r, Depth), logs->cellText(r, OnPlan),
                        logs->cellText(r, OnFence)});
    return rows;
}

fence::FenceChoices frmFence::choices() const {
    fence::FenceChoices c;
    c.x1 = s(txtN[0]);
    c.y1 = s(txtE[0]);
    c.x2 = s(txtN[1]);
    c.y2 = s(txtE[1]);
    c.sitePlan = checkSitePlan->isChecked();
    c.fence = checkFence->isChecked();
    c.project = s(txtProject);
    c.projectNumber = s(txtProjectNumber);
    c.date = s(txtDate);
    c.figurePlan = s(txtFigurePlan);
    c.figureFence = s(txtFigureFence);
    return c;
}

std::filesystem::path frmFence::outputFile() const {
    return host_.outputFile.empty() ? folders::fenceLogPdf() : host_.outputFile;
}

// A failure to store leaves the window open for another try. Once the choices are stored the
// window closes, even if the PDF could not be written; run_.written tells the two cases apart.
void frmFence::cmdOK_Click() {
    // Both are cleared at the start of each run, so neither the outcome of a failed try nor an
    // earlier answer to the scale question carries over.
    run_ = {};
    horizontalKeptAutomatic_.reset();
    if (!storeChoices())
        return;
    const std::filesystem::path output = outputFile();
    run_.written = writeFencePdf(output);
    if (run_.written)
        openFencePdf(output);
    accept();
}

// The choices go into the file the window was filled from; a file that no longer reads whole is
// left alone, so that no log is ever lost to a save of what little was read.
bool frmFence::storeChoices() {
    xml::Document document;
    const xml::LoadResult loaded =
        documentFile_ ? document.load(*documentFile_) : xml::LoadResult{};
    // The path is tested by itself because an empty LoadResult stands in when there is none, and
    // that result alone would not say that nothing was loaded.
    if (!documentFile_ || !loaded || !document.root()) {
        showProblem("The document file could not be read, so nothing was stored or drawn." +
                        (loaded.message.empty() ? std::string() : "\n" + loaded.message),
                    this);
        return false;
    }
    // Only the cells the user changed are written as the grid shows them.
    const std::vector<fence::FenceLog> stored =
        fence::logsToStore(shownLogs_, storedCells_, gridLogs());
    // Changes the document in memory only; the file on disk stays as it was until the save below.
    fence::storeFence(document, choices(), stored);
    std::string error;
    if (!document.save(*documentFile_, &error)) {
        showProblem("The fence choices could not be stored in the document file:\n" + error, this);
        return false;
    }
    // Set after the save has succeeded, and the host is told after that, so it hears only of
    // coordinates that are in the file.
    run_.stored = true;
    if (host_.coordinatesStored)
        host_.coordinatesStored(*documentFile_, stored);
    return true;
}

// Draws the ticked pages, the site plan before the fence. The writer's error number is turned into
// an exception, so its failures and those thrown while drawing end in the same handler, which
// informs the user and returns false.
bool frmFence::writeFencePdf(const std::filesystem::path& output) {
    try {
        clsPrinterObject printer;
        printer.initPDF(output.string());
        if (!printer.hasDocument() || printer.pdf().ErrNumber() != 0)
            throw std::runtime_error("The file " + output.string() + " could not be made.");
        PdfWriter& pdf = printer.pdf();
        pdf.SetPaperSize(clsPrinterObject::getPDFPaperSize(Variant("letterr")), 0, 0);
        // Puts one drawing method between the beginning and the end of a page. If it throws, the
        // page is neither ended nor counted, so run_.pages holds completed pages: 2 when both
        // boxes are ticked and all goes well.
        auto page = [&](void (frmFence::*draw)(clsPrinterObject&)) {
            pdf.BeginPage(0);
            (this->*draw)(printer);
            pdf.EndPage();
            ++run_.pages;
        };
        if (checkSitePlan->isChecked())
            page(&frmFence::drawSitePlan);
        if (checkFence->isChecked())
            page(&frmFence::drawFence);
        // The document is ended before the error number is read, so that a failure in finishing
        // the file is noticed as well.
        printer.endDocument();
        if (pdf.ErrNumber() != 0)
            throw std::runtime_error(pdf.ErrDescription());
    } catch (const std::exception& e) {
        general::reportError(e, "Vantrel.frmFence.cmdOK_Click", 70);
        showProblem(std::string("The fence diagram could not be drawn: ") + e.what() +
                        "\nThe choices were stored in the document file.",
                    this);
        return false;
    }
    return true;
}

// Without a host callback the shell call receives showShellError and reports for itself; with one,
// the result is checked here. A failure to open leaves run_.written true, as the file exists.
void frmFence::openFencePdf(const std::filesystem::path& output) {
    if (!host_.openFile) {
        run_.openResult = ui::shell::openFile(output, modPrintLogs::showShellError);
        return;
    }
    run_.openResult = host_.openFile(output);
    if (!ui::shell::succeeded(run_.openResult))
        modPrintLogs::showShellError(run_.openResult);
}

// The logs as the run has just stored them.
xml::Document frmFence::storedDocument() const {
    // Read from disk at each call, which makes three reads for a run with both pages: one for each
    // frame and one for the section. The exception thrown on failure is caught in writeFencePdf.
    xml::Document document;
    const xml::LoadResult loaded =
        documentFile_ ? document.load(*documentFile_) : xml::LoadResult{};
    if (!documentFile_ || !loaded)
        throw std::runtime_error("the document file could not be read again: " + loaded.message);
    return document;
}

// Draws the sheet around a page and returns the area left for its content, so both page methods
// have to call it before drawing anything of their own.
fence::LogArea frmFence::drawFenceFrame(clsPrinterObject& printer, const std::string& title,
                                        const std::string& figureNumber) {
    fence::FrameInput input;
    input.templateFile = host_.templateFile ? host_.templateFile() : std::nullopt;
    input.title = title;
    input.project = s(txtProject);
    input.projectNumber = s(txtProjectNumber);
    input.date = s(txtDate);
    input.figureNumber = figureNumber;
    // The table lists the logs in the page's unit, as the fence page draws them.
    const bool metricPage = modVantrel::inputUnits == modVantrel::unitsMetric;
    input.logs = fence::inPageUnits(storedDocument(), gridLogs(), metricPage);
    // Uses the same metricPage flag as the conversion above, so the unit named on the sheet fits
    // the values listed.
    input.lengthUnit = fence::pageUnits({}, metricPage).outUnitLengthAbbrev;
    input.north = {s(txtN[0]), s(txtN[1])};
    input.east = {s(txtE[0]), s(txtE[1])};
    return fence::drawFenceFrame(printer, input);
}

// The plan takes rows and end points as the window shows them, without the unit conversion used
// for the frame's table.
void frmFence::drawSitePlan(clsPrinterObject& printer) {
    const fence::LogArea area = drawFenceFrame(printer, "Site Plan", s(txtFigurePlan));
    fence::SitePlanInput plan;
    plan.logs = gridLogs();
    plan.north = {s(txtN[0]), s(txtN[1])};
    plan.east = {s(txtE[0]), s(txtE[1])};
    plan.scaleBox = s(txtScale);
    // Turns a scale in plan units per page inch into a ratio: 20 units to the inch with 12 small
    // units per unit is 1:240.
    plan.subUnitsPerUnit = modVantrel::subUnitsPerUnit;
    // Both pages point at the same answer, so what the user decides for the plan also holds for
    // the fence drawn after it.
    plan.keptAutomatic = &horizontalKeptAutomatic_;
    // The result is not used: if the area has no room, the user has been told by then, and the
    // page with its frame still counts as drawn.
    fence::drawSitePlan(printer, area, plan, this);
}

void frmFence::drawFence(clsPrinterObject& printer) {
    const fence::LogArea area = drawFenceFrame(printer, "Fence Diagram", s(txtFigureFence));
    fence::SectionInput input;
    input.north = {s(txtN[0]), s(txtN[1])};
    input.east = {s(txtE[0]), s(txtE[1])};
    input.horizontalScale = s(txtScale);
    input.verticalScale = s(txtVerticalScale);
    input.stick = optLogStyle[0]->isChecked();
    // Index 0 is the column beside the log on either side, so both arrays run outwards.
    for (int k = 0; k < 3; ++k) {
        input.left[k] = comboLeft[k]->currentText().toStdString();
        input.right[k] = comboRight[k]->currentText().toStdString();
    }
    input.labTitles = host_.labTitles;
    // The page is drawn in the document window's input units, as the scale boxes are read.
    input.subUnitsPerUnit = modVantrel::subUnitsPerUnit;
    input.keptAutomatic = &horizontalKeptAutomatic_;
    // Combines the file just stored with the rows of the grid, and passes the same metric test as
    // the frame, so the section and the table use one unit.
    input.logs = fence::readSectionLogs(storedDocument(), gridLogs(),
                                        modVantrel::inputUnits == modVantrel::unitsMetric);
    fence::drawSection(printer, area, input, this);
}

} // namespace vantrel
