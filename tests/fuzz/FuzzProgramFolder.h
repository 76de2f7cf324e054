#pragma once
// What the targets that run the program's own code share: a program folder of their own under
// the temporary folder, no window or question ever shown (every message takes the answer that
// closing it gives), and Qt's warnings kept off the fuzzer's output.
#include "core/modVantrel.h"
#include "platform/ui/Messages.h"

#include <QtGlobal>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace vantrel::fuzz {

struct ProgramFolder {
    std::filesystem::path folder;
    ProgramFolder() {
        folder =
            std::filesystem::temp_directory_path() / ("vantrel-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        setenv("VANTREL_HOME", (folder / "home").c_str(), 1);
        modVantrel::setResourcePaths();
        modVantrel::unattended = true;
        ui::Messages::setInteractive(false);
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    }
};

} // namespace vantrel::fuzz
