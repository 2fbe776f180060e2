// The sound card's SID 6581: ports 0x38 and 0x39 reach SIDOut, the SID card's 0xE0 to 0xF8 SIDCardOut.
#pragma once

#include <cstdint>

#include "sound/sound_cells.h"

namespace MSID {

void SIDInit();                               // power-on
void SIDReset();                              // hardware reset
void SIDOut(uint8_t port, uint8_t value);     // a write to one of the chip's ports
void SIDWrite(uint8_t port, uint8_t value);   // the register decoder
void SIDRender();                             // one frame into its output block
void SIDCardOut(uint8_t reg, uint8_t value);  // SID card register 0 to 0x18

inline SoundFX::SampleBlock SIDout{};         // its output frame, mixed by SoundMix

}  // namespace MSID
