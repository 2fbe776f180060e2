// The frame slots of the audio pacing: 20 ms apart, the block end 1 ms early, a late request moves them.
#include <gtest/gtest.h>

#include "sound/frame_clock.h"

namespace {

using SoundFX::FrameClock;
using std::chrono::milliseconds;

TEST(FrameClock, SlotsFollowTheFramesAndALateRequestMovesThem) {
  FrameClock clock;
  const auto t0 = FrameClock::Clock::now();
  // After a long pause the slots count from now; then they are 20 ms apart whatever the work took.
  EXPECT_EQ(clock.NextFrame(t0), t0 + milliseconds(20));
  EXPECT_EQ(clock.NextFrame(t0 + milliseconds(23)), t0 + milliseconds(40));
  EXPECT_EQ(clock.NextFrame(t0 + milliseconds(45)), t0 + milliseconds(60));
  // A block end whose request came in time keeps the cadence, 1 ms early.
  EXPECT_EQ(clock.NextBlock(t0 + milliseconds(65), true), t0 + milliseconds(79));
  EXPECT_EQ(clock.NextBlock(t0 + milliseconds(80), false), t0 + milliseconds(98));
  // A request later than the slot (117): the slots count from its time.
  EXPECT_EQ(clock.NextBlock(t0 + milliseconds(120), true), t0 + milliseconds(120));
  EXPECT_EQ(clock.NextFrame(t0 + milliseconds(121)), t0 + milliseconds(140));
  // Behind without a request wait (a slow frame): the slot stays, so the machine catches up.
  EXPECT_EQ(clock.NextBlock(t0 + milliseconds(180), false), t0 + milliseconds(159));
  // More than 100 ms behind: the slots count from now.
  EXPECT_EQ(clock.NextFrame(t0 + milliseconds(400)), t0 + milliseconds(420));
}

}  // namespace
