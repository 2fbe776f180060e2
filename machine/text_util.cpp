// Text and number helpers shared by the disassembler, the monitors and the assembler.
#include "machine/text_util.h"

#include <cctype>
#include <stdexcept>

namespace z80 {

namespace {

// Digits are made from the lowest nibble up, each put in front of the last. The do-while gives "0"
// for zero. The value is cast to uint32_t first, so -1 gives "FFFFFFFF".
std::string HexPadded(int32_t value, size_t digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  auto v = static_cast<uint32_t>(value);
  std::string text;
  do {
    text.insert(text.begin(), kDigits[v & 15]);
    v >>= 4;
  } while (v != 0);
  // Padding only lengthens and never cuts: Hex2(0x1234) is "1234", and Hex2(5) is "05".
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

}  // namespace

std::string Hex2(int32_t value) { return HexPadded(value, 2); }
std::string Hex4(int32_t value) { return HexPadded(value, 4); }
std::string Hex(int32_t value) { return HexPadded(value, 1); }

}  // namespace z80

namespace TextUtil {

namespace {

// -1 marks any character that is not a hexadecimal digit; HexVal treats that as failure and
// returns 0.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// 0-based index of needle in haystack at or after from, or npos.
size_t Find(std::string_view haystack, std::string_view needle, size_t from, Compare compare) {
  // In IgnoreCase mode each pair of bytes goes through tolower as unsigned char, so bytes above
  // 127 are not passed to it as negative values.
  if (compare == Exact) return haystack.find(needle, from);
  if (needle.size() > haystack.size()) return std::string_view::npos;
  for (size_t i = from; i + needle.size() <= haystack.size(); ++i) {
    size_t k = 0;
    while (k < needle.size() &&
           std::tolower(static_cast<unsigned char>(haystack[i + k])) ==
               std::tolower(static_cast<unsigned char>(needle[k])))
      ++k;
    if (k == needle.size()) return i;
  }
  return std::string_view::npos;
}

}  // namespace

// The sum is kept in 64 bits so that overflow past 32 bits shows after each digit: "FFFFFFFF"
// gives -1, and "100000000" gives 0.
int32_t HexVal(std::string_view text) {
  if (text.empty()) return 0;
  uint64_t value = 0;
  for (char c : text) {
    int digit = DigitValue(c);
    if (digit < 0) return 0;
    value = value * 16 + static_cast<uint64_t>(digit);
    if (value > 0xFFFFFFFFull) return 0;
  }
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

std::vector<std::string> SplitStr(std::string_view text, std::string_view delimiter, int limit,
                                  Compare compare) {
  std::vector<std::string> pieces;
  if (delimiter.empty()) return pieces;
  size_t pos = 0;
  // The loop ends once pos reaches the end, so "a,b," gives "a","b". A leading or doubled
  // delimiter still gives an empty piece. With a limit the rest of the text is dropped: "a,b,c"
  // with limit 2 gives "a","b". Limit 0 gives nothing.
  while (pos < text.size() && static_cast<int>(pieces.size()) != limit) {
    size_t found = Find(text, delimiter, pos, compare);
    if (found == std::string_view::npos) found = text.size();
    pieces.emplace_back(text.substr(pos, found - pos));
    pos = found + delimiter.size();
  }
  return pieces;
}

std::string ReplaceStr(std::string_view text, std::string_view find, std::string_view replacement,
                       int start, int count, Compare compare) {
  if (find.empty()) throw std::invalid_argument("ReplaceStr: empty search text");
  // A start of 0 or below counts as 1. For ReplaceStr("abcabc","b","X",3), begin is 2, so the
  // result is "caXc".
  const size_t begin = start <= 0 ? 0 : static_cast<size_t>(start - 1);
  if (begin >= text.size()) return "";
  // Built by appending, so that many replacements in a long text stay linear.
  std::string result;
  size_t pos = begin;
  int replaced = 0;
  for (;;) {
    const size_t found = Find(text, find, pos, compare);
    if (found == std::string_view::npos) break;
    result.append(text.substr(pos, found - pos));
    result.append(replacement);
    pos = found + find.size();
    // replaced is at least 1 here, so a count of -1 or 0 never matches and every occurrence is
    // replaced.
    if (++replaced == count) break;
  }
  result.append(text.substr(pos));
  return result;
}

}  // namespace TextUtil
