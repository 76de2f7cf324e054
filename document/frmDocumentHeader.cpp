#include "document/frmDocumentControls.h"

#include "core/Strings.h"
#include "core/TemplateHeaders.h"
#include "core/TemplatePaths.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "core/modXML.h"
#include "document/ChoiceList.h"
#include "document/DocumentDialogs.h"
#include "document/DocumentMessages.h"
#include "document/MainWindowLink.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace vantrel {

using namespace documentWindow;

namespace {

// The printed defaults differ from the screen defaults only for field 13.
QString printedDefault(int i) {
    return i == hfSamplingMethods ? QStringLiteral("Sampling Method(s)") : defaultCaptions[i];
}

// The template whose header items the user may customise: the one selected in the template
// tree, when its file reads and is not a locked built-in one (each refusal is told).
std::optional<std::filesystem::path> templateToCustomize(general::ErrorSteps& steps,
                                                         QWidget* window) {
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
                                   window);
        return std::nullopt;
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
                                   window);
        return std::nullopt;
    }
    if (locked && !modVantrel::templateEditing) {
        documentMessages::tellUser("Please copy this template (by right clicking the template) in "
                                   "order to customize the headers.",
                                   window);
        return std::nullopt;
    }
    return path;
}

// The header text dialog on a header item: its screen caption, its printed captions, its place
// and its font as the template has them.
void fillHeaderForm(HeaderTextForm& form, int index, const QString& screenCaption,
                    const std::filesystem::path& path) {
    form.txtScreenDefault = defaultCaptions[index];
    form.txtScreen = screenCaption;
    form.txtPrintedDefaultE = form.txtPrintedDefaultM = printedDefault(index);
    std::array<std::string, 2> printed = general::getPrintedHeader(index, path);
    form.txtPrintedE = q(printed[0]);
    form.txtPrintedM = q(printed[1]);
    std::array<Variant, 4> coords = general::getHeaderCoords(index, path);
    form.txtX = q(coords[0].toString());
    form.txtY = q(coords[1].toString());
    form.txtWidth = q(coords[2].toString());
    std::string just = coords[3].toString();
    form.optJustify = just == "left" ? 0 : just == "right" ? 2 : 1;
    std::array<Variant, 3> font = general::getHeaderFont(index, path);
    form.lblFont = QFont(q(font[0].toString()));
    form.lblFont.setPointSizeF(font[1].isNumber() ? font[1].number() : 8);
    form.lblFont.setBold(font[2].isBool() && font[2].boolValue());
}

// Writes what the dialog answered into the template's header item; true when it was saved.
bool writeHeaderForm(const HeaderTextForm& form, int index, const std::filesystem::path& path) {
    const char* justification = form.optJustify == 0   ? "left"
                                : form.optJustify == 1 ? "center"
                                                       : "right";
    general::HeaderFont font;
    font.name = s(form.lblFont.family());
    font.size = form.lblFont.pointSizeF();
    font.bold = form.lblFont.bold();
    return general::changeHeader(index, s(form.txtScreen), s(form.txtPrintedE), s(form.txtPrintedM),
                                 path, font, s(form.txtX), s(form.txtY), s(form.txtWidth),
                                 justification);
}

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

// --- header captions and values -------------------------------------------------------------

void frmDocument::inputlabel_DblClick(int index) {
    general::ErrorSteps steps("Vantrel.frmDocument.inputlabel_DblClick");
    if (index < 1 || index > headerFieldCount)
        return;
    const std::optional<std::filesystem::path> path = templateToCustomize(steps, this);
    if (!path)
        return;
    HeaderTextForm form;
    steps(20, [&] { fillHeaderForm(form, index, inputlabel[index]->text(), *path); });
    bool ok = false;
    steps(30, [&] { ok = documentDialogs().frmCustomHeader(form); });
    // Only OK writes: a dialog closed otherwise leaves the template as it was.
    if (!ok)
        return;
    for (QString* t : {&form.txtScreen, &form.txtPrintedE, &form.txtPrintedM})
        if (t->isEmpty())
            *t = " ";
    // The caption shows what the template holds: a template left as it was keeps the old one.
    bool written = false;
    steps(40, [&] { written = writeHeaderForm(form, index, *path); });
    if (!written)
        return;
    inputlabel[index]->setText(form.txtScreen);
    fitCaptions();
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
    const QString before = inputvalue[index]->currentText();
    QString result = before;
    steps(20, [&] { result = (*dialog)(before); });
    movingFocus_ = false;
    inputvalue[index]->setEditText(result);
    // A dialog that was cancelled, or that gave back the text it was handed, changed nothing.
    if (result != before)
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
