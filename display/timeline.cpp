// The palette record per raster line and the border bands, kept along FrameT.
#include "display/timeline.h"

#include <algorithm>

#include "machine/state.h"

namespace Timeline {

namespace {

// The slot of the current position; a position outside the frame records at its nearest end.
int32_t CurrentSlot() { return std::clamp(z80::FrameT / kPalSlotT, 0, kLastFrameSlot); }

void RecordSlots(int32_t first, int32_t last) {
  std::array<uint8_t, 4> palette;
  std::copy_n(&z80::Ports[0x60], 4, palette.begin());
  for (int32_t s = std::max(first, 0); s <= std::min(last, kLastFrameSlot); ++s) PalTable[s] = palette;
}

}  // namespace

uint32_t BorderColour(uint8_t value) {
  return Color16[BorderIndex(value)];
}

void BorderSet(uint8_t value) {
  const uint32_t colour = BorderColour(value);
  for (int32_t b = std::max(z80::FrameT / kBandT, 0); b < kBands; ++b) BorderBand[b] = colour;
}

void PALSet() {
  const int32_t end = CurrentSlot();
  RecordSlots(PalLine, end);
  PalLine = end;
}

void PALchNull() { PalLine = 0; }

void CompletePalette() { RecordSlots(PalLine, kLastFrameSlot); }

void BorderDraw() {
  for (int y = 0; y < kBorderRows; ++y) BorderRows[y] = BorderBand[y / 2];
  BorderBand.fill(BorderBand[kBands - 1]);
}

}  // namespace Timeline
