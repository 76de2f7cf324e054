#include "document/modVantrelDocument.h"

#include "core/ErrorReport.h"
#include "core/Vb.h"
#include "core/clsFreeze.h"
#include "core/clsSplashMessage.h"
#include "core/general.h"
#include "core/modVantrel.h"
#include "core/modXML.h"
#include "document/DocumentFile.h"
#include "document/DocumentMessages.h"
#include "document/MainWindowLink.h"
#include "document/frmDocument.h"
#include "platform/fs/AtomicFile.h"
#include "platform/fs/ReadFile.h"

#include <QComboBox>
#include <QLabel>

#include <filesystem>
#include <optional>
#include <stdexcept>

namespace vantrel::modVantrel {

namespace fs = std::filesystem;

namespace {

fs::path toPath(const QString& path) {
    return fs::path(path.toStdString());
}

bool sameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    std::error_code ec;
    if (fs::equivalent(toPath(a), toPath(b), ec))
        return true;
    return a == b;
}

// Why the file at `path` must not be written over, or empty when it may be.
QString refusalFor(const QString& path, const xml::Document& doc, const xml::LoadResult& load) {
    if (!load.ok())
        return QStringLiteral("The file %1 could not be read (%2); it is left as it is.")
            .arg(path, QString::fromStdString(load.message));
    if (doc.root().tag() != "Document")
        return QStringLiteral("The file %1 is not a log document (its root element is <%2>); it "
                              "is left as it is.")
            .arg(path, QString::fromStdString(doc.root().tag()));
    if (currentDocument && sameFile(currentDocument->unreadableFile, path))
        return QStringLiteral("The log in %1 holds what this program does not keep:\n%2\n\nSaving "
                              "into that file would lose it.")
            .arg(path, currentDocument->unreadableProblems);
    return {};
}

// The fence window's marks of a log, which a save of the log keeps.
void carryFenceMarks(const xml::Element& from, xml::Element to) {
    if (!from)
        return;
    xml::Element oldCoords = from.firstChild("Coords");
    xml::Element newCoords = to.firstChild("Coords");
    if (oldCoords && newCoords)
        for (const char* name : {"Plan", "Fence"})
            if (oldCoords.hasAttribute(name))
                newCoords.setAttribute(name, oldCoords.attribute(name));
    if (xml::Element location = from.firstChild("Location"))
        to.appendCopy(location);
}

// What the reader leaves when there is no log to read.
void emptyLog(LogData& log) {
    log.unitsInput = log.unitsOutput = unitsEnglish;
    log.layers.setRows(50);
    log.samples.setRows(50);
    log.images.setRows(2);
}

// The reader selects the log's template: the last node of that name, else the fourth node.
// False when no node has the name.
bool selectTemplate(const QString& name) {
    MainWindowLink& main = mainWindowLink();
    int match = -1;
    for (int i = 0; i < main.templateNodeCount(); ++i)
        if (main.templateNodeText(i) == name)
            match = i;
    if (match >= 0)
        main.selectTemplateNode(match);
    else if (main.templateNodeCount() >= 4)
        main.selectTemplateNode(3);
    return match >= 0;
}

// The tree of the document file the reader last read, as the parser made it from the bytes kept
// with it. The next save into that file, when it still holds those bytes, starts from this tree
// instead of parsing the file again: a log of thousands of rows is then parsed once for an open
// and the save that follows it, and the other logs are written from the same tree a load would
// give.
struct ReadTree {
    fs::path path;
    std::string bytes;
    xml::Document doc;
};

std::optional<ReadTree>& lastRead() {
    static std::optional<ReadTree> tree;
    return tree;
}

// The file's tree as a load of it would give it now. The tree the reader kept is handed over
// once, as the save changes it.
xml::LoadResult loadForSave(const fs::path& path, xml::Document& doc) {
    std::optional<ReadTree> kept = std::move(lastRead());
    lastRead().reset();
    if (kept && kept->path == path && files::fileHolds(path, kept->bytes)) {
        doc = kept->doc;
        return doc.lastLoad();
    }
    return doc.load(path);
}

// The tree a save puts the log into, and why the file must not be written over, if it must not.
struct SaveTree {
    xml::Document doc;
    xml::Element root;
    bool exists = false;
    QString refusal;
    // A file the save may not replace is left as it is, as editors do, and Save As offered.
    bool offerSaveAs = false;
};

// The file's tree when it exists, unless the file may not be written over.
void loadTree(const QString& path, bool buildOnly, SaveTree& tree) {
    std::error_code ec;
    tree.exists = !path.isEmpty() && fs::exists(toPath(path), ec);
    const bool named = !path.isEmpty() && fs::exists(fs::symlink_status(toPath(path), ec));
    if (named && !buildOnly) {
        const std::string why = files::replaceRefusal(toPath(path));
        if (!why.empty()) {
            tree.refusal = QStringLiteral("The log could not be saved to %1: %2.")
                               .arg(path, QString::fromStdString(why));
            tree.offerSaveAs = true;
            return;
        }
    }
    if (tree.exists) {
        xml::LoadResult load = loadForSave(toPath(path), tree.doc);
        tree.refusal = refusalFor(path, tree.doc, load);
    }
}

// A new file gets the root of a document. A file that may not be written still yields the
// log, in a tree of its own.
void rootTree(SaveTree& tree) {
    if (tree.exists && tree.refusal.isEmpty()) {
        tree.root = tree.doc.root();
        return;
    }
    if (!tree.refusal.isEmpty())
        tree.doc = xml::Document();
    tree.root = tree.doc.setRoot("Document");
    tree.root.setAttribute("Title", "Vantrel");
    tree.root.setAttribute("Version", DocumentFile::versionText());
}

// Where the log goes: the Dataset it replaces, or a new one appended to the root.
struct Placement {
    xml::Element target;
    int position = 0;
    bool replacing = false;
};

Placement placeLog(SaveTree& tree, int index) {
    const int count = DocumentFile::datasetCount(tree.root);
    Placement place;
    place.replacing = tree.exists && tree.refusal.isEmpty() && index >= 0 && index <= count - 1;
    if (place.replacing) {
        place.target = DocumentFile::datasetAt(tree.root, index);
        place.position = index;
    } else {
        place.target = tree.root.appendChild("Dataset");
        place.position = count;
    }
    return place;
}

// Builds the window's log into `fresh`, the window showing the blanks stored. False when the
// log could not be built whole.
bool buildLog(general::ErrorSteps& steps, frmDocument& window, xml::Element fresh,
              const Placement& place) {
    return steps(20, [&] {
        LogData log = window.logData();
        // The stored log's lists that are unchanged move over instead of being built again.
        DocumentFile::buildDataset(log, fresh, place.replacing ? place.target : xml::Element());
        window.applyBlankRule(log);
    });
}

// The new log takes the target's place in the tree; the replaced log's fence marks stay.
void exchangeLog(xml::Element fresh, xml::Element& target) {
    xml::Element replaced = fresh;
    fresh.exchangeContent(target);
    // `fresh` now holds the replaced log.
    carryFenceMarks(replaced, target);
}

void tellRefusal(const SaveTree& tree, const frmDocument& window, const QString& path,
                 QString* failure) {
    if (failure) {
        *failure = tree.refusal;
    } else if (tree.offerSaveAs || sameFile(window.unreadableFile, path)) {
        // The log itself is sound: another file can take it whole.
        if (documentMessages::askYesNo(tree.refusal +
                                       QStringLiteral(" Save the log under another name?")))
            mainWindowLink().mnuFileSaveAs_Click();
    } else {
        documentMessages::tellUser(tree.refusal);
    }
}

// A disk that is full or a file that cannot be written is no fault of the program: it is told
// to the user plainly every time, never only as an error report (which is passed over once one
// was answered), and kept in the error log under `source` and `step`. `failed` says what could
// not be done; the reason follows it.
bool writeTree(const xml::Document& doc, const QString& path, const QString& failed,
               std::string_view source, int step, QString* failure = nullptr) {
    std::string error;
    if (doc.save(toPath(path), &error))
        return true;
    const QString why = failed + QStringLiteral(": ") + QString::fromStdString(error);
    general::logError({0, why.toStdString()}, source, step);
    if (failure)
        *failure = QString::fromStdString(error);
    else
        documentMessages::tellUser(why);
    return false;
}

// The tag names where the log now stands, also when it was appended past the end.
void noteSaved(frmDocument& window, const QString& path, int position) {
    window.tag = QString::number(position + 1);
    if (sameFile(window.unreadableFile, path)) {
        window.unreadableFile.clear();
        window.unreadableProblems.clear();
    }
}

} // namespace

xml::Element savexml(const QString& path, std::optional<int> index, bool buildOnly, bool* ok,
                     QString* failure) {
    general::ErrorSteps steps("Vantrel.modVantrel.savexml");
    if (ok)
        *ok = false;
    if (failure)
        failure->clear();
    // Without a window there is no log: an empty one must not replace a stored log.
    if (!currentDocument) {
        steps(5, [] { throw std::runtime_error("There is no document window."); });
        return {};
    }
    SaveTree tree;
    steps(10, [&] { loadTree(path, buildOnly, tree); });
    rootTree(tree);
    Placement place = placeLog(tree, index.value_or(0));

    frmDocument* window = currentDocument;
    xml::Element fresh = tree.doc.createElement("Dataset");
    // A log that could not be built whole is not written: the file keeps the log it holds.
    if (!buildLog(steps, *window, fresh, place) && !buildOnly)
        return place.target;
    steps(30, [&] { exchangeLog(fresh, place.target); });

    bool written = buildOnly;
    if (!buildOnly && !tree.refusal.isEmpty()) {
        tellRefusal(tree, *window, path, failure);
    } else if (!buildOnly && writeTree(tree.doc, path,
                                       QStringLiteral("The log could not be saved to %1").arg(path),
                                       "Vantrel.modVantrel.savexml", 40, failure)) {
        written = true;
        noteSaved(*window, path, place.position);
    }
    if (ok)
        *ok = written;
    return place.target;
}

bool readxml(const QString& path, std::optional<int> index, QString* problem) {
    frmDocument* window = currentDocument;
    QString what;
    int idx = std::max(index.value_or(0), 0);
    if (window) {
        xml::Document doc;
        const fs::path file = toPath(path.isEmpty() ? QStringLiteral("junkfile.xml") : path);
        lastRead().reset();
        std::string bytes;
        xml::LoadResult load = doc.load(file, bytes);
        if (load.ok())
            lastRead() = ReadTree{file, std::move(bytes), doc};
        window->missingTemplate.clear();
        LogData log = window->logData();
        if (!load.ok()) {
            what = QString::fromStdString(load.message);
        } else if (doc.root().tag() != "Document") {
            what = QStringLiteral("The file is not a log document (its root element is <%1>).")
                       .arg(QString::fromStdString(doc.root().tag()));
        } else {
            xml::Element ds = DocumentFile::datasetAt(doc.root(), idx);
            // A file without that log (all logs removed) shows an empty log; it is no error.
            DocumentFile::ReadProblems problems;
            if (ds)
                problems = DocumentFile::readDataset(ds, log);
            else
                emptyLog(log);
            QStringList lines;
            for (const std::string& m : problems.messages)
                lines << QString::fromStdString(m);
            what = lines.join('\n');
            // The fallback template serves this session only: the log keeps the name it has
            // until the user chooses a template.
            if (ds && !selectTemplate(QString::fromStdString(log.templateName)) &&
                !log.templateName.empty())
                window->missingTemplate = log.templateName;
        }
        // What was not read keeps the cleared state, with the row counts of an empty log.
        if (!load.ok() || doc.root().tag() != "Document")
            emptyLog(log);
        window->setLogData(log);
    }
    mainWindowLink().fillrecords(path);
    if (problem)
        *problem = what;
    return what.isEmpty();
}

bool file_open(const QString& path, std::optional<int> index) {
    general::ErrorSteps steps("Vantrel.modVantrel.file_open");
    clsSplashMessage splash;
    steps(10, [&] { splash.show("Opening Log"); });
    frmDocument* window = currentDocument;
    clsFreeze freeze;
    QString problem;
    bool clean = true;
    bool read = steps(20, [&] {
        if (!window)
            throw std::runtime_error("There is no document window.");
        freeze.setForm(window);
    });
    steps(30, [&] {
        if (window && window->inputvalue[hfLogOfBoring])
            window->inputvalue[hfLogOfBoring]->setFocus();
    });
    read = read && steps(40, [&] {
               if (!window->cleardata())
                   throw std::runtime_error("The window could not be cleared for the log.");
           });
    read = read && steps(50, [&] { clean = readxml(path, index, &problem); });
    read = read && steps(60, [&] { window->fixEmptyGrids(); });
    freeze.release();
    steps(70, [&] {
        if (window)
            window->update();
    });
    splash.hide();
    if (window && !window->missingTemplate.empty()) {
        const std::optional<QString> shown = mainWindowLink().selectedTemplateName();
        documentMessages::tellUser(
            QStringLiteral("The log names the template \"%1\", which is not installed. It is "
                           "shown with \"%2\"; saving keeps \"%1\" until you choose a "
                           "template.")
                .arg(QString::fromStdString(window->missingTemplate), shown.value_or(QString())));
    }
    if (window && !read) {
        // Whatever the window holds now is not the file's log: it must not be saved over it.
        window->unreadableFile = path;
        window->unreadableProblems = QStringLiteral("An error stopped the reading of the log.");
    } else if (window) {
        if (clean) {
            if (sameFile(window->unreadableFile, path)) {
                window->unreadableFile.clear();
                window->unreadableProblems.clear();
            }
        } else {
            window->unreadableFile = path;
            window->unreadableProblems = problem;
            documentMessages::tellUser(
                QStringLiteral("The log in %1 could not be read completely:\n%2\n\nWhat could "
                               "be read is shown. The file will not be saved over; save the "
                               "log under another name.")
                    .arg(path, problem));
        }
    }
    return read;
}

bool trashlog_xml(const QString& path, int index) {
    general::ErrorSteps steps("Vantrel.modVantrel.trashlog_xml");
    xml::Document doc;
    QString refusal;
    steps(10, [&] { refusal = refusalFor(path, doc, doc.load(toPath(path))); });
    if (!refusal.isEmpty()) {
        documentMessages::tellUser(refusal);
        return false;
    }
    steps(20, [&] {
        xml::Element ds = DocumentFile::datasetAt(doc.root(), index);
        if (ds)
            doc.root().removeChild(ds.position());
    });
    if (!writeTree(doc, path, QStringLiteral("The log could not be removed from %1").arg(path),
                   "Vantrel.modVantrel.trashlog_xml", 30))
        return false;
    bool shown = false;
    steps(40, [&] { shown = file_open(path); });
    if (shown)
        steps(50, [&] {
            if (currentDocument)
                currentDocument->tag = QStringLiteral("1");
        });
    steps(60, [&] {
        if (mainWindowLink().logNodeCount() >= 1)
            mainWindowLink().selectLogNode(0);
    });
    steps(70, [&] { mainWindowLink().tvtemplates_Click(); });
    return true;
}

double getLogBottomDepth(const xml::Element& dataset) {
    return DocumentFile::logBottomDepth(dataset, totalDepthField);
}

void gettitlelabels(const QString& templatePath) {
    general::ErrorSteps steps("Vantrel.modVantrel.gettitlelabels");
    xml::Document doc;
    steps(10, [&] { doc.load(toPath(templatePath)); });
    logFontSize = 6.0;
    steps(20, [&] {
        xml::Element defaults = modXML::returnChild(doc.root(), "sectiondefaults");
        for (const char* section : {"top", "headers"}) {
            xml::Element s = defaults ? defaults.firstChild(section) : xml::Element();
            for (xml::Element h = s ? s.child(0) : xml::Element(); h; h = h.nextSibling()) {
                if (h.tag() != "header")
                    continue;
                // Compared before it becomes a field number: a template may hold any number.
                const double field = vb::roundHalfEven(vb::val(h.attribute("ScreenCaptionIndex")));
                if (field >= 1 && field <= headerFieldCount && currentDocument &&
                    currentDocument->inputlabel[static_cast<int>(field)])
                    currentDocument->inputlabel[static_cast<int>(field)]->setText(
                        QString::fromStdString(h.attribute("screenlabel")));
            }
        }
        if (currentDocument)
            currentDocument->fitCaptions();
    });
    steps(30, [&] {
        setDefaultTitles();
        xml::Element columns = modXML::returnChild(doc.root(), "columns");
        for (xml::Element c = columns ? columns.child(0) : xml::Element(); c; c = c.nextSibling()) {
            if (c.tag() != "column")
                continue;
            xml::Element typeElement = c.firstChild("columntype");
            if (!typeElement)
                continue;
            const double value = vb::val(typeElement.content());
            if (!(value > -1000 && value < 1000))
                continue; // no column type, and too large to become a whole number
            const int kind = static_cast<int>(value);
            // By the template file's child rule, as every other column key is read.
            auto title = [&](const std::string& fallback) {
                return modXML::searchForTag(c, "screentitle", Variant(fallback)).toString();
            };
            if (kind == 3)
                sampleColumnTitles[2] = title("Sample ID");
            else if (kind == 4)
                sampleColumnTitles[4] = title("Blow Count");
            else if (kind == 5)
                sampleColumnTitles[5] = title("Consistency");
            else if (kind >= 11 && kind <= 17)
                labTitles[kind - 10] = title("Lab" + std::to_string(kind - 10));
        }
    });
}

} // namespace vantrel::modVantrel
