// The sound output window without a device: forced requests, the Timer2 cadence and the instance check.
#include <unistd.h>

#include <chrono>

#include "ipc/presence.h"
#include "sound/fdxf.h"
#include "sound/periodic_clock.h"
#include "sound_fixture.h"

namespace tvc_test {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

class FdxfTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    FDXF::TextR = 0;
  }
};

TEST_F(FdxfTest, ForceNeedWavDataSetsTheRequestAndCountsWithoutChangingMixBuf) {
  for (size_t i = 0; i < SoundFX::MixBuf.size(); ++i) SoundFX::MixBuf[i] = static_cast<uint8_t>(i * 7);
  const SoundFX::WavBlock before = SoundFX::MixBuf;
  FDXF::ForceNeedWavData();
  FDXF::ForceNeedWavData();
  EXPECT_EQ(SoundFX::MixBuf, before);
  EXPECT_EQ(SFX::NeedData, 1);
  EXPECT_EQ(FDXF::TextR, 2);
}

TEST_F(FdxfTest, TheRequestHandlerCopiesMixBufIntoTheHalf) {
  SoundFX::MixBuf.fill(0x5A);
  std::vector<uint8_t> half(4410, 0);
  FDXF::DirectSoundPlay_NeedWavData(half);
  EXPECT_EQ(half, std::vector<uint8_t>(4410, 0x5A));
  std::vector<uint8_t> short_half(100, 0);   // a smaller half gets what fits
  FDXF::DirectSoundPlay_NeedWavData(short_half);
  EXPECT_EQ(short_half, std::vector<uint8_t>(100, 0x5A));
  EXPECT_EQ(FDXF::TextR, 2);
}

// Counts the due ticks of a 100 ms clock called at the given times (ms from 0).
template <typename Times>
int DueCount(const Times& times) {
  SoundFX::PeriodicClock clock(milliseconds(100));
  const Clock::time_point zero{};
  int due = 0;
  for (int t : times) due += clock.Due(zero + milliseconds(t));
  return due;
}

TEST(PeriodicClockTest, DueOncePer100MsKeptToTheClock) {
  std::vector<int> every_ms, every_7ms, stalled;
  for (int t = 0; t < 1000; ++t) every_ms.push_back(t);
  for (int t = 0; t < 10000; t += 7) every_7ms.push_back(t);
  // A timer re-armed at each firing would slip to one per 105 ms (95 in 10 s); this one does not.
  EXPECT_EQ(DueCount(every_ms), 10);
  EXPECT_EQ(DueCount(every_7ms), 100);
  // After a one-second stall the missed ticks are dropped, not fired in a burst.
  for (int t = 0; t < 200; ++t) stalled.push_back(t);
  for (int t = 1200; t < 1400; ++t) stalled.push_back(t);
  EXPECT_EQ(DueCount(stalled), 2 + 2);
}

TEST_F(FdxfTest, Timer2TicksForceARequestOncePer100Ms) {
  const Clock::time_point zero = Clock::now();
  int requests = 0;
  for (int t = 0; t < 500; ++t) {
    SFX::NeedData = 0;
    FDXF::Timer2Tick(zero + milliseconds(t));
    requests += SFX::NeedData;
  }
  EXPECT_EQ(requests, 5);
  EXPECT_EQ(FDXF::TextR, 5);
}

TEST_F(FdxfTest, DXinitEndsTheProgramWhenAnotherInstanceRuns) {
  presence::Holder other_instance;
  ASSERT_TRUE(other_instance.Claim(presence::Kind::Program, FDXF::ProgramName));
  EXPECT_THROW(FDXF::DXinit(), hooks::ProgramEnded);
  EXPECT_EQ(FDXF::DirectSoundPlay(), nullptr);
}

}  // namespace
}  // namespace tvc_test
