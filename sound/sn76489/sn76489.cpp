// Entry points of the SN76489; the register decoder and renderer are not built yet.
#include "sound/sn76489/sn76489.h"

namespace Sn76489 {

void SNInit() {}
void SNReset() {}
void SNOut(uint8_t, uint8_t) {}
void SNWrite(uint8_t, uint8_t) {}

// Silent until the synthesis is built.
void SNRender() {
  SNout = SoundFX::Silence;
}

}  // namespace Sn76489
