// Cost of one SID frame with all three voices sounding, through sync, ring modulation and the filter.
#include <benchmark/benchmark.h>

#include "sound/sid/sid.h"

namespace {

void SoundAllSidVoices() {
  MSID::SIDReset();
  const int writes[][2] = {{0x00, 0x2F}, {0x01, 0x1C}, {0x02, 0x00}, {0x03, 0x08}, {0x05, 0x22}, {0x06, 0xF8},
                           {0x04, 0x41}, {0x07, 0x10}, {0x08, 0x27}, {0x05 + 7, 0x11}, {0x06 + 7, 0xA4},
                           {0x04 + 7, 0x23}, {0x0E, 0x00}, {0x0F, 0x10}, {0x13, 0x08}, {0x14, 0xC4},
                           {0x12, 0x81}, {0x16, 0x80}, {0x17, 0x03}, {0x18, 0x5F}};
  for (const auto& w : writes) {
    MSID::SIDWrite(0x38, static_cast<uint8_t>(w[0]));
    MSID::SIDWrite(0x39, static_cast<uint8_t>(w[1]));
  }
}

void BM_SIDFrame(benchmark::State& state) {
  SoundAllSidVoices();
  for (auto _ : state) {
    MSID::SIDRender();
    benchmark::DoNotOptimize(MSID::SIDout.data());
  }
}
BENCHMARK(BM_SIDFrame);

}  // namespace
