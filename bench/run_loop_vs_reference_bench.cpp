// The whole run loop against the reference Z80 library on one program of mixed instructions, in one process.
#include <benchmark/benchmark.h>
#include <z80ex/z80ex.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <initializer_list>

#include "flat_ram_program.h"
#include "machine/hooks.h"
#include "machine/power.h"
#include "machine/state.h"

namespace {

constexpr int kPasses = 2000;
constexpr uint16_t kStop = 0x0060;   // the FD F3 trap that ends the program on the run loop

// Memory operands, block moves, index instructions, the CB and ED groups, calls and returns, pushes and
// pops and ALU work, looping over a counter in RAM.
constexpr std::initializer_list<int> kProgram = {
    0x31, 0x00, 0xF0,               // 0000 LD SP,F000
    0xDD, 0x21, 0x00, 0x80,         // 0003 LD IX,8000
    0xFD, 0x21, 0x00, 0x90,         // 0007 LD IY,9000
    0x06, 0x10,                     // 000B outer: LD B,10
    0x78,                           // 000D inner: LD A,B
    0xDD, 0x86, 0x05,               // 000E ADD A,(IX+5)
    0xFD, 0x77, 0x03,               // 0011 LD (IY+3),A
    0xA8,                           // 0014 XOR B
    0xCB, 0x27,                     // 0015 SLA A
    0xDD, 0xCB, 0x02, 0x06,         // 0017 RLC (IX+2)
    0x23,                           // 001B INC HL
    0xE5,                           // 001C PUSH HL
    0xCD, 0x50, 0x00,               // 001D CALL 0050
    0xE1,                           // 0020 POP HL
    0xFE, 0x40,                     // 0021 CP 40
    0x10, 0xE8,                     // 0023 DJNZ inner
    0x21, 0x00, 0x40,               // 0025 LD HL,4000
    0x11, 0x00, 0x50,               // 0028 LD DE,5000
    0x01, 0x20, 0x00,               // 002B LD BC,0020
    0xED, 0xB0,                     // 002E LDIR
    0x2A, 0x00, 0x70,               // 0030 LD HL,(7000)
    0x2B,                           // 0033 DEC HL
    0x22, 0x00, 0x70,               // 0034 LD (7000),HL
    0x7C,                           // 0037 LD A,H
    0xB5,                           // 0038 OR L
    0xC2, 0x0B, 0x00,               // 0039 JP NZ,outer
    0xC3, 0x60, 0x00,               // 003C JP 0060
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   // 003F to 004F
    0xC5,                           // 0050 sub: PUSH BC
    0xED, 0x44,                     // 0051 NEG
    0xED, 0x4A,                     // 0053 ADC HL,BC
    0xED, 0x52,                     // 0055 SBC HL,DE
    0xCB, 0x7E,                     // 0057 BIT 7,(HL)
    0x86,                           // 0059 ADD A,(HL)
    0xED, 0x53, 0x10, 0x70,         // 005A LD (7010),DE
    0xC1,                           // 005E POP BC
    0xC9,                           // 005F RET
    0xFD, 0xF3,                     // 0060 stop trap
};

double RunLoopSeconds() {
  const auto start = std::chrono::steady_clock::now();
  bench::RunInFlatRam(kProgram, kPasses);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The reference over flat RAM, as the differential test drives it.
struct Reference {
  std::array<uint8_t, 0x10000> ram{};
  static Z80EX_BYTE Read(Z80EX_CONTEXT*, Z80EX_WORD a, int, void* self) { return static_cast<Reference*>(self)->ram[a]; }
  static void Write(Z80EX_CONTEXT*, Z80EX_WORD a, Z80EX_BYTE v, void* self) { static_cast<Reference*>(self)->ram[a] = v; }
  static Z80EX_BYTE In(Z80EX_CONTEXT*, Z80EX_WORD, void*) { return 0xFF; }
  static void Out(Z80EX_CONTEXT*, Z80EX_WORD, Z80EX_BYTE, void*) {}
  static Z80EX_BYTE Vector(Z80EX_CONTEXT*, void*) { return 0xFF; }

  double Seconds() {
    bench::LoadProgram(ram, kProgram, kPasses);
    Z80EX_CONTEXT* cpu = z80ex_create(Read, this, Write, this, In, this, Out, this, Vector, this);
    const auto start = std::chrono::steady_clock::now();
    while (z80ex_get_reg(cpu, regPC) != kStop) z80ex_step(cpu);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    z80ex_destroy(cpu);
    return seconds;
  }
};

// Each iteration runs both, alternately; "ratio" is the run loop's time over the reference's.
void BM_RunLoopVersusReference(benchmark::State& state) {
  hooks::installed = {};
  z80::CpuInit();
  HW::HwReset();
  Reference reference;
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    ours += RunLoopSeconds();
    theirs += reference.Seconds();
  }
  state.counters["ratio"] = ours / theirs;
  state.counters["run_loop_s"] = ours / static_cast<double>(state.iterations());
  state.counters["reference_s"] = theirs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RunLoopVersusReference)->Unit(benchmark::kMillisecond);

}  // namespace
