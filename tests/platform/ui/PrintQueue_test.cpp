// The print system's answers about a queue, read from lpstat's own texts (as CUPS's lpstat
// writes them in the C locale), and the questions asked through the process runner.
#include "platform/ui/PrintQueue.h"
#include "platform/ui/ProcessRunner.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vantrel::ui;

namespace {

TEST(PrintQueueState, AStoppedQueueIsReadWithItsReason) {
    const std::string idle = "printer Office is idle.  enabled since Sun Dec 27 17:49:33 2026\n";
    const std::string busy = "printer Office now printing Office-12.  enabled since Sun Dec 27 "
                             "17:49:33 2026\n\tSending data to printer.\n";
    const std::string stopped =
        "printer Office disabled since Sun Dec 27 17:49:39 2026 -\n\tout of paper\n";
    struct Case {
        const char* what;
        std::string output, printer;
        std::optional<std::string> reason;
    } cases[] = {
        {"idle", idle, "Office", std::nullopt},
        {"printing, with a message of its own", busy, "Office", std::nullopt},
        {"stopped", stopped, "Office", "out of paper"},
        {"stopped without a reason", "printer Office disabled since Sun -\n\treason unknown\n",
         "Office", ""},
        {"another printer stopped", stopped + idle, "Office2", std::nullopt},
        {"a name that begins another's", "printer Office2 disabled since Sun -\n\tjammed\n" + idle,
         "Office", std::nullopt},
        {"among others, the reason in two lines",
         "printer A is idle.  enabled since Sun\nprinter Office disabled since Sun -\n"
         "\tpaper jam\n\tin tray 2\nprinter B is idle.  enabled since Sun\n",
         "Office", "paper jam in tray 2"},
        {"not listed", "", "Office", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::stoppedReason(c.output, c.printer), c.reason) << c.what;
}

// Answers lpstat as the print system would, recording what it was asked.
class LpstatRunner : public ProcessRunner {
public:
    std::vector<std::vector<std::string>> asked;
    ProcessResult answer{true, true, 0, "", ""};
    ProcessResult run(const std::string& program, const std::vector<std::string>& arguments,
                      int) override {
        std::vector<std::string> call{program};
        call.insert(call.end(), arguments.begin(), arguments.end());
        asked.push_back(call);
        return answer;
    }
    bool start(const std::string&, const std::vector<std::string>&) override { return false; }
};

TEST(PrintQueueState, TheNoteNamesTheStoppedPrinterAndItsReason) {
    LpstatRunner runner;
    ScopedProcessRunner scoped(runner);
    // The name is one argument however it reads, after lpstat in the C locale.
    runner.answer.output = "printer $(id);x disabled since Sun -\n\tout of paper\n";
    EXPECT_EQ(shell::jobWaitNote("$(id);x"),
              "The job waits: printer $(id);x is stopped: out of paper");
    ASSERT_EQ(runner.asked.size(), 1u);
    EXPECT_EQ(runner.asked[0],
              (std::vector<std::string>{"env", "LC_ALL=C", "lpstat", "-p", "$(id);x"}));

    runner.answer.output = "printer Office disabled since Sun -\n\treason unknown\n";
    EXPECT_EQ(shell::jobWaitNote("Office"), "The job waits: printer Office is stopped");
    runner.answer.output = "printer Office is idle.  enabled since Sun\n";
    EXPECT_EQ(shell::jobWaitNote("Office"), "");
    runner.answer = ProcessResult{}; // lpstat missing
    EXPECT_EQ(shell::jobWaitNote("Office"), "");
    // lpstat lists A and B for "A,B": neither is the printer of the job.
    runner.answer.output = "printer A disabled since Sun -\n\tjammed\nprinter B disabled since "
                           "Sun -\n\tjammed\n";
    EXPECT_EQ(shell::jobWaitNote("A,B"), "");
    runner.asked.clear();
    EXPECT_EQ(shell::jobWaitNote(""), "");
    EXPECT_EQ(shell::jobWaitNote("-h"), "");
    EXPECT_TRUE(runner.asked.empty());
}

TEST(PrintQueueState, APrintSystemThatIsNotRunningIsToldApart) {
    LpstatRunner runner;
    ScopedProcessRunner scoped(runner);
    runner.answer.output = "scheduler is not running\n";
    EXPECT_FALSE(shell::printSystemAnswers());
    EXPECT_EQ(runner.asked.back(), (std::vector<std::string>{"env", "LC_ALL=C", "lpstat", "-r"}));
    runner.answer.output = "scheduler is running\n";
    EXPECT_TRUE(shell::printSystemAnswers());
    // Without lpstat nothing is known of the print system: lp's own words stand.
    runner.answer = ProcessResult{};
    EXPECT_TRUE(shell::printSystemAnswers());
}

} // namespace
