// Textual lookup of templates in AsmTable: ">KEY    L    TEMPLATE" rows ended by CR LF.
#include "tools/assembler/opcode_rows.h"

#include <string>

#include "machine/state.h"
#include "machine/text_util.h"

namespace assembler {

namespace {

// Offsets from the two blanks that stand before a row's template (its columns 12 and 13).
constexpr size_t kKeyBefore = 10;      // the key begins in column 2
constexpr size_t kKeyWidth = 6;        // columns 2 to 7
constexpr size_t kLetterOffset = 7;    // column 9, counted from the key

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::optional<OpcodeRow> FindRow(std::string_view line) {
  const std::string& table = z80::AsmTable;
  const std::string key = "  " + std::string(line) + "\r\n";
  const size_t match = table.find(key);
  if (match == std::string::npos || match < kKeyBefore) return std::nullopt;
  const size_t row = match - kKeyBefore;
  std::string_view hex = std::string_view(table).substr(row, kKeyWidth);
  while (!hex.empty() && hex.back() == ' ') hex.remove_suffix(1);
  if (hex.empty() || hex.size() % 2 != 0) return std::nullopt;
  OpcodeRow found;
  for (size_t i = 0; i < hex.size(); i += 2) {
    if (!IsHexDigit(hex[i]) || !IsHexDigit(hex[i + 1])) return std::nullopt;
    found.bytes.push_back(static_cast<uint8_t>(TextUtil::HexVal(hex.substr(i, 2))));
  }
  found.letter = table[row + kLetterOffset];
  return found;
}

}  // namespace assembler
