// Pacing by a test audio device: the wait every fifth frame, early requests, "Max", the refill and quitting.
#include <vector>

#include "sound/sound_frame.h"
#include "sound_fixture.h"

namespace tvc_test {
namespace {

class SoundSyncTest : public SoundFixture {
 protected:
  // The run loop's part at a frame end.
  void FrameEnd() {
    ++frame_;
    if (SoundFX::SndFrame < 5) SoundFX::SoundFrame();
    if (SoundFX::SndFrame == 5) {
      SoundFX::SoundSync();
      SoundFX::SndFrame = 0;
    }
  }

  // A device that asks for the next block after the given number of window-event rounds of a wait.
  void InstallDevice(int rounds_per_request) {
    hooks::installed.Yield = [this, rounds_per_request] {
      yield_frames_.push_back(frame_);
      if (++rounds_ % rounds_per_request == 0) SFX::NeedData = 1;
    };
  }

  int frame_ = 0;
  int rounds_ = 0;
  std::vector<int> yield_frames_;
};

TEST_F(SoundSyncTest, WaitsForTheDeviceAfterEveryFifthFrame) {
  InstallDevice(3);
  for (int i = 0; i < 20; ++i) FrameEnd();
  EXPECT_EQ(yield_frames_, (std::vector<int>{5, 5, 5, 10, 10, 10, 15, 15, 15, 20, 20, 20}));
  EXPECT_EQ(SFX::NeedData, 0);
  EXPECT_EQ(SoundFX::SndFrame, 0);
}

TEST_F(SoundSyncTest, AnEarlyRequestSkipsTheWait) {
  InstallDevice(1);
  for (int i = 0; i < 4; ++i) FrameEnd();
  SFX::NeedData = 1;   // the device asked while the block was still filling
  FrameEnd();
  EXPECT_TRUE(yield_frames_.empty());
  EXPECT_EQ(SFX::NeedData, 0);
  for (int i = 0; i < 5; ++i) FrameEnd();
  EXPECT_EQ(yield_frames_, std::vector<int>{10});
}

TEST_F(SoundSyncTest, MaxNeverWaitsAndLeavesTheRequestAlone) {
  InstallDevice(1);
  Controls::TScreen::xS6 = true;
  for (int i = 0; i < 15; ++i) FrameEnd();
  EXPECT_TRUE(yield_frames_.empty());
  EXPECT_EQ(SFX::NeedData, 0);
  SFX::NeedData = 1;
  for (int i = 0; i < 5; ++i) FrameEnd();
  EXPECT_EQ(SFX::NeedData, 1);
}

TEST_F(SoundSyncTest, RefillsTheBlockWhenANestedRunStartedANewOne) {
  // A Step inside the wait ended a block: SndFrame is back at 1 when the request comes.
  SoundFX::DacBuf[0] = 16 + 4;   // the TVC level 20 mixes as 138
  SoundFX::SoundFrame();
  SoundFX::MixBuf.fill(0);
  hooks::installed.Yield = [] {
    SoundFX::SndFrame = 1;
    SFX::NeedData = 1;
  };
  SoundFX::SoundSync();
  EXPECT_EQ(SoundFX::SndFrame, 0);
  EXPECT_EQ(Left(0, 0), 0);          // slot 0 kept
  for (int f = 1; f < 5; ++f) {
    EXPECT_EQ(Left(f, 0), 138) << f;
    EXPECT_EQ(Right(f, 440), 138) << f;
  }
}

TEST_F(SoundSyncTest, ShortBlockAtTheSyncIsFilledToFiveFrames) {
  SFX::NeedData = 1;
  SoundFX::SndFrame = 2;
  SoundFX::MixBuf.fill(0);
  SoundFX::SoundSync();
  EXPECT_EQ(Left(1, 0), 0);
  EXPECT_EQ(Left(2, 0), 128);
  EXPECT_EQ(Left(4, 440), 128);
  EXPECT_EQ(SoundFX::SndFrame, 0);
}

TEST_F(SoundSyncTest, QuittingEndsTheWait) {
  hooks::installed.Yield = [] { core::QuitRequested = true; };
  SoundFX::SndFrame = 5;
  SoundFX::SoundSync();
  EXPECT_EQ(SFX::NeedData, 0);
}

}  // namespace
}  // namespace tvc_test
