#pragma once
// Run-wide switch of the error routine: once the user has answered an error report, later errors
// of the same run are passed over silently. Tests set it to keep the report window away.
namespace vantrel::modErrorHandler {

inline bool suppressErrors = false;

} // namespace vantrel::modErrorHandler
