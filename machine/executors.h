// The seven instruction executors the run loop dispatches to, and the unknown-opcode handler.
// Each completes its instruction: effect, T-states, R, PC and Prefix back to 0. A prefix byte
// records itself in Prefix, steps PC and calls the executor of the byte after it.
#pragma once

#include <array>

#include "machine/paging.h"
#include "machine/state.h"

namespace z80 {

// Each executor is a table of one handler per opcode.
using OpHandler = void (*)();
using OpHandlerTable = std::array<OpHandler, 256>;

extern const OpHandlerTable kBaseOps, kCBOps, kEDOps, kDDOps, kFDOps, kDDCBOps, kFDCBOps;

inline void ExecBase() { kBaseOps[OpCode & 0xFF](); }   // unprefixed; PC on the opcode
inline void ExecCB() { kCBOps[OpCode & 0xFF](); }       // CB xx; PC on the second byte
inline void ExecED() { kEDOps[OpCode & 0xFF](); }       // ED xx; PC on the second byte
inline void ExecDD() { kDDOps[OpCode & 0xFF](); }       // DD xx on IX; PC on the byte after DD
inline void ExecFD() { kFDOps[OpCode & 0xFF](); }       // FD xx on IY, and the trap opcodes FD F0 to FD F3
// DD CB d op and FD CB d op fetch their operation byte, the fourth of the instruction, into OpCode.
inline void ExecDDCB() {   // PC on d
  OpCode = MemRead(static_cast<uint16_t>((PC + 1) & 0xFFFF));
  kDDCBOps[OpCode]();
}
inline void ExecFDCB() {   // PC on the CB byte
  OpCode = MemRead(static_cast<uint16_t>((PC + 2) & 0xFFFF));
  kFDCBOps[OpCode]();
}

// An opcode an executor refuses: "Unknown Opcode!" in the message line, Prefix 0, PC + 1,
// no T-states and nothing added to R.
void MissingOP();

}  // namespace z80
