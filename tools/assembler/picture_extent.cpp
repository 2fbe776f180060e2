// Walking a GIF's blocks and a JPEG's segments to their end.
#include "tools/assembler/picture_extent.h"

#include <algorithm>
#include <string_view>

namespace assembler {

namespace {

bool StartsWith(std::span<const uint8_t> bytes, std::string_view magic) {
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin(),
                                                    [](char m, uint8_t b) { return static_cast<uint8_t>(m) == b; });
}

// The position past a run of GIF sub-blocks (each a length byte and that many bytes, the run
// ended by a length of 0), or nothing when the run does not end inside the file.
std::optional<size_t> PastSubBlocks(std::span<const uint8_t> bytes, size_t at) {
  while (at < bytes.size()) {
    const size_t length = bytes[at++];
    if (length == 0) return at;
    at += length;
  }
  return std::nullopt;
}

// A colour table follows its flags byte when bit 7 is set: 3 bytes for each of 2^(n + 1) colours.
size_t ColourTableSize(uint8_t flags) { return flags & 0x80 ? size_t{3} << ((flags & 7) + 1) : 0; }

std::optional<size_t> GifExtent(std::span<const uint8_t> bytes) {
  if (!StartsWith(bytes, "GIF87a") && !StartsWith(bytes, "GIF89a")) return std::nullopt;
  constexpr size_t kScreenDescriptorEnd = 13;   // the header and the logical screen descriptor
  if (bytes.size() < kScreenDescriptorEnd) return std::nullopt;
  size_t at = kScreenDescriptorEnd + ColourTableSize(bytes[10]);
  while (at < bytes.size()) {
    switch (bytes[at]) {
      case 0x3B:   // trailer
        return at + 1;
      case 0x21: {   // extension: introducer, label, sub-blocks
        const auto past = PastSubBlocks(bytes, at + 2);
        if (!past) return std::nullopt;
        at = *past;
        break;
      }
      case 0x2C: {   // image: descriptor of 10 bytes, its colour table, the LZW code size, sub-blocks
        constexpr size_t kImageDescriptor = 10;
        if (bytes.size() - at < kImageDescriptor) return std::nullopt;
        const auto past = PastSubBlocks(bytes, at + kImageDescriptor + ColourTableSize(bytes[at + 9]) + 1);
        if (!past) return std::nullopt;
        at = *past;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

bool IsRestart(uint8_t marker) { return marker >= 0xD0 && marker <= 0xD7; }

// Markers that stand alone, without a length: the restarts RST0..RST7 and TEM.
bool StandsAlone(uint8_t marker) { return IsRestart(marker) || marker == 0x01; }

// The position of the marker that ends the entropy-coded data from at on: an 0xFF that is no
// stuffed 0xFF 0x00, no restart and no fill byte before a marker.
std::optional<size_t> PastScanData(std::span<const uint8_t> bytes, size_t at) {
  for (; at + 1 < bytes.size(); ++at) {
    if (bytes[at] != 0xFF) continue;
    const uint8_t next = bytes[at + 1];
    if (next == 0x00 || next == 0xFF || IsRestart(next)) {
      if (next != 0xFF) ++at;
      continue;
    }
    return at;
  }
  return std::nullopt;
}

std::optional<size_t> JpegExtent(std::span<const uint8_t> bytes) {
  size_t at = 2;   // past the start-of-image marker
  while (at < bytes.size()) {
    // Bytes where a marker belongs, an 0xFF 0x00 among them, are passed over as the decoders do.
    if (bytes[at] != 0xFF) {
      ++at;
      continue;
    }
    while (at < bytes.size() && bytes[at] == 0xFF) ++at;   // fill bytes
    if (at == bytes.size()) return std::nullopt;
    const uint8_t marker = bytes[at++];
    if (marker == 0xD9) return at;   // end of image
    if (marker == 0x00 || StandsAlone(marker)) continue;
    if (marker == 0xD8) return std::nullopt;   // a second start of image is no picture
    if (bytes.size() - at < 2) return std::nullopt;
    const size_t length = size_t{bytes[at]} << 8 | bytes[at + 1];
    if (length < 2 || length > bytes.size() - at) return std::nullopt;
    at += length;
    if (marker == 0xDA) {   // start of scan: its entropy-coded data up to the next marker
      const auto marker_at = PastScanData(bytes, at);
      if (!marker_at) return std::nullopt;
      at = *marker_at;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<size_t> PictureExtent(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return std::nullopt;
  if (StartsWith(bytes, "BM")) {
    if (bytes.size() < 6) return std::nullopt;
    const uint32_t declared = bytes[2] | bytes[3] << 8 | bytes[4] << 16 | static_cast<uint32_t>(bytes[5]) << 24;
    if (declared > bytes.size()) return std::nullopt;
    return bytes.size();
  }
  if (StartsWith(bytes, "GIF")) return GifExtent(bytes);
  if (StartsWith(bytes, "\xFF\xD8")) return JpegExtent(bytes);
  return bytes.size();
}

}  // namespace assembler
