// The Tools window's calculator of the paging register (port 2): one choice for each 16 KB page of
// the Z80 address space, and the port 2 value that selects them. Nothing is written to the machine.
#pragma once

#include <array>
#include <cstdint>

namespace Tools {

struct PageColumn {
  uint8_t kept;                          // the port 2 bits that the other pages own
  int choices;
  std::array<const char*, 4> captions;   // "*": video through page 1, "**": U3 in page 0
  std::array<uint8_t, 4> values;
};

// Pages 0 to 3 (the choice labels U0, U1, U2 and U3); the first choice of each is the value 0.
inline constexpr std::array<PageColumn, 4> kPageColumns = {{
    {0xE7, 4, {"SYS", "CART", "U0", "U3**"}, {0, 8, 16, 24}},
    {0xFB, 2, {"U1", "VID*"}, {0, 4}},
    {0xDF, 2, {"VID", "U2"}, {0, 32}},
    {0x3F, 4, {"CART", "SYS", "U3", "EXT"}, {0, 64, 128, 192}},
}};

class PageCalculator {
 public:
  // A click on choice of page: that page's bits of the value become the choice's.
  void Choose(int page, int choice);
  uint8_t Value() const { return value_; }   // Label4
  int Chosen(int page) const { return chosen_[page]; }

 private:
  uint8_t value_ = 0;
  std::array<int, 4> chosen_{};
};

}  // namespace Tools
