#pragma once
// The sample editor "Sample and Laboratory Data Input": one sample of the document window's
// samples grid at a time, exchanged as a SampleRecord of 19 texts:
//
//   0 top (trimmed)   1 sampler type   2 designation   3 length   4 blow counts
//   5 consistency (trimmed)   6 to 12 laboratory values 1 to 7   13 remarks
//   14 label position   15 label offset   16, 17 reserved (always empty)   18 font size
//
// The grid row holds values 0 to 15 in cells 1 to 16 and value 18 in cell 17; setproperties
// takes those 17 cells. Unlike the layer editor it stores the sample shown before every move,
// whatever its top, and Enter presses "View/Add Next Sample".
#include "dialogs/RecordEditorBase.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace vantrel::dialogs {

class SymbolComboBox;

class frmSamples : public RecordEditorBase {
    Q_OBJECT
public:
    explicit frmSamples(frmDocument& document);

    static constexpr int labCount = 7;
    static constexpr int positionCount = 3;

    void clearform() override;
    std::vector<QString> getproperties() const override;
    void setproperties(const std::vector<QString>& values) override;

    // The label position's two forms: the option of a record text (read by its first three
    // letters, letter case mattering; anything else is 0, Normal), and the record text of an
    // option (empty for a number that is no option).
    static int parseposition(const QString& text);
    static QString parseposition(int option);

    // The warning shown when a sample names a sampler type the list does not hold.
    static const char* samplerChangedMessage();

    QGroupBox* Frame1 = nullptr;
    SymbolComboBox* comboSampler = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtTop = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtLength = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtDesignation = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* txtBlows = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* txtConsistency = nullptr;
    QGroupBox* Frame3 = nullptr;
    std::array<QLabel*, labCount> lblLab{};
    std::array<QLineEdit*, labCount> txtLab{};
    QGroupBox* Frame4 = nullptr;
    std::array<QRadioButton*, positionCount> optPosition{};
    QLabel* Label5 = nullptr;
    QLineEdit* txtOffset = nullptr;
    QGroupBox* Frame5 = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    QLabel* Label8 = nullptr;
    QComboBox* comboFontSize = nullptr;

protected:
    bool storesRecord() const override;
    void storeRecord(int row) override;
    void loadRecord(int row) override;

private:
    void Form_Load();
    // The steps of the constructor: each frame with its controls, then the frames laid out.
    void buildSamplerFrame();
    void buildGeneralFrame();
    void buildLabFrame();
    void buildPositionFrame();
    void buildRemarksFrame();
    void layOutFrames();
    int selectedPosition() const;
};

} // namespace vantrel::dialogs
