// The ".tim" screen image loader.
#include "display/tim_image.h"

#include <algorithm>

#include "display/media_report.h"
#include "display/screen_dump.h"
#include "machine/ports.h"
#include "machine/state.h"

namespace Media {

namespace {

constexpr size_t kModeByte = 3;
constexpr size_t kPaletteBytes = 4;
constexpr uint8_t kModeBits = 0x03;

// Mode byte 1 is 4 colours, 2 is 16 colours; anything else is 2 colours.
uint8_t ModeBits(uint8_t mode) { return mode == 1 || mode == 2 ? mode : 0; }

}  // namespace

bool LoadTIM(const std::string& name) {
  if (!FileSelected(name)) return false;
  const auto file = ReadReported(name, kTimHeaderSize + kVideoPageSize, file_io::Excess::Truncate, kTimHeaderSize,
                                 " is not a screen image: shorter than its header");
  if (!file) return false;
  const auto& bytes = *file;
  // Only bits 0-1 of port 6 change. A mode byte of 2 sets them to 2; a mode byte of 3 gives 0.
  z80::Ports[6] = static_cast<uint8_t>((z80::Ports[6] & ~kModeBits) | ModeBits(bytes[kModeByte]));
  // The palette goes out through PortOut rather than straight into Ports.
  for (uint8_t i = 0; i < 4; ++i) z80::PortOut(static_cast<uint8_t>(0x60 + i), bytes[kPaletteBytes + i]);
  // Reads are capped at header plus one page. A file of 16 + 100 bytes copies 100 bytes, and the
  // rest of the page keeps its old contents.
  const size_t count = std::min(bytes.size() - kTimHeaderSize, kVideoPageSize);
  std::copy_n(bytes.begin() + kTimHeaderSize, count, z80::Mem.begin() + kVideoPage0);
  return true;
}

}  // namespace Media
