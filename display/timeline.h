// The raster timeline: border and palette changes recorded by their position in the frame.
#pragma once

#include <array>
#include <cstdint>

namespace Timeline {

constexpr int kPalSlotT = 245;     // T-states of one palette slot (one raster line)
constexpr int kPalSlots = 257;     // slots 0..256; picture row n uses slot n
constexpr int kLastFrameSlot = 255;
constexpr int kBandT = 218;        // T-states of one border band
constexpr int kBands = 288;
constexpr int kBorderRows = 2 * kBands;   // window rows above the status bar

// Colours are 0x00BBGGRR. Index bit 0 blue, 1 green, 2 red, 3 bright; bright alone is dark grey.
constexpr uint32_t RgbColour(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }
constexpr std::array<uint32_t, 16> Color16 = {
    RgbColour(0, 0, 0),       RgbColour(0, 0, 128),   RgbColour(0, 128, 0),   RgbColour(0, 128, 128),
    RgbColour(128, 0, 0),     RgbColour(128, 0, 128), RgbColour(128, 128, 0), RgbColour(192, 192, 192),
    RgbColour(128, 128, 128), RgbColour(0, 0, 255),   RgbColour(0, 255, 0),   RgbColour(0, 255, 255),
    RgbColour(255, 0, 0),     RgbColour(255, 0, 255), RgbColour(255, 255, 0), RgbColour(255, 255, 255)};

// PalTable[s][k]: palette register k (port 0x60 + k) during slot s. Slot 256 is never written.
inline std::array<std::array<uint8_t, 4>, kPalSlots> PalTable{};
inline int32_t PalLine = 0;                        // the slot the next recording starts at
inline std::array<uint32_t, kBands> BorderBand{};  // border colour in force in each band
inline std::array<uint32_t, kBorderRows> BorderRows{};  // what BorderDraw gives each window row

void BorderSet(uint8_t value);   // port 0x00
void PALSet();                   // before a palette port write: record the palette so far
void PALchNull();                // after a redraw: start the next frame's palette record

// Records the current palette from PalLine to the end of the frame; PalLine is kept.
void CompletePalette();

// Bands to window rows (band n to rows 2n and 2n + 1), then every band takes band 287's colour.
void BorderDraw();

// The Color16 entry of a port 0 value: bit 1 blue, 5 green, 3 red, 7 bright.
constexpr int BorderIndex(uint8_t value) {
  return (value >> 1 & 1) | (value >> 5 & 1) << 1 | (value >> 3 & 1) << 2 | (value >> 7 & 1) << 3;
}
uint32_t BorderColour(uint8_t value);

// The colour of a palette byte (ports 0x60 to 0x63): bit 0 blue, 4 green, 2 red; bit 6 doubles the level.
constexpr uint32_t PaletteColour(uint8_t c) {
  const uint32_t h = (c & 0x40) ? 2 : 1;
  return RgbColour((c & 0x04) ? 124 * h : 0, (c & 0x10) ? 112 * h : 0, (c & 0x01) ? 127 * h : 0);
}

}  // namespace Timeline
