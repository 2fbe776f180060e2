// The sound card's YM3812: ports 0x34 and 0x35 reach OPLOut; its synthesis comes with the chip's own module.
#pragma once

#include <cstdint>

#include "sound/sound_cells.h"

namespace YM3812 {

void OPLInit();                               // power-on
void OPLReset();                              // hardware reset
void OPLOut(uint8_t port, uint8_t value);     // a write to one of the chip's ports
void OPLWrite(uint8_t port, uint8_t value);   // the register decoder
void OPLRender();                             // one frame into its output block

inline SoundFX::SampleBlock OPLout{};         // its output frame, mixed by SoundMix

}  // namespace YM3812
