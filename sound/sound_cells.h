// Cells of the sound pipeline that the port dispatch and the run loop touch.
#pragma once

#include <array>
#include <cstdint>

namespace SoundFX {

constexpr int kDacSlots = 441;          // one slot per 142 T-states of a frame
constexpr int kDacSlotTstates = 142;

inline std::array<uint8_t, 4410> MixBuf{};          // the 100 ms block being filled
inline int32_t SndFrame = 0;                        // frame slots of MixBuf already filled
inline std::array<uint8_t, kDacSlots> DacBuf{};     // 0 no event, 16 to 31 a level

// The slot of a frame position, clamped to the last slot.
inline int DacSlot(int32_t tstates) {
  const int slot = tstates / kDacSlotTstates;
  return slot < 0 ? 0 : (slot > kDacSlots - 1 ? kDacSlots - 1 : slot);
}

}  // namespace SoundFX

namespace SFX {

inline int32_t NeedData = 0;   // 1 while the audio output waits for the next block

}  // namespace SFX
