// Cost of one frame of each FM chip with all nine channels keyed.
#include <benchmark/benchmark.h>

#include "sound/ym2413/ym2413.h"
#include "sound/ym3812/ym3812.h"

static void BM_YM3812FrameNineChannels(benchmark::State& state) {
  YM3812::OPLInit();
  // 0x20 in register 0x01 is written once, before any channel is set up.
  YM3812::OPLreg[0x01] = 0x20;
  for (int c = 0; c < YM3812::kChannels; ++c) {
    // Each channel's two operators are reached through kSlotOffset, at 0x20 + o and at 0x23 + o,
    // three apart; o = 0 sets 0x20 and 0x23.
    const int o = YM3812::kSlotOffset[c];
    YM3812::OPLreg[0x20 + o] = 1;
    YM3812::OPLreg[0x23 + o] = 2;
    YM3812::OPLreg[0xE3 + o] = static_cast<uint8_t>(c & 3);
    // 100 + 15 * c gives each channel its own pitch, from 100 for the first to 220 for the ninth.
    YM3812::OPLreg[0xA0 + c] = static_cast<uint8_t>(100 + 15 * c);
    YM3812::OPLreg[0xB0 + c] = 0x31;
    YM3812::OPLreg[0xC0 + c] = static_cast<uint8_t>(c & 1);
  }
  for (auto _ : state) {
    YM3812::OPLRender();
    // DoNotOptimize on the output keeps the render from being dropped as unused.
    benchmark::DoNotOptimize(YM3812::OPLout.data());
  }
}
BENCHMARK(BM_YM3812FrameNineChannels);

static void BM_YM2413FrameNineChannels(benchmark::State& state) {
  YM2413::OPLLInit();
  for (int c = 0; c < YM2413::kChannels; ++c) {
    // The same pitch spread as the YM3812 frame, with one register per channel in each of three
    // banks.
    YM2413::OPLLreg[0x10 + c] = static_cast<uint8_t>(100 + 15 * c);
    YM2413::OPLLreg[0x20 + c] = 0x18;
    YM2413::OPLLreg[0x30 + c] = 0x1F;
  }
  for (auto _ : state) {
    YM2413::OPLLRender();
    benchmark::DoNotOptimize(YM2413::OPLLout.data());
  }
}
BENCHMARK(BM_YM2413FrameNineChannels);
