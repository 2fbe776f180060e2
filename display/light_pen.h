// The light pen: the mouse over the picture gives an address that reaches CRTC R16 and R17.
#pragma once

#include <cstdint>

namespace LightPen {

// High and low byte of the last light-pen address; 0 at start.
inline int32_t LpenHi = 0;
inline int32_t LpenLo = 0;

// The mouse at (x, y) in picture pixels, whether or not a button is held.
void picd_MouseMove(float x, float y);

// Frame end: the address into R16 and R17 (unmasked, as the pen sets them).
void LPENRefresh();

}  // namespace LightPen
