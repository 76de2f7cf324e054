#pragma once
// The error-report window: tells what went wrong and offers to send the report files.
#include "core/ErrorReport.h"

#include <QDialog>

class QPlainTextEdit;

namespace vantrel {

class frmErrorReport : public QDialog {
    Q_OBJECT
public:
    explicit frmErrorReport(const general::ErrorReport& report, QWidget* parent = nullptr);

    std::string comment() const;

    // Shows the window modally and returns the user's answer.
    static general::ReportAnswer ask(const general::ErrorReport& report);

private:
    QPlainTextEdit* txtComment = nullptr;
};

} // namespace vantrel
