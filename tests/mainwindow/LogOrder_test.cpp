// The log order of a document file: drags in the "Log Order" dialog, reached through the Log
// Utilities menu of a frame with the file open, rewrite the file after each drag.
#include "mainwindow/LogOrder.h"

#include "FrameTestEnv.h"
#include "ProgramFolderEnv.h"
#include "core/modVantrel.h"
#include "document/frmDocument.h"
#include "mainwindow/MenuView.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmOrderLogs.h"
#include "platform/ui/Messages.h"
#include "platform/xml/XmlDocument.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// The root's children: each Dataset by its label, the others by their tag ("1 2 Fence 3 4").
std::string childrenOf(const fs::path& path) {
    xml::Document document;
    EXPECT_TRUE(document.load(path).ok());
    std::string out;
    for (xml::Element c = document.root().child(0); c; c = c.nextSibling())
        out += (out.empty() ? "" : " ") + (c.tag() == "Dataset" ? c.attribute("Label") : c.tag());
    return out;
}

// B.vtl grown to four logs with the labels given, a Fence between the second and the third.
void writeFourLogs(const fs::path& path, const std::vector<std::string>& labels) {
    xml::Document document;
    ASSERT_TRUE(document.load(test::fixture("B.vtl")).ok());
    xml::Element root = document.root();
    root.appendCopy(root.child("Dataset", 0));
    for (int i = 0; i < 4; ++i)
        root.child("Dataset", i).setAttribute("Label", labels[static_cast<size_t>(i)]);
    root.insertChildBefore("Fence", root.child("Dataset", 2)).setAttribute("Scale", "1");
    ASSERT_TRUE(document.save(path));
}

TEST(LogOrder, MovesADatasetAndLeavesTheOtherChildrenInPlace) {
    test::ScratchDir dir;
    const fs::path file = dir / "four.vtl";
    writeFourLogs(file, {"1", "2", "3", "4"});
    ASSERT_EQ(childrenOf(file), "1 2 Fence 3 4");
    struct Case {
        int from, to;
        const char* after;
    };
    for (const Case& c :
         {Case{2, 0, "3 1 Fence 2 4"}, Case{0, 3, "1 2 Fence 4 3"}, Case{1, 1, "1 2 Fence 4 3"}}) {
        EXPECT_TRUE(
            logorder::moveDatasetInFile(QString::fromStdString(file.string()), c.from, c.to));
        EXPECT_EQ(childrenOf(file), c.after) << c.from << "->" << c.to;
    }
    const std::string before = test::readFile(file);
    EXPECT_FALSE(logorder::moveDatasetInFile(QString::fromStdString(file.string()), 0, 4));
    EXPECT_EQ(test::readFile(file), before);

    std::vector<int> order{0, 1, 2, 3};
    logorder::moveInOrder(order, 2, 0);
    EXPECT_EQ(order, (std::vector<int>{2, 0, 1, 3}));
}

class LogOrderWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::useOwnProgramFolder(home_);
        frame_ = std::make_unique<frmMain>();
        frame_->show();
    }
    void TearDown() override { test::closeFrameQuietly(frame_); }
    void open(int shown) {
        modVantrel::commandLine = file_.string();
        frame_->openFile();
        ASSERT_TRUE(modVantrel::currentDocument);
        frame_->tvLogs->setCurrentItem(frame_->tvLogs->topLevelItem(shown - 1));
        frame_->tvLogs_MouseUp(Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        ASSERT_EQ(modVantrel::currentDocument->tag, QString::number(shown));
    }
    // Opens "Set Log Order" and runs `act` on the dialog; Set Order closes it.
    void setLogOrder(const std::function<void(frmOrderLogs&)>& act) {
        bool acted = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<frmOrderLogs*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            acted = true;
            act(*dialog);
            dialog->Command1->click();
        });
        frame_->menuView()->actionForKey("mnuLogSetOrder")->trigger();
        EXPECT_TRUE(acted);
    }
    // A drop in the list, as the list reports it: the row taken out and put back elsewhere.
    static void drag(frmOrderLogs& dialog, int from, int to) {
        dialog.ccrpDL->model()->moveRow(QModelIndex(), from, QModelIndex(),
                                        to > from ? to + 1 : to);
    }
    QStringList listed() const {
        QStringList labels;
        for (int i = 0; i < frame_->tvLogs->topLevelItemCount(); ++i)
            labels << frame_->tvLogs->topLevelItem(i)->text(0);
        return labels;
    }

    test::ScratchDir home_;
    fs::path file_ = home_ / "four.vtl";
    std::unique_ptr<frmMain> frame_;
};

TEST_F(LogOrderWindowTest, EachDragRewritesTheFileAndTheShownLogIsFollowed) {
    writeFourLogs(file_, {"1", "2", "3", "4"});
    open(2);
    std::vector<std::string> afterDrags;
    setLogOrder([&](frmOrderLogs& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Log Order");
        EXPECT_EQ(dialog.ccrpDL->count(), 4);
        drag(dialog, 2, 0);
        afterDrags.push_back(childrenOf(file_));
        EXPECT_EQ(dialog.ccrpDL->item(0)->text(), "3");
        drag(dialog, 0, 3);
        afterDrags.push_back(childrenOf(file_));
    });
    // 3→1 gives 3,1,2,4; then the first of those to the end gives 1,2,4,3.
    EXPECT_EQ(afterDrags, (std::vector<std::string>{"3 1 Fence 2 4", "1 2 Fence 4 3"}));
    EXPECT_EQ(listed(), (QStringList{"1", "2", "4", "3"}));
    EXPECT_EQ(modVantrel::currentDocument->tag, "2");
    EXPECT_EQ(frame_->tvLogs->currentItem()->text(0), "2");

    // On the file as it was: 1→4 alone gives 2,3,4,1.
    writeFourLogs(file_, {"1", "2", "3", "4"});
    setLogOrder([&](frmOrderLogs& dialog) {
        drag(dialog, 0, 3);
        afterDrags.push_back(childrenOf(file_));
    });
    EXPECT_EQ(afterDrags.back(), "2 3 Fence 4 1");
}

TEST_F(LogOrderWindowTest, DuplicateLabelsStillSelectTheShownLog) {
    writeFourLogs(file_, {"X", "Y", "X", "Z"});
    open(3); // the second "X"
    setLogOrder([&](frmOrderLogs& dialog) { drag(dialog, 2, 0); });
    EXPECT_EQ(modVantrel::currentDocument->tag, "1");
    EXPECT_EQ(frame_->tvLogs->indexOfTopLevelItem(frame_->tvLogs->currentItem()), 0);
}

// A read-only file keeps its order: the drop is refused in Save's words, and the list goes
// back to the order the file holds.
TEST_F(LogOrderWindowTest, AReadOnlyFileKeepsItsOrder) {
    writeFourLogs(file_, {"1", "2", "3", "4"});
    open(1);
    ::chmod(file_.c_str(), 0444);
    const std::string before = test::readFile(file_);
    ui::MessageScript script;
    script.press("OK");
    setLogOrder([&](frmOrderLogs& dialog) {
        drag(dialog, 2, 0);
        EXPECT_EQ(dialog.ccrpDL->item(0)->text(), "1");
    });
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.last().text,
              "The new order could not be saved: " + file_.string() + " is read-only");
    EXPECT_EQ(test::readFile(file_), before);
    EXPECT_EQ(listed(), (QStringList{"1", "2", "3", "4"}));
    ::chmod(file_.c_str(), 0644);
}

TEST_F(LogOrderWindowTest, UnsavedEditsCancelAndANeverSavedWindow) {
    writeFourLogs(file_, {"1", "2", "3", "4"});
    open(1);
    modVantrel::currentDocument->modified(true);
    const std::string before = test::readFile(file_);
    {
        ui::MessageScript script;
        script.press("Cancel");
        frame_->menuView()->actionForKey("mnuLogSetOrder")->trigger();
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_EQ(script.last().text,
                  "Save changed data (" + file_.string() + ")?  Unsaved data may be lost.");
    }
    EXPECT_EQ(test::readFile(file_), before);
    EXPECT_TRUE(modVantrel::currentDocument->unsavedChanges);

    frame_->LoadNewDoc();
    ui::MessageScript script;
    script.press("OK");
    frame_->menuView()->actionForKey("mnuLogSetOrder")->trigger();
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.last().text, "File not found");
}

} // namespace
} // namespace vantrel
