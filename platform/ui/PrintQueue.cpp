#include "platform/ui/PrintQueue.h"

#include "platform/ui/ProcessRunner.h"
#include "platform/ui/Shell.h"

#include <sstream>
#include <vector>

namespace vantrel::ui::shell {

namespace {

constexpr int lpstatTimeoutMs = 10000;

// lpstat in the C locale (its texts are translated in others), the arguments as given.
ProcessResult lpstat(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"LC_ALL=C", "lpstat"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return ProcessRunner::current().run("env", command, lpstatTimeoutMs);
}

} // namespace

std::optional<std::string> stoppedReason(const std::string& lpstatOutput,
                                         const std::string& printer) {
    // A stopped printer reads "printer NAME disabled since DATE -", followed by lines of its
    // reason, each set in by a tab ("reason unknown" when it gave none).
    const std::string head = "printer " + printer + " disabled since ";
    std::istringstream lines(lpstatOutput);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(head, 0) != 0)
            continue;
        std::string reason;
        while (std::getline(lines, line) && !line.empty() && line.front() == '\t') {
            const std::string part = line.substr(line.find_first_not_of('\t'));
            reason += (reason.empty() ? "" : " ") + part;
        }
        return reason == "reason unknown" ? std::string() : reason;
    }
    return std::nullopt;
}

std::string jobWaitNote(const std::string& printer) {
    if (!isValidPrinterName(printer)) // no queue has it, and "-x" would be an option
        return {};
    // lpstat reads "A,B" or "A B" as two printers; only a line naming this one is read.
    const ProcessResult state = lpstat({"-p", printer});
    if (!state.ok())
        return {};
    const std::optional<std::string> reason = stoppedReason(state.output, printer);
    if (!reason)
        return {};
    return "The job waits: printer " + printer + " is stopped" +
           (reason->empty() ? "" : ": " + *reason);
}

bool printSystemAnswers() {
    const ProcessResult state = lpstat({"-r"});
    return !(state.ok() && state.output.find("scheduler is not running") != std::string::npos);
}

} // namespace vantrel::ui::shell
