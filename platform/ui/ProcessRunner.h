#pragma once
// Every outside program the system starts (the file opener, the MIME query, the print spooler)
// is started through one runner, always with an argument vector and never through a shell, so
// no file or printer name can change what is run. Tests install a recording runner.
#include <string>
#include <vector>

namespace vantrel::ui {

struct ProcessResult {
    bool started = false;  // the program could be started at all
    bool finished = false; // it ended within the time allowed
    int exitCode = -1;
    std::string output; // standard output (UTF-8)
    std::string errors; // standard error
    bool ok() const { return started && finished && exitCode == 0; }
};

class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // Runs the program and waits for it, at most timeoutMs (then it is killed).
    virtual ProcessResult run(const std::string& program, const std::vector<std::string>& arguments,
                              int timeoutMs) = 0;
    // Starts the program and returns without waiting; false when it could not be started.
    virtual bool start(const std::string& program, const std::vector<std::string>& arguments) = 0;
    // Starts the program and waits at most waitMs for it to end, leaving it running after that:
    // its exit code when it ended in time, stillRunning when it goes on, notStarted when it
    // could not be started. A runner that only starts programs answers stillRunning.
    static constexpr int stillRunning = -1, notStarted = -2;
    virtual int startWatched(const std::string& program, const std::vector<std::string>& arguments,
                             int waitMs);

    // The runner in use (a QProcess runner unless one was installed).
    static ProcessRunner& current();
    // Installs a runner (nullptr: the QProcess runner again); returns the one installed before.
    static ProcessRunner* install(ProcessRunner* runner);
};

// The runner over QProcess.
class QtProcessRunner : public ProcessRunner {
public:
    ProcessResult run(const std::string& program, const std::vector<std::string>& arguments,
                      int timeoutMs) override;
    bool start(const std::string& program, const std::vector<std::string>& arguments) override;
    int startWatched(const std::string& program, const std::vector<std::string>& arguments,
                     int waitMs) override;
};

// Installs a runner for the life of the object (tests).
class ScopedProcessRunner {
public:
    explicit ScopedProcessRunner(ProcessRunner& runner)
        : previous_(ProcessRunner::install(&runner)) {}
    ~ScopedProcessRunner() { ProcessRunner::install(previous_); }
    ScopedProcessRunner(const ScopedProcessRunner&) = delete;
    ScopedProcessRunner& operator=(const ScopedProcessRunner&) = delete;

private:
    ProcessRunner* previous_;
};

} // namespace vantrel::ui
