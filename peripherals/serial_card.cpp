// Entry points of the serial card; the card and its mailbox are not built yet.
#include "peripherals/serial_card.h"

namespace SerialPort {

uint8_t SerialDataRead() { return 0; }
uint8_t SerialStatusRead() { return 0; }
void SerialDataWrite(uint8_t) {}
void SerialOpen(const std::string&) {}
void SerialClose() {}

}  // namespace SerialPort
