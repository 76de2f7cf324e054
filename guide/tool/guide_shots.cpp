// Takes the pictures of the user guide: grabs of the program's windows, drawn offscreen with the
// example document, and the first log sheet of that document printed through the print driver.
//
//   guide_shots EXAMPLE.vtl OUTPUT_FOLDER
//
// It runs the program's own windows in a program folder of its own (OUTPUT_FOLDER/home), so the
// pictures follow the program whenever it changes. Every picture it was asked for must come out;
// otherwise it names the missing ones and fails, and the guide is not built with a gap.
#include "core/Folders.h"
#include "core/modErrorHandler.h"
#include "core/modVantrel.h"
#include "document/LogData.h"
#include "document/frmDocument.h"
#include "mainwindow/CommonDialog.h"
#include "mainwindow/MenuView.h"
#include "mainwindow/PrintDialogForm.h"
#include "mainwindow/Startup.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmOnOpen.h"
#include "mainwindow/ucUPDATELABEL.h"
#include "platform/ui/InterfaceFont.h"
#include "symbols/CombinedFiles.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace vantrel;

namespace {

fs::path outputFolder;
std::set<std::string> missing;

void settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The folders of this run as a user's would read: the program folder and a projects folder.
std::vector<std::pair<QString, QString>> shownPaths;

// Shows the paths of this run as a user's in the labels and captions of `widget` until the
// returned guard is gone: the captions of document windows are their files' paths, which the
// commands go on to use.
class ShownPaths {
public:
    explicit ShownPaths(QWidget* widget) {
        QList<QWidget*> widgets = widget->findChildren<QWidget*>();
        widgets.prepend(widget);
        for (QWidget* w : widgets) {
            if (auto* label = qobject_cast<QLabel*>(w)) {
                const QString text = label->text();
                if (const QString shown = userPaths(text); shown != text) {
                    labels_.emplace_back(label, text);
                    label->setText(shown);
                }
            }
            const QString title = w->windowTitle();
            if (const QString shown = userPaths(title); shown != title) {
                titles_.emplace_back(w, title);
                w->setWindowTitle(shown);
            }
        }
    }
    ~ShownPaths() {
        for (auto& [label, text] : labels_)
            label->setText(text);
        for (auto& [w, title] : titles_)
            w->setWindowTitle(title);
    }
    ShownPaths(const ShownPaths&) = delete;
    ShownPaths& operator=(const ShownPaths&) = delete;

private:
    static QString userPaths(QString text) {
        for (const auto& [real, shown] : shownPaths)
            text.replace(real, shown);
        return text;
    }
    std::vector<std::pair<QPointer<QLabel>, QString>> labels_;
    std::vector<std::pair<QPointer<QWidget>, QString>> titles_;
};

void save(QWidget* widget, const std::string& name) {
    settle();
    QImage image;
    {
        const ShownPaths shown(widget);
        settle();
        // 24-bit pixels: what the guide's picture reader takes without a mask.
        image = widget->grab().toImage().convertToFormat(QImage::Format_RGB888);
    }
    const fs::path file = outputFolder / (name + ".bmp");
    if (image.isNull() || !image.save(QString::fromStdString(file.string()), "BMP"))
        return;
    missing.erase(name);
    std::cout << file.string() << ": " << image.width() << "x" << image.height() << "\n";
}

void closeWindow(QWidget* window) {
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

// Runs `open`, which shows a modal window; the first modal window of type T is grabbed (after
// `prepare`, if given; an empty name grabs nothing) and closed unless `prepare` keeps it open, as
// is any other that opens meanwhile (a question the command asks), so that nothing waits for a
// user.
template <class T = QWidget>
void shotOfModal(const std::string& name, const std::function<void()>& open,
                 const std::function<bool(T&)>& prepare = {}) {
    if (!name.empty())
        missing.insert(name);
    bool taken = false;
    QTimer timer;
    timer.setInterval(100);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window)
            return;
        T* wanted = qobject_cast<T*>(window);
        if (taken || !wanted) {
            closeWindow(window);
            return;
        }
        taken = true;
        const bool keepOpen = prepare && prepare(*wanted);
        if (!name.empty())
            save(window, name);
        if (!keepOpen)
            closeWindow(window);
    });
    timer.start();
    open();
    timer.stop();
    settle();
}

void trigger(frmMain& frame, const char* key) {
    QAction* action = frame.menuView()->actionForKey(QString::fromLatin1(key));
    if (action)
        action->trigger();
}

// Makes OUTPUT_FOLDER/home the program folder of this run, with a copy of the example in it (the
// fence window writes its choices into the document file); empty when the copy fails.
fs::path copyExample(const char* source) {
    const fs::path home = outputFolder / "home";
    std::error_code ec;
    fs::remove_all(home, ec);
    fs::create_directories(home, ec);
    const fs::path example = home / fs::path(source).filename();
    fs::copy_file(source, example, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::cerr << source << ": cannot be copied: " << ec.message() << "\n";
        return {};
    }
    qputenv("VANTREL_HOME", QByteArray::fromStdString((home / "program").string()));
    shownPaths = {
        {QString::fromStdString((home / "program").string()),
         QStringLiteral("/home/engineer/.local/share/vantrel")},
        {QString::fromStdString(home.string()), QStringLiteral("/home/engineer/Projects")}};
    return example;
}

// The program's start as far as the windows need it, unattended; the exit code when it fails.
int startProgram() {
    QApplication::setApplicationName("vantrel");
    ui::useInterfaceFont();
    if (!qEnvironmentVariableIsSet("VANTREL_DATA")) {
        std::cerr << "VANTREL_DATA names the folder that holds resources/ and templates/\n";
        return 2;
    }
    modErrorHandler::suppressErrors = true;
    // Messages go to the output instead of waiting for an answer.
    modVantrel::unattended = true;
    installDialogs();
    folders::resetForTests();
    modVantrel::setResourcePaths();
    if (const symbols::CombineResult combined = symbols::buildCombinedFiles(); !combined.ok) {
        std::cerr << "symbol files: " << combined.message << "\n";
        return 1;
    }
    return 0;
}

void shotOfWelcome(const fs::path& example) {
    missing.insert("welcome");
    frmOnOpen welcome;
    welcome.addToList(QString::fromStdString(example.filename().string()), 0);
    welcome.show();
    // The update line's caption changes when its check of the maker's server ends; the grab waits
    // for that end (here, with no network, "Check for Update"), so that every build shows the
    // same line.
    QElapsedTimer waited;
    waited.start();
    while (welcome.ucUPDATELABEL1->checking() && waited.elapsed() < 20000) {
        QEventLoop pause;
        QTimer::singleShot(20, &pause, &QEventLoop::quit);
        pause.exec();
    }
    save(&welcome, "welcome");
    welcome.close();
}

// The status bar's clock would show the moment of the build: a fixed moment keeps the guide the
// same from one build to the next.
void stopClock(frmMain& frame) {
    if (auto* clock = frame.findChild<QTimer*>(QStringLiteral("clock")))
        clock->stop();
    const QDateTime moment(QDate(2024, 3, 12), QTime(9, 30));
    if (auto* date = frame.findChild<QLabel*>(QStringLiteral("statusDate")))
        date->setText(QLocale().toString(moment.date(), QLocale::ShortFormat));
    if (auto* time = frame.findChild<QLabel*>(QStringLiteral("statusTime")))
        time->setText(QLocale().toString(moment.time(), QLocale::ShortFormat));
}

frmDocument* openExample(frmMain& frame, const fs::path& example) {
    frame.resize(1180, 760);
    frame.show();
    stopClock(frame);
    modVantrel::commandLine = example.string();
    frame.openFile();
    settle();
    frmDocument* document = modVantrel::currentDocument;
    if (!document) {
        std::cerr << example.string() << ": the example did not open\n";
        return nullptr;
    }
    missing.insert("main-window");
    save(&frame, "main-window");
    return document;
}

void shotsOfWindows(frmMain& frame, frmDocument& document) {
    // With the key page ticked, so that its title and figure number show.
    shotOfModal<PrintDialogForm>(
        "print-options", [&] { trigger(frame, "mnuFilePrintCurrentLog"); },
        [](PrintDialogForm& form) {
            form.CheckKey->click();
            return false;
        });
    shotOfModal("page-setup", [&] { trigger(frame, "mnuTemplateCustomizePage"); });
    shotOfModal("column-editor", [&] { trigger(frame, "mnuTemplateCustomizeColumns"); });
    shotOfModal("symbol-manager", [&] { trigger(frame, "mnuToolsManageMaterials"); });
    shotOfModal("log-order", [&] { trigger(frame, "mnuLogSetOrder"); });
    shotOfModal("fence", [&] { trigger(frame, "mnuFilePrintFenceLog"); });
    // Entering the groundwater field opens its value dialog.
    shotOfModal("groundwater", [&] { document.inputvalue_GotFocus(hfGroundwaterLevel); });
    // A click on a row of a grid opens its editor, as the user's click does.
    shotOfModal("layer-editor", [&] { document.gridLayers_MouseUp(1, 3, 2); });
    shotOfModal("sample-editor", [&] { document.gridSamples_MouseUp(1, 3, 2); });
}

// The printed sheet: Print to PDF with the options as they stand, into the output folder.
void printSheet(frmMain& frame, frmDocument& document) {
    const fs::path sheet = outputFolder / "sheet.pdf";
    std::error_code ec;
    fs::remove(sheet, ec);
    CommonDialogScript files;
    files.choose(QString::fromStdString(sheet.string()));
    // The sheet's footer names the document by the window's caption: a user's path, not this
    // build's.
    const ShownPaths shown(&document);
    shotOfModal<PrintDialogForm>(
        {}, [&] { trigger(frame, "mnuFilePrintCurrentLogToPDF"); },
        [](PrintDialogForm& form) {
            // After the grab: Print closes the options and goes on to the file name.
            QAbstractButton* print = form.CmdPrint;
            QTimer::singleShot(0, print, &QAbstractButton::click);
            return true;
        });
    if (fs::exists(sheet, ec))
        std::cout << sheet.string() << "\n";
    else
        missing.insert("sheet");
}

int reportMissing() {
    if (missing.empty())
        return 0;
    for (const std::string& name : missing)
        std::cerr << "guide_shots: no picture of " << name << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: guide_shots EXAMPLE.vtl OUTPUT_FOLDER\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    outputFolder = fs::absolute(argv[2]);
    const fs::path example = copyExample(argv[1]);
    if (example.empty())
        return 1;

    QApplication app(argc, argv);
    if (const int failed = startProgram())
        return failed;
    shotOfWelcome(example);
    frmMain frame;
    frmDocument* document = openExample(frame, example);
    if (!document)
        return 1;
    shotsOfWindows(frame, *document);
    printSheet(frame, *document);

    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    document->unsavedChanges = false;
    return reportMissing();
}
