// The 2-, 4-, 16-colour and 80-column renderers on both drawing paths.
#include "display/renderers.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "display/mdib.h"
#include "display/screen_refresh.h"
#include "display/timeline.h"
#include "machine/controls.h"
#include "machine/random.h"
#include "machine/rounding.h"
#include "machine/state.h"

namespace Screen {

namespace {

constexpr uint32_t kPageSize = 0x4000;
constexpr int kPixelsPerByte = 8;
constexpr int kMaxRowBytes = kMaxColumns;

struct Bgr {
  uint8_t b, g, r;
};

constexpr Bgr FromColour(uint32_t c) {
  return {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)};
}

uint8_t* Put(uint8_t* out, Bgr c, int count) {
  for (int i = 0; i < count; ++i, out += 3) {
    out[0] = c.b;
    out[1] = c.g;
    out[2] = c.r;
  }
  return out;
}

Bgr TwoColour(uint8_t c) { return FromColour(Timeline::PaletteColour(c)); }

Bgr FourColour(uint8_t c) {
  static const uint8_t kLevel[2] = {static_cast<uint8_t>(numeric::RoundHalfEven(127.12)),
                                    static_cast<uint8_t>(numeric::RoundHalfEven(127.12 * 2))};
  const uint8_t level = kLevel[(c & 0x40) ? 1 : 0];
  return {static_cast<uint8_t>((c & 0x01) ? level : 0), static_cast<uint8_t>((c & 0x10) ? level : 0),
          static_cast<uint8_t>((c & 0x04) ? level : 0)};
}

// A 16-colour pixel from bits 0 (blue), 4 (green), 2 (red) and 6 (bright) of x; the left pixel
// of a byte is the right pixel of the byte shifted down by one. Bright alone is black.
constexpr Bgr SixteenColour(uint8_t x) {
  int n = (x & 1) | ((x >> 4) & 1) << 1 | ((x >> 2) & 1) << 2;
  if (n != 0 && (x & 0x40)) n += 8;
  return FromColour(Timeline::Color16[n]);
}

struct PixelPair {
  Bgr left, right;
};
constexpr std::array<PixelPair, 256> kSixteen = [] {
  std::array<PixelPair, 256> t{};
  for (int v = 0; v < 256; ++v)
    t[v] = {SixteenColour(static_cast<uint8_t>(v >> 1)), SixteenColour(static_cast<uint8_t>(v))};
  return t;
}();

// Picture row n (from 1) uses palette slot n; rows past the table use its last slot.
const std::array<uint8_t, 4>& RowPalette(int n) {
  return Timeline::PalTable[std::min(n, Timeline::kPalSlots - 1)];
}

// Row expanders: `count` video bytes to count * 8 pixels of 24 bits.
void Expand2(int n, const uint8_t* bytes, int count, uint8_t* out) {
  const auto& pal = RowPalette(n);
  const Bgr colour[2] = {TwoColour(pal[0]), TwoColour(pal[1])};
  for (int i = 0; i < count; ++i)
    for (int bit = 7; bit >= 0; --bit) out = Put(out, colour[(bytes[i] >> bit) & 1], 1);
}

// Pixel p (0..3 from the left) uses register 2 * bit(3 - p) + bit(7 - p), two pixels wide.
void Expand4(int n, const uint8_t* bytes, int count, uint8_t* out) {
  const auto& pal = RowPalette(n);
  const Bgr colour[4] = {FourColour(pal[0]), FourColour(pal[1]), FourColour(pal[2]), FourColour(pal[3])};
  for (int i = 0; i < count; ++i)
    for (int p = 0; p < 4; ++p) {
      const int reg = 2 * ((bytes[i] >> (3 - p)) & 1) + ((bytes[i] >> (7 - p)) & 1);
      out = Put(out, colour[reg], 2);
    }
}

void Expand16(int, const uint8_t* bytes, int count, uint8_t* out) {
  for (int i = 0; i < count; ++i) {
    out = Put(out, kSixteen[bytes[i]].left, 4);
    out = Put(out, kSixteen[bytes[i]].right, 4);
  }
}

// The 2-, 4- and 16-colour modes read the page continuously and wrap at its end.
class PageReader {
 public:
  explicit PageReader(uint32_t units_per_offset)
      : base_(PageBase()), offset_(StartAddress(units_per_offset) - base_) {}

  void Read(uint8_t* bytes, int count) {
    for (int i = 0; i < count; ++i) {
      bytes[i] = z80::Mem[base_ + offset_];
      offset_ = (offset_ + 1) % kPageSize;
    }
  }

 private:
  uint32_t base_;
  uint32_t offset_;
};

// "Screen noise": about 1.8 % of the bytes gain bit 0, 2, 4, 6 wherever bit 1, 3, 5, 7 is set.
void AddNoise(uint8_t* bytes, int count) {
  for (int i = 0; i < count; ++i) {
    const int64_t r = numeric::RoundHalfEven(static_cast<double>(numeric::Rnd()) * 255.0);
    if (r > 250) bytes[i] |= (bytes[i] >> 1) & 0x55;
  }
}

// The 80-column mode's skew: from byte position S(j) of row j on, the offset moves up 192.
struct Skew {
  int split;   // S(j)
  int left;    // L(j); R(j) = L(j) + 192
};
constexpr int kSkewRight = 192;
constexpr std::array<Skew, 16> kSkew = {{{65, 0},    {65, -16},  {65, -32},  {65, -48},
                                         {49, -48},  {49, -64},  {49, -80},  {49, -96},
                                         {33, -96},  {33, -112}, {33, -128}, {33, -144},
                                         {17, -144}, {17, -160}, {17, -176}, {17, -192}}};

// Only the end of the memory image bounds the 80-column reads.
void Read80(uint32_t start, int n, uint8_t* bytes, int count) {
  for (int l = 1; l <= count; ++l) {
    const int64_t a = Address80(start, n, l);
    bytes[l - 1] = (a >= 0 && a < z80::kMemSize) ? z80::Mem[a] : 0;
  }
}

void WidenToGdi(const uint8_t* row24, int pixels, uint8_t* out) {
  for (int i = 0; i < pixels; ++i, row24 += 3, out += 4) {
    out[0] = row24[0];
    out[1] = row24[1];
    out[2] = row24[2];
    out[3] = 0;
  }
}

// Draws DibHeight / 2 video rows of DibWidth / 8 bytes each: fetch(n, bytes, count) gives the
// video bytes of row n, expand turns them into 24-bit pixels.
template <class Fetch, class Expand>
void Draw(bool dib, Fetch fetch, Expand expand) {
  MDib::DibResize(PicD.Width, PicD.Height);
  const int rows = MDib::DibHeight / 2;
  const int count = std::min(MDib::DibWidth / kPixelsPerByte, kMaxRowBytes);
  const size_t row_bytes = static_cast<size_t>(MDib::DibWidth) * 3;
  std::array<uint8_t, kMaxRowBytes> bytes;
  if (row_bytes == 0) {   // R1 or R6 of 0: an empty picture
    PictureDrawn = dib ? Drawn::Dib : Drawn::Gdi;
    return;
  }
  if (dib) {
    PictureDrawn = Drawn::Dib;
    for (int n = 1; n <= rows; ++n) {
      uint8_t* row = MDib::DibBits.data() + static_cast<size_t>(2 * (n - 1)) * row_bytes;
      fetch(n, bytes.data(), count);
      expand(n, bytes.data(), count, row);
      std::memcpy(row + row_bytes, row, row_bytes);
    }
    return;
  }
  const size_t gdi_row_bytes = static_cast<size_t>(MDib::DibWidth) * 4;
  if (GdiBitmap.size() < gdi_row_bytes * static_cast<size_t>(MDib::DibHeight)) return;   // not sized yet
  PictureDrawn = Drawn::Gdi;
  static std::vector<uint8_t> row24;
  row24.resize(row_bytes);
  for (int n = 1; n <= rows; ++n) {
    fetch(n, bytes.data(), count);
    expand(n, bytes.data(), count, row24.data());
    WidenToGdi(row24.data(), MDib::DibWidth, GdiBitmap.data() + static_cast<size_t>(2 * (n - 1)) * gdi_row_bytes);
  }
}

using Expander = void (*)(int n, const uint8_t* bytes, int count, uint8_t* out);

void DrawPageMode(bool dib, uint32_t units_per_offset, Expander expand, bool noisy) {
  PageReader page(units_per_offset);
  Draw(
      dib,
      [&page, noisy](int, uint8_t* bytes, int count) {
        page.Read(bytes, count);
        if (noisy && Controls::TScreen::xScreenNoise) AddNoise(bytes, count);
      },
      expand);
}

}  // namespace

uint32_t PageBase() {
  static constexpr uint32_t kBase[4] = {0x10000, 0x20000, 0x24000, 0x28000};
  return kBase[(z80::Ports[0x0F] & 0x30) >> 4];
}

uint32_t StartAddress(uint32_t units_per_offset) {
  const uint32_t units = static_cast<uint32_t>(HW::CRTCReg[12]) * 256u + static_cast<uint32_t>(HW::CRTCReg[13]);
  return PageBase() + units * units_per_offset % kPageSize;
}

void Srefresh2() {
  if (Controls::TScreen::xScreenDIB) return Srefresh2DIB();
  DrawPageMode(false, 8, Expand2, true);
}

void Srefresh4() {
  if (Controls::TScreen::xScreenDIB) return Srefresh4DIB();
  DrawPageMode(false, 4, Expand4, false);
}

// The 32-bit path has no 80-column variant.
void Srefresh16() {
  if (Controls::TScreen::xScreenDIB) return Srefresh16DIB();
  DrawPageMode(false, 1, Expand16, false);
}

void Srefresh2DIB() { DrawPageMode(true, 8, Expand2, true); }
void Srefresh4DIB() { DrawPageMode(true, 4, Expand4, false); }

void Srefresh16DIB() {
  if (HW::CRTCReg[1] == 80) return Srefresh16DIB80();
  DrawPageMode(true, 1, Expand16, false);
}

// Row n reads start + 80 (n - 1) + (l - 1) + d, d = L(j) before position S(j), R(j) from it.
int64_t Address80(uint32_t start, int n, int l) {
  const Skew& skew = kSkew[((n - 1) % 16 + 16) % 16];
  const int d = l < skew.split ? skew.left : skew.left + kSkewRight;
  return int64_t{start} + 80 * int64_t{n - 1} + (l - 1) + d;
}

void Srefresh16DIB80() {
  const uint32_t start = StartAddress(1);
  Draw(true, [start](int n, uint8_t* bytes, int count) { Read80(start, n, bytes, count); }, Expand16);
}

}  // namespace Screen
