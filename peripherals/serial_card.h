// The serial card: port 0x20 data, 0x21 status.
#pragma once

#include <cstdint>
#include <string>

namespace SerialPort {

uint8_t SerialDataRead();
uint8_t SerialStatusRead();
void SerialDataWrite(uint8_t value);

// Attaches to and detaches from the serial mailbox block.
void SerialOpen(const std::string& blockName);
void SerialClose();

}  // namespace SerialPort
