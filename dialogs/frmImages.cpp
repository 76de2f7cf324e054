/*
 * Edits the pictures placed on a log, one record at a time, on top of the record handling of
 * RecordEditorBase. A record is five texts in a fixed order, which setproperties spreads over the
 * boxes and getproperties collects again. Storing and loading go through the document by row. The
 * preview is separate from the record: updatePreview finds, checks and draws the named file when a
 * file has been picked or the picture area is clicked.
 */
#include "dialogs/frmImages.h"

#include "core/Folders.h"
#include "core/Twips.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "dialogs/FrameFileDialog.h"
#include "document/frmDocument.h"
#include "pdf/image/RasterReader.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Picture.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vantrel::dialogs {

namespace {

// The index ties each word to its button in optJustify, and these spellings are what getproperties
// returns; reordering them would change the button captions and the value each button gives.
const char* const justifications[frmImages::justifyCount] = {"Left", "Center", "Right"};

} // namespace

const std::array<const char*, 6>& frmImages::imageColumns() {
    static const std::array<const char*, 6> names = {"Material Description", "Laboratory 1",
                                                     "Laboratory 2",         "Laboratory 3",
                                                     "Laboratory 4",         "Remarks"};
    return names;
}

// The frames are built before layOutFrames places them, and Form_Load comes last because it clears
// boxes and the preview label.
frmImages::frmImages(frmDocument& document)
    : RecordEditorBase(document, document.gridImages, "frmImages",
                       {"View Previous Image", "View/Add Next Image", "Insert Image Before Current",
                        "Delete Current Image", "Revert to Existing Data", "Clear Form",
                        "Return to Log"}) {
    setWindowTitle(QStringLiteral("Image Data Input"));
    buildFileFrame();
    buildLocationFrame();
    buildPreviewFrame();
    layOutFrames();
    Form_Load();
}

void frmImages::buildFileFrame() {
    Frame2 = new QGroupBox(QStringLiteral("Image Filename"), this);
    txtImageFilename = newLineEdit(Frame2, QStringLiteral("txtImageFilename"));
    cmdPickImage = new QPushButton(QStringLiteral("Pick File"), Frame2);
    cmdPickImage->setObjectName(QStringLiteral("cmdPickImage"));
    cmdPickImage->setAutoDefault(false);
    auto* file = new QHBoxLayout(Frame2);
    file->addWidget(txtImageFilename, 1);
    file->addWidget(cmdPickImage);
    connect(cmdPickImage, &QPushButton::clicked, this, &frmImages::cmdPickImage_Click);
}

void frmImages::buildLocationFrame() {
    Frame6 = new QGroupBox(QStringLiteral("Image Location"), this);
    Label1 = new QLabel(QStringLiteral("Top of picture (feet depth, on log)"), Frame6);
    txtTop = newLineEdit(Frame6, QStringLiteral("txtTop"));
    Label6 = new QLabel(QStringLiteral("Scaled Length (feet, on log)"), Frame6);
    txtImageHeight = newLineEdit(Frame6, QStringLiteral("txtImageHeight"));
    Label2 = new QLabel(QStringLiteral("Column"), Frame6);
    comboHorizontal = new QComboBox(Frame6);
    comboHorizontal->setObjectName(QStringLiteral("comboHorizontal"));
    // Editable so that a stored column outside the list shows as it is, but typing changes
    // nothing: the column is chosen from the list.
    comboHorizontal->setEditable(true);
    comboHorizontal->setInsertPolicy(QComboBox::NoInsert);
    comboHorizontal->lineEdit()->setReadOnly(true);
    auto* location = new QGridLayout(Frame6);
    location->addWidget(Label1, 0, 0);
    location->addWidget(txtTop, 1, 0);
    location->addWidget(Label6, 2, 0);
    location->addWidget(txtImageHeight, 3, 0);
    location->addWidget(Label2, 4, 0);
    location->addWidget(comboHorizontal, 5, 0);
    auto* justify = new QHBoxLayout;
    for (int i = 0; i < justifyCount; ++i) {
        optJustify[i] = new QRadioButton(QString::fromLatin1(justifications[i]), Frame6);
        optJustify[i]->setObjectName(QStringLiteral("optJustify%1").arg(i));
        justify->addWidget(optJustify[i]);
    }
    location->addLayout(justify, 6, 0);
    location->setRowStretch(7, 1);
    // One button is checked from the start, so a justification is set before any record is loaded.
    optJustify[0]->setChecked(true);
}

void frmImages::buildPreviewFrame() {
    framePreview = new QGroupBox(QStringLiteral("Preview (click to refresh)"), this);
    // The frame size is given in twips and converted, so its size in pixels follows the screen's
    // resolution.
    framePreview->setFixedSize(twips::toPixels(previewWidth), twips::toPixels(previewHeight));
    Image1 = new QLabel(framePreview);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The label stretches its pixmap to its own size, so the picture's proportions depend on the
    // geometry that updatePreview sets.
    Image1->setScaledContents(true);
    Image1->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal; eventFilter watches its mouse events instead.
    Image1->installEventFilter(this);
}

// The file above the location and the preview, the buttons in a column on the right.
void frmImages::layOutFrames() {
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {cmdInsert, cmdDelete, cmdRevert, cmdReset, cmdPrevious, cmdNext})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdDone);
    // Enter moves on to the next image, which suits entering several records in a row.
    cmdNext->setDefault(true);

    auto* middle = new QHBoxLayout;
    middle->addWidget(Frame6, 1);
    middle->addWidget(framePreview);
    auto* left = new QVBoxLayout;
    left->addWidget(Frame2);
    left->addLayout(middle, 1);
    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(buttons);
    Frame6->setMinimumWidth(220);
}

void frmImages::Form_Load() {
    general::ErrorSteps steps(source("Form_Load"));
    steps(10, [&] {
        clearform();
        emptyPreview();
    });
    steps(20, [&] { finishLayout(); });
}

// Brings the boxes to the state of an empty record; the preview is not touched, so Form_Load
// empties it separately.
void frmImages::clearform() {
    general::ErrorSteps steps(source("clearform"));
    steps(10, [&] {
        txtTop->clear();
        txtImageFilename->clear();
        txtImageHeight->clear();
    });
    steps(20, [&] {
        comboHorizontal->clear();
        for (const char* name : imageColumns())
            comboHorizontal->addItem(QString::fromLatin1(name));
        // Qt makes the first item added to an empty combo box current. Without this line a cleared
        // form would show "Material Description" and getproperties would return it.
        comboHorizontal->setEditText(QString());
    });
    steps(30, [&] { optJustify[0]->setChecked(true); });
    steps(40, [&] {
        // Form_Load clears the form while the constructor runs, before the dialog is visible, so
        // the focus is left alone then.
        if (isVisible())
            txtTop->setFocus();
    });
}

// The order is top depth, column, justification, length, file name, and must stay the same as in
// getproperties. Clearing first keeps values of the previous record from showing through.
void frmImages::setproperties(const std::vector<QString>& values) {
    general::ErrorSteps steps(source("setproperties"));
    steps(10, [&] { clearform(); });
    steps(20, [&] {
        txtTop->setText(value(values, 0));
        txtImageFilename->setText(value(values, 4));
        txtImageHeight->setText(value(values, 3));
        comboHorizontal->setEditText(value(values, 1));
    });
    steps(30, [&] {
        // The printed log reads the justification in any letter case, so the editor does too.
        const QString justification = value(values, 2);
        // "center" checks button 1. A text that matches none of the words checks nothing, so Left
        // stays as clearform set it.
        for (int i = 0; i < justifyCount; ++i)
            if (justification.compare(QLatin1String(justifications[i]), Qt::CaseInsensitive) == 0)
                optJustify[i]->setChecked(true);
    });
}

std::vector<QString> frmImages::getproperties() const {
    general::ErrorSteps steps(source("getproperties"));
    // The five places exist before the step runs, so each value keeps its position.
    std::vector<QString> v(5);
    steps(10, [&] {
        v[0] = txtTop->text().trimmed();
        v[1] = comboHorizontal->currentText();
        // Left stands in when no button is checked; otherwise the loop overwrites it with the
        // checked button's word.
        v[2] = QString::fromLatin1(justifications[0]);
        for (int i = 0; i < justifyCount; ++i)
            if (optJustify[i]->isChecked())
                v[2] = QString::fromLatin1(justifications[i]);
        v[3] = txtImageHeight->text().trimmed();
        v[4] = txtImageFilename->text().trimmed();
    });
    return v;
}

void frmImages::cmdPickImage_Click() {
    general::ErrorSteps steps(source("cmdPickImage_Click"));
    steps(10, [&] {
        OpenFileRequest request;
        request.title = QStringLiteral("Open");
        request.filter =
            QStringLiteral("All Images (*.bmp, *.jpg, *.jpeg, *.gif)|*.bmp;*.jpg;*.jpeg;*.gif|"
                           "Bitmap Images (*.bmp)|*.bmp|JPEG Images (*.jpg, *.jpeg)|*.jpg;*.jpeg|"
                           "GIF Images (*.gif)|*.gif");
        request.initDir = QString::fromStdString(modVantrel::lastPath);
        // The chosen name goes into the box as the dialog returns it.
        const QString chosen = showFrameOpenDialog(request, this);
        // Cancelled: the name stays and the preview is refreshed all the same.
        if (!chosen.isEmpty())
            txtImageFilename->setText(chosen);
    });
    steps(20, [&] { updatePreview(); });
}

void frmImages::Image1_Click() {
    general::trap(source("Image1_Click"), 10, [this] { updatePreview(); });
}

// The release of the left button counts as the click. The type is tested before the cast, since
// other events are not QMouseEvent objects, and the event still goes on to the base class.
bool frmImages::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        Image1_Click();
    return RecordEditorBase::eventFilter(watched, event);
}

// A picture size of 0 by 0 asks fitPreview for the box used without a picture. previewBox_ is kept
// in twips and converted to pixels for the label.
void frmImages::emptyPreview() {
    previewBox_ = fitPreview(previewWidth, previewHeight, 0, 0);
    Image1->setPixmap(QPixmap());
    Image1->setGeometry(twips::toPixels(previewBox_.left), twips::toPixels(previewBox_.top),
                        twips::toPixels(previewBox_.width), twips::toPixels(previewBox_.height));
}

bool frmImages::previewShowsPicture() const {
    return !Image1->pixmap().isNull();
}

void frmImages::updatePreview() {
    general::ErrorSteps steps(source("updatePreview"));
    steps(10, [&] {
        // Emptying comes first, so each early return below leaves a blank preview and not the
        // picture of an earlier name.
        emptyPreview();
        const QString name = txtImageFilename->text().trimmed();
        // An empty name is a normal state and brings no message.
        if (name.isEmpty())
            return;
        // Looked for where printing looks: beside the log's document first.
        const std::optional<std::filesystem::path> file = folders::findPicture(
            name.toStdString(), folders::documentFolderOf(document_.caption().toStdString()));
        if (!file) {
            ui::Messages::show("The picture file was not found:\n" + name.toStdString(),
                               ui::MessageButtons::Ok, ui::MessageIcon::Warning, {}, 0, this);
            return;
        }
        // A picture the printing cannot place is told here already, with why.
        std::string why = rasterFileProblem(file->string());
        ui::Picture picture;
        // The tests run in order and stop at the first failure: load is not tried when
        // rasterFileProblem has named a reason, and load can put its own into why. When why stays
        // empty, the message ends after the file name.
        if (!why.empty() || !picture.load(file->string(), &why) || picture.isNull()) {
            ui::Messages::show("The picture file could not be read as a picture:\n" +
                                   name.toStdString() + (why.empty() ? "" : "\n" + why),
                               ui::MessageButtons::Ok, ui::MessageIcon::Warning, {}, 0, this);
            return;
        }
        // The frame is measured as it stands on screen and turned back into twips, the unit of
        // previewBox_.
        const int frameWidth = twips::fromPixels(framePreview->width());
        const int frameHeight = twips::fromPixels(framePreview->height());
        previewBox_ = fitPreview(frameWidth, frameHeight, picture.width(), picture.height());
        Image1->setGeometry(twips::toPixels(previewBox_.left), twips::toPixels(previewBox_.top),
                            twips::toPixels(previewBox_.width),
                            twips::toPixels(previewBox_.height));
        Image1->setPixmap(QPixmap::fromImage(picture.image()));
    });
}

// The top depth decides: a form with a file name but no top answers false.
bool frmImages::storesRecord() const {
    return !txtTop->text().isEmpty();
}

// The row goes straight to the document; no box is read here.
void frmImages::storeRecord(int row) {
    document_.putImage(row);
}

// Counterpart of storeRecord, again by row through the document.
void frmImages::loadRecord(int row) {
    document_.imageEdit(row);
}

} // namespace vantrel::dialogs
