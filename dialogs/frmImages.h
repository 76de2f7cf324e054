#pragma once
// The image editor: one picture of the document window's images grid at a time, exchanged as an
// ImageRecord of five texts (the grid row's cells 1 to 5 and the Images/Data attributes Top,
// Column, Justify, Height and Filename):
//
//   0 top (trimmed)   1 column (an ImageColumn name, or the stored text)   2 "Left", "Center"
//   or "Right"   3 scaled length (trimmed)   4 picture file (trimmed)
//
// A record is stored only when its top is not empty, as typed. The picture is chosen through the
// frame's open-file dialog; the preview shows it fitted into its frame on a click and after a
// file has been chosen.
#include "dialogs/PreviewFit.h"
#include "dialogs/RecordEditorBase.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vantrel::dialogs {

class frmImages : public RecordEditorBase {
    Q_OBJECT
public:
    explicit frmImages(frmDocument& document);

    // The printed columns a picture can be placed in, in list order.
    static const std::array<const char*, 6>& imageColumns();
    static constexpr int justifyCount = 3;
    // The preview frame's size, in twips.
    static constexpr int previewWidth = 2745, previewHeight = 2925;

    void clearform() override;
    std::vector<QString> getproperties() const override;
    // top, column, justification, scaled length, file name
    void setproperties(const std::vector<QString>& values) override;

    // Shows the named picture in the preview. A file that is missing or no picture is told in a
    // message and leaves the preview empty; an empty name just empties it.
    void updatePreview();
    void cmdPickImage_Click();
    void Image1_Click();

    // Where the picture stands in the preview frame (twips), after the last refresh.
    PreviewBox previewBox() const { return previewBox_; }
    bool previewShowsPicture() const;

    QGroupBox* Frame2 = nullptr;
    QLineEdit* txtImageFilename = nullptr;
    QPushButton* cmdPickImage = nullptr;
    QGroupBox* Frame6 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtTop = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* txtImageHeight = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* comboHorizontal = nullptr;
    std::array<QRadioButton*, justifyCount> optJustify{};
    QGroupBox* framePreview = nullptr;
    QLabel* Image1 = nullptr;

protected:
    bool storesRecord() const override;
    void storeRecord(int row) override;
    void loadRecord(int row) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    // The steps of the constructor: each frame with its controls, then the frames laid out.
    void buildFileFrame();
    void buildLocationFrame();
    void buildPreviewFrame();
    void layOutFrames();
    void emptyPreview();

    PreviewBox previewBox_;
};

} // namespace vantrel::dialogs
