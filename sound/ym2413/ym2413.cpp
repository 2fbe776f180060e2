// Entry points of the YM2413; the register decoder and renderer are not built yet.
#include "sound/ym2413/ym2413.h"

namespace YM2413 {

void OPLLInit() {}
void OPLLReset() {}
void OPLLOut(uint8_t, uint8_t) {}
void OPLLWrite(uint8_t, uint8_t) {}

// Silent until the synthesis is built.
void OPLLRender() {
  OPLLout = SoundFX::Silence;
}

}  // namespace YM2413
