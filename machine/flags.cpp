// Z80 flag helpers.
#include "machine/flags.h"

#include <bit>

namespace z80 {

int32_t ParityOf(int32_t v) { return (std::popcount(static_cast<uint32_t>(v & 0xFF)) & 1) == 0 ? 1 : 0; }

}  // namespace z80
