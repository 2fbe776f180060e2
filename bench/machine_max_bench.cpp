// The whole machine at "Max" on the demo firmware, headless, screen rendered and sound mixed: times real time.
#include <benchmark/benchmark.h>

#include "demo_machine.h"
#include "sound/sound_cells.h"

namespace {

constexpr int64_t kFrames = 500;   // 10 s of emulated time

void BM_MachineAtMax(benchmark::State& state) {
  bench::PowerOnDemoMachine();
  Controls::TScreen::xS6 = true;
  SFX::Paced = true;   // as with an audio output; "Max" does not wait for it
  bench::RunDemoFrames(50);   // past the firmware's start-up
  double seconds = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    const bench::DemoRun run = bench::RunDemoFrames(kFrames);
    seconds += run.seconds;
    frames += run.frames;
  }
  state.counters["times_real_time"] = static_cast<double>(frames) * 0.020 / seconds;
  Controls::TScreen::xS6 = false;
  SFX::Paced = false;
}
BENCHMARK(BM_MachineAtMax)->Unit(benchmark::kMillisecond);

}  // namespace
