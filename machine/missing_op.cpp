// The unknown-opcode handler the executors call for an opcode they refuse.
#include "machine/executors.h"
#include "machine/hooks.h"
#include "machine/state.h"

namespace z80 {

void MissingOP() {
  hooks::SetMessageLine("Unknown Opcode!");
  Prefix = 0;
  PC = (PC + 1) & 0xFFFF;
}

}  // namespace z80
