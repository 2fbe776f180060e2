// The 24-bit screen bitmap that the DIB renderers fill and the main window presents.
#pragma once

#include <cstdint>
#include <vector>

namespace MDib {

// Top-down rows of DibWidth pixels, three bytes each (blue, green, red), no padding.
inline std::vector<uint8_t> DibBits;
inline int32_t DibWidth = 0;
inline int32_t DibHeight = 0;

// Sizes the bitmap for a picture box: the width raised to a multiple of 4, the height to a
// multiple of 2; the bits are re-created (black) only when the size changes.
void DibResize(int32_t box_width, int32_t box_height);

}  // namespace MDib
