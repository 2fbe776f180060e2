// Searching the opcode texts for the instruction reference of the assembler window.
#include "tools/assembler/instruction_reference.h"

#include <algorithm>
#include <cctype>

#include "machine/text_util.h"
#include "tools/assembler/assembler.h"
#include "tools/assembler/source_text.h"

namespace assembler {

namespace {

constexpr size_t kRowLimit = 255;   // a row or line without its CR is taken this long

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// A start past the text's end or an empty key finds nothing.
size_t FindIgnoringCase(std::string_view text, std::string_view key, size_t from) {
  if (key.empty() || from > text.size()) return std::string_view::npos;
  const auto hit = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), key.begin(),
                               key.end(), [](char a, char b) { return Lower(a) == Lower(b); });
  return hit == text.end() ? std::string_view::npos : static_cast<size_t>(hit - text.begin());
}

// From the character before the caret back to the LF before it; 0 when there is none.
size_t LineStart(std::string_view text, size_t caret) {
  // The search starts at the character before the caret, so the caller must pass a caret of at
  // least 1. For "AB\nCD" and caret 5, the LF at 2 gives a start of 3.
  const size_t lf = text.rfind('\n', caret - 1);
  return lf == std::string_view::npos ? 0 : lf + 1;
}

// A selection is made only when exactly one candidate is found; with none or several, selected
// stays empty.
Lookup Listed(std::vector<std::string> candidates) {
  Lookup lookup{std::move(candidates), std::nullopt};
  if (lookup.candidates.size() == 1) lookup.selected = lookup.candidates.front();
  return lookup;
}

}  // namespace

std::vector<std::string> Candidates(std::string_view op_table, const std::string& key, bool undocumented) {
  std::vector<std::string> found;
  for (size_t hit = FindIgnoringCase(op_table, key, 0); hit != std::string_view::npos;
       hit = FindIgnoringCase(op_table, key, hit + 3)) {
    const size_t cr = op_table.find('\r', hit);
    // With no CR after the hit, substr takes up to kRowLimit characters, fewer at the table's end.
    const std::string_view row = op_table.substr(hit, cr == std::string_view::npos ? kRowLimit : cr - hit);
    if (!undocumented && !row.empty() && row.back() == '*') continue;
    // The hit is where the key's leading blanks begin. Dropping two characters and trimming leaves
    // the template text, e.g. "LD A,B" from "   LD A,B".
    found.push_back(TrimBlanks(row.substr(std::min<size_t>(2, row.size()))));
  }
  // The stable sort, case-blind, keeps candidates that differ only in case in table order.
  std::stable_sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
  });
  return found;
}

std::optional<Lookup> LookUp(std::string_view op_table, std::string_view editor, int32_t caret,
                             bool undocumented) {
  if (caret <= 0) return std::nullopt;
  const size_t at = std::min(static_cast<size_t>(caret), editor.size());
  // Once the caret is at least 1, at is 0 only for an empty editor.
  if (at == 0) return std::nullopt;
  const size_t start = LineStart(editor, at);
  // The CR search begins at the character before the caret, so a caret just past a CR still ends
  // the line there.
  const size_t cr = editor.find('\r', at - 1);
  const std::string_view line =
      editor.substr(start, cr == std::string_view::npos ? kRowLimit : cr - start);

  std::string typed = Strim(line);
  typed = typed.substr(0, typed.find('\''));
  if (typed.empty()) return std::nullopt;
  // Three blanks before the typed text match only where a template begins after three blanks. The
  // fallback uses two.
  Lookup lookup = Listed(Candidates(op_table, "   " + typed, undocumented));
  if (!lookup.candidates.empty()) return lookup;
  // Nothing for the whole line: what stands before the caret, as far as it goes.
  const size_t before = at - start;
  // When the caret stands at most one character into its line, the head becomes up to kRowLimit +
  // 1 characters from the line's start.
  const std::string_view head = editor.substr(start, before <= 1 ? kRowLimit + 1 : before);
  return Listed(Candidates(op_table, "  " + Strim(head), undocumented));
}

std::optional<Details> FindDetails(std::string_view op_info, std::string candidate) {
  if (!candidate.empty() && candidate.back() == '*') candidate.pop_back();
  // Every candidate beginning "EX AF,AF" is looked up under the shadow-pair spelling.
  if (candidate.compare(0, 8, "EX AF,AF") == 0) candidate = "ex af,af'";
  std::transform(candidate.begin(), candidate.end(), candidate.begin(), Lower);
  const std::string key = ">" + candidate + "<";
  const size_t hit = op_info.find(key);
  if (hit == std::string_view::npos) return std::nullopt;
  // The hit == 0 test keeps hit - 1 from wrapping around.
  const size_t lf = hit == 0 ? std::string_view::npos : op_info.rfind('\n', hit - 1);
  const size_t start = lf == std::string_view::npos ? 0 : lf + 1;
  // The row is the text between the line's start and the ">" key; its fields are read from there.
  const std::string_view row = op_info.substr(start, hit - start);

  const std::vector<std::string> fields = TextUtil::SplitStr(row, "|", 4);
  if (fields.size() < 4) return std::nullopt;   // a row without its four fields is no row
  return Details{fields[0], fields[1], fields[2], fields[3]};
}

std::optional<FlagLabel> FlagMeaning(char letter) {
  constexpr uint32_t kYellow = RGB(255, 255, 0), kWhite = RGB(255, 255, 255), kGreen = RGB(0, 255, 0),
                     kRed = RGB(255, 0, 0);
  struct Row {
    char letter;
    FlagLabel label;
  };
  static constexpr Row kTable[] = {
      {' ', {"unknown", kYellow}},          {'-', {"unaffected", kWhite}},
      {'+', {"affected as defined", kGreen}}, {'P', {"detects parity", kGreen}},
      {'V', {"detects overflow", kGreen}},  {'1', {"set", kGreen}},
      {'0', {"reset", kGreen}},             {'*', {"exceptional", kRed}},
  };
  // The lookup is a linear search over the eight letters; any other character gives nothing.
  for (const Row& row : kTable)
    if (row.letter == letter) return row.label;
  return std::nullopt;
}

}  // namespace assembler
