/*
 * Builds the error-report dialog from top to bottom out of an ErrorReport: the error, problems met
 * while reporting, the files on offer with their contents, and a box for a comment. ask runs it
 * modally and packs the choice and the comment into a ReportAnswer; sending is left to the caller.
 */
#include "core/frmErrorReport.h"

#include "core/FormUtils.h"
#include "core/Settings.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel {

frmErrorReport::frmErrorReport(const general::ErrorReport& report, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle("Error Report");
    setObjectName("frmErrorReport");
    auto* layout = new QVBoxLayout(this);

    QString text = QString("An error occurred in %1 at line %2:\n%3")
                       .arg(QString::fromStdString(report.source))
                       .arg(report.line)
                       .arg(QString::fromStdString(report.error.description));
    auto* lblError = new QLabel(text, this);
    lblError->setObjectName("lblError");
    lblError->setWordWrap(true);
    layout->addWidget(lblError);

    // This label appears only when something went wrong along the way, such as an error log that
    // could not be written. The trim removes the line break left after the last problem.
    if (!report.problems.empty()) {
        QString problems;
        for (const std::string& p : report.problems)
            problems += QString::fromStdString(p) + "\n";
        auto* lblProblems = new QLabel(problems.trimmed(), this);
        lblProblems->setObjectName("lblProblems");
        lblProblems->setWordWrap(true);
        layout->addWidget(lblProblems);
    }

    // Nothing leaves the computer that is not named here first, with what it holds.
    QString files = QString("You can send these files to help us find the cause. Send Report "
                            "uploads them to %1 over a secure connection:")
                        .arg(QString::fromStdString(settings::makerServer()));
    // The list comes from filesToSend for this same report, and each file gets a line with its
    // bare name, without the folder, and a description of its contents.
    for (const auto& f : general::filesToSend(report))
        files += "\n    " + QString::fromStdString(f.filename().string()) + ": " +
                 QString::fromStdString(general::reportFileContents(f));
    auto* lblFiles = new QLabel(files, this);
    lblFiles->setObjectName("lblFiles");
    lblFiles->setWordWrap(true);
    layout->addWidget(lblFiles);

    layout->addWidget(new QLabel("What were you doing when the error occurred?", this));
    txtComment = new QPlainTextEdit(this);
    txtComment->setObjectName("txtComment");
    layout->addWidget(txtComment);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cmdSend = buttons->addButton("Send Report", QDialogButtonBox::AcceptRole);
    cmdSend->setObjectName("cmdSend");
    QPushButton* cmdDontSend = buttons->addButton("Don't Send", QDialogButtonBox::RejectRole);
    cmdDontSend->setObjectName("cmdDontSend");
    // The button roles do the wiring: "Send Report" has the accept role and ends exec with
    // Accepted, "Don't Send" has the reject role and ends it with Rejected.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(480, 360);
}

std::string frmErrorReport::comment() const {
    return txtComment->toPlainText().toStdString();
}

general::ReportAnswer frmErrorReport::ask(const general::ErrorReport& report) {
    frmErrorReport window(report);
    FormUtils::CenterForm(&window, 1);
    general::ReportAnswer answer;
    // Closing the window or pressing Escape also rejects the dialog, so only the send button gives
    // true.
    answer.send = window.exec() == QDialog::Accepted;
    // The dialog is merely hidden once exec returns, so its text can still be read. The comment is
    // filled in even when the user chose not to send.
    answer.comment = window.comment();
    return answer;
}

} // namespace vantrel
