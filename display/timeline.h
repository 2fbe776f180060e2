// The raster timeline: border and palette changes recorded by their position in the frame.
#pragma once

#include <cstdint>

namespace Timeline {

void BorderSet(uint8_t value);   // port 0x00
void PALSet();                   // before a palette port write: record the palette so far
void PALchNull();                // after a redraw: start the next frame's palette record

}  // namespace Timeline
