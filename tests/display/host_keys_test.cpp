// Host key events to virtual-key codes: letters and digits by symbol, the rest by position.
#include <gtest/gtest.h>

#include "display/host_keys.h"
#include "display/keyboard.h"

TEST(HostKeys, SymbolsAndPositions) {
  struct Case {
    const char* what;
    int symbol, keycode, expected;
  };
  const Case cases[] = {
      {"A by symbol", 'A', 38, 65},
      {"a lower case", 'a', 38, 65},
      {"Z on a German layout sits at Y's place", 'Z', 29, 90},
      {"digit by symbol", '7', 16, 55},
      {"Shift+1 gives '!': by position", 0, 10, 49},
      {"letter of another script: by position", 0, 24, 81},
      {"minus", 0, 20, 189},
      {"equals", 0, 21, 187},
      {"[ and ]", 0, 34, 219},
      {"semicolon", 0, 47, 186},
      {"apostrophe", 0, 48, 222},
      {"grave", 0, 49, 192},
      {"backslash", 0, 51, 220},
      {"102nd key", 0, 94, 226},
      {"comma", 0, 59, 188},
      {"slash", 0, 61, 191},
      {"right Shift", 0, 62, 16},
      {"right Alt", 0, 108, 18},
      {"keypad Enter", 0, 104, 13},
      {"keypad minus", 0, 82, 109},
      {"F1", 0, 67, Keyboard::kF1},
      {"F2", 0, 68, Keyboard::kF2},
      {"F10", 0, 76, 121},
      {"End", 0, 115, 35},
      {"Left", 0, 113, 37},
      {"no keycode and no symbol", 0, 0, 0},
      {"keycode beyond the table", 0, 300, 0},
      {"negative keycode", 0, -5, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(HostKeys::VirtualKey(c.symbol, c.keycode), c.expected) << c.what;
}

TEST(HostKeys, EveryPositionOfAUsKeyboardReachesTheMatrix) {
  // The keycodes of the TVC's 71 keys on a PC keyboard, symbol unknown: all land on a matrix bit.
  const int keycodes[] = {10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,  22,  24,  25,
                          26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  40,
                          41,  42,  43,  44,  45,  46,  47,  48,  49,  50,  51,  52,  53,  54,  55,
                          56,  57,  58,  59,  60,  61,  63,  64,  65,  66,  71,  72,  73,  74,  75,
                          76,  82,  86,  94,  106, 111, 113, 114, 115, 116, 118};
  int bits = 0;
  for (int keycode : keycodes) {
    const auto position = Keyboard::KeyPosition(HostKeys::VirtualKey(0, keycode));
    EXPECT_TRUE(position.has_value()) << keycode;
    bits += position.has_value();
  }
  EXPECT_EQ(bits, 71);
}
