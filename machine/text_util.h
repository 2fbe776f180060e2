// Hexadecimal formatting and parsing, and the text splitter and replacer the assembler uses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace z80 {

// Upper-case hexadecimal padded to at least 2 or 4 digits; negative values give eight digits.
std::string Hex2(int32_t value);
std::string Hex4(int32_t value);
// Upper-case hexadecimal without leading zeros.
std::string Hex(int32_t value);

}  // namespace z80

namespace TextUtil {

enum Compare { Exact = 0, IgnoreCase = 1 };

// Hexadecimal text as an unsigned number; 0 on empty text, a foreign character or overflow.
int32_t HexVal(std::string_view text);

// Pieces between delimiters; a trailing delimiter gives no empty last piece. limit -1: no limit.
std::vector<std::string> SplitStr(std::string_view text, std::string_view delimiter, int limit = -1,
                                  Compare compare = Exact);

// Replaces up to count occurrences (-1 or 0: all) searching from the 1-based start; text before
// start is dropped from the result. An empty find throws std::invalid_argument.
std::string ReplaceStr(std::string_view text, std::string_view find, std::string_view replacement,
                       int start = 1, int count = -1, Compare compare = Exact);

}  // namespace TextUtil
