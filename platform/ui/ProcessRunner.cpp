#include "platform/ui/ProcessRunner.h"

#include <QProcess>
#include <QStringList>

#include <algorithm>

#include <unistd.h>

namespace vantrel::ui {

namespace {

ProcessRunner* installed = nullptr;

QStringList toList(const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& a : arguments)
        list << QString::fromStdString(a);
    return list;
}

} // namespace

ProcessRunner& ProcessRunner::current() {
    static QtProcessRunner qtRunner;
    return installed ? *installed : qtRunner;
}

ProcessRunner* ProcessRunner::install(ProcessRunner* runner) {
    ProcessRunner* previous = installed;
    installed = runner;
    return previous;
}

bool ProcessRunner::startWatched(const std::string& program,
                                 const std::vector<std::string>& arguments, Ended) {
    return start(program, arguments);
}

ProcessResult QtProcessRunner::run(const std::string& program,
                                   const std::vector<std::string>& arguments, int timeoutMs) {
    ProcessResult result;
    QProcess process;
    process.start(QString::fromStdString(program), toList(arguments));
    if (!process.waitForStarted(std::min(timeoutMs, 10000)))
        return result;
    result.started = true;
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return result;
    }
    result.finished = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.output = QString::fromUtf8(process.readAllStandardOutput()).toStdString();
    result.errors = QString::fromUtf8(process.readAllStandardError()).toStdString();
    return result;
}

bool QtProcessRunner::start(const std::string& program, const std::vector<std::string>& arguments) {
    return startWatched(program, arguments, {});
}

bool QtProcessRunner::startWatched(const std::string& program,
                                   const std::vector<std::string>& arguments, Ended ended) {
    // The object has no parent and is never deleted while the program runs: deleting it would
    // kill the program, and at this program's exit nothing deletes it, so the program lives on.
    auto* process = new QProcess;
    process->setProgram(QString::fromStdString(program));
    process->setArguments(toList(arguments));
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // A session of its own: a signal to this program's terminal or process group (Ctrl+C, the
    // terminal closing) does not reach it.
    process->setChildProcessModifier([] { ::setsid(); });
    QObject::connect(process, &QProcess::finished, process,
                     [process, ended = std::move(ended)](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (ended)
                             ended(status == QProcess::NormalExit ? code : 1);
                     });
    process->start();
    // Only the start is waited for, which the child answers as soon as it has run the program.
    if (!process->waitForStarted(10000)) {
        delete process;
        return false;
    }
    return true;
}

} // namespace vantrel::ui
