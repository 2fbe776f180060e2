// Sizing of the 24-bit screen bitmap.
#include "display/mdib.h"

#include <algorithm>

namespace MDib {

void DibResize(int32_t box_width, int32_t box_height) {
  // Sizes round up and negatives count as 0: a 641 x 399 box gives 644 x 400, so 644 * 400 * 3
  // bytes.
  const int32_t w = (std::max(box_width, 0) + 3) / 4 * 4;
  const int32_t h = (std::max(box_height, 0) + 1) / 2 * 2;
  if (w == DibWidth && h == DibHeight) return;
  DibWidth = w;
  DibHeight = h;
  DibBits.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 3, 0);
}

}  // namespace MDib
