// The TVC generator: tone pitch and amplitude, the DAC levels and their hold.
#include <algorithm>
#include <cmath>
#include <vector>

#include "machine/ports.h"
#include "sound/tvc_sound.h"
#include "sound_fixture.h"

namespace tvc_test {
namespace {

using SoundFX::TVCosc;
using SoundFX::TVCsndBuf;

class TvcSoundTest : public SoundFixture {
 protected:
  // The generator's output over n frames.
  static std::vector<int16_t> Frames(int n) {
    std::vector<int16_t> out;
    for (int f = 0; f < n; ++f) {
      SoundFX::TVCSound();
      out.insert(out.end(), TVCsndBuf.begin(), TVCsndBuf.end());
    }
    return out;
  }

  static int RisingEdges(const std::vector<int16_t>& s) {
    int edges = 0;
    for (size_t i = 1; i < s.size(); ++i) edges += s[i - 1] < 0 && s[i] > 0;
    return edges;
  }
};

TEST_F(TvcSoundTest, ToneFrequencyFollowsPitchOverOneSecond) {
  // 50 frames are one second, so the rising edges count hertz.
  for (int pitch : {0, 1, 1000, 2048, 3000, 3900, 4000, 4060, 4080}) {
    SCOPED_TRACE(pitch);
    TVCosc = {};
    SetTone(pitch, 15);
    const double formula = std::min(std::nearbyint(195312.5 / (4096 - pitch)), 11000.0);
    EXPECT_NEAR(RisingEdges(Frames(50)), formula, 1.0);
  }
}

TEST_F(TvcSoundTest, PitchEdgeCases) {
  SetTone(0, 15);
  EXPECT_EQ(RisingEdges(Frames(50)), 48);   // 47.68 rounds to 48
  TVCosc = {};
  SetTone(4080, 15);                       // 12207 Hz is played as 11000
  EXPECT_NEAR(RisingEdges(Frames(50)), 11000, 1);
  // Above 4080 the tone bit is ignored: the DAC level holds.
  for (int pitch : {4081, 4095}) {
    TVCosc = {};
    TVCosc.hold = 35;
    SetTone(pitch, 15);
    const auto s = Frames(2);
    EXPECT_EQ(SoundFX::TVCsndOn, 0);
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](int16_t v) { return v == 35; })) << pitch;
  }
}

TEST_F(TvcSoundTest, AmplitudeComesFromPort6VolumeBitsOnly) {
  struct Case { uint8_t port6; int amplitude; };
  for (const Case c : {Case{0x00, 0}, Case{0x04, 7}, Case{0x20, 56}, Case{0x3C, 105}, Case{0xC3, 0}, Case{0xFF, 105}}) {
    SCOPED_TRACE(c.port6);
    SetTone(2048, 0);
    z80::Ports[6] = c.port6;
    const auto s = Frames(2);
    EXPECT_EQ(*std::max_element(s.begin(), s.end()), c.amplitude);
    EXPECT_EQ(*std::min_element(s.begin(), s.end()), -c.amplitude);
  }
}

TEST_F(TvcSoundTest, DacLevelsHoldFromEventToEventAndAcrossFrames) {
  z80::Ports[5] = 0x0F;   // tone bit clear
  z80::FrameT = 0;
  z80::PortOut(6, 3 << 2);
  z80::FrameT = 142 * 100 + 141;
  z80::PortOut(6, 10 << 2);
  z80::FrameT = 62499;    // the last slot, and a later write into it wins
  z80::PortOut(6, 1 << 2);
  z80::PortOut(6, 15 << 2);
  SoundFX::TVCSound();
  EXPECT_EQ(TVCsndBuf[0], 15);
  EXPECT_EQ(TVCsndBuf[99], 15);
  EXPECT_EQ(TVCsndBuf[100], 50);
  EXPECT_EQ(TVCsndBuf[439], 50);
  EXPECT_EQ(TVCsndBuf[440], 75);
  EXPECT_TRUE(std::all_of(SoundFX::DacBuf.begin(), SoundFX::DacBuf.end(), [](uint8_t v) { return v == 0; }));

  // A frame without events repeats the held level; tape edges play as 0 and 5.
  SoundFX::TVCSound();
  EXPECT_TRUE(std::all_of(TVCsndBuf.begin(), TVCsndBuf.end(), [](int16_t v) { return v == 75; }));
  SoundFX::DacBuf[200] = 16;
  SoundFX::DacBuf[300] = 17;
  SoundFX::TVCSound();
  EXPECT_EQ(TVCsndBuf[199], 75);
  EXPECT_EQ(TVCsndBuf[200], 0);
  EXPECT_EQ(TVCsndBuf[300], 5);
  EXPECT_EQ(TVCsndBuf[440], 5);
}

TEST_F(TvcSoundTest, SwitchingFromToneToDacRepeatsTheLastDacLevel) {
  SoundFX::DacBuf[0] = 16 + 8;
  SoundFX::TVCSound();                 // DAC: hold 40
  SetTone(1000, 15);
  SoundFX::DacBuf[10] = 16 + 2;        // ignored in tone mode, and cleared
  Frames(3);
  z80::Ports[5] = 0;
  SoundFX::TVCSound();
  EXPECT_TRUE(std::all_of(TVCsndBuf.begin(), TVCsndBuf.end(), [](int16_t v) { return v == 40; }));
}

TEST_F(TvcSoundTest, TonePhaseContinuesAcrossFrames) {
  // A tone whose period does not divide the frame keeps its exact rate over many frames.
  SetTone(4000, 4);   // 2035 Hz
  const auto s = Frames(250);
  EXPECT_NEAR(RisingEdges(s), 5 * 2035, 1);
}

}  // namespace
}  // namespace tvc_test
