/*
 * Builds the welcome dialog, where the user starts a new log, opens a file or picks a recent one,
 * and hands the answer back as a number in choice. The constructor creates the controls first,
 * then installs the event filter on them, and runs Form_Load last because it touches them all.
 * Mouse events on the pictures and recent-file labels pass through eventFilter to the hover and
 * click handlers, and a click ends in choose, which stores the code and closes the dialog. The
 * update line has its own signals and can instead end the program.
 */
#include "mainwindow/frmOnOpen.h"

#include "core/Twips.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "mainwindow/UpdateConfigFile.h"
#include "mainwindow/frmUPDATE.h"
#include "mainwindow/ucUPDATELABEL.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace vantrel {

namespace {

// The pictures of the two choices, drawn here so that they look alike on every desktop: a log
// sheet with a plus sign for a new log, and a folder holding a sheet for opening a file.
QPixmap choicePicture(int which, const QSize& size) {
    // Shapes are placed as fractions of the size, so the picture scales with its label. In a 100
    // by 100 picture the new-log sheet is 50 wide and 70 high with its corner at (22, 12).
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    const QPen outline(QColor(70, 70, 70), 1.5);
    // A sheet with the columns and rows of a log.
    auto sheet = [&](const QRectF& r) {
        // The page has five corners because the top right one is cut off by a quarter of the
        // width. On the 50 by 70 sheet the cut is 12.5, and the rows run from y 28.5 in steps of 7
        // to 77.5, eight lines in all.
        const double fold = r.width() * 0.25;
        QPolygonF page({r.topLeft(), QPointF(r.right() - fold, r.top()),
                        QPointF(r.right(), r.top() + fold), r.bottomRight(), r.bottomLeft()});
        painter.setPen(outline);
        painter.setBrush(Qt::white);
        painter.drawPolygon(page);
        painter.setPen(QPen(QColor(150, 150, 150), 1));
        for (double y = r.top() + fold + 4; y < r.bottom() - 4; y += 7)
            painter.drawLine(QPointF(r.left() + 6, y), QPointF(r.right() - 6, y));
        painter.drawLine(QPointF(r.left() + r.width() * 0.35, r.top() + fold),
                         QPointF(r.left() + r.width() * 0.35, r.bottom() - 4));
    };
    if (which == 0) {
        sheet(QRectF(w * 0.22, h * 0.12, w * 0.5, h * 0.7));
        // Both sides are taken from the width, which keeps the badge a circle in a picture that is
        // not square.
        const QRectF badge(w * 0.52, h * 0.56, w * 0.32, w * 0.32);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(40, 150, 60));
        painter.drawEllipse(badge);
        painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = badge.center();
        const double arm = badge.width() * 0.27;
        painter.drawLine(QPointF(c.x() - arm, c.y()), QPointF(c.x() + arm, c.y()));
        painter.drawLine(QPointF(c.x(), c.y() - arm), QPointF(c.x(), c.y() + arm));
    } else {
        // Painted from back to front: the folder's back, the sheet, then the front panel, which
        // covers the sheet from 0.48 of the height downwards.
        const QColor folder(230, 180, 60), front(245, 205, 90);
        painter.setPen(outline);
        painter.setBrush(folder);
        painter.drawPolygon(QPolygonF({QPointF(w * 0.12, h * 0.3), QPointF(w * 0.38, h * 0.3),
                                       QPointF(w * 0.44, h * 0.36), QPointF(w * 0.86, h * 0.36),
                                       QPointF(w * 0.86, h * 0.8), QPointF(w * 0.12, h * 0.8)}));
        sheet(QRectF(w * 0.28, h * 0.16, w * 0.44, h * 0.5));
        // Drawing the sheet left a thin grey pen and a white brush in the painter, so both are set
        // again.
        painter.setPen(outline);
        painter.setBrush(front);
        painter.drawPolygon(QPolygonF({QPointF(w * 0.08, h * 0.48), QPointF(w * 0.8, h * 0.48),
                                       QPointF(w * 0.9, h * 0.8), QPointF(w * 0.12, h * 0.8)}));
    }
    return picture;
}

// A caption as wide as its text needs, centred where the window's design puts it.
void placeCaption(QWidget* caption, const QRect& design) {
    // Extra width is shared between both sides, and extra height goes downwards. A design 81 wide
    // from x 100 has its centre at 140; a text needing 121 then starts at 80.
    const int width = std::max(design.width(), caption->sizeHint().width());
    caption->setGeometry(design.center().x() - width / 2, design.top(), width,
                         std::max(design.height(), caption->sizeHint().height()));
}

} // namespace

frmOnOpen::frmOnOpen(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOnOpen"));
    setWindowTitle(QStringLiteral("Welcome to %1").arg(modVantrel::appTitle));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Sizes and places in this dialog are given in twips, 1440 to the inch, and converted to
    // pixels.
    setFixedSize(twips::toPixels(5475), twips::toPixels(3180));
    // Without tracking, Qt reports moves only while a button is held, and the hover styles would
    // not follow the pointer.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, palette().color(QPalette::HighlightedText));
    setPalette(background);

    Label2 = new QLabel(QStringLiteral("Click a Graphic or Filename to Begin"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    // The bold font is set before placing, since placeCaption measures the text with the label's
    // current font.
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    placeCaption(Label2, twips::toPixels(1177, 120, 3120, 195));
    buildChoices();
    buildFooter();
    // Moves over the controls are theirs: only a move over the background reaches the window.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setMouseTracking(true);
        if (child != ucUPDATELABEL1 && child->parentWidget() == this)
            child->installEventFilter(this);
    }
    Form_Load();
}

// The two pictures, the recent-file labels between them and the captions below.
void frmOnOpen::buildChoices() {
    // Index 0 is the new log and index 1 is opening a file. The same index selects the drawing,
    // the object name and, in picGraphic_Click, the code returned.
    const QRect pictures[2] = {twips::toPixels(135, 600, 1440, 1395),
                               twips::toPixels(3885, 577, 1440, 1440)};
    for (int i = 0; i < 2; ++i) {
        picGraphic[i] = new QLabel(this);
        picGraphic[i]->setObjectName(QStringLiteral("picGraphic(%1)").arg(i));
        picGraphic[i]->setGeometry(pictures[i]);
        picGraphic[i]->setPixmap(choicePicture(i, pictures[i].size()));
        picGraphic[i]->setCursor(Qt::PointingHandCursor);
    }
    // The rows are 300 twips apart, from 600 down to 1800. The labels have no text until addToList
    // fills them.
    for (int i = 0; i < 5; ++i) {
        lblMRU[i] = new QLabel(this);
        lblMRU[i]->setObjectName(QStringLiteral("lblMRU(%1)").arg(i));
        lblMRU[i]->setGeometry(twips::toPixels(1740, 600 + 300 * i, 1995, 195));
        lblMRU[i]->setCursor(Qt::PointingHandCursor);
    }
    const struct {
        const char* text;
        QRect place;
    } captions[3] = {{"Start New Log", twips::toPixels(345, 2160, 1020, 195)},
                     {"Open File", twips::toPixels(4275, 2160, 675, 195)},
                     {"Open Recent File", twips::toPixels(2115, 2160, 1245, 195)}};
    for (int i = 0; i < 3; ++i) {
        lblGraphic[i] = new QLabel(QString::fromLatin1(captions[i].text), this);
        lblGraphic[i]->setObjectName(QStringLiteral("lblGraphic(%1)").arg(i));
        placeCaption(lblGraphic[i], captions[i].place);
    }
}

// The start-up box and the update status line.
void frmOnOpen::buildFooter() {
    checkShow = new QCheckBox(QStringLiteral("Show this Screen at startup"), this);
    checkShow->setObjectName(QStringLiteral("checkShow"));
    // Only the corner of the design is used; adjustSize then fits the box to its text in the
    // current font.
    checkShow->move(twips::toPixels(60, 2580, 2295, 195).topLeft());
    checkShow->adjustSize();
    checkShow->setChecked(false);

    ucUPDATELABEL1 = new ucUPDATELABEL(this);
    ucUPDATELABEL1->setGeometry(twips::toPixels(60, 2880, 5355, 255));
    ucUPDATELABEL1->ConfigFileURL = update::configFileURL();
    ucUPDATELABEL1->msgUpdate = QStringLiteral("Update Available - Click Here to Update");
    ucUPDATELABEL1->msgNoUpdate = QStringLiteral("%1 is up to date").arg(modVantrel::appTitle);
    connect(ucUPDATELABEL1, &ucUPDATELABEL::Click, this, &frmOnOpen::ucUPDATELABEL1_Click);
    connect(ucUPDATELABEL1, &ucUPDATELABEL::MouseMove, this,
            [this] { ucUPDATELABEL1->setFontUnderline(true); });
}

// Puts the dialog in its starting state. The address and messages of the update label have to be
// in place before step 20 starts the check.
void frmOnOpen::Form_Load() {
    general::ErrorSteps steps("Vantrel.frmOnOpen.Form_Load");
    steps(10, [&] {
        ucUPDATELABEL1->msgNoUpdate = QStringLiteral("%1 version %2 is current.")
                                          .arg(modVantrel::appTitle, update::localVersion());
    });
    steps(20, [&] { ucUPDATELABEL1->checkForUpdates(); });
    steps(30, [&] {
        if (parentWidget())
            setWindowIcon(parentWidget()->window()->windowIcon());
    });
    // No choice has the code 0, so 0 still standing after the dialog closes means that nothing was
    // chosen.
    steps(40, [&] { choice = 0; });
    // Labels and the check box take over the dialog's own background colour, so they do not stand
    // out against it.
    steps(50, [&] {
        for (QWidget* child : findChildren<QWidget*>()) {
            if (qobject_cast<QLabel*>(child) || child == checkShow) {
                QPalette colours = child->palette();
                colours.setColor(QPalette::Window, palette().color(QPalette::Window));
                child->setPalette(colours);
            }
        }
    });
    steps(60, [&] {
        for (QLabel* label : lblMRU)
            label->clear();
    });
    steps(70, [&] {
        for (QLabel* picture : picGraphic)
            picture->setFrameStyle(QFrame::NoFrame);
    });
    steps(80, [&] {
        for (QLabel* label : lblMRU)
            setLabelStyle(label, false);
    });
}

// Fills one recent-file row, 0 to 4; other indexes are ignored. Form_Load empties the rows during
// construction, so the texts have to be added afterwards.
void frmOnOpen::addToList(const QString& text, std::int16_t index) {
    general::trap("Vantrel.frmOnOpen.addToList", 10, [&] {
        if (index >= 0 && index <= 4)
            lblMRU[index]->setText(text);
    });
}

// Hot is red, bold and underlined; at rest the text is plain blue. The label keeps its geometry,
// so the wider bold text does not shift its neighbours.
void frmOnOpen::setLabelStyle(QLabel* label, bool hot) {
    QFont font = label->font();
    font.setUnderline(hot);
    font.setBold(hot);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, hot ? QColor(255, 0, 0) : QColor(0, 0, 255));
    label->setPalette(colours);
}

// The sign carries the state of the start-up box. Opening a file gives 2 with the box ticked and
// -2 without; the third recent file gives 12 or -12.
void frmOnOpen::choose(int code) {
    choice = static_cast<std::int16_t>(checkShow->isChecked() ? code : -code);
    accept(); // hidden, not unloaded: the start-up sequence reads the code
}

void frmOnOpen::picGraphic_Click(int index) {
    general::trap("Vantrel.frmOnOpen.picGraphic_Click", 10, [&] { choose(index + 1); });
}

// Recent files use the codes 10 to 14, clear of the pictures' 1 and 2.
void frmOnOpen::lblMRU_Click(int index) {
    general::trap("Vantrel.frmOnOpen.lblMRU_Click", 10, [&] { choose(index + 10); });
}

// The hover handlers only switch their own control on, so the styles are put back here, when the
// pointer crosses the background between controls.
void frmOnOpen::Form_MouseMove() {
    general::trap("Vantrel.frmOnOpen.Form_MouseMove", 10, [&] {
        for (QLabel* picture : picGraphic)
            picture->setFrameStyle(QFrame::NoFrame);
        for (QLabel* label : lblMRU)
            setLabelStyle(label, false);
        ucUPDATELABEL1->setFontUnderline(false);
    });
}

void frmOnOpen::picGraphic_MouseMove(int index) {
    general::trap("Vantrel.frmOnOpen.picGraphic_MouseMove", 10,
                  [&] { picGraphic[index]->setFrameStyle(QFrame::Box | QFrame::Plain); });
}

void frmOnOpen::lblMRU_MouseMove(int index) {
    general::trap("Vantrel.frmOnOpen.lblMRU_MouseMove", 10,
                  [&] { setLabelStyle(lblMRU[index], true); });
}

void frmOnOpen::ucUPDATELABEL1_Click() {
    // The form also has this dialog as its Qt parent. Deleting it at the end of the function takes
    // it off the parent's list, so it is not deleted twice.
    auto form = std::make_unique<frmUPDATE>(this);
    if (!frmUPDATE::askToInstall(*form))
        return; // the wizard goes; the welcome screen stays open
    form->executeUpdate();
    // The program ends at once: no document window exists yet, and the frame's closing steps
    // do not run.
    modVantrel::endRequested = true;
    // The flag is set before the dialog closes, so it can be read as soon as control returns to
    // the caller. Rejecting leaves choice at 0.
    reject();
}

void frmOnOpen::mouseMoveEvent(QMouseEvent* event) {
    QDialog::mouseMoveEvent(event);
    Form_MouseMove();
}

bool frmOnOpen::eventFilter(QObject* watched, QEvent* event) {
    const bool move = event->type() == QEvent::MouseMove;
    // A click counts on release of the left button; other buttons choose nothing.
    const bool click = event->type() == QEvent::MouseButtonRelease &&
                       static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (move || click) {
        for (int i = 0; i < 2; ++i) {
            if (watched == picGraphic[i]) {
                move ? picGraphic_MouseMove(i) : picGraphic_Click(i);
                return true;
            }
        }
        for (int i = 0; i < 5; ++i) {
            if (watched == lblMRU[i]) {
                move ? lblMRU_MouseMove(i) : lblMRU_Click(i);
                return true;
            }
        }
        // Returning true stops Qt from passing an unhandled move on to the dialog, where
        // mouseMoveEvent would take it for a move over the background. Clicks are let through, as
        // the check box needs them to toggle.
        if (move)
            return true; // the other controls have no hover style, and are not background
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vantrel
