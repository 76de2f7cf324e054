#pragma once
// A viewer first on PATH that records what it was asked to open, for the commands that hand a
// file to the desktop (xdg-open); then it ends with `exitCode` (xdg-open's 3: no program for the
// file's type).
#include "support/TestSupport.h"

#include <QByteArray>
#include <QThread>

#include <filesystem>
#include <string>

namespace vantrel::test {

struct FakeViewer {
    explicit FakeViewer(const std::filesystem::path& dir, int exitCode = 0)
        : record(dir / "opened.txt"), path(qgetenv("PATH")) {
        std::filesystem::create_directories(dir / "bin");
        writeFile(dir / "bin" / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" +
                                                record.string() + ".part\"\nmv \"" +
                                                record.string() + ".part\" \"" + record.string() +
                                                "\"\nexit " + std::to_string(exitCode) + "\n");
        std::filesystem::permissions(dir / "bin" / "xdg-open", std::filesystem::perms::owner_all);
        qputenv("PATH", QByteArray::fromStdString((dir / "bin").string()) + ":" + path);
    }
    ~FakeViewer() { qputenv("PATH", path); }
    // What it was given, once it has run (it is started without waiting).
    std::string opened() const {
        for (int i = 0; i < 100 && !std::filesystem::exists(record); ++i)
            QThread::msleep(50);
        return std::filesystem::exists(record) ? readFile(record) : std::string();
    }
    std::filesystem::path record;
    QByteArray path;
};

} // namespace vantrel::test
