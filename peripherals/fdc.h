// The floppy card: an FD1793 controller on ports 0x10 to 0x13 (command writes also on 0x0C to
// 0x0E) and the card's interface latch on port 0x14, selecting one of four drives, of which only
// drive A ever holds a disk image. Restore, Seek, Read Sector and Read Address act on the model;
// nothing is ever written to an image, so Write Sector and Write Track end at once as on a
// write-protected disk; the other commands are only logged. Every register access adds a line to
// the hardware monitor's log.
#pragma once

#include <cstdint>
#include <string>

#include "peripherals/disk_image.h"

namespace FDC {

// FD1793 status bits the model sets.
constexpr uint8_t kStatusDataRequest = 0x02;
constexpr uint8_t kStatusRecordNotFound = 0x10;
constexpr uint8_t kStatusWriteProtect = 0x40;
constexpr uint8_t kStatusNotReady = 0x80;

// Interface status bits of port 0x14.
constexpr uint8_t kHWCommandDone = 0x01;
constexpr uint8_t kHWDataRequest = 0x80;

// The machine build's initialisation hook; the controller keeps its state across builds and resets.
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

// A newly loaded disk: the status reads "not ready" until the first command.
void FDCStatusInit();

}  // namespace FDC
