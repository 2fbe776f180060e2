// Disk images: a flat 360 KB copy of a disk, where each sector lies in it, its boot-sector fields,
// and loading an image file into drive A.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "peripherals/fdc_state.h"

namespace FDC {

// The boot-sector fields of the "Disk info" frame (little-endian in the image).
struct BootSector {
  std::string creator;        // bytes 3 to 10, the OEM name, as UTF-8
  uint16_t sectorSize = 0;    // bytes 11 to 12
  uint32_t totalSectors = 0;  // bytes 19 to 20, else 32 to 35 when those are 0
  uint8_t media = 0;          // byte 21
  uint16_t sectorsPerTrack = 0;  // bytes 24 to 25
  uint16_t heads = 0;            // bytes 26 to 27
};

BootSector ReadBootSector(const DiskImage& image);

// Where sector (numbered from 1) of track and side starts in the slot's image: the layout the
// image's boot sector gives, track by track with both sides of a track together, or the standard
// 9 sectors on 2 sides when its fields are unusable. Nothing when the sector is not on the disk or
// does not lie wholly inside the image.
std::optional<size_t> SectorStart(int slot, int track, int side, int sector);

// Loads the image file into drive A and fills the "Disk info" frame. A missing or empty file
// changes nothing and says nothing; one that cannot be read, or is not a file, is reported and
// drive A keeps its disk. Only the first 368,640 bytes are read; a shorter image leaves the rest 0.
bool LoadDSK(const std::string& path);

// The "Disk info" frame from drive A's boot sector.
void DiskInfo();

}  // namespace FDC
