/*
 * Sends menu, toolbar and grid keys through the dispatch functions and compares the calls that
 * reach a recorder with the expected lists. The return value must tell whether the key was known.
 * In the table loops each key gets a fresh recorder, so a doubled or stray call shows as a list
 * mismatch.
 */
#include "RecordingCommands.h"
#include "mainwindow/CommandDispatch.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace vantrel {
namespace {

using test::KeyCase;
using test::RecordingCommands;

TEST(CommandDispatch, EveryMenuKeyReachesItsCommandOnce) {
    for (const KeyCase& c : test::menuKeyCases) {
        RecordingCommands commands;
        EXPECT_TRUE(dispatch::menuItem(commands, c.key, "caption", 42)) << c.key;
        EXPECT_EQ(commands.calls, c.calls) << c.key;
    }
}

TEST(CommandDispatch, MenuKeysAreExactAndUnknownKeysDoNothing) {
    // Near misses, among them the empty key, a lower-case spelling and a trailing blank: the
    // lookup may neither trim nor fold case.
    for (const char* key : {"", "mnuFileTOP", "mnuToolsTOP", "mnuHelpTOP", "mnufilesave",
                            "mnuFileSave ", "mnuLogTOP"}) {
        RecordingCommands commands;
        EXPECT_FALSE(dispatch::menuItem(commands, key, "caption", 0)) << key;
        EXPECT_TRUE(commands.calls.isEmpty()) << key;
    }
}

TEST(CommandDispatch, EveryToolbarKeyReachesItsCommandOnceInAnyCase) {
    for (const KeyCase& c : test::toolbarKeyCases) {
        // Unlike a menu key, a toolbar key must also match in upper case.
        for (const QString& key :
             {QString::fromLatin1(c.key), QString::fromLatin1(c.key).toUpper()}) {
            RecordingCommands commands;
            EXPECT_TRUE(dispatch::toolbarButton(commands, key)) << key.toStdString();
            EXPECT_EQ(commands.calls, c.calls) << key.toStdString();
        }
    }
    RecordingCommands commands;
    EXPECT_FALSE(dispatch::toolbarButton(commands, "Print All"));
    EXPECT_TRUE(commands.calls.isEmpty());
}

TEST(CommandDispatch, GridKeys) {
    RecordingCommands commands;
    EXPECT_TRUE(dispatch::gridItem(commands, "mnuGridInsertRow"));
    EXPECT_TRUE(dispatch::gridItem(commands, "mnuGridDeleteRow"));
    EXPECT_FALSE(dispatch::gridItem(commands, "mnuGridSomething"));
    // One recorder took all three keys, so this checks the order too, and that the refused key
    // added nothing.
    EXPECT_EQ(commands.calls, (QStringList{"mnuInsert_Click", "mnuDelete_Click"}));
}

} // namespace
} // namespace vantrel
