#include <sched.h>

#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Cpu.h"

using namespace engine;

TEST(CpuTest, UsableCoresAreThoseTheProcessMayRunOn) {
    const int all = Cpu::UsableCores();
    EXPECT_GE(all, 1);
    EXPECT_LE(all, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));

    // Narrowed to one processor (as taskset does), one is usable however
    // many the machine has.
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
    int first = 0;
    while (!CPU_ISSET(first, &before)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    EXPECT_EQ(Cpu::UsableCores(), 1);
    ASSERT_EQ(sched_setaffinity(0, sizeof(before), &before), 0);
    EXPECT_EQ(Cpu::UsableCores(), all);
}
