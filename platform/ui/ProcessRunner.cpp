#include "platform/ui/ProcessRunner.h"

#include <QProcess>
#include <QStringList>

#include <algorithm>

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

int ProcessRunner::startWatched(const std::string& program,
                                const std::vector<std::string>& arguments, int) {
    return start(program, arguments) ? stillRunning : notStarted;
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
    return QProcess::startDetached(QString::fromStdString(program), toList(arguments));
}

int QtProcessRunner::startWatched(const std::string& program,
                                  const std::vector<std::string>& arguments, int waitMs) {
    auto* process = new QProcess;
    process->start(QString::fromStdString(program), toList(arguments));
    if (!process->waitForStarted(10000)) {
        delete process;
        return notStarted;
    }
    process->closeWriteChannel();
    if (process->waitForFinished(waitMs)) {
        const int code = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : 1;
        delete process;
        return code;
    }
    // Still running (an opener that waits for the program it started): it is left to run,
    // and its object goes once it has ended.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return stillRunning;
}

} // namespace vantrel::ui
