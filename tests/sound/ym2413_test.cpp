// The YM2413 model: register writes through the ports, silence by volume, the three-level waves, their
// frequency and sum, rectification, the gates, the window's refresh, and the window's texts.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "machine/ports.h"
#include "sound/ym2413/opll_panel.h"
#include "sound/ym2413/ym2413.h"
#include "sound_fixture.h"

namespace tvc_test {
namespace {

using namespace YM2413;

// Each test starts from OPLLInit with the address latch at 0, every phase at zero and all nine
// gates in Check7 open, and records in shown_ the scopes flag of every ShowOPLLFrame call.
class OpllTest : public SoundFixture {
 protected:
  void SetUp() override {
    // The base SetUp clears hooks::installed, so the ShowOPLLFrame hook must be installed after it
    // or it would be wiped.
    SoundFixture::SetUp();
    OPLLInit();
    OPLLaddr = 0;
    OPLLphase.fill(0);
    Controls::FYM2413::Check7.fill(true);
    hooks::installed.ShowOPLLFrame = [this](bool scopes) { shown_.push_back(scopes); };
  }
  void TearDown() override {
    // Gates are reopened before the base TearDown so a later test never starts with channels
    // muted.
    Controls::FYM2413::Check7.fill(true);
    OPLLInit();   // leave the chip silent for the other sound tests
    SoundFixture::TearDown();
  }

  // The data byte lands in whichever register the latch at port 0x3C holds, so the address write
  // must come first.
  static void Reg(uint8_t reg, uint8_t value) {
    z80::PortOut(0x3C, reg);
    z80::PortOut(0x3D, value);
  }

  // Example: Channel(2, 300, 4, 9, false) writes 0x12 = 0x2C (300 is 0x12C), 0x22 = 0x09 (block 4
  // in bits 1..3, F-number bit 8 in bit 0, key bit 0x10 clear) and 0x32 = 9.
  static void Channel(int c, int fnumber, int block, int volume, bool key = true) {
    Reg(0x10 + c, fnumber & 0xFF);
    Reg(0x20 + c, static_cast<uint8_t>((key ? 0x10 : 0) | (block << 1) | ((fnumber >> 8) & 1)));
    Reg(0x30 + c, static_cast<uint8_t>(volume));
  }

  // Each OPLLRender fills OPLLout with one frame of 441 samples, so n frames give 441 × n values.
  static std::vector<int16_t> Render(int frames) {
    std::vector<int16_t> samples;
    for (int f = 0; f < frames; ++f) {
      OPLLRender();
      samples.insert(samples.end(), OPLLout.begin(), OPLLout.end());
    }
    return samples;
  }

  std::vector<bool> shown_;
};

TEST_F(OpllTest, PortWritesReachTheRegisterFile) {
  struct Case {
    const char* what;
    std::vector<std::pair<uint8_t, uint8_t>> outs;
    int reg, value, latch;
  };
  // The latch keeps only the low six address bits, as 0x7F and 0xD5 show.
  const Case cases[] = {
      {"address then data", {{0x3C, 0x30}, {0x3D, 0x4F}}, 0x30, 0x4F, 0x30},
      {"0x7F selects 0x3F", {{0x3C, 0x7F}, {0x3D, 0x12}}, 0x3F, 0x12, 0x3F},
      {"0xD5 selects 0x15", {{0x3C, 0xD5}, {0x3D, 0x99}}, 0x15, 0x99, 0x15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OPLLReset();
    for (auto [port, value] : c.outs) z80::PortOut(port, value);
    EXPECT_EQ(OPLLreg[c.reg], c.value);
    EXPECT_EQ(OPLLaddr, c.latch);
  }
  OPLLReset();
  EXPECT_EQ(OPLLaddr, 0x15);   // the latch survives a reset
}

TEST_F(OpllTest, VolumesAloneDecideSilence) {
  // Keyed channels at volume 0: silent, nothing moves, the window is not refreshed.
  for (int c = 0; c < kChannels; ++c) Channel(c, 300, 4, 0);
  // Prefilling with 5 shows the silent render really wrote zeros; 882 is two frames of 441.
  OPLLout.fill(5);
  EXPECT_EQ(Render(2), std::vector<int16_t>(882, 0));
  EXPECT_TRUE(std::all_of(OPLLphase.begin(), OPLLphase.end(), [](float p) { return p == 0; }));
  EXPECT_TRUE(shown_.empty());

  // A volume without key-on adds nothing, yet its phase runs and the frame counts as sounding.
  Channel(2, 300, 4, 9, false);
  EXPECT_EQ(Render(1), std::vector<int16_t>(441, 0));
  EXPECT_GT(OPLLphase[2], 0.0f);
  EXPECT_GT(OPLLphase[0], 0.0f);   // every channel's phase moves once the frame sounds
  EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(OpllTest, ChannelWaveIsThreeLevelsAtTwiceTheShownFrequency) {
  struct Case {
    int fnumber, block, volume;
  };
  for (const Case& c : {Case{256, 2, 15}, Case{300, 3, 7}, Case{511, 1, 1}}) {
    SCOPED_TRACE(c.fnumber);
    OPLLReset();
    OPLLphase.fill(0);
    Channel(6, c.fnumber, c.block, 0x30 | c.volume);   // the instrument nibble changes nothing
    const auto samples = Render(50);   // one second
    const std::set<int16_t> levels(samples.begin(), samples.end());
    EXPECT_EQ(levels, (std::set<int16_t>{static_cast<int16_t>(-c.volume), 0, static_cast<int16_t>(c.volume)}));
    int rising = 0;
    // A step from a negative level up to 0 counts as well, since the wave has three levels.
    for (size_t j = 1; j < samples.size(); ++j) rising += samples[j - 1] < 0 && samples[j] >= 0;
    // Example: F-number 256, block 2 gives 256 × 4 / 21.276595, about 48.128 Hz, so about 96
    // rising crossings in one second.
    const double shown = c.fnumber * std::pow(2.0, c.block) / 21.276595;
    EXPECT_FLOAT_EQ(OPLLchan[6].Freq, static_cast<float>(shown));
    EXPECT_NEAR(rising, 2 * shown, 2.0);
  }
}

TEST_F(OpllTest, NineChannelsInPhaseReach135AndRectificationDropsTheNegatives) {
  // Nine channels at volume 15 moving together peak at 9 × 15 = 135.
  for (int c = 0; c < kChannels; ++c) Channel(c, 400, 3, 15);
  const auto full = Render(2);
  EXPECT_EQ(*std::max_element(full.begin(), full.end()), 135);
  EXPECT_EQ(*std::min_element(full.begin(), full.end()), -135);

  // Bit 4 of register 3 switches on rectification, which drops the negative half.
  Reg(0x03, 0x10);
  const auto rectified = Render(2);
  EXPECT_EQ(*std::min_element(rectified.begin(), rectified.end()), 0);
  EXPECT_EQ(*std::max_element(rectified.begin(), rectified.end()), 135);

  Controls::FYM2413::Check7.fill(false);
  // With only gate 8 open the peak is one channel's 15, and channel 0's entries in OPLwave, laid
  // out as channel + 9 × sample, stay 0.
  Controls::FYM2413::Check7[8] = true;
  const auto one = Render(1);
  EXPECT_EQ(*std::max_element(one.begin(), one.end()), 15);
  for (int j = 0; j < 441; ++j) EXPECT_EQ(OPLLwave[0 + 9 * j], 0);
}

TEST_F(OpllTest, WindowScopesOnTheFifthFrameOfABlock) {
  Channel(0, 300, 4, 4);
  for (int frame = 0; frame < 5; ++frame) {
    SoundFX::SndFrame = frame;
    OPLLRender();
  }
  // Only the frame where SndFrame is 4 asks the window for its scopes.
  EXPECT_EQ(shown_, (std::vector<bool>{false, false, false, false, true}));
}

TEST_F(OpllTest, WindowTexts) {
  EXPECT_STREQ(InstrumentName(0), "original");
  EXPECT_STREQ(InstrumentName(10), "shynt");
  EXPECT_STREQ(InstrumentName(15), "elec guitar");
  const std::pair<float, const char*> numbers[] = {
      {0.0f, "0"}, {48.12f, "48.12"}, {256 * 4 / 21.276595f, "48.128"}, {511 * 128 / 21.276595f, "3074.176"}};
  // The cases show up to three decimals, with trailing zeros and a bare point dropped.
  for (auto [hz, text] : numbers) EXPECT_EQ(FrequencyText(hz), text);
  EXPECT_EQ(ScopeY(15), 33);
  EXPECT_EQ(ScopeY(-15), 31);   // toward zero
  EXPECT_EQ(ScopeY(-7), 32);
  OPLLreg[63] = 200;
  // The caption is the register's value in decimal.
  EXPECT_EQ(GridCaption(63), "200");
}

}  // namespace
}  // namespace tvc_test
