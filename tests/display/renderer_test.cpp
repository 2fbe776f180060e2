// The renderers: colours of every mode on both paths, addressing, 80 columns, noise and bounds.
#include <algorithm>
#include <climits>

#include "display/renderers.h"
#include "display/screen_fixture.h"
#include "machine/rounding.h"

namespace tvc_test {
namespace {

using ScreenRenderers = ScreenFixture;

constexpr Rgb kBlack{0, 0, 0};

struct TinyCase {
  const char* what;
  int mode;
  std::vector<uint8_t> bytes;      // the first video row
  std::array<uint8_t, 4> palette;
  std::vector<Rgb> pixels;         // its pixels from the left
};

std::vector<Rgb> Repeat(std::initializer_list<std::pair<Rgb, int>> runs) {
  std::vector<Rgb> out;
  for (const auto& [colour, count] : runs) out.insert(out.end(), count, colour);
  return out;
}

const std::vector<TinyCase> kTinyCases = {
    {"2 colours: set bits use register 1, bright levels", 0, {0x81}, {0x00, 0x55},
     Repeat({{{248, 224, 254}, 1}, {kBlack, 6}, {{248, 224, 254}, 1}})},
    {"2 colours: plain levels of each channel", 0, {0x0F}, {0x01, 0x14},
     Repeat({{{0, 0, 127}, 4}, {{124, 112, 0}, 4}})},
    {"2 colours: bright blue, two bytes", 0, {0xF0, 0x3C}, {0x41, 0x10},
     Repeat({{{0, 112, 0}, 4}, {{0, 0, 254}, 4}, {{0, 0, 254}, 2}, {{0, 112, 0}, 4}, {{0, 0, 254}, 2}})},
    {"4 colours: registers 0, 1, 2, 3 from the left", 1, {0x53}, {0x00, 0x55, 0x04, 0x11},
     Repeat({{kBlack, 2}, {{254, 254, 254}, 2}, {{127, 0, 0}, 2}, {{0, 127, 127}, 2}})},
    {"4 colours: register 2 from bit 3, bright", 1, {0x08, 0x0F}, {0x00, 0x01, 0x50, 0x44},
     Repeat({{{0, 254, 0}, 2}, {kBlack, 6}, {{0, 254, 0}, 8}})},
    {"16 colours: bright alone is black", 2, {0x80, 0x40}, {}, Repeat({{kBlack, 16}})},
    {"16 colours: 0xAA white and black, 0x02 dark blue", 3, {0xAA, 0x02}, {},
     Repeat({{{255, 255, 255}, 4}, {kBlack, 4}, {{0, 0, 128}, 4}, {kBlack, 4}})},
    {"16 colours: light grey, bright right pixel", 2, {0x3A, 0x45}, {},
     Repeat({{{192, 192, 192}, 4}, {{0, 128, 0}, 4}, {kBlack, 4}, {{255, 0, 255}, 4}})},
};

// R6 of 1 gives four video rows; only the first has bytes, so rows 2 to 4 read zeros.
TEST_F(ScreenRenderers, TinyPicturesOnBothPaths) {
  for (const bool dib : {true, false}) {
    for (const auto& c : kTinyCases) {
      SCOPED_TRACE(std::string(c.what) + (dib ? " (DIB)" : " (32-bit)"));
      SetUp();
      Controls::TScreen::xScreenDIB = dib;
      Picture(c.mode, static_cast<int>(c.bytes.size()), 1);
      Palette(c.palette[0], c.palette[1], c.palette[2], c.palette[3]);
      std::copy(c.bytes.begin(), c.bytes.end(), &z80::Mem[0x10000]);
      Screen::redraw();
      ASSERT_EQ(Screen::PictureDrawn, dib ? Screen::Drawn::Dib : Screen::Drawn::Gdi);
      ASSERT_EQ(MDib::DibWidth, static_cast<int>(c.pixels.size()));
      ASSERT_EQ(MDib::DibHeight, 8);
      for (int x = 0; x < MDib::DibWidth; ++x) {
        if (dib) {
          EXPECT_EQ(Dib(x, 0), c.pixels[x]) << "x " << x;
          EXPECT_EQ(Dib(x, 1), c.pixels[x]) << "doubled row, x " << x;
        } else {
          EXPECT_EQ(Gdi(x, 0), c.pixels[x]) << "x " << x;
          EXPECT_EQ(Gdi(x, 1), kBlack) << "dark row, x " << x;
          EXPECT_EQ(Screen::GdiBitmap[(static_cast<size_t>(x)) * 4 + 3], 0);
        }
      }
    }
  }
}

TEST_F(ScreenRenderers, PageBaseFromPortF) {
  struct Case { uint8_t port_f; uint32_t base; };
  for (const auto& c : {Case{0x00, 0x10000}, Case{0x10, 0x20000}, Case{0x20, 0x24000}, Case{0x30, 0x28000},
                        Case{0xCF, 0x10000}, Case{0x3C, 0x28000}}) {
    SCOPED_TRACE(c.port_f);
    SetUp();
    Picture(2, 1, 1, c.port_f);
    z80::Mem[c.base] = 0xFF;
    EXPECT_EQ(Screen::PageBase(), c.base);
    Screen::redraw();
    EXPECT_EQ(Dib(0, 0), (Rgb{255, 255, 255}));
  }
}

// The R12/R13 offset counts 8, 4 or 1 bytes by mode, reduced modulo the page.
TEST_F(ScreenRenderers, StartOffsetByMode) {
  struct Case { int mode; int r12, r13; uint32_t offset; };
  const Case cases[] = {{0, 0, 1, 8},      {0, 1, 0, 0x800},  {0, 8, 0, 0},     {0, 16, 0, 0},
                        {0, 0x3F, 0xFF, 0x3FF8}, {1, 0, 1, 4}, {1, 0x10, 0, 0}, {1, 0x3F, 0xFF, 0x3FFC},
                        {2, 0x12, 0x34, 0x1234}, {3, 0x3F, 0xFF, 0x3FFF}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " R12 " << c.r12 << " R13 " << c.r13);
    SetUp();
    Picture(c.mode, 1, 1, 0x10);
    Palette(0x00, 0x01);
    HW::CRTCReg[12] = c.r12;
    HW::CRTCReg[13] = c.r13;
    EXPECT_EQ(Screen::StartAddress(c.mode == 0 ? 8 : c.mode == 1 ? 4 : 1), 0x20000 + c.offset);
    z80::Mem[0x20000 + c.offset] = 0x82;   // its first pixel is lit in every mode
    Screen::redraw();
    EXPECT_NE(Dib(0, 0), kBlack);
  }
}

// Register values beyond what a CRTC write stores still give an offset inside the page.
TEST_F(ScreenRenderers, StartOffsetOfAnyRegisterValueStaysInPage) {
  for (const int r : {-1, INT_MIN, INT_MAX, 0x12345}) {
    HW::CRTCReg[12] = HW::CRTCReg[13] = r;
    for (const uint32_t k : {8u, 4u, 1u}) EXPECT_LT(Screen::StartAddress(k) - Screen::PageBase(), 0x4000u);
  }
}

// Rows run on from one to the next, and the page wraps from its last byte to its first.
TEST_F(ScreenRenderers, PageWrapsAt3FFF) {
  Picture(2, 1, 1, 0x20);
  HW::CRTCReg[12] = 0x3F;
  HW::CRTCReg[13] = 0xFE;
  z80::Mem[0x24000 + 0x3FFE] = 0x02;   // dark blue
  z80::Mem[0x24000 + 0x3FFF] = 0x20;   // dark green
  z80::Mem[0x24000] = 0x08;            // dark red
  z80::Mem[0x24001] = 0xAA;            // white
  z80::Mem[0x28000] = 0xFF;            // the next page, never read
  Screen::redraw();
  EXPECT_EQ(Dib(0, 0), (Rgb{0, 0, 128}));
  EXPECT_EQ(Dib(0, 2), (Rgb{0, 128, 0}));
  EXPECT_EQ(Dib(0, 4), (Rgb{128, 0, 0}));
  EXPECT_EQ(Dib(0, 6), (Rgb{255, 255, 255}));
}

// The closed formula: m = 80 (n' \ 4) + c, read at start + (m And 63) + 64 (n' mod 4) + 256 (m \ 64).
TEST_F(ScreenRenderers, EightyColumnAddressMatchesClosedFormula) {
  for (const uint32_t start : {0x10000u, 0x10000u + 0x3FFFu, 0x28000u + 0x1234u}) {
    for (int n = 1; n <= 48; ++n)
      for (int l = 1; l <= 80; ++l) {
        const int64_t n0 = n - 1, m = 80 * (n0 / 4) + (l - 1);
        ASSERT_EQ(Screen::Address80(start, n, l), int64_t{start} + (m & 63) + 64 * (n0 % 4) + 256 * (m / 64))
            << "row " << n << " position " << l;
      }
  }
  EXPECT_EQ(Screen::Address80(0x10000, 1, 65), 0x10000 + 64 + 192);
  EXPECT_EQ(Screen::Address80(0x10000, 14, 1), 0x10000 + 13 * 80 - 160);
}

// R1 of 80 in a 16-colour mode is the 80-column mode on the DIB path only.
TEST_F(ScreenRenderers, EightyColumnsOnlyForSixteenColoursOnDibPath) {
  struct Case { int mode; bool dib; bool skewed; };
  for (const auto& c : {Case{2, true, true}, Case{3, true, true}, Case{2, false, false}, Case{0, true, false},
                        Case{1, true, false}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.dib ? " DIB" : " 32-bit"));
    SetUp();
    Controls::TScreen::xScreenDIB = c.dib;
    Picture(c.mode, 80, 1);
    Palette(0x00, 0x01, 0x01, 0x01);
    z80::Mem[0x10000 + 64] = 0xFF;            // position 65 of row 1, plain addressing
    z80::Mem[0x10000 + 64 + 192] = 0x00;      // ... and with the skew
    Screen::redraw();
    const Rgb px = c.dib ? Dib(64 * 8, 0) : Gdi(64 * 8, 0);
    EXPECT_EQ(px == kBlack, c.skewed);
  }
}

// Past the page the 80-column mode reads on into the following memory.
TEST_F(ScreenRenderers, EightyColumnsReadPastThePage) {
  Picture(2, 80, 127, 0x30);
  HW::CRTCReg[12] = 0x3F;
  HW::CRTCReg[13] = 0xFF;
  const uint32_t start = 0x28000 + 0x3FFF;
  const int64_t last = Screen::Address80(start, 508, 80);
  ASSERT_LT(last, z80::kMemSize);
  z80::Mem[last] = 0x02;
  Screen::redraw();
  EXPECT_EQ(Dib(639 - 7, 2 * 507), (Rgb{0, 0, 128}));
}

// Each set bit 1, 3, 5, 7 of about 1.8 % of the bytes adds bit 0, 2, 4, 6; memory keeps its bytes.
TEST_F(ScreenRenderers, NoiseAddsBitsToDrawnBytesOnly) {
  for (const bool dib : {true, false}) {
    SCOPED_TRACE(dib ? "DIB" : "32-bit");
    SetUp();
    Controls::TScreen::xScreenDIB = dib;
    Controls::TScreen::xScreenNoise = true;
    Picture(0, 64, 32);
    Palette(0x00, 0x01);
    std::fill_n(&z80::Mem[0x10000], 0x4000, 0xAA);
    numeric::Reseed(77);
    Screen::redraw();
    numeric::Reseed(77);
    int altered = 0;
    for (int i = 0; i < 64 * 128; ++i) {
      const bool hit = numeric::RoundHalfEven(static_cast<double>(numeric::Rnd()) * 255.0) > 250;
      altered += hit;
      const int x = (i % 64) * 8 + 1, y = (i / 64) * 2;   // the pixel of bit 6
      ASSERT_EQ((dib ? Dib(x, y) : Gdi(x, y)) != kBlack, hit) << "byte " << i;
    }
    EXPECT_GT(altered, 50);
    EXPECT_EQ(std::count(&z80::Mem[0x10000], &z80::Mem[0x14000], 0xAA), 0x4000);
  }
}

TEST_F(ScreenRenderers, NoiseOnlyInTwoColoursAndOnlyWhileChecked) {
  struct Case { int mode; bool noise; };
  for (const auto& c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
    SetUp();
    Controls::TScreen::xScreenNoise = c.noise;
    Picture(c.mode, 8, 8);
    Screen::redraw();
    const float next = numeric::Rnd();
    numeric::Reseed();
    EXPECT_EQ(next, numeric::Rnd()) << "mode " << c.mode << " drew from the generator";
  }
}

// Rows past the palette table use its last slot, which a frame never writes.
TEST_F(ScreenRenderers, RowsPastThePaletteTableUseTheLastSlot) {
  Picture(0, 1, 127);
  Palette(0x00, 0x01);
  std::fill_n(&z80::Mem[0x10000], 0x4000, 0xFF);
  Screen::redraw();
  EXPECT_EQ(Dib(0, 2 * 254), (Rgb{0, 0, 127}));   // row 255
  EXPECT_EQ(Dib(0, 2 * 255), kBlack);             // row 256: slot 256
  EXPECT_EQ(Dib(0, 2 * 507), kBlack);             // row 508
}

// R1 or R6 of 0 draws nothing; register values no CRTC write can store stay bounded.
TEST_F(ScreenRenderers, EmptyAndOversizedPictures) {
  struct Case { int r1, r6; int width, height; };
  const Case cases[] = {{0, 30, 0, 240}, {64, 0, 512, 0}, {-3, -7, 0, 0},
                        {INT_MAX, INT_MAX, 2040, 1016}, {INT_MIN, 1000, 0, 1016}};
  for (const bool dib : {true, false})
    for (int mode = 0; mode < 3; ++mode)
      for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << " R1 " << c.r1 << " R6 " << c.r6 << (dib ? " DIB" : ""));
        SetUp();
        Controls::TScreen::xScreenDIB = dib;
        Picture(mode, c.r1, c.r6);
        HW::CRTCReg[12] = HW::CRTCReg[13] = -1;
        Screen::redraw();
        EXPECT_EQ(MDib::DibWidth, c.width);
        EXPECT_EQ(MDib::DibHeight, c.height);
        EXPECT_EQ(MDib::DibBits.size(), static_cast<size_t>(c.width) * c.height * 3);
        EXPECT_EQ(Screen::BitmapSize, c.width * c.height * 4);
      }
}

// DibResize rounds the width up to a multiple of 4 and the height to a multiple of 2, and keeps
// the bits while the size stays.
TEST_F(ScreenRenderers, DibResizeKeepsBitsOfAnUnchangedSize) {
  MDib::DibResize(13, 7);
  EXPECT_EQ(MDib::DibWidth, 16);
  EXPECT_EQ(MDib::DibHeight, 8);
  MDib::DibBits[5] = 0x5A;
  MDib::DibResize(16, 8);
  EXPECT_EQ(MDib::DibBits[5], 0x5A);
  MDib::DibResize(24, 8);
  EXPECT_EQ(MDib::DibBits.size(), 24u * 8 * 3);
  EXPECT_EQ(std::count(MDib::DibBits.begin(), MDib::DibBits.end(), 0), 24 * 8 * 3);
}

}  // namespace
}  // namespace tvc_test
