/*
 * Carries out the commands a user gives on the template tree, from the selected node to the file
 * behind it. The commands turn the node's text into a path in the templates folder and do their
 * file work inside numbered error steps. Copy, delete and set-all record success in a flag and
 * touch the tree or report success only when it is set, so the tree follows the disk. Clicks go
 * through clickedTemplate, which may itself move the selection, so the handlers read the selection
 * after it.
 */
#include "mainwindow/TemplateCommands.h"

#include "core/Strings.h"
#include "core/TemplatePaths.h"
#include "core/WriteRefusal.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "mainwindow/DocumentFileOps.h"
#include "mainwindow/TemplateLibrary.h"
#include "platform/fs/AtomicFile.h"
#include "platform/ui/Messages.h"
#include "platform/xml/XmlDocument.h"

#include <QTreeWidget>

#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace vantrel::TemplateCommands {

namespace {

using namespace TemplateLibrary;

// Cancel gives nullopt and an emptied box gives an empty string; templateCopy treats both as a
// cancelled copy.
std::optional<QString> askWithInputBox() {
    const std::optional<std::string> name = ui::Messages::input(copyPrompt, copyTitle);
    if (!name)
        return std::nullopt;
    return QString::fromStdString(*name);
}

bool yes(const std::string& title, const std::string& text) {
    return ui::Messages::show(text, ui::MessageButtons::YesNo, ui::MessageIcon::None, title) ==
           ui::MessageAnswer::Yes;
}

void tell(const std::string& text) {
    ui::Messages::show(text);
}

// The selected template node's name, nothing on a group node or without a selection.
std::optional<QString> selectedTemplateName(QTreeWidget* tree) {
    QTreeWidgetItem* item = tree->currentItem();
    // Positions 1 and 2 are the two groups, so templates start at 3.
    if (!item || item->text(0).isEmpty() || nodePosition(tree, item) < 3)
        return std::nullopt;
    return item->text(0);
}

} // namespace

void tvtemplates_Click(QTreeWidget* tree) {
    general::ErrorSteps steps("Vantrel.frmMain.tvtemplates_Click");
    steps(10, [&] { clickedTemplate(tree); });
    // The selection is read afresh here, because the first step may have moved it from a group to
    // node 3.
    steps(20, [&] {
        const std::optional<fs::path> file = selectedTemplateFile(tree);
        std::error_code ec;
        if (file && fs::is_regular_file(*file, ec))
            applyTemplate(*file);
    });
}

bool tvtemplates_MouseUp(QTreeWidget* tree, Qt::MouseButton button,
                         Qt::KeyboardModifiers modifiers) {
    general::ErrorSteps steps("Vantrel.frmMain.tvtemplates_MouseUp");
    steps(10, [&] { clickedTemplate(tree); });
    // selectedName also answers for a group node, so a right click on a group brings up the pop-up
    // too.
    const std::optional<QString> name = selectedName(tree);
    if (button != Qt::RightButton || !name || name->isEmpty())
        return false;
    // Both keys must be down, and further ones do not matter: Ctrl+Shift+Alt toggles, Ctrl alone
    // does not. The pop-up still follows the toggle.
    if ((modifiers & editingSwitch) == editingSwitch) {
        modVantrel::templateEditing = !modVantrel::templateEditing;
        tell(modVantrel::templateEditing ? "Template editing enabled"
                                         : "Template Editing Disabled");
    }
    return true;
}

bool templateCopy(QTreeWidget* tree, const NameQuestion& askName) {
    general::ErrorSteps steps("Vantrel.frmMain.templateCopy");
    const std::optional<QString> current = selectedTemplateName(tree);
    if (!current)
        return false;
    const std::optional<fs::path> source =
        templates::pathIn(folders().templates, current->toStdString());
    std::error_code ec;
    if (!source || !fs::is_regular_file(*source, ec))
        return false;

    QString name = *current;
    // Starting from the source, which exists, makes the loop ask at least once. An answer that
    // names an existing file asks again without a message; one that yields no path warns first and
    // then asks again.
    std::optional<fs::path> target = source;
    while (!target || fs::exists(*target, ec)) {
        const std::optional<QString> answer = askName ? askName() : askWithInputBox();
        if (!answer || answer->isEmpty())
            return false;
        name = *answer;
        target = templates::pathIn(folders().templates, name.toStdString());
        if (!target)
            ui::Messages::show("A template name is a plain file name: no folders, no \"..\" "
                               "and no special characters.",
                               ui::MessageButtons::Ok, ui::MessageIcon::Warning);
    }
    // A name no file holds may still be a link the copy must not follow.
    if (general::templateRefused(*target))
        return false;
    // Set after writeUserCopy returns, so a copy that throws never gets a node.
    bool copied = false;
    steps(30, [&] {
        writeUserCopy(*source, *target);
        copied = true;
    });
    if (!copied)
        return false;
    // By now the file exists, so the result is true even when the user group is missing and no
    // node can be added.
    steps(50, [&] {
        if (QTreeWidgetItem* item = addTemplateNode(tree, userKey, name))
            tree->setCurrentItem(item);
    });
    return true;
}

void mnuTemplateDelete_Click(QTreeWidget* tree) {
    general::ErrorSteps steps("Vantrel.frmMain.mnuTemplateDelete_Click");
    const std::optional<QString> name = selectedTemplateName(tree);
    if (!name)
        return;
    QTreeWidgetItem* item = tree->currentItem();
    const std::optional<fs::path> file =
        templates::pathIn(folders().templates, name->toStdString());
    if (!file)
        return;
    // The check ignores letter case and the version: "TRUE" protects a file as "true" does, and an
    // outdated built-in template listed among the user's is refused as well.
    bool builtIn = false;
    steps(10, [&] {
        xml::Document doc;
        doc.load(*file);
        builtIn = Strings::lower(doc.root().attribute("Template")) == "true";
    });
    if (builtIn) {
        tell("You can not delete the predefined templates.");
        return;
    }
    if (!yes("", "This will PERMANENTLY delete the '" + name->toStdString() +
                     "' template.  Do you really want to delete this file?"))
        return;
    bool deleted = false;
    steps(40, [&] {
        std::error_code ec;
        // A file that is already gone is no error for remove, so its leftover node is dropped too.
        fs::remove(*file, ec);
        if (ec)
            throw std::runtime_error("The template could not be deleted: " + ec.message());
        deleted = true;
    });
    if (!deleted)
        return;
    steps(50, [&] {
        // Deleting the item also takes it out of the tree. Positions are counted anew on each
        // call, so node 1 is then the first group.
        delete item;
        if (QTreeWidgetItem* first = nodeAt(tree, 1))
            tree->setCurrentItem(first);
    });
}

void mnuUseTemplate_Click(QTreeWidget* tree, const QString& documentPath) {
    general::ErrorSteps steps("Vantrel.frmMain.mnuUseTemplate_Click");
    const std::optional<QString> name = selectedTemplateName(tree);
    if (!name)
        return;
    const fs::path document(documentPath.toStdString());
    std::error_code ec;
    // A window never saved is captioned "Document n", which is no file even when one of that
    // name happens to lie in the working folder.
    if (documentPath.isEmpty() || fileops::isUntitled(documentPath) ||
        !fs::is_regular_file(document, ec)) {
        tell("Please save the log file first.");
        return;
    }
    // A log file the user protected is left as it is, and the user hears why first.
    if (const std::string refusal = files::replaceRefusal(document); !refusal.empty()) {
        tell("The log file could not be saved: " + refusal + ".");
        return;
    }
    const std::string text = name->toStdString();
    if (!yes("", "Set all logs in current file to the " + text + " template?"))
        return;
    // The change is made in the file on disk, not in the document window, which is why the log has
    // to be saved beforehand.
    bool saved = false;
    steps(20, [&] {
        xml::Document doc;
        const xml::LoadResult loaded = doc.load(document);
        if (!loaded)
            throw std::runtime_error("The log file could not be read: " + loaded.message);
        xml::Element root = doc.root();
        const int count = root.childCount("Dataset");
        for (int i = 0; i < count; ++i) {
            xml::Element dataset = root.child("Dataset", i);
            // An existing Template element keeps its other content and only gets a new Name. Of
            // two datasets, one naming "A" and one without the element, both end up naming the
            // chosen template.
            xml::Element templ = dataset.firstChild("Template");
            if (!templ)
                templ = dataset.appendChild("Template");
            templ.setAttribute("Name", text);
        }
        std::string why;
        // The file is written once, after the loop, so an exception while the datasets are changed
        // leaves it as it was.
        if (!doc.save(document, &why))
            throw std::runtime_error("The log file could not be saved: " + why);
        saved = true;
    });
    if (saved)
        tell("All logs in current file have been set to the " + text + " template.");
}

} // namespace vantrel::TemplateCommands
