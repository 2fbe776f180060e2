// The raster timeline: palette slots recorded along FrameT, the border bands and their drawing.
#include <climits>

#include "display/screen_fixture.h"

namespace tvc_test {
namespace {

using RasterTimeline = ScreenFixture;

constexpr Rgb kBlue{0, 0, 127}, kRed{124, 0, 0}, kBlack{0, 0, 0};

// A 2-colour picture of 256 rows whose bytes are all set, so each row shows palette register 1.
void AllSetPicture() {
  ScreenFixture::Picture(0, 1, 64);
  std::fill_n(&z80::Mem[0x10000], 0x4000, 0xFF);
}

Rgb Row(int n) { return ScreenFixture::Dib(0, 2 * (n - 1)); }

void WriteAt(int32_t frame_t, uint8_t port, uint8_t value) {
  z80::FrameT = frame_t;
  z80::PortOut(port, value);
}

TEST_F(RasterTimeline, PaletteWriteTakesEffectFromItsRasterLine) {
  AllSetPicture();
  Palette(0x00, 0x01);
  Timeline::PALchNull();
  WriteAt(24500, 0x61, 0x04);   // slot 100
  for (int s = 0; s <= 100; ++s) ASSERT_EQ(Timeline::PalTable[s][1], 0x01) << "slot " << s;
  EXPECT_EQ(Timeline::PalLine, 100);
  Screen::redraw();
  for (int n = 1; n <= 99; ++n) ASSERT_EQ(Row(n), kBlue) << "row " << n;
  for (int n = 100; n <= 255; ++n) ASSERT_EQ(Row(n), kRed) << "row " << n;
  EXPECT_EQ(Timeline::PalLine, 100);   // completion leaves it; the run loop's PALchNull resets it
}

TEST_F(RasterTimeline, NoPaletteWriteShowsTheCurrentPaletteOnEveryRow) {
  AllSetPicture();
  Palette(0x00, 0x04);
  Screen::redraw();
  for (int n = 1; n <= 255; ++n) ASSERT_EQ(Row(n), kRed) << "row " << n;
  EXPECT_EQ(Timeline::PalTable[256][1], 0);   // the slot past the frame is never written
}

TEST_F(RasterTimeline, TwoWritesInOneSlotLeaveTheSecond) {
  AllSetPicture();
  Palette(0x00, 0x00);
  WriteAt(245 * 40, 0x61, 0x04);
  WriteAt(245 * 40 + 200, 0x61, 0x01);
  WriteAt(245 * 60, 0x61, 0x00);
  EXPECT_EQ(Timeline::PalTable[40][1], 0x01);
  Screen::redraw();
  EXPECT_EQ(Row(39), kBlack);
  EXPECT_EQ(Row(40), kBlue);
  EXPECT_EQ(Row(59), kBlue);
  EXPECT_EQ(Row(60), kBlack);
}

// Without a redraw PalLine keeps its slot; a write in the next frame at a lower slot records
// nothing and moves PalLine down.
TEST_F(RasterTimeline, FrameWithoutRedrawKeepsThePaletteLine) {
  Palette(0x00, 0x01);
  WriteAt(245 * 200, 0x61, 0x04);
  Timeline::PalTable[10][1] = 0x77;
  WriteAt(245 * 10 - 1, 0x61, 0x10);   // slot 9
  EXPECT_EQ(Timeline::PalLine, 9);
  EXPECT_EQ(Timeline::PalTable[9][1], 0x01);   // from the first frame
  EXPECT_EQ(Timeline::PalTable[10][1], 0x77);
}

// Positions outside a frame, as a snapshot may bring, stay inside the table.
TEST_F(RasterTimeline, PositionsOutsideTheFrameStayInTheTable) {
  Palette(0x00, 0x05);
  for (const int32_t t : {INT_MAX, 70000, -1, INT_MIN}) WriteAt(t, 0x61, 0x05);
  Timeline::PalLine = INT_MIN;
  Timeline::CompletePalette();
  Timeline::PalLine = INT_MAX;
  Timeline::PALSet();
  EXPECT_EQ(Timeline::PalTable[0][1], 0x05);
  EXPECT_EQ(Timeline::PalTable[256][1], 0);
  for (const int32_t t : {INT_MAX, -1, INT_MIN}) WriteAt(t, 0x00, 0xAA);
}

TEST_F(RasterTimeline, BorderColourOfPortZero) {
  struct Case { uint8_t value; uint32_t colour; };
  using Timeline::RgbColour;
  const Case cases[] = {{0x80, RgbColour(128, 128, 128)}, {0xAA, RgbColour(255, 255, 255)},
                        {0x55, RgbColour(0, 0, 0)},       {0x02, RgbColour(0, 0, 128)},
                        {0x20, RgbColour(0, 128, 0)},     {0x08, RgbColour(128, 0, 0)},
                        {0x2A, RgbColour(192, 192, 192)}, {0x82, RgbColour(0, 0, 255)},
                        {0xA8, RgbColour(255, 255, 0)}};
  for (const auto& c : cases) EXPECT_EQ(Timeline::BorderColour(c.value), c.colour) << int{c.value};
}

// A write in band b colours bands b to 287.
TEST_F(RasterTimeline, BorderWriteColoursFromItsBandOn) {
  struct Case { int32_t frame_t; int first_band; };
  for (const auto& c : {Case{0, 0}, Case{62500, 286}, Case{218 * 100 + 217, 100}, Case{-5, 0}, Case{INT_MAX, 288}}) {
    SetUp();
    WriteAt(c.frame_t, 0x00, 0xAA);
    for (int b = 0; b < Timeline::kBands; ++b)
      ASSERT_EQ(Timeline::BorderBand[b], b >= c.first_band ? 0xFFFFFFu : 0u) << "FrameT " << c.frame_t << " band " << b;
  }
}

// Band n becomes window rows 2n and 2n + 1; the next frame starts with the last band's colour.
TEST_F(RasterTimeline, BorderDrawGivesRowsAndCarriesTheLastColour) {
  WriteAt(0, 0x00, 0x02);
  WriteAt(218 * 10, 0x00, 0x08);
  WriteAt(218 * 280, 0x00, 0x20);
  Screen::redraw();
  EXPECT_TRUE(Screen::BorderDrawn);
  const uint32_t blue = Timeline::Color16[1], red = Timeline::Color16[4], green = Timeline::Color16[2];
  EXPECT_EQ(Timeline::BorderRows[19], blue);
  EXPECT_EQ(Timeline::BorderRows[20], red);
  EXPECT_EQ(Timeline::BorderRows[559], red);
  EXPECT_EQ(Timeline::BorderRows[560], green);
  EXPECT_EQ(Timeline::BorderRows[575], green);
  for (uint32_t band : Timeline::BorderBand) ASSERT_EQ(band, green);
}

// With "Border" unchecked the bands keep earlier frames' colours where no later write reached.
TEST_F(RasterTimeline, UncheckedBorderKeepsStaleBands) {
  Controls::CPUmon::Check6 = false;
  WriteAt(0, 0x00, 0x02);
  Screen::redraw();
  WriteAt(218 * 100, 0x00, 0x08);
  Screen::redraw();
  EXPECT_FALSE(Screen::BorderDrawn);
  Controls::CPUmon::Check6 = true;
  Screen::redraw();
  EXPECT_EQ(Timeline::BorderRows[0], Timeline::Color16[1]);
  EXPECT_EQ(Timeline::BorderRows[200], Timeline::Color16[4]);
}

}  // namespace
}  // namespace tvc_test
