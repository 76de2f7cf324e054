#pragma once
// The template commands of the main window's template tree: applying the selected template,
// the mouse-up with its pop-up and the hidden switch of template editing, "Copy Current",
// "Delete Current" and "Set All to Current". frmMain's handlers call these with its tvTemplates.
//
// The copy, delete and set-all commands act on template nodes only; on a group node they do
// nothing.
#include <QString>
#include <Qt>

#include <functional>
#include <optional>

class QTreeWidget;

namespace vantrel::TemplateCommands {

// The modifier keys held with a right click that switch template editing.
inline constexpr Qt::KeyboardModifiers editingSwitch = Qt::ControlModifier | Qt::ShiftModifier;

inline constexpr const char* copyPrompt = "Please enter root name (no extension) for new template:";
inline constexpr const char* copyTitle = "New Template Name";

// Repairs and applies the selected template (frmMain.tvtemplates_Click).
void tvtemplates_Click(QTreeWidget* tree);

// Repairs the selected template; on a right click with the editing switch held toggles template
// editing. Returns true when the "Template Utilities" pop-up is to be shown (a right click on a
// node with text).
bool tvtemplates_MouseUp(QTreeWidget* tree, Qt::MouseButton button,
                         Qt::KeyboardModifiers modifiers);

// Asks for a name (the prompt above; nothing or "" for Cancel). The default asks with an input
// box.
using NameQuestion = std::function<std::optional<QString>()>;

// Copies the selected template under a new name as a user template, adds and selects its node.
// False when nothing was copied.
bool templateCopy(QTreeWidget* tree, const NameQuestion& askName = {});

// Deletes the selected user template's file and node after asking; refuses built-in ones.
void mnuTemplateDelete_Click(QTreeWidget* tree);

// Sets the template of every log of the document file to the selected template, after asking.
// A document window that has never been saved names no file: the user is told to save first.
void mnuUseTemplate_Click(QTreeWidget* tree, const QString& documentPath);

} // namespace vantrel::TemplateCommands
