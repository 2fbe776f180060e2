// The SID 6581: its registers through both port paths, oscillator rates counted from the output, the
// waveforms, envelope phases, sync, ring modulation, filters, silence, and the register display.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "machine/ports.h"
#include "machine/rounding.h"
#include "sound/sid/sid_controls.h"
#include "sound/sid/sid_dump.h"
#include "sound/sid/sid_player.h"
#include "sid_fixture.h"

namespace tvc_test {
namespace {

using namespace MSID;

// Rises from below to above zero, samples that round to 0 on the way not counted as a crossing.
int SignRises(const std::vector<int16_t>& s) {
  int rises = 0;
  int last = 0;
  for (int16_t v : s) {
    if (v == 0) continue;
    const int sign = v > 0 ? 1 : -1;
    rises += last < 0 && sign > 0;
    last = sign;
  }
  return rises;
}

TEST_F(SidFixture, RegisterWritesThroughBothPortPaths) {
  struct Case {
    const char* path;
    int reg;
    int value;
  };
  const Case cases[] = {{"select", 0x00, 0x12}, {"select", 0x18, 0x0F}, {"select", 0x1C, 0xAB},
                        {"card", 0x00, 0x34},   {"card", 0x0B, 0x41},   {"card", 0x18, 0x1F}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " register " + std::to_string(c.reg));
    SIDReset();
    if (std::string(c.path) == "select") {
      z80::PortOut(0x38, static_cast<uint8_t>(c.reg));
      EXPECT_EQ(SIDaddr, c.reg);
      z80::PortOut(0x39, static_cast<uint8_t>(c.value));
    } else {
      z80::PortOut(static_cast<uint8_t>(0xE0 + c.reg), static_cast<uint8_t>(c.value));
    }
    for (int r = 0; r < kRegisters; ++r) EXPECT_EQ(SIDreg[r], r == c.reg ? c.value : 0) << "register " << r;
  }
}

TEST_F(SidFixture, DataWritesWhileTheLatchPointsPastTheFileChangeNothing) {
  for (int latch : {0x1D, 0x80, 0xFF}) {
    SIDReset();
    z80::PortOut(0x38, static_cast<uint8_t>(latch));
    z80::PortOut(0x39, 0x77);
    EXPECT_EQ(SIDaddr, latch);   // the latch keeps the whole byte
    EXPECT_TRUE(std::all_of(SIDreg.begin(), SIDreg.end(), [](int32_t r) { return r == 0; }));
  }
  SIDCardOut(0x30, 1);   // the card's entry is guarded too
  EXPECT_TRUE(std::all_of(SIDreg.begin(), SIDreg.end(), [](int32_t r) { return r == 0; }));
}

// A voice plays Freq / 2 hertz, Freq being the register value / 8.66: one second of output counts it.
TEST_F(SidFixture, OscillatorRateFollowsTheFrequencyRegisters) {
  struct Case {
    int waveform;
    int value;
  };
  const Case cases[] = {{0x20, 4330}, {0x20, 17320}, {0x10, 8660}, {0x40, 13000}, {0x20, 65535}};
  for (const Case& c : cases) {
    SCOPED_TRACE("waveform " + std::to_string(c.waveform) + " value " + std::to_string(c.value));
    SIDReset();
    SIDphase.fill(0);
    Voice(0, c.value, c.waveform | 1, 0x00, 0xF0, 2048);
    Volume(15);
    const auto out = Frames(50);
    const int freq = static_cast<int>(numeric::RoundHalfEven(c.value / 8.66));
    EXPECT_EQ(SIDvoice[0].Freq, freq);
    EXPECT_NEAR(SignRises(out), freq / 2.0, 1.5);
  }
}

TEST_F(SidFixture, WaveformShapes) {
  Controls::FSID::Check6 = false;   // the envelope held at 1
  Volume(15);
  const int full = 15 * 16;

  Voice(0, 866 * 4, 0x21, 0, 0, 0);   // sawtooth: rises between wraps
  auto out = Frames(1);
  int falls = 0;
  for (size_t j = 1; j < out.size(); ++j) falls += out[j] < out[j - 1];
  EXPECT_EQ(falls, 4);   // 200 Hz: four wraps in 441 samples (phase from 0)
  EXPECT_LE(*std::max_element(out.begin(), out.end()), full);
  EXPECT_GE(*std::min_element(out.begin(), out.end()), -full);

  SIDReset();
  SIDphase.fill(0);
  Voice(0, 866 * 4, 0x11, 0, 0, 0);   // triangle: (|phase| - 0.5) * 2, from -1 to +1
  Volume(15);
  out = Frames(1);
  EXPECT_NEAR(*std::max_element(out.begin(), out.end()), full, 3);
  EXPECT_NEAR(*std::min_element(out.begin(), out.end()), -full, 3);
  EXPECT_NEAR(out[1], numeric::RoundHalfEven((2 * 400.0 / 22050 - 0.5) * 2 * full), 1);   // phase 2p

  struct PulseCase {
    int pw;
    int negatives_most;
  };
  for (const PulseCase& p : {PulseCase{0, 441}, PulseCase{4095, 1}}) {
    SIDReset();
    SIDphase.fill(0);
    Voice(0, 866 * 4, 0x41, 0, 0, p.pw);
    Volume(15);
    out = Frames(1);
    const auto negatives = std::count(out.begin(), out.end(), -full);
    EXPECT_EQ(std::count(out.begin(), out.end(), full) + negatives, 441);
    EXPECT_LE(negatives, p.negatives_most) << "PW " << p.pw;
    if (p.pw == 0) {
      EXPECT_EQ(negatives, 441);
    }
  }

  SIDReset();
  Voice(0, 20000, 0xC1, 0, 0, 2048);   // noise wins over pulse: eight levels of a quarter
  Volume(15);
  out = Frames(2);
  std::set<int> levels(out.begin(), out.end());
  EXPECT_GE(levels.size(), 6u);
  for (int level : levels) EXPECT_EQ(level % (full / 4), 0) << level;
  EXPECT_GE(*levels.begin(), -full);
  EXPECT_LE(*levels.rbegin(), full * 3 / 4);

  SIDReset();
  Voice(0, 20000, 0x01, 0, 0, 2048);   // no waveform bit: silent
  Volume(15);
  out = Frames(1);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int s) { return s == 0; }));
}

// With the design time scale 440 a nibble's time of t ms is 22 t samples.
TEST_F(SidFixture, EnvelopePhasesFollowTheRateTables) {
  Voice(0, 8660, 0x11, 0x88, 0x88, 0);   // attack 100 ms, decay 300 ms to 8/15, release 300 ms
  Volume(15);
  Frames(4);   // 1764 of 2200 samples
  EXPECT_EQ(ADSRphase[0], kAttack);
  EXPECT_NEAR(SIDvoice[0].Env, 1764.0 / 2200, 1e-3);
  Frames(1);
  EXPECT_EQ(ADSRphase[0], kDecay);
  // 1 - 8/15 at 1/6600 a sample is 3080 samples: decay ends in the twelfth frame.
  Frames(6);
  EXPECT_EQ(ADSRphase[0], kDecay);
  Frames(2);
  EXPECT_EQ(ADSRphase[0], kSustain);
  EXPECT_FLOAT_EQ(SIDvoice[0].Env, 8.0f / 15);

  // Off, on and off again between two frames is still the same note: no new attack.
  SIDWrite(0x38, 4);
  SIDWrite(0x39, 0x10);
  SIDWrite(0x39, 0x11);
  Frames(1);
  EXPECT_EQ(ADSRphase[0], kSustain);

  SIDWrite(0x39, 0x10);   // gate off: release at 1/6600 a sample from 8/15
  Frames(1);
  EXPECT_EQ(ADSRphase[0], kRelease);
  EXPECT_NEAR(SIDvoice[0].Env, 8.0 / 15 - 441.0 / 6600, 1e-3);
  Frames(10);
  EXPECT_EQ(SIDvoice[0].Env, 0.0f);

  SIDWrite(0x39, 0x11);   // a new gate-on restarts the attack from 0
  Frames(1);
  EXPECT_EQ(ADSRphase[0], kAttack);
  EXPECT_NEAR(SIDvoice[0].Env, 441.0 / 2200, 1e-3);

  Controls::FSID::HScroll4 = 880;   // twice the time scale halves the attack rate, at the next gate-on
  Gate(0, false);
  Frames(1);
  Gate(0, true);
  Frames(1);
  EXPECT_NEAR(SIDvoice[0].Env, 441.0 / 4400, 1e-3);
}

TEST_F(SidFixture, VolumeZeroFreezesTheChipAndLeavesTheWindowAlone) {
  Voice(0, 8660, 0x21, 0x80, 0x88, 0);
  Volume(15);
  Frames(1);
  const float phase = SIDphase[0];
  const float env = SIDvoice[0].Env;
  int shown = 0;
  FrameShown = [&shown] { ++shown; };
  Volume(0);
  const auto out = Frames(3);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int s) { return s == 0; }));
  EXPECT_EQ(SIDphase[0], phase);
  EXPECT_EQ(SIDvoice[0].Env, env);
  EXPECT_EQ(shown, 0);
  Volume(1);
  Frames(1);
  EXPECT_EQ(shown, 1);
}

// Voice 2 synced to voice 1 starts again every 4 * 22050 / Freq(voice 1) samples, counted from the frame's start.
TEST_F(SidFixture, SyncResetsTheVoiceEveryTwoSourcePeriods) {
  Controls::FSID::Check6 = false;
  Voice(0, 8660, 0x20, 0, 0, 0);   // Freq 1000, not gated: the source runs unheard
  Voice(1, 866, 0x23, 0, 0, 0);    // Freq 100 sawtooth with sync
  Volume(15);
  for (int frame = 0; frame < 2; ++frame) {   // the count starts again with every frame
    SIDRender();
    std::vector<int> resets;
    for (int j = 1; j < SoundFX::kFrameSamples; ++j)
      if (SIDvoiceBuf[1 + 3 * j] == 0 && SIDvoiceBuf[1 + 3 * (j - 1)] != 0) resets.push_back(j);
    ASSERT_GE(resets.size(), 4u) << "frame " << frame;
    EXPECT_NEAR(resets[0], 88, 1) << "frame " << frame;
    EXPECT_NEAR(resets[1] - resets[0], 88, 1) << "frame " << frame;
  }
}

TEST_F(SidFixture, RingModulationNeedsRingAndTriangleAndMutesTheModulator) {
  Controls::FSID::Check6 = false;
  Voice(0, 8660, 0x15, 0, 0, 0);   // triangle with ring
  Voice(2, 4330, 0x21, 0, 0, 0);
  Volume(15);
  SIDRender();
  for (int j = 0; j < SoundFX::kFrameSamples; ++j) EXPECT_EQ(SIDvoiceBuf[2 + 3 * j], 0.0f) << j;

  SIDReset();
  Voice(0, 8660, 0x25, 0, 0, 0);   // ring with a sawtooth does nothing
  Voice(2, 4330, 0x21, 0, 0, 0);
  Volume(15);
  SIDRender();
  int sounding = 0;
  for (int j = 0; j < SoundFX::kFrameSamples; ++j) sounding += SIDvoiceBuf[2 + 3 * j] != 0;
  EXPECT_GT(sounding, 400);
}

TEST_F(SidFixture, VoiceFiltersTouchOnlyTheRoutedVoice) {
  Controls::FSID::Check6 = false;
  Voice(0, 8660, 0x41, 0, 0, 2048);
  Voice(1, 8660, 0x41, 0, 0, 2048);
  Volume(15);
  SIDRender();
  std::vector<float> plain(SIDvoiceBuf.begin(), SIDvoiceBuf.end());

  SIDReset();
  SIDphase.fill(0);
  Voice(0, 8660, 0x41, 0, 0, 2048);
  Voice(1, 8660, 0x41, 0, 0, 2048);
  SIDWrite(0x38, 0x17);
  SIDWrite(0x39, 0x01);        // voice 1 through the filter
  SIDWrite(0x38, 0x18);
  SIDWrite(0x39, 0x4F);        // high-pass, volume 15
  SIDWrite(0x38, 0x16);
  SIDWrite(0x39, 0xFF);        // the top cutoff still gives b = 0.8
  HPout = {};
  HPin = {};
  SIDphase.fill(0);
  SIDRender();
  for (int j = 0; j < SoundFX::kFrameSamples; ++j) EXPECT_EQ(SIDvoiceBuf[1 + 3 * j], plain[1 + 3 * j]) << j;
  int changed = 0;
  for (int j = 0; j < SoundFX::kFrameSamples; ++j) changed += SIDvoiceBuf[3 * j] != plain[3 * j];
  EXPECT_GT(changed, 400);
  EXPECT_NEAR(SIDvoiceBuf[0], 0.8f, 1e-5);          // a step from the carried x(0) = 0 to +1
  EXPECT_NEAR(SIDvoiceBuf[3], 0.8f * 0.8f, 1e-5);   // the same input again: only the output decays
}

TEST_F(SidFixture, ExperimentalFiltersRunTheirPassesAndSkipOnAFailure) {
  Controls::FSID::Check6 = false;
  Voice(0, 8660, 0x41, 0, 0, 2048);
  Volume(15);
  Controls::FSID::Check2 = true;   // low pass a = 0: output held at the carried level
  Controls::FSID::HScroll2 = 0;
  LPout[0] = 0;
  const auto out = Frames(1);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int s) { return s == 0; }));

  Controls::FSID::Text1 = "not a number";   // the item is skipped; the frame goes on
  const auto skipped = Frames(1);
  EXPECT_TRUE(std::any_of(skipped.begin(), skipped.end(), [](int s) { return s != 0; }));
}

TEST_F(SidFixture, RegisterDisplay) {
  Voice(1, 8660, 0xF7, 0x3C, 0x5A, 0x123);
  SIDWrite(0x38, 0x16);
  SIDWrite(0x39, 0x10);
  SIDWrite(0x38, 0x15);
  SIDWrite(0x39, 0x0F);
  SIDWrite(0x38, 0x17);
  SIDWrite(0x39, 0x92);
  SIDWrite(0x38, 0x18);
  SIDWrite(0x39, 0x4C);
  SIDDecode();
  SIDDisplay d = SIDShow();
  EXPECT_EQ(d.Label3[1], "1000");
  EXPECT_EQ(d.Label5[1], "3C5A");
  EXPECT_EQ(d.Label5[4], "1");
  EXPECT_EQ(d.Label7[1], "291");
  const std::array<bool, 8> flags = {true, true, true, true, true, true, true, true};
  EXPECT_EQ(d.Flags[1], flags);
  EXPECT_FALSE(d.Flags[0][7]);
  EXPECT_EQ(d.Label19, "135");
  EXPECT_EQ(d.Label20, "9");
  EXPECT_EQ(d.Label14, "12");
  EXPECT_EQ(d.Label22, "Hi ");
  SIDWrite(0x39, 0x7C);   // mode 7 and above: the label keeps its text
  SIDDecode();
  EXPECT_FALSE(SIDShow().Label22.has_value());
}

TEST_F(SidFixture, SweepPlaysATriangleOnVoiceOneAndDrawsTheLevelPlot) {
  Controls::FSID::Check4 = true;
  Controls::FSID::Check6 = false;
  Voice(1, 8660, 0x21, 0, 0, 0);
  Volume(15);
  Frames(1);
  EXPECT_FLOAT_EQ(WobFreq, 52.5f);
  EXPECT_EQ(Controls::FSID::Label15, "52");
  EXPECT_EQ(SIDvoice[0].Freq, 52);
  EXPECT_EQ(SIDvoice[0].Ctrl, 0x11);
  EXPECT_EQ(SIDvoice[1].Ctrl, 0);
  EXPECT_FLOAT_EQ(PIC2.to.x, 52.5f / 12);
  WobFreq = 10999;
  Frames(1);   // past 11000: back to 50, the plot cleared
  EXPECT_EQ(WobFreq, 50.0f);
  EXPECT_TRUE(PIC2.cleared);
  EXPECT_EQ(PIC2.from.x, 0.0f);
}

// Every nibble of the two time tables: attack and release on the scroll bar HScroll4, decay on HScroll5.
TEST_F(SidFixture, EnvelopeRatesOfEveryNibbleAndTheirTimeScales) {
  const int attack_ms[16] = {2, 8, 16, 24, 38, 56, 68, 80, 100, 250, 500, 800, 1000, 3000, 5000, 8000};
  const int decay_ms[16] = {6, 24, 48, 72, 114, 168, 204, 240, 300, 750, 1500, 2400, 3000, 9000, 15000, 24000};
  Controls::FSID::HScroll4 = 300;
  Controls::FSID::HScroll5 = 900;
  for (int n = 0; n < 16; ++n) {
    SCOPED_TRACE(n);
    SIDReset();
    Voice(0, 8660, 0x11, n << 4 | n, n << 4 | n, 0);
    SIDDecode();
    EXPECT_FLOAT_EQ(SIDvoice[0].AtkInc, 20.0f / (attack_ms[n] * 300.0f));
    EXPECT_FLOAT_EQ(SIDvoice[0].DcyDec, 20.0f / (decay_ms[n] * 900.0f));
    EXPECT_FLOAT_EQ(SIDvoice[0].RelDec, 20.0f / (decay_ms[n] * 300.0f));
    EXPECT_FLOAT_EQ(SIDvoice[0].SusLevel, n / 15.0f);
  }
}

// Voices 1 and 3 rendered plain, then again from the same phases with voice 1's ring bit: voice 1
// becomes the product of the two, voice 3 silent.
TEST_F(SidFixture, RingModulationMultipliesTheVoices) {
  Controls::FSID::Check6 = false;
  auto render = [](int voice1_ctrl) {
    SIDReset();
    Voice(0, 8660, voice1_ctrl, 0, 0, 0);
    Voice(2, 2165, 0x21, 0, 0, 0);
    Volume(15);
    SIDRender();
    return std::vector<float>(SIDvoiceBuf.begin(), SIDvoiceBuf.end());
  };
  const auto plain = render(0x11);
  const auto ring = render(0x15);
  int sounding = 0;
  for (int j = 0; j < SoundFX::kFrameSamples; ++j) {
    EXPECT_FLOAT_EQ(ring[3 * j], plain[3 * j] * plain[2 + 3 * j]) << j;
    EXPECT_EQ(ring[2 + 3 * j], 0.0f) << j;
    sounding += std::fabs(ring[3 * j]) > 0.05f;
  }
  EXPECT_GT(sounding, 300);
}

TEST_F(SidFixture, VoiceLowPassSmoothsTheRoutedVoiceAndKeepsItsState) {
  Controls::FSID::Check6 = false;
  Voice(0, 8660, 0x41, 0, 0, 2048);   // square wave of +1 and -1
  Reg(0x17, 0x01);                    // voice 1 through the filter
  Reg(0x18, 0x1F);                    // low-pass, volume 15
  LPout[0] = 0.5f;
  LPin[0] = 0;
  SIDRender();
  EXPECT_EQ(Controls::FSID::HScroll6, 20);
  // y(n) = 0.8 y(n - 1) + 0.2 x(n), from the carried 0.5; the square starts at +1.
  EXPECT_FLOAT_EQ(SIDvoiceBuf[0], 0.8f * 0.5f + 0.2f);
  EXPECT_FLOAT_EQ(SIDvoiceBuf[3], 0.8f * 0.6f + 0.2f);
  for (int j = 1; j < SoundFX::kFrameSamples; ++j) {
    const float input = (SIDvoiceBuf[3 * j] - 0.8f * SIDvoiceBuf[3 * (j - 1)]) / 0.2f;
    ASSERT_NEAR(std::fabs(input), 1.0f, 1e-4) << j;
  }
  EXPECT_EQ(LPout[0], SIDvoiceBuf[3 * (SoundFX::kFrameSamples - 1)]);
  EXPECT_EQ(std::fabs(LPin[0]), 1.0f);
}

// The same square voice through the experimental filters: PostHighPass with b = 0.8 from the
// carried zeros, and PostButterfly with a = 0.5, which is a delay of one sample per pass; the
// number of passes is the text box's number plus one.
TEST_F(SidFixture, ExperimentalHighPassAndButterflyAndTheirPassCount) {
  Controls::FSID::Check6 = false;
  auto render = [] {
    SIDReset();
    SIDphase.fill(0);
    HPout = HPin = {};
    BFout = BFin = 0;
    Voice(0, 8660, 0x41, 0, 0, 2048);
    Volume(15);
    SIDRender();
    return std::vector<int16_t>(SIDout.begin(), SIDout.end());
  };
  const auto plain = render();
  ASSERT_EQ(plain[0], 240);

  Controls::FSID::Check1 = true;
  Controls::FSID::HScroll1 = 20;
  Controls::FSID::Text1 = "0";
  const auto high = render();
  EXPECT_EQ(high[0], 192);   // 0.8 (240 - 0)
  EXPECT_EQ(high[1], 154);   // 0.8 (240 - 240) + 0.8 x 192
  Controls::FSID::Check1 = false;

  Controls::FSID::Check3 = true;
  Controls::FSID::HScroll3 = 50;
  for (const auto& [text, delay] : {std::pair{"0", 1}, std::pair{"1", 2}, std::pair{"3", 4}}) {
    SCOPED_TRACE(text);
    Controls::FSID::Text1 = text;
    const auto delayed = render();
    for (int j = delay; j < SoundFX::kFrameSamples; ++j) ASSERT_EQ(delayed[j], plain[j - delay]) << j;
  }
}

// A voice whose gate box is unchecked is silent, and its phase runs a second frame's steps.
TEST_F(SidFixture, AVoiceGatedOffInTheWindowRunsTwoFramesOfPhase) {
  Controls::FSID::Check6 = false;
  auto phase_after = [](int frames, bool box) {
    SIDReset();
    Controls::FSID::Check9[1] = box;
    Voice(1, 3000, 0x21, 0, 0, 0);
    Volume(15);
    std::vector<int16_t> out = Frames(frames);
    Controls::FSID::Check9[1] = true;
    return std::pair{SIDphase[1], out};
  };
  const auto [gated_phase, gated_out] = phase_after(1, false);
  const auto [open_phase, open_out] = phase_after(2, true);
  EXPECT_EQ(gated_phase, open_phase);
  EXPECT_TRUE(std::all_of(gated_out.begin(), gated_out.end(), [](int16_t s) { return s == 0; }));
  EXPECT_TRUE(std::any_of(open_out.begin(), open_out.end(), [](int16_t s) { return s != 0; }));
}

TEST_F(SidFixture, Check5HoldsTheSweepAt440) {
  Controls::FSID::Check4 = true;
  Controls::FSID::Check5 = true;
  Controls::FSID::Check6 = false;
  Volume(15);
  WobFreq = 1000;
  Frames(2);
  EXPECT_EQ(WobFreq, 440.0f);
  EXPECT_EQ(SIDvoice[0].Freq, 440);
  EXPECT_EQ(Controls::FSID::Label15, "440");
}

// The noise phase steps Freq / 11000 x 8 (at most 1) a sample and draws a new value every two
// units of phase: every 2 samples at the cap, every 10 at Freq 275. A new value equals the old
// one an eighth of the time, so the changes counted lie between 3/4 of the draws and all of them.
TEST_F(SidFixture, NoiseDrawsAtItsPhaseStep) {
  Controls::FSID::Check6 = false;
  for (const auto& [value, draws_per_sample] : {std::pair{2382, 0.1}, std::pair{11910, 0.5}, std::pair{30000, 0.5}}) {
    SCOPED_TRACE(value);
    SIDReset();
    Voice(0, value, 0x81, 0, 0, 0);
    Volume(15);
    int changes = 0;
    float last = SIDnoise[0];
    for (int f = 0; f < 10; ++f) {
      SIDRender();
      for (int j = 0; j < SoundFX::kFrameSamples; ++j) {
        changes += SIDvoiceBuf[3 * j] != last;
        last = SIDvoiceBuf[3 * j];
      }
    }
    const double draws = 10 * SoundFX::kFrameSamples * draws_per_sample;
    EXPECT_GT(changes, 0.75 * draws);
    EXPECT_LE(changes, draws + 1);
  }
}

}  // namespace
}  // namespace tvc_test
