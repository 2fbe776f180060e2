// Key positions of a PC keyboard as virtual-key codes, so the TVC keyboard follows positions
// whatever layout the host uses.
#include "display/pc_keys.h"

#include <array>

namespace PcKeys {

namespace {

struct Entry {
  uint8_t keycode;
  uint8_t vk;
};

constexpr Entry kKeys[] = {
    {9, 27},                                                   // Esc
    {10, '1'}, {11, '2'}, {12, '3'}, {13, '4'}, {14, '5'}, {15, '6'}, {16, '7'}, {17, '8'}, {18, '9'},
    {19, '0'}, {20, 189}, {21, 187}, {22, 8}, {23, 9},         // - = Backspace Tab
    {24, 'Q'}, {25, 'W'}, {26, 'E'}, {27, 'R'}, {28, 'T'}, {29, 'Y'}, {30, 'U'}, {31, 'I'}, {32, 'O'},
    {33, 'P'}, {34, 219}, {35, 221}, {36, 13}, {37, 17},       // [ ] Return Ctrl
    {38, 'A'}, {39, 'S'}, {40, 'D'}, {41, 'F'}, {42, 'G'}, {43, 'H'}, {44, 'J'}, {45, 'K'}, {46, 'L'},
    {47, 186}, {48, 222}, {49, 192}, {50, 16}, {51, 220},      // ; ' ` Shift backslash
    {52, 'Z'}, {53, 'X'}, {54, 'C'}, {55, 'V'}, {56, 'B'}, {57, 'N'}, {58, 'M'},
    {59, 188}, {60, 190}, {61, 191}, {62, 16}, {63, 106},      // , . / Shift keypad-*
    {64, 18}, {65, 32}, {66, 20},                              // Alt Space CapsLock
    {67, 112}, {68, 113}, {69, 114}, {70, 115}, {71, 116}, {72, 117}, {73, 118}, {74, 119}, {75, 120},
    {76, 121}, {82, 109}, {86, 107}, {94, 226}, {95, 122}, {96, 123},   // F1-F10 keypad-- keypad-+ <> F11 F12
    {104, 13}, {105, 17}, {106, 111}, {108, 18},               // keypad Enter, Ctrl, keypad-/, Alt
    {110, 36}, {111, 38}, {113, 37}, {114, 39}, {115, 35}, {116, 40}, {118, 45}, {119, 46},
};

constexpr std::array<uint8_t, 256> BuildTable() {
  std::array<uint8_t, 256> table{};
  for (const Entry& e : kKeys) table[e.keycode] = e.vk;
  return table;
}

constexpr std::array<uint8_t, 256> kTable = BuildTable();

}  // namespace

int VirtualKeyOfKeycode(uint32_t keycode) { return keycode < kTable.size() ? kTable[keycode] : 0; }

}  // namespace PcKeys
