// The opcode-table texts that the disassembler and the assembler read.
#pragma once

#include "machine/code_pages.h"

namespace z80 {

// The code page of the texts (and so of the disassembler's): "EX AF,AF'" carries its 0x92.
inline constexpr CodePages::Page kOpTextPage = CodePages::Page::Windows1252;

// Loads OpTable, AsmTable and OpInfo from the texts built into the program.
void LoadOpTables();

}  // namespace z80
