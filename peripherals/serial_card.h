// The serial card: port 0x20 data, 0x21 status.
#pragma once

#include <cstdint>

namespace SerialPort {

uint8_t SerialDataRead();
uint8_t SerialStatusRead();
void SerialDataWrite(uint8_t value);

}  // namespace SerialPort
