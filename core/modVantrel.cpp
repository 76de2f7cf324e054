/*
 * Runs the start-up as a chain of trapped steps and supplies the shared values the program works
 * with: resource paths, unit words and factors, titles and column kinds. Main fills the globals in
 * order and reaches the windows through the hooks, so paths and command line are set before the
 * steps that depend on them. A command line leads to the open hook, otherwise the welcome choice
 * decides. Units come from two constant tables: unitSystemsState combines them into a value,
 * setUnitSystems copies that value into the globals and currentUnitState copies the globals back
 * out.
 */
#include "core/modVantrel.h"

#include "core/Folders.h"
#include "core/FormUtils.h"
#include "core/Settings.h"
#include "core/Strings.h"
#include "core/Vb.h"
#include "core/frmMsgBox.h"
#include "core/general.h"
#include "platform/ui/Shell.h"

#include <QApplication>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace vantrel::modVantrel {

// Only builds path texts; whether the files exist is not checked here. Main calls this before the
// hook that builds the symbol files.
void setResourcePaths() {
    const fs::path resources = folders::resourcesFolder();
    auto in = [&](const char* name) { return (resources / name).string(); };
    settingsFile = in("settings.xml");
    hatchFile = in("hatch.xml");
    hatchStdFile = in("hatch_pl.xml");
    hatchUserFile = in("hatch_user.xml");
    materialsFile = in("materials.xml");
    materialsStdFile = in("materials_std.xml");
    materialsUserFile = in("materials_user.xml");
    samplersFile = in("samplers.xml");
    samplersStdFile = in("samplers_std.xml");
    samplersUserFile = in("samplers_user.xml");
    guideFile = folders::guideFile().string();
}

// Sets the input words and clears the weight abbreviation only. The output words, unitWeight and
// the factors keep what they hold, so after a setUnitSystems call they would still belong to the
// earlier choice.
void setDefaultUnitWords() {
    unitLength = "feet";
    unitLengthAbbrev = "ft";
    unitSmall = "inch";
    unitSmallAbbrev = "in";
    unitWeightAbbrev.clear();
}

namespace {

// One row of words per system. The tables below fill it by position, and as seven fields have the
// same type, two swapped words would still compile. subUnits is the number of small units in one
// length unit: 12 inches to the foot, 100 centimeters to the meter.
struct UnitWords {
    const char* length;
    const char* lengthAbbrev;
    const char* small;
    const char* smallAbbrev;
    const char* weight;
    const char* weightAbbrev;
    const char* blowInterval;
    double subUnits;
};

const UnitWords english{"feet", "ft", "inch", "in", "pounds", "lb", "foot", 12};
const UnitWords metric{"meters", "m", "centimeter", "cm", "kilograms", "kg", "0.3 meter", 100};

// An exact comparison of the text: "m" or "M/CM" is not metric and so counts as English.
bool isMetric(std::string_view system) {
    return system == unitsMetric;
}

} // namespace

// The input system's row fills the plain fields and the output system's row the out fields, along
// with the blow interval word. Works on a local value, so the globals stay untouched.
UnitState unitSystemsState(std::string_view input, std::string_view output) {
    const bool inMetric = isMetric(input), outMetric = isMetric(output);
    const UnitWords& in = inMetric ? metric : english;
    const UnitWords& out = outMetric ? metric : english;
    UnitState u;
    u.unitLength = in.length;
    u.unitLengthAbbrev = in.lengthAbbrev;
    u.unitSmall = in.small;
    u.unitSmallAbbrev = in.smallAbbrev;
    u.unitWeight = in.weight;
    u.unitWeightAbbrev = in.weightAbbrev;
    u.subUnitsPerUnit = in.subUnits;
    u.outUnitLength = out.length;
    u.outUnitLengthAbbrev = out.lengthAbbrev;
    u.outUnitSmall = out.small;
    u.outUnitSmallAbbrev = out.smallAbbrev;
    u.outUnitWeight = out.weight;
    u.outUnitWeightAbbrev = out.weightAbbrev;
    u.outSubUnitsPerUnit = out.subUnits;
    u.blowIntervalWord = out.blowInterval;
    if (inMetric == outMetric) {
        u.depthFactor = u.lengthFactor = u.weightFactor = 1;
    } else if (!inMetric) {
        // From English to metric: 10 feet become 3.048 meters, 2 inches become 5.08 centimeters.
        u.depthFactor = 0.3048;
        u.lengthFactor = 2.54;
        u.weightFactor = 0.45359237;
    } else {
        // From metric to English: 10 meters become 32.808 feet. These factors are rounded and not
        // exact inverses of those above: 1000 feet give 304.8 meters, which give back 999.98784
        // feet.
        u.depthFactor = 3.2808;
        u.lengthFactor = 0.3937;
        u.weightFactor = 2.20462262;
    }
    return u;
}

namespace {

// The program's unit globals and a UnitState, field by field, in either direction.
template <class From, class To> void copyUnitWords(From& from, To& to) {
    // A field added to UnitState also needs a line here and a reference in GlobalUnits. A line
    // left out here still compiles, and the field then silently keeps its old value.
    to.unitLength = from.unitLength;
    to.unitLengthAbbrev = from.unitLengthAbbrev;
    to.unitSmall = from.unitSmall;
    to.unitSmallAbbrev = from.unitSmallAbbrev;
    to.unitWeight = from.unitWeight;
    to.unitWeightAbbrev = from.unitWeightAbbrev;
    to.outUnitLength = from.outUnitLength;
    to.outUnitLengthAbbrev = from.outUnitLengthAbbrev;
    to.outUnitSmall = from.outUnitSmall;
    to.outUnitSmallAbbrev = from.outUnitSmallAbbrev;
    to.outUnitWeight = from.outUnitWeight;
    to.outUnitWeightAbbrev = from.outUnitWeightAbbrev;
    to.blowIntervalWord = from.blowIntervalWord;
    to.subUnitsPerUnit = from.subUnitsPerUnit;
    to.outSubUnitsPerUnit = from.outSubUnitsPerUnit;
    to.depthFactor = from.depthFactor;
    to.lengthFactor = from.lengthFactor;
    to.weightFactor = from.weightFactor;
}

// The globals seen as the fields of a UnitState.
struct GlobalUnits {
    // The qualified names are needed: inside the struct a bare unitLength would name the member
    // itself and bind the reference to itself. Writing to a member changes the global directly.
    std::string &unitLength = modVantrel::unitLength,
                &unitLengthAbbrev = modVantrel::unitLengthAbbrev;
    std::string &unitSmall = modVantrel::unitSmall, &unitSmallAbbrev = modVantrel::unitSmallAbbrev;
    std::string &unitWeight = modVantrel::unitWeight,
                &unitWeightAbbrev = modVantrel::unitWeightAbbrev;
    std::string &outUnitLength = modVantrel::outUnitLength,
                &outUnitLengthAbbrev = modVantrel::outUnitLengthAbbrev;
    std::string &outUnitSmall = modVantrel::outUnitSmall,
                &outUnitSmallAbbrev = modVantrel::outUnitSmallAbbrev;
    std::string &outUnitWeight = modVantrel::outUnitWeight,
                &outUnitWeightAbbrev = modVantrel::outUnitWeightAbbrev;
    std::string& blowIntervalWord = modVantrel::blowIntervalWord;
    double &subUnitsPerUnit = modVantrel::subUnitsPerUnit,
           &outSubUnitsPerUnit = modVantrel::outSubUnitsPerUnit;
    double &depthFactor = modVantrel::depthFactor, &lengthFactor = modVantrel::lengthFactor,
           &weightFactor = modVantrel::weightFactor;
};

} // namespace

// Returns a copy, so a later setUnitSystems does not change a state taken earlier.
UnitState currentUnitState() {
    GlobalUnits globals;
    UnitState u;
    copyUnitWords(globals, u);
    return u;
}

void setUnitSystems(std::string_view input, std::string_view output) {
    // The stored choice is one of the two constants, whatever text came in: an empty text is
    // stored as "ft/in", in agreement with the words and factors set below.
    inputUnits = isMetric(input) ? unitsMetric : unitsEnglish;
    outputUnits = isMetric(output) ? unitsMetric : unitsEnglish;
    const UnitState u = unitSystemsState(input, output);
    GlobalUnits globals;
    copyUnitWords(u, globals);
}

std::string convertUnitText(std::string_view text, std::string_view inWord,
                            std::string_view outWord, double factor) {
    std::string converted =
        inWord.empty() ? std::string(text) : Strings::replaceAll(text, inWord, outWord);
    std::vector<std::string> words = Strings::split(converted, " ");
    // The last word has no follower to look at. Writing i + 1 < size, not i < size - 1, also keeps
    // an empty list from wrapping the unsigned size round.
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        // Containing the word is enough, so "meters," with its comma still marks the number before
        // it. The number must be a word of its own.
        if (!Strings::contains(words[i + 1], outWord) || !vb::isNumeric(words[i]))
            continue;
        // The rounding applies with a factor of 1 too, so equal unit systems can still shorten a
        // number with more decimals.
        words[i] = vb::formatGeneral(vb::roundHalfEven(vb::cdbl(words[i]) * factor, 2));
    }
    return Strings::trim(Strings::join(words, " "));
}

// Main calls this after the createMainWindow hook, so the titles are not yet filled in here while
// the window is being built.
void setDefaultTitles() {
    for (int i = 1; i <= 7; ++i)
        labTitles[i] = "n/a  ";
    sampleColumnTitles = {"Top",    "Sample Type", "Sample ID",
                          "Length", "Blow Counts", "Consistency"};
}

namespace {

// Keywords must be written in lower case, because columnKindCode lowers its input before
// comparing.
struct KindWords {
    int code;
    const char* caption;
    std::vector<const char*> keywords;
};

// In the order the words are compared.
const std::vector<KindWords>& kinds() {
    // Built on the first call and shared from then on. The code identifies a kind, not its row, so
    // a new kind may stand anywhere but needs an unused code; 0 to 19 are taken.
    static const std::vector<KindWords> table = {
        {0, "Elevation", {"elevation"}},
        {18, "Elevation2", {"elevation2"}},
        {1, "Depth", {"depth"}},
        {19, "Depth2", {"depth2"}},
        {2, "Sample Type", {"sample type", "sampletype"}},
        {3, "Sample ID", {"sample id", "samplenumber"}},
        {4, "Blow Counts", {"blow counts", "blowcounts"}},
        {5, "Consistency", {"consistency"}},
        {6, "Material Type", {"material type", "uscs"}},
        {7, "Material Graphic Symbol", {"material graphic symbol", "graphiclog"}},
        {8, "Material Description", {"material description", "materialdescription"}},
        {11, "Custom Column 1", {"custom column 1"}},
        {12, "Custom Column 2", {"custom column 2"}},
        {13, "Custom Column 3", {"custom column 3"}},
        {14, "Custom Column 4", {"custom column 4"}},
        {15, "Custom Column 5", {"custom column 5"}},
        {16, "Custom Column 6", {"custom column 6"}},
        {17, "Custom Column 7", {"custom column 7"}},
        {9, "Well Log", {"well log"}},
        {10, "Remarks", {"remarks"}},
    };
    return table;
}

} // namespace

// Accepts a code written as text or a keyword, whole and exact: "7" and "graphiclog" both give 7,
// while "07" gives -1.
int columnKindCode(std::string_view keywordOrCode) {
    const std::string word = Strings::lower(keywordOrCode);
    for (const KindWords& kind : kinds()) {
        if (word == std::to_string(kind.code))
            return kind.code;
        for (const char* keyword : kind.keywords)
            if (word == keyword)
                return kind.code;
    }
    return -1;
}

// Each caption in lower case is also a keyword of its own row, so a caption given to
// columnKindCode leads back to the same code. A new row should keep this.
std::string columnKindCaption(int code) {
    for (const KindWords& kind : kinds())
        if (kind.code == code)
            return kind.caption;
    return "Unknown";
}

Variant getColumnType(const Variant& value) {
    Variant result;
    general::ErrorSteps steps("Vantrel.modVantrel.getColumnType");
    steps(10, [&] {
        const std::string text = value.toString();
        const int code = columnKindCode(text);
        // Text that holds a number counts as a number: "4" gives "Blow Counts", while "blow
        // counts" gives 4. A numeric text that is not a plain code, such as "4.5", gives
        // "Unknown". If the step fails, the result stays a default Variant.
        const bool numeric = value.isNumber() || (value.isText() && vb::isNumeric(text));
        if (numeric)
            result = columnKindCaption(code);
        else
            result = static_cast<double>(code);
    });
    return result;
}

// The local static is created at first use, so the hooks can be installed whatever order the
// program's globals are initialized in.
StartupHooks& startupHooks() {
    static StartupHooks hooks;
    return hooks;
}

namespace {

bool hasPathSeparator(const std::string& path) {
    return path.find('/') != std::string::npos || path.find('\\') != std::string::npos;
}

// Empties the folder but keeps it. The error codes let an entry that cannot be deleted be passed
// over while the rest still go.
void emptyInstallFolder() {
    std::error_code ec;
    const fs::path folder = folders::installFolder();
    if (!fs::is_directory(folder, ec))
        return;
    // Each update download has a folder of its own in there; remove_all removes a link itself,
    // never what it points to.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        fs::remove_all(entry.path(), ec);
}

void actOnWelcome(general::ErrorSteps& steps) {
    StartupHooks& hooks = startupHooks();
    // 0 means a new log, so this is also the outcome when the run is unattended, no welcome hook
    // is installed or step 200 fails.
    int choice = 0;
    steps(200, [&] {
        std::vector<std::pair<std::string, int>> recent;
        std::vector<std::string> list = FormUtils::recentFiles();
        // The list is offered only when its first entry looks like a path.
        if (!list.empty() && hasPathSeparator(list.front())) {
            // Empty entries are left out, but i stays the position in the full list, which step
            // 210 needs to find the file again.
            for (int i = 0; i < static_cast<int>(list.size()); ++i)
                if (!list[i].empty())
                    recent.emplace_back(Strings::ParseFileName(list[i])[1], i);
        }
        if (!unattended && hooks.showWelcome)
            choice = hooks.showWelcome(recent);
    });
    // Tested outside the steps, since a return inside a step's lambda would end only that step.
    if (endRequested)
        return;
    steps(210, [&] {
        // The sign of the choice makes no difference: -2 acts like 2.
        const int c = std::abs(choice);
        if (c == 0 || c == 1) {
            if (hooks.loadNewDoc)
                hooks.loadNewDoc();
        } else if (c == 2) {
            if (hooks.openFile)
                hooks.openFile();
        } else {
            std::vector<std::string> list = FormUtils::recentFiles();
            // Recent files are coded as 10 plus their position, so 12 opens the entry at position
            // 2. Codes 3 to 9 give a negative entry and, like a position past the end or an empty
            // entry, fall back to a new log.
            const int entry = c - 10;
            if (entry >= 0 && entry < static_cast<int>(list.size()) && !list[entry].empty()) {
                if (hooks.openRecent)
                    hooks.openRecent(list[entry]);
            } else if (hooks.loadNewDoc) {
                hooks.loadNewDoc();
            }
        }
    });
}

} // namespace

// A failing step is reported and the next one still runs, so later steps must cope with what an
// earlier one did not set up. actOnWelcome shares this runner, and its failures are reported under
// Main's name.
void Main(const std::vector<std::string>& arguments) {
    general::ErrorSteps steps("Vantrel.modVantrel.Main");
    StartupHooks& hooks = startupHooks();
    steps(5, [&] { ui::Messages::setApplicationTitle(appTitle); });
    steps(10, [&] { setResourcePaths(); });
    // The log holds the errors of this run only.
    steps(20, [&] {
        // Must run before step 25, whose notes would otherwise be deleted with the old log.
        std::error_code ec;
        fs::remove(folders::errorLogFile(), ec);
    });
    // What the start did to the program folder's files (an edited standard symbol file kept as
    // .bak, say) goes into the log of this run, where the user can read it.
    steps(25, [&] {
        for (const std::string& note : folders::takeStartNotes())
            general::logError({0, note}, "Vantrel.modVantrel.Main", 25);
    });
    steps(40, [&] {
        if (hooks.buildSymbolFiles)
            hooks.buildSymbolFiles();
    });
    steps(50, [&] { startPrinterName = ui::shell::systemDefaultPrinter(); });
    steps(60, [&] { setDefaultUnitWords(); });
    // Joining with blanks restores a path that was split at its single blanks: "My" and "log.xml"
    // become "My log.xml".
    steps(70, [&] { commandLine = Strings::trim(Strings::join(arguments, " ")); });
    steps(80, [&] { emptyInstallFolder(); });
    steps(90, [&] {
        if (hooks.createMainWindow)
            hooks.createMainWindow();
    });
    steps(100, [&] { setDefaultTitles(); });
    if (!commandLine.empty()) {
        steps(110, [&] {
            // Lets the main window handle its waiting events before the file is opened.
            QApplication::processEvents();
            if (hooks.openFile)
                hooks.openFile();
        });
    } else {
        actOnWelcome(steps);
        if (endRequested)
            return;
    }
    steps(300, [&] { checkPdfViewer(); });
}

bool checkPdfViewer() {
    const fs::path probe = folders::pdfProbeFile();
    {
        // The inner block closes the file before the lookup and the removal below; an open file
        // could not be deleted on Windows.
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        out << "%PDF-1.4\n%%EOF\n";
    }
    const bool found = !ui::shell::pdfProgram().empty();
    std::error_code ec;
    fs::remove(probe, ec);
    // Placed after the removal, so the probe file is cleaned up on every outcome, and before the
    // question, which an unattended run could not answer.
    if (found || unattended)
        return found;
    int answer = frmMsgBox::MsgCstm(
        "No program to show PDF files was found. Vantrel shows its logs as PDF files.\n"
        "Do you want to open the download page of a free PDF reader?",
        appTitle, {"Open the download page", "Do nothing"});
    // The result stays false even after the page is opened, as no viewer was found during this
    // call.
    if (answer == 1)
        ui::shell::openUrl(settings::pdfReaderPage());
    return false;
}

} // namespace vantrel::modVantrel
