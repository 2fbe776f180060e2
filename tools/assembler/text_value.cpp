// Reading the leading number of a text, blanks inside it ignored.
#include "tools/assembler/text_value.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "machine/rounding.h"
#include "tools/assembler/results.h"

namespace assembler {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDecimal(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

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

// A number read from the start of a text: its value, the first character it does not take, and
// whether it had any digit.
struct Reading {
  double value = 0;
  size_t end = 0;
  bool digits = false;
};

Reading RadixReading(std::string_view text, size_t from, int base) {
  Reading reading{0, from, false};
  for (; reading.end < text.size(); ++reading.end) {
    const int digit = DigitIn(text[reading.end], base);
    if (digit < 0) break;
    reading.value = reading.value * base + digit;
    reading.digits = true;
  }
  return reading;
}

// The leading number of a text without blanks.
Reading LeadingNumber(std::string_view s) {
  if (s.size() >= 2 && s[0] == '&') {
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
    if (kind == 'H') return RadixReading(s, 2, 16);
    if (kind == 'O') return RadixReading(s, 2, 8);
    return {};
  }
  // The longest prefix of the form [sign] digits [. digits] [(E|D) [sign] digits].
  std::string number;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
  bool digits = false;
  while (i < s.size() && IsDecimal(s[i])) number += s[i++], digits = true;
  if (i < s.size() && s[i] == '.') {
    number += s[i++];
    while (i < s.size() && IsDecimal(s[i])) number += s[i++], digits = true;
  }
  if (!digits) return {};
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::string exponent = "e";
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
    const size_t first_digit = j;
    while (j < s.size() && IsDecimal(s[j])) exponent += s[j++];
    if (j > first_digit) number += exponent, i = j;
  }
  return {std::strtod(number.c_str(), nullptr), i, true};   // beyond the double range: plus or minus infinity
}

}  // namespace

double TextValue(std::string_view text) { return LeadingNumber(WithoutBlanks(text)).value; }

std::optional<double> NumberValue(std::string_view text) {
  if (text.starts_with('$')) {
    const Reading hex = RadixReading(text, 1, 16);
    if (!hex.digits || hex.end != text.size()) return std::nullopt;
    return hex.value;
  }
  const std::string packed = WithoutBlanks(text);
  const Reading reading = LeadingNumber(packed);
  if (!reading.digits || reading.end != packed.size()) return std::nullopt;
  return reading.value;
}

Number RoundedNumber(std::string_view text, int64_t highest, Bound bound) {
  const auto value = NumberValue(text);
  if (!value) return {0, kSyntaxError};
  const double bounded = bound == Bound::Written ? *value : std::nearbyint(*value);
  if (!(bounded >= 0 && bounded <= static_cast<double>(highest))) return {0, kOverflowError};
  return {numeric::RoundHalfEven(*value), 0};
}

}  // namespace assembler
