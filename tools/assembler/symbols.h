// The assembler's symbol table List1: one text item per label or constant, in definition order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace assembler {

// An item is the value text padded with blanks to 7 characters, then the name and its colon:
// "16384  START:", "10     COUNT:".
using SymbolTable = std::vector<std::string>;

inline constexpr size_t kValueColumn = 7;
inline constexpr size_t kNameCompared = 25;   // a name resolves only with at most 24 characters

std::string SymbolItem(std::string_view value_text, std::string_view name_with_colon);

// True when an item carries exactly this name and colon.
bool HoldsName(const SymbolTable& table, std::string_view name_with_colon);

// The value of the first item whose name is this one, or -1. The name comes back with its ":".
int32_t cimh(const SymbolTable& table, std::string& name);

// The symbol view List3: for each item, the name and its colon padded to 22 characters (and
// always followed by a blank), then the value.
std::vector<std::string> SymbolView(const SymbolTable& table);

}  // namespace assembler
