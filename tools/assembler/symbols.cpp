// Symbol items, their lookup by name and the symbol view.
#include "tools/assembler/symbols.h"

#include "machine/rounding.h"
#include "tools/assembler/text_value.h"

namespace assembler {

namespace {

constexpr size_t kViewNameWidth = 22;

std::string PaddedTo(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string_view NameOf(std::string_view item) {
  return item.size() > kValueColumn ? item.substr(kValueColumn) : std::string_view();
}

// The value column without its padding. Labels past the 16-bit range can have six or seven
// digits, so the whole column is read, not only its first five characters.
std::string_view ValueOf(std::string_view item) {
  std::string_view value = item.substr(0, kValueColumn);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  return value;
}

}  // namespace

std::string SymbolItem(std::string_view value_text, std::string_view name_with_colon) {
  return PaddedTo(std::string(value_text), kValueColumn) + std::string(name_with_colon);
}

bool HoldsName(const SymbolTable& table, std::string_view name_with_colon) {
  for (const std::string& item : table)
    if (NameOf(item) == name_with_colon) return true;
  return false;
}

int32_t cimh(const SymbolTable& table, std::string& name) {
  name += ":";
  for (const std::string& item : table) {
    if (NameOf(item).substr(0, kNameCompared) == name)
      return static_cast<int32_t>(numeric::RoundHalfEven(TextValue(ValueOf(item))));
  }
  return -1;
}

std::vector<std::string> SymbolView(const SymbolTable& table) {
  std::vector<std::string> view;
  for (const std::string& item : table)
    view.push_back(PaddedTo(std::string(NameOf(item)) + " ", kViewNameWidth) + std::string(ValueOf(item)));
  return view;
}

}  // namespace assembler
