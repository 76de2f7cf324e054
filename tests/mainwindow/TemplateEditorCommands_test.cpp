// The template menu's editors as the main window opens them: on the selected template's file,
// never on a group node, and with the library's backup before the first change.
#include "ProgramFolderEnv.h"
#include "core/Folders.h"
#include "core/modErrorHandler.h"
#include "core/modVantrel.h"
#include "document/DocumentDialogs.h"
#include "mainwindow/MenuView.h"
#include "mainwindow/Startup.h"
#include "mainwindow/frmMain.h"
#include "platform/ui/Messages.h"
#include "platform/xml/XmlDocument.h"
#include "support/ModalSteps.h"
#include "support/TestSupport.h"
#include "templateeditors/TemplateSaving.h"
#include "templateeditors/frmEditColumns.h"
#include "templateeditors/frmEditPage.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <optional>

#include <gtest/gtest.h>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Whether the template as it was stands in the day's backup folder.
bool backedUp(const std::string& before) {
    for (const auto& entry : fs::recursive_directory_iterator(folders::templatesFolder()))
        if (entry.path().parent_path().filename().string().starts_with("backup") &&
            test::readFile(entry.path()) == before)
            return true;
    return false;
}

// The main window of a program folder of its own, with the program's dialogs and backup.
class TemplateEditorCommands : public ::testing::Test {
protected:
    void SetUp() override {
        test::useOwnProgramFolder(home_);
        modErrorHandler::suppressErrors = true;
        saved_ = documentDialogs();
        installDialogs();
        frame_.emplace();
    }
    void TearDown() override {
        frame_.reset();
        templateeditors::templateBackup() = nullptr;
        documentDialogs() = saved_;
    }
    // A group node of the template tree has no file: the command says so and opens nothing.
    void refusesAGroupNode(const char* key) {
        frame_->selectTemplateNode(0); // "Built-In"
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        frame_->menuView()->actionForKey(key)->trigger();
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_EQ(script.last().text, "Please select a page template in the template tree.");
    }

    test::ScratchDir home_;
    DocumentDialogs saved_;
    std::optional<frmMain> frame_;
};

TEST_F(TemplateEditorCommands, CustomizeColumnsEditsTheSelectedTemplateAfterABackup) {
    refusesAGroupNode("mnuTemplateCustomizeColumns");
    frmMain& frame = *frame_;
    frame.selectTemplateNode(2);
    const fs::path file =
        folders::templatesFolder() / (frame.templateNodeText(2).toStdString() + ".tpl");
    ASSERT_TRUE(fs::exists(file));
    const std::string before = test::readFile(file);
    QString shown;
    test::whenModal("vantrel::templateeditors::frmEditColumns", [&](QWidget* d) {
        auto* w = static_cast<templateeditors::frmEditColumns*>(d);
        shown = w->listAvailable->currentItem()->text();
        w->txtWidth->setText("1.25 in");
        w->cmdClose->click();
    });
    frame.menuView()->actionForKey("mnuTemplateCustomizeColumns")->trigger();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_NE(test::readFile(file), before);
    EXPECT_TRUE(backedUp(before));
}

// Both editors open a built-in template alike, without template editing switched on.
TEST_F(TemplateEditorCommands, CustomizePageEditsTheSelectedTemplateAfterABackup) {
    refusesAGroupNode("mnuTemplateCustomizePage");
    frmMain& frame = *frame_;
    frame.selectTemplateNode(2); // a built-in template
    const fs::path file =
        folders::templatesFolder() / (frame.templateNodeText(2).toStdString() + ".tpl");
    const std::string before = test::readFile(file);
    ASSERT_NE(before.find("Template=\"true\""), std::string::npos);
    ASSERT_FALSE(modVantrel::templateEditing);
    test::whenModal("vantrel::templateeditors::frmEditPage", [](QWidget* d) {
        auto* w = static_cast<templateeditors::frmEditPage*>(d);
        w->txtSheetLabel->setText("Page");
        w->cmdOK->click();
    });
    ui::MessageScript script;
    frame.menuView()->actionForKey("mnuTemplateCustomizePage")->trigger();
    EXPECT_TRUE(script.asked().empty());
    xml::Document edited;
    ASSERT_TRUE(edited.load(file).ok());
    EXPECT_EQ(edited.root().firstChild("pagedefaults").firstChild("sheet").attribute("label"),
              "Page");
    EXPECT_EQ(edited.root().attribute("Template"), "true");
    EXPECT_TRUE(backedUp(before));
}

} // namespace
} // namespace vantrel
