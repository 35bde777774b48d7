/*
 * Tests that Forked_death_tests sets gtest's death-test style to "fast" only while the process has
 * one running thread, and puts back the previous style when it leaves scope. A helper thread is
 * held alive through a mutex and condition variable, so that running_threads sees two during the
 * second check, and is then released and joined.
 */
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/Forked_death_tests.h"

namespace Orvane::Test {
namespace {

std::string death_test_style() { return GTEST_FLAG_GET(death_test_style); }

// Forked only while no other thread runs, and the style that stood before is put back.
TEST(Forked_death_tests, ForksOnlyWhileNoOtherThreadRuns) {
    const std::string before = death_test_style();
    ASSERT_EQ(running_threads(), 1);
    {
        const Forked_death_tests forked;
        EXPECT_EQ(death_test_style(), "fast");
        // the statement runs in a child forked here
        EXPECT_EXIT(std::_Exit(3), ::testing::ExitedWithCode(3), "");
    }
    EXPECT_EQ(death_test_style(), before);

    std::mutex lock;
    std::condition_variable changed;
    bool started = false;
    bool done = false;
    // The thread announces that it has started, then blocks until done, so it is certainly running
    // during the second check.
    std::thread other([&] {
        std::unique_lock<std::mutex> hold(lock);
        started = true;
        changed.notify_all();
        changed.wait(hold, [&] { return done; });
    });
    {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [&] { return started; });
    }
    EXPECT_EQ(running_threads(), 2);
    {
        const Forked_death_tests forked;
        EXPECT_EQ(death_test_style(), before) << "forked with another thread running";
    }
    {
        // done is set under the lock before notifying, so the waiting thread cannot miss the
        // change.
        const std::lock_guard<std::mutex> hold(lock);
        done = true;
    }
    changed.notify_all();
    other.join();
    EXPECT_EQ(death_test_style(), before);
}

} // namespace
} // namespace Orvane::Test
