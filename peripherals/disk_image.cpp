// Disk images: the sector layout, the boot-sector fields and loading an image into drive A.
#include "peripherals/disk_image.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "display/media_report.h"
#include "machine/code_pages.h"
#include "machine/controls.h"
#include "peripherals/fdc.h"

namespace FDC {

namespace {

constexpr int kStandardSectorsPerTrack = 9;
constexpr int kStandardHeads = 2;

uint16_t Word(const DiskImage& image, size_t offset) {
  return static_cast<uint16_t>(image[offset] | image[offset + 1] << 8);
}

uint32_t Long(const DiskImage& image, size_t offset) {
  return static_cast<uint32_t>(Word(image, offset)) | static_cast<uint32_t>(Word(image, offset + 2)) << 16;
}

struct Layout {
  int sectorsPerTrack = kStandardSectorsPerTrack;
  int heads = kStandardHeads;
};

// A boot sector made for another sector size or with no geometry in it (a disk formatted
// without one, or zeros) leaves the standard layout of a 360 KB disk.
// Read at every data byte, so only the three fields it needs.
Layout LayoutOf(const DiskImage& image) {
  const uint16_t sectorSize = Word(image, 11), sectorsPerTrack = Word(image, 24), heads = Word(image, 26);
  const bool usable = sectorSize == kSectorBytes && sectorsPerTrack > 0 && (heads == 1 || heads == 2);
  if (!usable) return {};
  return {sectorsPerTrack, heads};
}

}  // namespace

BootSector ReadBootSector(const DiskImage& image) {
  BootSector boot;
  boot.creator = CodePages::ToUtf8(std::string_view(reinterpret_cast<const char*>(&image[3]), 8), CodePages::Page::Windows1252);
  boot.sectorSize = Word(image, 11);
  boot.totalSectors = Word(image, 19);
  if (boot.totalSectors == 0) boot.totalSectors = Long(image, 32);
  boot.media = image[21];
  boot.sectorsPerTrack = Word(image, 24);
  boot.heads = Word(image, 26);
  return boot;
}

std::optional<size_t> SectorStart(int slot, int track, int side, int sector) {
  if (slot < 0 || slot >= kDriveSlots) return std::nullopt;
  const Layout layout = LayoutOf(Disk[slot]);
  if (track < 0 || side < 0 || side >= layout.heads || sector < 1 || sector > layout.sectorsPerTrack) {
    return std::nullopt;
  }
  const int64_t index = (static_cast<int64_t>(track) * layout.heads + side) * layout.sectorsPerTrack + sector - 1;
  const int64_t start = index * kSectorBytes;
  if (start + kSectorBytes > static_cast<int64_t>(kDiskSize)) return std::nullopt;
  return static_cast<size_t>(start);
}

bool LoadDSK(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) return false;
  if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(path, ec) == 0 && !ec) return false;

  const auto file = Media::ReadReported(path, kDiskSize, file_io::Excess::Truncate);
  if (!file || file->empty()) return false;
  // A shorter image (a single-sided disk) leaves the rest of the disk zero.
  std::memcpy(Disk[0].data(), file->data(), file->size());
  std::fill(Disk[0].begin() + static_cast<std::ptrdiff_t>(file->size()), Disk[0].end(), 0);
  FDCStatusInit();
  DiskInfo();
  return true;
}

void DiskInfo() {
  const BootSector boot = ReadBootSector(Disk[0]);
  namespace M = Controls::TVCmon;
  M::Label116 = boot.creator;
  M::Label118 = std::to_string(boot.sectorSize);
  M::Label120 = std::to_string(boot.totalSectors);
  M::Label122 = std::to_string(boot.media);
  M::Label124 = std::to_string(boot.sectorsPerTrack);
  M::Label126 = std::to_string(boot.heads);
}

}  // namespace FDC
