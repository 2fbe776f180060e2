// Steps every executor shares: operand fetch, register codes, and finishing an instruction.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "machine/executors.h"
#include "machine/flags.h"
#include "machine/paging.h"
#include "machine/state.h"

namespace z80::exec {

// One handler per opcode, each an instance of Executor::Run with the opcode as a constant, so that the
// decoding of the opcode's fields folds away at compile time.
template <typename Executor, size_t... op>
constexpr OpHandlerTable MakeOpTable(std::index_sequence<op...>) {
  return {&Executor::template Run<static_cast<int32_t>(op)>...};
}

template <typename Executor>
constexpr OpHandlerTable TableOf() {
  return MakeOpTable<Executor>(std::make_index_sequence<256>());
}

// Ends an instruction that does not jump: T-states, R, PC moved on, Prefix back to 0.
inline void Finish(int32_t tstates, int32_t r, int32_t pc_step) {
  Tstates += tstates;
  R += r;
  PC = (PC + pc_step) & 0xFFFF;
  Prefix = 0;
}

// Ends an instruction that has set PC itself.
inline void FinishJump(int32_t tstates, int32_t r) {
  Tstates += tstates;
  R += r;
  Prefix = 0;
}

inline uint8_t Read(int32_t address) { return MemRead(static_cast<uint16_t>(address & 0xFFFF)); }
inline void Write(int32_t address, int32_t value) {
  MemWrite(static_cast<uint16_t>(address & 0xFFFF), static_cast<uint8_t>(value));
}

// Operand bytes follow the byte PC addresses.
inline int32_t Operand(int32_t offset) { return Read(PC + offset); }
inline int32_t OperandWord(int32_t offset) { return Operand(offset) + Operand(offset + 1) * 256; }

// Register codes of the Z80 encoding: 0 B, 1 C, 2 D, 3 E, 4 H, 5 L, 6 memory, 7 A.
inline int32_t* const kReg8[8] = {&B, &C, &D, &E, &H, &L, nullptr, &A};
constexpr int32_t kMemoryOperand = 6;

// Pair codes: 0 BC, 1 DE, 2 HL (or the index register), 3 SP.
inline int32_t Pair(int32_t code, int32_t hl) {
  switch (code) {
    case 0: return BC();
    case 1: return DE();
    case 2: return hl;
    default: return SP;
  }
}

inline void SetPair(int32_t code, int32_t value) {
  switch (code) {
    case 0: SetBC(value); break;
    case 1: SetDE(value); break;
    case 2: SetHL(value); break;
    default: SP = value & 0xFFFF; break;
  }
}

// Condition codes: NZ Z NC C PO PE P M.
inline bool Condition(int32_t code) {
  switch (code) {
    case 0: return ZF == 0;
    case 1: return ZF != 0;
    case 2: return CF == 0;
    case 3: return CF != 0;
    case 4: return PF == 0;
    case 5: return PF != 0;
    case 6: return SF == 0;
    default: return SF != 0;
  }
}

}  // namespace z80::exec
