// The sound card's SAA1099: ports 0x32, 0x33, 0xFE and 0xFF reach SAAOut; its synthesis comes with the chip's own module.
#pragma once

#include <cstdint>

#include "sound/sound_cells.h"

namespace saa {

void SAAInit();                               // power-on
void SAAReset();                              // hardware reset
void SAAOut(uint8_t port, uint8_t value);     // a write to one of the chip's ports
void SAAWrite(uint8_t port, uint8_t value);   // the register decoder
void SAARender();                             // one frame into its output block

inline SoundFX::SampleBlock SAAoutL{};        // its output frame, mixed by SoundMix
inline SoundFX::SampleBlock SAAoutR{};        // its output frame, mixed by SoundMix

}  // namespace saa
