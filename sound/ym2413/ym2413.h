// The sound card's YM2413: ports 0x3C and 0x3D reach OPLLOut; its synthesis comes with the chip's own module.
#pragma once

#include <cstdint>

#include "sound/sound_cells.h"

namespace YM2413 {

void OPLLInit();                               // power-on
void OPLLReset();                              // hardware reset
void OPLLOut(uint8_t port, uint8_t value);     // a write to one of the chip's ports
void OPLLWrite(uint8_t port, uint8_t value);   // the register decoder
void OPLLRender();                             // one frame into its output block

inline SoundFX::SampleBlock OPLLout{};         // its output frame, mixed by SoundMix

}  // namespace YM2413
