// The sound card's SID 6581: ports 0x38 and 0x39 reach SIDOut, the SID card's 0xE0 to 0xF8 SIDCardOut.
#pragma once

#include <cstdint>

namespace MSID {

void SIDInit();                               // power-on
void SIDReset();                              // hardware reset
void SIDOut(uint8_t port, uint8_t value);     // a write to one of the chip's ports
void SIDCardOut(uint8_t reg, uint8_t value);  // SID card register 0 to 0x18

}  // namespace MSID
