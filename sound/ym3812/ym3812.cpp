// Entry points of the YM3812; the register decoder and renderer are not built yet.
#include "sound/ym3812/ym3812.h"

namespace YM3812 {

void OPLInit() {}
void OPLReset() {}
void OPLOut(uint8_t, uint8_t) {}
void OPLWrite(uint8_t, uint8_t) {}

// Silent until the synthesis is built.
void OPLRender() {
  OPLout = SoundFX::Silence;
}

}  // namespace YM3812
