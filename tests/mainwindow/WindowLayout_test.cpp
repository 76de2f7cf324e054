// The frame and the document window as they stand on a Linux desktop: every caption whole at the
// design sizes, the document area scrolling to a window larger than itself, and arranging the
// windows never changing the frame's size.
#include "document/frmDocument.h"
#include "mainwindow/ProgramFolderEnv.h"
#include "mainwindow/frmMain.h"
#include "platform/ui/InterfaceFont.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// The captions of a window whose text is wider, or taller when it wraps, than its control.
QStringList clippedCaptions(QWidget* root) {
    QStringList clipped;
    auto note = [&](QWidget* w, const QString& text, int need, int have) {
        if (need > have)
            clipped << QStringLiteral("%1 \"%2\": %3 > %4 px")
                           .arg(w->metaObject()->className(), text)
                           .arg(need)
                           .arg(have);
    };
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root) || w->width() == 0)
            continue;
        const QFontMetrics fm = w->fontMetrics();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const QString text = label->text();
            if (text.isEmpty() || Qt::mightBeRichText(text))
                continue;
            const QRect room = label->contentsRect();
            if (label->wordWrap()) {
                for (const QString& word :
                     text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
                    note(w, text, fm.horizontalAdvance(word), room.width());
                const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 100000),
                                                   Qt::TextWordWrap | label->alignment(), text);
                note(w, text, need.height(), room.height());
            } else {
                note(w, text, fm.horizontalAdvance(text), room.width());
                note(w, text, fm.height(), room.height());
            }
        } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
            note(w, box->text(), box->sizeHint().width(), box->width());
        } else if (auto* option = qobject_cast<QRadioButton*>(w)) {
            note(w, option->text(), option->sizeHint().width(), option->width());
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            note(w, button->text(), fm.horizontalAdvance(QString(button->text()).remove('&')) + 6,
                 button->width());
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            if (!group->title().isEmpty())
                note(w, group->title(), fm.horizontalAdvance(group->title()) + 8, group->width());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // A box the program fills (a pick list, a read-only choice) shows its text whole.
            if (!combo->isEditable())
                note(w, combo->currentText(), combo->minimumSizeHint().width(), combo->width());
            else if (combo->lineEdit()->isReadOnly() && !combo->currentText().isEmpty())
                note(w, combo->currentText(), fm.horizontalAdvance(combo->currentText()) + 4,
                     combo->lineEdit()->width());
        }
    }
    return clipped;
}

class WindowLayout : public ::testing::Test {
protected:
    void SetUp() override { test::useOwnProgramFolder(home_); }
    void TearDown() override {
        modVantrel::currentDocument = nullptr;
        modVantrel::documentForm = nullptr;
    }
    test::ScratchDir home_;
};

TEST_F(WindowLayout, EveryCaptionOfTheDocumentWindowShowsWhole) {
    EXPECT_EQ(QApplication::font().family(), ui::interfaceFont().family());
    frmDocument document;
    document.show();
    for (int tab = 0; tab < document.TabStrip1->count(); ++tab) {
        document.TabStrip1->setCurrentIndex(tab);
        const QStringList clipped = clippedCaptions(&document);
        EXPECT_TRUE(clipped.isEmpty()) << "tab " << tab << ":\n"
                                       << clipped.join('\n').toStdString();
        document.grab().save(
            QString::fromStdString((std::filesystem::path(VANTREL_BINARY_DIR) /
                                    ("document_window_tab" + std::to_string(tab) + ".png"))
                                       .string()));
    }
}

TEST_F(WindowLayout, TheFramesCaptionsShowWhole) {
    frmMain frame;
    frame.show();
    const QStringList clipped = clippedCaptions(&frame);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
}

// A frame at its design size is too small for a document window: opening one grows the frame,
// as far as the screen allows, so that the window opens whole, neither cut off at the area's
// edge nor scrolled to. At the frame's design size it opened at its minimum, cut at the right.
TEST_F(WindowLayout, OpeningADocumentGrowsTheFrameUntilTheWindowShowsWhole) {
    frmMain frame;
    frame.show();
    QApplication::processEvents();
    const QSize before = frame.size();
    frame.LoadNewDoc();
    QApplication::processEvents();
    QMdiSubWindow* window = frame.mdiArea->subWindowList().front();
    const QRect area = frame.mdiArea->viewport()->rect();
    EXPECT_TRUE(area.contains(window->geometry()))
        << window->geometry().width() << "x" << window->geometry().height() << " in "
        << area.width() << "x" << area.height();
    EXPECT_FALSE(frame.mdiArea->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(frame.mdiArea->verticalScrollBar()->isVisible());
    EXPECT_GT(frame.height(), before.height());
    const QRect screen = frame.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(frame.frameGeometry()));
    // A second window finds the room already there: the frame stays as it is.
    const QSize grown = frame.size();
    frame.LoadNewDoc();
    QApplication::processEvents();
    EXPECT_EQ(frame.size(), grown);
}

// A document window larger than the area is scrolled to, and tiling or cascading three windows
// leaves the frame as it was.
TEST_F(WindowLayout, TheDocumentAreaScrollsAndArrangingKeepsTheFrameSize) {
    frmMain frame;
    frame.show();
    frame.LoadNewDoc();
    QApplication::processEvents();
    // Made as small as it goes, the frame's area is smaller than the window.
    frame.resize(frame.minimumSize());
    QApplication::processEvents();
    QMdiSubWindow* window = frame.mdiArea->subWindowList().front();
    QApplication::processEvents();
    ASSERT_GT(window->width(), frame.mdiArea->viewport()->width());
    ASSERT_GT(window->height(), frame.mdiArea->viewport()->height());
    EXPECT_TRUE(frame.mdiArea->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(frame.mdiArea->verticalScrollBar()->isVisible());

    frame.LoadNewDoc();
    frame.LoadNewDoc();
    const QSize before = frame.size();
    frame.mdiArea->tileSubWindows();
    QApplication::processEvents();
    EXPECT_EQ(frame.size(), before);
    frame.mdiArea->cascadeSubWindows();
    QApplication::processEvents();
    EXPECT_EQ(frame.size(), before);
    EXPECT_LE(frame.minimumSizeHint().height(), before.height());
}

} // namespace
} // namespace vantrel
