// Entry points of the SID 6581; the register decoder and renderer are not built yet.
#include "sound/sid/sid.h"

namespace MSID {

void SIDInit() {}
void SIDReset() {}
void SIDOut(uint8_t, uint8_t) {}
void SIDWrite(uint8_t, uint8_t) {}
void SIDCardOut(uint8_t, uint8_t) {}

// Silent until the synthesis is built.
void SIDRender() {
  SIDout = SoundFX::Silence;
}

}  // namespace MSID
