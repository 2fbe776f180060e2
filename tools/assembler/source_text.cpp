// Line splitting and normalisation of assembler sources.
#include "tools/assembler/source_text.h"

#include "machine/text_util.h"

namespace assembler {

namespace {

// Windows-1250 lower-case letters outside ASCII and their capitals.
char UpperOf(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  // Bytes 0xE0 to 0xFE move down by 32, as the ASCII letters do, so 0xE1 becomes 0xC1; only 0xF7
  // in that range stays as it is.
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
  switch (u) {
    // These five codes lie 16 above their capitals, so 0x9A becomes 0x8A; the five cases below
    // follow no shared offset and are listed one by one.
    case 0x9A: case 0x9C: case 0x9D: case 0x9E: case 0x9F: return static_cast<char>(u - 16);
    case 0xB3: return '\xA3';
    case 0xB9: return '\xA5';
    case 0xBA: return '\xAA';
    case 0xBF: return '\xAF';
    case 0xBE: return '\xBC';
    default: return c;
  }
}

// Loops until the pattern no longer occurs, so a pattern that one ReplaceStr call leaves or
// creates is replaced again; a run of blanks ends as one blank.
std::string ReplaceUntilGone(std::string text, std::string_view find, std::string_view replacement) {
  while (text.find(find) != std::string::npos) text = TextUtil::ReplaceStr(text, find, replacement);
  return text;
}

}  // namespace

std::vector<SourceLine> SourceLines(std::string_view source) {
  std::vector<SourceLine> lines;
  size_t start = 0;   // 0-based
  for (;;) {
    const size_t crlf = source.find("\r\n", start);
    // Without a further CR LF the line runs to position 99999, and substr clips it to the source's
    // end, so a short last line is just the rest of the text.
    const size_t end = crlf == std::string_view::npos ? kSourceLimit - 1 : crlf;
    SourceLine line;
    line.start = static_cast<int32_t>(start);
    // An empty line, or one starting at or past the source's end, still gets its entry and start,
    // with an empty raw text.
    if (start < end && start < source.size()) line.raw = std::string(source.substr(start, end - start));
    lines.push_back(std::move(line));
    // The loop ends after the line whose end reaches the limit: with no CR LF, end is 99999 and
    // 99999 + 1 reaches 100000; otherwise the next line starts after the CR and the LF.
    if (end + 1 >= static_cast<size_t>(kSourceLimit)) return lines;
    start = end + 2;
  }
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperOf(c);
  return upper;
}

std::string TabTrim(std::string_view text) { return TextUtil::ReplaceStr(text, "\t", " "); }

std::string TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string Strim(std::string_view text) {
  std::string line = TrimBlanks(UpperCase(text));
  // Only ' ' counts as a blank here, never TAB. Example: " ld  a , b " becomes " LD  A , B ", then
  // "LD  A , B", "LD A , B", "LD A ,B" and "LD A,B".
  line = ReplaceUntilGone(line, "  ", " ");
  line = ReplaceUntilGone(line, ", ", ",");
  return ReplaceUntilGone(line, " ,", ",");
}

}  // namespace assembler
