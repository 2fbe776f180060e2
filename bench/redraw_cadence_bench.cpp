// The redraw cadence under the default pacing, through SDL's dummy audio driver, on the demo firmware:
// redraws per second, the largest gap between two redraws, the sound queued ahead and the underruns.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "demo_machine.h"
#include "sound/dx_play.h"
#include "sound/fdxf.h"
#include "sound/sound_cells.h"

namespace {

constexpr int64_t kSettleFrames = 50;    // the first second: the output's queue fills
constexpr int64_t kFrames = 500;         // then 10 s measured

void BM_RedrawCadence(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  bench::PowerOnDemoMachine();
  Controls::TScreen::xS6 = false;
  if (!FDXF::DXinit()) {
    state.SkipWithError("no audio output");
    return;
  }
  SoundFX::frmDX_Play& player = *FDXF::DirectSoundPlay();
  using Clock = std::chrono::steady_clock;
  std::vector<Clock::time_point> redraws;
  hooks::installed.Redraw = [&redraws] { redraws.push_back(Clock::now()); };
  for (auto _ : state) {
    bench::RunDemoFrames(kSettleFrames);
    redraws.clear();
    const int32_t underruns_before = player.Underruns();
    uint32_t most_queued = 0;
    const bench::DemoRun run =
        bench::RunDemoFrames(kFrames, [&] { most_queued = std::max(most_queued, player.QueuedBytes()); });
    const double seconds = run.seconds;
    Clock::duration largest_gap{};
    for (size_t i = 1; i < redraws.size(); ++i) largest_gap = std::max(largest_gap, redraws[i] - redraws[i - 1]);
    state.counters["redraws_per_s"] = static_cast<double>(redraws.size()) / seconds;
    state.counters["largest_gap_ms"] = std::chrono::duration<double, std::milli>(largest_gap).count();
    state.counters["queued_ahead_ms"] = most_queued * 1000.0 / (SoundFX::kSampleRate * 2);
    state.counters["underruns"] = player.Underruns() - underruns_before;
    state.counters["frames_per_s"] = static_cast<double>(run.frames) / seconds;
  }
  hooks::installed = {};
  FDXF::Form_QueryUnload();
  SFX::Paced = false;
}
BENCHMARK(BM_RedrawCadence)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
