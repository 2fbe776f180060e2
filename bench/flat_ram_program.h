// A program in flat RAM run by the real run loop to its FD F3 stop trap, for the processor benchmarks.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "machine/paging.h"
#include "machine/run_loop.h"
#include "machine/state.h"

namespace bench {

constexpr int kPassCounter = 0x7000;   // outer passes left, a word in RAM

// Loads the program at 0 and its pass count into any 64 KB memory.
template <typename Memory>
void LoadProgram(Memory& memory, std::initializer_list<int> program, int passes) {
  int address = 0;
  for (int b : program) memory[address++] = static_cast<uint8_t>(b);
  memory[kPassCounter] = static_cast<uint8_t>(passes & 0xFF);
  memory[kPassCounter + 1] = static_cast<uint8_t>(passes >> 8);
}

// RAM in all four pages, no sound-timer interrupt, interrupts off, PC at 0, and the program run to its trap.
inline void RunInFlatRam(std::initializer_list<int> program, int passes) {
  z80::Ports[2] = 0xB0;
  z80::Ports[5] = 0;
  z80::RebuildPageTable();
  z80::IFF1 = z80::IFF2 = 0;
  z80::PC = 0;
  LoadProgram(z80::Mem, program, passes);
  core::Running = 1;
  core::RunLoop();
}

}  // namespace bench
