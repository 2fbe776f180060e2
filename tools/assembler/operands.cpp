// Number and reference handling of instruction lines, shared by both passes.
#include "tools/assembler/operands.h"

#include <algorithm>
#include <limits>

#include "machine/text_util.h"
#include "tools/assembler/results.h"

namespace assembler {

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The four characters from index must be "BIT ", "SET " or "RES "; an index past the end is
// clamped to an empty view, so a short line just gives false.
bool BitOperationAt(std::string_view line, size_t index) {
  const std::string_view word = line.substr(std::min(index, line.size()), 4);
  return word == "BIT " || word == "SET " || word == "RES ";
}

}  // namespace

size_t CutColumn(std::string_view line) {
  // For "BIT 3,(IX+5)" column 6 is index 5, the comma, so the bit number 3 stays in the line and
  // only 5 is cut.
  if (BitOperationAt(line, 0)) return 6;
  // For "LD B,SET 3,(IX+4)" the bit operation starts at index 5, and column 16 is index 15, the
  // "4", past the bit number at index 9.
  if (line.starts_with("LD ") && BitOperationAt(line, 5)) return 16;
  return 4;
}

bool IsJumpLine(std::string_view line) {
  return line.starts_with("CALL ") || line.starts_with("DJNZ ") || line.starts_with("JP ") ||
         line.starts_with("JR ");
}

// For "LD A,(@TAB)" the result is {6, 4}, covering "@TAB"; for "LD HL,@TAB" no blank or ")"
// follows the "@", so the span runs to the line's end.
std::optional<Span> ReferenceSpan(std::string_view line) {
  const size_t at = line.find('@');
  if (at == std::string_view::npos) return std::nullopt;
  size_t end = line.size();
  if (!IsJumpLine(line)) {
    const size_t last = line.find_last_of(" )");
    if (last != std::string_view::npos && last > at) end = last;
  }
  return Span{at, end - at};
}

std::string WithNumberAt(std::string_view line, Span span, int64_t value) {
  // With span {6, 4} and 300, "LD A,(@TAB)" becomes "LD A,(300)".
  return std::string(line.substr(0, span.at)) + std::to_string(value) + std::string(line.substr(span.at + span.length));
}

int32_t ConvertHexNumber(std::string& line, bool every_place) {
  const size_t dollar = line.find('$');
  if (dollar == std::string::npos) return 0;
  size_t end = dollar + 1;
  while (end < line.size() && IsHexDigit(line[end])) ++end;
  const std::string run = line.substr(dollar + 1, end - dollar - 1);
  if (run.empty()) return kSyntaxError;
  // A run with a nonzero digit whose HexVal is 0 counts as a failed conversion. A run of zeros
  // only still converts to "0".
  if (run.find_first_not_of('0') != std::string::npos && TextUtil::HexVal(run) == 0) return kInternalError;
  const std::string digits = std::to_string(static_cast<uint32_t>(TextUtil::HexVal(run)));
  if (every_place) {
    // Pass 1 replaces every copy of "$" plus the run, so "LD A,$1F" becomes "LD A,31".
    line = TextUtil::ReplaceStr(line, "$" + run, digits);
  } else {
    line.replace(dollar, end - dollar, digits);
  }
  return 1;
}

Cut CutDecimalNumber(std::string& line, size_t column) {
  Cut cut;
  // column is 1-based, so the search starts at index column - 1.
  size_t first = column - 1;
  while (first < line.size() && !IsDigit(line[first])) ++first;
  if (first >= line.size()) return cut;
  size_t end = first;
  int64_t value = 0;
  for (; end < line.size() && IsDigit(line[end]); ++end) {
    value = value * 10 + (line[end] - '0');
    // The value is checked after each digit, so the loop stops before int64 could overflow; the
    // line is then left uncut.
    if (value > std::numeric_limits<int32_t>::max()) {
      cut.error = kInternalError;
      return cut;
    }
  }
  // Erasing the digits leaves the template; "LD A,31" becomes "LD A,".
  line.erase(first, end - first);
  cut.found = true;
  cut.value = static_cast<int32_t>(value);
  return cut;
}

bool TakesOperand(const OpcodeRow& row) {
  return row.letter == 'n' || row.letter == 'e' || row.letter == 'm' || row.letter == 'd';
}

bool FitsLetter(char letter, int64_t value) {
  switch (letter) {
    case 'n': case 'e': case 'd': return value >= 0 && value <= 255;
    case 'm': return value >= 0 && value <= 65535;
    default: return true;
  }
}

int32_t OperandRowSize(const OpcodeRow& row) {
  const auto key = static_cast<int32_t>(row.bytes.size());
  // A two-byte key with letter m occupies 4 bytes; with n, e or d it occupies 3.
  return row.letter == 'm' ? key + 2 : key + 1;
}

}  // namespace assembler
