// Cost of one frame of the SN76489 and of the AY-3-8910 with every channel sounding.
#include <benchmark/benchmark.h>

#include "sound/ay8910/ay8910.h"
#include "sound/sn76489/sn76489.h"
#include "sound/sound_cells.h"

namespace {

void SoundAllSn76489Channels() {
  Sn76489::SNInit();
  const uint8_t bytes[] = {0x85, 0x10, 0x90, 0xA3, 0x08, 0xB2, 0xCE, 0x20, 0xD4, 0xE4, 0xF1};
  for (uint8_t b : bytes) Sn76489::SNWrite(0x30, b);
}

void SoundAllAy8910Channels() {
  m8910::AYInit();
  const int writes[][2] = {{0, 254}, {2, 100}, {3, 1}, {4, 60}, {6, 12}, {7, 0xC0},
                           {8, 15},  {9, 0x10}, {10, 9}, {11, 35}, {13, 14}};
  for (const auto& w : writes) {
    m8910::AYWrite(0x3A, static_cast<uint8_t>(w[0]));
    m8910::AYWrite(0x3B, static_cast<uint8_t>(w[1]));
  }
}

// Frame slot 0 or, with the oscilloscopes drawn, slot 4 (the fifth frame of every block).
void RunFrames(benchmark::State& state, void (*render)(), const SoundFX::SampleBlock& out) {
  SoundFX::SndFrame = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    render();
    benchmark::DoNotOptimize(out.data());
  }
  SoundFX::SndFrame = 0;
}

void BM_SN76489Frame(benchmark::State& state) {
  SoundAllSn76489Channels();
  RunFrames(state, Sn76489::SNRender, Sn76489::SNout);
}
BENCHMARK(BM_SN76489Frame)->Arg(0)->Arg(4);

void BM_AY8910Frame(benchmark::State& state) {
  SoundAllAy8910Channels();
  RunFrames(state, m8910::AYRender, m8910::AYout);
}
BENCHMARK(BM_AY8910Frame)->Arg(0)->Arg(4);

}  // namespace
