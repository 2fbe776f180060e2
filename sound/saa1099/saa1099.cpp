// Entry points of the SAA1099; the register decoder and renderer are not built yet.
#include "sound/saa1099/saa1099.h"

namespace saa {

void SAAInit() {}
void SAAReset() {}
void SAAOut(uint8_t, uint8_t) {}
void SAAWrite(uint8_t, uint8_t) {}

// Silent until the synthesis is built.
void SAARender() {
  SAAoutL = SoundFX::Silence;
  SAAoutR = SoundFX::Silence;
}

}  // namespace saa
