// The frame stopwatch: 10-microsecond units, and 0 instead of a failed computation.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "machine/frame_timer.h"
#include "machine/state.h"

namespace {

TEST(FrameTimer, CountsTenMicrosecondUnitsSinceItsStart) {
  Module1::TimerStart();
  EXPECT_GT(Module1::QpcFreq, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  const int32_t units = Module1::TimerElapsed();
  EXPECT_GE(units, 300);
  EXPECT_LT(units, 300 + 100000) << "well under a second";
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
