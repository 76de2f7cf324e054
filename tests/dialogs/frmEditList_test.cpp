// The choice-list editor: what it returns for the user's additions, deletions, drags and picks,
// and how a type box takes its answer.
#include "dialogs/frmEditList.h"

#include "core/modErrorHandler.h"
#include "document/ChoiceList.h"
#include "document/DocumentDialogs.h"
#include "support/ModalSteps.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using test::pressKey;
using test::whenModal;
using Items = std::vector<QString>;

frmEditList* editor(QWidget* w) {
    return static_cast<frmEditList*>(w);
}

// A click on the item at a row, as the user highlights it.
void clickRow(frmEditList* e, int row) {
    QListWidget* list = e->DragList;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

void type(frmEditList* e, const QString& text) {
    e->txtItem->clear();
    QTest::keyClicks(e->txtItem, text);
}

// Runs the editor on the items with the user's steps and returns its answer.
Items edited(const Items& items, std::function<void(frmEditList*)> steps) {
    whenModal("vantrel::frmEditList", [steps](QWidget* w) { steps(editor(w)); });
    return frmEditList::returnitems(items);
}

class EditList : public ::testing::Test {
protected:
    void SetUp() override { modErrorHandler::suppressErrors = true; }
};

TEST_F(EditList, ItemsAreTrimmedBlankOnesLeftOutAndOkAtOnceChoosesTheFirst) {
    EXPECT_EQ(edited({"  soil bit ", "", "   ", "rock bit"},
                     [](frmEditList* e) { pressKey(e, Qt::Key_Return); }),
              (Items{"soil bit", "rock bit", "0"}));
    // An empty list: nothing to choose, the position is the item count.
    EXPECT_EQ(edited({""}, [](frmEditList* e) { pressKey(e, Qt::Key_Return); }), (Items{"0"}));
}

TEST_F(EditList, TypedEntriesChooseTheLastEqualItemOrAreAppended) {
    const Items items = {"MSL", "MLLW", "MSL"};
    auto typedThenOk = [&](const QString& text) {
        return edited(items, [text](frmEditList* e) {
            type(e, text);
            pressKey(e, Qt::Key_Return);
        });
    };
    EXPECT_EQ(typedThenOk(" MSL "), (Items{"MSL", "MLLW", "MSL", "2"}));
    EXPECT_EQ(typedThenOk("msl"), (Items{"MSL", "MLLW", "MSL", "msl", "3"}));
    EXPECT_EQ(typedThenOk("NGVD"), (Items{"MSL", "MLLW", "MSL", "NGVD", "3"}));
    // "Add Another" twice with one text gives two equal items; the last added is chosen.
    EXPECT_EQ(edited(items,
                     [](frmEditList* e) {
                         for (int i = 0; i < 2; ++i) {
                             type(e, "NAVD");
                             QTest::mouseClick(e->cmdAdd, Qt::LeftButton);
                         }
                         EXPECT_EQ(e->txtItem->text(), "");
                         pressKey(e, Qt::Key_Return);
                     }),
              (Items{"MSL", "MLLW", "MSL", "NAVD", "NAVD", "4"}));
}

TEST_F(EditList, DeletingAndDraggingFollowThePickedItem) {
    const Items items = {"a", "b", "c"};
    // The last item highlighted, deleted, the entry emptied: nothing is chosen.
    EXPECT_EQ(edited(items,
                     [](frmEditList* e) {
                         clickRow(e, 2);
                         EXPECT_EQ(e->txtItem->text(), "c");
                         QTest::mouseClick(e->Command1, Qt::LeftButton);
                         e->txtItem->clear();
                         pressKey(e, Qt::Key_Return);
                     }),
              (Items{"a", "b", "2"}));
    // A middle item deleted: still nothing chosen, not the item that took its place.
    EXPECT_EQ(edited(items,
                     [](frmEditList* e) {
                         clickRow(e, 1);
                         QTest::mouseClick(e->Command1, Qt::LeftButton);
                         e->txtItem->clear();
                         pressKey(e, Qt::Key_Return);
                     }),
              (Items{"a", "c", "2"}));
    // Deleted with the entry left as it was: the item comes back at the end, chosen.
    EXPECT_EQ(edited(items,
                     [](frmEditList* e) {
                         clickRow(e, 0);
                         QTest::mouseClick(e->Command1, Qt::LeftButton);
                         pressKey(e, Qt::Key_Return);
                     }),
              (Items{"b", "c", "a", "2"}));
    // Dragged: the items come back in their new order, and the pick moves with its item.
    EXPECT_EQ(edited(items,
                     [](frmEditList* e) {
                         clickRow(e, 0);
                         e->txtItem->clear();
                         QAbstractItemModel* model = e->DragList->model();
                         ASSERT_TRUE(model->moveRow({}, 0, {}, 3)); // "a" below "c"
                         pressKey(e, Qt::Key_Return);
                     }),
              (Items{"b", "c", "a", "2"}));
    // Closed by the window system: no answer.
    EXPECT_EQ(edited(items,
                     [](frmEditList* e) {
                         type(e, "d");
                         e->close();
                     }),
              Items{});
}

TEST_F(EditList, ATypeBoxTakesTheAnswer) {
    DocumentDialogs saved = documentDialogs();
    documentDialogs().returnitems = &frmEditList::returnitems;
    QComboBox box;
    box.setEditable(true);
    for (const char* item : {"a", "b", "c"})
        box.addItem(item);
    box.addItem(choiceList::addEditList);
    auto choose = [&](std::function<void(frmEditList*)> steps) {
        box.setCurrentIndex(box.count() - 1);
        whenModal("vantrel::frmEditList", [steps](QWidget* w) { steps(editor(w)); });
        EXPECT_TRUE(choiceList::edit(&box, "before"));
    };
    auto listed = [&] {
        Items items;
        for (int i = 0; i < box.count(); ++i)
            items.push_back(box.itemText(i));
        return items;
    };
    choose([](frmEditList* e) {
        clickRow(e, 2);
        QTest::mouseClick(e->Command1, Qt::LeftButton);
        e->txtItem->clear();
        pressKey(e, Qt::Key_Return);
    });
    EXPECT_EQ(listed(), (Items{"a", "b", "Add/Edit List"}));
    EXPECT_EQ(box.currentText(), "");

    choose([](frmEditList* e) {
        e->DragList->model()->moveRow({}, 1, {}, 0);
        type(e, "a");
        pressKey(e, Qt::Key_Return);
    });
    EXPECT_EQ(listed(), (Items{"b", "a", "Add/Edit List"}));
    EXPECT_EQ(box.currentText(), "a");

    choose([](frmEditList* e) { e->close(); });
    EXPECT_EQ(listed(), (Items{"b", "a", "Add/Edit List"}));
    EXPECT_EQ(box.currentText(), "before");

    choose([](frmEditList* e) {
        for (int i = 0; i < 2; ++i) {
            clickRow(e, 0);
            QTest::mouseClick(e->Command1, Qt::LeftButton);
        }
        e->txtItem->clear();
        pressKey(e, Qt::Key_Return);
    });
    EXPECT_EQ(listed(), (Items{"Add/Edit List"}));
    EXPECT_EQ(box.currentText(), "");
    EXPECT_EQ(choiceList::listOf(&box), std::vector<std::string>{""});
    EXPECT_FALSE(choiceList::edit(&box, "x")) << "an ordinary text opens nothing";
    documentDialogs() = saved;
}

TEST_F(EditList, AChoiceQueuedWhileTheEditorIsOpenOpensNoSecondOne) {
    DocumentDialogs saved = documentDialogs();
    QComboBox box;
    box.setEditable(true);
    box.addItem(choiceList::addEditList);
    box.setCurrentIndex(0);
    int opened = 0;
    documentDialogs().returnitems = [&](const std::vector<QString>&) {
        ++opened;
        EXPECT_FALSE(choiceList::edit(&box, "")); // the box still shows "Add/Edit List"
        return Items{"x", "0"};
    };
    EXPECT_TRUE(choiceList::edit(&box, ""));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(box.currentText(), "x");
    box.setCurrentIndex(1);
    EXPECT_TRUE(choiceList::edit(&box, "")) << "and the next choice opens it again";
    EXPECT_EQ(opened, 2);
    documentDialogs() = saved;
}

} // namespace
} // namespace vantrel
