// The SID window's dump player: the file list's pattern and selection, the format choices, a picked file,
// the "WR" register write and the register display, without the window.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace MSID {

// Files of the current directory that the list's pattern matches ('*' and '?', case ignored), sorted.
std::vector<std::string> ListFiles(const std::string& pattern);
// A new pattern for the list; the selection stays only while the new list still holds it.
void SetPattern(const std::string& pattern);

void Option1_Click();   // "No File": a pattern that matches nothing; the dump input stays open
void Option2_Click();   // "SIDX"
void Option3_Click();   // "DMP"
// A file picked in the list: the chip reset and the file reopened from its start. A file that is refused
// changes nothing.
void File1_Click(const std::string& name);

// "WR": register Text2 - 54272 (decimal) gets the value Text3 through ports 0x38 and 0x39. Text that is not
// a number writes nothing and gives the message returned.
std::optional<std::string> WriteRegister(const std::string& text2, const std::string& text3);

// What SIDShow writes into the window.
struct SIDDisplay {
  std::array<std::string, 3> Label3;   // frequency
  std::array<std::string, 6> Label5;   // the four nibbles, then the envelope phase 1..4
  std::array<std::string, 3> Label7;   // pulse width
  // Per voice, red (true) or cyan: noise, pulse, saw, triangle, ring, gate, sync, filter.
  std::array<std::array<bool, 8>, 3> Flags{};
  std::string Label19, Label20, Label14;
  std::optional<std::string> Label22;   // nothing for mode 7..15: the label keeps its text
};
SIDDisplay SIDShow();

}  // namespace MSID
