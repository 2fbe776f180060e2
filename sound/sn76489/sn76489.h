// The sound card's SN76489: ports 0x30 and 0xFD reach SNOut; its synthesis comes with the chip's own module.
#pragma once

#include <cstdint>

namespace Sn76489 {

void SNInit();                               // power-on
void SNReset();                              // hardware reset
void SNOut(uint8_t port, uint8_t value);     // a write to one of the chip's ports

}  // namespace Sn76489
