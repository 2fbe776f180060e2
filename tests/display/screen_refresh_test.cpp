// The screen refresh: placement, the monitor's switches, error simulation, fills and buffer sizing.
#include <algorithm>
#include <climits>

#include "display/screen_fixture.h"
#include "machine/paging.h"

namespace tvc_test {
namespace {

using ScreenRefresh = ScreenFixture;

// In every case the box is R1 × 8 wide and R6 × 8 high, for example 80 → 640 and 30 → 240. The
// last two cases check that Left and Top stop at INT_MIN or INT_MAX instead of wrapping.
TEST_F(ScreenRefresh, PlacementFromCrtcRegisters) {
  struct Case { int r1, r2, r5, r6, r7; Screen::PictureBox box; };
  const Case cases[] = {
      {64, 75, 2, 60, 70, {64, 16, 512, 480}},
      {80, 83, 0, 30, 0, {0, 572, 640, 240}},
      {40, 100, 31, 127, 127, {-136, -382, 320, 1016}},
      {1, INT_MAX, INT_MIN, 1, INT_MAX, {INT_MIN, INT_MIN, 8, 8}},
      {1, INT_MIN, INT_MAX, 1, INT_MIN, {INT_MAX, INT_MAX, 8, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "R1 " << c.r1 << " R2 " << c.r2 << " R5 " << c.r5);
    auto& r = HW::CRTCReg;
    r[1] = c.r1, r[2] = c.r2, r[5] = c.r5, r[6] = c.r6, r[7] = c.r7;
    Screen::redraw();
    EXPECT_EQ(Screen::PicD.Left, c.box.Left);
    EXPECT_EQ(Screen::PicD.Top, c.box.Top);
    EXPECT_EQ(Screen::PicD.Width, c.box.Width);
    EXPECT_EQ(Screen::PicD.Height, c.box.Height);
  }
}

// "Screen" unchecked: no placement, faults, fills or picture; the window is still told, and
// the border still drawn.
TEST_F(ScreenRefresh, ScreenUncheckedSkipsThePicture) {
  Controls::CPUmon::Check5 = false;
  ErrorSim::ErrorSimOn = 1;
  z80::RebuildPageTable();
  // A full fault mask and the fill box for bank 0 are armed. If the refresh ran them, Mem[0x10000]
  // or Mem[0] would change, and both must stay as they are.
  ErrorSim::BitMask = 0xFF;
  Controls::ErrorSim::Check2 = true;
  Picture(2, 8, 8);
  z80::Mem[0x10000] = 0x55;
  Screen::redraw();
  EXPECT_EQ(Screen::PicD.Width, 512);
  EXPECT_EQ(Screen::PictureDrawn, Screen::Drawn::Nothing);
  EXPECT_EQ(MDib::DibWidth, 0);
  EXPECT_EQ(z80::Mem[0x10000], 0x55);
  EXPECT_EQ(z80::Mem[0], 0);
  EXPECT_TRUE(Screen::BorderDrawn);
  // The window hook fires once even though no picture is drawn.
  EXPECT_EQ(redraws_, 1);
}

// The faults cover video page 0 but its last 83 bytes, and accumulate in memory.
TEST_F(ScreenRefresh, VideoFaultsWhileEnabled) {
  struct Case { int mode; uint8_t before, after; };
  // With mask 0x81, Option1 0 clears the masked bits (0xFF → 0x7E) and Option1 1 sets them (0x00 →
  // 0x81).
  for (const auto& c : {Case{0, 0xFF, 0x7E}, Case{1, 0x00, 0x81}}) {
    SetUp();
    ErrorSim::ErrorSimOn = 1;
    z80::RebuildPageTable();
    ErrorSim::BitMask = 0x81;
    Controls::ErrorSim::Option1 = c.mode;
    std::fill_n(&z80::Mem[0x10000], 0x4000, c.before);
    // This byte at the start of video page 1 shows that the faults stay in page 0.
    z80::Mem[0x20000] = c.before;
    Screen::redraw();
    // 0x3FAD + 83 = 0x4000, so the faults reach 0x10000 through 0x13FAC only.
    EXPECT_EQ(std::count(&z80::Mem[0x10000], &z80::Mem[0x13FAD], c.after), 0x3FAD);
    EXPECT_EQ(std::count(&z80::Mem[0x13FAD], &z80::Mem[0x14000], c.before), 83);
    EXPECT_EQ(z80::Mem[0x20000], c.before);
  }
  // Once ErrorSimOn is back at 0 and the page table is rebuilt, a frame leaves the byte alone.
  ErrorSim::ErrorSimOn = 0;
  z80::RebuildPageTable();
  z80::Mem[0x10000] = 0xFF;
  Screen::redraw();
  EXPECT_EQ(z80::Mem[0x10000], 0xFF);
}

// Each checked box fills its bank with 0xAA at every rendered frame, whatever "Enabled" says.
TEST_F(ScreenRefresh, CheckedBanksAreFilled) {
  namespace E = Controls::ErrorSim;
  // Box i fills bank i, the 0x4000 bytes starting at i × 0x4000. So Check2 fills 0x0000, and
  // Check5 fills 0xC000.
  bool* boxes[4] = {&E::Check2, &E::Check3, &E::Check4, &E::Check5};
  for (int checked = 0; checked < 4; ++checked) {
    SetUp();
    *boxes[checked] = true;
    z80::Mem[0x10000] = 0x11;
    Screen::redraw();
    for (int bank = 0; bank < 4; ++bank) {
      const auto aa = std::count(&z80::Mem[bank * 0x4000], &z80::Mem[bank * 0x4000 + 0x4000], 0xAA);
      EXPECT_EQ(aa, bank == checked ? 0x4000 : 0) << "box " << checked << " bank " << bank;
    }
    // The address 0x10000 lies past the four banks, in video memory, so no box touches it.
    EXPECT_EQ(z80::Mem[0x10000], 0x11);
    // Clearing one byte and drawing again shows that the fill happens on every frame, not just
    // once.
    z80::Mem[checked * 0x4000 + 5] = 0;
    Screen::redraw();
    EXPECT_EQ(z80::Mem[checked * 0x4000 + 5], 0xAA);
  }
}

TEST_F(ScreenRefresh, PaletteCompletionFromThePaletteLine) {
  Palette(1, 2, 3, 4);
  // With PalLine 100, slots 100 through 255 are completed from ports 0x60 to 0x63. Slot 99, which
  // the frame had already written, is kept, and slot 256 stays zero. PalLine itself is not moved.
  Timeline::PalLine = 100;
  Timeline::PalTable[99] = {9, 9, 9, 9};
  Screen::redraw();
  EXPECT_EQ(Timeline::PalTable[99], (std::array<uint8_t, 4>{9, 9, 9, 9}));
  for (int s = 100; s <= 255; ++s) ASSERT_EQ(Timeline::PalTable[s], (std::array<uint8_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(Timeline::PalTable[256], (std::array<uint8_t, 4>{}));
  EXPECT_EQ(Timeline::PalLine, 100);
}

// The 32-bit buffer is re-created (black) when the picture size changes and kept otherwise.
TEST_F(ScreenRefresh, GdiBufferFollowsThePictureSize) {
  Controls::TScreen::xScreenDIB = false;
  Picture(2, 4, 2);
  Screen::redraw();
  // Four columns of 8 pixels and two rows of 8 lines give 32 × 16 pixels of four bytes. The vector
  // holds one extra byte.
  EXPECT_EQ(Screen::BitmapSize, 32 * 16 * 4);
  EXPECT_EQ(Screen::GdiBitmap.size(), 32u * 16 * 4 + 1);
  const size_t dark_row = 32 * 4;
  Screen::GdiBitmap[dark_row] = 0x5A;
  Screen::redraw();
  EXPECT_EQ(Screen::GdiBitmap[dark_row], 0x5A);
  HW::CRTCReg[6] = 3;
  Screen::redraw();
  EXPECT_EQ(Screen::BitmapSize, 32 * 24 * 4);
  EXPECT_EQ(Screen::GdiBitmap[dark_row], 0);
}

// Byte 0x82 with register 1 blue: pixels 0 to 2 tell the three renderers apart.
TEST_F(ScreenRefresh, ModeDispatchByPortSix) {
  // The value 0xFC picks the same renderer as 0x00, and 0x03 the same as 0x02. In two colours only
  // bit 7 of 0x82 lights a pixel among the first three, while four colours light pixels 0 and 1.
  constexpr Rgb kBlue{0, 0, 127}, kBright{0, 0, 255}, kBlack{0, 0, 0};
  struct Case { uint8_t port6; Rgb pixels[3]; };
  const Case cases[] = {{0xFC, {kBlue, kBlack, kBlack}}, {0x01, {kBlue, kBlue, kBlack}},
                        {0x02, {kBright, kBright, kBright}}, {0x03, {kBright, kBright, kBright}}};
  for (const auto& c : cases) {
    SetUp();
    Picture(c.port6, 1, 1);
    Palette(0x00, 0x01);
    z80::Mem[0x10000] = 0x82;
    Screen::redraw();
    for (int x = 0; x < 3; ++x) EXPECT_EQ(Dib(x, 0), c.pixels[x]) << "port 6 = " << int{c.port6} << ", x " << x;
  }
}

}  // namespace
}  // namespace tvc_test
