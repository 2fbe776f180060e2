// The SoundChip shape and the table of the sound card's six chips, in their render order.
#pragma once

#include <array>
#include <cstdint>

namespace SoundFX {

// Every chip module offers the same entries; the port dispatch, power-on and reset reach them by name,
// the frame pipeline through this table.
struct SoundChip {
  const char* chip;
  void (*Init)();                                 // power-on and every change of the card menus
  void (*Reset)();                                // hardware reset: clears the registers
  void (*Out)(uint8_t port, uint8_t value);       // a write through PortOut
  void (*Write)(uint8_t port, uint8_t value);     // the register decoder
  void (*Render)();                               // one frame into the chip's output block
};

// The noise of the SAA1099, SN76489 and AY-3-8910 draws from the shared generator in this order.
extern const std::array<SoundChip, 6> kSoundChips;

}  // namespace SoundFX
