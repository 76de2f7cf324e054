#pragma once
// The program's global state and its start-up sequence.
//
// Windows that live in higher layers are known here only as forward-declared pointers; the layer
// that owns a window sets the pointer. Steps of the start-up that need those windows go through
// the hooks of StartupHooks, which the main window installs before Main runs.
#include "core/ColumnKind.h"
#include "core/Variant.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace vantrel {
class frmDocument;
class frmMain;
} // namespace vantrel

namespace vantrel::modVantrel {

inline constexpr const char* appTitle = "Vantrel";
// The program's version: major, minor, revision.
inline constexpr int versionMajor = 3, versionMinor = 0, versionRevision = 0;

// --- windows --------------------------------------------------------------------------------
inline frmDocument* currentDocument = nullptr; // the document window the commands act on
inline QWidget* documentForm = nullptr;        // the document window last loaded or activated
inline frmMain* mainWindow = nullptr;

// --- start-up state --------------------------------------------------------------------------
inline std::string commandLine; // the trimmed command line; the open command empties it
inline std::string lastPath;    // folder of the last file opened, with its trailing '/'
// The default printer at start-up. The system's default printer is never changed (a chosen
// printer holds for this run only), so nothing has to be restored at the end.
inline std::string startPrinterName;
inline std::string updateSetupFile; // a downloaded setup program
// Set by a command that ends the program at once (an update accepted on the welcome screen):
// the start-up sequence stops there, and the program ends without its closing steps.
inline bool endRequested = false;
// The user guide; Help > Index opens it too, at its contents (there is no other help file).
inline std::string guideFile;        // <program folder>/guide.pdf
inline bool templateEditing = false; // built-in templates accept header caption changes

// --- resource paths (set by Main, or by setResourcePaths) ------------------------------------
inline std::string settingsFile;
inline std::string hatchFile, hatchStdFile, hatchUserFile;
inline std::string materialsFile, materialsStdFile, materialsUserFile;
inline std::string samplersFile, samplersStdFile, samplersUserFile;
// Computes all of the above from the program folder.
void setResourcePaths();

// --- units -----------------------------------------------------------------------------------
// The two unit systems, by the texts the unit combo boxes show.
inline constexpr const char* unitsEnglish = "ft/in";
inline constexpr const char* unitsMetric = "m/cm";

inline std::string inputUnits = unitsEnglish, outputUnits = unitsEnglish;
inline std::string unitLength, unitLengthAbbrev, unitSmall, unitSmallAbbrev;
inline std::string unitWeight, unitWeightAbbrev;
inline std::string outUnitLength, outUnitLengthAbbrev, outUnitSmall, outUnitSmallAbbrev;
inline std::string outUnitWeight, outUnitWeightAbbrev;
inline std::string blowIntervalWord; // "foot" / "0.3 meter", of the output system
inline double subUnitsPerUnit = 12, outSubUnitsPerUnit = 12;
inline double depthFactor = 1, lengthFactor = 1, weightFactor = 1;

// The start-up defaults: English input words, output words and weight words left empty.
void setDefaultUnitWords();
// Sets every unit word and factor for an input and an output system ("ft/in" or "m/cm"; any
// other text counts as "ft/in"). The document window calls it when its unit choices change.
void setUnitSystems(std::string_view input, std::string_view output);

// The unit words and factors above as one value: those of a pair of systems, without touching
// the program's own (a log printed from the file in its own units), or the program's now.
struct UnitState {
    std::string unitLength, unitLengthAbbrev, unitSmall, unitSmallAbbrev;
    std::string unitWeight, unitWeightAbbrev;
    std::string outUnitLength, outUnitLengthAbbrev, outUnitSmall, outUnitSmallAbbrev;
    std::string outUnitWeight, outUnitWeightAbbrev;
    std::string blowIntervalWord;
    double subUnitsPerUnit = 12, outSubUnitsPerUnit = 12;
    double depthFactor = 1, lengthFactor = 1, weightFactor = 1;
};
UnitState unitSystemsState(std::string_view input, std::string_view output);
UnitState currentUnitState();

// Every occurrence of the input unit word becomes the output word, and each number that stands
// directly before a word holding the output word is multiplied by the factor and rounded to two
// decimals; words are joined with single blanks and the result trimmed.
std::string convertUnitText(std::string_view text, std::string_view inWord,
                            std::string_view outWord, double factor);

// --- pick lists (numbered from 0) -------------------------------------------------------------
inline std::vector<std::string> bitTypes, hammerTypes, elevationTypes;

// --- screen titles ----------------------------------------------------------------------------
inline std::array<std::string, 8> labTitles;          // indexes 1 to 7; 0 unused
inline std::array<std::string, 6> sampleColumnTitles; // indexes 0 to 5
// labTitles "n/a  " each; sampleColumnTitles "Top", "Sample Type", "Sample ID", "Length",
// "Blow Counts", "Consistency".
void setDefaultTitles();

// --- print state ------------------------------------------------------------------------------
// What the print options dialog leaves for the next job, and what a job leaves behind. The state
// of a job itself (sheet ranges, column positions, flags) lives in its PrintJob (printing/).
inline std::int16_t printCopies = 1;
inline std::string keyTitle, keyFigureNumber;
inline bool printBlackAndWhite = false; // of the last job; the screen's symbols follow it
inline Variant logFontSize = 6.0;       // read as a single-precision number
// Header field indexes of the total depth and the surface elevation.
inline constexpr std::int16_t totalDepthField = 16, surfaceElevationField = 17;

// --- column kinds -----------------------------------------------------------------------------
// Two-way map of the printed column kinds. A numeric value gives the kind's caption ("Unknown"
// for a number that is no kind); any other value gives the kind's code, -1 for an unknown word.
Variant getColumnType(const Variant& value);
int columnKindCode(std::string_view keywordOrCode); // -1 when unknown
std::string columnKindCaption(int code);            // "Unknown" when no kind

// --- start-up ---------------------------------------------------------------------------------
struct StartupHooks {
    // Builds materials.xml, samplers.xml and hatch.xml from their standard and user files.
    std::function<void()> buildSymbolFiles;
    // Creates and shows the main window and sets mainWindow.
    std::function<void()> createMainWindow;
    // frmMain.openFile: opens the file named by commandLine.
    std::function<void()> openFile;
    // Shows the welcome screen modally over the main window with the recent files (file name
    // and zero-based position) and returns its choice.
    std::function<int(const std::vector<std::pair<std::string, int>>& recent)> showWelcome;
    std::function<void()> loadNewDoc;                        // frmMain.LoadNewDoc
    std::function<void(const std::string& path)> openRecent; // frmMain.mnuMRU
};
StartupHooks& startupHooks();

// A run without a user (the smoke test of the executable): the welcome screen counts as "new
// log", the PDF reader offer as "do nothing", and the error routine shows no report window.
inline bool unattended = false;

// The start-up sequence. `arguments` are the command-line arguments after the program name.
void Main(const std::vector<std::string>& arguments);

// The last start-up step: writes deleteme.pdf into the program folder and, when no program opens
// PDF files, offers the download page of a free PDF reader. Returns true when a viewer exists.
bool checkPdfViewer();

} // namespace vantrel::modVantrel
