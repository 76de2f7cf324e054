// A program that opens one file through the shell layer and ends soon after, as the program
// ends right after it has started the setup program. Its output: "opened CODE" at once, then
// "failed CODE" if the opener fails before it ends.
//     open_and_quit FILE
#include "platform/ui/Shell.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const int code = vantrel::ui::shell::openFile(argv[1], [](int failed) {
        std::printf("failed %d\n", failed);
        std::fflush(stdout);
    });
    std::printf("opened %d\n", code);
    std::fflush(stdout);
    // The opener learns that the call has returned (see the test).
    if (const char* marker = std::getenv("OPEN_AND_QUIT_MARKER"))
        if (std::FILE* f = std::fopen(marker, "w"))
            std::fclose(f);
    QTimer::singleShot(300, &app, &QCoreApplication::quit);
    return app.exec();
}
