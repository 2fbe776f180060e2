// Cells of the floppy card: the FD1793's registers, the interface latch bits and head position of
// each drive slot, and the disk image in each slot. Everything starts at 0 with the program.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace FDC {

// A 360 KB disk: 40 tracks, 2 sides, 9 sectors of 512 bytes, stored flat without a header.
constexpr size_t kDiskSize = 368640;
constexpr int kSectorBytes = 512;

// Slots 0 to 3 are drives A to D; slot 4 is what the latch selects when it names no drive.
constexpr int kDriveSlots = 5;
constexpr int kNoDrive = 4;

using DiskImage = std::array<uint8_t, kDiskSize>;
using PerSlot = std::array<uint8_t, kDriveSlots>;

// Only drive A ever holds an image; the other slots stay zeros.
inline std::array<DiskImage, kDriveSlots> Disk{};

inline uint8_t FDCDrive = 0;
inline PerSlot DriveMotor{};
inline PerSlot DriveHead{};      // latch bit 4, or the head-load flag (0 or 8) of Restore and Seek
inline PerSlot DriveDensity{};
inline PerSlot DriveSide{};
inline PerSlot DriveTrack{};     // the track under the head
inline PerSlot DriveSector{};    // the sector of the slot's last Read Sector

inline uint16_t FDCByteCount = 0;   // bytes of the current sector already delivered
inline uint8_t FDCStatus = 0;
inline uint8_t FDCHWStatus = 0;     // what port 0x14 reads: bit 7 data request, bit 0 command done
inline uint8_t FDCCommandReg = 0;
inline uint8_t FDCTrackReg = 0;
inline uint8_t FDCSectorReg = 0;
inline uint8_t FDCDataReg = 0;
inline uint8_t FDCParamReg = 0;

}  // namespace FDC
