// The earlier build's hand-off to the sound player: the block written, the state protocol, "Max",
// a previous block not yet taken, and a player that never asks.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include <chrono>
#include <thread>

#include "ipc/peer_process.h"
#include "sound/player_handoff.h"
#include "machine/file_io.h"
#include "sound/saa1099/saa_controls.h"
#include "sound/sound_recording.h"
#include "sound/sound_handoff.h"
#include "sound_fixture.h"

namespace tvc_test {
namespace {

using SoundHandOff::Outcome;

class PlayerHandOff : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    const std::string prefix = "handoff-test-" + std::to_string(::getpid()) + "-";
    core::SoundMap.CreateMap(prefix + SoundHandOff::kBlockName, SoundHandOff::kBlockSize);
    core::SoundFlagMap.CreateMap(prefix + SoundHandOff::kFlagName, SoundHandOff::kFlagSize);
    // The player's attachments to the same blocks, as its own process has them.
    block_.CreateMap(prefix + SoundHandOff::kBlockName, SoundHandOff::kBlockSize);
    flag_.CreateMap(prefix + SoundHandOff::kFlagName, SoundHandOff::kFlagSize);
    SoundHandOff::PlayerAbsent = false;
    SoundHandOff::PollWait = [this] {
      ++polls_;
      now_ += std::chrono::milliseconds(1);
      if (player_) player_(polls_);
    };
    SoundHandOff::Now = [this] { return now_; };
  }

  void TearDown() override {
    SoundHandOff::PollWait = nullptr;
    SoundHandOff::Now = nullptr;
    SoundHandOff::PlayerAbsent = false;
    block_.CloseMap();
    flag_.CloseMap();
    core::SoundMap.CloseMap();
    core::SoundFlagMap.CloseMap();
    SoundFixture::TearDown();
  }

  uint8_t State() const {
    uint8_t state = 0;
    flag_.ReadMap(&state, 1);
    return state;
  }
  void SetState(uint8_t state) { flag_.WriteMap(&state, 1); }
  SoundFX::WavBlock Block() const {
    SoundFX::WavBlock bytes{};
    block_.ReadMap(bytes.data(), SoundHandOff::kBlockSize);
    return bytes;
  }

  // A finished block whose bytes tell their place, as the run loop leaves it after the fifth frame.
  static void FinishBlock(uint8_t seed) {
    for (size_t i = 0; i < SoundFX::MixBuf.size(); ++i) SoundFX::MixBuf[i] = static_cast<uint8_t>(i * 7 + seed);
    SoundFX::SndFrame = SoundFX::kBlockFrames;
  }

  MMapper block_;
  MMapper flag_;
  int polls_ = 0;
  std::chrono::steady_clock::time_point now_{};   // the wall clock: 1 ms on at every poll
  std::function<void(int poll)> player_;   // what the player does during the emulator's poll n
};

TEST_F(PlayerHandOff, ARequestedBlockIsTheWholeMixedBlockThenStateTwo) {
  SetState(SoundHandOff::kRequested);
  FinishBlock(3);
  EXPECT_EQ(SoundHandOff::SoundSync(), Outcome::Delivered);
  EXPECT_EQ(polls_, 0);
  EXPECT_EQ(Block(), SoundFX::MixBuf);
  EXPECT_EQ(State(), SoundHandOff::kReady);
  EXPECT_EQ(SoundFX::SndFrame, 0);
  EXPECT_EQ(Controls::Fsaa::Label11, "5");
}

TEST_F(PlayerHandOff, ABlockStartedByANestedRunIsFilledUpBeforeItGoes) {
  SetState(SoundHandOff::kRequested);
  SoundFX::MixBuf.fill(0);
  SoundFX::SndFrame = 3;   // a Step inside the wait began a new block
  EXPECT_EQ(SoundHandOff::SoundSync(), Outcome::Delivered);
  EXPECT_EQ(Controls::Fsaa::Label11, "3");
  const SoundFX::WavBlock sent = Block();
  const auto frame = [&](int f) { return sent.begin() + f * SoundFX::kFrameSamples * 2; };
  EXPECT_TRUE(std::all_of(frame(0), frame(3), [](uint8_t b) { return b == 0; }));
  EXPECT_TRUE(std::all_of(frame(3), frame(5), [](uint8_t b) { return b == 128; })) << "two silent frames mixed";
}

// The TVC's level at volume 15 under three SN76489 tones at full volume in step sums to 255.5 at the tones'
// top: the player gets it clipped at 255, never wrapped round to 0.
TEST_F(PlayerHandOff, ALoudMixReachesThePlayerClipped) {
  SoundFX::DacBuf[0] = 16 + 15;
  for (int c = 0; c < 3; ++c) Sn76489::SNchan[c] = {.Hi = 15, .Lo = 14, .Att = 0};   // 440 Hz, +-300 each
  Sn76489::SNphase.fill(0);
  Sn76489::SNstate.fill(0);
  SetState(SoundHandOff::kRequested);
  SoundFX::SndFrame = 0;
  ASSERT_EQ(SoundHandOff::SoundSync(), Outcome::Delivered);
  const SoundFX::WavBlock sent = Block();
  const auto top = std::count(sent.begin(), sent.end(), 255);
  const auto bottom = std::count(sent.begin(), sent.end(), 76);   // 128 + 37.5 - 90
  EXPECT_GT(top, 0);
  EXPECT_GT(bottom, 0);
  EXPECT_EQ(top + bottom, SoundFX::kBlockBytes);
}

// The SAA1099 window's "Record" is live in the earlier build: each handed-over block goes to the file too.
TEST_F(PlayerHandOff, ARunningRecordingGetsEachHandedOverBlock) {
  SoundFX::MixRecording::Start();
  std::vector<SoundFX::WavBlock> sent;
  for (uint8_t seed : {11, 12}) {
    SetState(SoundHandOff::kRequested);
    FinishBlock(seed);
    ASSERT_EQ(SoundHandOff::SoundSync(), Outcome::Delivered);
    sent.push_back(SoundFX::MixBuf);
  }
  SoundFX::MixRecording::Stop();
  const auto file = file_io::ReadWhole(SoundFX::kRecordFile);
  ASSERT_TRUE(file);
  ASSERT_EQ(file->size(), 44u + 2 * SoundFX::kBlockBytes);
  for (size_t b = 0; b < sent.size(); ++b)
    EXPECT_TRUE(std::equal(sent[b].begin(), sent[b].end(), file->begin() + 44 + b * SoundFX::kBlockBytes)) << b;
}

// Whatever the player was doing, the emulator writes the block only after it asked: the poll at which
// it asks, and the state the emulator found first.
TEST_F(PlayerHandOff, WaitsOutIdleAndAnUntakenBlockWithoutOverwritingIt) {
  struct Case {
    const char* name;
    uint8_t first_state;
  };
  for (const Case& c : {Case{"player not asked yet", SoundHandOff::kIdle},
                        Case{"previous block not taken", SoundHandOff::kReady}}) {
    SCOPED_TRACE(c.name);
    polls_ = 0;
    FinishBlock(1);
    block_.WriteMap(SoundFX::MixBuf.data(), SoundHandOff::kBlockSize);
    const SoundFX::WavBlock previous = Block();
    SetState(c.first_state);
    FinishBlock(2);
    player_ = [&](int poll) {
      EXPECT_EQ(Block(), previous) << "the block is never written before the request";
      if (poll == 3 && State() == SoundHandOff::kReady) SetState(SoundHandOff::kIdle);   // takes it
      if (poll == 5) SetState(SoundHandOff::kRequested);
    };
    EXPECT_EQ(SoundHandOff::SoundSync(), Outcome::Delivered);
    EXPECT_EQ(polls_, 5);
    EXPECT_EQ(Block(), SoundFX::MixBuf);
    EXPECT_EQ(State(), SoundHandOff::kReady);
  }
}

TEST_F(PlayerHandOff, AStateNoSideWritesEndsTheAttemptUntouched) {
  SetState(7);
  FinishBlock(4);
  const SoundFX::WavBlock before = Block();
  EXPECT_EQ(SoundHandOff::SoundSync(), Outcome::Refused);
  EXPECT_EQ(polls_, 0);
  EXPECT_EQ(State(), 7);
  EXPECT_EQ(Block(), before);
}

TEST_F(PlayerHandOff, MaxNeverWaitsAndTheRequestWaitsForTheNextBlockAfterIt) {
  Controls::TScreen::xS6 = true;
  SetState(SoundHandOff::kRequested);
  for (int block = 0; block < 3; ++block) {
    FinishBlock(5);
    EXPECT_EQ(SoundHandOff::SoundSync(), Outcome::Max);
    SoundFX::SndFrame = 0;
  }
  EXPECT_EQ(State(), SoundHandOff::kRequested);
  EXPECT_EQ(polls_, 0);

  Controls::TScreen::xS6 = false;
  FinishBlock(6);
  EXPECT_EQ(SoundHandOff::SoundSync(), Outcome::Delivered);
  EXPECT_EQ(Block(), SoundFX::MixBuf);
}

// Without a player the machine is kept to the clock: after the one-second wait, one block per 100 ms
// of wall-clock time, however long the machine itself took; a player started later is served at once.
TEST_F(PlayerHandOff, APlayerThatNeverAsksIsWaitedForOnceThenTheClockPacesTheMachine) {
  FinishBlock(7);
  EXPECT_EQ(SoundHandOff::SoundSync(), Outcome::NoPlayer);
  EXPECT_EQ(polls_, SoundHandOff::kWaitLimitPolls);
  EXPECT_TRUE(SoundHandOff::PlayerAbsent);
  EXPECT_EQ(State(), SoundHandOff::kIdle);

  struct Case { const char* name; int machine_ms, polls; };
  for (const Case c : {Case{"fast machine", 0, 100}, Case{"again", 0, 100}, Case{"30 ms of emulation", 30, 70},
                       Case{"a stall is not made up", 350, 0}, Case{"then the pace again", 0, 100}}) {
    SCOPED_TRACE(c.name);
    now_ += std::chrono::milliseconds(c.machine_ms);
    polls_ = 0;
    FinishBlock(7);
    EXPECT_EQ(SoundHandOff::SoundSync(), Outcome::NoPlayer);
    EXPECT_EQ(polls_, c.polls);
  }

  player_ = [this](int poll) {
    if (poll == 10) SetState(SoundHandOff::kRequested);   // a player started later
  };
  polls_ = 0;
  FinishBlock(8);
  EXPECT_EQ(SoundHandOff::SoundSync(), Outcome::Delivered);
  EXPECT_EQ(polls_, 10);
  EXPECT_FALSE(SoundHandOff::PlayerAbsent);
  EXPECT_EQ(State(), SoundHandOff::kReady);
  EXPECT_EQ(Block(), SoundFX::MixBuf);
}

TEST_F(PlayerHandOff, ClosingTheMainWindowEndsTheWait) {
  core::QuitRequested = true;
  FinishBlock(8);
  EXPECT_EQ(SoundHandOff::SoundSync(), Outcome::NoPlayer);
  EXPECT_EQ(polls_, 0);
  EXPECT_FALSE(SoundHandOff::PlayerAbsent);
}

TEST_F(PlayerHandOff, WithoutTheBlocksNothingIsHandedOver) {
  core::SoundMap.CloseMap();
  core::SoundFlagMap.CloseMap();
  FinishBlock(9);
  EXPECT_EQ(SoundHandOff::SoundSync(), Outcome::NoBlocks);
}

// A player in another process, stepping as the sound player does: ask at 0, take the block at 2.
TEST_F(PlayerHandOff, APlayerInAnotherProcessGetsEveryBlockWhole) {
  constexpr int kBlocks = 4;
  PeerProcess player([this](PeerProcess&) {
    for (int taken = 0; taken < kBlocks;) {
      const uint8_t state = State();
      if (state == SoundHandOff::kIdle) SetState(SoundHandOff::kRequested);
      if (state == SoundHandOff::kReady) {
        std::atomic_thread_fence(std::memory_order_acquire);
        FinishBlock(static_cast<uint8_t>(taken));   // what the emulator's block must hold
        if (Block() != SoundFX::MixBuf) return 10 + taken;
        SetState(SoundHandOff::kIdle);
        ++taken;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
  });
  SoundHandOff::PollWait = nullptr;   // real 1 ms sleeps
  for (int block = 0; block < kBlocks; ++block) {
    FinishBlock(static_cast<uint8_t>(block));
    ASSERT_EQ(SoundHandOff::SoundSync(), Outcome::Delivered) << "block " << block;
  }
  EXPECT_EQ(player.Join(), 0);
  EXPECT_EQ(State(), SoundHandOff::kIdle);
}

}  // namespace
}  // namespace tvc_test
