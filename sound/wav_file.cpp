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

void Put32(uint8_t* at, uint32_t value) {
  Put16(at, value & 0xFFFF);
  Put16(at + 2, value >> 16);
}

}  // namespace

std::array<uint8_t, kWavHeaderBytes> PcmWavHeader(int channels, int32_t rate, int bits, uint32_t data_bytes) {
  std::array<uint8_t, kWavHeaderBytes> h{};
  const uint32_t block_align = static_cast<uint32_t>(channels * bits / 8);
  std::memcpy(&h[0], "RIFF", 4);
  Put32(&h[4], data_bytes + 36);
  std::memcpy(&h[8], "WAVEfmt ", 8);
  Put32(&h[16], 16);
  Put16(&h[20], 1);
  Put16(&h[22], static_cast<uint32_t>(channels));
  Put32(&h[24], static_cast<uint32_t>(rate));
  Put32(&h[28], static_cast<uint32_t>(rate) * block_align);
  Put16(&h[32], block_align);
  Put16(&h[34], static_cast<uint32_t>(bits));
  std::memcpy(&h[36], "data", 4);
  Put32(&h[40], data_bytes);
  return h;
}

void FinishWavSizes(std::fstream& file) {
  file.flush();
  file.seekp(0, std::ios::end);
  const auto length = static_cast<uint32_t>(file.tellp());
  if (length < kWavHeaderBytes) return;
  uint8_t field[4];
  Put32(field, length - 8);
  file.seekp(4);
  file.write(reinterpret_cast<const char*>(field), 4);
  Put32(field, length - kWavHeaderBytes);
  file.seekp(40);
  file.write(reinterpret_cast<const char*>(field), 4);
  file.flush();
}

void WavHeader(int channels, int32_t rate, float seconds) {
  const auto samples = static_cast<uint32_t>(numeric::RoundHalfEven(static_cast<double>(rate) * seconds * channels));
  const auto header = PcmWavHeader(channels, rate, 8, samples);
  WavImage.assign(kWavHeaderBytes + samples, 128);
  std::copy(header.begin(), header.end(), WavImage.begin());
}

}  // namespace SoundFX
