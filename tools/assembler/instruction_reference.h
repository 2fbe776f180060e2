// The assembler window's instruction reference: templates of Z80OPCODES matching the caret's line,
// and a template's flags, size, cycles and description from Z80OPINFO.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assembler {

// Candidate templates, sorted as the list box keeps them.
struct Lookup {
  std::vector<std::string> candidates;
  std::optional<std::string> selected;   // the one candidate, when there is exactly one
};

// Templates whose text begins with key's text after its leading blanks: every hit of key in the
// table (ignoring case), the row from the hit's third character on; undocumented ones ("*" at the
// row's end) only when asked for.
std::vector<std::string> Candidates(std::string_view op_table, const std::string& key, bool undocumented);

// The lookup when the reference timer fires, for the editor's text and 0-based caret. Nothing when
// the list is to stay as it was (caret at 0, or a line that is empty once its comment is cut).
std::optional<Lookup> LookUp(std::string_view op_table, std::string_view editor, int32_t caret,
                             bool undocumented);

struct Details {
  std::string flags;   // six letters: C, N, P/V, H, Z, S
  std::string size;
  std::string cycles;
  std::string description;
};

// The row of op_info for a candidate; nothing when it has none.
std::optional<Details> FindDetails(std::string_view op_info, std::string candidate);

// A flag letter as its label shows it; nothing for a letter the reference does not know.
struct FlagLabel {
  const char* caption;
  uint32_t background;   // 0x00BBGGRR
};
std::optional<FlagLabel> FlagMeaning(char letter);

}  // namespace assembler
