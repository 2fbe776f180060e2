// Finding a source line's row in the assembler's opcode table AsmTable by its template.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace assembler {

struct OpcodeRow {
  std::vector<uint8_t> bytes;   // the prefix bytes (none, one, or DD CB / FD CB) then the opcode
  char letter = ' ';            // the operand: ' ' none, n, e, m, d, x or y
};

// The first row whose whole template equals the line, or none.
std::optional<OpcodeRow> FindRow(std::string_view line);

}  // namespace assembler
