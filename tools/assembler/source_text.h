// The assembler's view of its source: the lines it reads and their normalised form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace assembler {

// The source is Windows-1250 text (one byte per character), lines separated by CR LF.
// Scanning for line ends stops at this 1-based position: text beyond it is never read.
inline constexpr int32_t kSourceLimit = 100000;

struct SourceLine {
  int32_t start = 0;   // 0-based position of the line's first character in the source
  std::string raw;     // the line as written, without its CR LF
};

// The lines both passes walk: a last line without CR LF runs up to position 99999, and the
// line whose CR LF lies at or beyond position 100000 is the last one.
std::vector<SourceLine> SourceLines(std::string_view source);

// Upper case of a Windows-1250 text (ASCII and the Latin-2 letters of the code page).
std::string UpperCase(std::string_view text);

// Every TAB replaced by a blank.
std::string TabTrim(std::string_view text);

// Upper case, no blanks at either end, single blanks, no blank before or after a comma.
std::string Strim(std::string_view text);

// The text without blanks at either end.
std::string TrimBlanks(std::string_view text);

}  // namespace assembler
