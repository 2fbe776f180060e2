// The numeric value of a text as the assembler's directives read it.
#pragma once

#include <string_view>

namespace assembler {

// The number the text begins with: a decimal number with optional sign, decimal point and
// exponent (E or D), blanks inside it ignored; or, after "&H" or "&O", a hexadecimal or octal
// number. Reading stops at the first character that cannot continue the number; a text that
// begins with no number is 0.
double TextValue(std::string_view text);

}  // namespace assembler
