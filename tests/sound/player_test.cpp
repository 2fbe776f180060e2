// The streaming player and the sound output window on SDL's dummy and disk drivers.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "machine/file_io.h"
#include "sound/dx_play.h"
#include "sound/fdxf.h"
#include "sound/sound_frame.h"
#include "sound_fixture.h"

namespace tvc_test {
namespace {

using SoundFX::frmDX_Play;
using Clock = std::chrono::steady_clock;

class PlayerTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    hooks::installed.ShowMessage = [this](const std::string& text, const std::string& title, hooks::MessageIcon icon) {
      messages_.push_back({text, title, icon});
    };
    UseDriver("dummy");
    FDXF::TextR = 0;
  }
  void TearDown() override {
    FDXF::Form_QueryUnload();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    SoundFixture::TearDown();
  }

  static void UseDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }

  // Polls the player every millisecond for the given time; the requests it raised.
  static int PollFor(frmDX_Play& player, std::chrono::milliseconds span) {
    int requests = 0;
    player.NeedWavData = [&requests](std::span<uint8_t>) { ++requests; };
    const auto end = Clock::now() + span;
    while (Clock::now() < end) {
      player.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return requests;
  }

  struct Message { std::string text, title; hooks::MessageIcon icon; };
  std::vector<Message> messages_;
};

TEST_F(PlayerTest, HalfLengthIsRoundedDownToWholeSampleFrames) {
  struct Case { int16_t bits, channels; int32_t half, expected, align; };
  for (const Case c : {Case{8, 2, 4411, 4410, 2}, Case{8, 2, 0, 4410, 2}, Case{8, 2, -3, 4410, 2},
                       Case{8, 1, 4411, 4411, 1}, Case{16, 2, 4411, 4408, 4}, Case{16, 1, 1, 0, 2}}) {
    SCOPED_TRACE(c.half);
    frmDX_Play player;
    const std::string error = player.Initialize(22050, c.bits, c.channels, c.half, "");
    if (c.expected == 0) {
      EXPECT_FALSE(player.HasBuffer());
      continue;
    }
    ASSERT_EQ(error, "");
    EXPECT_EQ(player.HalfLength(), c.expected);
    EXPECT_EQ(player.BufferLength(), 2 * c.expected);
    EXPECT_EQ(player.BlockAlign(), c.align);
  }
}

TEST_F(PlayerTest, FailuresGiveTheErrorTextAndLeaveNoBuffer) {
  frmDX_Play player;
  EXPECT_TRUE(player.SoundPlay());   // before Initialize: nothing to play
  EXPECT_TRUE(player.SoundStop());
  const std::string error = player.Initialize(22050, 12, 2, 0, "");
  EXPECT_EQ(error.rfind("Error: 5\r\nDesription: ", 0), 0u) << error;
  EXPECT_NE(error.find("\r\nSource: "), std::string::npos);
  EXPECT_FALSE(player.HasBuffer());
  EXPECT_TRUE(player.SoundPlay());
  EXPECT_EQ(PollFor(player, std::chrono::milliseconds(5)), 0);

  UseDriver("no_such_driver");   // chosen explicitly, never replaced by another
  EXPECT_EQ(player.Initialize(22050, 8, 2, 0, "").rfind("Error: 1\r\n", 0), 0u);
  EXPECT_FALSE(player.HasBuffer());
}

TEST_F(PlayerTest, RequestsComeOncePerHalfOfPlayback) {
  frmDX_Play player;
  ASSERT_EQ(player.Initialize(22050, 8, 2, 0, ""), "");
  EXPECT_EQ(PollFor(player, std::chrono::milliseconds(50)), 0);   // not playing yet
  ASSERT_TRUE(player.SoundPlay());
  // The first request comes at once, then one per 100 ms: about 11 in a second (fewer when a loaded
  // machine polls late; one per whole buffer would give 6).
  const int requests = PollFor(player, std::chrono::milliseconds(1000));
  EXPECT_GE(requests, 8);
  EXPECT_LE(requests, 14);
  // Stopped, it asks for nothing; played again, it resumes.
  ASSERT_TRUE(player.SoundStop());
  EXPECT_EQ(PollFor(player, std::chrono::milliseconds(300)), 0);
  player.SoundPlay();
  EXPECT_GE(PollFor(player, std::chrono::milliseconds(300)), 1);
}

TEST_F(PlayerTest, APollOnAnEmptyQueueQueuesASilentHalfBeforeTheDataHalf) {
  // SDL takes 512 frames (1024 bytes here) at a time: at most a couple between queueing and looking.
  constexpr uint32_t kHalf = 4410, kTaken = 2 * 1024;
  frmDX_Play player;
  ASSERT_EQ(player.Initialize(22050, 8, 2, 0, ""), "");
  player.SoundPlay();
  ASSERT_EQ(player.QueuedBytes(), 0u);
  int requests = 0;
  uint32_t queued_at_request = 0;
  player.NeedWavData = [&](std::span<uint8_t>) {
    ++requests;
    queued_at_request = player.QueuedBytes();
  };
  player.Poll();
  const uint32_t queued_after = player.QueuedBytes();
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(player.Underruns(), 1);
  EXPECT_LE(queued_at_request, kHalf) << "only the silent half is queued when the owner is asked";
  EXPECT_GE(queued_at_request, kHalf - kTaken);
  EXPECT_GE(queued_after, 2 * kHalf - kTaken) << "the silent half and the data half";
  // With more than a half queued the next poll asks for nothing and counts no underrun.
  player.Poll();
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(player.Underruns(), 1);
}

TEST_F(PlayerTest, AnOwnerThatReleasesThePlayerInItsHandlerEndsTheRequest) {
  frmDX_Play player;
  ASSERT_EQ(player.Initialize(22050, 8, 2, 0, ""), "");
  player.SoundPlay();
  int requests = 0;
  player.NeedWavData = [&](std::span<uint8_t> data) {
    ++requests;
    EXPECT_EQ(data.size(), 4410u);
    player.UninitializeSound();
  };
  player.Poll();
  player.Poll();
  EXPECT_EQ(requests, 1);
  EXPECT_FALSE(player.HasBuffer());
}

TEST_F(PlayerTest, SoundOutputWindowPacesTheFramePipeline) {
  ASSERT_TRUE(FDXF::DXinit());
  EXPECT_TRUE(messages_.empty());
  // Ten blocks through the run loop's frame-end contract take about a second of playback.
  const auto start = Clock::now();
  for (int block = 0; block < 10; ++block) {
    for (int f = 0; f < 5; ++f) SoundFX::SoundFrame();
    SoundFX::SoundSync();
    SoundFX::SndFrame = 0;
  }
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  EXPECT_GE(elapsed, 700);
  EXPECT_LE(elapsed, 2000);
  EXPECT_GE(FDXF::TextR, 10);

  // "Max" does not wait for the device.
  Controls::TScreen::xS6 = true;
  const auto max_start = Clock::now();
  for (int block = 0; block < 10; ++block) {
    for (int f = 0; f < 5; ++f) SoundFX::SoundFrame();
    SoundFX::SoundSync();
    SoundFX::SndFrame = 0;
  }
  EXPECT_LT(Clock::now() - max_start, std::chrono::milliseconds(300));

  SFX::SoundOff();
  const int counted = FDXF::TextR;
  SFX::NeedData = 0;
  for (int i = 0; i < 300; ++i) {
    FDXF::PollPlayer();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(FDXF::TextR, counted);
  EXPECT_EQ(SFX::NeedData, 0);
}

TEST_F(PlayerTest, NoDeviceShowsTheDirectSoundError) {
  UseDriver("no_such_driver");
  EXPECT_FALSE(FDXF::DXinit());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].title, "DirectSound Error");
  EXPECT_EQ(messages_[0].icon, hooks::MessageIcon::Exclamation);
  EXPECT_EQ(messages_[0].text.rfind("Error: ", 0), 0u);
  SFX::SoundOff();   // a player without a buffer: nothing to stop
}

TEST_F(PlayerTest, TheTvcToneReachesTheDiskDriverAtItsPitch) {
  const std::string out = (folder_ / "audio.raw").string();
  UseDriver("disk");
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  ASSERT_TRUE(FDXF::DXinit());
  const int pitch = 3000;
  SetTone(pitch, 15);
  for (int block = 0; block < 15; ++block) {
    for (int f = 0; f < 5; ++f) SoundFX::SoundFrame();
    SoundFX::SoundSync();
    SoundFX::SndFrame = 0;
  }
  FDXF::Form_QueryUnload();
  const auto bytes = file_io::ReadWhole(out).value();

  // The left channel between the first and the last tone sample holds only the tone (128 +- 52.5).
  std::vector<int> left;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) left.push_back(bytes[i]);
  auto is_tone = [](int v) { return v == 76 || v == 180; };
  const auto first = std::find_if(left.begin(), left.end(), is_tone) - left.begin();
  const auto last = std::find_if(left.rbegin(), left.rend(), is_tone).base() - left.begin();
  ASSERT_GT(last - first, SoundFX::kSampleRate / 2);
  double mean = 0;
  for (auto i = first; i < last; ++i) mean += left[i];
  mean /= static_cast<double>(last - first);
  int rising = 0;
  for (auto i = first + 1; i < last; ++i) rising += left[i - 1] < mean && left[i] >= mean;
  const double seconds = static_cast<double>(last - first) / SoundFX::kSampleRate;
  EXPECT_NEAR(rising / seconds, std::nearbyint(195312.5 / (4096 - pitch)), 2.0);
}

}  // namespace
}  // namespace tvc_test
