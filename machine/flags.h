// Z80 flag helpers shared by the executors.
#pragma once

#include <cstdint>

namespace z80 {

// 1 when v has an even number of set bits in its low byte, else 0.
int32_t ParityOf(int32_t v);

}  // namespace z80
