// A save killed at any moment leaves the old or the new file whole, and the temporary file it
// leaves is removed by the next save.
#include "platform/xml/XmlDocument.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using vantrel::xml::Document;
namespace t = vantrel::test;
namespace fs = std::filesystem;

namespace {

// Every row carries the generation of its save, so a file mixed from two saves is seen.
Document generation(int gen, int rows) {
    Document d;
    auto root = d.setRoot("Document");
    root.setAttribute("Generation", std::to_string(gen));
    const std::string g = std::to_string(gen);
    for (int i = 0; i < rows; ++i) {
        auto row = root.appendChild("Data");
        row.setAttribute("Generation", g);
        row.setAttribute("Text", "Caf\xC3\xA9 row " + std::to_string(i));
    }
    return d;
}

// Empty when the file is one save whole.
std::string checkWhole(const fs::path& file, int rows) {
    Document d;
    if (!d.load(file))
        return "unreadable: " + d.lastLoad().message;
    const std::string gen = d.root().attribute("Generation");
    int n = 0;
    for (auto row = d.root().firstChild("Data"); row; row = row.nextSibling(), ++n)
        if (row.attribute("Generation") != gen)
            return "row " + std::to_string(n) + " from another save";
    return n == rows ? std::string() : "holds " + std::to_string(n) + " rows";
}

int temporaries(const fs::path& folder) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder))
        n += e.path().filename().string().find(".tmp-") != std::string::npos;
    return n;
}

} // namespace

TEST(XmlSaveKill, KilledSavesLoseNothingAndLeaveNoTemporaries) {
    t::ScratchDir dir;
    const fs::path file = dir / "big.vtl";
    constexpr int rows = 20000; // about a megabyte
    ASSERT_TRUE(generation(0, rows).save(file));
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delay(0, 12000); // microseconds
    for (int kill = 0; kill < 150; ++kill) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int gen = 1;; ++gen)
                generation(kill * 1000 + gen, rows).save(file);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_EQ(checkWhole(file, rows), "") << "after kill " << kill;
        // At most the one the killed save was writing; every earlier one was cleared away.
        ASSERT_LE(temporaries(dir.path()), 1) << "after kill " << kill;
    }
    ASSERT_TRUE(generation(-1, rows).save(file));
    EXPECT_EQ(temporaries(dir.path()), 0);
    EXPECT_EQ(checkWhole(file, rows), "");
}
