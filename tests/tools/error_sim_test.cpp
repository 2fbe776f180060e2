// The error simulator's fault of one video byte in its three modes.
#include <gtest/gtest.h>

#include "machine/controls.h"
#include "machine/paging.h"
#include "machine/random.h"
#include "machine/rounding.h"
#include "tools/error_sim.h"

namespace {

class ErrorSimFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorSim::BitMask = 0x81;
    numeric::Reseed();
  }
  void TearDown() override {
    ErrorSim::BitMask = 0;
    Controls::ErrorSim::Option1 = 0;
  }
};

// "bit=0" and "bit=1" return the faulted byte and leave the one passed in as it was.
TEST_F(ErrorSimFaults, FixedModesClearOrSetTheMaskBits) {
  struct Case { int mode; uint8_t in, out; };
  for (const auto& c : {Case{0, 0xFF, 0x7E}, Case{0, 0x00, 0x00}, Case{1, 0x00, 0x81}, Case{1, 0x7E, 0xFF}}) {
    Controls::ErrorSim::Option1 = c.mode;
    uint8_t byte = c.in;
    EXPECT_EQ(ErrorSim::VidErr(byte), c.out) << "mode " << c.mode << " byte " << int{c.in};
    EXPECT_EQ(byte, c.in);
  }
}

// "bit=Random": one draw per mask bit from bit 0 up; a draw rounding to 1 clears the bit, to 0
// sets it; unmasked bits never change.
TEST_F(ErrorSimFaults, RandomModeDrawsOncePerMaskBit) {
  Controls::ErrorSim::Option1 = 2;
  ErrorSim::BitMask = 0x24;
  int changes = 0;
  uint8_t previous = 0x5A;
  for (int frame = 0; frame < 200; ++frame) {
    numeric::Reseed(1000 + frame);
    const bool clear2 = numeric::RoundHalfEven(numeric::Rnd()) == 1;
    const bool clear5 = numeric::RoundHalfEven(numeric::Rnd()) == 1;
    const float after = numeric::Rnd();
    numeric::Reseed(1000 + frame);
    uint8_t byte = previous;
    const uint8_t out = ErrorSim::VidErr(byte);
    ASSERT_EQ(out, byte);
    ASSERT_EQ(out & 0xDB, 0x5A & 0xDB);
    ASSERT_EQ((out & 0x04) == 0, clear2);
    ASSERT_EQ((out & 0x20) == 0, clear5);
    ASSERT_EQ(numeric::Rnd(), after);
    changes += out != previous;
    previous = out;
  }
  EXPECT_GT(changes, 50);
}

}  // namespace

namespace {

// The mask is rebuilt from all eight boxes; closing the window resets only the window's own
// controls, while the switch and the mask stay in force.
TEST(ErrorSimWindowCells, MaskFromTheBoxesAndWhatClosingKeeps) {
  EXPECT_EQ(ErrorSim::MaskOfBoxes({true, false, false, false, false, false, false, true}), 0x81);
  EXPECT_EQ(ErrorSim::MaskOfBoxes({}), 0);
  EXPECT_EQ(ErrorSim::MaskOfBoxes({false, true, true, false, false, true, false, false}), 0x26);

  namespace E = Controls::ErrorSim;
  ErrorSim::ErrorSimOn = 1;
  z80::RebuildPageTable();
  ErrorSim::BitMask = 0x81;
  E::Option1 = 2;
  E::Check2 = E::Check3 = E::Check4 = E::Check5 = true;
  ErrorSim::Unload();
  EXPECT_EQ(E::Option1, 0);
  EXPECT_FALSE(E::Check2 || E::Check3 || E::Check4 || E::Check5);
  EXPECT_EQ(ErrorSim::ErrorSimOn, 1);
  EXPECT_EQ(ErrorSim::BitMask, 0x81);
  ErrorSim::ErrorSimOn = 0;
  z80::RebuildPageTable();
  ErrorSim::BitMask = 0;
}

}  // namespace
