// Light-pen address from the mouse position: 64 addresses per 20 pixel rows, one per 8 pixels.
#include "display/light_pen.h"

#include <algorithm>
#include <cmath>

#include "machine/rounding.h"
#include "machine/state.h"

namespace LightPen {

namespace {

// Outside the picture (a button held while the mouse leaves it) the address is held to 0..0xFFFF,
// so both bytes stay bytes; the bound on the coordinates keeps the arithmetic in range.
constexpr double kCoordinateLimit = 1 << 24;
constexpr int64_t kAddressLimit = 0xFFFF;

int64_t Pixel(float value) {
  return numeric::RoundHalfEven(std::clamp(static_cast<double>(value), -kCoordinateLimit, kCoordinateLimit));
}

}  // namespace

void picd_MouseMove(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  const int64_t address = std::clamp<int64_t>(Pixel(y) / 20 * 64 + Pixel(x) / 8, 0, kAddressLimit);
  LpenHi = static_cast<int32_t>(address / 256);
  LpenLo = static_cast<int32_t>(address - 256 * LpenHi);
}

void LPENRefresh() {
  HW::CRTCReg[16] = LpenHi;
  HW::CRTCReg[17] = LpenLo;
}

}  // namespace LightPen
