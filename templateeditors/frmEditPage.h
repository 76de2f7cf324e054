#pragma once
// The page setup window "Page Setup": the page keys of one page template — where the areas of
// each kind of sheet lie and how they are drawn, the paper sizes, how much log each sheet
// holds, the figure label, the sheet number, the footer, the logo, and the key page with its
// notes and abbreviations.
//
// display works on a template the caller has loaded: readTemplate copies its keys into the
// controls, the window is shown modally, and after OK writeTemplate copies the controls back
// into the same document. Both halves are usable without the modal run. The window itself
// neither loads nor saves a file; editPageSetup is the template menu's entry that does.
#include "platform/xml/XmlDocument.h"

#include <QDialog>

#include <array>
#include <filesystem>
#include <string>
#include <utility>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace vantrel::ui {
class Grid;
}

namespace vantrel::templateeditors {

class frmEditPage : public QDialog {
    Q_OBJECT
public:
    explicit frmEditPage(QWidget* parent = nullptr);

    // Fills the controls from the template, shows the window modally and, when it is left with
    // OK, writes the controls back into the template. Any other way out (the close box, Esc)
    // changes nothing and returns false.
    bool display(const xml::Element& root);
    void readTemplate(const xml::Element& root);
    void writeTemplate(const xml::Element& root);

    // A free-standing key legend item with its four texts, in that order.
    static xml::Element createTextBoxItem(const std::string& boxedText,
                                          const std::string& boxSizeText, const std::string& label,
                                          const std::string& description);

    void Form_Load();
    void TabStrip1_Click();
    void cmdFigureFont_Click();
    void cmdSheetFont_Click();
    void cmdFooterFont_Click();
    void cmbPickFile_Click();
    void cmdOK_Click();

    // The row of the page-area grid of page p (0 key, 1 first sheet, 2 later sheets) and area s
    // (0 top, 1 headers, 2 log); the section defaults' row of area s is s + 1.
    static int areaRow(int page, int area) { return 3 * (page + 1) + 1 + area; }

    QTabBar* TabStrip1;
    QGroupBox* framePageOptions;
    QGroupBox* frameKeyOptions;
    ui::Grid* gridLayout;

    QCheckBox* checkFigureNumber;
    QLineEdit* txtFigureX;
    QLineEdit* txtFigureY;
    QLineEdit* txtFigureRotation;
    QLineEdit* txtFigureLabel;
    QComboBox* cmbFigureJustify;
    QPushButton* cmdFigureFont;
    QLabel* lblFigureFontInfo;

    QCheckBox* checkSheetNumber;
    QLineEdit* txtSheetX;
    QLineEdit* txtSheetY;
    QLineEdit* txtSheetRotation;
    QLineEdit* txtSheetLabel;
    QComboBox* cmbSheetJustify;
    QPushButton* cmdSheetFont;
    QLabel* lblSheetFontInfo;

    QCheckBox* checkFooter;
    QLineEdit* txtFooterX;
    QLineEdit* txtFooterY;
    QLineEdit* txtFooterRotation;
    QComboBox* cmbFooterJustify;
    QPushButton* cmdFooterFont;
    QLabel* lblFooterFontInfo;

    QCheckBox* checkLogo;
    QLineEdit* txtLogoX;
    QLineEdit* txtLogoY;
    QLineEdit* txtLogoWidth;
    QLineEdit* txtLogoFilename;
    QPushButton* cmbPickFile;

    QGroupBox* framePageSetup;
    QLineEdit* txtPage1;
    QLineEdit* txtPageOther;

    QLineEdit* txtKeyTitle;
    QLineEdit* txtKeyFigure;
    QLineEdit* txtLogSpacing;
    QLineEdit* txtKeyNotes;
    ui::Grid* gridKeyNotes;
    QLineEdit* txtKeyAbbr;
    ui::Grid* gridKeyLab;

    QPushButton* cmdOK;

private:
    // The steps of building the window, in the order they run: the controls of a tab in the
    // order the Tab key visits them, then the frames that hold them.
    struct PageFrames;
    struct ItemFrame;
    void createTabs();
    PageFrames createPageControls();
    // The figure number, the sheet number and the footer, in that order.
    std::array<ItemFrame, 3> itemFrames();
    QGroupBox* createItemControls(QWidget* po, const ItemFrame& p);
    QGroupBox* createLogoControls(QWidget* po);
    void layOutPageItems(const PageFrames& page);
    void layOutItem(QGroupBox* frame, const ItemFrame& p);
    void layOutPageTab(const PageFrames& page);
    std::pair<QGroupBox*, QGroupBox*> createKeyControls();
    void layOutKeyTab(QGroupBox* notes, QGroupBox* abbreviations);
    void layOutWindow();
    void connectEvents();

    void chooseItemFont(QLabel* label, const char* procedure);
    void readAreas(const xml::Element& root);
    void writeAreas(const xml::Element& root);
    void readPageItems(const xml::Element& root);
    void writePageItems(const xml::Element& root);
    void readKey(const xml::Element& root);
    void writeKey(const xml::Element& root);
};

// The template menu's "Customize Page Options": loads the template file (built-in or user, as
// the column editor does), runs the window and, after OK, saves the template when something
// changed (backup first, then the atomic save). A template that does not read throws and is
// never written.
void editPageSetup(const std::filesystem::path& templateFile, QWidget* parent = nullptr);

} // namespace vantrel::templateeditors
