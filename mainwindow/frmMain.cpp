#include "mainwindow/frmMain.h"

#include "core/Folders.h"
#include "core/FormUtils.h"
#include "core/Twips.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "document/frmDocument.h"
#include "document/modVantrelDocument.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MenuView.h"
#include "mainwindow/RecentFileMenu.h"
#include "mainwindow/TemplateLibrary.h"
#include "mainwindow/TemplateTree.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Shell.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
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

#include <algorithm>
#include <filesystem>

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

} // namespace vantrel
