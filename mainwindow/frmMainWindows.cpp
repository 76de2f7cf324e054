#include "mainwindow/frmMain.h"

#include "core/clsSplashMessage.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "document/frmDocument.h"
#include "document/modVantrelDocument.h"
#include "mainwindow/DocumentFileOps.h"
#include "mainwindow/WindowMenu.h"

#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QTreeWidget>

#include <algorithm>

namespace vantrel {

// --- document windows ------------------------------------------------------------------------

std::vector<frmDocument*> frmMain::openDocuments() const {
    std::vector<frmDocument*> list;
    for (QMdiSubWindow* window : mdiArea->subWindowList()) {
        if (auto* document = qobject_cast<frmDocument*>(window->widget()))
            list.push_back(document);
    }
    return list;
}

QMdiSubWindow* frmMain::subWindowOf(const frmDocument* document) const {
    for (QMdiSubWindow* window : mdiArea->subWindowList()) {
        if (window->widget() == document)
            return window;
    }
    return nullptr;
}

void frmMain::makeRoomFor(QSize need) {
    if (isMinimized() || isMaximized() || isFullScreen())
        return;
    const QSize room = mdiArea->viewport()->size();
    const QSize grow = (need - room).expandedTo(QSize(0, 0));
    if (grow.width() == 0 && grow.height() == 0)
        return;
    QSize wanted = size() + grow;
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QSize decoration = frameGeometry().size() - size();
    wanted = wanted.boundedTo(free.size() - decoration);
    resize(wanted.expandedTo(size()));
    if (layout())
        layout()->activate();
    // Grown past the screen's right or bottom edge, the frame moves back onto it.
    const QRect outer = frameGeometry();
    const QPoint back(std::max(0, outer.right() - free.right()),
                      std::max(0, outer.bottom() - free.bottom()));
    if (!back.isNull())
        move(std::max(free.left(), outer.left() - back.x()),
             std::max(free.top(), outer.top() - back.y()));
}

void frmMain::LoadNewDoc() {
    general::ErrorSteps steps("Vantrel.frmMain.LoadNewDoc");
    clsSplashMessage splash;
    steps(10, [&] { splash.show("Creating New Log"); });
    frmDocument* document = nullptr;
    steps(20, [&] {
        document = new frmDocument;
        documentWindows.emplace_back(document);
        modVantrel::currentDocument = document;
        modVantrel::documentForm = document;
        connect(document, &QObject::destroyed, this, &frmMain::documentDestroyed);
    });
    if (!document)
        return;
    steps(30, [&] { document->setCaption(fileops::untitledCaption(documentCount())); });
    steps(40, [&] {
        // The window's design size, which shows every control and caption whole.
        const QSize design = document->size();
        QMdiSubWindow* window = mdiArea->addSubWindow(document);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->installEventFilter(this);
        // The sub-window's title bar and borders: what its minimum adds to the document's.
        const QSize need = design + (window->minimumSizeHint() - document->minimumSize());
        // A frame too small for the window grows, as far as the screen allows, rather than
        // open the window cut off at the area's edge.
        makeRoomFor(need);
        // A new window takes most of the document area, or its design size; never less than its
        // content's minimum, so that nothing is cut off inside it (the area scrolls to a window
        // larger than itself, on a screen too small for both).
        QSize room = mdiArea->viewport()->size();
        window->resize(
            need.expandedTo(room * 9 / 10).boundedTo(room).expandedTo(window->minimumSizeHint()));
        document->show();
        // A window larger than the area starts at its top left corner, its title in view.
        if (window->x() < 0 || window->y() < 0)
            window->move(std::max(0, window->x()), std::max(0, window->y()));
        mdiArea->setActiveSubWindow(window);
    });
    steps(50, [&] { document->tag = QStringLiteral("1"); });
    steps(60, [&] { tvtemplates_Click(); });
    steps(70, [&] { document->modified(false); });
    steps(80, [&] { splash.hide(); });
}

void frmMain::subWindowActivated(QMdiSubWindow* window) {
    if (!window)
        return;
    auto* document = qobject_cast<frmDocument*>(window->widget());
    if (!document)
        return;
    // The window makes itself current and has the log list refilled from its file.
    general::trap("Vantrel.frmDocument.Form_Activate", 0, [&] { document->Form_Activate(); });
}

void frmMain::documentDestroyed(QObject* object) {
    // A window that is gone must not stay current: the commands would act on freed memory.
    auto* gone = static_cast<QWidget*>(object);
    if (!modVantrel::currentDocument || modVantrel::documentForm == gone ||
        modVantrel::currentDocument == object) {
        frmDocument* next = nullptr;
        for (frmDocument* document : openDocuments()) {
            if (document != object) {
                next = document;
                break;
            }
        }
        if (QMdiSubWindow* active = mdiArea->activeSubWindow()) {
            if (auto* document = qobject_cast<frmDocument*>(active->widget());
                document && document != object)
                next = document;
        }
        modVantrel::currentDocument = next;
        modVantrel::documentForm = next;
        if (!next)
            tvLogs->clear();
    }
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close) {
        if (auto* window = qobject_cast<QMdiSubWindow*>(watched)) {
            if (auto* document = qobject_cast<frmDocument*>(window->widget())) {
                modVantrel::currentDocument = document;
                modVantrel::documentForm = document;
                bool mayClose = true;
                general::trap("Vantrel.frmDocument.Form_QueryUnload", 0,
                              [&] { mayClose = document->Form_QueryUnload(); });
                if (!mayClose) {
                    event->ignore();
                    return true;
                }
            }
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (tvLogs && watched == tvLogs->viewport())
            tvLogs_MouseUp(mouse->button(), mouse->modifiers(), mouse->position().toPoint());
        else if (tvTemplates && watched == tvTemplates->viewport())
            tvtemplates_MouseUp(mouse->button(), mouse->modifiers(), mouse->position().toPoint());
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::pBuildWindowMenu(MenuModel& menu, const QString& key) {
    std::vector<windowmenu::WindowEntry> windows;
    QMdiSubWindow* active = mdiArea->activeSubWindow();
    if (!active)
        active = mdiArea->currentSubWindow();
    const QList<QMdiSubWindow*> list = mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (int i = 0; i < list.size(); ++i) {
        windowmenu::WindowEntry entry;
        entry.position = i;
        entry.caption = list[i]->windowTitle();
        entry.visible = !list[i]->isHidden();
        entry.frameChild = true;
        entry.active = list[i] == active;
        windows.push_back(entry);
    }
    windowmenu::build(menu, key, windows);
}

void frmMain::mnuWin_Click(int command) {
    using namespace windowmenu;
    const QList<QMdiSubWindow*> list = mdiArea->subWindowList(QMdiArea::CreationOrder);
    switch (command) {
    case Tile:
        mdiArea->tileSubWindows();
        break;
    case Cascade:
        mdiArea->cascadeSubWindows();
        break;
    case MaximiseAll:
        if (QMdiSubWindow* window = mdiArea->currentSubWindow())
            window->showMaximized();
        break;
    case MinimiseAll:
        for (QMdiSubWindow* window : list) {
            if (!window->isHidden())
                window->showMinimized();
        }
        break;
    case Next:
        mdiArea->activateNextSubWindow();
        break;
    case Previous:
        mdiArea->activatePreviousSubWindow();
        break;
    default:
        if (command >= 0 && command < list.size()) {
            mdiArea->setActiveSubWindow(list[command]);
            list[command]->setFocus();
        }
        break;
    }
}

bool frmMain::isMinimized() const {
    return QMainWindow::isMinimized();
}

void frmMain::showDocumentIcon(bool changed) {
    setWindowIcon(changed ? changedIcon_ : programIcon_);
}

} // namespace vantrel
