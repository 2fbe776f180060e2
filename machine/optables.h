// The opcode-table texts that the disassembler and the assembler read.
#pragma once

namespace z80 {

// Loads OpTable, AsmTable and OpInfo from the texts built into the program.
void LoadOpTables();

}  // namespace z80
