// One full screen refresh per video mode: 512 x 480 pixels, 640 x 480 for 80 columns.
#include <benchmark/benchmark.h>

#include "display/screen_refresh.h"
#include "machine/controls.h"
#include "machine/hooks.h"
#include "machine/state.h"

namespace {

void Setup(int mode, int columns, bool dib) {
  // No installed hook runs during the redraws, so only the drawing is timed.
  hooks::installed = {};
  Controls::TScreen::xScreenDIB = dib;
  Controls::TScreen::xScreenNoise = false;
  Controls::CPUmon::Check5 = Controls::CPUmon::Check6 = true;
  // The mode comes from each BENCHMARK_CAPTURE: 0, 1 and 2 for colours2, colours4 and colours16.
  z80::Ports[6] = static_cast<uint8_t>(mode);
  z80::Ports[0x0F] = 0;
  // Ports 0x60 to 0x63 get 0x40, 0x51, 0x62 and 0x73.
  for (int i = 0; i < 4; ++i) z80::Ports[0x60 + i] = static_cast<uint8_t>(0x11 * i + 0x40);
  HW::CRTCReg[1] = columns;
  HW::CRTCReg[6] = 60;
  // A varied byte pattern fills the 16 KB from 0x10000; for example, i = 128 gives (4736 + 1) &
  // 0xFF = 129.
  for (int i = 0; i < 0x4000; ++i) z80::Mem[0x10000 + i] = static_cast<uint8_t>(i * 37 + (i >> 7));
}

void BM_Redraw(benchmark::State& state, int mode, int columns, bool dib) {
  Setup(mode, columns, dib);
  for (auto _ : state) {
    Screen::redraw();
    benchmark::ClobberMemory();
  }
}

BENCHMARK_CAPTURE(BM_Redraw, colours2, 0, 64, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Redraw, colours4, 1, 64, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Redraw, colours16, 2, 64, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Redraw, columns80, 2, 80, true)->Unit(benchmark::kMicrosecond);
// The captures with dib false turn xScreenDIB off, and these runs are the ones named _32bit.
BENCHMARK_CAPTURE(BM_Redraw, colours2_32bit, 0, 64, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Redraw, colours16_32bit, 2, 64, false)->Unit(benchmark::kMicrosecond);

}  // namespace
