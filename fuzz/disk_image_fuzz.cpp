// Fuzzes the disk image loader, its boot-sector fields and where every sector lies in it.
#include "fuzz_input.h"
#include "peripherals/disk_image.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput("input.dsk", data, size);
  if (!FDC::LoadDSK("input.dsk")) return 0;
  // Every sector the boot sector's geometry can name must lie inside the image.
  for (int track = 0; track < 84; ++track)
    for (int side = 0; side < 3; ++side)
      for (int sector = 0; sector < 40; ++sector)
        if (const auto start = FDC::SectorStart(0, track, side, sector)) {
          if (*start + FDC::kSectorBytes > FDC::kDiskSize) __builtin_trap();
          volatile uint8_t last = FDC::Disk[0][*start + FDC::kSectorBytes - 1];
          (void)last;
        }
  return 0;
}
