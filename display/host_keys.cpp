// X keycodes (evdev + 8) to virtual-key codes by key position: the US layout's, and the Hungarian
// layout's where its keys differ.
#include "display/host_keys.h"

#include <array>
#include <cstdint>
#include <span>

namespace HostKeys {

namespace {

struct Position {
  uint8_t keycode;
  uint8_t virtual_key;
};

constexpr Position kUsPositions[] = {
    {9, 27},                                                       // Escape
    {10, 49}, {11, 50}, {12, 51}, {13, 52}, {14, 53},              // 1 2 3 4 5
    {15, 54}, {16, 55}, {17, 56}, {18, 57}, {19, 48},              // 6 7 8 9 0
    {20, 189}, {21, 187}, {22, 8}, {23, 9},                        // - = Backspace Tab
    {24, 81}, {25, 87}, {26, 69}, {27, 82}, {28, 84},              // Q W E R T
    {29, 89}, {30, 85}, {31, 73}, {32, 79}, {33, 80},              // Y U I O P
    {34, 219}, {35, 221}, {36, 13}, {37, 17},                      // [ ] Return LeftCtrl
    {38, 65}, {39, 83}, {40, 68}, {41, 70}, {42, 71},              // A S D F G
    {43, 72}, {44, 74}, {45, 75}, {46, 76},                        // H J K L
    {47, 186}, {48, 222}, {49, 192}, {50, 16}, {51, 220},          // ; ' ` LeftShift backslash
    {52, 90}, {53, 88}, {54, 67}, {55, 86}, {56, 66},              // Z X C V B
    {57, 78}, {58, 77}, {59, 188}, {60, 190}, {61, 191},           // N M , . /
    {62, 16}, {63, 106}, {64, 18}, {65, 32}, {66, 20},             // RightShift KP* LeftAlt Space CapsLock
    {67, 112}, {68, 113}, {69, 114}, {70, 115}, {71, 116},         // F1 to F5
    {72, 117}, {73, 118}, {74, 119}, {75, 120}, {76, 121},         // F6 to F10
    {82, 109}, {86, 107}, {94, 226}, {95, 122}, {96, 123},         // KP- KP+ 102nd F11 F12
    {104, 13}, {105, 17}, {106, 111}, {108, 18},                   // KPEnter RightCtrl KP/ RightAlt
    {110, 36}, {111, 38}, {112, 33}, {113, 37}, {114, 39},         // Home Up PageUp Left Right
    {115, 35}, {116, 40}, {117, 34}, {118, 45}, {119, 46},         // End Down PageDown Insert Delete
};

// The Hungarian layout's keys whose code is not the US one of their place; ó, ő, ú, é, á, ű, í and
// the comma and period keys keep it.
constexpr Position kHungarianDifferences[] = {
    {49, 48},                                                      // 0 left of 1
    {19, 192}, {20, 191},                                          // ö ü
    {29, 90}, {52, 89},                                            // Z Y
    {61, 189},                                                     // - right of .
};

using Table = std::array<uint8_t, 256>;

constexpr Table BuildTable(std::span<const Position> differences) {
  Table table{};
  for (const Position& p : kUsPositions) table[p.keycode] = p.virtual_key;
  for (const Position& p : differences) table[p.keycode] = p.virtual_key;
  return table;
}

constexpr Table kUsTable = BuildTable({});
constexpr Table kHungarianTable = BuildTable(kHungarianDifferences);

}  // namespace

Layout LayoutNamed(std::string_view group_name) {
  return group_name.starts_with("Hungarian") ? Layout::kHungarian : Layout::kUsPositions;
}

int VirtualKey(int symbol, int x11_keycode, Layout layout) {
  if (symbol >= 'A' && symbol <= 'Z') return symbol;
  if (symbol >= 'a' && symbol <= 'z') return symbol - 'a' + 'A';
  if (symbol >= '0' && symbol <= '9') return symbol;
  const Table& table = layout == Layout::kHungarian ? kHungarianTable : kUsTable;
  if (x11_keycode <= 0 || x11_keycode >= static_cast<int>(table.size())) return 0;
  return table[x11_keycode];
}

}  // namespace HostKeys
