/*
 * Keeps the template tree and the templates folder in step. filltemplates lists the folder,
 * converts outdated files where it can, and then puts each file under a group by what
 * checkTemplate reads from it. Nodes carry a running number from a counter stored on the tree, and
 * positions are derived from these numbers, not from the place on screen. Selection leads back to
 * a file through the node's text, which is the file name without extension. A click repairs the
 * file before applying it; an import copies a file in and rebuilds the tree.
 */
#include "mainwindow/TemplateLibrary.h"

#include "core/Folders.h"
#include "core/TemplatePaths.h"
#include "core/WriteRefusal.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "document/frmDocument.h"
#include "document/modVantrelDocument.h"
#include "mainwindow/CommonDialog.h"
#include "mainwindow/DocumentFileOps.h"
#include "mainwindow/TemplateUpgrade.h"
#include "platform/ui/Messages.h"
#include "printing/TemplateFile.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace vantrel::TemplateLibrary {

namespace {

// Group nodes carry a key under this role, so they are found by key and not by the text shown.
constexpr int keyRole = Qt::UserRole;
constexpr int orderRole = Qt::UserRole + 1;
// The counter is a dynamic property of the widget, so each tree counts for itself.
constexpr const char* counterProperty = "vantrelNodeCounter";

// An unset property reads as 0, so the first node gets 1. Numbers are not reused: with nodes 1 to
// 5, removing number 4 and adding another gives 6, while the positions still run from 1 to 5.
void markAdded(QTreeWidget* tree, QTreeWidgetItem* item) {
    const qlonglong next = tree->property(counterProperty).toLongLong() + 1;
    tree->setProperty(counterProperty, next);
    item->setData(0, orderRole, next);
}

// Every node of the tree in the order it was added.
std::vector<QTreeWidgetItem*> nodesInOrder(QTreeWidget* tree) {
    std::vector<QTreeWidgetItem*> nodes;
    QTreeWidgetItemIterator it(tree);
    for (; *it; ++it)
        nodes.push_back(*it);
    // The iterator walks the tree as displayed, group by group. If user template A is added third
    // and built-in B fourth, it yields Built-In, B, User Defined, A; sorting by number puts A at
    // position 3 and B at 4.
    std::stable_sort(nodes.begin(), nodes.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return a->data(0, orderRole).toLongLong() < b->data(0, orderRole).toLongLong();
    });
    return nodes;
}

QTreeWidgetItem* addGroup(QTreeWidget* tree, const QString& text, const QString& key) {
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, keyRole, key);
    // The tree takes ownership of the item here.
    tree->addTopLevelItem(item);
    markAdded(tree, item);
    return item;
}

// The stock template to convert an outdated file from: the templates folder's own while it is
// a current built-in template (not one the user imported over it) and not the file itself,
// else the one shipped with the program.
std::optional<fs::path> stockFor(const fs::path& file) {
    const fs::path local =
        folders().templates / (std::string(templates::stockTemplateName) + ".tpl");
    const fs::path shipped = folders().shippedStock;
    std::error_code ec;
    // The local file must be marked built-in as well as current. For the shipped one below, being
    // current is enough.
    if (fs::is_regular_file(local, ec) && !fs::equivalent(local, file, ec) && checkTemplate(local))
        return local;
    if (!shipped.empty() && fs::is_regular_file(shipped, ec) &&
        !fs::equivalent(shipped, file, ec) &&
        isCurrentTemplate(shipped, TemplateUpgrade::majorVersion))
        return shipped;
    return std::nullopt;
}

} // namespace

Folders Folders::program() {
    // The values follow the order of the struct's fields: templates, reference, shippedStock. A
    // field added or moved there has to be matched here.
    return {folders::templatesFolder(), templates::referenceTemplate(),
            folders::shippedFolder() / "templates" /
                (std::string(templates::stockTemplateName) + ".tpl")};
}

namespace {
// Empty means the program's own folders. They are then worked out again on each call to folders().
std::optional<Folders> replaced;
}

Folders folders() {
    return replaced ? *replaced : Folders::program();
}

void setFolders(std::optional<Folders> replacement) {
    replaced = std::move(replacement);
}

bool isCurrentTemplate(const fs::path& file, double version) {
    general::ErrorSteps steps("Vantrel.frmMain.isCurrentTemplate");
    // Stays 0 when the file does not load or the step is cut short, so such a file is outdated for
    // any version above 0. The comparison includes equality: 2.0 is current for 2.0, 1.9 is not.
    double found = 0;
    steps(10, [&] {
        xml::Document doc;
        if (doc.load(file))
            found = TemplateFile::version(doc.root());
    });
    return found >= version;
}

bool checkTemplate(const fs::path& file) {
    general::ErrorSteps steps("Vantrel.frmMain.checkTemplate");
    bool builtIn = false;
    steps(10, [&] {
        xml::Document doc;
        doc.load(file);
        builtIn = TemplateFile::isBuiltIn(doc.root());
    });
    // The file is loaded a second time for its version, but only when it is marked built-in.
    return builtIn && isCurrentTemplate(file, TemplateUpgrade::majorVersion);
}

// Changes the file alone. The node stays in its group until filltemplates next sorts the files.
void changeTemplateLock(const fs::path& file, bool locked) {
    general::ErrorSteps steps("Vantrel.frmMain.changeTemplateLock");
    xml::Document doc;
    if (!doc.load(file) || general::templateRefused(file))
        return;
    steps(10, [&] { doc.root().setAttribute("Template", locked ? "true" : "false"); });
    steps(20, [&] {
        std::string why;
        if (!doc.save(file, &why))
            throw std::runtime_error("The template could not be saved: " + why);
    });
}

std::vector<fs::path> templateFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A folder that cannot be opened gives an end iterator, and so an empty list, not an
    // exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const fs::path& file = entry.path();
        if (!entry.is_regular_file(ec) || !templates::hasTemplateExtension(file))
            continue;
        // A link that leads out of the folder is no template of the folder.
        if (templates::isValidName(templates::nameOf(file)) && templates::liesIn(folder, file))
            files.push_back(file);
    }
    // Directory order is unspecified, so sorting keeps node positions the same from run to run.
    // The comparison is by character code: "Zeta" comes before "alpha".
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return templates::nameOf(a) < templates::nameOf(b);
    });
    return files;
}

QTreeWidgetItem* groupNode(QTreeWidget* tree, const QString& key) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->data(0, keyRole).toString() == key)
            return tree->topLevelItem(i);
    return nullptr;
}

QTreeWidgetItem* addTemplateNode(QTreeWidget* tree, const QString& groupKey, const QString& name) {
    QTreeWidgetItem* group = groupNode(tree, groupKey);
    // Without the group nothing is created, and callers must expect null.
    if (!group)
        return nullptr;
    auto* item = new QTreeWidgetItem(QStringList{name});
    group->addChild(item);
    markAdded(tree, item);
    return item;
}

int nodeCount(QTreeWidget* tree) {
    return static_cast<int>(nodesInOrder(tree).size());
}

int nodePosition(QTreeWidget* tree, const QTreeWidgetItem* item) {
    const std::vector<QTreeWidgetItem*> nodes = nodesInOrder(tree);
    const auto it = std::find(nodes.begin(), nodes.end(), item);
    // Null is not among the nodes either, so it gives 0 and fails the callers' test for position 3
    // or more.
    return it == nodes.end() ? 0 : static_cast<int>(it - nodes.begin()) + 1;
}

QTreeWidgetItem* nodeAt(QTreeWidget* tree, int position) {
    const std::vector<QTreeWidgetItem*> nodes = nodesInOrder(tree);
    // With three nodes, position 3 is index 2, while 0 and 4 give null.
    if (position < 1 || position > static_cast<int>(nodes.size()))
        return nullptr;
    return nodes[static_cast<std::size_t>(position - 1)];
}

std::optional<QString> selectedName(QTreeWidget* tree) {
    QTreeWidgetItem* item = tree->currentItem();
    if (!item)
        return std::nullopt;
    return item->text(0);
}

std::optional<fs::path> selectedTemplateFile(QTreeWidget* tree) {
    QTreeWidgetItem* item = tree->currentItem();
    if (!item || nodePosition(tree, item) < 3)
        return std::nullopt;
    return templates::pathIn(folders().templates, item->text(0).toStdString());
}

bool selectTemplate(QTreeWidget* tree, const QString& name) {
    const std::vector<QTreeWidgetItem*> nodes = nodesInOrder(tree);
    // Index 2 is position 3, which skips the groups: a template called "Built-In" is not mistaken
    // for the group of that name.
    for (std::size_t i = 2; i < nodes.size(); ++i) {
        if (nodes[i]->text(0) == name) {
            tree->setCurrentItem(nodes[i]);
            return true;
        }
    }
    return false;
}

void filltemplates(QTreeWidget* tree, const QDate& today) {
    general::ErrorSteps steps("Vantrel.frmMain.filltemplates", general::ErrorSteps::Message);
    tree->clear();
    tree->setProperty(counterProperty, 0);
    // The groups must be added first, in this order, straight after the counter is reset. Code
    // here and in the template commands relies on them being positions 1 and 2.
    addGroup(tree, builtInText, builtInKey);
    addGroup(tree, userText, userKey);

    for (const fs::path& file : templateFiles(folders().templates)) {
        // A return inside this lambda ends the step, not the loop, so the file still goes on to be
        // listed below.
        steps(20, [&] {
            xml::Document doc;
            const xml::LoadResult loaded = doc.load(file);
            // Stopped here because an unreadable file counts as version 0 and would otherwise be
            // taken for an outdated one and sent to the conversion.
            if (loaded.status == xml::LoadResult::Status::Unreadable ||
                loaded.status == xml::LoadResult::Status::Malformed)
                throw std::runtime_error(
                    "The template " + file.filename().string() +
                    " could not be read and is left as it is: " + loaded.message);
            if (isCurrentTemplate(file, TemplateUpgrade::majorVersion))
                return;
            const std::optional<fs::path> stock = stockFor(file);
            if (!stock)
                throw std::runtime_error("The template " + file.filename().string() +
                                         " is outdated, but no current stock template was found "
                                         "to convert it; it is left as it is");
            // A template the user protected is listed as it is, and the user hears why.
            if (general::templateRefused(file))
                return;
            const TemplateUpgrade::Outcome outcome = TemplateUpgrade::upgrade(file, *stock, today);
            if (!outcome.upgraded)
                throw std::runtime_error(
                    "The template " + file.filename().string() +
                    " could not be converted and is left as it is: " + outcome.problem);
        });
        // The group is chosen from the file as it stands after the conversion. A file still
        // outdated goes to the user group even if it is marked built-in.
        steps(30, [&] {
            addTemplateNode(tree, checkTemplate(file) ? builtInKey : userKey,
                            QString::fromStdString(templates::nameOf(file)));
        });
    }
    tree->expandAll();
    QTreeWidgetItem* builtIn = groupNode(tree, builtInKey);
    // With no built-in template, nothing is selected here.
    if (builtIn && builtIn->childCount() > 0)
        tree->setCurrentItem(builtIn->child(0));
}

bool repairTemplate(const fs::path& file, const fs::path& reference, const QDate& today) {
    xml::Document doc;
    if (!doc.load(file))
        return false;
    xml::Document ref;
    ref.load(reference);
    const TemplateFile::Repair repair = TemplateFile::repair(doc, ref);
    // The refusal check runs only when there is something to write, so a protected template that
    // needs no repair does not reach it.
    if (!repair.changed() || general::templateRefused(file))
        return false;
    // The backup must come before the save, while the file still has its old content. Its folder
    // is derived from the file's own, so replaced folders keep their backups to themselves.
    TemplateUpgrade::makeVerifiedBackup(file,
                                        TemplateUpgrade::backupFolder(file.parent_path(), today));
    std::string why;
    if (!doc.save(file, &why))
        throw std::runtime_error("The repaired template could not be saved: " + why);
    return true;
}

void applyTemplate(const fs::path& file) {
    // The template is loaded even when no document window is open; the window is updated
    // afterwards, from what was loaded.
    modVantrel::gettitlelabels(QString::fromStdString(file.string()));
    if (modVantrel::currentDocument)
        modVantrel::currentDocument->updatetemplate();
}

void clickedTemplate(QTreeWidget* tree) {
    QTreeWidgetItem* item = tree->currentItem();
    if (!item)
        return;
    const std::optional<fs::path> file =
        templates::pathIn(folders().templates, item->text(0).toStdString());
    std::error_code ec;
    if (!file || !fs::is_regular_file(*file, ec))
        return;
    // Repair goes first so that the template is applied with its missing sections filled in. If it
    // throws, nothing is applied.
    repairTemplate(*file, folders().reference);
    if (!item->text(0).isEmpty() && nodePosition(tree, item) >= 3) {
        applyTemplate(*file);
    } else if (QTreeWidgetItem* third = nodeAt(tree, 3)) {
        // This only moves the selection. tvtemplates_Click reads the selection again afterwards
        // and applies the template found there.
        tree->setCurrentItem(third);
    }
}

void writeUserCopy(const fs::path& source, const fs::path& target) {
    // The copy is written whole under a temporary name and renamed, and it is a user template
    // from its first byte on: no copy, however it ends, is ever taken for a stock template.
    xml::Document doc;
    if (doc.load(source)) {
        doc.root().setAttribute("Template", "false");
        std::string why;
        if (!doc.save(target, &why))
            throw std::runtime_error("The template could not be copied: " + why);
    } else {
        QString why;
        if (!fileops::copyFile(QString::fromStdString(source.string()),
                               QString::fromStdString(target.string()), &why))
            throw std::runtime_error("The template could not be copied: " + why.toStdString());
    }
}

void importTemplate(QTreeWidget* tree, const fs::path& chosen) {
    if (chosen.empty())
        return;
    const std::string fileName = chosen.filename().string();
    const std::optional<fs::path> target =
        fileName.size() > 4 && templates::hasTemplateExtension(chosen)
            ? templates::pathIn(folders().templates, templates::nameOf(chosen))
            : std::nullopt;
    if (!target) {
        ui::Messages::show("The file name \"" + fileName + "\" cannot be used as a template name.",
                           ui::MessageButtons::Ok, ui::MessageIcon::Warning);
        return;
    }
    std::error_code ec;
    // Picking a file that already is the target skips both question and copy and just rebuilds the
    // tree. A target that does not exist yet compares as different and is written without asking.
    const bool same = fs::equivalent(chosen, *target, ec);
    bool copy = !same;
    if (!same && fs::exists(*target, ec)) {
        if (ui::Messages::show("Overwrite existing template?", ui::MessageButtons::YesNo) !=
            ui::MessageAnswer::Yes) {
            ui::Messages::show("Import Cancelled");
            copy = false;
        }
    }
    // The file comes in as it is: the rebuild lists it by its own "Template" and "Version", so
    // a current built-in template stays built-in. It is written whole under a temporary name
    // and renamed, so no import, however it ends, leaves half a template.
    QString why;
    // A failed copy throws before the rebuild, so the tree stays as it was.
    if (copy && !fileops::copyFile(QString::fromStdString(chosen.string()),
                                   QString::fromStdString(target->string()), &why))
        throw std::runtime_error("The template could not be imported: " + why.toStdString());
    filltemplates(tree);
}

// No error steps are set up here, so an exception from the import passes to the caller.
void mnuTemplateImport_Click(QTreeWidget* tree, QWidget* parent) {
    CommonDialog dialog;
    dialog.DialogTitle = QString::fromLatin1(importTitle);
    dialog.Filter = QString::fromLatin1(importFilter);
    if (!dialog.ShowOpen(parent))
        return;
    importTemplate(tree, fs::path(dialog.FileName.toStdString()));
}

} // namespace vantrel::TemplateLibrary
