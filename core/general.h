#pragma once
// The error convention and the general helpers every part of the program uses.
//
// ERRORS. A procedure that traps its errors runs its statements as numbered steps. A step that
// throws is reported and the procedure goes on with its next step:
//
//     general::ErrorSteps steps("Vantrel.modVantrel.savexml");
//     steps(10, [&] { doc.load(path); });
//     steps(20, [&] { root.setAttribute("Label", label); });
//     if (steps.failed()) ...            // optional: whether any step failed
//
// The source text is "Vantrel.", the module, window or class name, a point and the procedure
// name; the number is the step's line. Each failure goes to general::reportError, which logs it,
// writes the error copy of the open log and shows the error-report window (once per run; see
// modErrorHandler.h).
//
// The two other patterns of the convention use the same runner:
//
//     general::ErrorSteps steps("Vantrel.modPrintLogs.printLogs", general::ErrorSteps::Message);
//         a failing step shows the "Application Error" message box (description, a line break,
//         "in <source> at line <n>") and the next step runs;
//     general::ErrorSteps steps("Vantrel.frmMain.Form_Resize", general::ErrorSteps::Skip);
//         a failing step is skipped silently.
//
// A job that runs many procedures (a print job) gathers their failures instead:
//
//     general::ErrorList errors;
//     general::ErrorSteps steps("Vantrel.modPrintLogs.setColumns", errors);
//         a failing step is added to the list and the next step runs; at the end of the job
//         errors.showApplicationErrors() shows one "Application Error" message per failing step.
//
// A procedure without a trap lets its exceptions pass to its caller: it simply does not use a
// runner. Never let an exception leave a Qt event handler: a handler either uses a runner or
// is wrapped in general::trap(source, line, fn).
#include "core/Variant.h"
#include "platform/ui/Messages.h"

#include <array>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::general {

// What the error routine knows about one error: its number (0 when it has none) and description.
struct ErrorInfo {
    int number = 0;
    std::string description;

    static ErrorInfo from(const std::exception& error); // takes the number of a vb::Error
    static ErrorInfo fromCurrentException();            // inside a catch block
};

// The central error routine. It never fails and never throws: a log that cannot be written or
// an upload that fails is told in the error-report window.
void reportError(const ErrorInfo& error, std::string_view source, int line);
void reportError(const std::exception& error, std::string_view source, int line);
// Only the error log's block, for a failure that is told to the user in its own words; false
// (and why) when the log cannot be written.
bool logError(const ErrorInfo& error, std::string_view source, int line,
              std::string* why = nullptr);

// The "Application Error" message box of the procedures that report for themselves. `title`
// is "Application Error" unless a caller states otherwise (one uses the application's title).
void applicationError(const ErrorInfo& error, std::string_view source, int line,
                      std::string_view title = "Application Error");
// Its text: description, line break, "in " source " at line " line.
std::string applicationErrorText(const ErrorInfo& error, std::string_view source, int line);

// The failures of one job, in the order they happened.
class ErrorList {
public:
    struct Entry {
        std::string source;
        int line = 0;
        ErrorInfo error;
    };
    void add(std::string_view source, int line, const ErrorInfo& error);
    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    // The "Application Error" message of each failing step once: a step that failed again (on a
    // later sheet, say) with the same description is not shown again. Empties the list.
    void showApplicationErrors();

private:
    std::vector<Entry> entries_;
};

class ErrorSteps {
public:
    enum Mode { Report, Message, Skip, Collect };

    explicit ErrorSteps(std::string source, Mode mode = Report)
        : source_(std::move(source)), mode_(mode) {}
    ErrorSteps(std::string source, ErrorList& list)
        : source_(std::move(source)), mode_(Collect), list_(&list) {}

    // Runs one step; returns true when it completed, false when it threw (and was handled).
    template <class Step> bool operator()(int line, Step&& step) {
        try {
            std::forward<Step>(step)();
            return true;
        } catch (const ui::MessageScriptError&) {
            throw; // a message a test did not script fails that test at once
        } catch (...) {
            handle(line, ErrorInfo::fromCurrentException());
            return false;
        }
    }

    bool failed() const { return failures_ > 0; }
    int failures() const { return failures_; }
    int lastFailedLine() const { return lastLine_; }
    const std::string& source() const { return source_; }

private:
    void handle(int line, const ErrorInfo& error);

    std::string source_;
    Mode mode_;
    ErrorList* list_ = nullptr;
    int failures_ = 0;
    int lastLine_ = 0;
};

// One trapped step on its own, for event handlers: general::trap("Vantrel.frmMain.x_Click", 0, fn).
inline bool trap(std::string_view source, int line, const std::function<void()>& step,
                 ErrorSteps::Mode mode = ErrorSteps::Report) {
    ErrorSteps steps{std::string(source), mode};
    return steps(line, step);
}

// The value of the first blank-separated word whose leading number is not 0; -1 when there is
// none ("", "0" and "N/A" all give -1).
double parsenumber(std::string_view text);

// Reads a groundwater header text back into four values: a kind code or count, two values and
// a text. Values a text does not fill are -1 (or empty).
//   "... measured on <date>"       4, -12345, the first word, the words after "measured on"
//   "... static well level ..."    6, the words two before "ATD" and "static" (without "ATD"
//                                  only the latter, as the first value), ""
//   otherwise up to three numbers are taken word by word ("0" counts, other zeros do not; none
//   counts when the text has no input length word): two numbers and then the output length
//   word give 5, n1, n2, the rest; three give 3, n1, n2, "n3 rest"; two give 2, -1, n1,
//   "n2 rest"; one or none give 1 or 0, n1 or -1, -1, "".
// The length words are the program's own (its input length word and abbreviation, its output
// length word).
std::array<Variant, 4> parsewater(std::string_view text);
// The same read with the length words of a printed log, which a log of a file printed beside
// others (print all) brings with it.
struct LengthWords {
    std::string_view unitLength, unitLengthAbbrev, outUnitLength;
};
std::array<Variant, 4> parsewater(std::string_view text, const LengthWords& words);

// False when the text begins with "(" and ends with ")".
bool printMaterialType(std::string_view text);

} // namespace vantrel::general
