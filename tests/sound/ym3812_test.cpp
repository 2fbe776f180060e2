// The YM3812 model: register writes through the ports, the carrier's frequency and level, the waveform
// modes, keying, the gates and the output limit.
#include <algorithm>
#include <cmath>
#include <vector>

#include "machine/ports.h"
#include "sound/ym3812/ym3812.h"
#include "sound_fixture.h"

namespace tvc_test {
namespace {

using namespace YM3812;

class OplTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    OPLInit();
    OPLaddr = 0;
    OPLmodPhase.fill(0);
    OPLcarPhase.fill(0);
    Controls::FYM3812::Check1.fill(true);
  }
  void TearDown() override {
    Controls::FYM3812::Check1.fill(true);
    OPLInit();   // leave the chip silent for the other sound tests
    SoundFixture::TearDown();
  }

  static void Reg(uint8_t reg, uint8_t value) {
    z80::PortOut(0x34, reg);
    z80::PortOut(0x35, value);
  }

  // A plain voice on channel c: the carrier at the channel's frequency times its multiplier, the
  // modulator at its lowest level, frequency modulation (connection 0).
  static void Voice(int c, int fnumber, int block, uint8_t carrier_mult = 1, uint8_t carrier_tl = 0) {
    const uint8_t o = kSlotOffset[c];
    Reg(0x20 + o, 1);
    Reg(0x23 + o, carrier_mult);
    Reg(0x40 + o, 63);
    Reg(0x43 + o, carrier_tl);
    Reg(0xA0 + c, fnumber & 0xFF);
    Reg(0xB0 + c, static_cast<uint8_t>(0x20 | (block << 2) | ((fnumber >> 8) & 3)));
  }

  static std::vector<int16_t> Render(int frames) {
    std::vector<int16_t> samples;
    for (int f = 0; f < frames; ++f) {
      OPLRender();
      samples.insert(samples.end(), OPLout.begin(), OPLout.end());
    }
    return samples;
  }

  static int RisingCrossings(const std::vector<int16_t>& s) {
    int n = 0;
    for (size_t j = 1; j < s.size(); ++j) n += s[j - 1] < 0 && s[j] >= 0;
    return n;
  }

  static int Peak(const std::vector<int16_t>& s) {
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
  }
};

TEST_F(OplTest, PortWritesReachTheRegisterFile) {
  struct Case {
    const char* what;
    std::vector<std::pair<uint8_t, uint8_t>> outs;   // (port, value)
    int reg;
    int value;
    int latch;
  };
  const Case cases[] = {
      {"address then data", {{0x34, 0x20}, {0x35, 0x41}}, 0x20, 0x41, 0x20},
      {"every byte addresses a register", {{0x34, 0xFF}, {0x35, 0x99}}, 0xFF, 0x99, 0xFF},
      {"data repeats into the latched register", {{0x34, 0xA3}, {0x35, 1}, {0x35, 2}}, 0xA3, 2, 0xA3},
      {"a second address moves the latch only", {{0x34, 0x10}, {0x34, 0x11}, {0x35, 7}}, 0x10, 0, 0x11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OPLReset();
    for (auto [port, value] : c.outs) z80::PortOut(port, value);
    EXPECT_EQ(OPLreg[c.reg], c.value);
    EXPECT_EQ(OPLaddr, c.latch);
  }
}

TEST_F(OplTest, ResetClearsRegistersButKeepsLatchPhasesAndTables) {
  Voice(0, 432, 4);
  Render(1);
  const float phase = OPLcarPhase[0];
  z80::PortOut(0x34, 0x77);
  OPLReset();
  EXPECT_TRUE(std::all_of(OPLreg.begin(), OPLreg.end(), [](uint8_t v) { return v == 0; }));
  EXPECT_EQ(OPLaddr, 0x77);
  EXPECT_EQ(OPLcarPhase[0], phase);
  EXPECT_NE(phase, 0.0f);
  EXPECT_EQ(OPLmult[0], 0.5f);
  EXPECT_EQ(OPLmult[15], 12.0f);
  EXPECT_EQ(OPLmult[11], 10.0f);
  EXPECT_EQ(OPLfb[7], 4.0f);
}

TEST_F(OplTest, DecodeFindsEachChannelsOperatorSlots) {
  for (int c = 0; c < kChannels; ++c) {
    Reg(0x20 + kSlotOffset[c], static_cast<uint8_t>(c));
    Reg(0x43 + kSlotOffset[c], static_cast<uint8_t>(0x40 + c));
    Reg(0xE3 + kSlotOffset[c], static_cast<uint8_t>(0x80 + c));
  }
  Reg(0xA5, 0x34);
  Reg(0xB5, 0x2E);   // key on, block 3, F-number bits 8..9 = 2
  OPLDecode();
  for (int c = 0; c < kChannels; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(OPLmod20[c], c);
    EXPECT_EQ(OPLcar40[c], 0x40 + c);
    EXPECT_EQ(OPLcarE0[c], 0x80 + c);
  }
  EXPECT_EQ(OPLchan[5].KeyOn, 32);
  EXPECT_FLOAT_EQ(OPLchan[5].Freq, (0x34 + 512) * 8 / 21.23f);
  EXPECT_EQ(OPLchan[4].KeyOn, 0);
}

TEST_F(OplTest, CarrierSoundsAtTheChannelFrequencyTimesItsMultiplier) {
  struct Case {
    int fnumber, block;
    uint8_t mult;   // MULT nibble
    double factor;
  };
  const Case cases[] = {{432, 4, 1, 1}, {686, 3, 1, 1}, {300, 2, 0, 0.5}, {200, 3, 2, 2}, {150, 2, 15, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fnumber * 100 + c.mult);
    OPLReset();
    OPLcarPhase.fill(0);
    Voice(2, c.fnumber, c.block, c.mult);
    const double hz = c.fnumber * std::pow(2.0, c.block) / 21.23 * c.factor;
    const auto samples = Render(50);   // one second
    EXPECT_NEAR(RisingCrossings(samples), hz, 2.0);
    EXPECT_EQ(Peak(samples), 20);
  }
}

TEST_F(OplTest, StepsAbove11000HzAreTakenAs11000Hz) {
  // 1023 << 7 / 21.23 is 6168 Hz; times 4 and times 6, halved, both exceed 11000 Hz.
  auto capped = [](uint8_t mult) {
    OPLReset();
    OPLmodPhase.fill(0);
    OPLcarPhase.fill(0);
    Voice(0, 1023, 7, mult);
    return Render(2);
  };
  EXPECT_EQ(capped(4), capped(6));
  EXPECT_NE(capped(3), capped(4));
}

TEST_F(OplTest, TotalLevelDividesTheCarrierAndKeyScaleChangesNothing) {
  struct Case {
    uint8_t carrier40;
    int peak;
  };
  const Case cases[] = {{0, 20}, {1, 10}, {3, 5}, {0xC3, 5}, {63, 0}, {0x40 | 63, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.carrier40));
    OPLReset();
    Voice(0, 432, 4, 1, c.carrier40);
    EXPECT_EQ(Peak(Render(2)), c.peak);
  }
}

TEST_F(OplTest, WaveformModesShapeTheCarrierOnlyWhenSelectEnabled) {
  auto render = [](uint8_t select, uint8_t carrier_e0) {
    OPLReset();
    OPLmodPhase.fill(0);
    OPLcarPhase.fill(0);
    Voice(0, 432, 4);
    Reg(0x01, select);
    Reg(0xE3, carrier_e0);
    Reg(0xE0, carrier_e0);
    return Render(4);
  };
  const auto sine = render(0, 0);
  EXPECT_EQ(render(0, 3), sine);   // bit 5 of register 1 clear: mode 0 whatever 0xE0 holds
  EXPECT_EQ(render(0x20, 0), sine);

  const auto half = render(0x20, 1);
  EXPECT_EQ(*std::max_element(half.begin(), half.end()), 0);
  EXPECT_EQ(*std::min_element(half.begin(), half.end()), -20);

  const auto rectified = render(0x20, 2);
  EXPECT_EQ(*std::min_element(rectified.begin(), rectified.end()), 0);
  EXPECT_EQ(*std::max_element(rectified.begin(), rectified.end()), 20);

  // Mode 3 keeps only the rising quarter of each half turn: more zeros than the rectified wave.
  const auto pulses = render(0x20, 3);
  EXPECT_EQ(*std::min_element(pulses.begin(), pulses.end()), 0);
  EXPECT_GT(std::count(pulses.begin(), pulses.end(), 0), std::count(rectified.begin(), rectified.end(), 0) + 500);
}

TEST_F(OplTest, KeyingIsImmediateWhateverTheEnvelopeRegisters) {
  EXPECT_EQ(Render(1), std::vector<int16_t>(441, 0));   // nothing keyed: silence

  // No envelope: the first keyed frame is at full level, for a slow or a fast attack alike.
  std::vector<int16_t> first;
  for (uint8_t envelope : {0x00, 0xFF, 0x1F}) {
    SCOPED_TRACE(static_cast<int>(envelope));
    OPLReset();
    OPLmodPhase.fill(0);
    OPLcarPhase.fill(0);
    for (uint8_t reg : {0x60, 0x63, 0x80, 0x83}) Reg(reg, envelope);
    Voice(0, 432, 4);
    const auto frame = Render(1);
    EXPECT_EQ(Peak(frame), 20);
    if (first.empty()) first = frame;
    EXPECT_EQ(frame, first);
  }

  // Key off: silent at once, with no release, and the phases wait where they stopped.
  const float modulator = OPLmodPhase[0];
  const float carrier = OPLcarPhase[0];
  Reg(0xB0, 0x10);
  EXPECT_EQ(Render(3), std::vector<int16_t>(441 * 3, 0));
  EXPECT_EQ(OPLmodPhase[0], modulator);
  EXPECT_EQ(OPLcarPhase[0], carrier);
  Reg(0xB0, 0x30 | 1);
  Render(1);
  EXPECT_NE(OPLcarPhase[0], carrier);
}

TEST_F(OplTest, GatesSilenceAChannelWhileItsPhasesRun) {
  for (int c = 0; c < 8; ++c) Voice(c, 200 + 40 * c, 4);   // eight keyed channels
  const auto all = Render(1);
  EXPECT_GT(Peak(all), 0);

  OPLmodPhase.fill(0);
  OPLcarPhase.fill(0);
  Controls::FYM3812::Check1.fill(false);
  Controls::FYM3812::Check1[3] = true;
  const auto one = Render(1);
  const float phase_of_gated = OPLcarPhase[0];

  OPLmodPhase.fill(0);
  OPLcarPhase.fill(0);
  Controls::FYM3812::Check1.fill(true);
  OPLReset();
  Voice(3, 320, 4);
  EXPECT_EQ(Render(1), one);   // only channel 3 is heard
  EXPECT_NE(phase_of_gated, 0.0f);
}

TEST_F(OplTest, FnumberZeroGivesAConstantValue) {
  Reg(0xA0, 0);
  Reg(0xB0, 0x20);
  Reg(0x43, 0);
  OPLmodPhase[0] = 0.1f;
  OPLcarPhase[0] = 0.2f;
  const auto samples = Render(2);
  EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [&](int16_t v) { return v == samples[0]; }));
  EXPECT_NE(samples[0], 0);
  EXPECT_EQ(OPLcarPhase[0], 0.2f);
}

TEST_F(OplTest, AdditiveChannelsAddTheModulatorAndTheSumIsLimited) {
  // Connection 1 adds the modulator's sawtooth (0..1) to the carrier.
  Voice(0, 432, 4, 1, 63);   // carrier almost silent
  Reg(0xC0, 1);
  const auto saw = Render(1);
  EXPECT_EQ(*std::min_element(saw.begin(), saw.end()), 0);
  EXPECT_EQ(*std::max_element(saw.begin(), saw.end()), 20);

  for (int c = 0; c < kChannels; ++c) {
    Voice(c, 432, 4);
    Reg(0xC0 + c, 1);
  }
  const auto loud = Render(5);
  EXPECT_EQ(*std::max_element(loud.begin(), loud.end()), 126);
  EXPECT_GE(*std::min_element(loud.begin(), loud.end()), -126);
}

// The modulator heard on its own: connection 1 adds its sawtooth (times 20) to an almost silent
// carrier, so each wrap of its phase is a drop in the output. Its phase gains the step of its own
// multiplier plus the feedback term sin(FB value x 2 pi) every sample.
TEST_F(OplTest, ModulatorStepFeedbackAndWaveform) {
  struct Case {
    const char* name;
    uint8_t modulator_mult, carrier_mult;
    int feedback;   // FB field
    int waveform;   // modulator's mode, selection enabled
    double wraps;   // per second
    int peak;
  };
  constexpr double kFreq = 432 * 16 / 21.23;   // F-number 432, block 4
  constexpr double kSamples = 22050;
  const double step = kFreq / 2 / 11025;        // multiplier 1, per sample
  const Case cases[] = {
      {"multiplier 1", 1, 1, 0, 0, kFreq, 20},
      {"its own multiplier 4", 4, 1, 0, 0, 4 * kFreq, 20},
      {"its own multiplier 0.5", 0, 3, 0, 0, kFreq / 2, 20},
      {"feedback 1/16", 1, 1, 1, 0, kSamples * (step + std::sin(6.283185 / 16)), -1},
      {"feedback 1/8", 1, 1, 2, 0, kSamples * (step + std::sin(6.283185 / 8)), -1},
      {"half wave", 1, 1, 0, 1, kFreq, 10},
      {"folded", 1, 1, 0, 2, 2 * kFreq, 10},
      {"folded quarter", 1, 1, 0, 3, 2 * kFreq, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OPLReset();
    OPLmodPhase.fill(0);
    OPLcarPhase.fill(0);
    Voice(0, 432, 4, c.carrier_mult, 63);
    Reg(0x20, c.modulator_mult);
    Reg(0x01, 0x20);
    Reg(0xE0, static_cast<uint8_t>(c.waveform));
    Reg(0xC0, static_cast<uint8_t>(c.feedback << 1 | 1));
    const auto samples = Render(50);   // one second
    int wraps = 0;
    for (size_t j = 1; j < samples.size(); ++j) wraps += samples[j] < samples[j - 1] - 3;
    EXPECT_NEAR(wraps, c.wraps, 2 + c.wraps / 200);
    if (c.peak >= 0) {
      EXPECT_NEAR(*std::max_element(samples.begin(), samples.end()), c.peak, 1);
    }
  }
}

// With frequency modulation the modulator's total level sets how far it bends the carrier:
// level 0 bends it by a whole turn, level 63 by 1/64 of one.
TEST_F(OplTest, ModulatorLevelSetsTheDepthOfModulation) {
  auto render = [](uint8_t modulator_level) {
    OPLReset();
    OPLmodPhase.fill(0);
    OPLcarPhase.fill(0);
    Voice(0, 432, 4, 1, 0);
    Reg(0x20, 3);
    Reg(0x40, modulator_level);
    return Render(10);
  };
  auto distance = [](const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    long sum = 0;
    for (size_t j = 0; j < a.size(); ++j) sum += std::abs(a[j] - b[j]);
    return static_cast<double>(sum) / static_cast<double>(a.size());
  };
  const auto faint = render(63);
  const auto medium = render(3);
  const auto deep = render(0);
  EXPECT_LT(RisingCrossings(faint), RisingCrossings(deep));
  EXPECT_GT(distance(deep, faint), 8.0);
  EXPECT_GT(distance(medium, faint), 1.0);
  EXPECT_LT(distance(medium, faint), distance(deep, faint));
  EXPECT_EQ(render(0x80 | 3), medium) << "the key-scale bits do not count";
}

}  // namespace
}  // namespace tvc_test
