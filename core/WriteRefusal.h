#pragma once
// A file the user may not replace (files::replaceRefusal: no write bit, a planted link) is no
// fault of the program: every command that would write a template tells the user why, plainly
// and every time (an error report is passed over once one was answered), in the words a save
// of a log uses, and writes nothing.
#include <filesystem>

namespace vantrel::general {

// True, after telling the user "The template <file> could not be saved: <why>.", when the
// template may not be replaced; false (nothing shown) when it may be written.
bool templateRefused(const std::filesystem::path& file);

} // namespace vantrel::general
