// The picture loaders: plain sources in every mode, the thresholds, the 4-colour blue limits,
// how much of the page each button writes, and the mode they set or leave.
#include <gtest/gtest.h>

#include <random>

#include "machine/cpu_fixture.h"
#include "machine/paging.h"
#include "machine/state.h"
#include "tools/assembler/picture_loader.h"

using namespace tvc_test;
using assembler::Picture;
using assembler::PictureButton;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

Picture Plain(uint32_t colour, int32_t width = 512, int32_t height = 512) {
  return Picture{width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), colour), 0};
}

constexpr PictureButton kAll[] = {PictureButton::Command9,  PictureButton::Command10, PictureButton::Command16,
                                  PictureButton::Command17, PictureButton::Command18, PictureButton::Command19,
                                  PictureButton::Command20};

class PictureLoader : public CpuFixture {
 protected:
  uint8_t Video(int32_t offset) const { return z80::Mem[static_cast<size_t>(0x10000 + offset)]; }
};

TEST_F(PictureLoader, WhiteFillsAndBlackClearsWhatEachButtonWrites) {
  for (PictureButton button : kAll) {
    std::fill(z80::Mem.begin() + 0x10000, z80::Mem.begin() + 0x14000, 0x5A);
    assembler::LoadPicture(Plain(kWhite), 50, button);
    const int32_t written = button == PictureButton::Command20 ? 0x4000 : 0x3C00;
    for (int32_t i = 0; i < 0x4000; ++i)
      ASSERT_EQ(Video(i), i < written ? 0xFF : 0x5A) << static_cast<int>(button) << " at " << i;
    assembler::LoadPicture(Plain(0), 50, button);
    EXPECT_EQ(Video(0), 0x00);
    EXPECT_EQ(Video(written - 1), 0x00);
  }
}

TEST_F(PictureLoader, ThresholdsAreStrict) {
  struct Case {
    uint32_t colour;
    int32_t threshold;
    PictureButton button;
    uint8_t byte;
  };
  const Case cases[] = {
      {0x808080, 50, PictureButton::Command9, 0x00},    // gray 128 is not above 128
      {0x818181, 50, PictureButton::Command9, 0xFF},
      {0xB2B2B2, 100, PictureButton::Command9, 0x00},   // 178
      {0xB3B3B3, 100, PictureButton::Command9, 0xFF},
      {0x4F4F4F, 0, PictureButton::Command9, 0xFF},    // gray 79 > 78 at T 0
      {0x000095, 100, PictureButton::Command17, 0x00},  // red 149 is not above 149
      {0x000096, 100, PictureButton::Command17, 0x0F},  // red 150: colour 1 everywhere
      {0x009600, 100, PictureButton::Command17, 0xF0},  // green: colour 2
      {0x000032, 0, PictureButton::Command18, 0x0C},    // red 50 > 49 at T 0; gray 17 no intensity
      {0x320000, 0, PictureButton::Command18, 0x03},    // blue
      {0x003200, 0, PictureButton::Command18, 0x30},    // green
      {0x787878, 100, PictureButton::Command18, 0xC0},  // gray 120 > 100 only: intensity
      {0x6E6E6E, 100, PictureButton::Command20, 0x00},  // gray 110 is below the 130 of Command20
  };
  for (const Case& c : cases) {
    assembler::LoadPicture(Plain(c.colour), c.threshold, c.button);
    EXPECT_EQ(Video(0), c.byte) << std::hex << c.colour << " T " << std::dec << c.threshold;
  }
}

TEST_F(PictureLoader, ABlueOf150IsColourThreeOnlyAtTheSecondPixel) {
  assembler::LoadPicture(Plain(0x960000), 50, PictureButton::Command19);
  EXPECT_EQ(Video(0), 0x44);   // bits 6 and 2: position 1
}

TEST_F(PictureLoader, SamplingFollowsTheButtonsColumnsAndRows) {
  // One white pixel at (8, 2): byte 1 of line 1 for the 512-wide buttons; (4, 1) for Command19.
  Picture picture = Plain(0);
  picture.pixels[2 * 512 + 8] = kWhite;
  assembler::LoadPicture(picture, 50, PictureButton::Command9);
  EXPECT_EQ(Video(64 + 1), 0x80);
  picture.pixels[1 * 512 + 4] = kWhite;
  assembler::LoadPicture(picture, 50, PictureButton::Command19);
  EXPECT_EQ(Video(64 + 1), 0x88);   // a white pixel sets both bits of position 0
  // Beyond a smaller picture the box's background is read.
  assembler::LoadPicture(Picture{1, 1, {0}, kWhite}, 50, PictureButton::Command9);
  EXPECT_EQ(Video(0), 0x7F);
}

// A random black-and-white picture: every byte of every button must show the white pixels it
// samples at the bit positions of its layout, so a wrong column, row or bit order shows.
TEST_F(PictureLoader, PatternedPictureLandsAtEachButtonsColumnsRowsAndBits) {
  enum Layout { kTwo, kFour, kSixteen };
  struct Row {
    PictureButton button;
    Layout layout;
    int32_t x_step, row_step, lines;
  };
  const Row rows[] = {
      {PictureButton::Command9, kTwo, 8, 2, 240},     {PictureButton::Command10, kFour, 8, 2, 240},
      {PictureButton::Command16, kSixteen, 8, 2, 240}, {PictureButton::Command17, kFour, 4, 2, 240},
      {PictureButton::Command18, kSixteen, 2, 2, 240}, {PictureButton::Command19, kFour, 4, 1, 240},
      {PictureButton::Command20, kSixteen, 2, 1, 256},
  };
  std::mt19937 rng(1703);
  Picture picture = Plain(0);
  for (uint32_t& pixel : picture.pixels) pixel = rng() & 1 ? kWhite : 0;
  auto white = [&](int32_t x, int32_t y) { return picture.At(x, y) == kWhite; };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.button));
    assembler::LoadPicture(picture, 50, row.button);
    for (int32_t line = 0; line < row.lines; ++line) {
      const int32_t y = line * row.row_step;
      for (int32_t column = 0; column < 64; ++column) {
        const int32_t x = column * row.x_step;
        int expected = 0;
        switch (row.layout) {
          case kTwo:
            for (int k = 0; k < 8; ++k) expected |= white(x + k, y) ? 0x80 >> k : 0;
            break;
          case kFour:
            for (int k = 0; k < 4; ++k) expected |= white(x + k, y) ? 0x88 >> k : 0;
            break;
          case kSixteen:
            expected = (white(x, y) ? 0xAA : 0) | (white(x + 1, y) ? 0x55 : 0);
            break;
        }
        ASSERT_EQ(Video(line * 64 + column), expected) << "line " << line << " byte " << column;
      }
    }
  }
}

TEST_F(PictureLoader, TheFirstThreeSetTheModeThroughTheSystemVariableAndPort6) {
  struct Case {
    PictureButton button;
    int mode;
  };
  for (const Case c : {Case{PictureButton::Command9, 0}, Case{PictureButton::Command10, 1},
                       Case{PictureButton::Command16, 2}, Case{PictureButton::Command17, -1},
                       Case{PictureButton::Command20, -1}}) {
    z80::MemWrite(0x0B13, 0xF7);
    z80::Ports[6] = 0x11;
    assembler::LoadPicture(Plain(0), 50, c.button);
    if (c.mode < 0) {
      EXPECT_EQ(z80::MemRead(0x0B13), 0xF7);
      EXPECT_EQ(z80::Ports[6], 0x11);
    } else {
      EXPECT_EQ(z80::MemRead(0x0B13), 0xF4 | c.mode);
      EXPECT_EQ(z80::Ports[6], 0xF4 | c.mode);
    }
  }
}

}  // namespace
