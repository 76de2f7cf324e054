// How the page setup window reads a template's page keys into its controls and writes them back.
// Each value is a step of its own: a value that fails costs only itself, never the rest of the
// reading or the writing. Nothing is created: a key of an element the template lacks shows its
// default, and writing it is reported and dropped.
#include "core/LengthText.h"
#include "core/Strings.h"
#include "core/Vb.h"
#include "core/general.h"
#include "core/modXML.h"
#include "platform/ui/Grid.h"
#include "platform/ui/QtText.h"
#include "printing/TemplateFile.h"
#include "templateeditors/frmEditPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <stdexcept>

namespace vantrel::templateeditors {

namespace {

using ui::q;
using ui::s;

constexpr const char* source = "Vantrel.frmEditPage.display";

constexpr std::array<const char*, 3> pageTags = {"key", "firstpage", "remainingpages"};
constexpr std::array<const char*, 3> areaTags = {"top", "headers", "log"};

// The editor's default of a key (printing/TemplateFile.h).
std::string defaultOf(TemplateElement kind, std::string_view key) {
    const char* fallback = TemplateFile::editorDefault(kind, key);
    return fallback ? fallback : "";
}

// A value as the editor shows it: "true"/"false" as "True"/"False", a number in its shortest
// form ("30.0" shows "30"), any other text as stored.
std::string shown(const xml::Element& element, std::string_view key, const std::string& fallback) {
    return modXML::searchForAttribute(element, key, Variant(fallback)).toString();
}

// A child the editor needs; a missing one fails the step that asked for it.
xml::Element required(const xml::Element& parent, const char* tag) {
    const xml::Element child = parent ? parent.firstChild(tag) : xml::Element();
    if (!child)
        throw std::runtime_error(std::string("The template has no \"") + tag + "\" element.");
    return child;
}
xml::Element optional(const xml::Element& parent, const char* tag) {
    return parent ? parent.firstChild(tag) : xml::Element();
}

void set(const xml::Element& element, const char* tag, std::string_view key,
         const std::string& value) {
    if (!element)
        throw std::runtime_error(std::string("The template has no \"") + tag + "\" element.");
    xml::Element(element).setAttribute(key, value);
}

// A page-area "enabled" cell as written: "true" for the number 1, "false" for any other number;
// a cell that is no number fails and writes "true".
std::string enabledOf(const std::string& cell, bool& readable) {
    readable = vb::isNumeric(cell);
    if (!readable)
        return "true";
    return vb::val(cell) == 1 ? "true" : "false";
}

bool isZeroLength(const std::string& text) {
    const std::optional<double> inches = LengthText::inches(Strings::trim(text));
    return inches && *inches == 0;
}

struct PageItem {
    const char* tag;
    TemplateElement kind;
};

// The keys of an area's placement and sizes, in the grid's columns 5 to 10.
constexpr const char* areaKeys[] = {"x1", "y1", "x2", "y2", "width", "fontsize"};

// The design and output paper sizes of a page in its row of the layout grid.
void showPaperSizes(ui::Grid& grid, const xml::Element& page, int row) {
    grid.setCellText(
        row, 2,
        shown(page, "papersizedesign", defaultOf(TemplateElement::Page, "papersizedesign")));
    grid.setCellText(
        row, 3,
        shown(page, "papersizeoutput", defaultOf(TemplateElement::Page, "papersizeoutput")));
}

// Whether an area is enabled, in cell 4 of its row: enabled unless its value says otherwise.
void showEnabled(ui::Grid& grid, const xml::Element& element, int row) {
    const bool enabled =
        modXML::searchForAttribute(element, "enabled", Variant(true)) == Variant(true);
    grid.setCellText(row, 4, enabled ? "1" : "0");
}

// The log's column top and length, in cells 11 and 12 of its row; the defaults of `kind` where
// the element has none.
void showLogColumn(ui::Grid& grid, const xml::Element& element, int row, TemplateElement kind) {
    grid.setCellText(row, 11, shown(element, "columntop", defaultOf(kind, "columntop")));
    grid.setCellText(row, 12, shown(element, "columnlength", defaultOf(kind, "columnlength")));
}

// A section default in its row of the layout grid: whether it is enabled, its placement and
// sizes, and for the log its column top and length.
void showSectionDefault(ui::Grid& grid, const xml::Element& sd, int row, bool isLog) {
    showEnabled(grid, sd, row);
    for (int c = 0; c < 6; ++c)
        grid.setCellText(
            row, 5 + c,
            shown(sd, areaKeys[c], defaultOf(TemplateElement::SectionDefault, areaKeys[c])));
    if (isLog)
        showLogColumn(grid, sd, row, TemplateElement::SectionDefault);
}

// A page's area in its row of the layout grid, over its section default's row `sdRow`; `x2d`
// the section default's right edge.
void showPageArea(ui::Grid& grid, const xml::Element& area, int row, int sdRow, bool isLog,
                  const std::string& x2d) {
    showEnabled(grid, area, row);
    // A page area without its own value shows its section default's.
    for (int c = 0; c < 6; ++c)
        grid.setCellText(row, 5 + c, shown(area, areaKeys[c], grid.cellText(sdRow, 5 + c)));
    // A right edge of 0 shows the default's right edge, unless the left edge is 0 too: both 0 is
    // how an area takes its default's placement as a whole.
    if (grid.cellText(row, 7) == "0" && !isZeroLength(grid.cellText(row, 5)))
        grid.setCellText(row, 7, x2d);
    if (isLog)
        showLogColumn(grid, area, row, TemplateElement::PlacedSection);
}

} // namespace

// --- page areas and paper ----------------------------------------------------------------------

void frmEditPage::readAreas(const xml::Element& root) {
    general::ErrorSteps steps(source);
    const xml::Element defaults = optional(root, "sectiondefaults");
    for (int p = 0; p < 3; ++p) {
        const xml::Element page = optional(root, pageTags[p]);
        const xml::Element sections = optional(page, "sections");
        steps(10, [&] { showPaperSizes(*gridLayout, page, areaRow(p, 0)); });
        for (int a = 0; a < 3; ++a) {
            const xml::Element sd = optional(defaults, areaTags[a]);
            const xml::Element area = optional(sections, areaTags[a]);
            const int sdRow = a + 1, row = areaRow(p, a);
            const std::string x2d =
                shown(sd, "x2", defaultOf(TemplateElement::SectionDefault, "x2"));
            const bool isLog = a == 2;
            if (isLog)
                steps(20, [&] {
                    txtPage1->setText(q(
                        shown(sd, "range1", defaultOf(TemplateElement::SectionDefault, "range1"))));
                    txtPageOther->setText(q(
                        shown(sd, "range2", defaultOf(TemplateElement::SectionDefault, "range2"))));
                });
            steps(30, [&] { showSectionDefault(*gridLayout, sd, sdRow, isLog); });
            steps(40, [&] { showPageArea(*gridLayout, area, row, sdRow, isLog, x2d); });
        }
    }
}

void frmEditPage::writeAreas(const xml::Element& root) {
    general::ErrorSteps steps(source);
    auto writeRow = [&](const xml::Element& element, const char* tag, int row, bool isLog) {
        bool readable = true;
        const std::string enabled = enabledOf(gridLayout->cellText(row, 4), readable);
        steps(30, [&] {
            set(element, tag, "enabled", enabled);
            if (!readable)
                throw std::runtime_error("The \"Enabled\" cell \"" + gridLayout->cellText(row, 4) +
                                         "\" is not a number.");
        });
        steps(31, [&] {
            for (int c = 0; c < 6; ++c)
                set(element, tag, areaKeys[c], gridLayout->cellText(row, 5 + c));
            if (isLog) {
                set(element, tag, "columntop", gridLayout->cellText(row, 11));
                set(element, tag, "columnlength", gridLayout->cellText(row, 12));
            }
        });
    };
    for (int p = 0; p < 3; ++p) {
        const xml::Element page = optional(root, pageTags[p]);
        for (int a = 0; a < 3; ++a) {
            const int pageRow = areaRow(p, 0);
            steps(10, [&] {
                set(page, pageTags[p], "papersizedesign",
                    Strings::lower(gridLayout->cellText(pageRow, 2)));
                set(page, pageTags[p], "papersizeoutput",
                    Strings::lower(gridLayout->cellText(pageRow, 3)));
            });
            xml::Element sd, area;
            steps(11, [&] { sd = required(required(root, "sectiondefaults"), areaTags[a]); });
            steps(12, [&] { area = required(required(page, "sections"), areaTags[a]); });
            if (a == 2)
                steps(20, [&] {
                    set(sd, areaTags[a], "range1", s(txtPage1->text()));
                    set(sd, areaTags[a], "range2", s(txtPageOther->text()));
                });
            // The section defaults cannot be edited; they go back as they were shown.
            if (sd)
                writeRow(sd, areaTags[a], a + 1, a == 2);
            if (area)
                writeRow(area, areaTags[a], areaRow(p, a), a == 2);
        }
    }
}

// --- page items --------------------------------------------------------------------------------

namespace {

constexpr PageItem pageItems[] = {{"footer", TemplateElement::Footer},
                                  {"figure", TemplateElement::Figure},
                                  {"sheet", TemplateElement::Sheet},
                                  {"logo", TemplateElement::Logo}};

// The controls of one page item; those it lacks are null.
struct PageItemControls {
    QCheckBox* enabled;
    QLineEdit *x, *y, *rotation, *label;
    QLabel* font;
    QComboBox* justify;
    QLineEdit *width, *file;
};

// A page item's element (or its defaults, when the template lacks it) in its controls.
void showPageItem(general::ErrorSteps& steps, const xml::Element& element, const PageItem& item,
                  const PageItemControls& c) {
    auto value = [&](const char* key) { return shown(element, key, defaultOf(item.kind, key)); };
    // Labels, fonts and file names are texts whatever they hold: "2.10" stays "2.10".
    auto text = [&](const char* key) {
        return q(modXML::attributeText(element, key, defaultOf(item.kind, key)));
    };
    steps(20, [&] {
        const std::string enabled = value("enabled");
        if (enabled != "0" && enabled != "1")
            throw std::runtime_error("The page item's \"enabled\" value \"" + enabled +
                                     "\" is neither 1 nor 0.");
        c.enabled->setChecked(enabled == "1");
    });
    steps(21, [&] { c.x->setText(q(value("x1"))); });
    steps(22, [&] { c.y->setText(q(value("y1"))); });
    if (c.rotation)
        steps(23, [&] { c.rotation->setText(q(value("rotate"))); });
    if (c.label)
        steps(24, [&] { c.label->setText(text("label")); });
    if (c.font)
        steps(25, [&] { c.font->setText(text("font")); });
    if (c.justify) {
        steps(26, [&] {
            const std::string alignment = value("alignment");
            const int index = c.justify->findText(q(alignment), Qt::MatchExactly);
            c.justify->setCurrentIndex(index);
            if (index < 0)
                throw std::runtime_error("The alignment \"" + alignment +
                                         "\" is none of left, center and right.");
        });
        // A font text the print driver cannot split prints as Arial 8 regular: so shown.
        steps(27, [&] {
            if (c.font->text().split(' ').size() < 3)
                c.font->setText("Arial, 8, Regular");
        });
    }
    if (c.width)
        steps(28, [&] { c.width->setText(q(value("width"))); });
    if (c.file)
        steps(29, [&] { c.file->setText(text("filename")); });
}

} // namespace

void frmEditPage::readPageItems(const xml::Element& root) {
    general::ErrorSteps steps(source);
    const PageItemControls controls[] = {
        {checkFooter, txtFooterX, txtFooterY, txtFooterRotation, nullptr, lblFooterFontInfo,
         cmbFooterJustify, nullptr, nullptr},
        {checkFigureNumber, txtFigureX, txtFigureY, txtFigureRotation, txtFigureLabel,
         lblFigureFontInfo, cmbFigureJustify, nullptr, nullptr},
        {checkSheetNumber, txtSheetX, txtSheetY, txtSheetRotation, txtSheetLabel, lblSheetFontInfo,
         cmbSheetJustify, nullptr, nullptr},
        {checkLogo, txtLogoX, txtLogoY, nullptr, nullptr, nullptr, nullptr, txtLogoWidth,
         txtLogoFilename},
    };
    for (int i = 0; i < 4; ++i) {
        // Without pagedefaults every control keeps the state the window opened with.
        xml::Element defaults;
        if (!steps(10, [&] { defaults = required(root, "pagedefaults"); }))
            continue;
        showPageItem(steps, optional(defaults, pageItems[i].tag), pageItems[i], controls[i]);
    }
}

void frmEditPage::writePageItems(const xml::Element& root) {
    general::ErrorSteps steps(source);
    auto on = [](QCheckBox* box) { return std::string(box->isChecked() ? "1" : "0"); };
    auto t = [](const QLineEdit* box) { return s(box->text()); };
    auto choice = [](const QComboBox* list) { return s(list->currentText()); };
    for (const PageItem& item : pageItems) {
        steps(40, [&] {
            const xml::Element e = required(required(root, "pagedefaults"), item.tag);
            auto put = [&](std::string_view key, const std::string& value) {
                set(e, item.tag, key, value);
            };
            switch (item.kind) {
            case TemplateElement::Footer:
                put("enabled", on(checkFooter));
                put("x1", t(txtFooterX));
                put("y1", t(txtFooterY));
                put("rotate", t(txtFooterRotation));
                put("font", s(lblFooterFontInfo->text()));
                put("alignment", choice(cmbFooterJustify));
                break;
            case TemplateElement::Figure:
                put("enabled", on(checkFigureNumber));
                put("x1", t(txtFigureX));
                put("y1", t(txtFigureY));
                put("rotate", t(txtFigureRotation));
                put("label", t(txtFigureLabel));
                put("font", s(lblFigureFontInfo->text()));
                put("alignment", choice(cmbFigureJustify));
                break;
            case TemplateElement::Sheet:
                put("enabled", on(checkSheetNumber));
                put("x1", t(txtSheetX));
                put("y1", t(txtSheetY));
                put("rotate", t(txtSheetRotation));
                put("label", t(txtSheetLabel));
                put("font", s(lblSheetFontInfo->text()));
                put("alignment", choice(cmbSheetJustify));
                break;
            default:
                put("enabled", on(checkLogo));
                put("x1", t(txtLogoX));
                put("y1", t(txtLogoY));
                put("width", t(txtLogoWidth));
                put("filename", t(txtLogoFilename));
                break;
            }
        });
    }
}

// --- key page ----------------------------------------------------------------------------------

namespace {

// The key's text legends of the kinds the editor keeps, in document order (their number taken
// once).
std::vector<xml::Element> keyBlocks(const xml::Element& key) {
    std::vector<xml::Element> blocks;
    for (xml::Element e = key ? key.firstChild("textbox") : xml::Element(); e; e = e.nextSibling())
        if (e.tag() == "textbox")
            blocks.push_back(e);
    return blocks;
}

std::string kindOf(const xml::Element& block) {
    return Strings::lower(modXML::attributeText(block, "type", ""));
}

std::vector<xml::Element> itemsOf(const xml::Element& block) {
    std::vector<xml::Element> items;
    for (xml::Element e = block.firstChild("item"); e; e = e.nextSibling())
        if (e.tag() == "item")
            items.push_back(e);
    return items;
}

} // namespace

void frmEditPage::readKey(const xml::Element& root) {
    general::ErrorSteps steps(source);
    const xml::Element key = optional(root, "key");
    auto text = [&](const char* name) {
        return q(modXML::attributeText(key, name, defaultOf(TemplateElement::Page, name)));
    };
    steps(10, [&] { txtKeyTitle->setText(text("title")); });
    steps(11, [&] { txtKeyFigure->setText(text("figure")); });
    steps(12, [&] {
        txtLogSpacing->setText(
            q(shown(key, "spacebetween", defaultOf(TemplateElement::Page, "spacebetween"))));
    });
    bool notes = false, abbreviations = false;
    for (const xml::Element& block : keyBlocks(key)) {
        const std::string kind = kindOf(block);
        const bool isNotes = kind == "notes";
        if (!isNotes && kind != "abbreviations")
            continue;
        (isNotes ? notes : abbreviations) = true;
        ui::Grid* grid = isNotes ? gridKeyNotes : gridKeyLab;
        steps(20, [&] {
            (isNotes ? txtKeyNotes : txtKeyAbbr)->setText(q(block.attribute("title")));
            const std::vector<xml::Element> items = itemsOf(block);
            // Every item gets a row, and one row stays free for a new one.
            const int rows = int(items.size()) + 2;
            if (grid->rows() < rows)
                grid->setRows(rows);
            for (std::size_t i = 0; i < items.size(); ++i) {
                const int row = int(i) + 1;
                const xml::Element& item = items[i];
                if (isNotes) {
                    grid->setCellText(row, 1, modXML::attributeText(item, "Description", ""));
                } else {
                    grid->setCellText(row, 1, modXML::attributeText(item, "Label", ""));
                    grid->setCellText(row, 2, modXML::attributeText(item, "Description", ""));
                }
            }
        });
    }
    // A block the template does not have cannot take what is typed there.
    txtKeyNotes->setEnabled(notes);
    gridKeyNotes->setEnabled(notes);
    txtKeyAbbr->setEnabled(abbreviations);
    gridKeyLab->setEnabled(abbreviations);
}

namespace {

// A default changed in the editor goes into the key title items too: the print takes the key's
// title and figure number from such an item where the template has one, and nothing else edits
// it, so a default typed here would otherwise never print. An item the user left alone here
// keeps its own value.
void setKeyDefault(const xml::Element& key, const char* name, const char* itemAttribute,
                   const std::string& value) {
    const std::string before =
        modXML::attributeText(key, name, defaultOf(TemplateElement::Page, name));
    set(key, "key", name, value);
    if (value == before)
        return;
    for (xml::Element text = key.firstChild("Text"); text; text = text.nextSibling())
        if (text.tag() == "Text" && text.attribute("LabelType") == "KeyTitle")
            text.setAttribute(itemAttribute, value);
}

} // namespace

void frmEditPage::writeKey(const xml::Element& root) {
    general::ErrorSteps steps(source);
    const xml::Element key = optional(root, "key");
    steps(10, [&] { setKeyDefault(key, "title", "Label", s(txtKeyTitle->text())); });
    steps(11, [&] { setKeyDefault(key, "figure", "Number", s(txtKeyFigure->text())); });
    steps(12, [&] { set(key, "key", "spacebetween", s(txtLogSpacing->text())); });
    for (xml::Element block : keyBlocks(key)) {
        const std::string kind = kindOf(block);
        const bool isNotes = kind == "notes";
        if (!isNotes && kind != "abbreviations")
            continue;
        const ui::Grid* grid = isNotes ? gridKeyNotes : gridKeyLab;
        steps(20, [&] {
            block.setAttribute("title", s((isNotes ? txtKeyNotes : txtKeyAbbr)->text()));
            // The boxed texts are not shown but the key prints them: the item rebuilt from a
            // row keeps those of the block's item that row showed.
            const std::vector<xml::Element> old = itemsOf(block);
            for (xml::Element item : old)
                item.detach();
            for (int r = 1; r < grid->rows(); ++r) {
                const std::string first = grid->cellText(r, 1);
                if (first.empty())
                    continue;
                const xml::Element was =
                    std::size_t(r) <= old.size() ? old[std::size_t(r - 1)] : xml::Element();
                // A note's label is its row number, counted with the empty rows above it.
                block.appendMove(createTextBoxItem(
                    was.attribute("BoxedText"), was.attribute("BoxSizeText"),
                    isNotes ? std::to_string(r) : first, isNotes ? first : grid->cellText(r, 2)));
            }
        });
    }
}

} // namespace vantrel::templateeditors
