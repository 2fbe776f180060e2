// The converter of ".tvcasm" sources (";" comments, apostrophe strings, labels before EQU, DB and
// DW, bare jump targets) into the assembler's own language.
#pragma once

#include <string>
#include <string_view>

namespace assembler {

// "Convert tvcasm": comments blanked in place, then a fixed sequence of replacements.
std::string ConvertTvcasm(std::string_view text);

}  // namespace assembler
