/*
 * Turns an error into log text, and into a report the user may agree to send. handleReport
 * collects the files, then gets an answer from a hook or the window, or prints to standard error
 * when nobody can be asked. On a yes, sendReport writes the bug report, uploads it with the other
 * files over https and tells the outcome. Steps that fail on the way mostly leave a text in
 * report.problems or UploadResult.error, so that the report can go on. The hooks, the folder paths
 * and modErrorHandler::suppressErrors are state shared with the rest of the program.
 */
#include "core/ErrorReport.h"

#include "core/Folders.h"
#include "core/Settings.h"
#include "core/Strings.h"
#include "core/frmErrorReport.h"
#include "core/modErrorHandler.h"
#include "core/modVantrel.h"
#include "platform/fs/AtomicFile.h"
#include "platform/ui/Messages.h"
#include "platform/xml/XmlDocument.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vantrel::general {

ErrorHooks& errorHooks() {
    // One set for the whole process. An empty hook means the normal behaviour, so each is tested
    // before it is called.
    static ErrorHooks hooks;
    return hooks;
}

std::string errorLogBlock(const ErrorInfo& error, std::string_view source, int line,
                          const QDateTime& when) {
    const std::string prefix = when.toString("yyyy-MM-dd").toStdString() + " - " +
                               when.toString("HH:mm:ss").toStdString() + " --- ";
    std::string block;
    // For error 5 with the description "a\r\nb" this writes two lines, "Error 5: a" and "b", each
    // behind the same time stamp.
    auto add = [&](const std::string& text) {
        // A description of several lines keeps the format: every line gets the prefix.
        for (const std::string& part :
             Strings::split(Strings::replaceAll(text, "\r\n", "\n"), "\n"))
            block += prefix + part + "\n";
        if (text.empty())
            block += prefix + "\n";
    };
    add("Error " + std::to_string(error.number) + ": " + error.description);
    add("Source: " + std::string(source));
    add("Line: " + std::to_string(line));
    return block;
}

// Returns false with the reason in why, which may be null. Text written before a failure stays in
// the file.
bool appendToFile(const fs::path& file, const std::string& text, std::string* why) {
    std::error_code ec;
    // The error code is not looked at: without the folder the open below fails and reports it.
    fs::create_directories(file.parent_path(), ec);
    // O_APPEND puts each write at the current end of the file, even if another process has added
    // to it. The mode 0600 counts only when the file is created, hence the fchmod below.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (why)
            *why = "cannot open " + file.string() + " for writing";
        return false;
    }
    // A log left readable by an earlier version becomes the user's alone.
    ::fchmod(fd, 0600);
    const char* p = text.data();
    size_t left = text.size();
    bool ok = true;
    // write may take only part of the text: if 60 of 100 bytes go out, the next round starts at
    // byte 60 with 40 left. An interrupted call is repeated; a result of 0 counts as a failure, so
    // the loop cannot spin.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    ::close(fd);
    if (!ok && why)
        *why = "cannot write " + file.string();
    return ok;
}

fs::path bugReportFile() {
    return folders::programFolder() / "bugrep.txt";
}

// Describes an attachment by comparing its path with the known ones. A new kind of file added in
// attachFiles needs its own text here, or it gets the general one at the end.
std::string reportFileContents(const fs::path& file) {
    if (file == bugReportFile())
        return "the error and where in the program it happened (its text may quote values of "
               "your logs and name files with their full paths), and what you write below";
    if (file == folders::errorCopyFile())
        return "an empty document; it holds none of your logs";
    if (file == folders::errorLogFile())
        return "the errors of this run, whose texts may quote values of your logs and name "
               "files and folders with their full paths";
    if (file.extension() == ".tpl")
        return "the page template " + file.stem().string() +
               ", which may name files (its logo) with their full paths";
    return "a file of the program folder";
}

// Names the bug report first although it may not exist yet: sendReport writes it only after the
// user has agreed, and puts it in the same place.
std::vector<fs::path> filesToSend(const ErrorReport& report) {
    std::vector<fs::path> files{bugReportFile()};
    files.insert(files.end(), report.files.begin(), report.files.end());
    return files;
}

namespace {

// The report holds the user's texts and paths: it never travels in the clear.
bool isSecureAddress(const QUrl& url) {
    return url.isValid() && url.scheme() == "https" && !url.host().isEmpty();
}

// Each file is one form part "ufile[]"; a file that cannot be opened is passed over.
QHttpMultiPart* reportParts(const std::vector<fs::path>& files) {
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const fs::path& path : files) {
        // The file is a child of the multipart because it must stay open until the upload has read
        // it.
        auto* file = new QFile(QString::fromStdString(path.string()), multi);
        if (!file->open(QIODevice::ReadOnly)) {
            delete file;
            continue;
        }
        QHttpPart part;
        QString name = QFileInfo(*file).fileName();
        // A quote would end the filename value of the header early; a"b.tpl is sent as a_b.tpl.
        name.replace('"', '_');
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QString("form-data; name=\"ufile[]\"; filename=\"%1\"").arg(name));
        part.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
        // Nothing is read here: the part streams from the open file while the request is sent.
        part.setBodyDevice(file);
        multi->append(part);
    }
    return multi;
}

QNetworkReply* postReport(QNetworkAccessManager& manager, const QUrl& url, QHttpMultiPart* parts) {
    QNetworkRequest request(url);
    // Redirects from https to http are refused, so the rule of isSecureAddress also holds after
    // the first address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager.post(request, parts);
    // Deleting the reply now frees the parts and, through them, the open files.
    parts->setParent(reply);
    return reply;
}

// Both cases end in abort(), after which the reply itself reports only a cancelled operation;
// these flags keep the real reason for judgeReply.
struct ReplyEnd {
    bool timedOut = false;
    bool tooLong = false; // the body passed uploadReplyLimit and was cut there
};

// Runs the event loop until the reply finishes, or the timeout or an overlong body aborts it.
ReplyEnd awaitReply(QNetworkReply* reply, std::string& body, int timeoutMs,
                    const std::function<void(qint64, qint64)>& progress) {
    ReplyEnd end;
    // The reply outlives this function: its signals reach the state here only while it runs.
    QObject receiver;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        end.timedOut = true;
        // abort() makes the reply emit finished, which ends the loop below.
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::readyRead, &receiver, [&] {
        // Asks for one byte more than the limit leaves. With a limit of 10 and 8 bytes held it
        // reads up to 3: a body of exactly 10 passes, and an 11th byte proves it too long.
        const QByteArray part = reply->read(uploadReplyLimit + 1 - qint64(body.size()));
        body.append(part.constData(), static_cast<size_t>(part.size()));
        if (qint64(body.size()) > uploadReplyLimit) {
            body.resize(static_cast<size_t>(uploadReplyLimit));
            end.tooLong = true;
            reply->abort();
        }
    });
    if (progress)
        QObject::connect(reply, &QNetworkReply::uploadProgress, &receiver,
                         [&](qint64 sent, qint64 total) { progress(sent, total); });
    // Started once and not restarted by arriving data, so the time covers the whole exchange and
    // not just a silence.
    timer.start(timeoutMs);
    // A reply already finished would not emit finished again, and the loop would have nothing to
    // end it. User input is held back, so the user cannot start other work in the middle of the
    // upload.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return end;
}

// The flags come before the reply's own error, which after an abort would hide them. Without an
// error only a status from 200 to 299 is a success: 204 passes, 404 gives a text with the number.
void judgeReply(QNetworkReply* reply, const ReplyEnd& end, UploadResult& result) {
    if (end.tooLong)
        result.error = "The server's answer was longer than an answer to a report can be.";
    else if (end.timedOut)
        result.error = "The server did not answer in time.";
    else if (reply->error() != QNetworkReply::NoError)
        result.error = reply->errorString().toStdString();
    result.ok = result.error.empty() && result.status >= 200 && result.status < 300;
    if (!result.ok && result.error.empty())
        result.error = "The server answered with status " + std::to_string(result.status) + ".";
}

} // namespace

UploadResult uploadReport(const std::string& server, const std::vector<fs::path>& files,
                          int timeoutMs, const std::function<void(qint64, qint64)>& progress) {
    UploadResult result;
    QUrl url(QString::fromStdString(server + "/uploader.php"));
    if (!isSecureAddress(url)) {
        result.error =
            "Error reports are sent to secure (https) addresses only; " + server + " is not one.";
        return result;
    }
    QHttpMultiPart* parts = reportParts(files);
    // The manager must outlive the reply, which is deleted by hand before this function returns.
    QNetworkAccessManager manager;
    QNetworkReply* reply = postReport(manager, url, parts);
    const ReplyEnd end = awaitReply(reply, result.body, timeoutMs, progress);
    // Gives 0 when no HTTP answer arrived.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!end.tooLong) {
        // Takes what is still buffered after the loop, up to the room the limit leaves.
        const QByteArray rest = reply->read(uploadReplyLimit - qint64(result.body.size()));
        result.body.append(rest.constData(), static_cast<size_t>(rest.size()));
    }
    judgeReply(reply, end, result);
    delete reply;
    return result;
}

namespace {

// The error copy: an empty document, which holds no log.
void writeErrorCopy(ErrorReport& report) {
    // A failure here, thrown or returned, becomes a line in problems, so that the original error
    // is still reported.
    try {
        xml::Document empty;
        empty.setRoot("Document");
        std::string why;
        if (!files::writePrivateFile(folders::errorCopyFile(), empty.toString(), why))
            report.problems.push_back("The error copy could not be written: " + why);
    } catch (const std::exception& error) {
        report.problems.push_back(std::string("The error copy could not be written: ") +
                                  error.what());
    }
}

fs::path writeBugReport(const ErrorReport& report, const std::string& comment) {
    std::string text = "Program: " + std::string(modVantrel::appTitle) + "\n";
    text += "Error " + std::to_string(report.error.number) + ": " + report.error.description + "\n";
    text += "Source: " + report.source + "\n";
    text += "Line: " + std::to_string(report.line) + "\n";
    text += "\n" + comment + "\n";
    std::string why;
    // An empty path tells sendReport that there is no bug report to attach; the other files still
    // go.
    return files::writePrivateFile(bugReportFile(), text, why) ? bugReportFile() : fs::path();
}

void tell(const std::string& text, bool ok) {
    if (errorHooks().tellResult) {
        errorHooks().tellResult(text, ok);
        return;
    }
    ui::Messages::show(text, ui::MessageButtons::Ok,
                       ok ? ui::MessageIcon::Information : ui::MessageIcon::Warning,
                       "Error Report");
}

// The current page template goes along when its window can name it. The window that knows the
// template may be the one that failed; the report goes on without the template then.
void attachCurrentTemplate(ErrorReport& report) {
    std::string name;
    try {
        name = errorHooks().currentTemplateName();
    } catch (const std::exception& error) {
        report.problems.push_back(std::string("The page template could not be named: ") +
                                  error.what());
    }
    // Built before the name is checked, but used only after: "Boring Log" gives "Boring Log.tpl"
    // in the templates folder, while "../other" is turned down for its slash. A name left empty by
    // an exception adds nothing.
    fs::path tpl = folders::templatesFolder() / (name + ".tpl");
    // Only a file of the templates folder is ever offered.
    const bool plainName = name.find_first_of("/\\") == std::string::npos && name != "..";
    std::error_code ec;
    if (!name.empty() && plainName && fs::exists(tpl, ec))
        report.files.push_back(tpl);
}

void attachFiles(ErrorReport& report) {
    // Comes first because the copy is attached only if it exists on disk.
    writeErrorCopy(report);
    std::error_code ec;
    if (fs::exists(folders::errorCopyFile(), ec))
        report.files.push_back(folders::errorCopyFile());
    if (errorHooks().currentTemplateName)
        attachCurrentTemplate(report);
    if (fs::exists(folders::errorLogFile(), ec))
        report.files.push_back(folders::errorLogFile());
}

// Nobody can answer a window: the error, and what the routine itself could not do (such as
// writing the log), go to standard error.
void reportToStandardError(const ErrorReport& report) {
    // The text goes through "%s" because a percent sign in a description would otherwise be read
    // as a format.
    std::fprintf(
        stderr, "%s",
        errorLogBlock(report.error, report.source, report.line, QDateTime::currentDateTime())
            .c_str());
    for (const std::string& problem : report.problems)
        std::fprintf(stderr, "%s\n", problem.c_str());
}

// The upload blocks; a progress window shows that it goes on when someone can see it.
std::unique_ptr<QProgressDialog> uploadProgressWindow() {
    // Null when a hook gives the answers or nobody is there to look; sendReport allows for that.
    if (errorHooks().askReport || !ui::Messages::isInteractive())
        return nullptr;
    // The null QString leaves out the cancel button, and the range of 0 to 100 makes the value a
    // percentage.
    auto progress =
        std::make_unique<QProgressDialog>("Sending the error report...", QString(), 0, 100);
    progress->setWindowTitle("Error Report");
    // Without this the dialog would wait some seconds before it appears.
    progress->setMinimumDuration(0);
    progress->setValue(0);
    return progress;
}

void sendReport(const ErrorReport& report, const ReportAnswer& answer) {
    std::vector<fs::path> files = report.files;
    fs::path bug = writeBugReport(report, answer.comment);
    if (!bug.empty())
        files.insert(files.begin(), bug);
    std::unique_ptr<QProgressDialog> progress = uploadProgressWindow();
    // The upload gets 60 seconds in all.
    UploadResult result =
        uploadReport(settings::makerServer(), files, 60000, [&](qint64 sent, qint64 total) {
            // The total can be 0 or -1 while the size is unknown, and dividing by it would fail or
            // mislead. 300 of 1200 bytes show as 25.
            if (progress && total > 0)
                progress->setValue(static_cast<int>(100 * sent / total));
        });
    // Closes the progress window before the result is told.
    progress.reset();
    if (result.ok) {
        tell("Thank you. The error report was sent.", true);
        return;
    }
    // The server's answer is kept for whoever looks into the failure.
    std::ofstream(folders::programFolder() / "uploadError.xml", std::ios::binary | std::ios::trunc)
        << result.body;
    tell("The error report could not be sent: " + result.error, false);
}

} // namespace

// Takes the report by value, as attachFiles adds files and problems to it.
void handleReport(ErrorReport report) {
    attachFiles(report);
    ReportAnswer answer;
    if (errorHooks().askReport) {
        answer = errorHooks().askReport(report);
    } else if (!modVantrel::unattended && ui::Messages::isInteractive()) {
        answer = frmErrorReport::ask(report);
    } else {
        reportToStandardError(report); // later errors are still logged
        return;
    }
    // Answered once: the rest of the run passes errors over silently.
    modErrorHandler::suppressErrors = true;
    if (answer.send)
        sendReport(report, answer);
}

void applicationError(const ErrorInfo& error, std::string_view source, int line,
                      std::string_view title) {
    try {
        ui::Messages::show(applicationErrorText(error, source, line), ui::MessageButtons::Ok,
                           ui::MessageIcon::Warning, std::string(title));
    } catch (const ui::MessageScriptError&) {
        // This handler has to stand before the catch-all, which swallows everything else so that a
        // failing message box does not throw into code already handling an error.
        throw; // a test that did not expect the box fails at once
    } catch (...) {
    }
}

} // namespace vantrel::general
