// Faults of one video byte, which the screen refresh applies to video page 0, and the window's cells.
#include "tools/error_sim.h"

#include "machine/controls.h"
#include "machine/random.h"
#include "machine/rounding.h"

namespace ErrorSim {

void bitr(uint8_t& byte, uint8_t bit) {
  if (numeric::RoundHalfEven(numeric::Rnd()) == 1)
    byte &= static_cast<uint8_t>(~bit);
  else
    byte |= bit;
}

uint8_t MaskOfBoxes(const std::array<bool, 8>& boxes) {
  uint8_t mask = 0;
  for (int i = 0; i < 8; ++i)
    if (boxes[i]) mask |= static_cast<uint8_t>(1 << i);
  return mask;
}

void Unload() {
  namespace E = Controls::ErrorSim;
  E::Option1 = 0;
  E::Check2 = E::Check3 = E::Check4 = E::Check5 = false;
}

uint8_t VidErr(uint8_t& byte) {
  switch (Controls::ErrorSim::Option1) {
    case 1: return byte | BitMask;
    case 2:
      for (int i = 0; i < 8; ++i)
        if (BitMask & (1 << i)) bitr(byte, static_cast<uint8_t>(1 << i));
      return byte;
    default: return byte & static_cast<uint8_t>(~BitMask);
  }
}

}  // namespace ErrorSim
