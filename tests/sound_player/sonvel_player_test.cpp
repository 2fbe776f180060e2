// The sound player against an earlier build faked in this process: the hand-shake, the watchdog, the audio.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ipc/mmapper.h"
#include "ipc/peer_process.h"
#include "ipc/presence.h"
#include "ipc/single_instance.h"
#include "machine/file_io.h"
#include "machine/hooks.h"
#include "sound_player/sonvel_player.h"

namespace {

using Sonvel::SonvelPlayer;
using SoundFX::WavBlock;
namespace hs = SoundHandOff;

std::string Unique(const std::string& what) {
  return "test-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + what;
}

Sonvel::Names TestNames() {
  return {Unique("Sonvel"), Unique("MMDemo"), Unique("MMDemo2"), Unique("KavriTVC")};
}

// A block whose left bytes are `left` and right bytes `right`.
WavBlock Block(uint8_t left, uint8_t right) {
  WavBlock block{};
  for (size_t i = 0; i < block.size(); i += 2) {
    block[i] = left;
    block[i + 1] = right;
  }
  return block;
}

// The earlier build's side of the hand-off: writes its next block when the player asks.
struct FakeEmulator {
  explicit FakeEmulator(const Sonvel::Names& names) {
    block_map.CreateMap(names.block, hs::kBlockSize);
    flag_map.CreateMap(names.flag, hs::kFlagSize);
  }
  uint8_t Flag() const {
    uint8_t state = 0xEE;
    flag_map.ReadMap(&state, 1);
    return state;
  }
  void SetFlag(uint8_t state) { flag_map.WriteMap(&state, 1); }
  void Put(const WavBlock& block) {
    block_map.WriteMap(block.data(), hs::kBlockSize);
    SetFlag(hs::kReady);
  }
  // One poll of the producer: a request gets the next queued block.
  void Step() {
    if (Flag() == hs::kRequested) {
      ++requests_seen;
      if (next < queue.size()) Put(queue[next++]);
    }
  }
  MMapper block_map, flag_map;
  std::vector<WavBlock> queue;
  size_t next = 0;
  int requests_seen = 0;
};

class SonvelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hooks::installed = {};
    hooks::installed.ShowMessage = [this](const std::string& text, const std::string& title, hooks::MessageIcon icon) {
      messages_.push_back({text, title, icon});
    };
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    names_ = TestNames();
    player_ = std::make_unique<SonvelPlayer>(names_);
    player_->RestartTimer1 = [this] { ++restarts_; };
  }
  void TearDown() override {
    player_.reset();
    hooks::installed = {};
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }

  std::vector<uint8_t> Request() {
    std::vector<uint8_t> data(hs::kBlockSize, 0x55);
    player_->DirectSoundPlay_NeedWavData(data);
    return data;
  }

  struct Message { std::string text, title; hooks::MessageIcon icon; };
  std::vector<Message> messages_;
  Sonvel::Names names_;
  std::unique_ptr<SonvelPlayer> player_;
  int restarts_ = 0;
};

TEST_F(SonvelTest, EachRequestTakesTheDeliveredBlockOrRepeatsTheLast) {
  ASSERT_TRUE(player_->Form_Load());
  EXPECT_TRUE(messages_.empty());
  FakeEmulator emulator(names_);
  EXPECT_EQ(emulator.Flag(), hs::kIdle);   // created zeroed
  emulator.queue = {Block(10, 200), Block(11, 201)};
  int yields = 0;
  hooks::installed.Yield = [&] {
    ++yields;
    emulator.Step();
  };

  // Idle: the player asks, waits, and takes the block; the flag is idle again.
  for (uint8_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const auto data = Request();
    EXPECT_EQ(std::vector<uint8_t>(emulator.queue[k].begin(), emulator.queue[k].end()), data);
    EXPECT_EQ(emulator.Flag(), hs::kIdle);
    EXPECT_EQ(emulator.requests_seen, k + 1);
  }
  EXPECT_EQ(yields, 2);
  EXPECT_EQ(restarts_, 2);

  // A block left ready before the request is taken at once.
  emulator.block_map.WriteMap(Block(12, 202).data(), hs::kBlockSize);
  emulator.SetFlag(hs::kReady);
  EXPECT_EQ(Request()[0], 12);
  EXPECT_EQ(yields, 2);

  // A state no side writes: the last block again, the flag and the block untouched, no watchdog restart.
  emulator.block_map.WriteMap(Block(13, 203).data(), hs::kBlockSize);
  emulator.SetFlag(7);
  const auto again = Request();
  EXPECT_EQ(again[0], 12);
  EXPECT_EQ(again[1], 202);
  EXPECT_EQ(emulator.Flag(), 7);
  EXPECT_EQ(restarts_, 3);
  EXPECT_EQ(player_->TextR, 4);   // one per handled request, repeats included
}

TEST_F(SonvelTest, WithoutDeliveriesTheWatchdogDecidesOnTheEmulatorWindow) {
  ASSERT_TRUE(player_->Form_Load());
  FakeEmulator emulator(names_);
  presence::Holder window;
  ASSERT_TRUE(window.Claim(presence::Kind::Window, names_.emulator_caption));

  // An emulator that never delivers (the current build): the player asks once and keeps waiting;
  // the watchdog keeps it alive while the window exists. Closing the player ends the wait.
  int yields = 0;
  hooks::installed.Yield = [&] {
    ++yields;
    EXPECT_EQ(emulator.Flag(), hs::kRequested);
    if (yields == 5) player_->Timer1_Timer();
    if (yields == 10) player_->Form_QueryUnload();
  };
  const auto data = Request();
  EXPECT_EQ(yields, 10);
  EXPECT_EQ(restarts_, 1);
  EXPECT_EQ(data[0], 0);   // the player's buffer, still empty
  EXPECT_FALSE(player_->Waiting());
  player_->Poll();         // the player goes once its request has returned
  EXPECT_EQ(player_->DirectSoundPlay(), nullptr);
}

TEST_F(SonvelTest, StartedAloneItWaitsAndEndsWhenNoEmulatorWindowExists) {
  ASSERT_TRUE(player_->Form_Load());
  FakeEmulator emulator(names_);
  int ends = 0;
  player_->End = [&] { ++ends; };
  int yields = 0;
  hooks::installed.Yield = [&] {
    if (++yields == 3) player_->Timer1_Timer();
  };
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(Request(), hooks::ProgramEnded);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(Sonvel::kEndDelayMs));
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(restarts_, 0);
  EXPECT_EQ(emulator.Flag(), hs::kRequested);
}

TEST_F(SonvelTest, OscDrawsOnePointPerSamplePairInEachScope) {
  ASSERT_TRUE(player_->Form_Load());
  FakeEmulator emulator(names_);
  WavBlock block{};
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 7);
  emulator.queue = {block, block};
  hooks::installed.Yield = [&] { emulator.Step(); };
  int drawn = 0;
  player_->ScopesDrawn = [&] { ++drawn; };

  Request();
  EXPECT_TRUE(player_->Scopes.PL.empty());   // "Osc" off
  player_->Check7 = true;
  Request();
  EXPECT_EQ(drawn, 1);
  ASSERT_EQ(player_->Scopes.PL.size(), 2205u);
  ASSERT_EQ(player_->Scopes.PR.size(), 2205u);
  struct Case { size_t point; float x; uint8_t left, right; };
  for (const Case c : {Case{0, 0.0f, block[0], block[1]}, Case{1, 0.1f, block[2], block[3]},
                       Case{2204, 220.4f, block[4408], block[4409]}}) {
    SCOPED_TRACE(c.point);
    EXPECT_FLOAT_EQ(player_->Scopes.PL[c.point].x, c.x);
    EXPECT_FLOAT_EQ(player_->Scopes.PL[c.point].y, 62.0f - c.left / 4.0f);
    EXPECT_FLOAT_EQ(player_->Scopes.PR[c.point].x, c.x);
    EXPECT_FLOAT_EQ(player_->Scopes.PR[c.point].y, 62.0f - c.right / 4.0f);
  }
}

TEST_F(SonvelTest, BlocksFromAnotherProcessReachTheDiskDriverWholeAndInOrder) {
  // The earlier build in a process of its own, polling the flag every millisecond as its hand-off does.
  constexpr int kBlocks = 30;
  tvc_test::PeerProcess emulator([&](tvc_test::PeerProcess& self) {
    FakeEmulator side(names_);
    for (int k = 0; k < kBlocks; ++k) side.queue.push_back(Block(static_cast<uint8_t>(10 + k), 200));
    self.Signal();
    while (side.next < side.queue.size()) {
      side.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
  });
  ASSERT_TRUE(emulator.Wait());

  const auto out = std::filesystem::temp_directory_path() / (Unique("audio") + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  ASSERT_TRUE(player_->Form_Load());
  ASSERT_TRUE(player_->DirectSoundPlay()->HasBuffer());
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
  while (std::chrono::steady_clock::now() < end) {
    player_->Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  player_->Form_QueryUnload();
  player_->Poll();
  const auto bytes = file_io::ReadWhole(out.string()).value();
  std::filesystem::remove(out);

  // The left channel: silence, then blocks 10, 11, ... each of its 2205 samples, the last one possibly cut.
  std::vector<std::pair<int, int>> runs;   // value, length
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    if (bytes[i] == 128) continue;
    if (runs.empty() || runs.back().first != bytes[i]) runs.push_back({bytes[i], 0});
    ++runs.back().second;
    EXPECT_EQ(bytes[i + 1], 200);
  }
  ASSERT_GE(runs.size(), 4u);
  ASSERT_LT(runs.size(), static_cast<size_t>(kBlocks));   // paced by the device, not by the producer
  for (size_t k = 0; k < runs.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(runs[k].first, static_cast<int>(10 + k));
    if (k + 1 < runs.size()) {
      EXPECT_EQ(runs[k].second, 2205);
    }
  }
  EXPECT_EQ(player_->SoundFlag, hs::kIdle);
}   // the producer, still holding blocks, goes with its process

TEST_F(SonvelTest, NoAudioDeviceShowsTheErrorAndPlayMayBePressedAgain) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  ASSERT_TRUE(player_->Form_Load());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].title, "DirectSound Error");
  EXPECT_EQ(messages_[0].icon, hooks::MessageIcon::Exclamation);
  EXPECT_EQ(messages_[0].text.rfind("Error: 1\r\n", 0), 0u) << messages_[0].text;
  EXPECT_FALSE(player_->DirectSoundPlay()->HasBuffer());
  player_->Cstop_Click();   // nothing to stop

  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_TRUE(player_->cmdStartPlay_Click());
  EXPECT_TRUE(player_->DirectSoundPlay()->HasBuffer());
  EXPECT_EQ(messages_.size(), 1u);
}

TEST_F(SonvelTest, ASecondPlayerEndsAtOnceWithoutAMessage) {
  tvc_test::PeerProcess first([&](tvc_test::PeerProcess& self) {
    if (single_instance::AnotherInstanceRuns(names_.program)) return 1;
    self.Signal();
    return self.Wait() ? 0 : 2;
  });
  ASSERT_TRUE(first.Wait());
  EXPECT_FALSE(player_->Form_Load());
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(player_->DirectSoundPlay(), nullptr);
  first.Signal();
  EXPECT_EQ(first.Join(), 0);
}

}  // namespace
