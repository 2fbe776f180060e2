// The SAA1099's frequency table, its register writes through the ports, the manual mode and its reset.
#include <functional>

#include "saa_fixture.h"

namespace tvc_test {
namespace {

using namespace saa;

TEST(SaaTable, WholeHertzFromTheResource) {
  SAAInit();
  struct Row { int octave, tone, hz; };
  for (const Row& r : {Row{0, 0, 31}, Row{3, 227, 440}, Row{7, 255, 7812},   // 7812.5 rounds to even
                       Row{4, 33, 523}, Row{5, 0, 978}, Row{3, 33, 262}, Row{4, 5, 494}, Row{2, 100, 152},
                       Row{6, 200, 3215}}) {
    EXPECT_EQ(SAAfreqTab[r.octave * 256 + r.tone], r.hz) << r.octave << " " << r.tone;
  }
  // Each octave doubles the 13-bit fixed-point value, so whole hertz stay within one of twice the octave below.
  for (int i = 256; i < kFreqEntries; ++i) {
    ASSERT_NEAR(SAAfreqTab[i], 2 * SAAfreqTab[i - 256], 1) << i;
    // Rising order is checked only within one octave; at a multiple of 256 the left neighbour is
    // the last tone of the octave below.
    if (i % 256) {
      ASSERT_GE(SAAfreqTab[i], SAAfreqTab[i - 1]) << i;
    }
  }
}

// Every register cell the decoder writes.
struct Registers {
  // Current() fills these fields by position, so their order must match the order of the globals
  // listed there.
  std::array<uint8_t, 12> amp, tone, en;
  std::array<uint8_t, 2> noise;
  std::array<uint8_t, 10> env;
  uint8_t all_on, reset_req;
  // Defaulted equality compares every cell, so one check per row covers all the registers at once.
  bool operator==(const Registers&) const = default;
};

Registers Current() { return {SAAamp, SAAtone, SAAen, SAAnoiseClk, SAAenv, SAAallOn, SAAresetReq}; }

class SaaRegisters : public SaaFixture {};

// Each row writes one value to one register through the ports and names the cells it changes from
// the reset state. For example, 0xA5 to register 0 gives the low nibble 5 to amp[0] and the high
// nibble 10 to amp[6]. Registers 6, 19 and 31 change nothing.
TEST_F(SaaRegisters, EachRegisterThroughThePorts) {
  struct Row {
    int reg, value;
    std::function<void(Registers&)> effect;
  };
  const Row rows[] = {
      {0, 0xA5, [](Registers& r) { r.amp[0] = 5; r.amp[6] = 10; }},
      {5, 0xF1, [](Registers& r) { r.amp[5] = 1; r.amp[11] = 15; }},
      {8, 0xE3, [](Registers& r) { r.tone[0] = 0xE3; }},
      {13, 0x07, [](Registers& r) { r.tone[10] = 7; }},
      {16, 0xFF, [](Registers& r) { r.tone[1] = 7; r.tone[3] = 7; }},
      {17, 0x92, [](Registers& r) { r.tone[5] = 2; r.tone[7] = 1; }},
      {18, 0x35, [](Registers& r) { r.tone[9] = 5; r.tone[11] = 3; }},
      {20, 0xEA, [](Registers& r) { r.en[2] = r.en[6] = r.en[10] = 1; }},   // bits 6 and 7 belong to no channel
      {21, 0x15, [](Registers& r) { r.en[1] = r.en[5] = r.en[9] = 1; }},
      {22, 0x76, [](Registers& r) { r.noise = {2, 3}; }},
      {24, 0xB7, [](Registers& r) { r.env[0] = 1; r.env[1] = 1; r.env[2] = 1; r.env[3] = 3; r.env[4] = 1; }},
      {25, 0x4C, [](Registers& r) { r.env[8] = 6; }},
      {28, 0x03, [](Registers& r) { r.all_on = 1; r.reset_req = 1; }},
      {28, 0xFC, [](Registers&) {}},
      {6, 0xFF, [](Registers&) {}},
      {19, 0xFF, [](Registers&) {}},
      {31, 0xFF, [](Registers&) {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.reg);
    SAAReset();
    // Reset leaves these at 1 and the noise clocks at {3, 3}. Clearing them lets rows such as 28
    // with 0x03, or 22 with 0x76 giving {2, 3}, show a change.
    SAAallOn = SAAresetReq = 0;
    SAAnoiseClk.fill(0);
    Registers expected = Current();
    row.effect(expected);
    Reg(row.reg, row.value);
    EXPECT_TRUE(Current() == expected);
  }
}

TEST_F(SaaRegisters, AddressLatchKeepsFiveBitsOnEitherPortPair) {
  z80::PortOut(0xFF, 0xE8);   // 0xE8 And 0x1F = 8
  EXPECT_EQ(SAAaddr, 8);
  z80::PortOut(0xFE, 0x99);
  EXPECT_EQ(SAAtone[0], 0x99);
  z80::PortOut(0x32, 0x42);   // the latch stays: the same register again
  EXPECT_EQ(SAAtone[0], 0x42);
}

// With manual mode on, port writes reach neither the address latch nor the register. Direct
// SAAWrite calls on the same ports still apply 0x77's low nibble to amp[0].
TEST_F(SaaRegisters, ManualModeDropsTheMachinesWritesButNotTheEditors) {
  Controls::Fsaa::Check2 = true;
  Reg(0, 0x77);
  EXPECT_EQ(SAAamp[0], 0);
  EXPECT_EQ(SAAaddr, 0);
  SAAWrite(0xFF, 0);
  SAAWrite(0xFE, 0x77);
  EXPECT_EQ(SAAamp[0], 7);
}

TEST_F(SaaRegisters, ResetClearsRegistersButKeepsEnableNoiseClocksAndPhases) {
  for (int r = 0; r < 32; ++r) Reg(r, 0xFF);
  // Non-zero phases make it visible that the reset leaves them alone.
  SAAphase[0] = 0.25;
  SAAenvPhase[1] = 0.5f;
  SAAReset();
  EXPECT_EQ(SAAamp, decltype(SAAamp){});
  EXPECT_EQ(SAAtone, decltype(SAAtone){});
  EXPECT_EQ(SAAen, decltype(SAAen){});
  EXPECT_EQ(SAAenv, decltype(SAAenv){});
  EXPECT_EQ(SAAaddr, 0);
  EXPECT_EQ(SAAsilent, 1);
  EXPECT_EQ(SAAnoiseClk, (decltype(SAAnoiseClk){3, 3}));
  EXPECT_EQ(SAAallOn, 1);
  EXPECT_EQ(SAAresetReq, 1);
  EXPECT_EQ(SAAphase[0], 0.25);
  EXPECT_EQ(SAAenvPhase[1], 0.5f);
  // The frequency table built earlier survives the reset.
  EXPECT_EQ(SAAfreqTab[3 * 256 + 227], 440);
}

}  // namespace
}  // namespace tvc_test
