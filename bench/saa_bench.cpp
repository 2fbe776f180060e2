// Cost of one SAA1099 frame with every channel's tone and noise on and both envelopes shaping.
#include <benchmark/benchmark.h>

#include "sound/saa1099/saa1099.h"
#include "sound/sound_cells.h"

static void BM_SaaFrameAllChannels(benchmark::State& state) {
  saa::SAAInit();
  saa::SAAReset();
  const uint8_t writes[][2] = {
      {0, 0xFF}, {1, 0xFF}, {2, 0xFF}, {3, 0xFF}, {4, 0xFF}, {5, 0xFF},          // full amplitudes
      {8, 227}, {9, 100}, {10, 33}, {11, 200}, {12, 5}, {13, 150},               // tone numbers
      {16, 0x43}, {17, 0x25}, {18, 0x36},                                        // octaves
      {20, 0x3F}, {21, 0x3F}, {22, 0x30},                                        // tones, noise, clocks
      {24, 0x80 | 0x10 | (3 << 1)}, {25, 0x80 | 0x01 | (5 << 1)},                // repetitive envelopes
      {28, 0x01},
  };
  for (const auto& [reg, value] : writes) {
    saa::SAAWrite(0x33, reg);
    saa::SAAWrite(0x32, value);
  }
  SoundFX::SndFrame = 0;
  for (auto _ : state) {
    saa::SAARender();
    benchmark::DoNotOptimize(saa::SAAoutL.data());
    benchmark::DoNotOptimize(saa::SAAoutR.data());
  }
  saa::SAAReset();   // the other sound benchmarks start from a silent chip
}
BENCHMARK(BM_SaaFrameAllChannels);
