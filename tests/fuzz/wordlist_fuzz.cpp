// The word list (dictionary.txt) on any bytes: its lines are the words, none holding a line end,
// each with a sound code of four characters; a word appended to the file is read back as one more
// line after the same words, whichever encoding and last line end the file had.
#include "FuzzCheck.h"
#include "dialogs/WordList.h"

#include <cstdint>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantrel;
    using fuzz::check;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<QString> words = wordlist::splitWords(bytes);
    for (const QString& w : words) {
        check(!w.contains('\r') && !w.contains('\n'), "a word holding a line end");
        check(wordlist::SoundEx(w).size() == 4, "a sound code not of four characters");
    }
    const std::string path = vantrel::fuzz::scratchFolder("wordlist_fuzz") + "/dictionary.txt";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    const QString added = QString::fromUtf8("Grüße");
    wordlist::appendWord(path, added);
    std::ifstream in(path, std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    check(after.compare(0, bytes.size(), bytes) == 0, "the append changed what the file held");
    std::vector<QString> expected = words;
    expected.push_back(added);
    check(wordlist::splitWords(after) == expected,
          "the appended word is not read back as one more line after the same words");
    return 0;
}
