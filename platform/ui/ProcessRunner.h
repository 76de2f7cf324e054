#pragma once
// Every outside program the system starts (the file opener, the MIME query, the print spooler)
// is started through one runner, always with an argument vector and never through a shell, so
// no file or printer name can change what is run. Tests install a recording runner.
#include <functional>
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
    // Starts the program apart from this one and returns at once; false when it could not be
    // started. Apart: in a session of its own, its standard input from and its output to
    // /dev/null. It holds no pipe of this program, so it never waits on it, never dies of a
    // write once this program has gone, and outlives it (a viewer, an installer).
    virtual bool start(const std::string& program, const std::vector<std::string>& arguments) = 0;
    // The same, and `ended` is called from the event loop with the program's exit code (1 for
    // a crash) when it ends while this program runs. A runner that only starts programs never
    // calls it.
    using Ended = std::function<void(int exitCode)>;
    virtual bool startWatched(const std::string& program, const std::vector<std::string>& arguments,
                              Ended ended);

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
    bool startWatched(const std::string& program, const std::vector<std::string>& arguments,
                      Ended ended) override;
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
