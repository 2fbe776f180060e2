// The key map of the TVC keyboard matrix and the key-down and key-up rules.
#include "display/keyboard.h"

#include <array>
#include <string>

#include "display/reset_actions.h"
#include "machine/controls.h"
#include "machine/hooks.h"
#include "machine/state.h"

namespace Keyboard {

namespace {

constexpr int kRows = 9;

// Virtual-key code of each matrix position, bit 0 first; 0 where no key is wired.
constexpr std::array<std::array<uint8_t, 8>, kRows> kKeyRows = {{
    // '5' '3'  '2'  '0'  '6'  OEM_102 '1' '4'
    {53, 51, 50, 48, 54, 226, 49, 52},
    // SUBTRACT '8' '9' OEM_2 MULTIPLY OEM_PLUS OEM_3 '7'
    {109, 56, 57, 191, 106, 187, 192, 55},
    // 'T' 'E' 'W' F5 'Z' F6 'Q' 'R'
    {84, 69, 87, 116, 90, 117, 81, 82},
    // F8 'I' 'O' OEM_4 F7 OEM_6 'P' 'U'
    {119, 73, 79, 219, 118, 221, 80, 85},
    // 'G' 'D' 'S' DIVIDE 'H' ADD 'A' 'F'
    {71, 68, 83, 111, 72, 107, 65, 70},
    // BACK 'K' 'L' OEM_7 RETURN OEM_5 OEM_1 'J'
    {8, 75, 76, 222, 13, 220, 186, 74},
    // 'B' 'C' 'X' SHIFT 'N' CAPITAL 'Y' 'V'
    {66, 67, 88, 16, 78, 20, 89, 86},
    // MENU (Alt) OEM_COMMA OEM_PERIOD END CONTROL SPACE OEM_MINUS 'M'
    {18, 188, 190, 35, 17, 32, 189, 77},
    // INSERT UP DOWN F9 F10 RIGHT LEFT (none)
    {45, 38, 40, 120, 121, 39, 37, 0},
}};

struct Entry {
  bool mapped = false;
  MatrixBit bit{};
};

constexpr std::array<Entry, 256> BuildLookup() {
  std::array<Entry, 256> lookup{};
  for (int row = 0; row < kRows; ++row)
    for (int b = 0; b < 8; ++b)
      if (const uint8_t code = kKeyRows[row][b]; code != 0)
        lookup[code] = {true, {row, static_cast<uint8_t>(1 << b)}};
  return lookup;
}

constexpr std::array<Entry, 256> kLookup = BuildLookup();

}  // namespace

std::optional<MatrixBit> KeyPosition(int key_code) {
  if (key_code < 0 || key_code >= static_cast<int>(kLookup.size()) || !kLookup[key_code].mapped) return {};
  return kLookup[key_code].bit;
}

void picd_KeyDown(int& key_code, int shift) {
  Controls::TTools::Label2 = std::to_string(key_code);
  hooks::ShowKeyCode();
  if (shift == kAlt) return;   // Alt combinations belong to the menu bar
  if (key_code == kF1) {
    ResetActions::Reset();
    return;
  }
  if (key_code == kF2) {
    ResetActions::Reset2();
    return;
  }
  if (auto position = KeyPosition(key_code)) HW::KeyMatrix[position->row] |= position->mask;
  key_code = 0;
}

void picd_KeyUp(int key_code, int /*shift*/) {
  if (auto position = KeyPosition(key_code))
    HW::KeyMatrix[position->row] &= static_cast<uint8_t>(~position->mask);
}

void ReleaseAll() { HW::KeyMatrix.fill(0); }

}  // namespace Keyboard
