// The operand of an instruction line: its number, its reference, and the template left behind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tools/assembler/opcode_rows.h"

namespace assembler {

// The 1-based column from which the operand's decimal digits are searched: 6 keeps the bit
// number of BIT, SET and RES, 16 that of the LD r,SET b,(IX+d) forms, otherwise 4.
size_t CutColumn(std::string_view line);

// Lines whose reference is a jump target: the name is everything after the "@".
bool IsJumpLine(std::string_view line);

// Position and length of the first "@" and its name. Outside jumps the name ends before the
// last blank or ")" that follows the "@", or at the end of the line.
struct Span {
  size_t at;
  size_t length;
};
std::optional<Span> ReferenceSpan(std::string_view line);

// The line with the span replaced by a number's decimal digits.
std::string WithNumberAt(std::string_view line, Span span, int64_t value);

// Converts the first "$" and the run of hexadecimal digits after it into decimal digits: at
// every place the same text occurs (pass 1), or at its first place only (pass 2). 0 when the
// line has no "$"; 1 when a number was converted; an error when no hex digit follows the "$" or
// the number does not fit in 32 bits.
int32_t ConvertHexNumber(std::string& line, bool every_place);

// Cuts the first run of decimal digits from the column on out of the line, leaving its template.
// The value, none when there is no run, or an error when the run does not fit in 32 bits.
struct Cut {
  bool found = false;
  int32_t value = 0;
  int32_t error = 0;
};
Cut CutDecimalNumber(std::string& line, size_t column);

// Whether a row takes the number cut out of a line: n, e, m and d do. A row without operand, or
// the constant store's x and y row (its constant missing), reached only after a number was cut,
// means the line carries a number its instruction does not take.
bool TakesOperand(const OpcodeRow& row);

// Whether the operand value fits the row's letter: 0..255 for n, e and d, 0..65535 for m.
bool FitsLetter(char letter, int64_t value);

// The bytes a row that takes an operand occupies with it: the key's bytes plus 1 (n, e, d) or 2 (m).
int32_t OperandRowSize(const OpcodeRow& row);

}  // namespace assembler
