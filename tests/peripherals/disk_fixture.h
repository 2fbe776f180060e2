// A controller with its cells at their start-up zeros, an empty log, and fixture disk images whose
// boot sector holds known fields and whose every sector is marked with its place on the disk.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "machine/controls.h"
#include "machine/machine_fixture.h"
#include "peripherals/disk_image.h"
#include "peripherals/fdc.h"
#include "peripherals/fdc_state.h"

namespace tvc_test {

struct Geometry {
  int sectorsPerTrack = 9;
  int heads = 2;
};

// A sector's bytes: its track, side and sector number, then a run that differs for every sector.
inline uint8_t SectorByte(int track, int side, int sector, int i) {
  switch (i) {
    case 0: return static_cast<uint8_t>(track);
    case 1: return static_cast<uint8_t>(side);
    case 2: return static_cast<uint8_t>(sector);
    default: return static_cast<uint8_t>(i * 7 + track * 31 + side * 17 + sector * 3);
  }
}

// A 360 KB image laid out track by track with the sides of a track together; its boot sector
// (sector 1 of track 0, side 0) starts with the usual jump byte 0xE9 and then holds the fields.
inline std::vector<uint8_t> MakeDiskImage(Geometry g = {}, const std::string& oem = "TVC-DOS\xE9") {
  std::vector<uint8_t> image(FDC::kDiskSize, 0);
  const int sectors = static_cast<int>(FDC::kDiskSize) / FDC::kSectorBytes;
  for (int index = 0; index < sectors; ++index) {
    const int sector = index % g.sectorsPerTrack + 1;
    const int side = index / g.sectorsPerTrack % g.heads;
    const int track = index / (g.sectorsPerTrack * g.heads);
    for (int i = 0; i < FDC::kSectorBytes; ++i) {
      image[static_cast<size_t>(index) * FDC::kSectorBytes + i] = SectorByte(track, side, sector, i);
    }
  }
  auto put16 = [&](size_t at, int v) {
    image[at] = static_cast<uint8_t>(v & 0xFF);
    image[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  image[0] = 0xE9;
  for (size_t i = 0; i < 8; ++i) image[3 + i] = i < oem.size() ? static_cast<uint8_t>(oem[i]) : ' ';
  put16(11, 512);
  put16(19, 720);
  image[21] = 0xFD;
  put16(24, g.sectorsPerTrack);
  put16(26, g.heads);
  for (size_t i = 32; i < 36; ++i) image[i] = 0;
  return image;
}

// The controller as the program starts it, with an empty log and empty "Disk info" fields.
inline void ClearController() {
  for (auto& disk : FDC::Disk) disk.fill(0);
  for (auto* cells : {&FDC::DriveMotor, &FDC::DriveHead, &FDC::DriveDensity, &FDC::DriveSide,
                      &FDC::DriveTrack, &FDC::DriveSector}) {
    cells->fill(0);
  }
  FDC::FDCDrive = 0;
  FDC::FDCByteCount = 0;
  FDC::FDCStatus = FDC::FDCHWStatus = FDC::FDCCommandReg = FDC::FDCTrackReg = 0;
  FDC::FDCSectorReg = FDC::FDCDataReg = FDC::FDCParamReg = 0;
  namespace M = Controls::TVCmon;
  M::List4.clear();
  M::Label116 = M::Label118 = M::Label120 = M::Label122 = M::Label124 = M::Label126 = "";
}

class DiskFixture : public MachineFixture {
 protected:
  void SetUp() override {
    MachineFixture::SetUp();
    ClearController();
  }

  void TearDown() override {
    ClearController();
    MachineFixture::TearDown();
  }

  // Writes an image file into the test's folder and returns its path.
  std::string WriteImage(const std::string& name, const std::vector<uint8_t>& bytes) {
    WriteFile(name, bytes);
    return (folder_ / name).string();
  }

  std::vector<std::string>& Log() { return Controls::TVCmon::List4; }
};

}  // namespace tvc_test
