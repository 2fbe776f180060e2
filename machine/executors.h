// The seven instruction executors the run loop dispatches to, and the unknown-opcode handler.
// Each completes its instruction: effect, T-states, R, PC and Prefix back to 0. A prefix byte
// only records itself in Prefix and steps PC; the run loop then calls the next executor.
#pragma once

#include <array>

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
inline void ExecDDCB() { kDDCBOps[OpCode & 0xFF](); }   // DD CB d op; PC on d, OpCode = op
inline void ExecFDCB() { kFDCBOps[OpCode & 0xFF](); }   // FD CB d op; PC on the CB byte, OpCode = op

// An opcode an executor refuses: "Unknown Opcode!" in the message line, Prefix 0, PC + 1,
// no T-states and nothing added to R.
void MissingOP();

}  // namespace z80
