// The template menu's editors as the main window opens them: on the selected template's file,
// never on a group node, and with the library's backup before the first change.
#include "ProgramFolderEnv.h"
#include "core/Folders.h"
#include "core/modErrorHandler.h"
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

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

TEST(TemplateEditorCommands, CustomizeColumnsEditsTheSelectedTemplateAfterABackup) {
    test::ScratchDir home;
    test::useOwnProgramFolder(home);
    modErrorHandler::suppressErrors = true;
    const DocumentDialogs saved = documentDialogs();
    installDialogs();
    frmMain frame;
    frame.selectTemplateNode(0); // "Built-In", a group
    {
        ui::MessageScript script;
        script.answer(ui::MessageAnswer::Ok);
        frame.menuView()->actionForKey("mnuTemplateCustomizeColumns")->trigger();
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_EQ(script.last().text, "Please select a page template in the template tree.");
    }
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
    // The file as it was stands in the day's backup folder.
    bool backedUp = false;
    for (const auto& entry : fs::recursive_directory_iterator(folders::templatesFolder()))
        if (entry.path().parent_path().filename().string().starts_with("backup") &&
            test::readFile(entry.path()) == before)
            backedUp = true;
    EXPECT_TRUE(backedUp);
    templateeditors::templateBackup() = nullptr;
    documentDialogs() = saved;
}

} // namespace
} // namespace vantrel
