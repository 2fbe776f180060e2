// The sound card's YM3812: ports 0x34 and 0x35 reach OPLOut; its synthesis comes with the chip's own module.
#pragma once

#include <cstdint>

namespace YM3812 {

void OPLInit();                               // power-on
void OPLReset();                              // hardware reset
void OPLOut(uint8_t port, uint8_t value);     // a write to one of the chip's ports

}  // namespace YM3812
