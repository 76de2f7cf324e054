/*
 * Moves one printed column at a time between the template file and the editor's controls. The
 * properties_ table serves both directions: fillfields runs readProperty over its rows to set the
 * controls, and saveFields has writeColumn build a fresh column element from the same rows through
 * writtenValue. A column is matched by its kind code, which columnCode derives from a caption and
 * codeOf from an element. initialize has to run first, because it sets templatePath and writer_
 * and fills the two lists. Changes are made in a document local to the method and reach the file
 * through writer_.save, so an error before that call leaves the file as it was.
 */
#include "templateeditors/frmEditColumns.h"

#include "core/Folders.h"
#include "core/LengthText.h"
#include "core/Strings.h"
#include "core/Vb.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "core/modXML.h"
#include "platform/ui/QtText.h"
#include "printing/TemplateFile.h"
#include "templateeditors/TextBoxes.h"
#include "templateeditors/frmEditColumnsShared.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <map>
#include <set>
#include <stdexcept>

namespace vantrel::templateeditors {

namespace editColumns {

constexpr const char* source = "Vantrel.frmEditColumns.";
std::string sourceOf(const char* procedure) {
    return std::string(source) + procedure;
}

QString captionOf(int code) {
    return ui::q(modVantrel::getColumnType(Variant(code)).toString());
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
    // A fraction is refused, not cut off: "3.0" gives 3, while "3.5" gives nothing and the loops
    // over the columns pass that element by.
    if (value != double(int(value)))
        return std::nullopt;
    return int(value);
}

xml::Element columnsOf(const xml::Document& doc) {
    return doc.root().findDescendant("columns");
}

} // namespace editColumns

using editColumns::captionOf;
using editColumns::codeOf;
using editColumns::columnsOf;
using editColumns::sourceOf;
using ui::q;
using ui::s;

namespace {

// The first column of the kind `code`, or none.
xml::Element columnOfCode(const xml::Element& columns, int code) {
    // firstChild picks a column, but nextSibling steps through siblings of other tags too, such as
    // displayed, so the tag is tested again. An element without a readable code compares unequal
    // to any number.
    for (xml::Element c = columns.firstChild("column"); c; c = c.nextSibling())
        if (c.tag() == "column" && codeOf(c) == code)
            return c;
    return {};
}

// The children of `old` whose tags are not in `managed`, copied to the end of `column`.
void carryOver(const xml::Element& old, xml::Element column, const std::set<std::string>& managed) {
    // Only direct children are compared by tag, and each copy takes along whatever lies below it.
    // The source stays untouched, so the caller still has to detach it.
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

// Has to run after the controls are created, because each row stores the control's pointer. A new
// property needs a row here and its tag in kWrittenTags (shrinktext and autocontinue are written
// by name in writeColumn). With the row alone it would be shown but its edits would not be saved,
// as the old value is carried over.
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
    // Built once, on the first call, and keyed in lower case so that the lookup ignores case. A
    // kind above 19 needs a higher loop limit, or its caption would come back as 0.
    static const std::map<std::string, int> codes = [] {
        std::map<std::string, int> m;
        for (int k = 0; k <= 19; ++k)
            m[Strings::lower(modVantrel::getColumnType(Variant(k)).toString())] = k;
        return m;
    }();
    auto it = codes.find(Strings::lower(s(caption)));
    // An unknown caption cannot be told from kind 0 by the result, so callers should pass captions
    // that come from captionOf.
    return it == codes.end() ? 0 : it->second;
}

// Text that is neither one of the two spellings nor a number counts as 0, so "-1" gives 1 but
// "TRUE" gives 0. readProperty therefore checks the text itself before it calls this.
int frmEditColumns::booltoint(const std::string& value) {
    if (value == "true" || value == "True")
        return 1;
    if (vb::isNumeric(value))
        return vb::val(value) != 0 ? 1 : 0;
    return 0;
}

// Binds the editor to one template and fills both lists from it. The displayed list is filled
// before the first row is chosen, because fillfields adds up the widths of what that list holds.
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
        // A template without printed columns gets a copy of those in convert.tpl, and this is
        // saved at once, before the user has changed anything.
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
    // The set drops duplicates and sorts by code, so columns stored as 9, 3, 5, 3 are listed as 3,
    // 5, 9, whatever their order in the file.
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
    // Chosen after filling_ is cleared, so that this row change counts as a real choice and not as
    // part of the filling.
    if (listAvailable->count() > 0)
        listAvailable->setCurrentRow(0);
    steps(30, [&] {
        txtColStart->setText(
            q(modXML::searchForAttribute(columns, "colstart", Variant("0 in")).toString()));
        const Variant center = modXML::searchForAttribute(columns, "centercolumns", Variant(1));
        // The number is cut to a whole one before the test: 1 and -1 check the box, 0 and 0.5 do
        // not.
        const int state = int(center.toDouble());
        checkCenterColumns->setCheckState(state == 0 ? Qt::Unchecked : Qt::Checked);
        // Called directly so that txtColStart is enabled or disabled to match even when
        // setCheckState leaves the box in the state it already had.
        checkCenterColumns_Click();
    });
}

// Sets a neutral state before a column is read. These values remain visible where the file has no
// column of the chosen kind or a property cannot be read.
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
    // fillfields shows the frame again for kind 9, so hiding it here has to come before that test.
    frameWellLog->hide();
}

// Turns the text of one property into the state of its control. A text that does not suit the
// reading throws before the control is touched, so the control keeps what clearFields or the
// previous column left in it.
void frmEditColumns::readProperty(const Property& p, const xml::Element& column, int code) {
    const xml::Element found = column.findDescendant(p.tag);
    // An element that is present but empty is used as it is; the default replaces only an absent
    // one. A null default stands for the caption of the kind.
    const std::string text = found ? found.content() : p.missing ? p.missing : s(captionOf(code));
    auto unreadable = [&] {
        throw std::runtime_error("The column property " + std::string(p.tag) + " \"" + text +
                                 "\" cannot be read.");
    };
    // Null for the line edits and for justify and waterside, whose rows have no control and go
    // through the radio button arrays. Only the check box readings may use it.
    auto* box = qobject_cast<QCheckBox*>(p.control);
    switch (p.reading) {
    case Reading::Text:
        showText(static_cast<QLineEdit*>(p.control), q(text));
        break;
    case Reading::Width:
        // A bare number is taken as inches: "0.75" is shown as "0.75 in", and a text that already
        // has a unit stays unchanged.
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
        // Numbers are accepted but never check the box, so "1" leaves it unchecked here, where
        // Truth would check it.
        if (text == "true" || text == "True")
            box->setCheckState(Qt::Checked);
        else if (text == "false" || text == "False" || vb::isNumeric(text))
            box->setCheckState(Qt::Unchecked);
        else
            unreadable();
        break;
    case Reading::Whole: {
        // Text that is no number becomes -1, which the range test below then rejects. The value 2
        // shows as partially checked, and writtenValue stores that state as 1.
        const double v = vb::isNumeric(text) ? vb::val(text) : -1;
        if (v != 0 && v != 1 && v != 2)
            unreadable();
        box->setCheckState(v == 0 ? Qt::Unchecked : v == 1 ? Qt::Checked : Qt::PartiallyChecked);
        break;
    }
    case Reading::Justify: {
        // Rounded to the nearest whole number with halves going to the even one, so 0.5 selects
        // button 0 and 1.5 selects button 2. The range is tested after rounding, which lets 2.5
        // through as 2.
        const double v = vb::roundHalfEven(vb::val(text));
        if (v < 0 || v > 2)
            unreadable();
        optJustify[int(v)]->setChecked(true);
        break;
    }
    case Reading::WaterSide: {
        // Unlike the justification, nothing is rounded: exactly 0 or 1 is required, and -1 marks
        // text that is no number.
        const double v = vb::isNumeric(text) ? vb::val(text) : -1;
        if (v != 0 && v != 1)
            unreadable();
        optGroundwater[int(v)]->setChecked(true);
        break;
    }
    }
}

// Shows the column of the given caption and recomputes the total width in the same pass over the
// file. Unsaved edits in the controls are overwritten, so callers save the shown column first.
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
        // Counts a column once per entry in the displayed list, including entries not yet saved.
        // With 1 in listed twice and 0.5 in once, the total is 2.5 in and the label reads 2.5
        // in/6.35 cm. The widths themselves come from the file, so an edited width counts only
        // after it is saved.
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
        // Each property is a step of its own, so an unreadable value does not end the loop and the
        // rows after it still get their turn.
        for (const Property& p : properties_)
            steps(40, [&] { readProperty(p, c, code); });
        // For the other kinds the box is merely hidden: its text has still been read and is
        // written back on saving.
        txtTitle[2]->setVisible(code == 3 || code == 4 || code == 5 || (code >= 11 && code <= 17));
        // isHidden tells what was asked for, whereas isVisible would be false as long as the
        // window itself is not on screen, and the label would then stay hidden.
        screenTitleLabel_->setVisible(!txtTitle[2]->isHidden());
    }
    const float cm = total * 2.54f;
    lblTotalWidth->setText(QStringLiteral("Total Column Width: %1 in/%2 cm")
                               .arg(q(vb::formatGeneral(vb::roundHalfEven(total, 2))))
                               .arg(q(vb::formatGeneral(vb::roundHalfEven(cm, 2)))));
}

// The reverse of readProperty: gives the text to store for the control's present state, without
// checking what was typed.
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
        // Partially checked counts as set, so a box that was read from 2 is written as 1.
        return box->checkState() == Qt::Unchecked ? "0" : "1";
    case Writing::Justify:
        // The index of the chosen button is the stored value. An empty result means that no button
        // is chosen, which writeColumn takes as a reason to leave the element out.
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

// Expects an empty element, since it appends without looking for existing children. The returned
// tags tell carryOver what it must not copy from the old column, or the new one would hold them
// twice.
std::set<std::string> frmEditColumns::writeColumn(xml::Element column, int code) const {
    std::set<std::string> managed{"visible", "columntype"};
    // An empty justification is left out while no choice is made.
    auto write = [&](const char* tag) {
        // Registered before the value is examined, so a justification that is left out here is not
        // brought back from the old column by carryOver.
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
    // shrinktext and autocontinue are not in this list because they are written above, ahead of
    // columntype.
    for (const char* tag : kWrittenTags)
        write(tag);
    return managed;
}

// Replaces the column of this kind by a newly built one, or adds it if the file has none. The new
// element goes to the end: saving kind 3 among 3, 5, 9 leaves 5, 9, 3. The print order is not
// affected, as it is kept in the displayed element.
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
        // Has to be looked up before the new element is filled. Otherwise, in a file without this
        // kind, the search would find the new column itself and it would be detached below.
        xml::Element old = columnOfCode(columns, code);
        xml::Element column = columns.appendChild("column");
        const std::set<std::string> managed = writeColumn(column, code);
        // What the editor does not manage (the title font, the position, ...) is carried over.
        if (old) {
            carryOver(old, column, managed);
            old.detach();
        }
        // Both settings belong to the whole set of columns, yet they are stored with each save of
        // a single column.
        columns.setAttribute("colstart", s(txtColStart->text()));
        columns.setAttribute("centercolumns", checkCenterColumns->isChecked() ? "1" : "0");
        // Puts the detached element back as the last child of the root. Without this the saved
        // file would have no columns at all.
        doc.root().appendMove(columns);
        writer_.save(doc);
    });
}

// Gives one property the same value in each column of the file, displayed or not. It does not trap
// its own errors, so callers wrap it in a step.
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

} // namespace vantrel::templateeditors
