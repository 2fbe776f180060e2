// Cost of the processor's memory access under the common page selections.
#include <benchmark/benchmark.h>

#include "machine/paging.h"
#include "machine/state.h"

static void BM_MemReadWrite(benchmark::State& state) {
  z80::Ports[2] = static_cast<uint8_t>(state.range(0));
  z80::RebuildPageTable();
  uint16_t address = 0;
  for (auto _ : state) {
    const uint8_t v = z80::MemRead(address);
    z80::MemWrite(static_cast<uint16_t>(address + 0x4000), v);
    address = static_cast<uint16_t>(address + 97);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_MemReadWrite)->Arg(0x00)->Arg(0xB0)->Arg(0xC4);
