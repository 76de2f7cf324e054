// The program: runs the start-up sequence, then the event loop.
//
// Options: --quit-after-start (or VANTREL_QUIT_AFTER_START=1) runs the start-up without any
// modal window and quits as soon as the event loop has started: a smoke test of the program.
#include "core/modVantrel.h"
#include "mainwindow/Startup.h"
#include "platform/ui/InterfaceFont.h"
#include "symbols/CombinedFiles.h"

#include <QApplication>
#include <QTimer>

#include <stdexcept>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program folder is the user's data folder of this name (see core/Folders.h).
    QApplication::setApplicationName("vantrel");
    vantrel::ui::useInterfaceFont();

    std::vector<std::string> arguments;
    bool quitAfterStart = qEnvironmentVariableIntValue("VANTREL_QUIT_AFTER_START") == 1;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--quit-after-start")
            quitAfterStart = true;
        else
            arguments.push_back(argument);
    }
    vantrel::modVantrel::unattended = quitAfterStart;

    vantrel::modVantrel::startupHooks().buildSymbolFiles = [] {
        vantrel::symbols::CombineResult result = vantrel::symbols::buildCombinedFiles();
        if (!result.ok)
            throw std::runtime_error(result.message);
    };
    vantrel::installStartupHooks();

    vantrel::modVantrel::Main(arguments);
    if (vantrel::modVantrel::endRequested)
        return 0;
    if (quitAfterStart)
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
