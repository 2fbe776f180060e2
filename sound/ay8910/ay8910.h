// The sound card's AY-3-8910: ports 0x3A and 0x3B reach AYOut; its synthesis comes with the chip's own module.
#pragma once

#include <cstdint>

#include "sound/sound_cells.h"

namespace m8910 {

void AYInit();                               // power-on
void AYReset();                              // hardware reset
void AYOut(uint8_t port, uint8_t value);     // a write to one of the chip's ports
void AYWrite(uint8_t port, uint8_t value);   // the register decoder
void AYRender();                             // one frame into its output block

inline SoundFX::SampleBlock AYout{};         // its output frame, mixed by SoundMix

}  // namespace m8910
