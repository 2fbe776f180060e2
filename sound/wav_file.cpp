// WAVE headers: 'RIFF' size 'WAVE', a 16-byte 'fmt ' chunk, 'data' size.
#include "sound/wav_file.h"

#include <algorithm>
#include <cstring>

#include "machine/rounding.h"
#include "sound/sound_cells.h"

namespace SoundFX {

namespace {

void Put16(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

// Little-endian: the low 16 bits come first, so 0x00012345 is stored as 45 23 01 00.
void Put32(uint8_t* at, uint32_t value) {
  Put16(at, value & 0xFFFF);
  Put16(at + 2, value >> 16);
}

uint32_t Get16(std::span<const uint8_t> b, size_t at) { return b[at] | b[at + 1] << 8; }

uint32_t Get32(std::span<const uint8_t> b, size_t at) { return Get16(b, at) | Get16(b, at + 2) << 16; }

bool Tag(std::span<const uint8_t> b, size_t at, const char* tag) { return std::memcmp(&b[at], tag, 4) == 0; }

constexpr size_t kChunkHeader = 8;
constexpr size_t kRiffHeader = 12;
constexpr size_t kPcmFormatBytes = 16;
constexpr uint32_t kExtensibleFormat = 0xFFFE;
constexpr size_t kExtensibleFormatBytes = 40;
constexpr size_t kSubFormatOffset = 24;

}  // namespace

// Walks the chunks from byte 12 and takes channels, rate and bits from the last 'fmt ' chunk
// before 'data'. It stops at the first 'data' chunk. Each refusal leaves its text in error, and
// wave tells whether the RIFF and WAVE tags were found.
PcmLayout ReadPcmLayout(std::span<const uint8_t> file) {
  PcmLayout layout;
  if (file.size() < kRiffHeader || !Tag(file, 0, "RIFF") || !Tag(file, 8, "WAVE")) {
    layout.error = "is not a WAV file";
    return layout;
  }
  layout.wave = true;
  bool format_seen = false;
  size_t at = kRiffHeader;
  // at never passes file.size() because it is clamped below, so the subtraction cannot wrap. A
  // tail shorter than a chunk header ends the walk.
  while (file.size() - at >= kChunkHeader) {
    const size_t size = Get32(file, at + 4);
    const size_t body = at + kChunkHeader;
    const size_t room = file.size() - body;
    if (Tag(file, at, "fmt ")) {
      if (size < kPcmFormatBytes || room < kPcmFormatBytes) {
        layout.error = "is cut short in its format chunk";
        return layout;
      }
      // The extensible format names its sample coding by the first two bytes of its sub-format.
      uint32_t coding = Get16(file, body);
      // An extensible chunk too short to hold its sub-format gets coding 0 and is refused as not
      // plain PCM.
      if (coding == kExtensibleFormat) {
        const bool has_subformat = size >= kExtensibleFormatBytes && room >= kExtensibleFormatBytes;
        coding = has_subformat ? Get16(file, body + kSubFormatOffset) : 0;
      }
      if (coding != 1) {
        layout.error = "is not plain PCM";
        return layout;
      }
      layout.channels = static_cast<int>(Get16(file, body + 2));
      layout.rate = static_cast<int32_t>(Get32(file, body + 4));
      layout.bits = static_cast<int>(Get16(file, body + 14));
      format_seen = true;
    } else if (Tag(file, at, "data")) {
      if (!format_seen) {
        layout.error = "has its samples before its format chunk";
      } else {
        // A size of 0 or 0xFFFFFFFF (a recording cut short or streamed) and one past the end of
        // the file mean the samples run to the end.
        const bool open_ended = size == 0 || size == 0xFFFFFFFFu || size > room;
        layout.data_offset = body;
        layout.data_bytes = open_ended ? room : size;
      }
      return layout;
    }
    // A chunk claiming more bytes than the file holds stops the walk, and the missing-chunk error
    // is given.
    if (size > room) break;
    // Example: a 5-byte chunk at 12 moves at to 12 + 8 + 5 + 1 = 26.
    at = std::min(file.size(), body + size + (size & 1));   // chunks are padded to an even length
  }
  layout.error = format_seen ? "has no samples: its data chunk is missing" : "has no format chunk";
  return layout;
}

std::array<uint8_t, kWavHeaderBytes> PcmWavHeader(int channels, int32_t rate, int bits, uint32_t data_bytes) {
  std::array<uint8_t, kWavHeaderBytes> h{};
  // Bytes per sample frame: 2 channels of 8 bits give 2, and 1 channel of 16 bits also gives 2.
  const uint32_t block_align = static_cast<uint32_t>(channels * bits / 8);
  std::memcpy(&h[0], "RIFF", 4);
  // The RIFF size counts everything after its own 8 bytes: the 36 header bytes that follow, plus
  // the samples.
  Put32(&h[4], data_bytes + 36);
  std::memcpy(&h[8], "WAVEfmt ", 8);
  Put32(&h[16], 16);
  Put16(&h[20], 1);
  Put16(&h[22], static_cast<uint32_t>(channels));
  Put32(&h[24], static_cast<uint32_t>(rate));
  // Byte rate, for example 22050 * 2 = 44100 for stereo 8-bit.
  Put32(&h[28], static_cast<uint32_t>(rate) * block_align);
  Put16(&h[32], block_align);
  Put16(&h[34], static_cast<uint32_t>(bits));
  std::memcpy(&h[36], "data", 4);
  Put32(&h[40], data_bytes);
  return h;
}

void FinishWavSizes(std::array<uint8_t, kWavHeaderBytes>& header, uint64_t length) {
  // length is the whole file's byte count. A file shorter than the 44-byte header keeps its sizes
  // unchanged. A 4454-byte file gets RIFF size 4446 and data size 4410.
  if (length < kWavHeaderBytes) return;
  Put32(&header[4], static_cast<uint32_t>(length - 8));
  Put32(&header[40], static_cast<uint32_t>(length - kWavHeaderBytes));
}

void WavHeader(int channels, int32_t rate, float seconds) {
  // One byte per sample and channel: SoundInit's (1, 22050, 1.0) gives 22050 data bytes. WavImage
  // then holds 22094 bytes, every sample 128, the zero line of unsigned 8-bit sound.
  const auto samples = static_cast<uint32_t>(numeric::RoundHalfEven(static_cast<double>(rate) * seconds * channels));
  const auto header = PcmWavHeader(channels, rate, 8, samples);
  WavImage.assign(kWavHeaderBytes + samples, 128);
  std::copy(header.begin(), header.end(), WavImage.begin());
}

}  // namespace SoundFX
