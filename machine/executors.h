// The seven instruction executors the run loop dispatches to, and the unknown-opcode handler.
// Each completes its instruction: effect, T-states, R, PC and Prefix back to 0. A prefix byte
// only records itself in Prefix and steps PC; the run loop then calls the next executor.
#pragma once

namespace z80 {

void ExecBase();   // unprefixed; PC on the opcode
void ExecCB();     // CB xx; PC on the second byte
void ExecED();     // ED xx; PC on the second byte
void ExecDD();     // DD xx on IX; PC on the byte after DD
void ExecFD();     // FD xx on IY, and the trap opcodes FD F0 to FD F3
void ExecDDCB();   // DD CB d op; PC on d, OpCode = op
void ExecFDCB();   // FD CB d op; PC on the CB byte, OpCode = op

// An opcode an executor refuses: "Unknown Opcode!" in the message line, Prefix 0, PC + 1,
// no T-states and nothing added to R.
void MissingOP();

}  // namespace z80
