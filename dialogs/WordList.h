#pragma once
// The word list file dictionary.txt and the sound code its words are filed under.
//
// The file holds one word a line. A line ends with CR LF, a lone CR or a lone LF (files edited on
// Linux); it is taken whole, neither trimmed nor changed in case, so an empty line is an empty
// word. The file is read as UTF-8 when it is valid UTF-8 and as Windows-1252 otherwise (the
// system's older word lists); a word is appended in the encoding the file is read in, with
// CR LF.
//
// The sound code is four characters: the word's first character in upper case, then the digits of
// the following characters, a digit left out when it repeats the one before it; a character
// without a digit (a vowel, H, W, Y, a hyphen, a figure) separates two equal digits. Short codes
// are filled with "0"; the empty word is "0000".
#include "dialogs/clsWordTree.h"

#include <QString>

#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace vantrel::wordlist {

// "1" to "6" for the consonants of the code, the empty text for every other character.
QString GetSoundCodeNumber(QChar letter);
QString SoundEx(const QString& word);

// The lines of a word list's bytes, as the file's line rules read them.
std::vector<QString> splitWords(std::string_view bytes);

// A new index of the file's words. Throws std::runtime_error when the file cannot be read.
clsWordTree LoadWords(const std::filesystem::path& path);

// Thrown by appendWord for a list that may not be written (files::replaceRefusal: read-only, or
// a link another user planted); what() says why, in the words a save uses.
struct WordListRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Appends one line to the file (created when missing), never rewriting what it holds. Throws
// WordListRefused, or std::runtime_error when it cannot be written.
void appendWord(const std::filesystem::path& path, const QString& word);

} // namespace vantrel::wordlist
