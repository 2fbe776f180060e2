// The AY-3-8910: its ports and registers, tone rate and amplitude counted from the frames, the mixer with
// noise, all sixteen envelope shapes, the envelope restarts, silence and the window's view.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "chip_probe.h"
#include "machine/ports.h"
#include "sound/sound_chips.h"
#include "sound/sound_frame.h"
#include "sound_fixture.h"

namespace tvc_test {
namespace {

using namespace m8910;

class Ay8910Test : public SoundFixture {
 protected:
  // Every chip global a test can disturb is zeroed here, and AYInit runs last so the power-on
  // state it builds (volume table, reset registers) is what each test starts from.
  void SetUp() override {
    SoundFixture::SetUp();
    AYchan = {};
    AYphase = {};
    AYenvUsers = 0;
    AYaddr = 0;
    AYInit();
    ViewUpdated = nullptr;
    SoundFX::SndFrame = 0;
  }
  void TearDown() override {
    // Tests install lambdas that capture their own locals by reference; clearing the callback here
    // keeps a later render from calling into a finished test.
    ViewUpdated = nullptr;
    SoundFixture::TearDown();
  }

  // Port 0x3A latches the register number and 0x3B writes the value into it, so every Set is one
  // address write followed by one data write.
  static void Set(int reg, int value) {
    z80::PortOut(0x3A, static_cast<uint8_t>(reg));
    z80::PortOut(0x3B, static_cast<uint8_t>(value));
  }

  // The output over n frames.
  static std::vector<int16_t> Frames(int n) {
    std::vector<int16_t> out;
    for (int f = 0; f < n; ++f) {
      AYRender();
      // AYout holds only the block just rendered, so each frame is copied out before the next
      // AYRender overwrites it.
      out.insert(out.end(), AYout.begin(), AYout.end());
    }
    return out;
  }

  static std::vector<float> Envelope(int frames) {
    std::vector<float> out;
    for (int f = 0; f < frames; ++f) {
      AYRender();
      // Only the envelope column of each sample is kept; its values are levels from 0 to 1.
      for (const auto& sample : AYwave) out.push_back(sample[kEnvelope]);
    }
    return out;
  }
};

TEST_F(Ay8910Test, EvenPortLatchesTheAddressOddPortWritesTheRegister) {
  struct Write { uint8_t port, value; };
  // latch is the expected AYaddr after the writes; reg and value name the register expected to
  // change and its new value.
  struct Case { std::vector<Write> writes; int reg, value; int latch; };
  const Case cases[] = {
      {{{0x3A, 0}, {0x3B, 0x55}}, 0, 0x55, 0},
      {{{0x3A, 13}, {0x3B, 9}, {0x3B, 14}}, 13, 14, 13},         // the latch stays for further data
      {{{0x3A, 7}, {0x3B, 0x38}}, 7, 0x38, 7},
      {{{0x3A, 1}, {0x3B, 0xFF}}, 1, 0xFF, 1},                   // stored whole, masked at the next frame
      {{{0x3A, 16}, {0x3B, 0x77}}, 0, 0, 16},                    // no register above R15
      {{{0x3A, 0xFF}, {0x3B, 0x77}}, 15, 0, 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reg);
    AYReset();
    const auto before = AYreg;
    for (const Write& w : c.writes) z80::PortOut(w.port, w.value);
    auto expected = before;
    // A latch at or above kRegisters writes nothing, so the 16 and 0xFF cases expect every
    // register unchanged and use reg only as a trace label.
    if (c.latch < kRegisters) expected[c.reg] = c.value;
    EXPECT_EQ(AYreg, expected);
    EXPECT_EQ(AYaddr, c.latch);
  }
}

TEST_F(Ay8910Test, PowerOnBuildsTheVolumeTableAndResetTurnsEverythingOff) {
  // Each level is 0.75 of the one above it: level 14 is 0.75, level 1 is 0.75 to the power 14, and
  // level 0 is silent.
  EXPECT_EQ(AYvolTab[15], 1.0f);
  EXPECT_EQ(AYvolTab[14], 0.75f);
  EXPECT_NEAR(AYvolTab[1], std::pow(0.75, 14), 1e-7);
  EXPECT_EQ(AYvolTab[0], 0.0f);
  Set(7, 0);
  Set(3, 9);
  AYReset();
  // Reset turns the mixer fully off (R7 0xFF) and clears the other registers, but keeps the
  // address latch at 3.
  for (int r = 0; r < kRegisters; ++r) EXPECT_EQ(AYreg[r], r == 7 ? 0xFF : 0) << r;
  EXPECT_EQ(AYaddr, 3);
}

TEST_F(Ay8910Test, ToneRateFollowsThePeriodOverOneSecond) {
  // The period is twice the register value; 111861 / period hertz, at most 11000, plays two rising edges
  // per hertz in the 22050 samples of a second (counted where the samples can show them).
  struct Case { int lo, hi; int frequency; int r1_after; };
  // Worked cases: 254 gives period 508 and 111861 / 508 = 220; 1 gives 55930, capped to 11000;
  // {100,1} is 356, period 712, 157 Hz; {0, 0x1F} keeps R1 at 0x0F, so 3840 gives 111861 / 7680 =
  // 15; {0x40, 0xF2} keeps R1 at 2, 576 gives 97.
  const Case cases[] = {{254, 0, 220, 0}, {0, 0, 11000, 0},    {1, 0, 11000, 0},   {100, 1, 157, 1},
                        {0xFF, 0x0F, 14, 0x0F}, {0, 0x1F, 15, 0x0F}, {0x40, 0xF2, 97, 0x02}};
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.lo << "," << t.hi);
    AYReset();
    AYphase = {};
    Set(0, t.lo);
    Set(1, t.hi);
    Set(7, 0x3E);   // tone A only
    Set(8, 15);
    // Fifty frames of 441 samples are 22050 samples, one second of output.
    const auto out = Frames(50);
    EXPECT_EQ(AYchan[kA].frequency, t.frequency);
    EXPECT_EQ(AYreg[1], t.r1_after);
    if (t.frequency < 5000) {
      EXPECT_NEAR(RisingEdges(out), 2 * t.frequency, 1);
    }
  }
}

TEST_F(Ay8910Test, ToneAmplitudeFollowsTheVolumeTable) {
  struct Case { int volume; int peak; };
  // The peak is the table level times 16, rounded: 14 gives 12, 12 gives 6.75 so 7, 8 gives 2.1 so
  // 2, 1 gives 0.28 so 0; 0x1F is masked to 15 by the test itself.
  for (const Case t : {Case{15, 16}, Case{14, 12}, Case{12, 7}, Case{8, 2}, Case{1, 0}, Case{0x1F, 16}}) {
    SCOPED_TRACE(t.volume);
    for (int c = 0; c < 3; ++c) {
      AYReset();
      Set(2 * c, 50);
      // Enable bits are active low: clearing only bit c turns on channel c's tone and leaves every
      // noise off.
      Set(7, 0x3F & ~(1 << c));
      Set(8 + c, t.volume & 15);
      const auto out = Frames(1);
      EXPECT_EQ(*std::max_element(out.begin(), out.end()), t.peak);
      EXPECT_EQ(*std::min_element(out.begin(), out.end()), -t.peak);
    }
  }
}

TEST_F(Ay8910Test, MixerAddsToneAndNoiseByTheEnableBits) {
  for (int c = 0; c < 3; ++c) Set(8 + c, 15);
  Set(0, 30);
  Set(2, 70);
  Set(4, 110);
  Set(6, 5);
  // All six low bits clear: each of the three channels plays tone and noise together.
  Set(7, 0xC0);   // every tone and noise on
  const auto out = Frames(3);
  bool noise_heard = false;
  for (int k = 0; k < SoundFX::kFrameSamples; ++k) {
    const float noise = AYwave[k][kNoise];
    ASSERT_GE(noise, -1.0f);
    ASSERT_LT(noise, 1.0f);
    for (int c = 0; c < 3; ++c) {
      // Each channel's wave is 16 times (tone of plus or minus 1 plus the noise), so removing the
      // noise must leave exactly plus or minus 1.
      const float tone = AYwave[k][c] / 16 - noise;
      ASSERT_TRUE(std::fabs(tone - 1) < 1e-5 || std::fabs(tone + 1) < 1e-5) << k << " " << c;
    }
    noise_heard |= std::fabs(noise) > 0.1f;
  }
  EXPECT_TRUE(noise_heard);
  // Three channels of at most 16 times 2 bound the sum at plus or minus 96.
  EXPECT_LE(*std::max_element(out.begin(), out.end()), 96);
  EXPECT_GE(*std::min_element(out.begin(), out.end()), -96);

  // 0x2F clears only bit 4, so B plays noise alone and A and C are silent.
  Set(7, 0x3F & ~0x10);   // noise on B only
  Frames(1);
  for (int k = 0; k < SoundFX::kFrameSamples; ++k) {
    EXPECT_EQ(AYwave[k][kA], 0);
    EXPECT_EQ(AYwave[k][kB], 16 * AYwave[k][kNoise]);
    EXPECT_EQ(AYwave[k][kC], 0);
    // With A and C at zero, the output sample is B's wave rounded to the nearest integer.
    EXPECT_EQ(AYout[k], static_cast<int16_t>(std::nearbyint(AYwave[k][kB])));
  }
}

TEST_F(Ay8910Test, NoiseDrawsAtItsClock) {
  // One number per tick, two ticks per hertz of 111861 / (2 * R6), R6 keeping five bits.
  struct Case { int r6; int draws; };
  // R6 31 gives 111861 / 62 = 1804; 0x3F keeps five bits and so gives the same; 20 gives 111861 /
  // 40 = 2797, rounded; 0 hits the 11000 cap.
  for (const Case t : {Case{0, 2 * 11000}, Case{31, 2 * 1804}, Case{0x3F, 2 * 1804}, Case{20, 2 * 2797}}) {
    SCOPED_TRACE(t.r6);
    AYphase = {};
    Set(6, t.r6);
    Set(7, 0x37);   // noise on A
    Set(8, 15);
    // Seeding the shared generator lets DrawsSince count how many numbers the fifty frames took.
    numeric::Reseed(77);
    Frames(50);
    EXPECT_EQ(AYchan[kNoise].frequency, t.draws / 2);
    // The 23000 search limit covers the 22000 draws expected at the 11000 Hz cap.
    EXPECT_NEAR(DrawsSince(77, 23000), t.draws, 1);
  }
}

TEST_F(Ay8910Test, AllChannelsOffGiveExactSilenceAndLeaveEverythingAsItWas) {
  Set(0, 10);
  Set(8, 15);
  Set(7, 0x3E);
  SoundFX::SndFrame = 4;
  int updates = 0;
  ViewUpdated = [&updates] { ++updates; };
  Frames(1);
  EXPECT_EQ(updates, 1);
  const auto phases = AYphase;
  Set(7, 0x3F);
  // A new period written while the mixer is off must not reach the view, which keeps the last
  // sounding frame's 5593.
  Set(0, 99);
  // Filling AYout with 5 shows that a silent frame writes zeros rather than leaving the old block
  // in place.
  AYout.fill(5);
  Frames(2);
  EXPECT_EQ(AYsilent, 1);
  EXPECT_TRUE(std::all_of(AYout.begin(), AYout.end(), [](int16_t v) { return v == 0; }));
  // Phases are untouched while silent, so a tone picks up where it stopped.
  EXPECT_EQ(AYphase, phases);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(AYview.Label6[kA], 5593);   // period 20 from the last sounding frame
}

// Envelope period 70 gives 100 Hz: a phase step of 100 / 11025 per sample, half a period in 55.1 samples.
TEST_F(Ay8910Test, EveryEnvelopeShapeFollowsItsRamp) {
  // Held ramps stop at their end level, EachFrame ramps count their phase from each frame's first
  // sample, Running ramps keep going across frames.
  enum class Phase { Held, EachFrame, Running };   // how the phase goes on in the next frame
  struct Row {
    std::vector<int> shapes;
    Phase phase;
    std::function<double(double)> level;   // of the unwrapped phase p
  };
  auto saw = [](double p, double length) { return std::fmod(p, length); };
  // Shapes 0 to 3 and 9 fall once and stay at 0; 4 to 7 and 15 rise once and then drop to 0; the
  // others repeat.
  const Row rows[] = {
      {{0, 1, 2, 3, 9}, Phase::Held, [](double p) { return 1 - 2 * std::min(p, 0.5); }},
      {{4, 5, 6, 7, 15}, Phase::EachFrame, [](double p) { return p < 0.5 ? 2 * p : 0; }},
      {{8}, Phase::Running, [&](double p) { return 1 - 2 * saw(p, 0.5); }},
      {{10}, Phase::Running, [&](double p) { const double q = saw(p, 1); return q < 0.5 ? 1 - 2 * q : 2 * q - 1; }},
      {{11}, Phase::EachFrame, [](double p) { return p < 0.5 ? 1 - 2 * p : 1; }},
      {{12}, Phase::Running, [&](double p) { return 2 * saw(p, 0.5); }},
      {{13}, Phase::Held, [](double p) { return 2 * std::min(p, 0.5); }},
      {{14}, Phase::Running, [&](double p) { const double q = saw(p, 1); return q < 0.5 ? 2 * q : 2 - 2 * q; }},
  };
  const double step = 100 / 11025.0;
  int covered = 0;
  for (const Row& row : rows) {
    for (int shape : row.shapes) {
      SCOPED_TRACE(shape);
      ++covered;
      AYReset();
      AYphase = {};
      AYchan = {};
      Set(7, 0x3E);
      // Bit 4 of R8 makes A's volume follow the envelope, so the envelope has exactly one user.
      Set(8, 0x10);
      Set(11, 35);
      Set(13, shape);
      const auto env = Envelope(3);
      // R11 35 gives 111861 / (2 × 35) / 16 = 99.9, shown as 100.
      EXPECT_EQ(AYchan[kEnvelope].frequency, 100);
      for (int i = 0; i < static_cast<int>(env.size()); ++i) {
        const int frame = i / SoundFX::kFrameSamples;
        const int k = i % SoundFX::kFrameSamples;
        // The +1 is there because the first sample is already one step into the ramp.
        const double p = row.phase == Phase::EachFrame ? (k + 1) * step : (i + 1) * step;
        // Samples within 0.01 of a half-period corner are skipped, since the ramp jumps there and
        // rounding could land on either side.
        if (std::fabs(p * 2 - std::nearbyint(p * 2)) < 0.01) continue;   // at a corner of the ramp
        ASSERT_NEAR(env[i], row.level(p), 1e-3) << "frame " << frame << " sample " << k;
      }
      // Channel A plays the volume of the last sample's level.
      const float last = env.back();
      // Sample 440 is the last of the 441-sample frame; its level times 15, rounded, picks the
      // table entry, scaled by 16.
      EXPECT_EQ(std::fabs(AYwave[440][kA]), AYvolTab[std::lrint(last * 15)] * 16);
    }
  }
  // Five, five and six single shapes: all sixteen values of R13 are checked.
  EXPECT_EQ(covered, 16);
}

TEST_F(Ay8910Test, EnvelopeOfFourteenHertzRisesToFullVolumeAndStays) {
  Set(8, 0x10);
  Set(11, 0);
  Set(12, 1);
  Set(13, 13);
  Set(7, 0x3E);
  Set(0, 100);
  const auto out = Frames(3);
  EXPECT_EQ(AYchan[kEnvelope].frequency, 14);   // 111861 / 512 / 16 = 13.65
  // Half a period is 11025 / 14 / 2 = 394 samples: still rising in the first frame, full in the third.
  EXPECT_LT(std::abs(out[10]), 4);
  EXPECT_LT(std::abs(out[300]), 16);
  // The third frame holds samples 882 to 1322, every one at the full tone amplitude of 16.
  for (int k = 2 * 441; k < 3 * 441; ++k) ASSERT_EQ(std::abs(out[k]), 16) << k;
}

TEST_F(Ay8910Test, EnvelopeRestartsOnMoreUsersNewPeriodNewShapeOrGrownMixer) {
  // Shape 10 at 87 Hz, two frames in; a restart makes the third frame the same as one from phase 0.
  struct Case { const char* what; std::function<void()> setup, change; bool restarts; };
  const Case cases[] = {
      {"second user", [] {}, [] { Set(9, 0x10); }, true},
      {"user gone", [] { Set(9, 0x10); }, [] { Set(9, 0); }, false},
      {"new period", [] {}, [] { Set(11, 41); }, true},
      {"same period", [] {}, [] { Set(11, 40); }, false},
      {"new shape", [] {}, [] { Set(13, 14); }, true},
      {"same shape", [] {}, [] { Set(13, 10); }, false},
      {"noise added", [] {}, [] { Set(7, 0x36); }, true},
      {"noise taken off", [] { Set(7, 0x36); }, [] { Set(7, 0x3E); }, false},
      {"volume changed", [] {}, [] { Set(8, 0x1F); }, false},
  };
  // The same setup is run twice, once with the envelope phase forced to 0 before the third frame;
  // equal results mean the change already restarted it.
  auto third_frame = [](const Case& c, bool from_phase_0) {
    AYReset();
    AYchan = {};
    AYphase = {};
    AYenvUsers = 0;
    Set(7, 0x3E);
    Set(8, 0x10);
    // Period 40 gives 111861 / 80 / 16 = 87 Hz.
    Set(11, 40);
    Set(13, 10);
    c.setup();
    Envelope(2);
    c.change();
    if (from_phase_0) AYphase[kEnvelope] = 0;
    return Envelope(1);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(third_frame(c, false) == third_frame(c, true), c.restarts);
  }
}

TEST_F(Ay8910Test, FastestEnvelopeStaysWithinTheVolumeTable) {
  // Envelope period 0 steps 0.63 of a period per sample; every ramp keeps its level within 0 to 1.
  for (int shape = 0; shape < 16; ++shape) {
    SCOPED_TRACE(shape);
    AYphase = {};
    Set(13, shape);
    Set(11, 0);
    Set(12, 0);
    for (int c = 0; c < 3; ++c) Set(8 + c, 0x10);
    Set(7, 0xC0);
    const auto env = Envelope(5);
    // 111861 / 16 = 6991.3, rounded to 6991.
    EXPECT_EQ(AYchan[kEnvelope].frequency, 6991);
    EXPECT_GE(*std::min_element(env.begin(), env.end()), 0.0f);
    EXPECT_LE(*std::max_element(env.begin(), env.end()), 1.0f);
    // Three channels of at most 32 each bound the mixed output at 96.
    EXPECT_LE(*std::max_element(AYout.begin(), AYout.end()), 96);
  }
}

TEST_F(Ay8910Test, FifthFrameOfABlockUpdatesTheWindowsView) {
  Set(0, 254);
  Set(2, 0);
  Set(4, 100);
  Set(5, 1);
  Set(6, 31);
  Set(8, 15);
  // R9 0x18 and R10 0x10 set bit 4, so B and C are envelope users and A is not.
  Set(9, 0x18);
  Set(10, 0x10);
  Set(11, 35);
  Set(13, 0x1C);
  Set(7, 0x22);   // tone A, tone C, noise A, noise B
  int updates = 0;
  ViewUpdated = [&updates] { ++updates; };
  // Only SndFrame 4, the fifth frame of a block, fills AYview and calls ViewUpdated; frame 3 must
  // not.
  SoundFX::SndFrame = 3;
  Frames(1);
  EXPECT_EQ(updates, 0);
  SoundFX::SndFrame = 4;
  Frames(1);
  EXPECT_EQ(updates, 1);
  // B's period 0 gives the 11000 cap; C's {100, 1} is 356, period 712, 157 Hz; R6 31 gives 1804;
  // R11 35 gives 100.
  EXPECT_EQ(AYview.Label6, (std::array<int32_t, 5>{220, 11000, 157, 1804, 100}));
  // R7 0x22 has bits 1 and 5 set: tone B and noise C off, the rest on.
  EXPECT_EQ(AYview.Label5, (std::array<bool, 3>{true, false, true}));
  EXPECT_EQ(AYview.Label8, (std::array<bool, 3>{true, true, false}));
  EXPECT_EQ(AYview.Label9, (std::array<bool, 3>{false, true, true}));
  // R13 0x1C keeps its low four bits, 12.
  EXPECT_EQ(AYview.Label10, 12);
  for (int s = 0; s < kSources; ++s) {
    SCOPED_TRACE(s);
    const auto& trace = AYview.Pic1[s];
    // A first point at y 0, then one point for each of samples 0 to 220.
    ASSERT_EQ(trace.points.size(), 222u);
    EXPECT_EQ(trace.points[0].y, 0);
    const bool raw = s >= kNoise;
    EXPECT_EQ(trace.colour, raw ? 0x00FFFF00u : 0x0000FF00u);
    for (int i = 0; i <= 220; ++i) {
      EXPECT_EQ(trace.points[i + 1].x, i);
      // Channel waves reach plus or minus 32 and are drawn unscaled; noise and envelope stay
      // within plus or minus 1 and are scaled by 16, all around the midline y 32.
      EXPECT_FLOAT_EQ(trace.points[i + 1].y, 32 - (raw ? 16 : 1) * AYwave[i][s]);
    }
  }
}

TEST_F(Ay8910Test, PlaysThroughTheSoundCardAtFullWeight) {
  // Initialising every chip in the list leaves only the AY sounding, so each stereo sample must
  // equal 128 plus the AY sample.
  for (const SoundFX::SoundChip& chip : SoundFX::kSoundChips) chip.Init();   // the other chips silent
  Set(0, 254);
  Set(8, 15);
  Set(7, 0x3E);
  SoundFX::SoundFrame();
  for (int i = 0; i < SoundFX::kFrameSamples; ++i) {
    ASSERT_EQ(Left(0, i), 128 + AYout[i]) << i;
    ASSERT_EQ(Right(0, i), 128 + AYout[i]) << i;
  }
  EXPECT_EQ(std::abs(AYout[0]), 16);
}

}  // namespace
}  // namespace tvc_test
