/*
 * Drives LaunchGate's process-wide state through open, close, open and reset. While the gate is
 * open, whenOpen runs the block at once. While it is closed, whenOpen queues the block from any
 * thread without blocking.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/foundation/LaunchGate.h"

using foundation::LaunchGate;

TEST(LaunchGate, workWaitsWhileTheGateIsClosedAndRunsInOrderWhenItOpens) {
    std::vector<int> ran;
    LaunchGate::whenOpen([&] { ran.push_back(0); });
    EXPECT_EQ(ran, std::vector<int>{0}) << "open by default: at once";

    LaunchGate::close();
    LaunchGate::whenOpen([&] { ran.push_back(1); });
    std::thread([&] { LaunchGate::whenOpen([&] { ran.push_back(2); }); }).join();
    EXPECT_EQ(ran, std::vector<int>{0});
    LaunchGate::open();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2})) << "on the opening thread, in the order handed over";

    LaunchGate::close();
    LaunchGate::whenOpen([&] { ran.push_back(3); });
    // reset reopens the gate and discards the queued block, so the later open finds nothing to run
    // and the test leaves the gate open.
    LaunchGate::reset();
    EXPECT_TRUE(LaunchGate::isOpen());
    LaunchGate::open();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2})) << "a reset drops what waited";
}
