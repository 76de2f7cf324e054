#pragma once
// What the error routine does with an error: the error log, the error copy of the open log, the
// error-report window and the upload of the report to the maker's server.
#include "core/general.h"

#include <QDateTime>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vantrel::general {

// One error as the report window shows it.
struct ErrorReport {
    ErrorInfo error;
    std::string source;
    int line = 0;
    std::vector<std::filesystem::path> files; // offered for upload
    std::vector<std::string> problems;        // what the error routine itself could not do
};

struct ReportAnswer {
    bool send = false;
    std::string comment; // what the user wrote about what happened
};

// What the error routine reads from the layers above it. The error copy errxml.vtl is always an
// empty document: a report never carries the open log.
struct ErrorHooks {
    // The name of the page template selected in the template tree (the main window).
    std::function<std::string()> currentTemplateName;
    // Asks the user about a report. Without it the error-report window is shown, except in an
    // unattended run or without an interactive display (ui::Messages::isInteractive), where the
    // error goes to standard error and nothing is sent. Tests replace it to answer, or set
    // modErrorHandler::suppressErrors.
    std::function<ReportAnswer(const ErrorReport&)> askReport;
    // Tells the user how the upload went. Without it a message box.
    std::function<void(const std::string& text, bool ok)> tellResult;
};
ErrorHooks& errorHooks();

// The block the error log receives for one error: lines of "<date> - <time> --- <text>".
std::string errorLogBlock(const ErrorInfo& error, std::string_view source, int line,
                          const QDateTime& when);
// Appends text to a file that only the user may read (0600: the error log holds the log's
// values and file paths); false with the reason when it could not.
bool appendToFile(const std::filesystem::path& file, const std::string& text, std::string* why);

// The file the user's answer goes into; it is sent first.
std::filesystem::path bugReportFile();
// What a report file holds, as the report window tells it before anything is sent.
std::string reportFileContents(const std::filesystem::path& file);
// Every file that Send uploads: the answer (bugReportFile) and then report.files.
std::vector<std::filesystem::path> filesToSend(const ErrorReport& report);

// The most of the server's reply to an upload that is read; a longer reply is cut off there and
// the upload counts as failed.
inline constexpr qint64 uploadReplyLimit = 64 * 1024;

// The outcome of an upload.
struct UploadResult {
    bool ok = false;   // the server answered with a status of 200 to 299
    int status = 0;    // HTTP status, 0 when there was no answer
    std::string body;  // the server's reply
    std::string error; // what went wrong, for the user
};

// Sends the files as the form field "ufile[]" in one multipart POST to <server>/uploader.php,
// over https only (any other address is refused before a connection is made), reading at most
// uploadReplyLimit bytes of the reply. Blocks (running the event loop) until the answer or the
// timeout. `progress` gets bytes sent and total.
UploadResult uploadReport(const std::string& server,
                          const std::vector<std::filesystem::path>& files, int timeoutMs = 60000,
                          const std::function<void(qint64, qint64)>& progress = {});

// The complete handling of one error after the log: error copy, report, upload. Used by
// reportError; public for tests.
void handleReport(ErrorReport report);

} // namespace vantrel::general
