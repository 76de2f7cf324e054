// Work cut into parts: each part once, failures passed on, calls from within parts and from
// several threads.
#include "core/Parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace vantrel;

TEST(Parallel, EveryPartRunsOnceInEachOfManyCalls) {
    // Many calls in a row: a part handed out twice, or a call returning before its parts have
    // ended, shows as a count other than one.
    for (unsigned parts : {1u, 2u, 3u, 8u, 37u}) {
        for (int call = 0; call < 200; ++call) {
            std::vector<std::atomic<int>> ran(parts);
            inParallel(parts, [&](unsigned part) { ran[part].fetch_add(1); });
            for (unsigned p = 0; p < parts; ++p)
                ASSERT_EQ(ran[p].load(), 1) << parts << " parts, call " << call << ", part " << p;
        }
    }
    inParallel(0, [](unsigned) { FAIL() << "no part to run"; });
}

TEST(Parallel, AFailureIsPassedOnOnceEveryPartHasEnded) {
    for (unsigned parts : {1u, 6u, 40u}) {
        std::vector<std::atomic<int>> ran(parts);
        try {
            inParallel(parts, [&](unsigned part) {
                ran[part].fetch_add(1);
                if (part % 3 == 2 || part == parts - 1)
                    throw std::runtime_error("part " + std::to_string(part));
            });
            FAIL() << "nothing thrown";
        } catch (const std::runtime_error& e) {
            // The lowest part that failed, whichever ended first.
            EXPECT_EQ(std::string(e.what()), parts > 2 ? "part 2" : "part 0");
        }
        for (unsigned p = 0; p < parts; ++p)
            EXPECT_EQ(ran[p].load(), 1) << p;
    }
}

TEST(Parallel, ACallFromWithinAPartRunsItsPartsThere) {
    std::vector<std::atomic<int>> inner(8 * 5);
    std::vector<unsigned> cut(8);
    inParallel(8, [&](unsigned outer) {
        cut[outer] = partsFor(1'000'000, 10);
        const std::thread::id here = std::this_thread::get_id();
        inParallel(5, [&](unsigned part) {
            EXPECT_EQ(std::this_thread::get_id(), here);
            inner[outer * 5 + part].fetch_add(1);
        });
    });
    for (auto& n : inner)
        EXPECT_EQ(n.load(), 1);
    for (unsigned n : cut)
        EXPECT_EQ(n, 1u); // nothing to gain from cutting again
}

TEST(Parallel, CallsFromSeveralThreadsAtOnce) {
    std::atomic<long> total{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; ++t)
        callers.emplace_back([&] {
            for (int call = 0; call < 100; ++call)
                inParallel(6, [&](unsigned part) { total.fetch_add(part + 1); });
        });
    for (std::thread& t : callers)
        t.join();
    EXPECT_EQ(total.load(), 4L * 100 * 21);
}

TEST(Parallel, HowManyParts) {
    EXPECT_EQ(partsFor(0, 100), 1u);
    EXPECT_EQ(partsFor(199, 100), 1u); // not two parts of a hundred
    EXPECT_EQ(partsFor(1'000'000, 0), 1u);
    const unsigned many = partsFor(1'000'000, 100);
    EXPECT_GE(many, 1u);
    EXPECT_LE(many, 32u); // a few for each of at most eight threads
    EXPECT_LE(partsFor(250, 100), 2u);
}

TEST(Parallel, AForkedProcessRunsItsPartsItself) {
    inParallel(4, [](unsigned) {}); // the threads are there
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The threads were not forked with the process, and one of them may have held a lock
        // at that moment: the child cuts nothing and runs every part itself.
        ::alarm(10);
        std::atomic<int> ran{0};
        inParallel(8, [&](unsigned) { ran.fetch_add(1); });
        ::_exit(ran.load() == 8 && partsFor(1'000'000, 10) == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the forked process did not end by itself";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
