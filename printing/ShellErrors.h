#pragma once
// The message for a failed request to the shell to open or print a file.
#include <string>

namespace vantrel::modPrintLogs {

// The text of a shell result code (empty for a code it does not know).
std::string shellErrorText(int code);
// Shows it, titled "Error running program", with the exclamation icon.
void showShellError(int code);

} // namespace vantrel::modPrintLogs
