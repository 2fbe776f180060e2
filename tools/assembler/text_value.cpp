// Reading the leading number of a text, blanks inside it ignored.
#include "tools/assembler/text_value.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace assembler {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The text's characters without the blanks, which the reading skips wherever they stand.
std::string WithoutBlanks(std::string_view text) {
  std::string packed;
  for (char c : text)
    if (!IsBlank(c)) packed += c;
  return packed;
}

int DigitIn(char c, int base) {
  const int upper = std::toupper(static_cast<unsigned char>(c));
  const int digit = std::isdigit(upper) ? upper - '0' : (upper >= 'A' && upper <= 'F') ? upper - 'A' + 10 : 99;
  return digit < base ? digit : -1;
}

double RadixValue(std::string_view digits, int base) {
  double value = 0;
  for (char c : digits) {
    const int digit = DigitIn(c, base);
    if (digit < 0) break;
    value = value * base + digit;
  }
  return value;
}

}  // namespace

double TextValue(std::string_view text) {
  const std::string s = WithoutBlanks(text);
  if (s.size() >= 2 && s[0] == '&') {
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
    if (kind == 'H') return RadixValue(std::string_view(s).substr(2), 16);
    if (kind == 'O') return RadixValue(std::string_view(s).substr(2), 8);
    return 0;
  }
  // The longest prefix of the form [sign] digits [. digits] [(E|D) [sign] digits].
  std::string number;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
  bool digits = false;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) number += s[i++], digits = true;
  if (i < s.size() && s[i] == '.') {
    number += s[i++];
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) number += s[i++], digits = true;
  }
  if (!digits) return 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::string exponent = "e";
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
    const size_t first_digit = j;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) exponent += s[j++];
    if (j > first_digit) number += exponent;
  }
  return std::strtod(number.c_str(), nullptr);   // beyond the double range: plus or minus infinity
}

}  // namespace assembler
