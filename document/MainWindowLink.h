#pragma once
// What the document window and the document reader and writer need of the main window. The main
// window lives in a higher library, so it implements this interface and installs itself at
// start-up; until then (and in tests) a link that does nothing stands in.
#include <QPoint>
#include <QString>

#include <optional>

namespace vantrel {

class MainWindowLink {
public:
    virtual ~MainWindowLink();

    // Refills the log tree from the file and selects the node of the current window's tag.
    virtual void fillrecords(const QString& path);
    // Applies the template selected in the template tree to the current document window.
    virtual void tvtemplates_Click();

    // The template tree, nodes counted from 0 in the order they were added ("Built-In",
    // "User Defined", then one per template).
    virtual int templateNodeCount() const;
    virtual QString templateNodeText(int position) const;
    virtual void selectTemplateNode(int position);
    // The selected node's text, nothing when no node is selected.
    virtual std::optional<QString> selectedTemplateName() const;

    // The log tree: node n stands for log n + 1.
    virtual int logNodeCount() const;
    virtual void selectLogNode(int position);

    // Shows the grid pop-up menu ("Insert Row", "Delete Row") at a screen position; returns when
    // it has closed. Its items act on the focused grid of the current document window.
    virtual void showGridMenu(const QPoint& globalPosition);

    // frmMain.fileSave: saves the current document window's log; false when it was not saved.
    virtual bool fileSave();
    // frmMain's Save As: the current window's log into another file.
    virtual void mnuFileSaveAs_Click();
    // Empties the log tree (a document window closes).
    virtual void clearLogs();

    virtual bool isMinimized() const;
    // Shows the changed or the clean picture as the main window's icon.
    virtual void showDocumentIcon(bool changed);
};

// The installed link, or the one that does nothing.
MainWindowLink& mainWindowLink();
void installMainWindowLink(MainWindowLink* link); // nullptr puts the do-nothing link back

} // namespace vantrel
