#pragma once
// The layer editor "Soil Layer Input": one soil layer of the document window's layers grid at a
// time, exchanged as a LayerRecord of eight texts (the grid row's cells 1 to 8):
//
//   0 top            txtTop, trimmed           4 consistency   txtConsistency
//   1 boundary type  the option's record text  5 description   txtDescription
//   2 bracket bottom txtBottom, trimmed        6 font size     a number, else "Default"
//   3 material       comboUSCS                 7 colour        ColorPicker1's number
//
// A layer is stored only when its top is not empty (as typed: a top of blanks is stored as an
// empty top). The material list holds the ids of the combined material symbol file.
#include "dialogs/RecordEditorBase.h"

#include <array>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace vantrel::dialogs {

class ColorPicker;
class SymbolComboBox;

class frmLayers : public RecordEditorBase {
    Q_OBJECT
public:
    explicit frmLayers(frmDocument& document);

    static constexpr int boundaryCount = 8;
    static constexpr int thinLayer = 3;
    static constexpr int bottomOfBoring = 6;

    void clearform() override;
    std::vector<QString> getproperties() const override;
    // top, boundary type, bracket bottom, material, consistency, description, font size, colour
    void setproperties(const std::vector<QString>& values) override;

    // The boundary type's two forms: the option of a record text (read by its first four
    // letters, letter case mattering; the empty text and any text matching no option give 0,
    // Known), and the record text of an option (empty for a number that is no option).
    static int parseboundarytype(const QString& text);
    static QString parseboundarytype(int option);
    // The option captions of the form.
    static QString boundaryCaption(int option);

    // The description that a bottom-of-boring layer is given for its top.
    static QString bottomOfBoringText(const QString& top);

    void optBoundary_Click(int index);
    void txtTop_Change();

    QGroupBox* Frame3 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtTop = nullptr;
    QLabel* lblBottom = nullptr;
    QLineEdit* txtBottom = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, boundaryCount> optBoundary{};
    QGroupBox* frameMaterial = nullptr;
    QLabel* Label2 = nullptr;
    SymbolComboBox* comboUSCS = nullptr;
    QGroupBox* Frame5 = nullptr;
    QLineEdit* txtConsistency = nullptr;
    ColorPicker* ColorPicker1 = nullptr;
    QLabel* Label5 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QPlainTextEdit* txtDescription = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* comboFontSize = nullptr;

protected:
    bool storesRecord() const override;
    void storeRecord(int row) override;
    void loadRecord(int row) override;

private:
    void Form_Load();
    // The steps of the constructor: each frame with its controls, the frames laid out, the
    // tab order.
    void buildDepthFrame();
    void buildBoundaryFrame();
    void buildMaterialFrame();
    void buildConsistencyFrame();
    void buildDescriptionFrame();
    void layOutFrames();
    void orderFocus();
    int selectedBoundary() const;

    // The colour text of the record as it came, and the number the picker showed for it.
    QString storedColour_;
    std::int32_t shownColour_ = 16777215;
};

} // namespace vantrel::dialogs
