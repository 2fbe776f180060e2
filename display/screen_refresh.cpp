// The screen refresh: placement, error simulation, palette completion and the mode's renderer.
#include "display/screen_refresh.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "display/renderers.h"
#include "display/timeline.h"
#include "machine/controls.h"
#include "machine/hooks.h"
#include "machine/state.h"
#include "tools/error_sim.h"

namespace Screen {

namespace {

constexpr uint32_t kFaultedFirst = 0x10000;   // video page 0 ...
constexpr uint32_t kFaultedLast = 0x13FAC;    // ... but its last 83 bytes

// A position from any register values, kept inside what the window's coordinates hold.
int32_t Position(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

void FaultVideoPage() {
  for (uint32_t a = kFaultedFirst; a <= kFaultedLast; ++a) z80::Mem[a] = ErrorSim::VidErr(z80::Mem[a]);
}

// "U0" to "U3" fill their RAM bank with 0xAA at every rendered frame.
void FillCheckedBanks() {
  namespace E = Controls::ErrorSim;
  const bool checked[4] = {E::Check2, E::Check3, E::Check4, E::Check5};
  for (int bank = 0; bank < 4; ++bank)
    if (checked[bank]) std::memset(&z80::Mem[bank * 0x4000], 0xAA, 0x4000);
}

void DrawMode() {
  switch (z80::Ports[6] & 3) {
    case 0: Srefresh2(); break;
    case 1: Srefresh4(); break;
    default: Srefresh16(); break;
  }
}

}  // namespace

void PlacePicture() {
  const auto& r = HW::CRTCReg;
  PicD.Height = std::clamp(r[6], 0, kMaxRows) * 8;
  PicD.Width = std::clamp(r[1], 0, kMaxColumns) * 8;
  PicD.Top = Position(2 * (int64_t{r[5]} - 4 * int64_t{r[7]}) + 572);
  PicD.Left = Position((83 - int64_t{r[2]}) * 8);
}

void SizeGdiBitmap() {
  const int32_t size = PicD.Width * PicD.Height * 4;
  if (size == BitmapSize) return;
  GdiBitmap.assign(static_cast<size_t>(size) + 1, 0);
  BitmapSize = size;
}

void redraw() {
  PictureDrawn = Drawn::Nothing;
  BorderDrawn = false;
  if (Controls::CPUmon::Check5) {
    PlacePicture();
    if (ErrorSim::ErrorSimOn != 0) FaultVideoPage();
    FillCheckedBanks();
    Timeline::CompletePalette();
    SizeGdiBitmap();
    DrawMode();
  }
  if (Controls::CPUmon::Check6) {
    Timeline::BorderDraw();
    BorderDrawn = true;
  }
  hooks::Redraw();
}

}  // namespace Screen
