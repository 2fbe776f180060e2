// The numeric value of a text as the assembler's directives read it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace assembler {

// The number the text begins with: a decimal number with optional sign, decimal point and
// exponent (E or D), blanks inside it ignored; or, after "&H" or "&O", a hexadecimal or octal
// number. Reading stops at the first character that cannot continue the number; a text that
// begins with no number is 0.
double TextValue(std::string_view text);

// The value of a text that is one number as a whole: "$" and hexadecimal digits, every digit
// read, or a number that TextValue reads to the text's end. None for any other text: an empty
// one, a name, a reference, a string, a number with characters after it.
std::optional<double> NumberValue(std::string_view text);

// Which value an operand's range bounds: the number as written (a data item) or its rounded value.
enum class Bound { Written, Rounded };

// An operand that must be a number (NumberValue) within 0..highest: its rounded value, or the
// error the line gives (a syntax error for a text that is no number, an overflow error).
struct Number {
  int64_t value = 0;
  int32_t error = 0;
};
Number RoundedNumber(std::string_view text, int64_t highest, Bound bound = Bound::Rounded);

}  // namespace assembler
