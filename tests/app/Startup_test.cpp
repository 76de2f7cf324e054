// The built program starts, runs its start-up sequence and quits cleanly, headless.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vantrel;
namespace fs = std::filesystem;

namespace {

fs::path program() {
    return fs::path(VANTREL_BINARY_DIR) / "app" / "vantrel";
}

std::vector<std::string> environment(const test::ScratchDir& home) {
    return {"env", "VANTREL_HOME=" + (home / "program").string(),
            "XDG_RUNTIME_DIR=" + home.path().string()};
}

} // namespace

TEST(Program, StartsOffscreenAndQuits) {
    ASSERT_TRUE(fs::exists(program())) << "build the vantrel target first";
    test::ScratchDir home;
    fs::permissions(home.path(), fs::perms::owner_all, fs::perm_options::replace);
    std::vector<std::string> argv = environment(home);
    argv.insert(argv.end(), {"QT_QPA_PLATFORM=offscreen", "timeout", "120", program().string(),
                             "--quit-after-start"});
    test::ToolResult run = test::runTool(argv);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // The first start seeded the program folder from the data shipped beside the program.
    EXPECT_TRUE(fs::is_directory(home / "program/resources"));
    EXPECT_TRUE(fs::is_directory(home / "program/templates"));
    EXPECT_TRUE(fs::exists(home / "program/resources/settings.xml"));
    EXPECT_TRUE(fs::exists(home / "program/guide.pdf"));     // the guide built beside the program
    EXPECT_FALSE(fs::exists(home / "program/deleteme.pdf")); // the viewer probe is cleaned up
}

TEST(Program, StartsWithAFileOnTheCommandLine) {
    test::ScratchDir home;
    fs::permissions(home.path(), fs::perms::owner_all, fs::perm_options::replace);
    std::vector<std::string> argv = environment(home);
    argv.insert(argv.end(), {"QT_QPA_PLATFORM=offscreen", "VANTREL_QUIT_AFTER_START=1", "timeout",
                             "120", program().string(), (home / "missing.vtl").string()});
    test::ToolResult run = test::runTool(argv);
    EXPECT_EQ(run.exitCode, 0) << run.out;
}

TEST(Program, StartsUnderXvfbAndQuits) {
    if (!test::needTool("xvfb-run") || !test::needTool("xauth"))
        return;
    test::ScratchDir home;
    fs::permissions(home.path(), fs::perms::owner_all, fs::perm_options::replace);
    std::vector<std::string> argv = environment(home);
    argv.insert(argv.end(), {"QT_QPA_PLATFORM=xcb", "timeout", "120", "xvfb-run", "-a",
                             program().string(), "--quit-after-start"});
    test::ToolResult run = test::runTool(argv);
    EXPECT_EQ(run.exitCode, 0) << run.out;
}

// The welcome screen on a real X display: the start-up test of the main window's tests, run under
// Xvfb. It leaves its screenshot in the build folder (screenshots/welcome-xcb.png).
TEST(Program, WelcomeScreenUnderXvfbOpensTheChosenRecentFile) {
    if (!test::needTool("xvfb-run") || !test::needTool("xauth"))
        return;
    test::ScratchDir home;
    fs::permissions(home.path(), fs::perms::owner_all, fs::perm_options::replace);
    const fs::path tests = fs::path(VANTREL_BINARY_DIR) / "tests" / "test_mainwindow";
    ASSERT_TRUE(fs::exists(tests));
    test::ToolResult run =
        test::runTool({"env", "XDG_RUNTIME_DIR=" + home.path().string(), "QT_QPA_PLATFORM=xcb",
                       "timeout", "120", "xvfb-run", "-a", tests.string(),
                       "--gtest_filter=Welcome.StartUpShowsItAndOpensTheChosenRecentFile"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("[  PASSED  ] 1 test"), std::string::npos) << run.out;
}
