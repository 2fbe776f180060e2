// The FD1793 registers, its commands and the interface latch, each access logged for the monitor.
#include "peripherals/fdc.h"

#include <array>

#include "machine/code_pages.h"
#include "machine/text_util.h"
#include "peripherals/fdc_log.h"
#include "peripherals/fdc_state.h"

namespace FDC {

namespace {

using z80::Hex;

// The selected slot; a value no write can give is taken as no drive, so no image is read past.
int Slot() { return FDCDrive < kDriveSlots ? FDCDrive : kNoDrive; }

std::optional<size_t> CurrentSectorStart() {
  const int slot = Slot();
  return SectorStart(slot, DriveTrack[slot], DriveSide[slot], DriveSector[slot]);
}

void Restore(uint8_t value) {
  DriveHead[Slot()] = value & 8;
  FDCStatus = kStatusNotReady;
  FDCHWStatus = kHWDataRequest;
  FDCTrackReg = 0;
  DriveTrack[Slot()] = 0;
}

// The head goes to the track register's track; the register keeps its value.
void Seek(uint8_t value) {
  DriveHead[Slot()] = value & 8;
  FDCStatus = 0;
  FDCHWStatus = kHWDataRequest;
  DriveTrack[Slot()] = FDCTrackReg;
}

// The transfer starts at the sector's first byte; a sector that is not on the disk ends the
// command at once with "record not found".
void ReadSector(uint8_t) {
  DriveSector[Slot()] = FDCSectorReg;
  FDCByteCount = 0;
  if (CurrentSectorStart()) {
    FDCStatus = kStatusDataRequest;
    FDCHWStatus = kHWDataRequest;
  } else {
    FDCStatus = kStatusRecordNotFound;
    FDCHWStatus = kHWCommandDone;
  }
}

void ReadAddress(uint8_t) {
  FDCStatus = 0;
  FDCHWStatus = kHWDataRequest | kHWCommandDone;
}

// The images are never written: a write ends at once as on a write-protected disk, asking for no
// data, so the TVC's write loop finishes and sees the refusal.
void RefuseWrite(uint8_t) {
  FDCStatus = kStatusWriteProtect;
  FDCHWStatus = kHWCommandDone;
}

struct CommandRow {
  const char* log;
  void (*run)(uint8_t value);   // nothing: the command is only logged
  bool logsTrack;               // the log line ends with the track register
};

// By the command byte's high four bits.
constexpr std::array<CommandRow, 16> kCommands = {{
    {"CMD Restore: ", Restore, true},
    {"CMD Seek: ", Seek, true},
    {"CMD Step", nullptr, false},
    {"CMD Step", nullptr, false},
    {"CMD Step-in", nullptr, false},
    {"CMD Step-in", nullptr, false},
    {"CMD Step-out", nullptr, false},
    {"CMD Step-out", nullptr, false},
    {"CMD Read Sector", ReadSector, false},
    {"CMD Read Sector", ReadSector, false},
    {"CMD Write Sector", RefuseWrite, false},
    {"CMD Write Sector", RefuseWrite, false},
    {"CMD Read Address", ReadAddress, false},
    {"CMD Force Interrupt", nullptr, false},
    {"CMD Read Track", nullptr, false},
    {"CMD Write Track", RefuseWrite, false},
}};

}  // namespace

void FDCInit() {}

void FDCStatusInit() { FDCStatus = kStatusNotReady; }

void FDCCommand(uint8_t value) {
  const CommandRow& row = kCommands[value >> 4];
  FDCCommandReg = value;
  if (row.run) row.run(value);
  LogLine(row.logsTrack ? row.log + Hex(FDCTrackReg) : row.log);
}

void FDCTrackWrite(uint8_t value) {
  FDCTrackReg = value;
  LogLine("Write Track REG " + Hex(value));
}

void FDCSectorWrite(uint8_t value) {
  FDCSectorReg = value;
  LogLine("Write Sector REG: " + Hex(value));
}

void FDCDataWrite(uint8_t value) {
  FDCDataReg = value;
  LogLine("Write Data: " + Hex(value));
}

// Bits 0 to 3 select drives A to D, the highest set one winning; bits 4 to 7 are that drive's
// head, density, motor and side.
void FDCParamWrite(uint8_t value) {
  LogLine("Write Parameter REG: " + Hex(value));
  FDCParamReg = value;
  FDCDrive = kNoDrive;
  for (int drive = 0; drive < 4; ++drive) {
    if (value & (1 << drive)) FDCDrive = static_cast<uint8_t>(drive);
  }
  DriveHead[FDCDrive] = (value >> 4) & 1;
  DriveDensity[FDCDrive] = (value >> 5) & 1;
  DriveMotor[FDCDrive] = (value >> 6) & 1;
  DriveSide[FDCDrive] = (value >> 7) & 1;
}

uint8_t FDCStatusRead() {
  LogLine("Read Status REG: " + Hex(FDCStatus));
  return FDCStatus;
}

uint8_t FDCHWStatusRead() {
  LogLine("Read HW status REG:" + Hex(FDCHWStatus));
  return FDCHWStatus;
}

uint8_t FDCTrackRead() {
  LogLine("Read Track:" + Hex(FDCTrackReg));
  return FDCTrackReg;
}

uint8_t FDCSectorRead() {
  LogLine("Read Sector:" + Hex(FDCSectorReg));
  return FDCSectorReg;
}

// The next byte of the current sector; after the 512th the transfer is done and the count starts
// again at the sector's first byte. Outside the disk the byte reads 0.
uint8_t FDCDataRead() {
  const auto start = CurrentSectorStart();
  const size_t offset = start.value_or(kDiskSize) + FDCByteCount;
  FDCDataReg = offset < kDiskSize ? Disk[Slot()][offset] : 0;
  if (++FDCByteCount >= kSectorBytes) {
    FDCStatus = 0;
    FDCHWStatus = kHWCommandDone;
    FDCByteCount = 0;
  }
  const char byte = static_cast<char>(FDCDataReg);
  LogLine("Read Data: " + std::to_string(FDCByteCount) + "-" + Hex(FDCDataReg) + " : " +
          CodePages::ToUtf8(std::string_view(&byte, 1), CodePages::Page::Windows1252));
  return FDCDataReg;
}

}  // namespace FDC
