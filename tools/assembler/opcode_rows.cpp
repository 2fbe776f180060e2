// Textual lookup of templates in AsmTable: ">KEY    L    TEMPLATE" rows ended by CR LF.
#include "tools/assembler/opcode_rows.h"

#include <string>
#include <unordered_map>

#include "machine/state.h"
#include "machine/text_util.h"

namespace assembler {

namespace {

// Offsets from the two blanks that stand before a row's template (its columns 12 and 13).
constexpr size_t kKeyBefore = 10;      // the key begins in column 2
constexpr size_t kKeyWidth = 6;        // columns 2 to 7
constexpr size_t kLetterOffset = 7;    // column 9, counted from the key

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Where a search of the table for "  " + line + CR LF finds its first match, for every line such
// a search can find: a match begins at two blanks and runs to the end of their row.
class KeyIndex {
 public:
  const std::unordered_map<std::string, size_t>& Of(const std::string& table) {
    if (table != indexed_) Build(table);
    return first_match_;
  }

 private:
  void Build(const std::string& table) {
    indexed_ = table;
    first_match_.clear();
    for (size_t start = 0, end; (end = table.find("\r\n", start)) != std::string::npos; start = end + 2) {
      for (size_t blank = start; blank + 1 < end; ++blank)
        if (table[blank] == ' ' && table[blank + 1] == ' ')
          first_match_.try_emplace(table.substr(blank + 2, end - blank - 2), blank);
    }
  }

  std::string indexed_;
  std::unordered_map<std::string, size_t> first_match_;
};

}  // namespace

std::optional<OpcodeRow> FindRow(std::string_view line) {
  const std::string& table = z80::AsmTable;
  static KeyIndex index;
  const auto& matches = index.Of(table);
  const auto hit = matches.find(std::string(line));
  if (hit == matches.end() || hit->second < kKeyBefore) return std::nullopt;
  const size_t row = hit->second - kKeyBefore;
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
