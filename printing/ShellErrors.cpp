/*
 * Turns a shell failure code into a warning box: showShellError gets the wording from
 * shellErrorText and shows it with a single OK button.
 */
#include "printing/ShellErrors.h"

#include "platform/ui/Messages.h"

namespace vantrel::modPrintLogs {

// The cases are error values of the Windows ShellExecute call, which reports failure by a result
// of 32 or less; larger results mean success there and end in the default case.
std::string shellErrorText(int code) {
    switch (code) {
    case 2:
        return "The specified file was not found.";
    case 3:
        return "The specified path was not found.";
    case 5:
        return "The operating system denied access to the specified file. ";
    case 8:
        return "There was not enough memory to complete the operation.";
    case 11:
        return "The .exe file is invalid (non-Win32\u00ae .exe or error in .exe image).";
    case 26:
        return "A sharing violation occurred.";
    case 27:
        return "The file name association is incomplete or invalid.";
    case 28:
        return "The DDE transaction could not be completed because the request timed out.";
    case 29:
        return "The DDE transaction failed.";
    case 30:
        return "The DDE transaction could not be completed because other DDE transactions were "
               "being processed.";
    case 31:
        return "There is no application associated with the given file name extension. This "
               "error will also be returned if you attempt to print a file that is not "
               "printable.";
    case 32:
        return "The specified dynamic-link library was not found. ";
    // No listed case returns an empty text, so a caller can take an empty result as the sign of an
    // unlisted code.
    default:
        return {};
    }
}

void showShellError(int code) {
    ui::Messages::show(shellErrorText(code), ui::MessageButtons::Ok, ui::MessageIcon::Warning,
                       "Error running program");
}

} // namespace vantrel::modPrintLogs
