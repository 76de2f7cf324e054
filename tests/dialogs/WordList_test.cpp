// The word list file, its index and the sound code, without a window.
#include "dialogs/WordList.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(WordList, SoundCodes) {
    const std::pair<const char*, const char*> cases[] = {
        {"Robert", "R163"},
        {"Rupert", "R163"},
        {"Tymczak", "T522"},
        {"Pfister", "P236"},
        {"Jackson", "J250"},
        {"Lloyd", "L300"},
        {"Ashcraft", "A226"},
        {"sand", "S530"},
        {"silt", "S430"},
        {"clay", "C400"},
        {"gravel", "G614"},
        {"a-b", "A100"},
        {"boulder", "B436"},
        {"boulders", "B436"},
        {"a", "A000"},
        {"", "0000"},
        // A leading blank is the code's first character, so such a line is never accepted.
        {" sand", " 253"},
        {"12ft", "1130"},
    };
    for (const auto& [word, code] : cases)
        EXPECT_EQ(wordlist::SoundEx(QString::fromUtf8(word)), QString::fromUtf8(code)) << word;
}

TEST(WordList, LinesEndWithCrLfALoneCrOrALoneLf) {
    const std::vector<QString> expected{"sand", "silt", "clay", "peat", "", " loam", "Sand"};
    EXPECT_EQ(wordlist::splitWords("sand\r\nsilt\rclay\npeat\r\n\r\n loam\r\nSand"), expected);
    EXPECT_TRUE(wordlist::splitWords("").empty());
    // Bytes that are not UTF-8 are read as Windows-1252.
    EXPECT_EQ(wordlist::splitWords("caf\xe9\r\n"), std::vector<QString>{QString::fromUtf8("café")});
    EXPECT_EQ(wordlist::splitWords("caf\xc3\xa9\r\n"),
              std::vector<QString>{QString::fromUtf8("café")});
}

TEST(WordList, IndexKeepsTheFileOrderUnderEachCode) {
    test::ScratchDir dir;
    test::writeFile(dir / "dictionary.txt",
                    "send\r\nsilt\r\nsand\r\nsandy\r\nsound\r\nsand\r\n\r\n");
    clsWordTree tree = wordlist::LoadWords(dir / "dictionary.txt");
    const std::vector<QString>* s530 = tree.GetCodeNode("s530");
    ASSERT_NE(s530, nullptr);
    EXPECT_EQ(*s530, (std::vector<QString>{"send", "sand", "sandy", "sound", "sand"}));
    ASSERT_NE(tree.GetCodeNode("0000"), nullptr);
    EXPECT_EQ(*tree.GetCodeNode("0000"), std::vector<QString>{""});
    EXPECT_EQ(tree.GetCodeNode("Z999"), nullptr);
    EXPECT_THROW(wordlist::LoadWords(dir / "missing.txt"), std::runtime_error);
}

TEST(WordList, AppendingAddsOneLineInTheFilesEncoding) {
    test::ScratchDir dir;
    const auto path = dir / "dictionary.txt";
    wordlist::appendWord(path, "sand");
    EXPECT_EQ(test::readFile(path), "sand\r\n");
    // A last line without its line end (a file edited by hand) is ended first, so that the new
    // word does not join it.
    test::writeFile(path, "silt");
    wordlist::appendWord(path, QString::fromUtf8("café"));
    EXPECT_EQ(test::readFile(path), "silt\r\ncaf\xc3\xa9\r\n");
    test::writeFile(path, "na\xefve\r\n");
    wordlist::appendWord(path, QString::fromUtf8("café"));
    EXPECT_EQ(test::readFile(path), "na\xefve\r\ncaf\xe9\r\n");
    EXPECT_THROW(wordlist::appendWord(dir / "no" / "such" / "folder.txt", "x"), std::runtime_error);
}

} // namespace
} // namespace vantrel
