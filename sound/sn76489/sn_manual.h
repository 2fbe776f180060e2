// The SN76489 window's manual editor: its scroll bars and box as register bytes, written every 100 ms.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Sn76489 {

// The editor's controls, with their design-time values.
struct ManualEditor {
  std::array<int32_t, 4> HScroll3 = {666, 666, 666, 0};   // "Freq": tones 1 to 1023 (period 1024 - value), noise rate 0 to 3
  std::array<int32_t, 4> HScroll4 = {0, 0, 0, 0};         // "Volume" 0 to 15 (attenuation 15 - value)
  bool Check2 = false;                                    // "Periodic Noise "
};

// One tick of the editor's timer: the three tones' latch and data bytes, the four attenuations and the noise
// control through SNWrite, in that order. Answers the texts of the tones' frequency labels.
std::array<std::string, 3> ManualTick(const ManualEditor& editor);

}  // namespace Sn76489
