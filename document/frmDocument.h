#pragma once
// The document window: one log of an open document file, in its header fields and grids (header
// panel with units and pick lists; layers, samples and images grids; well-completion panel).
//
// Other windows read and set its controls directly, as the members below. Control arrays keep
// the numbering of the system: inputlabel/inputvalue 1 to 18 (0 unused), pipe arrays 0 to 4.
// Lengths and positions of the layout are logical twips (core/Twips.h).
#include "document/LogData.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <array>
#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabBar;

namespace vantrel::ui {
class Grid;
class PictureBox;
} // namespace vantrel::ui

namespace vantrel {

class RecordEditor;

class frmDocument : public QWidget {
    Q_OBJECT
public:
    explicit frmDocument(QWidget* parent = nullptr);
    ~frmDocument() override;

    // --- state other windows use ------------------------------------------------------------
    bool unsavedChanges = false;
    // The 1-based position, as text, of the log shown among the file's Dataset elements; empty
    // until the window first sets it.
    QString tag;
    // The document file's path, or "Document " and a number until first saved (the window title).
    QString caption() const;
    void setCaption(const QString& caption);

    // --- public procedures ------------------------------------------------------------------
    void checkspelling();
    // Empties the log: header values (unless keepHeader), figure, coordinates, every grid (the
    // layers grid back to 50 rows), rewrites the grid captions, then has the main window apply
    // its template.
    // False when the log's contents could not all be cleared (the failure was reported).
    bool cleardata(bool keepHeader = false);
    // Sets unsavedChanges and shows the changed or clean picture as the main window's icon.
    void modified(bool changed);
    // Rewrites the grids' column captions from the unit words and the screen titles.
    void updatetemplate();
    void layeredit(int row);
    void sampleedit(int row);
    void imageEdit(int row);
    void putlayer(int row);
    void putsample(int row);
    void putImage(int row);
    void fillwellframe();
    void readdefaults();
    void savedefaults();
    void checkPipe_Click(int index);

    // The record editor a grid click has loaded (nullptr when none is loaded).
    RecordEditor* layerEditor() const { return layerEditor_.get(); }
    RecordEditor* sampleEditor() const { return sampleEditor_.get(); }
    RecordEditor* imageEditor() const { return imageEditor_.get(); }

    // --- the log as a whole, for the document reader and writer ------------------------------
    LogData logData() const;
    void setLogData(const LogData& log);
    // Shows the blanks the writer stored for empty fields.
    void applyBlankRule(const LogData& log);
    // Gives a grid left with its caption row alone one empty row (layers and samples).
    void fixEmptyGrids();
    // Draws a layer's symbol into the layers grid's image list and shows it in column 9 of the
    // row (the list keeps one picture per symbol and colour). `drawn`, kept by a caller that
    // shows many rows at once, holds the pictures drawn so far by symbol, colour and size: the
    // symbol files do not change under one operation, and each picture is drawn once in it;
    // such a caller shows the preview itself. Returns the row's picture.
    QImage showLayerSymbol(int row, std::map<std::string, QImage>* drawn = nullptr);
    // Draws every layer's symbol picture again from the symbol files (after they changed).
    void refreshLayerSymbols();

    // A file whose log did not read cleanly: saves and log removals into it are refused.
    QString unreadableFile;
    QString unreadableProblems; // what in it the writer would not keep, one line each
    // The template the log names when it is not installed: the log is shown with another, but
    // keeps this name when saved, until the user chooses a template.
    std::string missingTemplate;

    // --- event handlers (public so that tests and the main window can drive them) ------------
    void Form_Load();
    void Form_Resize();
    // Gives every wrapped caption the height its text needs, centred where the design puts it,
    // so that a caption never shows cut off (the template may replace the captions' texts).
    void fitCaptions();
    // The main window calls it when the window's sub-window becomes active.
    void Form_Activate();
    // False when the user cancelled closing.
    bool Form_QueryUnload();
    void TabStrip1_Click();
    void tabStripCasing_Click();
    void gridLayers_MouseUp(int button, int row, int col);
    void gridSamples_MouseUp(int button, int row, int col);
    void gridImages_MouseUp(int button, int row, int col);
    void gridPipe_MouseUp(int index, int button, int row, int col);
    void gridWellBackfill_MouseUp(int button, int row, int col);
    void gridWellLabels_MouseUp(int button, int row, int col);
    void gridLayers_RowColChange(int row, int col);
    void gridWellBackfill_RowColChange(int row, int col);
    void gridWellLabels_RowColChange(int row, int col);
    void inputlabel_DblClick(int index);
    void inputvalue_Click(int index);
    void inputvalue_GotFocus(int index);
    void inputvalue_LostFocus(int index);
    void txtCasing_LostFocus(int index);
    void comboInput_Click();
    void comboOutput_Click();
    // Rebuilds the "TOC" rows of the well labels from the casing elevations of pipes 1 and 2.
    void rebuildTocRows();

    // --- controls ---------------------------------------------------------------------------
    std::array<QLabel*, headerFieldCount + 1> inputlabel{};
    std::array<QComboBox*, headerFieldCount + 1> inputvalue{};
    QComboBox* cmbFontDefault = nullptr;
    QComboBox* comboInput = nullptr;
    QComboBox* comboOutput = nullptr;
    QLineEdit* textFigure = nullptr;
    QLineEdit* txtFigureDate = nullptr;
    QLineEdit* txtXCoord = nullptr;
    QLineEdit* txtYCoord = nullptr;
    QCheckBox* checkSampling = nullptr;
    QCheckBox* checkDepth = nullptr;
    QDateEdit* DTPicker1 = nullptr;

    ui::Grid* gridLayers = nullptr;
    ui::Grid* gridSamples = nullptr;
    ui::Grid* gridImages = nullptr;
    ui::PictureBox* picHatchPreview = nullptr; // a layer's symbol is drawn here for the grid
    ui::PictureBox* Picture1 = nullptr;        // the printing engine measures pictures in it
    QComboBox* cmbSpell = nullptr;

    std::array<QLineEdit*, pipeCount> txtCasing{}, txtStickup{}, txtDepth{};
    std::array<QCheckBox*, pipeCount> checkPipe{}, checkEndCap{};
    QCheckBox* checkWellBox = nullptr;
    QCheckBox* chkDoubleCasing = nullptr;
    QLineEdit* txtStickupProtector = nullptr;
    QLineEdit* txtOffsetDepth = nullptr;
    std::array<ui::Grid*, pipeCount> gridPipe{};
    ui::Grid* gridWellBackfill = nullptr;
    ui::Grid* gridWellLabels = nullptr;

    QTabBar* TabStrip1 = nullptr;      // tabLayers, tabSamples, tabImages, tabWell
    QTabBar* tabStripCasing = nullptr; // casing1 .. casing5
    QGroupBox* Frame1 = nullptr;       // project
    QGroupBox* Frame2 = nullptr;       // log
    QGroupBox* Frame3 = nullptr;       // boring details
    QGroupBox* frmFontSize = nullptr;
    QLabel* Label2 = nullptr; // the note above the tabs
    QLabel* lblFigure = nullptr;
    QLabel* lblFigureDate = nullptr;
    QLabel* lblXCoord = nullptr;
    QLabel* lblYCoord = nullptr;
    QLabel* lblInputUnits = nullptr;
    QLabel* lblOutputUnits = nullptr;
    QWidget* frameWell = nullptr;
    std::array<QGroupBox*, pipeCount> framePipe{}, frameSlottedIntervals{};
    QGroupBox* backfillframe = nullptr;
    QGroupBox* labelsframe = nullptr;
    QFileDialog* CommonDialog1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Steps of the resize: the long or short captions, the header's top row of frames and the
    // figure block, the details frame, the well panel.
    void setCaptionForms(bool shortForms);
    void placeHeaderRow(double innerWidth);
    struct FigureBlockWidths;
    FigureBlockWidths measureFigureBlock();
    void placeHeaderFrames(double innerWidth, const FigureBlockWidths& widths);
    void placeFigureBoxes(const FigureBlockWidths& widths);
    void placeDetailFields(double margin, double innerWidth);
    void placeWellPanel(double margin, double usableWidth, double height);
    // The font and offset frame on the tab row, whole within the tab strip's width.
    void placeFontFrame();
    // Steps of the load: each region of the window, its controls at their design places.
    void useDesignFace();
    void guardWheel();
    void makeHeaderFrames();
    void makeHeaderField(int index);
    void placeHeaderFields();
    void makeDetailControls();
    void makeFigureBlock();
    void placeFigureBlock();
    void makeNote();
    void makeTabStrip();
    void makeFontFrame();
    void makeRecordGrids();
    void makeWellPanel();
    void makePipeFrame(int index);
    void stackTabPanels();
    void makeHiddenHelpers();
    void listBackfillMaterials();
    void connectGrids();
    void recordGridMouseUp(ui::Grid* grid, int button, int row, int col);
    void wellGridMouseUp(ui::Grid* grid, int button, int row, int col);
    void surfaceElevationLeft(bool refocus);
    // The step of setLogData that shows the layers' symbol pictures.
    void showLayerPictures(const LogData& log);
    // The unit boxes, figure number, figure date and coordinates, as setLogData and the blank
    // rule both set them.
    void setUnitsAndFigure(const LogData& log);
    // The pipes' casing, stick-up and depth boxes, the protector height and the log offset, as
    // setLogData and the blank rule both set them.
    void setPipeAndOffsetTexts(const LogData& log);

    struct Layout;
    std::unique_ptr<Layout> layout_;
    std::unique_ptr<RecordEditor> layerEditor_, sampleEditor_, imageEditor_;
    bool movingFocus_ = false; // a value dialog is moving the focus away from its field
    std::array<QString, headerFieldCount + 1>
        textBeforeList_{}; // a field's value before "Add/Edit List"
};

} // namespace vantrel
