// The processor's view of memory: the TVC page selection over the physical image Mem.
#pragma once

#include <cstdint>

namespace z80 {

uint8_t MemRead(uint16_t address);
void MemWrite(uint16_t address, uint8_t value);

}  // namespace z80
