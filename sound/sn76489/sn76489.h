// The sound card's SN76489: ports 0x30 and 0xFD reach SNOut; its synthesis comes with the chip's own module.
#pragma once

#include <cstdint>

#include "sound/sound_cells.h"

namespace Sn76489 {

void SNInit();                               // power-on
void SNReset();                              // hardware reset
void SNOut(uint8_t port, uint8_t value);     // a write to one of the chip's ports
void SNWrite(uint8_t port, uint8_t value);   // the register decoder
void SNRender();                             // one frame into its output block

inline SoundFX::SampleBlock SNout{};         // its output frame, mixed by SoundMix

}  // namespace Sn76489
