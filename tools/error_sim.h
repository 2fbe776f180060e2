// The error simulator's faults of video memory: the bit mask it keeps and the fault of one byte.
#pragma once

#include <cstdint>

namespace ErrorSim {

// Bit i set while the box "i bit" is checked; kept when the window closes.
inline uint8_t BitMask = 0;

// The faulted byte by the selected mode: mask bits cleared, set, or each set or cleared at random.
uint8_t VidErr(uint8_t& byte);

// One random draw rounded to 0 or 1: 1 clears the bit in the byte, 0 sets it.
void bitr(uint8_t& byte, uint8_t bit);

}  // namespace ErrorSim
