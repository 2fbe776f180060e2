// The trap opcodes' Beep: the tone's samples, the tone on SDL's disk driver, and a wait with no device.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "machine/file_io.h"
#include "sound/beep.h"
#include "sound_fixture.h"

namespace tvc_test {
namespace {

using Clock = std::chrono::steady_clock;

// Rising crossings of the zero line (128): one per period of a square wave.
int RisingEdges(const std::vector<uint8_t>& samples, size_t from = 0, size_t to = SIZE_MAX) {
  int edges = 0;
  // Starting at from + 1 keeps both samples of a pair inside the range; a crossing counts when a
  // sample below 128 is followed by one at 128 or above.
  for (size_t i = from + 1; i < samples.size() && i < to; ++i) edges += samples[i - 1] < 128 && samples[i] >= 128;
  return edges;
}

class BeepTest : public SoundFixture {
 protected:
  // Both SDL variables are removed so a later test does not open the disk driver or the missing
  // driver set here.
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    SoundFixture::TearDown();
  }

  // Plays the beep and answers how long the call took.
  static Clock::duration TimedBeep(int frequency, int milliseconds) {
    const auto start = Clock::now();
    SoundFX::Beep(frequency, milliseconds);
    return Clock::now() - start;
  }
};

TEST(BeepTone, HasTheLengthAndThePitchAsked) {
  struct Case { int frequency, milliseconds; };
  for (const Case c : {Case{600, 500}, Case{600, 200}, Case{1000, 100}, Case{37, 1000}}) {
    SCOPED_TRACE(std::to_string(c.frequency) + " Hz, " + std::to_string(c.milliseconds) + " ms");
    const auto tone = SoundFX::BeepTone(c.frequency, c.milliseconds, SoundFX::kSampleRate);
    // The length is the rate times the milliseconds over 1000; the edges are about frequency times
    // seconds, for example 600 Hz over 500 ms gives 300.
    EXPECT_EQ(tone.size(), static_cast<size_t>(SoundFX::kSampleRate * c.milliseconds / 1000));
    EXPECT_NEAR(RisingEdges(tone), c.frequency * c.milliseconds / 1000, 1);
  }
  // Frequency 0 gives the full length at the midline 128, and 0 ms gives no samples at all.
  const auto quiet = SoundFX::BeepTone(0, 100, SoundFX::kSampleRate);
  EXPECT_EQ(quiet, std::vector<uint8_t>(SoundFX::kSampleRate / 10, 128));
  EXPECT_TRUE(SoundFX::BeepTone(600, 0, SoundFX::kSampleRate).empty());
}

TEST_F(BeepTest, TheToneReachesTheAudioOutputAndTheCallLastsAsLong) {
  const std::string out = (folder_ / "beep.raw").string();
  // SDL's disk driver writes the played samples into the file, so the test can read back what
  // reached the output.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  EXPECT_GE(TimedBeep(600, 200), std::chrono::milliseconds(200));
  const auto played = file_io::ReadWhole(out).value();
  // Leading and trailing bytes of 128 are trimmed off so the tone can be measured on its own.
  const auto first = std::find_if(played.begin(), played.end(), [](uint8_t b) { return b != 128; }) - played.begin();
  const auto last = std::find_if(played.rbegin(), played.rend(), [](uint8_t b) { return b != 128; }).base() - played.begin();
  ASSERT_LT(first, last) << "nothing but silence was played";
  // 200 ms is a fifth of the sample rate, and 600 Hz over 0.2 s gives 120 rising edges.
  EXPECT_NEAR(last - first, SoundFX::kSampleRate / 5, 2) << "the whole tone, once";
  EXPECT_NEAR(RisingEdges(played, static_cast<size_t>(first), static_cast<size_t>(last)), 120, 1);
}

TEST_F(BeepTest, WithoutADeviceTheCallWaitsTheLength) {
  // A driver name SDL cannot open; the call must still block for the whole length.
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  EXPECT_GE(TimedBeep(600, 150), std::chrono::milliseconds(150));
}

}  // namespace
}  // namespace tvc_test
