/*
 * Asks for the name of a file to open or save and leaves the answer in FileName, which is empty
 * when there is none. The active CommonDialogScript answers first, if there is one; otherwise the
 * request is refused with a warning when no one can answer, or a QFileDialog is shown. Scripts
 * nest through one shared pointer, so they must be destroyed in the reverse order of their
 * creation.
 */
#include "mainwindow/CommonDialog.h"

#include "platform/ui/Messages.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <QtGlobal>

namespace vantrel {

namespace {
// The script that answers now, or null for none. It is not owned: each script enters and removes
// itself.
CommonDialogScript* activeScript = nullptr;
} // namespace

// Rewrites description and pattern pairs parted by "|" into Qt's form: "Pictures (*.bmp,
// *.jpg)|*.bmp;*.jpg" becomes "Pictures (*.bmp *.jpg)".
QString CommonDialog::qtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Steps by pairs; a last description without patterns is left out.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // The file dialog matches the patterns it finds in the description's brackets, which
        // may be written for the eye ("*.bmp, *.jpg"): the given patterns take their place.
        QString description = parts[i].trimmed();
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        // Only a bracket that closes the description is cut, and only the last one: "Logs (old)
        // (*.txt)" keeps "(old)".
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open >= 0 && description.endsWith(QLatin1Char(')')))
            description = description.left(open).trimmed();
        entries << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    // Text without any "|" yields no pair and is passed on as it stands.
    if (entries.isEmpty() && !filter.isEmpty())
        entries << filter;
    return entries.join(QStringLiteral(";;"));
}

QString CommonDialog::withExtension(const QString& path, const QString& extension) {
    // A dot alone makes no extension: "Phase 2.1" is a name of its own, and without the
    // extension the open dialog's filter would hide it.
    const QString suffix = QLatin1Char('.') + extension;
    // An empty path stays empty, so a cancelled dialog never turns into a file named by its
    // extension alone. With "vtl", "LOG.VTL" is kept, "Log." becomes "Log.vtl" and "Phase 2.1"
    // becomes "Phase 2.1.vtl".
    if (path.isEmpty() || extension.isEmpty() ||
        QFileInfo(path).fileName().endsWith(suffix, Qt::CaseInsensitive))
        return path;
    return path.endsWith(QLatin1Char('.')) ? path + extension : path + suffix;
}

bool CommonDialog::ShowOpen(QWidget* parent) {
    return show(CommonDialogRequest::Kind::Open, parent);
}

bool CommonDialog::ShowSave(QWidget* parent) {
    return show(CommonDialogRequest::Kind::Save, parent);
}

bool CommonDialog::show(CommonDialogRequest::Kind kind, QWidget* parent) {
    // Copied before FileName is overwritten, so a script records the name that was suggested, not
    // the answer.
    CommonDialogRequest request{kind, DialogTitle, Filter, InitDir, FileName};
    // Left empty for opening, which makes withExtension return the chosen name unchanged.
    const QString extension = kind == CommonDialogRequest::Kind::Save ? DefaultExt : QString();
    // Tested before isInteractive, so a script also answers in unattended runs. A scripted save
    // skips the question about replacing a file.
    if (activeScript) {
        FileName = withExtension(activeScript->take(request), extension);
        return !FileName.isEmpty();
    }
    if (!ui::Messages::isInteractive()) {
        qWarning("No one can answer the file dialog \"%s\" here; it counts as cancelled.",
                 qPrintable(DialogTitle));
        FileName.clear();
        return false;
    }
    QFileDialog dialog(parent, DialogTitle);
    dialog.setObjectName(QStringLiteral("dlgCommonDialog"));
    dialog.setNameFilter(qtFilter(Filter));
    dialog.setAcceptMode(kind == CommonDialogRequest::Kind::Save ? QFileDialog::AcceptSave
                                                                 : QFileDialog::AcceptOpen);
    dialog.setFileMode(kind == CommonDialogRequest::Kind::Save ? QFileDialog::AnyFile
                                                               : QFileDialog::ExistingFile);
    if (!InitDir.isEmpty() && QFileInfo(InitDir).isDir())
        dialog.setDirectory(InitDir);
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    // Qt adds the suffix only to a name without a dot, so "Phase 2.1" still needs withExtension
    // after the dialog.
    dialog.setDefaultSuffix(extension);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        FileName.clear();
        return false;
    }
    const QString chosen = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    // Any answer but Yes to the question below empties FileName, which callers see as a cancelled
    // dialog.
    FileName = withExtension(chosen, extension);
    // The dialog asked about the name as typed; a file under the name with the extension is
    // asked about here.
    if (FileName != chosen && QFileInfo::exists(FileName) &&
        ui::Messages::show(QStringLiteral("%1 already exists.\nDo you want to replace it?")
                               .arg(FileName)
                               .toStdString(),
                           ui::MessageButtons::YesNo, ui::MessageIcon::Warning,
                           DialogTitle.toStdString(), 0, parent) != ui::MessageAnswer::Yes)
        FileName.clear();
    return !FileName.isEmpty();
}

// The outer script is remembered before this one takes its place, and the destructor puts it back.
CommonDialogScript::CommonDialogScript() : previous_(activeScript) {
    activeScript = this;
}

CommonDialogScript::~CommonDialogScript() {
    activeScript = previous_;
}

CommonDialogScript& CommonDialogScript::choose(const QString& path) {
    answers_.push_back(path);
    return *this;
}

// An empty answer is what show reads as cancelled.
CommonDialogScript& CommonDialogScript::cancel() {
    answers_.push_back(QString());
    return *this;
}

// The request is recorded before the check, so a dialog without an answer is listed too. Answers
// are used up in the order they were added; running out throws instead of waiting for a user, and
// FileName then keeps its old value.
QString CommonDialogScript::take(const CommonDialogRequest& request) {
    asked_.push_back(request);
    if (next_ >= answers_.size())
        throw ui::MessageScriptError("The file dialog \"" + request.title.toStdString() +
                                     "\" was shown, but the test scripted no answer for it.");
    return answers_[next_++];
}

} // namespace vantrel
