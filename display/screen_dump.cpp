// The raw video page and RAM dumps of the File menu.
#include "display/screen_dump.h"

#include <algorithm>
#include <span>

#include "display/media_report.h"
#include "machine/file_io.h"
#include "machine/state.h"

namespace Media {

bool SaveScreen() {
  return WriteReported(kScreenFile, std::span<const uint8_t>(z80::Mem).subspan(kVideoPage0, kVideoPageSize));
}

bool LoadScreen() {
  const auto page = file_io::ReadPadded(kScreenFile, kVideoPageSize);
  if (!page) {
    ReportError(std::string("Cannot read ") + kScreenFile);
    return false;
  }
  std::copy(page->begin(), page->end(), z80::Mem.begin() + kVideoPage0);
  return true;
}

bool MemDump() { return WriteReported(kRamDumpFile, std::span<const uint8_t>(z80::Mem).first(kRamSize)); }

}  // namespace Media
