// Emulated T-states per second of the processor and run loop on a CPU-bound program, headless.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>

#include "flat_ram_program.h"
#include "machine/hooks.h"
#include "machine/power.h"
#include "machine/state.h"

namespace {

// A loop of mixed ALU, load, stack, index and block instructions, stopped by the FD F3 trap.
constexpr std::initializer_list<int> kProgram = {
    0x31, 0x00, 0xF0,               // 0000 LD SP,F000
    0xDD, 0x21, 0x00, 0x80,         // 0003 LD IX,8000
    0xFD, 0x21, 0x00, 0x90,         // 0007 LD IY,9000
    0x06, 0x00,                     // 000B outer: LD B,0
    0x78,                           // 000D inner: LD A,B
    0xDD, 0x86, 0x05,               // 000E ADD A,(IX+5)
    0xFD, 0x77, 0x03,               // 0011 LD (IY+3),A
    0xA8,                           // 0014 XOR B
    0xCB, 0x27,                     // 0015 SLA A
    0xDD, 0xCB, 0x02, 0x06,         // 0017 RLC (IX+2)
    0x23,                           // 001B INC HL
    0xE5,                           // 001C PUSH HL
    0xE1,                           // 001D POP HL
    0xFE, 0x40,                     // 001E CP 40
    0x10, 0xEB,                     // 0020 DJNZ inner
    0x21, 0x00, 0x40,               // 0022 LD HL,4000
    0x11, 0x00, 0x50,               // 0025 LD DE,5000
    0x01, 0x40, 0x00,               // 0028 LD BC,0040
    0xED, 0xB0,                     // 002B LDIR
    0x2A, 0x00, 0x70,               // 002D LD HL,(7000)
    0x2B,                           // 0030 DEC HL
    0x22, 0x00, 0x70,               // 0031 LD (7000),HL
    0x7C,                           // 0034 LD A,H
    0xB5,                           // 0035 OR L
    0xC2, 0x0B, 0x00,               // 0036 JP NZ,outer
    0xFD, 0xF3,                     // 0039 stop trap
};

void BM_RunLoopTstates(benchmark::State& state) {
  hooks::installed = {};
  z80::CpuInit();
  HW::HwReset();
  int64_t total = 0;
  for (auto _ : state) {
    const int64_t before = HW::TotalT + z80::FrameT;
    bench::RunInFlatRam(kProgram, 400);
    total += HW::TotalT + z80::FrameT - before;
  }
  state.counters["Tstates/s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunLoopTstates)->Unit(benchmark::kMillisecond);

}  // namespace
