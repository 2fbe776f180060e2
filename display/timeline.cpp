// Entry points of the raster timeline; the recording comes with the screen.
#include "display/timeline.h"

namespace Timeline {

void BorderSet(uint8_t) {}
void PALSet() {}
void PALchNull() {}

}  // namespace Timeline
