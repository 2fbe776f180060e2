// Entry points of the AY-3-8910; the register decoder and renderer are not built yet.
#include "sound/ay8910/ay8910.h"

namespace m8910 {

void AYInit() {}
void AYReset() {}
void AYOut(uint8_t, uint8_t) {}
void AYWrite(uint8_t, uint8_t) {}

// Silent until the synthesis is built.
void AYRender() {
  AYout = SoundFX::Silence;
}

}  // namespace m8910
