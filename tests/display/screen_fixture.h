// A cleared machine for the screen tests: zero memory, ports and CRTC, an empty timeline, the
// design values of every switch the screen reads, and the picture read back as RGB pixels.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "display/mdib.h"
#include "display/png_image.h"
#include "display/screen_refresh.h"
#include "display/timeline.h"
#include "machine/controls.h"
#include "machine/hooks.h"
#include "machine/paging.h"
#include "machine/ports.h"
#include "machine/random.h"
#include "machine/state.h"
#include "tools/error_sim.h"

namespace tvc_test {

// The channels are ints so that expected colours compare and print as numbers, not as characters.
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class ScreenFixture : public ::testing::Test {
 protected:
  // Tests also call this inside their loops to start each case from the same cleared machine. The
  // page table is rebuilt after the ports change and again after ErrorSimOn changes, as the tests
  // do whenever they change either.
  void SetUp() override {
    z80::Mem.fill(0);
    z80::Ports.fill(0);
    z80::RebuildPageTable();
    z80::FrameT = 0;
    HW::CRTCReg.fill(0);
    Timeline::PalTable = {};
    Timeline::PalLine = 0;
    Timeline::BorderBand.fill(0);
    Timeline::BorderRows.fill(0);
    MDib::DibBits.clear();
    MDib::DibWidth = MDib::DibHeight = 0;
    Screen::GdiBitmap.clear();
    Screen::BitmapSize = 0;
    Screen::PicD = {};
    Screen::PictureDrawn = Screen::Drawn::Nothing;
    Screen::BorderDrawn = false;
    Controls::TScreen::xScreenDIB = true;
    Controls::TScreen::xScreenNoise = false;
    Controls::CPUmon::Check5 = Controls::CPUmon::Check6 = true;
    ErrorSim::ErrorSimOn = 0;
    z80::RebuildPageTable();
    ErrorSim::BitMask = 0;
    Controls::ErrorSim::Option1 = 0;
    Controls::ErrorSim::Check2 = Controls::ErrorSim::Check3 = false;
    Controls::ErrorSim::Check4 = Controls::ErrorSim::Check5 = false;
    hooks::installed = {};
    redraws_ = 0;
    // The redraw hook only counts calls, so tests can check how often the window is told. TearDown
    // clears the hooks so the counter is not called after the test.
    hooks::installed.Redraw = [] { ++redraws_; };
    // Reseeding with no argument lets a test compare the next Rnd value against a freshly reseeded
    // generator.
    numeric::Reseed();
  }

  void TearDown() override { hooks::installed = {}; }

 public:

  // Mode (port 6), page select (port 0x0F), R1 and R6.
  static void Picture(int mode, int columns, int rows, uint8_t page = 0x00) {
    z80::Ports[6] = static_cast<uint8_t>(mode);
    z80::Ports[0x0F] = page;
    // The page table is rebuilt so that the new port values are in effect before the test draws.
    z80::RebuildPageTable();
    HW::CRTCReg[1] = columns;
    HW::CRTCReg[6] = rows;
  }

  static void Palette(uint8_t p0, uint8_t p1, uint8_t p2 = 0, uint8_t p3 = 0) {
    z80::Ports[0x60] = p0;
    z80::Ports[0x61] = p1;
    z80::Ports[0x62] = p2;
    z80::Ports[0x63] = p3;
  }

  // Pixel (x, y) of the 24-bit bitmap.
  static Rgb Dib(int x, int y) {
    // at() throws when (x, y) lies outside the bitmap, so a bad coordinate fails the test instead
    // of reading past the buffer. Each pixel is stored blue, green, red, hence the reversed order.
    const uint8_t* p = &MDib::DibBits.at((static_cast<size_t>(y) * MDib::DibWidth + x) * 3);
    return {p[2], p[1], p[0]};
  }

  // Pixel (x, y) of the 32-bit buffer, whose width is the picture box's.
  static Rgb Gdi(int x, int y) {
    // The row stride is PicD.Width pixels of four bytes. The fourth byte of each pixel is not read
    // here.
    const uint8_t* p = &Screen::GdiBitmap.at((static_cast<size_t>(y) * Screen::PicD.Width + x) * 4);
    return {p[2], p[1], p[0]};
  }

  static RgbImage DibImage() {
    RgbImage image{MDib::DibWidth, MDib::DibHeight, {}};
    // The i + 2 bound skips a trailing partial triple. Each stored BGR triple is appended as R, G,
    // B.
    for (size_t i = 0; i + 2 < MDib::DibBits.size(); i += 3)
      image.rgb.insert(image.rgb.end(), {MDib::DibBits[i + 2], MDib::DibBits[i + 1], MDib::DibBits[i]});
    return image;
  }

  static RgbImage GdiImage() {
    RgbImage image{Screen::PicD.Width, Screen::PicD.Height, {}};
    const size_t pixels = static_cast<size_t>(image.width) * image.height;
    // Only width × height pixels are copied. GdiBitmap can be one byte longer than that, as the
    // refresh tests check, and that byte is left out.
    for (size_t i = 0; i < pixels; ++i)
      image.rgb.insert(image.rgb.end(), {Screen::GdiBitmap[4 * i + 2], Screen::GdiBitmap[4 * i + 1],
                                         Screen::GdiBitmap[4 * i]});
    return image;
  }

  static inline int redraws_ = 0;
};

}  // namespace tvc_test
