#pragma once
// The printed-column editor "Edit Printed Columns": which columns a page template prints, in
// which order, and how each kind of column is drawn. It keeps no template in memory: every
// showing of a column reads the file afresh and every change is saved at once, so what the
// fields show is always the file as it was when the column was chosen.
//
// fillfields reads a column of the file into the controls and saveFields writes the controls
// back, so both halves are usable without the modal run.
#include "templateeditors/TemplateSaving.h"

#include <QDialog>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vantrel::templateeditors {

class frmEditColumns : public QDialog {
    Q_OBJECT
public:
    explicit frmEditColumns(QWidget* parent = nullptr);

    // The kind code a caption of the available list stands for (0 for an unknown caption).
    static int columnCode(const QString& caption);
    // The check-box state of a value read as truth: 1 for true, "true", "True" or a non-zero
    // number, else 0.
    static int booltoint(const std::string& value);

    void initialize(const std::filesystem::path& templatePath);
    void clearFields();
    void fillfields(const QString& columnName);
    void saveFields(const QString& columnName);
    void setInAllColumns(const std::string& tag, const std::string& value);

    void Form_Load();
    void listAvailable_Click();
    void listDisplayed_Click();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdMoveUp_Click();
    void cmdMoveDown_Click();
    void cmdUpdate_Click();
    void cmdClose_Click();
    void cmdLineWidth_Click();
    void checkCenterColumns_Click();
    void comboConversions_Click(int index);

    std::filesystem::path templatePath;
    int shownIndex = -1;

    QListWidget* listAvailable;
    QListWidget* listDisplayed;
    QLabel* lblTotalWidth;
    QLineEdit* txtColStart;
    QCheckBox* checkCenterColumns;
    std::array<QLineEdit*, 3> txtTitle{};
    std::array<QLineEdit*, 2> txtDescription{};
    std::array<QLineEdit*, 2> txtConvert{};
    std::array<QComboBox*, 2> comboConversions{}; // comboConversionsE, comboConversionsM
    QCheckBox* checkRotateText;
    std::array<QRadioButton*, 3> optJustify{};
    QCheckBox* checkDrawLeft;
    std::array<QCheckBox*, 2> checkDrawTicksLeft{};
    QCheckBox* checkDrawLeftLabels;
    QCheckBox* checkDrawRight;
    std::array<QCheckBox*, 2> checkDrawTicksRight{};
    QCheckBox* checkDrawRightLabels;
    QCheckBox* checkGroundwater;
    QCheckBox* checkGroundwaterText;
    std::array<QRadioButton*, 2> optGroundwater{};
    QLineEdit* txtGroundwaterSize;
    QLineEdit* txtGroundwaterOffset;
    QLineEdit* txtWidth;
    QLineEdit* txtDefaultFontsize;
    QCheckBox* checkShrinkText;
    QCheckBox* checkAddCont;
    QCheckBox* checkDrawTop;
    QCheckBox* checkDrawGridlines;
    QCheckBox* checkMaterialBoundary;
    QCheckBox* checkSampleBoundary;
    QGroupBox* frameWellLog;
    QLineEdit* txtPipeWidth;
    QCheckBox* checkDisplayWellKey;
    QCheckBox* checkDisplayWellWater;
    QLineEdit* txtDefaultLinewidthL;
    QLineEdit* txtDefaultLinewidthR;
    QLineEdit* txtDefaultLineWidthT;
    QPushButton* cmdLineWidth;
    QPushButton* cmdAdd;
    QPushButton* cmdRemove;
    QPushButton* cmdMoveUp;
    QPushButton* cmdMoveDown;
    QPushButton* cmdUpdate;
    QPushButton* cmdClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The steps of building the window, in the order they run: its controls in the order the
    // Tab key visits them, then the frames that hold them.
    void createLists();
    void createTitleFields();
    void createDrawingFields();
    void createButtons();
    void layOutWindow();
    QLayout* listsLayout();
    QGroupBox* generalFrame();
    QGroupBox* titlesFrame();
    QGroupBox* unitFrame(QWidget* titles, int i);
    QGroupBox* sideFrame(const char* caption, const char* name, QCheckBox* side,
                         const std::array<QCheckBox*, 2>& ticks, QCheckBox* labels);
    QGroupBox* groundwaterFrame();
    QGroupBox* appearanceFrame();
    QGroupBox* wellLogFrame();
    QGroupBox* lineWidthsFrame();
    void connectEvents();

    // How a property's text becomes its control's state, and how the state is written back.
    enum class Reading { Text, Width, Truth, TrueOnly, Whole, Justify, WaterSide };
    enum class Writing { Text, TextOr, LowerBool, UpperBool, Digit, Justify, WaterSide };
    struct Property {
        const char* tag;
        Reading reading;
        const char* missing; // nullptr: the column's caption
        Writing writing;
        QWidget* control;
    };
    void buildProperties();
    QLabel* screenTitleLabel_ = nullptr; // "Title:" of the screen title, shown with its box
    void readProperty(const Property& p, const xml::Element& column, int code);
    std::string writtenValue(const Property& p) const;
    // The written value of the property of `tag`, empty for a tag that is none.
    std::string writtenValueOf(const char* tag) const;
    // Writes the controls into the empty `column` of kind `code`; returns the tags written.
    std::set<std::string> writeColumn(xml::Element column, int code) const;
    void selectDisplayedAt(int index);

    std::vector<Property> properties_;
    TemplateWriter writer_;
    bool filling_ = false; // the available list is being filled by the program
};

// The launcher: opens the editor modally on a template file and returns when it is closed.
class columnEditor {
public:
    void display(const std::filesystem::path& templatePath);
};

} // namespace vantrel::templateeditors
