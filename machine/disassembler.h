// The table-driven disassembler: memory to mnemonic lines through the Z80OPCODES text.
#pragma once

#include <cstdint>
#include <string>

namespace z80 {

enum DisassemblyMode : int32_t { kMnemonicsOnly = 0, kWithAddress = 1 };

// Disassembles count instructions from address, which is advanced past the last one read and
// wraps at 0x10000. Lines are joined with CR LF; in kWithAddress mode each starts with " AAAA ".
std::string Disassemble(int32_t& address, int32_t count, int32_t mode);

}  // namespace z80
