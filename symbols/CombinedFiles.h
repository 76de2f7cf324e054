#pragma once
// The combined symbol and pattern files that the program reads: materials.xml and samplers.xml
// from their standard (_std) and user (_user) files, hatch.xml from hatch_pl.xml and
// hatch_user.xml. The standard files are only ever read.
//
// Materials and samplers: the standard entries in file order, then the user's. A user entry with
// the id of a standard one (letter case ignored) takes that entry's place, so the user can change
// a standard symbol without touching the standard file. Entries without an id are left out.
// Patterns: the standard root's named widths and patterns, then the user's widths that the
// standard file does not name and all the user's patterns (the first of a name counts).
#include <filesystem>
#include <string>

namespace vantrel::symbols {

struct CombineResult {
    bool ok = true;
    std::string message; // what could not be read or written, one line each
};

// Builds the three combined files in the resource folder.
CombineResult buildCombinedFiles(const std::filesystem::path& resourceDir);
// The same over the resource paths of modVantrel (set at start-up).
CombineResult buildCombinedFiles();

// The single steps, for the symbol editor after a change.
CombineResult combineSymbolFiles(const std::filesystem::path& standard,
                                 const std::filesystem::path& user,
                                 const std::filesystem::path& combined, bool samplers);
CombineResult combinePatternFiles(const std::filesystem::path& standard,
                                  const std::filesystem::path& user,
                                  const std::filesystem::path& combined);

} // namespace vantrel::symbols
