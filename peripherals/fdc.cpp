// Entry points of the floppy controller; the controller itself is not built yet.
#include "peripherals/fdc.h"

namespace FDC {

void FDCInit() {}
void FDCCommand(uint8_t) {}
void FDCTrackWrite(uint8_t) {}
void FDCSectorWrite(uint8_t) {}
void FDCDataWrite(uint8_t) {}
void FDCParamWrite(uint8_t) {}
uint8_t FDCStatusRead() { return 0; }
uint8_t FDCTrackRead() { return 0; }
uint8_t FDCSectorRead() { return 0; }
uint8_t FDCDataRead() { return 0; }
uint8_t FDCHWStatusRead() { return 0; }
void LoadDSK(const std::string&) {}

}  // namespace FDC
