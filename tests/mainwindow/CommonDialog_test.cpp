/*
 * Checks how a dialog filter is turned into Qt's form, and how file dialogs are answered without a
 * user. A script queues answers, each shown dialog takes the next one, and the request is recorded
 * for the checks. With no script alive the dialog behaves as cancelled.
 */
#include "mainwindow/CommonDialog.h"

#include "platform/ui/Messages.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(CommonDialog, FiltersBecomeTheListAFileDialogShows) {
    // Patterns change from semicolons to blanks and pairs are joined by ";;". A pattern list
    // already in the description is replaced, not doubled: "Logs (*.vtl)|*.vtl" gives "Logs
    // (*.vtl)".
    const std::pair<const char*, const char*> cases[] = {
        {"Vantrel Files (*.vtl)|*.vtl", "Vantrel Files (*.vtl)"},
        {"Images|*.bmp;*.jpg", "Images (*.bmp *.jpg)"},
        {"Logs (*.vtl)|*.vtl|All Files (*.*)|*.*", "Logs (*.vtl);;All Files (*.*)"},
        {"All Images (*.bmp, *.jpg)|*.bmp;*.jpg|GIF Images (*.gif)|*.gif",
         "All Images (*.bmp *.jpg);;GIF Images (*.gif)"},
        {"*.tpl", "*.tpl"},
        {"", ""},
    };
    for (const auto& [filter, expected] : cases)
        EXPECT_EQ(CommonDialog::qtFilter(filter), expected) << filter;
}

TEST(CommonDialog, ScriptAnswersInOrderAndRecordsWhatWasAsked) {
    CommonDialogScript script;
    script.choose("/data/a.vtl").cancel();
    CommonDialog dialog;
    dialog.DialogTitle = "Open";
    dialog.Filter = "Vantrel Files (*.vtl)|*.vtl";
    dialog.InitDir = "/data/";
    EXPECT_TRUE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName, "/data/a.vtl");
    dialog.DialogTitle = "Save";
    dialog.FileName = "merged file 1.vtl";
    EXPECT_FALSE(dialog.ShowSave());
    // The proposed name is cleared on cancel, so it can't be mistaken for a choice.
    EXPECT_TRUE(dialog.FileName.isEmpty());
    ASSERT_EQ(script.asked().size(), 2u);
    EXPECT_EQ(script.asked()[0].kind, CommonDialogRequest::Kind::Open);
    EXPECT_EQ(script.asked()[0].initDir, "/data/");
    EXPECT_EQ(script.asked()[1].kind, CommonDialogRequest::Kind::Save);
    // The request holds the name as it was when the dialog was shown, before the cancel cleared
    // it.
    EXPECT_EQ(script.asked()[1].fileName, "merged file 1.vtl");
    EXPECT_EQ(script.pending(), 0u);

    // A dialog the script has no answer for fails the test at once.
    EXPECT_THROW(dialog.ShowOpen(), ui::MessageScriptError);

    // The newest script answers; the older one again once it is gone.
    script.choose("/data/outer.vtl");
    {
        CommonDialogScript inner;
        inner.choose("/data/inner.vtl");
        dialog.ShowOpen();
        EXPECT_EQ(dialog.FileName, "/data/inner.vtl");
    }
    dialog.ShowOpen();
    EXPECT_EQ(dialog.FileName, "/data/outer.vtl");
}

TEST(CommonDialog, WithoutAScriptNobodyCanAnswerAndTheDialogCountsAsCancelled) {
    // A precondition: the test stops here if a real dialog could appear and wait for a user.
    ASSERT_FALSE(ui::Messages::isInteractive());
    CommonDialog dialog;
    dialog.DialogTitle = "Open";
    dialog.FileName = "/data/a.vtl";
    EXPECT_FALSE(dialog.ShowOpen());
    EXPECT_TRUE(dialog.FileName.isEmpty());
}

} // namespace
} // namespace vantrel
