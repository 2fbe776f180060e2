// Channels of a window-system colour 0x00BBGGRR, for the picture loaders.
#pragma once

#include <cstdint>

#include "machine/rounding.h"

namespace Colour {

inline int32_t SplitRed(uint32_t colour) { return colour & 0xFF; }
inline int32_t SplitGreen(uint32_t colour) { return (colour >> 8) & 0xFF; }
inline int32_t SplitBlue(uint32_t colour) { return (colour >> 16) & 0xFF; }
inline int32_t SplitGray(uint32_t colour) {
  return static_cast<int32_t>(
      numeric::RoundHalfEven((SplitRed(colour) + SplitGreen(colour) + SplitBlue(colour)) / 3.0));
}

}  // namespace Colour
