// The floppy card's controller: ports 0x0C to 0x14 reach these routines.
#pragma once

#include <cstdint>
#include <string>

namespace FDC {

void FDCInit();
void FDCCommand(uint8_t value);
void FDCTrackWrite(uint8_t value);
void FDCSectorWrite(uint8_t value);
void FDCDataWrite(uint8_t value);
void FDCParamWrite(uint8_t value);
uint8_t FDCStatusRead();
uint8_t FDCTrackRead();
uint8_t FDCSectorRead();
uint8_t FDCDataRead();
uint8_t FDCHWStatusRead();

// Loads a disk image file into drive A.
void LoadDSK(const std::string& path);

}  // namespace FDC
