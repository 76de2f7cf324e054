/*
 * Builds a modal window over one loaded template and, in editPageSetup, loads the template before
 * the window runs and saves it afterwards. The constructor creates the controls, lays them out,
 * connects their signals and lets Form_Load prepare the grids and lists, so the controls exist
 * before readTemplate fills them. From then on the controls are the working state: the font labels
 * and grid cells are read back as text by writeTemplate. Figure, sheet number and footer share one
 * creation and one layout routine, driven by a table of references to the window's members.
 */
#include "templateeditors/frmEditPage.h"

#include "core/Folders.h"
#include "core/FormUtils.h"
#include "core/Strings.h"
#include "core/Vb.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "dialogs/FrameFileDialog.h"
#include "platform/ui/Grid.h"
#include "platform/ui/QtText.h"
#include "templateeditors/FontChooser.h"
#include "templateeditors/FrameRows.h"
#include "templateeditors/NamedControl.h"
#include "templateeditors/TemplateSaving.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace vantrel::templateeditors {

namespace {

using ui::q;

// Gives the name under which a step's error is reported: "Form_Load" becomes
// "Vantrel.frmEditPage.Form_Load".
std::string sourceOf(const char* procedure) {
    return std::string("Vantrel.frmEditPage.") + procedure;
}

// The fixed drawing of where the areas of a log sheet lie.
class PageSketch : public QWidget {
public:
    explicit PageSketch(QWidget* parent) : QWidget(parent) { setMinimumSize(120, 150); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Everything below is a fraction of this rectangle, so the drawing scales with the widget.
        // At the minimum of 120 by 150 the page is 100 wide and 142 high, and the title block runs
        // from 5.68 to 22.72 below its top edge.
        const QRectF page = QRectF(rect()).adjusted(10, 4, -10, -4);
        p.fillRect(page, Qt::white);
        p.drawRect(page);
        const double w = page.width(), h = page.height();
        // top and bottom are fractions of the page height. Neighbours share an edge value (0.16,
        // 0.32), so that their boxes touch. Each box ends at 0.86 of the width, which leaves the
        // right margin free for the footer.
        auto area = [&](double top, double bottom, const char* caption) {
            const QRectF r(page.left() + 0.08 * w, page.top() + top * h, 0.78 * w,
                           (bottom - top) * h);
            p.drawRect(r);
            p.drawText(r, Qt::AlignCenter, caption);
        };
        area(0.04, 0.16, "Title Block");
        area(0.16, 0.32, "Headers");
        area(0.32, 0.86, "Log");
        p.drawText(QRectF(page.left(), page.top() + 0.88 * h, 0.4 * w, 0.1 * h), Qt::AlignCenter,
                   "Logo");
        // The footer runs up the right margin.
        p.save();
        // The origin moves to the middle of the right margin before the turn, while the axes are
        // still those of the page. The text's rectangle is centred on that origin, so its length
        // of 0.6 h ends up vertical, from 0.3 h to 0.9 h of the page.
        p.translate(page.left() + 0.93 * w, page.top() + 0.6 * h);
        p.rotate(-90);
        p.drawText(QRectF(-0.3 * h, -8, 0.6 * h, 16), Qt::AlignCenter, "F o o t e r");
        p.restore();
    }
};

const char* const lengthHint = "Ex. \"1 in\", \"1 cm\"";

QLineEdit* lineEdit(QWidget* parent, const QString& name) {
    auto* box = named<QLineEdit>(parent, name);
    box->setMinimumWidth(90);
    return box;
}

// Sets `font` to a font text "name, size, style" as the font dialog is offered it; a text of
// fewer than three parts offers Arial 8 regular. A size that is no number throws, the font
// keeping its size.
void offerFont(const QString& text, QFont& font) {
    QStringList parts = text.split(',');
    if (parts.size() < 3)
        parts = {"Arial", "8", "Regular"};
    // Family and style are set before the size is checked: "Times, big, Bold" throws, but leaves
    // the font as bold Times in the size the caller gave it.
    font.setFamily(parts[0]);
    const QString style = parts[2].trimmed();
    // The style words are compared exactly and are the ones chooseItemFont writes; any other word
    // counts as regular.
    font.setBold(style == "Bold" || style == "BoldItalic");
    font.setItalic(style == "Italic" || style == "BoldItalic");
    const std::string size = parts[1].trimmed().toStdString();
    // Zero and negative sizes are refused too, because QFont takes only point sizes above zero.
    if (!vb::isNumeric(size) || vb::val(size) <= 0)
        throw std::runtime_error("The font size \"" + size + "\" is not a number.");
    font.setPointSizeF(vb::val(size));
}

} // namespace

// The frames of the page tab, made before they are laid out.
struct frmEditPage::PageFrames {
    std::array<QGroupBox*, 3> items; // those of itemFrames, in its order
    QGroupBox* logo;
    // Lies inside framePageSetup, while the other frames here are made directly under
    // framePageOptions.
    QGroupBox* logPerPage;
    QGroupBox* areas;
};

// One of the printed page items whose frames have the same rows (figure number, sheet number,
// footer): its frame, its check box and its boxes, which are named after the item (txtFigureX,
// cmbFigureJustify, lblFigureFontInfo).
struct frmEditPage::ItemFrame {
    const char* frameName;
    const char* caption;
    const char* item;
    // This and the other control fields are references to the window's own pointer members. The
    // table can therefore be built before the controls exist: createItemControls assigns through
    // it, and layOutItem later reads the finished controls through a fresh copy.
    QCheckBox*& check;
    const char* checkName;
    const char* checkCaption;
    // Used only where label is set, so it is nullptr for the footer.
    const char* labelHint;
    QLineEdit*& x;
    QLineEdit*& y;
    QLineEdit*& rotation;
    // A pointer to the member and not a reference, because it has to be able to say that there is
    // no such box.
    QLineEdit** label; // nullptr: the item has no label box
    QComboBox*& justify;
    QPushButton*& font;
    QLabel*& fontInfo;
};

// The order matters: the layout steps use controls the creating steps have made, connectEvents
// needs all senders, and Form_Load needs the grids and lists.
frmEditPage::frmEditPage(QWidget* parent) : QDialog(parent) {
    setObjectName("frmEditPage");
    setWindowTitle("Page Setup");
    createTabs();
    const PageFrames page = createPageControls();
    layOutPageItems(page);
    layOutPageTab(page);
    const auto [notes, abbreviations] = createKeyControls();
    layOutKeyTab(notes, abbreviations);
    cmdOK = named<QPushButton>(this, "cmdOK", "OK");
    cmdOK->setAutoDefault(false);
    layOutWindow();
    connectEvents();
    Form_Load();
}

void frmEditPage::createTabs() {
    TabStrip1 = named<QTabBar>(this, "TabStrip1");
    TabStrip1->addTab("Page Options");
    // TabStrip1_Click picks the page by this tag and not by index or caption, so the tag has to
    // stay equal to the one compared there.
    TabStrip1->setTabData(0, "pageoptions");
    TabStrip1->addTab("Key Options");
    TabStrip1->setTabData(1, "keyoptions");
    gridLayout = named<ui::Grid>(this, "gridLayout");
    framePageOptions = named<QGroupBox>(this, "framePageOptions", "Page Options");
    frameKeyOptions = named<QGroupBox>(this, "frameKeyOptions", "Key Options");
}

frmEditPage::PageFrames frmEditPage::createPageControls() {
    QWidget* po = framePageOptions;
    PageFrames page{};
    const std::array<ItemFrame, 3> items = itemFrames();
    // The index ties each frame to its entry of itemFrames; layOutPageItems pairs them the same
    // way, so both must go through the table in the same order.
    for (std::size_t i = 0; i < items.size(); ++i)
        page.items[i] = createItemControls(po, items[i]);
    page.logo = createLogoControls(po);
    framePageSetup = named<QGroupBox>(po, "framePageSetup", "Log Amounts");
    page.logPerPage =
        named<QGroupBox>(framePageSetup, "frameLogPerPage", "Amount of log on each page");
    txtPage1 = lineEdit(page.logPerPage, "txtPage1");
    txtPageOther = lineEdit(page.logPerPage, "txtPageOther");
    page.areas = named<QGroupBox>(po, "Frame2", "Page Areas");
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box would
    // then press one of them. The loop reads members set by createItemControls and
    // createLogoControls, so it has to follow both.
    for (QPushButton* b : {cmdFigureFont, cmdSheetFont, cmdFooterFont, cmbPickFile})
        b->setAutoDefault(false);
    return page;
}

std::array<frmEditPage::ItemFrame, 3> frmEditPage::itemFrames() {
    return {{
        {"frameFigure", "Figure", "Figure", checkFigureNumber, "checkFigureNumber",
         "Print Figure Number", "(e.g. \"Figure\")", txtFigureX, txtFigureY, txtFigureRotation,
         &txtFigureLabel, cmbFigureJustify, cmdFigureFont, lblFigureFontInfo},
        {"frameSheet", "Sheet Number", "Sheet", checkSheetNumber, "checkSheetNumber",
         "Print Sheet Number (\"Sheet x of y\")", "(e.g. \"Sheet\")", txtSheetX, txtSheetY,
         txtSheetRotation, &txtSheetLabel, cmbSheetJustify, cmdSheetFont, lblSheetFontInfo},
        {"frameFooter", "Footer", "Footer", checkFooter, "checkFooter",
         "Print Footer (filename and template)", nullptr, txtFooterX, txtFooterY, txtFooterRotation,
         nullptr, cmbFooterJustify, cmdFooterFont, lblFooterFontInfo},
    }};
}

QGroupBox* frmEditPage::createItemControls(QWidget* po, const ItemFrame& p) {
    auto* frame = named<QGroupBox>(po, p.frameName, p.caption);
    const QString item = p.item;
    // p is const, but its fields are references, so this sets the window's own member, such as
    // checkFigureNumber.
    p.check = named<QCheckBox>(frame, p.checkName, p.checkCaption);
    p.x = lineEdit(frame, "txt" + item + "X");
    p.y = lineEdit(frame, "txt" + item + "Y");
    p.rotation = lineEdit(frame, "txt" + item + "Rotation");
    if (p.label)
        *p.label = lineEdit(frame, "txt" + item + "Label");
    p.justify = named<QComboBox>(frame, "cmb" + item + "Justify");
    p.font = named<QPushButton>(frame, "cmd" + item + "Font", "...");
    // The placeholder stands until readPageItems shows the item's font. If it is still there when
    // the font button is pressed, offerFont finds a single part and offers Arial 8.
    p.fontInfo = named<QLabel>(frame, "lbl" + item + "FontInfo", "FontInfo");
    return frame;
}

// The logo has a width and a file but no rotation, justification or font, so it stays outside the
// ItemFrame table.
QGroupBox* frmEditPage::createLogoControls(QWidget* po) {
    auto* frame = named<QGroupBox>(po, "frameLogo", "Logo");
    checkLogo = named<QCheckBox>(frame, "checkLogo", "Print Logo");
    txtLogoX = lineEdit(frame, "txtLogoX");
    txtLogoY = lineEdit(frame, "txtLogoY");
    txtLogoWidth = lineEdit(frame, "txtLogoWidth");
    txtLogoFilename = lineEdit(frame, "txtLogoFilename");
    // A push button, although its prefix is the one the combo boxes carry.
    cmbPickFile = named<QPushButton>(frame, "cmbPickFile", "...");
    return frame;
}

// The figure number, the sheet number, the footer and the logo, a row for each of their keys.
void frmEditPage::layOutPageItems(const PageFrames& page) {
    const std::array<ItemFrame, 3> items = itemFrames();
    for (std::size_t i = 0; i < items.size(); ++i)
        layOutItem(page.items[i], items[i]);
    addRows(new QGridLayout(page.logo), 0,
            {{checkLogo},
             {"X (center):", txtLogoX, lengthHint},
             {"Y (center):", txtLogoY, lengthHint},
             {"Width:", txtLogoWidth, lengthHint},
             {"File:", txtLogoFilename, cmbPickFile}});
}

void frmEditPage::layOutItem(QGroupBox* frame, const ItemFrame& p) {
    std::vector<FrameRow> rows = {{p.check},
                                  {"X:", p.x, lengthHint},
                                  {"Y:", p.y, lengthHint},
                                  {"Rotation:", p.rotation, "CCW, deg."}};
    // Left out altogether for an item without a label, so the footer gets six rows where the
    // figure and the sheet number get seven.
    if (p.label)
        rows.push_back({"Label:", *p.label, p.labelHint});
    rows.push_back({"Justification:", p.justify});
    rows.push_back({"Font:", p.fontInfo, p.font});
    addRows(new QGridLayout(frame), 0, rows);
}

// The amounts of log and the sketch of the page areas, then the six frames in two rows. Rows
// stand close and the unnamed outer frame draws nothing, so that the window stays low enough
// for a laptop's screen.
void frmEditPage::layOutPageTab(const PageFrames& page) {
    const QString logUnitsHint = "(log units, Ex. \"30\")";
    addRows(new QGridLayout(page.logPerPage), 0,
            {{"Page 1:", txtPage1, logUnitsHint}, {"Page 2+:", txtPageOther, logUnitsHint}});
    auto* amounts = new QVBoxLayout(framePageSetup);
    amounts->addWidget(page.logPerPage);
    amounts->addStretch();
    auto* areas = new QVBoxLayout(page.areas);
    areas->addWidget(new PageSketch(page.areas));
    // The cast relies on layOutPageItems having run: a QGridLayout constructed on a frame becomes
    // that frame's layout. The frames of the third column have a QVBoxLayout and must not join
    // this list.
    for (QGroupBox* box : {page.items[0], page.items[1], page.items[2], page.logo})
        static_cast<QGridLayout*>(box->layout())->setVerticalSpacing(2);
    framePageOptions->setFlat(true);
    auto* g = new QGridLayout(framePageOptions);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(2);
    g->addWidget(page.items[0], 0, 0);
    g->addWidget(page.items[1], 0, 1);
    g->addWidget(framePageSetup, 0, 2);
    g->addWidget(page.items[2], 1, 0);
    g->addWidget(page.logo, 1, 1);
    g->addWidget(page.areas, 1, 2);
}

// The key tab's boxes, then its two blocks with their grids; returns the blocks' frames.
std::pair<QGroupBox*, QGroupBox*> frmEditPage::createKeyControls() {
    QWidget* ko = frameKeyOptions;
    txtKeyTitle = lineEdit(ko, "txtKeyTitle");
    txtKeyFigure = lineEdit(ko, "txtKeyFigure");
    txtLogSpacing = lineEdit(ko, "txtLogSpacing");
    // Stands until readKey puts the template's spacing, or the editor's default for it, in the
    // box.
    txtLogSpacing->setText("0.1 in");
    auto* notes = named<QGroupBox>(ko, "frmNotes", "Notes to print on Key");
    txtKeyNotes = lineEdit(notes, "txtKeyNotes");
    gridKeyNotes = named<ui::Grid>(notes, "gridKeyNotes");
    auto* abbreviations = named<QGroupBox>(ko, "frameAbbreviations", "Misc Abbreviations");
    txtKeyAbbr = lineEdit(abbreviations, "txtKeyAbbr");
    gridKeyLab = named<ui::Grid>(abbreviations, "gridKeyLab");
    return {notes, abbreviations};
}

void frmEditPage::layOutKeyTab(QGroupBox* notes, QGroupBox* abbreviations) {
    addRows(new QGridLayout(notes), 0, {{"Title:", txtKeyNotes}, {gridKeyNotes, 2}});
    addRows(new QGridLayout(abbreviations), 0, {{"Title:", txtKeyAbbr}, {gridKeyLab, 2}});
    auto* g = new QGridLayout(frameKeyOptions);
    addRows(
        g, 0,
        {{"Default Title for Key:", txtKeyTitle, "(Use two slashes, //, to indicate a line break)"},
         {"Default Key Figure Number:", txtKeyFigure},
         {"Vertical space between sections on the key:", txtLogSpacing}});
    auto* blocks = new QHBoxLayout;
    blocks->addWidget(notes);
    blocks->addWidget(abbreviations);
    // Row 3 comes right after the three rows added above, and the blocks span all three columns.
    // Another row above means raising this number.
    g->addLayout(blocks, 3, 0, 1, 3);
}

// The layout keeps the grid as wide as the window, however narrow it is made.
void frmEditPage::layOutWindow() {
    auto* all = new QVBoxLayout(this);
    all->setSpacing(4);
    all->addWidget(TabStrip1);
    all->addWidget(gridLayout);
    // Both tabs' frames sit in the same column. A hidden widget takes no room in a box layout, so
    // switching tabs only needs to change what is visible.
    all->addWidget(framePageOptions);
    all->addWidget(frameKeyOptions);
    all->addWidget(cmdOK, 0, Qt::AlignRight);
}

void frmEditPage::connectEvents() {
    // QTabBar emits currentChanged when it receives its first tab. Connecting after createTabs
    // keeps TabStrip1_Click from running while the frames do not exist yet; Form_Load sets the
    // starting state instead.
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    connect(cmdFigureFont, &QPushButton::clicked, this, [this] { cmdFigureFont_Click(); });
    connect(cmdSheetFont, &QPushButton::clicked, this, [this] { cmdSheetFont_Click(); });
    connect(cmdFooterFont, &QPushButton::clicked, this, [this] { cmdFooterFont_Click(); });
    connect(cmbPickFile, &QPushButton::clicked, this, [this] { cmbPickFile_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmEditPage::Form_Load() {
    general::ErrorSteps steps(sourceOf("Form_Load"));
    const std::filesystem::path grids = folders::resourcesFolder() / "grids";
    auto load = [](ui::Grid* grid, const std::filesystem::path& file, int rows, int cols) {
        std::string error;
        const bool loaded = grid->loadLayout(file, &error);
        // Without its layout the grid still has the rows and columns the editor fills.
        if (grid->rows() < rows)
            grid->setRows(rows);
        if (grid->cols() < cols)
            grid->setCols(cols);
        // Thrown only once the size is ensured, so the failure is reported and readTemplate still
        // finds the cells it fills.
        if (!loaded)
            throw std::runtime_error(error);
    };
    // The last row used is areaRow(2, 2) = 3 * 3 + 1 + 2 = 12 and the last column is 12, the log's
    // column length; counting from 0, that makes 13 of each.
    steps(10, [&] { load(gridLayout, grids / "page_locations.grid.xml", 13, 13); });
    steps(11, [&] {
        // Rows 1 to 3 hold the section defaults. They are hidden and not removed, because
        // readAreas takes a page area's missing values from their cells and writeAreas writes them
        // back. The first visible row is areaRow(0, 0) = 4.
        for (int row = 1; row <= 3; ++row)
            gridLayout->setRowHeight(row, 0);
        // As high as its rows, so that no empty band takes room from the page items.
        int height = 2 * gridLayout->table()->frameWidth();
        // Summed after rows 1 to 3 were set to 0, so they add nothing. The starting value counts
        // the table's border at top and bottom.
        for (int row = 0; row < gridLayout->rows(); ++row)
            height += gridLayout->rowHeight(row);
        gridLayout->setFixedHeight(height);
    });
    // Notes use column 1 only, abbreviations columns 1 and 2, hence two and three columns with
    // column 0. Two rows are just the start: readKey raises them to the number of items plus two.
    steps(20, [&] { load(gridKeyNotes, grids / "page_key_notes.grid.xml", 2, 2); });
    steps(30, [&] { load(gridKeyLab, grids / "page_key_lababbr.grid.xml", 2, 3); });
    framePageSetup->setVisible(true);
    for (QComboBox* list : {cmbFooterJustify, cmbFigureJustify, cmbSheetJustify}) {
        // Cleared first, so that a second call does not double the entries.
        list->clear();
        // These words are template values as well as captions: readPageItems looks them up by
        // exact match and writePageItems stores the current one. Translating or capitalising them
        // would change what is read and written.
        list->addItems({"left", "center", "right"});
    }
    framePageOptions->setTitle(QString());
    framePageOptions->setVisible(true);
    frameKeyOptions->setTitle(QString());
    // Matches the first tab, which QTabBar selects by itself, since no click handler has run at
    // this point.
    frameKeyOptions->setVisible(false);
}

void frmEditPage::TabStrip1_Click() {
    const QString tag = TabStrip1->tabData(TabStrip1->currentIndex()).toString();
    if (tag == "pageoptions") {
        // The outgoing frame is hidden before the other is shown, so the layout does not have to
        // fit both at once.
        frameKeyOptions->setVisible(false);
        framePageOptions->setVisible(true);
        // The grid lies outside framePageOptions although it belongs to the same tab, so it has to
        // be switched separately.
        gridLayout->setVisible(true);
    } else if (tag == "keyoptions") {
        framePageOptions->setVisible(false);
        gridLayout->setVisible(false);
        frameKeyOptions->setVisible(true);
    }
}

// The label's text is the only record of the item's font: it is parsed for the dialog, rewritten
// after a choice and stored by writePageItems. `procedure` serves only to name the source of an
// error.
void frmEditPage::chooseItemFont(QLabel* label, const char* procedure) {
    general::ErrorSteps steps(sourceOf(procedure));
    // Arial 8 is what remains for any part offerFont does not get to set, so the dialog has a
    // usable font even when that step fails.
    QFont font("Arial");
    font.setPointSizeF(8);
    steps(10, [&] { offerFont(label->text(), font); });
    // The dialog works on a copy, which keeps the offered size at hand for the fallback below.
    QFont chosen = font;
    // Starts as false so that a dialog step that fails is treated like a cancelled one.
    bool ok = false;
    steps(20, [&] { ok = chooseFont(chosen, this); });
    // A cancelled dialog leaves the text as it was.
    if (!ok)
        return;
    steps(30, [&] {
        // pointSizeF is -1 for a font sized in pixels; the offered size is then kept.
        const double size = chosen.pointSizeF() > 0 ? chosen.pointSizeF() : font.pointSizeF();
        const QString style = chosen.bold() && chosen.italic() ? "BoldItalic"
                              : chosen.bold()                  ? "Bold"
                              : chosen.italic()                ? "Italic"
                                                               : "Regular";
        // Both separators count: offerFont splits at the commas, while showPageItem wants at least
        // three pieces between spaces. "Arial, 10, Bold" passes both, but "Arial,10,Bold" would be
        // replaced by Arial 8 regular at the next reading. For the same reason "BoldItalic" is a
        // single word that offerFont knows.
        label->setText(QStringLiteral("%1, %2, %3")
                           .arg(chosen.family(), q(vb::formatSingle(float(size))), style));
        QFont shown = label->font();
        // Only the family is previewed; the label keeps its own size and weight, so a large font
        // does not stretch the row.
        shown.setFamily(chosen.family());
        label->setFont(shown);
    });
}

void frmEditPage::cmdFigureFont_Click() {
    chooseItemFont(lblFigureFontInfo, "cmdFigureFont_Click");
}
void frmEditPage::cmdSheetFont_Click() {
    chooseItemFont(lblSheetFontInfo, "cmdSheetFont_Click");
}
void frmEditPage::cmdFooterFont_Click() {
    chooseItemFont(lblFooterFontInfo, "cmdFooterFont_Click");
}

void frmEditPage::cmbPickFile_Click() {
    general::trap(sourceOf("cmbPickFile_Click"), 10, [&] {
        dialogs::OpenFileRequest request;
        request.title = "Open";
        request.filter = "Image Files(*.BMP;*.JPG;*.GIF)|*.BMP;*.JPG;*.GIF|All Files|*.*";
        request.initDir = q(modVantrel::lastPath);
        const QString file = dialogs::showFrameOpenDialog(request, this);
        // An empty name means that nothing was picked, and the file already in the box stays.
        if (!file.isEmpty())
            txtLogoFilename->setText(file);
    });
}

void frmEditPage::cmdOK_Click() {
    // Only ends the modal run with Accepted; the controls are written to the template by display
    // once exec has returned.
    general::trap(sourceOf("cmdOK_Click"), 10, [&] { accept(); });
}

xml::Element frmEditPage::createTextBoxItem(const std::string& boxedText,
                                            const std::string& boxSizeText,
                                            const std::string& label,
                                            const std::string& description) {
    xml::Element item = xml::Element::create("item");
    // The attribute names are case-sensitive and have to match those readKey and writeKey ask for.
    // All four are set even when their text is empty.
    item.setAttribute("BoxedText", boxedText);
    item.setAttribute("BoxSizeText", boxSizeText);
    item.setAttribute("Label", label);
    item.setAttribute("Description", description);
    return item;
}

bool frmEditPage::display(const xml::Element& root) {
    readTemplate(root);
    if (exec() != QDialog::Accepted)
        return false;
    // An Element is a handle, so writing through this const reference changes the caller's
    // document. That change is what editPageSetup looks for afterwards.
    writeTemplate(root);
    return true;
}

void frmEditPage::readTemplate(const xml::Element& root) {
    // The three parts fill separate controls, and each reports its own failures, so trouble in the
    // areas does not keep the page items or the key from being read.
    readAreas(root);
    readPageItems(root);
    readKey(root);
}

void frmEditPage::writeTemplate(const xml::Element& root) {
    writeAreas(root);
    writePageItems(root);
    writeKey(root);
}

void editPageSetup(const std::filesystem::path& templateFile, QWidget* parent) {
    xml::Document doc;
    // Built-in templates are edited like any other, as in the column editor: the files are the
    // program folder's copies, and every change is saved after a backup.
    loadTemplate(doc, templateFile);
    // Taken after loading, so that only what the window writes can make a difference. OK without
    // any typing may still count as a change, because writing also puts in defaults the template
    // had left out.
    const std::string before = doc.toString();
    frmEditPage window(parent);
    window.adjustSize();
    // Wide enough for the page-area grid's columns.
    window.resize(std::max(window.width(), 1010), window.height());
    FormUtils::CenterForm(&window, 1);
    // After a cancel the texts are not compared at all, and the loaded document is simply dropped.
    if (!window.display(doc.root()) || doc.toString() == before)
        return;
    TemplateWriter(templateFile).save(doc);
}

} // namespace vantrel::templateeditors
