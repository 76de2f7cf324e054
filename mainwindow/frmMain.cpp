#include "mainwindow/frmMain.h"

#include "core/Folders.h"
#include "core/FormUtils.h"
#include "core/TemplatePaths.h"
#include "core/Twips.h"
#include "core/Vb.h"
#include "core/clsSplashMessage.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "document/frmDocument.h"
#include "document/modVantrelDocument.h"
#include "fence/frmFence.h"
#include "mainwindow/DocumentFileOps.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/LogListCommands.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MenuView.h"
#include "mainwindow/PrintCommands.h"
#include "mainwindow/RecentFileMenu.h"
#include "mainwindow/TemplateCommands.h"
#include "mainwindow/TemplateLibrary.h"
#include "mainwindow/WindowMenu.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmOrderLogs.h"
#include "mainwindow/frmUPDATE.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Shell.h"
#include "platform/xml/XmlDocument.h"
#include "printing/ShellErrors.h"
#include "symbols/hatchManager.h"
#include "templateeditors/frmEditColumns.h"
#include "templateeditors/frmEditPage.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <functional>

namespace vantrel {

namespace {

// Sizes in twips.
constexpr int minFrameWidth = 10500;
constexpr int minFrameHeight = 7000; // the left pane keeps a frame in its normal state this high
constexpr int paneStartWidth = 2400; // also the narrowest the pane gets
constexpr int rightOfSplitter = 8000;
constexpr int splitterStart = 2550;
constexpr int hSplitterThickness = 75;
constexpr int vSplitterThickness = 45;
constexpr int statusPanelMin = 1440;
constexpr int stripImage = 22; // the square images of the toolbar strip, in pixels

int px(int twips) {
    return twips::toPixels(twips);
}

// The template tree: a template reached by the keys is chosen as one clicked is, since
// printing and the other users of the tree take whatever node is selected.
class TemplateTree : public QTreeWidget {
public:
    std::function<void()> chosen;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QTreeWidgetItem* before = currentItem();
        QTreeWidget::keyPressEvent(event);
        if (currentItem() != before && chosen)
            chosen();
    }
};

struct Button {
    const char* caption;
    const char* tooltip;
    int image; // -1: a separator
};

// The strip's key colour, magenta, shows the toolbar through.
QIcon stripIcon(const QImage& strip, int image) {
    if (image < 0 || strip.isNull() || (image + 1) * stripImage > strip.width())
        return {};
    QPixmap pixmap = QPixmap::fromImage(strip.copy(image * stripImage, 0, stripImage, stripImage));
    pixmap.setMask(pixmap.createMaskFromColor(QColor(255, 0, 255)));
    return QIcon(pixmap);
}

// The toolbar strip. A program folder seeded by an earlier version may lack the strip: then the
// shipped one serves.
QImage toolbarStrip() {
    QImage strip;
    general::trap("Vantrel.frmMain.MDIForm_Load", 11, [&] {
        const std::filesystem::path name = "new_icons22t.bmp";
        for (const auto& file :
             {folders::resourcesFolder() / name, folders::shippedFolder() / "resources" / name}) {
            if (strip.load(QString::fromStdString(file.string())))
                return;
        }
        throw std::runtime_error("The toolbar images " + name.string() + " could not be read.");
    });
    return strip;
}

// The picture of a changed document: the program's own with a red mark.
QIcon changedIcon(const QIcon& program) {
    QPixmap mark = program.pixmap(stripImage, stripImage);
    if (!mark.isNull()) {
        QPainter painter(&mark);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 30, 30));
        painter.drawEllipse(QRectF(stripImage - 9, stripImage - 9, 8, 8));
    }
    return QIcon(mark);
}

// A fixed toolbar of the frame whose buttons take their pictures from the strip.
QToolBar* toolbar(frmMain* frame, const char* name, const QImage& strip,
                  std::initializer_list<Button> buttons) {
    auto* bar = new QToolBar(frame);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setIconSize(QSize(stripImage, stripImage));
    bar->setMovable(false);
    bar->setFloatable(false);
    for (const Button& b : buttons) {
        if (b.image < 0) {
            bar->addSeparator();
            continue;
        }
        QString caption = QString::fromLatin1(b.caption);
        QAction* action = bar->addAction(stripIcon(strip, b.image), caption);
        action->setObjectName(caption);
        action->setToolTip(QString::fromLatin1(b.tooltip));
        QObject::connect(action, &QAction::triggered, frame,
                         [frame, caption] { frame->toolbarButton_Click(caption); });
    }
    return bar;
}

QTreeWidget* paneTree(const char* name, QTreeWidget* tree) {
    tree->setObjectName(QString::fromLatin1(name));
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    return tree;
}

} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromLatin1(modVantrel::appTitle));
    programIcon_ = windowIcon();

    mdiArea = new QMdiArea;
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(palette().brush(QPalette::Dark));
    // A document window larger than the area is scrolled to. Without scroll bars the area would
    // ask for the size of its largest window, and arranging the windows would grow the frame.
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &frmMain::subWindowActivated);

    MDIForm_Load();
    installMainWindowLink(this);

    // The frame's design size; the minimum below wins where it is larger.
    setMinimumSize(px(minFrameWidth), px(minFrameHeight));
    int bars = (picHolder ? picHolder->sizeHint().height() : 0) +
               (sbStatusBar ? sbStatusBar->sizeHint().height() : 0);
    QSize design(px(9630), px(6390) + bars);
    // Never larger than the screen's free area, whatever the design size says.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        design = design.boundedTo(screen->availableGeometry().size() -
                                  (frameGeometry().size() - size()));
    resize(design.expandedTo(minimumSize()));
}

frmMain::~frmMain() {
    // The document windows go with the frame's children, after this part of the frame is gone:
    // their signals must not reach it any more.
    mdiArea->disconnect(this);
    for (const QPointer<frmDocument>& document : documentWindows) {
        if (document)
            document->disconnect(this);
    }
    if (&mainWindowLink() == this)
        installMainWindowLink(nullptr);
    if (modVantrel::mainWindow == this)
        modVantrel::mainWindow = nullptr;
}

// --- load ------------------------------------------------------------------------------------

void frmMain::MDIForm_Load() {
    general::ErrorSteps steps("Vantrel.frmMain.MDIForm_Load");
    steps(10, [&] { buildToolbars(); });
    steps(20, [&] {
        menus::buildGridMenu(m_gridMenu);
        menus::buildMainMenu(m_cMenu);
    });
    steps(30, [&] {
        picHolder = new QWidget;
        picHolder->setObjectName(QStringLiteral("picHolder"));
        auto* rows = new QVBoxLayout(picHolder);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        tbrMenu = new QMenuBar(picHolder);
        tbrMenu->setObjectName(QStringLiteral("tbrMenu"));
        tbrMenu->setNativeMenuBar(false);
        menuView_ = new MenuView(m_cMenu, this);
        menuView_->attach(tbrMenu);
        connect(menuView_, &MenuView::clicked, this, &frmMain::m_cMenu_Click);
        connect(menuView_, &MenuView::aboutToOpen, this, &frmMain::m_cMenu_InitPopupMenu);
        rows->addWidget(tbrMenu);
        cReBar1 = new QWidget(picHolder);
        cReBar1->setObjectName(QStringLiteral("cReBar1"));
        auto* band = new QHBoxLayout(cReBar1);
        band->setContentsMargins(0, 0, 0, 0);
        band->setSpacing(0);
        for (QToolBar* bar : {ctbFile, ctbEdit, ctbPrint, ctbHelp})
            band->addWidget(bar);
        band->addStretch(1);
        rows->addWidget(cReBar1);
        setMenuWidget(picHolder);
    });
    steps(40, [&] { buildLeftPane(); });
    steps(50, [&] { buildStatusBar(); });
    steps(60, [&] { selectingLog = false; });
    steps(70, [&] { TemplateLibrary::filltemplates(tvTemplates); });
    steps(80, [&] {
        RecentFileMenu recent(m_cMenu);
        FormUtils::fillMRU(recent, 4);
    });
    steps(90, [&] {
        lbltemplate2->setText(QStringLiteral("Select the template you want to use for input and "
                                             "output. You can change this at any time.\r\n"
                                             "Right click to customize templates."));
    });
}

void frmMain::buildToolbars() {
    const QImage strip = toolbarStrip();
    // The frame's pictures: the program's own, else the new-log image; a changed document
    // shows it with a red mark.
    if (programIcon_.isNull())
        programIcon_ = stripIcon(strip, 0);
    changedIcon_ = changedIcon(programIcon_);
    setWindowIcon(programIcon_);
    ctbFile = toolbar(
        this, "ctbFile", strip,
        {{"New", "New", 0}, {"Open", "Open", 1}, {"Save", "Save", 2}, {"Save As", "Save As", 3}});
    ctbEdit = toolbar(this, "ctbEdit", strip,
                      {{"Cut", "Cut", 4},
                       {"Copy", "Copy", 5},
                       {"Paste", "Paste", 6},
                       {"", "", -1},
                       {"Spell Check", "Spell Check", 10}});
    ctbPrint = toolbar(this, "ctbPrint", strip,
                       {{"Print", "Print Log", 7},
                        {"Preview", "Preview Log", 8},
                        {"Save PDF", "Save PDF", 9},
                        {"Print Fence", "Print Fence", 12}});
    ctbHelp = toolbar(this, "ctbHelp", strip, {{"Help", "Help", 11}});
}

// The left pane: the log list above the template tree, the pane left of the document area.
void frmMain::buildLeftPane() {
    QWidget* logs = buildLogList();
    QWidget* templates = buildTemplateList();
    placeSplitters(logs, templates);
    connectPaneTrees();
}

QWidget* frmMain::buildLogList() {
    QFont heading = font();
    heading.setBold(true);
    auto* logs = new QWidget;
    auto* logsLayout = new QVBoxLayout(logs);
    logsLayout->setContentsMargins(px(30), 0, 0, 0);
    logsLayout->setSpacing(px(10));
    Label1 = new QLabel(QStringLiteral("Logs in File"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(heading);
    Label1->setFixedHeight(px(255));
    tvLogs = paneTree("tvLogs", new QTreeWidget);
    tvLogs->setRootIsDecorated(false);
    logsLayout->addWidget(Label1);
    logsLayout->addWidget(tvLogs, 1);
    return logs;
}

QWidget* frmMain::buildTemplateList() {
    QFont heading = font();
    heading.setBold(true);
    auto* templates = new QWidget;
    auto* templatesLayout = new QVBoxLayout(templates);
    templatesLayout->setContentsMargins(px(30), px(25), 0, px(5));
    templatesLayout->setSpacing(px(10));
    lblTemplate = new QLabel(QStringLiteral("Input/Output Templates"));
    lblTemplate->setObjectName(QStringLiteral("lblTemplate"));
    lblTemplate->setFont(heading);
    lblTemplate->setFixedHeight(px(255));
    lbltemplate2 = new QLabel;
    lbltemplate2->setObjectName(QStringLiteral("lbltemplate2"));
    lbltemplate2->setWordWrap(true);
    QFont small = font();
    small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.8));
    lbltemplate2->setFont(small);
    lbltemplate2->setMinimumHeight(px(615));
    lbltemplate2->setContentsMargins(px(45), 0, 0, 0);
    tvTemplates = paneTree("tvTemplates", new TemplateTree);
    templatesLayout->addWidget(lblTemplate);
    templatesLayout->addWidget(lbltemplate2);
    templatesLayout->addWidget(tvTemplates, 1);
    return templates;
}

void frmMain::placeSplitters(QWidget* logs, QWidget* templates) {
    // The splitter between the log list and the templates: neither part can be dragged away,
    // so no part of the pane ever gets a negative height.
    imgsplitter = new QSplitter(Qt::Vertical);
    imgsplitter->setObjectName(QStringLiteral("imgsplitter"));
    imgsplitter->setHandleWidth(px(hSplitterThickness));
    imgsplitter->setChildrenCollapsible(false);
    imgsplitter->setOpaqueResize(false); // a bar follows the mouse; the parts move on release
    imgsplitter->addWidget(logs);
    imgsplitter->addWidget(templates);
    logs->setMinimumHeight(Label1->height() + px(10) + tvLogs->header()->sizeHint().height());
    templates->setMinimumHeight(px(25 + 255 + 10 + 615 + 10 + 5) + px(300));

    Picture1 = new QWidget;
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* paneLayout = new QVBoxLayout(Picture1);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->addWidget(imgsplitter);
    Picture1->setMinimumWidth(px(paneStartWidth));
    // The splitter bar lies inside the pane's width, so what stays right of it is the pane's
    // limit less the bar; Qt's handle stands beside the pane and takes its own width as well.
    mdiArea->setMinimumWidth(px(rightOfSplitter - 2 * vSplitterThickness));

    // The pane's width: never narrower than its starting width, and the document area keeps
    // its minimum to the right of the splitter.
    imgSplitterV = new QSplitter(Qt::Horizontal);
    imgSplitterV->setObjectName(QStringLiteral("imgSplitterV"));
    imgSplitterV->setHandleWidth(px(vSplitterThickness));
    imgSplitterV->setChildrenCollapsible(false);
    imgSplitterV->addWidget(Picture1);
    imgSplitterV->addWidget(mdiArea);
    imgSplitterV->setStretchFactor(0, 0);
    imgSplitterV->setStretchFactor(1, 1);
    imgSplitterV->setSizes({px(paneStartWidth), px(9630 - paneStartWidth)});
    imgsplitter->setSizes({px(splitterStart), px(6390 - splitterStart)});
    setCentralWidget(imgSplitterV);
}

void frmMain::connectPaneTrees() {
    tvLogs->viewport()->installEventFilter(this);
    tvTemplates->viewport()->installEventFilter(this);
    const auto chooseTemplate = [this] {
        // The user's choice replaces the name of a template that is not installed.
        if (modVantrel::currentDocument)
            modVantrel::currentDocument->missingTemplate.clear();
        tvtemplates_Click();
    };
    connect(tvTemplates, &QTreeWidget::itemClicked, this, chooseTemplate);
    static_cast<TemplateTree*>(tvTemplates)->chosen = chooseTemplate;
}

void frmMain::buildStatusBar() {
    sbStatusBar = new QStatusBar;
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setSizeGripEnabled(true);
    auto* status = new QLabel(QStringLiteral("Status"));
    statusDate_ = new QLabel;
    statusDate_->setObjectName(QStringLiteral("statusDate"));
    statusTime_ = new QLabel;
    statusTime_->setObjectName(QStringLiteral("statusTime"));
    for (QLabel* panel : {status, statusDate_, statusTime_})
        panel->setMinimumWidth(px(statusPanelMin));
    sbStatusBar->addWidget(status, 1);
    sbStatusBar->addPermanentWidget(statusDate_);
    sbStatusBar->addPermanentWidget(statusTime_);
    setStatusBar(sbStatusBar);
    auto tick = [this] {
        QDateTime now = QDateTime::currentDateTime();
        statusDate_->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
        statusTime_->setText(QLocale().toString(now.time(), QLocale::ShortFormat));
    };
    tick();
    clock_ = new QTimer(this);
    clock_->setObjectName(QStringLiteral("clock"));
    connect(clock_, &QTimer::timeout, this, tick);
    clock_->start(1000);
}

// --- closing ---------------------------------------------------------------------------------

void frmMain::MDIForm_QueryUnload() {
    general::ErrorSteps steps("Vantrel.frmMain.MDIForm_QueryUnload");
    steps(20, [&] {
        RecentFileMenu recent(m_cMenu);
        FormUtils::saveMRU(recent, 4);
    });
    steps(30, [&] {
        QSettings registry(QStringLiteral("Pellov Software"), QStringLiteral("Vantrel3"));
        registry.setValue(QStringLiteral("Last_Path"),
                          QString::fromStdString(modVantrel::lastPath));
        registry.sync();
    });
    // The print commands never change the system's default printer; the printer they chose
    // for this run goes back to following it.
    steps(40, [&] { ui::shell::resetCurrentPrinter(); });
}

void frmMain::closeEvent(QCloseEvent* event) {
    MDIForm_QueryUnload();
    // Each document window may ask about unsaved changes; one that is kept open keeps the frame.
    for (QMdiSubWindow* window : mdiArea->subWindowList()) {
        if (!window->close()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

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

// --- opening a file --------------------------------------------------------------------------

void frmMain::openFile() {
    FileCommands(*this).openFile();
}

void frmMain::mnuMRU(const QString& path) {
    FileCommands(*this).mnuMRU(path);
}

// --- log list --------------------------------------------------------------------------------

void frmMain::fillrecords(const QString& path) {
    general::ErrorSteps steps("Vantrel.frmMain.fillrecords");
    int tag = 0;
    steps(10, [&] {
        if (modVantrel::currentDocument)
            tag = static_cast<int>(vb::val(modVantrel::currentDocument->tag.toStdString()));
    });
    steps(20, [&] { tvLogs->clear(); });
    // A never-saved window's "Document n" names no file, even when the working folder has one.
    if (path.isEmpty() || fileops::isUntitled(path) || !QFileInfo(path).isFile())
        return;
    xml::Document document;
    steps(40, [&] { document.load(std::filesystem::path(path.toStdString())); });
    int count = 0;
    steps(50, [&] { count = document.root().childCount("Dataset"); });
    QString label;
    for (int i = 0; i < count; ++i) {
        steps(60, [&] {
            label = QString::fromStdString(document.root().child("Dataset", i).attribute("Label"));
            new QTreeWidgetItem(tvLogs, {label});
        });
    }
    steps(70, [&] {
        if (tvLogs->topLevelItemCount() < count)
            new QTreeWidgetItem(tvLogs, {label});
    });
    steps(80, [&] {
        // A tag below 1 (an empty tag) names no node.
        if (tag >= 1 && tvLogs->topLevelItemCount() >= tag)
            tvLogs->setCurrentItem(tvLogs->topLevelItem(tag - 1));
        else
            tvLogs->setCurrentItem(nullptr);
    });
}

void frmMain::clearLogs() {
    tvLogs->clear();
}

int frmMain::logNodeCount() const {
    return tvLogs->topLevelItemCount();
}

void frmMain::selectLogNode(int position) {
    if (position >= 0 && position < tvLogs->topLevelItemCount())
        tvLogs->setCurrentItem(tvLogs->topLevelItem(position));
}

void frmMain::tvLogs_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
    general::ErrorSteps steps("Vantrel.frmMain.tvLogs_MouseUp");
    frmDocument* document = modVantrel::currentDocument;
    const bool right = button == Qt::RightButton;
    if (document && tvLogs->topLevelItemCount() > 0 && !selectingLog) {
        int idx = 1;
        steps(20, [&] {
            if (!tvLogs->currentItem())
                tvLogs->setCurrentItem(tvLogs->topLevelItem(0));
            idx = tvLogs->indexOfTopLevelItem(tvLogs->currentItem()) + 1;
        });
        const bool go = saveBeforeOtherLog(steps, *document);
        // A window never saved has no file to read a log from: it keeps the log it shows.
        if (go && !right && fileops::isUntitled(document->caption()))
            reselectShownLog(steps, *document);
        else if (go && !right)
            showLogOfNode(steps, *document, idx);
    }
    steps(120, [&] {
        if (right && tvLogs->topLevelItemCount() > 0)
            menuView_->popup(m_cMenu.indexForKey(menus::logTop),
                             tvLogs->viewport()->mapToGlobal(pos), this);
    });
}

bool frmMain::saveBeforeOtherLog(general::ErrorSteps& steps, frmDocument& document) {
    bool go = true;
    steps(40, [&] {
        if (!document.unsavedChanges)
            return;
        ui::MessageAnswer answer = ui::Messages::show(
            ("Save changed data (" + document.caption() + ")?").toStdString(),
            ui::MessageButtons::YesNo, ui::MessageIcon::None, "Unsaved Data", 0, this);
        // A save that did not happen keeps the window as it is, edits and all.
        if (answer == ui::MessageAnswer::Yes)
            go = fileSave();
    });
    return go;
}

void frmMain::reselectShownLog(general::ErrorSteps& steps, frmDocument& document) {
    steps(50, [&] {
        const int tag = static_cast<int>(vb::val(document.tag.toStdString()));
        selectingLog = true;
        if (tag >= 1 && tag <= tvLogs->topLevelItemCount())
            tvLogs->setCurrentItem(tvLogs->topLevelItem(tag - 1));
        selectingLog = false;
    });
}

void frmMain::showLogOfNode(general::ErrorSteps& steps, frmDocument& document, int idx) {
    const QString path = document.caption();
    // What follows the reading marks the window as holding the file's log: only a log read
    // whole may be marked clean and tagged.
    bool read = false;
    steps(60, [&] {
        document.cleardata();
        read = modVantrel::file_open(path, idx - 1);
    });
    if (read)
        steps(70, [&] { document.tag = QString::number(idx); });
    steps(80, [&] {
        selectingLog = true;
        int count = tvLogs->topLevelItemCount();
        if (count > 0)
            tvLogs->setCurrentItem(tvLogs->topLevelItem(count >= idx ? idx - 1 : 0));
        selectingLog = false;
    });
    steps(90, [&] { document.setFocus(); });
    if (!read)
        return;
    steps(100, [&] {
        document.unsavedChanges = false;
        document.modified(false);
    });
    steps(110, [&] {
        tvtemplates_Click();
        document.unsavedChanges = false;
        document.modified(false);
    });
}

// --- template tree ---------------------------------------------------------------------------

// The link counts nodes from 0, the template library from 1.
int frmMain::templateNodeCount() const {
    return TemplateLibrary::nodeCount(tvTemplates);
}

QString frmMain::templateNodeText(int position) const {
    QTreeWidgetItem* node = TemplateLibrary::nodeAt(tvTemplates, position + 1);
    return node ? node->text(0) : QString();
}

void frmMain::selectTemplateNode(int position) {
    if (QTreeWidgetItem* node = TemplateLibrary::nodeAt(tvTemplates, position + 1))
        tvTemplates->setCurrentItem(node);
}

std::optional<QString> frmMain::selectedTemplateName() const {
    return TemplateLibrary::selectedName(tvTemplates);
}

QString frmMain::selectedTemplateText() const {
    return selectedTemplateName().value_or(QString());
}

void frmMain::tvtemplates_Click() {
    general::trap("Vantrel.frmMain.tvtemplates_Click", 10,
                  [&] { TemplateCommands::tvtemplates_Click(tvTemplates); });
}

void frmMain::tvtemplates_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                  const QPoint& pos) {
    general::ErrorSteps steps("Vantrel.frmMain.tvtemplates_MouseUp");
    bool offerCommands = false;
    // The template commands repair the template and hold the template editing switch.
    steps(10, [&] {
        offerCommands = TemplateCommands::tvtemplates_MouseUp(tvTemplates, button, modifiers);
    });
    if (offerCommands) {
        steps(30, [&] {
            menuView_->popup(m_cMenu.indexForKey(menus::templateTop),
                             tvTemplates->viewport()->mapToGlobal(pos), this);
        });
    }
}

// --- menus -----------------------------------------------------------------------------------

void frmMain::m_cMenu_Click(int index) {
    general::trap("Vantrel.frmMain.m_cMenu_Click", 0, [&] {
        dispatch::menuItem(*this, m_cMenu.key(index), m_cMenu.caption(index),
                           m_cMenu.itemData(index));
    });
}

void frmMain::m_gridMenu_Click(int index) {
    general::trap("Vantrel.frmMain.m_gridMenu_Click", 0,
                  [&] { dispatch::gridItem(*this, m_gridMenu.key(index)); });
}

void frmMain::toolbarButton_Click(const QString& caption) {
    general::trap("Vantrel.frmMain.ctbButtonClick", 0,
                  [&] { dispatch::toolbarButton(*this, caption); });
}

void frmMain::m_cMenu_InitPopupMenu(int index) {
    if (m_cMenu.key(index) == menus::windowTop) {
        pBuildWindowMenu(m_cMenu, menus::windowTop);
        menuView_->refill(index);
    } else if (m_cMenu.key(index) == menus::fileTop) {
        menuView_->refill(index); // the recent files may have changed
    }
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

void frmMain::showGridMenu(const QPoint& globalPosition) {
    gridOfMenu_ = ui::Grid::of(QApplication::focusWidget());
    MenuView view(m_gridMenu);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("m_gridMenu"));
    view.fill(&menu, 0);
    connect(&view, &MenuView::clicked, this, &frmMain::m_gridMenu_Click);
    menu.exec(globalPosition);
    gridOfMenu_ = nullptr;
}

bool frmMain::isMinimized() const {
    return QMainWindow::isMinimized();
}

void frmMain::showDocumentIcon(bool changed) {
    setWindowIcon(changed ? changedIcon_ : programIcon_);
}

// --- commands --------------------------------------------------------------------------------

void frmMain::tell(const QString& text) {
    ui::Messages::show(text.toStdString(), ui::MessageButtons::Ok, ui::MessageIcon::None, {}, 0,
                       this);
}

void frmMain::mnuFileMerge_Click() {
    FileCommands(*this).mnuFileMerge_Click();
}
bool frmMain::fileSave() {
    return FileCommands(*this).fileSave();
}
void frmMain::mnuFileSaveAs_Click() {
    FileCommands(*this).mnuFileSaveAs_Click();
}
void frmMain::mnuFilePrintPreview_Click() {
    PrintCommands(*this).mnuFilePrintPreview_Click();
}
void frmMain::filePrintCurrent(bool toPdf) {
    PrintCommands(*this).filePrintCurrent(toPdf);
}
void frmMain::mnuFilePrintAll_Click() {
    PrintCommands(*this).mnuFilePrintAll_Click();
}
void frmMain::mnuBlankLogs_Click() {
    PrintCommands(*this).mnuBlankLogs_Click();
}
void frmMain::mnuFilePrintFenceLog_Click() {
    general::trap("Vantrel.frmMain.mnuFilePrintFenceLog_Click", 10, [&] {
        if (!modVantrel::currentDocument) {
            ui::Messages::show("Please open a log before drawing a fence diagram.",
                               ui::MessageButtons::Ok, ui::MessageIcon::Warning, "Fence Diagrams",
                               0, this);
            return;
        }
        FenceHost host;
        // The window's file is the one its caption names; a window never saved has none.
        host.documentFile = []() -> std::optional<std::filesystem::path> {
            const frmDocument* document = modVantrel::currentDocument;
            if (!document || fileops::isUntitled(document->caption()))
                return std::nullopt;
            return std::filesystem::path(document->caption().toStdString());
        };
        host.hasUnsavedChanges = [] {
            return modVantrel::currentDocument && modVantrel::currentDocument->unsavedChanges;
        };
        host.saveDocument = [this] { return fileSave(); };
        host.templateFile = [this]() -> std::optional<std::filesystem::path> {
            const std::optional<QString> name = selectedTemplateName();
            if (!name)
                return std::nullopt;
            return templates::templatePath(name->toStdString());
        };
        host.labTitles.assign(modVantrel::labTitles.begin() + 1, modVantrel::labTitles.end());
        // The coordinates OK stored are the file's now: each open window of one of its logs
        // shows them, so that its next save keeps them instead of writing its old ones back.
        host.coordinatesStored = [this](const std::filesystem::path& file,
                                        const std::vector<fence::FenceLog>& logs) {
            const QString path = QString::fromStdString(file.string());
            for (const QPointer<frmDocument>& document : documentWindows) {
                if (!document || !fileops::sameFile(document->caption(), path))
                    continue;
                const double number = vb::val(document->tag.toStdString());
                if (number < 1 || number > static_cast<double>(logs.size()))
                    continue;
                const fence::FenceLog& log = logs[static_cast<size_t>(number) - 1];
                document->txtXCoord->setText(QString::fromStdString(log.north));
                document->txtYCoord->setText(QString::fromStdString(log.east));
            }
        };
        frmFence window(std::move(host), this);
        if (window.Form_Load())
            window.exec();
    });
}

void frmMain::mnuFileExit_Click() {
    general::trap("Vantrel.frmMain.mnuFileExit_Click", 10, [&] { close(); });
}

void frmMain::manageSymbols(int mode) {
    hatchManager manager;
    manager.display(mode);
    // A symbol changed, added or removed in the manager shows in the open logs at once, not
    // only when another log is read.
    for (const QPointer<frmDocument>& window : documentWindows)
        if (window)
            window->refreshLayerSymbols();
}

void frmMain::checkSpelling() {
    if (!modVantrel::currentDocument) {
        tell(QStringLiteral("There is no open log."));
        return;
    }
    modVantrel::currentDocument->checkspelling();
}

// --- log commands ------------------------------------------------------------------------------

void frmMain::mnuRecordUseExistAll_Click() {
    LogListCommands(*this).mnuRecordUseExistAll_Click();
}
void frmMain::mnuRecordUseExist_Click() {
    LogListCommands(*this).mnuRecordUseExist_Click();
}
void frmMain::mnuRecordNew_Click() {
    LogListCommands(*this).mnuRecordNew_Click();
}
void frmMain::mnu_trashlog_Click() {
    LogListCommands(*this).mnu_trashlog_Click();
}
void frmMain::mnuOrderLogs_Click() {
    general::ErrorSteps steps("Vantrel.frmMain.mnuOrderLogs_Click");
    frmDocument* document = modVantrel::currentDocument;
    if (!document) {
        tell(QStringLiteral("There is no open log."));
        return;
    }
    if (document->unsavedChanges) {
        const ui::MessageAnswer answer = ui::Messages::show(
            (FileCommands::saveChangesQuestion(document->caption()) + "  Unsaved data may be lost.")
                .toStdString(),
            ui::MessageButtons::YesNoCancel, ui::MessageIcon::None, "Unsaved Data", 0, this);
        if (answer == ui::MessageAnswer::Cancel)
            return;
        // A save that did not happen leaves nothing to reorder safely; after No the edits stay
        // in the window, still marked as unsaved.
        if (answer == ui::MessageAnswer::Yes && !fileSave())
            return;
    }
    const QString path = document->caption();
    // The shown log is followed by its position, so logs of the same label are told apart.
    const int shown = static_cast<int>(vb::val(document->tag.toStdString())) - 1;
    frmOrderLogs dialog(this);
    steps(10, [&] { dialog.setOrder(path); });
    steps(20, [&] { fillrecords(path); });
    const std::vector<int>& order = dialog.order();
    const auto at = std::find(order.begin(), order.end(), shown);
    if (at == order.end())
        return;
    const int position = static_cast<int>(at - order.begin());
    steps(30, [&] {
        selectingLog = true;
        selectLogNode(position);
        selectingLog = false;
    });
    document->tag = QString::number(position + 1);
}
std::optional<std::filesystem::path> frmMain::templateToEdit() {
    std::optional<std::filesystem::path> file = TemplateLibrary::selectedTemplateFile(tvTemplates);
    // A group node has no file: opening an editor on it would make one.
    if (!file)
        tell(QStringLiteral("Please select a page template in the template tree."));
    return file;
}
void frmMain::customizePage() {
    if (const std::optional<std::filesystem::path> file = templateToEdit())
        general::trap("Vantrel.frmMain.m_cMenu_Click", 10,
                      [&] { templateeditors::editPageSetup(*file, this); });
}
void frmMain::customizeColumns() {
    if (const std::optional<std::filesystem::path> file = templateToEdit())
        general::trap("Vantrel.frmMain.m_cMenu_Click", 10,
                      [&] { templateeditors::columnEditor().display(*file); });
}
bool frmMain::templateCopy() {
    return TemplateCommands::templateCopy(tvTemplates);
}
void frmMain::mnuTemplateDelete_Click() {
    TemplateCommands::mnuTemplateDelete_Click(tvTemplates);
}
void frmMain::mnuUseTemplate_Click() {
    if (modVantrel::currentDocument)
        modVantrel::currentDocument->missingTemplate.clear();
    QString path = modVantrel::currentDocument ? modVantrel::currentDocument->caption() : QString();
    TemplateCommands::mnuUseTemplate_Click(tvTemplates, path);
}
void frmMain::mnuTemplateImport_Click() {
    TemplateLibrary::mnuTemplateImport_Click(tvTemplates, this);
}
// The guide opens in the desktop's PDF viewer. Help > Index opened a Windows help file, which a
// Linux desktop has no viewer for: it opens the same guide, whose first page is its contents.
void frmMain::openGuide() {
    ui::shell::openFile(modVantrel::guideFile, modPrintLogs::showShellError);
}
void frmMain::helpIndex() {
    openGuide();
}
void frmMain::viewGuide() {
    openGuide();
}
void frmMain::checkForUpdates() {
    if (!updateForm_)
        updateForm_ = new frmUPDATE(this);
    QPointer<frmUPDATE> form = updateForm_;
    bool closedByUser = false;
    const bool install = frmUPDATE::askToInstall(*form, &closedByUser);
    // Closed with its close box, or ended without a setup program (a failure, Cancel): the next
    // check starts afresh instead of showing how this one ended.
    const bool again = closedByUser || form->setupFile.isEmpty();
    if (again)
        updateForm_ = nullptr;
    if (install) {
        // Each document window with unsaved changes asks first; a cancelled save keeps the
        // program running and empties updateSetupFile.
        mnuFileExit_Click();
        if (modVantrel::updateSetupFile.empty()) {
            tell(QStringLiteral("It appears that saving changed data was cancelled.  You can run "
                                "update again at a later time or manually run %1 to install the "
                                "update.")
                     .arg(form->setupFile.trimmed()));
        } else {
            form->executeUpdate();
            modVantrel::endRequested = true;
            QCoreApplication::quit();
        }
    }
    if (again && form)
        form->deleteLater();
}
void frmMain::showAbout() {
    if (!aboutForm_)
        aboutForm_ = new frmAbout(this);
    aboutForm_->exec();
}

void frmMain::showDirectory() {
    tell(QString::fromStdString(folders::programFolder().string()));
}

// The grid rows commands act on the grid that showed the pop-up, else on the focused control of
// the document window; a row inserted or deleted is a change of the document.
ui::Grid* frmMain::rowCommandGrid() const {
    ui::Grid* grid = gridOfMenu_;
    if (!grid && modVantrel::documentForm)
        grid = ui::Grid::of(modVantrel::documentForm->focusWidget());
    if (!grid)
        throw std::runtime_error("The focused control is not a grid.");
    return grid;
}

void frmMain::gridRowsChanged() {
    if (auto* document = qobject_cast<frmDocument*>(modVantrel::documentForm))
        document->modified(true);
}

void frmMain::mnuInsert_Click() {
    general::trap("Vantrel.frmMain.mnuInsert_Click", 10, [&] {
        ui::Grid* grid = rowCommandGrid();
        if (grid->activeRow() < 1)
            return;
        grid->insertRows(grid->activeRow(), 1);
        gridRowsChanged();
    });
}

void frmMain::mnuDelete_Click() {
    general::trap("Vantrel.frmMain.mnuDelete_Click", 10, [&] {
        ui::Grid* grid = rowCommandGrid();
        if (grid->selection().isEmpty())
            return;
        grid->deleteSelectedRows();
        gridRowsChanged();
    });
}

// The edit commands work on the control that has the focus in the document window in front.
namespace {
QWidget* focusedControl(QMdiArea* area) {
    QMdiSubWindow* window = area->currentSubWindow();
    if (!window)
        return nullptr;
    QWidget* focus = window->focusWidget();
    if (!focus || !window->isAncestorOf(focus))
        return nullptr;
    return focus;
}
QLineEdit* focusedLineEdit(QMdiArea* area) {
    QWidget* focus = focusedControl(area);
    if (auto* edit = qobject_cast<QLineEdit*>(focus))
        return edit;
    if (auto* combo = qobject_cast<QComboBox*>(focus))
        return combo->lineEdit();
    return nullptr;
}
} // namespace

void frmMain::editCut() {
    if (QLineEdit* edit = focusedLineEdit(mdiArea)) {
        QApplication::clipboard()->setText(edit->selectedText());
        if (edit->hasSelectedText())
            edit->del();
    }
}

void frmMain::editCopy() {
    if (QLineEdit* edit = focusedLineEdit(mdiArea))
        QApplication::clipboard()->setText(edit->selectedText());
}

void frmMain::editPaste() {
    if (QLineEdit* edit = focusedLineEdit(mdiArea))
        edit->insert(QApplication::clipboard()->text());
}

} // namespace vantrel
