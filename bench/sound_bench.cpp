// Cost of one sound frame: the TVC generator, the six chips and the mix into MixBuf.
#include <benchmark/benchmark.h>

#include "machine/controls.h"
#include "machine/state.h"
#include "sound/sound_cells.h"
#include "sound/sound_chips.h"
#include "sound/sound_frame.h"

// Every chip reset, so what earlier benchmarks left sounding is not measured here.
static void RunFrames(benchmark::State& state) {
  Controls::TScreen::xio2 = true;
  for (const SoundFX::SoundChip& chip : SoundFX::kSoundChips) chip.Reset();
  for (auto _ : state) {
    SoundFX::SndFrame = 0;
    SoundFX::SoundFrame();
    benchmark::DoNotOptimize(SoundFX::MixBuf.data());
  }
}

static void BM_SoundFrameSilent(benchmark::State& state) {
  z80::Ports.fill(0);
  RunFrames(state);
}
BENCHMARK(BM_SoundFrameSilent);

static void BM_SoundFrameTvcTone(benchmark::State& state) {
  z80::Ports.fill(0);
  z80::Ports[4] = 0xB8;   // pitch 3000, 178 Hz
  z80::Ports[5] = 0x1B;
  z80::Ports[6] = 15 << 2;
  RunFrames(state);
}
BENCHMARK(BM_SoundFrameTvcTone);
