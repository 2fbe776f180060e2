// The raw video page and RAM dumps of the File menu.
#include "display/screen_dump.h"

#include <algorithm>
#include <span>

#include "display/media_report.h"
#include "machine/state.h"

namespace Media {

bool SaveScreen() {
  return WriteReported(kScreenFile, std::span<const uint8_t>(z80::Mem).subspan(kVideoPage0, kVideoPageSize));
}

bool LoadScreen() {
  // Bytes the file does not have stay 0.
  auto page = ReadReported(kScreenFile, kVideoPageSize, file_io::Excess::Truncate);
  if (!page) return false;
  page->resize(kVideoPageSize, 0);
  std::copy(page->begin(), page->end(), z80::Mem.begin() + kVideoPage0);
  return true;
}

bool MemDump() { return WriteReported(kRamDumpFile, std::span<const uint8_t>(z80::Mem).first(kRamSize)); }

}  // namespace Media
