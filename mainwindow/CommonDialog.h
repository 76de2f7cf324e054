#pragma once
// The frame's common dialog for choosing a document file to open or a name to save under.
//
// The caller sets the dialog's title, filter ("Vantrel Files (*.vtl)|*.vtl"), initial folder and
// proposed file name, then calls ShowOpen or ShowSave; afterwards FileName holds the chosen path,
// or is empty when the user cancelled. The save dialog asks before a file is replaced.
//
// Tests answer the dialog through a CommonDialogScript, as they answer messages through the
// message script: while a script is active no window is shown, and a dialog the script has no
// answer for throws ui::MessageScriptError. Without a script and without an interactive display
// the dialog counts as cancelled, so no test ever waits on it.
#include <QString>

#include <vector>

class QWidget;

namespace vantrel {

struct CommonDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString title;
    QString filter;
    QString initDir;
    QString fileName;
};

class CommonDialog {
public:
    QString DialogTitle;
    QString Filter;
    QString InitDir;
    QString FileName;
    // The extension (without its dot) a save dialog gives a chosen name that does not end in
    // it, in any letter case, so that "riverside" and "Phase 2.1" are saved as "riverside.vtl"
    // and "Phase 2.1.vtl" and the open dialog's filter shows them again. The dialog asks before
    // replacing the file under the name with the extension.
    QString DefaultExt;

    // False (and FileName empty) when the user cancelled.
    bool ShowOpen(QWidget* parent = nullptr);
    bool ShowSave(QWidget* parent = nullptr);

    // "Name (*.a)|*.a|Other (*.b)|*.b" as the filter list a file dialog shows.
    static QString qtFilter(const QString& filter);
    // The path with "." and the extension added when its file name does not end in them.
    static QString withExtension(const QString& path, const QString& extension);

private:
    bool show(CommonDialogRequest::Kind kind, QWidget* parent);
};

// Scripted answers for the common dialog. Scripts nest: the newest one answers until it goes.
class CommonDialogScript {
public:
    CommonDialogScript();
    ~CommonDialogScript();
    CommonDialogScript(const CommonDialogScript&) = delete;
    CommonDialogScript& operator=(const CommonDialogScript&) = delete;

    // The next dialog returns this path.
    CommonDialogScript& choose(const QString& path);
    // The next dialog is cancelled.
    CommonDialogScript& cancel();

    const std::vector<CommonDialogRequest>& asked() const { return asked_; }
    std::size_t pending() const { return answers_.size() - next_; }

private:
    friend class CommonDialog;
    QString take(const CommonDialogRequest& request);

    std::vector<QString> answers_;
    std::size_t next_ = 0;
    std::vector<CommonDialogRequest> asked_;
    CommonDialogScript* previous_ = nullptr;
};

} // namespace vantrel
