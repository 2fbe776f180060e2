// The SAA1099's frame: tone pitch and levels, the sum and its limit, noise, envelopes, silence, the reset
// request, the shape labels and the oscilloscopes, and its place in the mix.
#include <algorithm>
#include <cmath>
#include <set>

#include "saa_fixture.h"
#include "sound/sound_frame.h"

namespace tvc_test {
namespace {

using namespace saa;
namespace w = Controls::Fsaa;

class SaaRender : public SaaFixture {};

TEST_F(SaaRender, TonePitchOverOneSecond) {
  // One state flip per 11000ths of F: over the 22050 samples of 50 frames a tone of F hertz has
  // F * 22050 / 22000 rising edges.
  struct Row { int octave, tone, hz; };
  for (const Row& r : {Row{3, 227, 440}, Row{0, 0, 31}, Row{4, 33, 523}, Row{6, 200, 3215}, Row{7, 255, 7812}}) {
    SCOPED_TRACE(r.hz);
    SAAphase.fill(0);
    Tone(0, r.octave, r.tone, 15, 0);
    EXPECT_NEAR(RisingEdges(Render(50)), r.hz * 22050.0 / 22000.0, 1.0);
  }
}

TEST_F(SaaRender, FirstSamplesOf440HzFollowTheStep) {
  Tone(0, 3, 227, 15, 15);
  Render(1);
  // Step 0.04: the state flips when the phase reaches 1, after 25 steps, then every 25 samples; the phase and
  // state carry over into the next frame.
  int first_high = 0;
  while (SAAsquare[first_high * kChannels] == 0) ++first_high;
  EXPECT_NEAR(first_high, 25.5, 0.5);
  EXPECT_NEAR(SAAphase[0], 441 * 0.04 - 17, 1e-6);
  EXPECT_EQ(SAAphase[6], 255);   // 17 flips
}

TEST_F(SaaRender, HighLevelByChannelAndAmplitude) {
  // Channels 0 to 2 divide the tone by 31, channels 3 to 5 by 30; the six levels are summed and divided by 8,
  // each step rounded halves to even (channel 5 at 7: 59.5 gives 60, and 7.5 gives 8).
  struct Row { int channel, amplitude, level; };
  for (const Row& r : {Row{0, 15, 15}, Row{0, 8, 8}, Row{1, 1, 1}, Row{3, 15, 16}, Row{4, 1, 1}, Row{5, 7, 8}}) {
    SCOPED_TRACE(r.channel * 100 + r.amplitude);
    SAAReset();
    SAAphase.fill(0);
    w::Check11 = w::Check12 = false;
    Tone(r.channel, 3, 227, r.amplitude, 0);
    const auto left = Render(2);
    EXPECT_EQ(*std::max_element(left.begin(), left.end()), r.level);
    EXPECT_EQ(*std::min_element(left.begin(), left.end()), 0);
    const auto right = Render(1, true);
    EXPECT_EQ(*std::max_element(right.begin(), right.end()), 0);
  }
}

TEST_F(SaaRender, SixChannelsSumAndTheLimitIs120) {
  for (int c = 0; c < 6; ++c) Tone(c, 3, 227, 15, 15);   // in phase: all high together
  const auto tones = Render(1);
  // (3 * 123 + 3 * 128) / 8 = 94.1
  EXPECT_EQ(*std::max_element(tones.begin(), tones.end()), 94);
  Reg(21, 0x3F);
  const auto left = Render(5);
  const auto right = Render(5, true);
  EXPECT_EQ(*std::max_element(left.begin(), left.end()), 120);
  EXPECT_EQ(*std::max_element(right.begin(), right.end()), 120);
  EXPECT_GT(std::count(left.begin(), left.end(), 120), 100);
}

// The noise bytes change only where a new one is drawn: at the frame start and at each flip of the state.
int Changes(const LevelBlock& noise) {
  int changes = 0;
  for (int k = 1; k < SoundFX::kFrameSamples; ++k) changes += noise[k] != noise[k - 1];
  return changes;
}

// About 440 * hz / 11025 flips in a frame; a new byte may repeat the old one (one draw in 256).
void ExpectFlips(int changes, double flips) {
  EXPECT_LE(changes, flips + 1);
  EXPECT_GE(changes, flips * 0.98 - 1);
}

TEST_F(SaaRender, NoiseClockSelects) {
  Tone(3, 5, 0, 1, 1);   // channel 3 at 978 Hz
  struct Row { int select0, select1; double hz0, hz1; };
  for (const Row& r : {Row{0, 1, 10500, 6500}, Row{2, 3, 4000, 2 * 978.0}, Row{3, 3, 2 * 31.0, 2 * 978.0},
                       Row{1, 0, 6500, 10500}}) {
    SCOPED_TRACE(r.select0 * 10 + r.select1);
    Reg(22, r.select0 + 16 * r.select1);
    Render(1);
    ExpectFlips(Changes(SAAnoise0), 440 * r.hz0 / 11025);
    ExpectFlips(Changes(SAAnoise1), 440 * r.hz1 / 11025);
  }
}

TEST_F(SaaRender, NoiseAloneSoundsOnItsChannelsAndStartsAfreshEachFrame) {
  Reg(0, 0x0F);     // channel 0 left only
  Reg(21, 0x01);
  SAAallOn = 1;
  w::Check11 = w::Check12 = false;
  Render(1);
  std::set<int> levels(SAAoutL.begin(), SAAoutL.end());
  EXPECT_GT(levels.size(), 5u);
  for (int k = 0; k < SoundFX::kFrameSamples; ++k) {
    ASSERT_EQ(SAAmixL[k * kChannels], numeric::RoundHalfEven(SAAnoise0[k] / 31.0 * 15)) << k;
  }
  EXPECT_EQ(*std::max_element(SAAoutR.begin(), SAAoutR.end()), 0);
  // Selecting 4000 Hz, the frame's first byte is drawn at sample 0 and held for about 2.75 samples.
  Reg(22, 0x02);
  Render(1);
  EXPECT_EQ(SAAnoise0[0], SAAnoise0[1]);
  EXPECT_EQ(SAAnoise0[1], SAAnoise0[2]);
}

class SaaEnvelope : public SaaFixture {
 protected:
  // Envelope e with the given control byte; its clock channel (1 or 4) at 978 Hz, the other at 31 Hz.
  void Envelope(int e, int control) {
    SAAtone[2 * 1 + 1] = e == 0 ? 5 : 0;
    SAAtone[2 * 4 + 1] = e == 1 ? 5 : 0;
    SAAamp[0] = 1;   // not silent
    SAAallOn = 1;
    Reg(24 + e, control);
  }
  static const LevelBlock& Levels(int e) { return e == 0 ? SAAenv0Buf : SAAenv1Buf; }
  // The first sample at which the level is 0 and stays 0 to the end of the frame.
  static int ZeroFrom(const LevelBlock& b) {
    int k = SoundFX::kFrameSamples;
    while (k > 0 && b[k - 1] == 0) --k;
    return k;
  }
};

TEST_F(SaaEnvelope, ConstantModes) {
  for (int e = 0; e < 2; ++e) {
    Envelope(e, 0x10);   // mode 0
    Render(1);
    EXPECT_EQ(*std::max_element(Levels(e).begin(), Levels(e).end()), 0);
    Envelope(e, 0x12);   // mode 1
    Render(1);
    EXPECT_EQ(*std::min_element(Levels(e).begin(), Levels(e).end()), 250);
  }
}

TEST_F(SaaEnvelope, SingleShapesEndAfterOnePeriodAndRestartEachFrame) {
  // Clock 978 / 4 with the resolution bit set: a period of 11025 / 244.5 = 45.1 samples; 90.2 without it.
  struct Row { int envelope, control, zero_from, peak_at; };
  for (const Row& r : {Row{0, 0x14, 46, 0},     // mode 2 single decay
                       Row{1, 0x14, 46, 0},
                       Row{0, 0x04, 91, 0},     // resolution 0 halves the clock
                       Row{0, 0x18, 46, 23},    // mode 4 single triangle
                       Row{1, 0x08, 91, 45},
                       Row{0, 0x1C, 46, 45}}) { // mode 6 single attack: the height drops at the wrap
    SCOPED_TRACE(r.control + 256 * r.envelope);
    Envelope(r.envelope, r.control);
    for (int frame = 0; frame < 2; ++frame) {
      Render(1);
      const LevelBlock& b = Levels(r.envelope);
      EXPECT_EQ(ZeroFrom(b), r.zero_from);
      EXPECT_EQ(std::max_element(b.begin(), b.end()) - b.begin(), r.peak_at);
      EXPECT_GE(*std::max_element(b.begin(), b.end()), 244);
      EXPECT_EQ(b[0], (r.control & 0x0E) == 4 ? 250 : 0);
    }
  }
}

TEST_F(SaaEnvelope, RepetitiveShapesContinueAcrossFrames) {
  // Modes 3 (decay), 5 (triangle) and 7 (attack): one period is 45.1 samples, the level moves at most
  // 250 / 45 per sample in decay and attack and 500 / 45 in the triangle, also over a frame boundary.
  struct Row { int control; double per_sample; };
  for (const Row& r : {Row{0x16, 250 / 45.1}, Row{0x1A, 500 / 45.1}, Row{0x1E, 250 / 45.1}}) {
    SCOPED_TRACE(r.control);
    SAAenvPhase.fill(0);
    Envelope(1, r.control);
    std::vector<int> levels;
    for (int frame = 0; frame < 3; ++frame) {
      Render(1);
      levels.insert(levels.end(), SAAenv1Buf.begin(), SAAenv1Buf.end());
    }
    int wraps = 0;
    for (size_t k = 1; k < levels.size(); ++k) {
      const int jump = std::abs(levels[k] - levels[k - 1]);
      if (jump > r.per_sample + 1) ++wraps;   // decay and attack jump back once a period
    }
    EXPECT_NEAR(wraps, r.control == 0x1A ? 0 : 3 * 441 / 45.1, 1);
    EXPECT_GT(SAAenvPhase[1], 0.0f);
    EXPECT_LT(SAAenvPhase[1], 1.0f);
  }
}

TEST_F(SaaEnvelope, ShapesOnlyItsOwnChannelAndInvertsTheRight) {
  w::Check11 = w::Check12 = false;
  for (int c : {2, 5}) Tone(c, 3, 227, 15, 15);
  Tone(1, 5, 0, 0, 0);        // envelope 0's clock; envelope 1's clock (channel 4) stays 31 Hz
  SAAamp[2] = SAAamp[8] = 15;
  Reg(24, 0x80 | 0x10 | 0x01 | (6 << 1));   // envelope 0: single attack, inverted right
  Reg(25, 0x80 | 0x10 | (0 << 1));          // envelope 1: level 0
  Render(1);
  for (int k = 0; k < SoundFX::kFrameSamples; ++k) {
    const int i = k * kChannels;
    const double tone = SAAsquare[i + 2] == 255 ? 123 : 0;
    ASSERT_EQ(SAAmixL[i + 2], numeric::RoundHalfEven(tone / 255 * SAAenv0Buf[k])) << k;
    ASSERT_EQ(SAAmixR[i + 2], numeric::RoundHalfEven(tone / 255 * (255 - SAAenv0Buf[k]))) << k;
    ASSERT_EQ(SAAmixL[i + 5], 0) << k;
    ASSERT_EQ(SAAmixR[i + 5], 0) << k;
  }
  // Envelope 1 disabled: channel 5 plays untouched.
  Reg(25, 0x10);
  Render(1);
  EXPECT_EQ(*std::max_element(SAAmixL.begin(), SAAmixL.end()), 128);
}

TEST_F(SaaRender, AllAmplitudesZeroIsExactSilenceWithNoSideEffects) {
  Tone(0, 3, 227, 15, 15);
  SoundFX::SndFrame = 4;
  Render(1);
  const uint32_t drawn = w::Pic1Drawn;
  w::Label8 = "kept";
  Reg(0, 0);
  Reg(6, 0);
  numeric::Reseed(99);
  Render(1);
  EXPECT_EQ(SAAsilent, 1);
  EXPECT_EQ(SAAoutL, SoundFX::Silence);
  EXPECT_EQ(SAAoutR, SoundFX::Silence);
  EXPECT_EQ(w::Label8, "kept");
  EXPECT_EQ(w::Pic1Drawn, drawn);
  const float next = numeric::Rnd();
  numeric::Reseed(99);
  EXPECT_EQ(next, numeric::Rnd());   // no noise was drawn
}

TEST_F(SaaRender, OutputsOffGiveSilenceAndFlatScopes) {
  Tone(0, 3, 227, 15, 15);
  SAAallOn = 0;
  SoundFX::SndFrame = 4;
  Render(1);
  EXPECT_EQ(SAAsilent, 0);
  EXPECT_EQ(SAAoutL, SoundFX::Silence);
  EXPECT_EQ(w::Pic1Drawn, 1u);
  for (const auto& scope : w::Pic1) EXPECT_TRUE(std::all_of(scope.begin(), scope.end(), [](int y) { return y == 32; }));
  EXPECT_EQ(w::Label8, "_________");
}

TEST_F(SaaRender, ScopesShowTheRightLevelsOnTheFifthFrameOnly) {
  Tone(1, 3, 227, 0, 15);
  Render(1);   // SndFrame 0
  EXPECT_EQ(w::Pic1Drawn, 0u);
  SoundFX::SndFrame = 4;
  Render(1);
  EXPECT_EQ(w::Pic1Drawn, 1u);
  for (int b = 0; b < w::kScopePoints; ++b) {
    ASSERT_EQ(w::Pic1[1][b], SAAsquare[b * kChannels + 1] == 255 ? 44 : 32) << b;   // 123 / 10 + 32
    ASSERT_EQ(w::Pic1[0][b], 32);
  }
}

TEST_F(SaaRender, ShapeLabelsOfBothEnvelopes) {
  const char* shapes[8] = {"_________", "---------", "\\________", "\\|\\|\\|\\|\\",
                           "/\\_______", "/\\/\\/\\/\\/", "/|_______",  "/|/|/|/|/"};
  Tone(0, 3, 227, 1, 1);
  for (int mode = 0; mode < 8; ++mode) {
    Reg(24, mode << 1);
    Reg(25, (7 - mode) << 1);
    Render(1);
    EXPECT_EQ(w::Label8, shapes[mode]);
    EXPECT_EQ(w::Label9, shapes[7 - mode]);
  }
}

TEST_F(SaaRender, PatchForcesTheToneOfChannels2And5) {
  SAAamp[0] = 1;
  SAAallOn = 1;
  w::Check12 = false;
  Render(1);
  EXPECT_EQ(SAAen[4], 1);
  EXPECT_EQ(SAAen[10], 0);
  w::Check11 = false;
  Reg(20, 0);
  Render(1);
  EXPECT_EQ(SAAen[4], 0);
}

TEST_F(SaaRender, ResetRequestSilencesOneFrameAndClearsTheRegisters) {
  Tone(0, 3, 227, 15, 15);
  Render(3);
  Reg(28, 3);
  Render(1);
  EXPECT_EQ(SAAoutL, SoundFX::Silence);
  EXPECT_EQ(SAAresetReq, 0);
  EXPECT_EQ(SAAamp[0], 0);
  EXPECT_EQ(SAAtone[1], 0);
  EXPECT_EQ(SAAallOn, 1);
  // Amplitudes set again: the chip plays from the next frame on.
  Reg(0, 0xFF);
  Reg(20, 1);
  const auto after = Render(3);   // 31 Hz: one half period is 355 samples
  EXPECT_EQ(*std::max_element(after.begin(), after.end()), 15);
}

TEST_F(SaaRender, ResetRequestWaitsForANonSilentFrame) {
  Reg(28, 3);
  Render(2);
  EXPECT_EQ(SAAresetReq, 1);
  Reg(0, 0x11);
  Reg(28, 3);
  Render(1);
  EXPECT_EQ(SAAresetReq, 0);
  EXPECT_EQ(SAAamp[0], 0);
}

TEST_F(SaaRender, MixedAtFullWeightOnItsOwnSides) {
  w::Check11 = w::Check12 = false;
  Tone(0, 3, 227, 15, 0);
  SoundFX::SoundFrame();
  std::set<int> left, right;
  for (int i = 0; i < SoundFX::kFrameSamples; ++i) {
    left.insert(Left(0, i));
    right.insert(Right(0, i));
  }
  EXPECT_EQ(left, (std::set<int>{128, 143}));
  EXPECT_EQ(right, std::set<int>{128});
}

TEST_F(SaaRender, PacingWritesTheFilledFramesIntoLabel11) {
  SFX::NeedData = 1;
  SoundFX::SndFrame = 5;
  SoundFX::SoundSync();
  EXPECT_EQ(w::Label11, "5");
  SFX::NeedData = 1;
  SoundFX::SndFrame = 3;
  SoundFX::SoundSync();
  EXPECT_EQ(w::Label11, "3");
}

}  // namespace
}  // namespace tvc_test
