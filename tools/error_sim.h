// The error simulator's faults of video memory: the bit mask it keeps and the fault of one byte.
#pragma once

#include <array>
#include <cstdint>

namespace ErrorSim {

// Bit i set while the box "i bit" is checked; kept when the window closes.
inline uint8_t BitMask = 0;

// The mask rebuilt from the eight boxes "0 bit" to "7 bit" at a click on any of them.
uint8_t MaskOfBoxes(const std::array<bool, 8>& boxes);

// The window's closing: its own controls ("bit=0" to "bit=Random", "U0" to "U3") go back to their
// design values; ErrorSimOn and BitMask live outside it and keep theirs.
void Unload();

// The faulted byte by the selected mode: mask bits cleared, set, or each set or cleared at random.
uint8_t VidErr(uint8_t& byte);

// One random draw rounded to 0 or 1: 1 clears the bit in the byte, 0 sets it.
void bitr(uint8_t& byte, uint8_t bit);

}  // namespace ErrorSim
