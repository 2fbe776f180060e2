// RIFF/WAVE PCM headers of the sound recordings and the silent WavImage.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace SoundFX {

constexpr int kWavHeaderBytes = 44;

// A standard 44-byte PCM header for data_bytes of samples.
std::array<uint8_t, kWavHeaderBytes> PcmWavHeader(int channels, int32_t rate, int bits, uint32_t data_bytes);

// Where a PCM file's samples lie, or why the bytes are not one: error is empty for a sound file.
struct PcmLayout {
  std::string error;
  bool wave = false;        // the file starts with a RIFF/WAVE header
  int channels = 0;
  int32_t rate = 0;
  int bits = 0;
  size_t data_offset = 0;   // the first sample byte
  size_t data_bytes = 0;    // all of it lies inside the file
};

// Walks the RIFF chunks: a "fmt " chunk of PCM (format 1, or the extensible format 0xFFFE with a
// PCM sub-format) and, after it, a "data" chunk, which ends at its declared size or the end of
// the file, whichever comes first; a size of 0 or 0xFFFFFFFF runs to the end.
PcmLayout ReadPcmLayout(std::span<const uint8_t> file);

// Fills in the two size fields of a recording's header from the file's length L: L - 8 at offset 4,
// L - 44 at 40.
void FinishWavSizes(std::array<uint8_t, kWavHeaderBytes>& header, uint64_t length);

// WavImage := an 8-bit header and rate * seconds * channels samples of 128.
void WavHeader(int channels, int32_t rate, float seconds);

}  // namespace SoundFX
