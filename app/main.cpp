// The program: runs the start-up sequence, then the event loop.
//
// Options: --quit-after-start (or VANTREL_QUIT_AFTER_START=1) runs the start-up without any
// modal window and quits as soon as the event loop has started: a smoke test of the program.
#include "core/modVantrel.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#if __has_include("mainwindow/Startup.h")
#include "mainwindow/Startup.h"
#define VANTREL_HAVE_MAINWINDOW 1
#endif

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("vantrel");
    QApplication::setOrganizationName("vantrel");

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

    // A plain frame stands in for the main window until that window is part of the program.
    std::unique_ptr<QMainWindow> standIn;
#ifdef VANTREL_HAVE_MAINWINDOW
    vantrel::installStartupHooks();
#else
    vantrel::modVantrel::startupHooks().createMainWindow = [&] {
        standIn = std::make_unique<QMainWindow>();
        standIn->setObjectName("frmMainStandIn");
        standIn->setWindowTitle(vantrel::modVantrel::appTitle);
        standIn->resize(800, 600);
        standIn->show();
    };
#endif

    vantrel::modVantrel::Main(arguments);
    if (quitAfterStart)
        QTimer::singleShot(0, &app, &QApplication::quit);
    int code = app.exec();
    standIn.reset();
    return code;
}
