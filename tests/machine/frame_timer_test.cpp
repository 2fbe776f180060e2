// The frame stopwatch: 10-microsecond units, and 0 instead of a failed computation.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "machine/frame_timer.h"
#include "machine/state.h"

namespace {

// The count is bracketed by the same clock read just outside and just inside the timed span.
TEST(FrameTimer, CountsTenMicrosecondUnitsSinceItsStart) {
  using Clock = std::chrono::steady_clock;
  const auto outer_start = Clock::now();
  Module1::TimerStart();
  const auto inner_start = Clock::now();
  EXPECT_GT(Module1::QpcFreq, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  const auto inner_end = Clock::now();
  const int32_t units = Module1::TimerElapsed();
  const auto outer_end = Clock::now();
  const auto tens_of_us = [](Clock::duration d) {
    return std::chrono::duration_cast<std::chrono::duration<double, std::micro>>(d).count() / 10.0;
  };
  EXPECT_GE(units, 300);
  EXPECT_GE(units, tens_of_us(inner_end - inner_start) - 1);
  EXPECT_LE(units, tens_of_us(outer_end - outer_start) + 1);
  EXPECT_GE(Module1::QpcNow, Module1::QpcStart);
}

TEST(FrameTimer, GivesZeroWhenItCannotCompute) {
  Module1::TimerStart();
  Module1::QpcFreq = 0;
  EXPECT_EQ(Module1::TimerElapsed(), 0);
  Module1::QpcStart = Module1::QpcNow - (int64_t{1} << 62);   // far beyond 32 bits of units
  Module1::QpcFreq = 1000000000;
  EXPECT_EQ(Module1::TimerElapsed(), 0);
}

}  // namespace
