#pragma once
// The fence window "Fence Diagrams": the logs of the document file with their placement, the
// section line, the scales, the columns beside each log, the log style, the titles and the two
// pages. It fills itself from the document file on disk; OK stores the choices back into that
// file and draws fencelog.pdf, which the shell then opens; Cancel stores nothing.
//
// The controls are the only channel to the page drawers: they read them as they stand when they
// draw.
#include "fence/FenceFile.h"
#include "fence/FenceFrame.h"

#include <QDialog>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vantrel {
class clsPrinterObject;
}
namespace vantrel::ui {
class Grid;
}

namespace vantrel {

// What the window needs of the main window and the document window it works for.
struct FenceHost {
    // The document window's file; nothing for a window never saved (or no window at all).
    std::function<std::optional<std::filesystem::path>()> documentFile;
    std::function<bool()> hasUnsavedChanges;
    // The main window's save of the document window; false when nothing was saved.
    std::function<bool()> saveDocument;
    // The current page template's file; nothing when there is none.
    std::function<std::optional<std::filesystem::path>()> templateFile;
    // Opens the finished PDF; the shell's result code (above 32 for success).
    std::function<int(const std::filesystem::path&)> openFile;
    // The screen titles of the seven laboratory columns.
    std::vector<std::string> labTitles;
    // Where the PDF goes (the private temporary folder's fencelog.pdf unless a test says).
    std::filesystem::path outputFile;
    // Told after OK has stored the grid into the file: the i-th log's coordinates are now
    // those of the i-th row, so that an open window of that log shows them (and a later save
    // of it does not write its old ones back).
    std::function<void(const std::filesystem::path&, const std::vector<fence::FenceLog>&)>
        coordinatesStored;
};

class frmFence : public QDialog {
    Q_OBJECT
public:
    explicit frmFence(FenceHost host, QWidget* parent = nullptr);
    ~frmFence() override;

    // Brings the file up to date (the main window saves unsaved changes first), then fills
    // every control from it. False, with the reason shown, when there is no file to work on or
    // it cannot be read: the window is then not to be shown.
    bool Form_Load();

    // --- controls ------------------------------------------------------------------------------
    ui::Grid* logs = nullptr; // 7 columns; row r is the r-th log of the file
    std::array<QLineEdit*, 2> txtN{}, txtE{};
    QLineEdit* txtProject = nullptr;
    QLineEdit* txtProjectNumber = nullptr;
    QLineEdit* txtDate = nullptr;
    QLineEdit* txtFigurePlan = nullptr;
    QLineEdit* txtFigureFence = nullptr;
    QCheckBox* checkSitePlan = nullptr;
    QCheckBox* checkFence = nullptr;
    QLineEdit* txtScale = nullptr;
    QLineEdit* txtVerticalScale = nullptr;
    std::array<QComboBox*, 2> cmbScale{};
    std::array<QCheckBox*, 2> checkFit{};
    std::array<QComboBox*, 3> comboLeft{}, comboRight{};
    std::array<QRadioButton*, 2> optLogStyle{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Grid columns.
    enum LogColumn { Boring = 0, North, East, Elevation, Depth, OnPlan, OnFence, LogColumns };

    // --- handlers ------------------------------------------------------------------------------
    void fillScales();
    void cmbScale_Click(int index);
    void checkFit_Click(int index);
    void cmdCancel_Click();
    // Stores the choices in the document file, draws the ticked pages into the PDF, has the
    // shell open it and closes the window. A file that cannot be read or saved stores and draws
    // nothing; a failure while drawing is shown, and the stored choices stay.
    void cmdOK_Click();

    // --- what the page drawers read ------------------------------------------------------------
    // The grid rows as the document file's logs (the grid's cells, as typed).
    std::vector<fence::FenceLog> gridLogs() const;
    fence::FenceChoices choices() const;

    // The pages (each draws the whole page on the open page of the surface, frame included).
    void drawSitePlan(clsPrinterObject& printer);
    void drawFence(clsPrinterObject& printer);
    // The sheet frame of a page from the current template; returns its log area.
    fence::LogArea drawFenceFrame(clsPrinterObject& printer, const std::string& title,
                                  const std::string& figureNumber);

    // The outcome of the last OK, for the caller and tests.
    struct RunOutcome {
        bool stored = false;  // the document file was saved with the choices
        bool written = false; // the PDF was finished
        int pages = 0;
        int openResult = 0;
    };
    const RunOutcome& lastRun() const { return run_; }

private:
    // The window's layout, frame by frame.
    void build();
    QGroupBox* endPointFrame(int index, const char* title);
    QGroupBox* titlesFrame();
    QGroupBox* columnsFrame(const char* caption, std::array<QComboBox*, 3>& lists, bool left);
    QGroupBox* scaleFrame(int index, const char* caption, const char* ratio);
    QGroupBox* logStyleFrame();
    QHBoxLayout* buttonRow();
    void fillGrid(const std::vector<fence::FenceLog>& rows);
    void restore(const fence::FenceChoices& choices);
    std::filesystem::path outputFile() const;
    // The steps of the OK run; the first two tell the user what went wrong and say whether they
    // worked.
    bool storeChoices();
    bool writeFencePdf(const std::filesystem::path& output);
    void openFencePdf(const std::filesystem::path& output);
    // The document file as OK has stored it; throws when it cannot be read again.
    xml::Document storedDocument() const;

    FenceHost host_;
    std::optional<std::filesystem::path> documentFile_;
    // The logs as the grid was filled from the file, with the texts the file holds.
    std::vector<fence::FenceLog> shownLogs_;
    std::vector<fence::StoredCells> storedCells_;
    RunOutcome run_;
    // The answer to the plan/horizontal scale question in this run: both pages read that box,
    // and the user is asked once.
    std::optional<bool> horizontalKeptAutomatic_;
};

} // namespace vantrel
