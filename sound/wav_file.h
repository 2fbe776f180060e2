// RIFF/WAVE PCM headers of the sound recordings and the silent WavImage.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>

namespace SoundFX {

constexpr int kWavHeaderBytes = 44;

// A standard 44-byte PCM header for data_bytes of samples.
std::array<uint8_t, kWavHeaderBytes> PcmWavHeader(int channels, int32_t rate, int bits, uint32_t data_bytes);

// Fills in the two size fields of a recording from the file's length L: L - 8 at offset 4, L - 44 at 40.
void FinishWavSizes(std::fstream& file);

// WavImage := an 8-bit header and rate * seconds * channels samples of 128.
void WavHeader(int channels, int32_t rate, float seconds);

}  // namespace SoundFX
