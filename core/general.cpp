/*
 * Handles errors and reads numbers out of free text. An exception is turned into an ErrorInfo,
 * which reportError logs first and then hands to handleReport; ErrorSteps chooses for each failure
 * between that route, a message, silence and an ErrorList shown later. The text half splits its
 * input at blanks: parsenumber takes the first usable number, and parsewater picks one of three
 * readers by the phrases it finds and returns four loosely typed elements, the first telling which
 * form was recognised.
 */
#include "core/general.h"

#include "core/ErrorReport.h"
#include "core/Folders.h"
#include "core/Strings.h"
#include "core/Vb.h"
#include "core/modErrorHandler.h"
#include "core/modVantrel.h"

#include <QDateTime>

namespace vantrel::general {

ErrorInfo ErrorInfo::from(const std::exception& error) {
    ErrorInfo info;
    // Only a vb::Error carries a number; for other exceptions the field keeps its default.
    if (auto* vbError = dynamic_cast<const vb::Error*>(&error))
        info.number = vbError->number();
    info.description = error.what();
    return info;
}

ErrorInfo ErrorInfo::fromCurrentException() {
    try {
        // Rethrows the exception being handled to learn its type, so this may only be called from
        // inside a catch block; without a current exception the program would terminate.
        throw;
    } catch (const std::exception& error) {
        return from(error);
    } catch (...) {
        return ErrorInfo{0, "Unknown error"};
    }
}

namespace {
// True while handleReport runs, which lets reportError notice that it was entered again from
// within a report.
bool inErrorRoutine = false;
}

bool logError(const ErrorInfo& error, std::string_view source, int line, std::string* why) {
    try {
        return appendToFile(folders::errorLogFile(),
                            errorLogBlock(error, source, line, QDateTime::currentDateTime()), why);
    } catch (const std::exception& e) {
        // A failure to log is handed back as text rather than thrown, so that reportError can
        // still show the original error.
        if (why)
            *why = e.what();
        return false;
    }
}

void reportError(const ErrorInfo& error, std::string_view source, int line) {
    if (modErrorHandler::suppressErrors)
        return;
    try {
        ErrorReport report;
        report.error = error;
        report.source = std::string(source);
        report.line = line;
        std::string why;
        // Logging comes before the re-entry test, so a nested error still reaches the log although
        // no second report is opened.
        if (!logError(error, source, line, &why))
            report.problems.push_back("The error log could not be written: " + why);
        // An error raised while an error is being reported (by a hook, say) is only logged.
        if (inErrorRoutine)
            return;
        inErrorRoutine = true;
        handleReport(std::move(report));
        inErrorRoutine = false;
    } catch (...) {
        // handleReport may throw, and a flag left set would silence later reports. Swallowing the
        // exception also lets callers use reportError inside their own catch blocks.
        inErrorRoutine = false;
    }
}

void reportError(const std::exception& error, std::string_view source, int line) {
    reportError(ErrorInfo::from(error), source, line);
}

std::string applicationErrorText(const ErrorInfo& error, std::string_view source, int line) {
    return error.description + "\n" + "in " + std::string(source) + " " + "at line " +
           std::to_string(line);
}

void ErrorSteps::handle(int line, const ErrorInfo& error) {
    // Failures are counted and the line is remembered in every mode, Skip included, so a caller
    // can tell afterwards that a step failed.
    ++failures_;
    lastLine_ = line;
    switch (mode_) {
    case Report:
        reportError(error, source_, line);
        break;
    case Message:
        applicationError(error, source_, line);
        break;
    case Skip:
        break;
    case Collect:
        list_->add(source_, line, error);
        break;
    }
}

void ErrorList::add(std::string_view source, int line, const ErrorInfo& error) {
    entries_.push_back({std::string(source), line, error});
}

void ErrorList::showApplicationErrors() {
    // The entries are moved out before the first message appears: an error added meanwhile goes
    // into the emptied list, and the pointers kept in shown stay valid.
    std::vector<Entry> entries = std::move(entries_);
    entries_.clear();
    std::vector<const Entry*> shown;
    for (const Entry& e : entries) {
        bool again = false;
        // Two entries are the same when source, line and description agree; the error number is
        // not compared. The first one is shown, later repeats are not.
        for (const Entry* s : shown)
            if (s->source == e.source && s->line == e.line &&
                s->error.description == e.error.description)
                again = true;
        if (again)
            continue;
        shown.push_back(&e);
        applicationError(e.error, e.source, e.line);
    }
}

double parsenumber(std::string_view text) {
    for (const std::string& word : Strings::split(text, " ")) {
        double value = 0;
        try {
            value = vb::val(word);
        } catch (...) {
            continue; // a word beyond the number range is passed over
        }
        // val gives 0 for a word without a number, so such words and real zeros are both passed
        // over: "about 12.5 ft" gives 12.5, while "0 ft" gives -1.
        if (value != 0)
            return value;
    }
    return -1;
}

namespace {

bool isCountedNumber(const std::string& word) {
    // A plain "0" counts as a depth, but other spellings of zero such as "0.0" do not. A word with
    // its unit attached, such as "12ft", fails the number test.
    if (word == "0")
        return true;
    if (!vb::isNumeric(word))
        return false;
    try {
        return vb::val(word) != 0;
    } catch (...) {
        return false;
    }
}

std::string joinFrom(const std::vector<std::string>& words, size_t from) {
    // The start is capped at the word count, so asking for the words after the last one gives an
    // empty text.
    std::vector<std::string> rest(words.begin() + std::min(from, words.size()), words.end());
    return Strings::join(rest, " ");
}

using WaterResult = std::array<Variant, 4>;

// A dated reading: its depth is the first word, the date the words after "measured on".
WaterResult parseMeasuredOn(const std::vector<std::string>& words) {
    WaterResult result{Variant(4.0), Variant(-12345.0), Variant(""), Variant("")};
    result[2] = words.empty() ? std::string() : words[0];
    std::string tail;
    // Comparing i + 1 with the size avoids size() - 1, which would wrap around for an empty list.
    // "12.5 ft measured on 3 May" gives "12.5" in element 2 and "3 May" in element 3.
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        if (words[i] == "measured" && words[i + 1] == "on") {
            for (size_t j = i + 2; j < words.size(); ++j)
                tail += words[j] + " ";
        }
    }
    result[3] = Strings::rtrim(tail);
    return result;
}

WaterResult parseStaticWellLevel(std::string_view text, const std::vector<std::string>& words) {
    WaterResult result{Variant(6.0), Variant(-1.0), Variant(-1.0), Variant("")};
    // Expects number, unit, keyword and returns the word two places before the first match, as
    // text. "12 ft ATD 15 ft static well level" gives "12" for "ATD" and "15" for "static"; with
    // fewer than two words in front the answer is -1.
    auto twoBefore = [&](std::string_view part) -> Variant {
        for (size_t i = 0; i < words.size(); ++i)
            if (Strings::contains(words[i], part))
                return i >= 2 ? Variant(words[i - 2]) : Variant(-1.0);
        return Variant(-1.0);
    };
    if (Strings::contains(text, "ATD")) {
        result[1] = twoBefore("ATD");
        result[2] = twoBefore("static");
    } else {
        result[1] = twoBefore("static");
    }
    return result;
}

// Up to three depths read word by word; two followed by the output unit are a reading at
// drilling and a later one.
WaterResult parseCountedDepths(std::string_view text, const std::vector<std::string>& words,
                               const LengthWords& units) {
    WaterResult result{Variant(0.0), Variant(-1.0), Variant(-1.0), Variant("")};
    const bool hasUnitWord = Strings::contains(text, units.unitLength) ||
                             Strings::contains(text, units.unitLengthAbbrev);
    std::vector<double> numbers;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // This test comes first because it needs exactly two numbers and the unit right after
        // them: with "ft" as output unit, "12 ft 15 ft" gives 5, 12, 15 and an empty rest.
        if (numbers.size() == 2 && word == units.outUnitLength) {
            result[0] = 5.0;
            result[1] = numbers[0];
            result[2] = numbers[1];
            result[3] = joinFrom(words, i + 1);
            return result;
        }
        if (!isCountedNumber(word))
            continue;
        if (numbers.empty() && !hasUnitWord)
            continue; // a lone number without a length unit is no depth
        numbers.push_back(vb::val(word));
        // Kept in case no third number follows; the third number or the output unit overwrites it.
        if (numbers.size() == 2)
            result[3] = vb::formatGeneral(numbers[1]) + " " + joinFrom(words, i + 1);
        if (numbers.size() == 3) {
            result[0] = 3.0;
            result[1] = numbers[0];
            result[2] = numbers[1];
            result[3] = vb::formatGeneral(numbers[2]) + " " + joinFrom(words, i + 1);
            return result;
        }
    }
    if (numbers.size() == 2) {
        // With two numbers the first goes to element 2, not 1: "10 to 12 feet", with "feet" as
        // unit word and "ft" as output unit, gives 2, -1, 10 and "12 feet".
        result[0] = 2.0;
        result[1] = -1.0;
        result[2] = numbers[0];
        return result; // element 3 holds the text from the second number on
    }
    result[0] = static_cast<double>(numbers.size());
    result[1] = numbers.empty() ? -1.0 : numbers[0];
    result[2] = -1.0;
    result[3] = std::string();
    return result;
}

} // namespace

std::array<Variant, 4> parsewater(std::string_view text) {
    return parsewater(
        text, {modVantrel::unitLength, modVantrel::unitLengthAbbrev, modVantrel::outUnitLength});
}

std::array<Variant, 4> parsewater(std::string_view text, const LengthWords& units) {
    const std::vector<std::string> words = Strings::split(text, " ");
    // The order matters when a text holds both phrases: it is then read as a dated reading.
    if (Strings::contains(text, "measured on"))
        return parseMeasuredOn(words);
    if (Strings::contains(text, "static well level"))
        return parseStaticWellLevel(text, words);
    return parseCountedDepths(text, words, units);
}

bool printMaterialType(std::string_view text) {
    // False only for a text enclosed in parentheses, such as "(clay)". The size test keeps front
    // and back from being called on an empty text, which gives true.
    return !(text.size() >= 1 && text.front() == '(' && text.back() == ')');
}

} // namespace vantrel::general
