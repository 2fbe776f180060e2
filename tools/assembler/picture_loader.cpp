// Sampling a picture into the TVC pixel layouts, one table row per loader button.
#include "tools/assembler/picture_loader.h"

#include "display/colour_split.h"
#include "machine/paging.h"
#include "machine/ports.h"
#include "machine/state.h"

namespace assembler {

namespace {

using Colour::SplitBlue;
using Colour::SplitGray;
using Colour::SplitGreen;
using Colour::SplitRed;

// A 240-line loader writes 240 × 64 = 15360 bytes from here; the 256-line loader writes 16384.
constexpr int32_t kVideoPage0 = 0x10000;
constexpr int32_t kBytesPerLine = 64;
// The memory copy of port 6's value, which keeps the bits besides the mode.
constexpr uint16_t kPort6Copy = 0x0B13;

enum class Layout { TwoColour, FourColour, SixteenColour };

struct Loader {
  Layout layout;
  int32_t x_step;       // source columns between the sampling starts of two bytes
  int32_t row_step;     // source rows between two lines
  int32_t lines;
  int32_t mode;         // the video mode set afterwards, or -1
  int32_t intensity;    // gray limit of the 16-colour intensity bit
};

constexpr Loader LoaderOf(PictureButton button) {
  switch (button) {
    case PictureButton::Command9: return {Layout::TwoColour, 8, 2, 240, 0, 100};
    case PictureButton::Command10: return {Layout::FourColour, 8, 2, 240, 1, 100};
    case PictureButton::Command16: return {Layout::SixteenColour, 8, 2, 240, 2, 100};
    case PictureButton::Command17: return {Layout::FourColour, 4, 2, 240, -1, 100};
    case PictureButton::Command18: return {Layout::SixteenColour, 2, 2, 240, -1, 100};
    case PictureButton::Command19: return {Layout::FourColour, 4, 1, 240, -1, 100};
    case PictureButton::Command20: return {Layout::SixteenColour, 2, 1, 256, -1, 130};
  }
  // This is reached only by a value outside the enumerators, which gets the first button's loader.
  return {Layout::TwoColour, 8, 2, 240, 0, 100};
}

uint8_t Bit(bool set, int position) { return static_cast<uint8_t>(set ? 1 << position : 0); }

uint8_t TwoColourByte(const Picture& picture, int32_t x, int32_t y, int32_t threshold) {
  uint8_t byte = 0;
  // The leftmost pixel goes into bit 7. With threshold 50, only a gray above 128 sets a bit.
  for (int k = 0; k < 8; ++k) byte |= Bit(SplitGray(picture.At(x + k, y)) > threshold + 78, 7 - k);
  return byte;
}

uint8_t FourColourByte(const Picture& picture, int32_t x, int32_t y, int32_t threshold) {
  uint8_t byte = 0;
  for (int k = 0; k < 4; ++k) {
    const uint32_t pixel = picture.At(x + k, y);
    // A strong blue sets both of the pixel's bits. The second pixel uses the lower limit 128.
    const bool strong_blue = SplitBlue(pixel) > (k == 1 ? 128 : 198);
    // Pixel k puts its red bit at 3 - k and its green bit at 7 - k, so red fills the low nibble
    // and green the high one.
    byte |= Bit(SplitRed(pixel) > threshold + 49 || strong_blue, 3 - k);
    byte |= Bit(SplitGreen(pixel) > threshold + 49 || strong_blue, 7 - k);
  }
  return byte;
}

uint8_t SixteenColourByte(const Picture& picture, int32_t x, int32_t y, int32_t threshold, int32_t intensity) {
  uint8_t byte = 0;
  for (int k = 0; k < 2; ++k) {
    const uint32_t pixel = picture.At(x + k, y);
    const int low = 1 - k;   // the left pixel holds bits 7, 5, 3, 1; the right one 6, 4, 2, 0
    // The intensity bit compares gray with the loader's fixed limit, not with the scroll bar's
    // threshold.
    byte |= Bit(SplitGray(pixel) > intensity, 6 + low);
    byte |= Bit(SplitGreen(pixel) > threshold + 49, 4 + low);
    byte |= Bit(SplitRed(pixel) > threshold + 49, 2 + low);
    byte |= Bit(SplitBlue(pixel) > threshold + 49, low);
  }
  return byte;
}

}  // namespace

uint32_t Picture::At(int32_t x, int32_t y) const {
  // A point outside the picture reads as the background, so the loaders may sample past a small
  // picture's edge.
  if (x < 0 || y < 0 || x >= width || y >= height) return background;
  // The pixels are stored row by row, y × width + x.
  return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

Picture DesignPicture(uint32_t background) {
  Picture picture{512, 512, std::vector<uint32_t>(512 * 512), background};
  for (int32_t y = 0; y < 512; ++y)
    for (int32_t x = 0; x < 512; ++x) {
      // x / 2 ramps from 0 to 255 across the 512 columns. The same value goes into red, green and
      // blue, giving gray.
      const uint32_t gray = static_cast<uint32_t>(x / 2);
      picture.pixels[static_cast<size_t>(y * 512 + x)] = gray | (gray << 8) | (gray << 16);
    }
  return picture;
}

void LoadPicture(const Picture& picture, int32_t threshold, PictureButton button) {
  const Loader loader = LoaderOf(button);
  int32_t index = kVideoPage0;
  for (int32_t line = 0; line < loader.lines; ++line) {
    // With row_step 2, 240 lines sample source rows 0 to 478; Command20's row_step 1 with 256
    // lines samples rows 0 to 255.
    const int32_t y = line * loader.row_step;
    for (int32_t column = 0; column < kBytesPerLine; ++column) {
      // With x_step 8, two-colour bytes cover 512 columns. Four-colour bytes at step 8 read 4 of
      // every 8 columns.
      const int32_t x = column * loader.x_step;
      uint8_t byte = 0;
      switch (loader.layout) {
        case Layout::TwoColour: byte = TwoColourByte(picture, x, y, threshold); break;
        case Layout::FourColour: byte = FourColourByte(picture, x, y, threshold); break;
        case Layout::SixteenColour: byte = SixteenColourByte(picture, x, y, threshold, loader.intensity); break;
      }
      // index only counts up, so the lines are written back to back, 64 bytes each.
      z80::Mem[static_cast<size_t>(index++)] = byte;
    }
  }
  if (loader.mode < 0) return;
  // The top six bits of the stored copy are kept, and the low two bits take mode 0, 1 or 2.
  const uint8_t port6 = static_cast<uint8_t>((z80::MemRead(kPort6Copy) & 0xFC) | loader.mode);
  z80::PortOut(6, port6);
  // The copy is written as well as the port, so it matches what the port was last given.
  z80::MemWrite(kPort6Copy, port6);
}

}  // namespace assembler
