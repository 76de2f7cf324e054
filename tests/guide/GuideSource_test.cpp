/*
 * Pins down the guide's text format by parsing small texts held in the tests, without files or
 * outside tools. The first test runs one text through each kind of block and compares kind, joined
 * text and starting line; the second goes through malformed texts and checks the line and the
 * wording of each GuideError. Line numbers matter in both, since they lead a writer back to the
 * place in the source.
 */
#include "guide/GuideSource.h"

#include <gtest/gtest.h>

namespace vantrel::guide {
namespace {

using Kind = Block::Kind;

TEST(GuideSource, ReadsEveryKindOfBlock) {
    // The lines end in CR LF while the expected texts hold neither character, so a carriage return
    // left on a line would show up as a difference.
    const Source s = parse("% The Guide\r\n"
                           "%% A subtitle\r\n"
                           "%% in two lines\r\n"
                           "\r\n"
                           "Before the first chapter.\r\n"
                           "# Starting\r\n"
                           "A paragraph\r\n"
                           "of two lines.\r\n"
                           "- an item\r\n"
                           "  that goes on\r\n"
                           "- another\r\n"
                           "\r\n"
                           "## Topic\r\n"
                           "1. first\r\n"
                           "12. twelfth\r\n"
                           "![The main window](main-window.bmp)\r\n"
                           "> a note\r\n"
                           "> in two lines\r\n");
    EXPECT_EQ(s.title, "The Guide");
    EXPECT_EQ(s.subtitle, "A subtitle in two lines");
    struct Expected {
        Kind kind;
        const char* text;
        // The line a block starts on, counted from 1 with empty lines included. The first bullet
        // starts on 9 and goes on over 10, so the next one is on 11.
        int line;
    };
    const Expected expected[] = {
        {Kind::Paragraph, "Before the first chapter.", 5},
        {Kind::Chapter, "Starting", 6},
        {Kind::Paragraph, "A paragraph of two lines.", 7},
        {Kind::Bullet, "an item that goes on", 9},
        {Kind::Bullet, "another", 11},
        {Kind::Topic, "Topic", 13},
        {Kind::Step, "first", 14},
        {Kind::Step, "twelfth", 15},
        {Kind::Picture, "The main window", 16},
        {Kind::Note, "a note in two lines", 17},
    };
    // Stops the test when the counts differ, because the loop below uses the index of a parsed
    // block for the expected table too.
    ASSERT_EQ(s.blocks.size(), std::size(expected));
    for (size_t i = 0; i < s.blocks.size(); ++i) {
        EXPECT_EQ(s.blocks[i].kind, expected[i].kind) << i;
        EXPECT_EQ(s.blocks[i].text, expected[i].text) << i;
        EXPECT_EQ(s.blocks[i].line, expected[i].line) << i;
    }
    // A step keeps the number written in the text: the second step is 12, not 2.
    EXPECT_EQ(s.blocks[6].number, 1);
    EXPECT_EQ(s.blocks[7].number, 12);
    EXPECT_EQ(s.blocks[8].picture, "main-window.bmp");
}

TEST(GuideSource, RefusesWhatIsNotOfTheSubsetWithItsLine) {
    struct Case {
        const char* text;
        // Empty text has no line to blame and reports 0; the other cases name the line at fault,
        // counted from 1.
        int line;
        // A fragment of the message, so the rest of its wording can change without breaking the
        // test.
        const char* says;
    } cases[] = {
        {"", 0, "no title"},
        {"# Chapter\n", 1, "begins with its title"},
        {"% \n", 1, "title is empty"},
        {"% T\n# A\n### Deeper\n", 3, "only"},
        {"% T\n#A\n", 2, "followed by a blank"},
        {"% T\n# \n", 2, "heading is empty"},
        {"% T\n## Topic first\n", 2, "inside a"},
        {"% T\n# A\n![caption(x.bmp)\n", 3, "![Caption](file)"},
        {"% T\n# A\n![caption]()\n", 3, "names no file"},
        {"% T\n# A\n![c](../secret.bmp)\n", 3, "pictures folder"},
        {"% T\n# A\n![c](/etc/x.bmp)\n", 3, "pictures folder"},
        {"% T\n# A\n- \n", 3, "empty"},
        {"% T\n# A\n> note\nplain\n", 4, "begin with"},
        {"% T\n# A\n%% late subtitle\n", 3, "only after the title"},
    };
    for (const Case& c : cases) {
        // The try is inside the loop and the checks do not stop the test, so one run reports each
        // case that fails.
        try {
            parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const GuideError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
                << c.text << " said " << e.what();
        }
    }
}

} // namespace
} // namespace vantrel::guide
