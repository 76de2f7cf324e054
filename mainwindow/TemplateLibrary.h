#pragma once
// The template library: the page templates of the templates folder as the main window's template
// tree shows them, in a group of built-in and a group of user templates; classification, lock,
// repair on selection and import.
//
// The tree is frmMain's tvTemplates; these functions take it as a parameter. Its nodes are
// counted from 1 in the order they were added (the two groups are 1 and 2, templates 3 and up),
// whatever group they sit in; removing a node closes the gap.
#include <QDate>
#include <QString>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace vantrel::TemplateLibrary {

inline const QString builtInKey = QStringLiteral("standard");
inline const QString userKey = QStringLiteral("user");
inline const QString builtInText = QStringLiteral("Built-In");
inline const QString userText = QStringLiteral("User Defined");

inline constexpr const char* importTitle = "Pick Template to Import";
inline constexpr const char* importFilter = "Template Files (*.tpl)|*.tpl";

// Where the library finds its files; program() is the program folder's.
struct Folders {
    std::filesystem::path templates;    // the templates folder
    std::filesystem::path reference;    // resources/convert.tpl
    std::filesystem::path shippedStock; // the stock template as shipped, for upgrades
    static Folders program();
};
// The folders the tree commands use: the program folder's, unless tests point them elsewhere
// (nothing goes back to the program folder's).
Folders folders();
void setFolders(std::optional<Folders> replacement);

// --- classification -----------------------------------------------------------------------------
// The leading number of the root's "Version" is at least `version`; an unreadable file is 0.
bool isCurrentTemplate(const std::filesystem::path& file, double version);
// "Template" reads exactly "true" and the template is current.
bool checkTemplate(const std::filesystem::path& file);
// Sets "Template" to "true" or "false" and saves; an unreadable file is left as it is.
void changeTemplateLock(const std::filesystem::path& file, bool locked);

// The template files of a folder: regular files named <name>.tpl whose name is a valid template
// name, sorted by name.
std::vector<std::filesystem::path> templateFiles(const std::filesystem::path& folder);

// --- the tree -----------------------------------------------------------------------------------
QTreeWidgetItem* groupNode(QTreeWidget* tree, const QString& key);
// Adds a node as the last child of the group; it becomes the last node.
QTreeWidgetItem* addTemplateNode(QTreeWidget* tree, const QString& groupKey, const QString& name);
int nodeCount(QTreeWidget* tree);
int nodePosition(QTreeWidget* tree, const QTreeWidgetItem* item); // 0 when not in the tree
QTreeWidgetItem* nodeAt(QTreeWidget* tree, int position);         // null when out of range
// The selected node's text, nothing when no node is selected.
std::optional<QString> selectedName(QTreeWidget* tree);
// The file of the selected node when it is a template node (position 3 or more) with a valid
// name; nothing otherwise.
std::optional<std::filesystem::path> selectedTemplateFile(QTreeWidget* tree);
// Selects the template node of that name, if there is one; true when found.
bool selectTemplate(QTreeWidget* tree, const QString& name);

// Rebuilds the tree from the templates folder, converting outdated templates on the way, expands
// every node and selects the first built-in template. A file that cannot be read is listed under
// "User Defined" as it is, and reported.
void filltemplates(QTreeWidget* tree, const QDate& today = QDate::currentDate());

// --- repair and apply ---------------------------------------------------------------------------
// Renames "Key" to "key" and appends the missing sections from the reference template. Saves only
// when something changed, after a verified backup into the day's backup folder; throws when the
// backup or the save fails (the file is then unchanged). Returns whether the file was repaired.
bool repairTemplate(const std::filesystem::path& file, const std::filesystem::path& reference,
                    const QDate& today = QDate::currentDate());

// Repairs the selected template's file and applies the template to the current document window;
// a group node applies nothing and selects node 3. Failures pass to the caller.
void clickedTemplate(QTreeWidget* tree);
// The template loader and the grid captions of the current document window.
void applyTemplate(const std::filesystem::path& file);

// --- copy and import ----------------------------------------------------------------------------
// Writes a copy of a template file as a user template ("Template" = "false"); a file that does
// not read as XML is copied as it is. Replaces the target; throws when it cannot be written.
void writeUserCopy(const std::filesystem::path& source, const std::filesystem::path& target);

// Copies a chosen template file as it is into the templates folder (asking before it overwrites
// a template of that name), then rebuilds the tree, which lists it by its own lock and version.
// An empty path does nothing; a copy that fails throws, the templates folder unchanged.
void importTemplate(QTreeWidget* tree, const std::filesystem::path& chosen);
// Asks for the template file to import through the frame's file dialog; a cancelled dialog
// changes nothing and leaves the tree as it is.
void mnuTemplateImport_Click(QTreeWidget* tree, QWidget* parent = nullptr);

} // namespace vantrel::TemplateLibrary
