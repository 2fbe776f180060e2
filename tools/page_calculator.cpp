// The port 2 calculator: each page's choice replaces that page's bits of the value.
#include "tools/page_calculator.h"

namespace Tools {

void PageCalculator::Choose(int page, int choice) {
  if (page < 0 || page >= static_cast<int>(kPageColumns.size())) return;
  const PageColumn& column = kPageColumns[page];
  if (choice < 0 || choice >= column.choices) return;
  value_ = static_cast<uint8_t>((value_ & column.kept) + column.values[choice]);
  chosen_[page] = choice;
}

}  // namespace Tools
