#pragma once
// What the print system says of a printer's queue and of itself, asked once lp has answered: a
// job that a stopped queue takes waits there until someone starts the queue again, and lp names
// a print system that is not running as if the printer had been removed. Both are asked with
// lpstat, in the C locale whose texts these readers know, through the process runner (the
// printer's name one argument of its own).
#include <optional>
#include <string>

namespace vantrel::ui::shell {

// The reason a stopped queue gives in the output of lpstat -p ("out of paper"): nothing when
// the printer is not listed there or is not stopped, empty when it is stopped for no reason
// it names.
std::optional<std::string> stoppedReason(const std::string& lpstatOutput,
                                         const std::string& printer);

// For a job the printer's queue has taken: "The job waits: printer X is stopped: out of paper"
// when the queue is stopped, empty when it prints or cannot be asked.
std::string jobWaitNote(const std::string& printer);

// False when lpstat -r finds the print system's scheduler not running.
bool printSystemAnswers();

inline constexpr const char* printSystemSilentText =
    "The print system does not answer: its scheduler is not running, so no printer can take "
    "the job. Start the print service (CUPS) and print again.";

} // namespace vantrel::ui::shell
