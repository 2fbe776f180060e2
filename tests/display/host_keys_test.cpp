// Host key events to virtual-key codes: letters and digits by symbol, the rest by position in the
// layout (US positions, or the Hungarian layout's own codes).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "display/host_keys.h"
#include "display/keyboard.h"

namespace {

using HostKeys::Layout;

// The keycodes of the TVC's 71 keys on a PC keyboard: the digit row, the letter rows with the keys
// beside them, Shift, Ctrl, Alt, Space, Caps Lock, F5 to F10, the keypad's - + * /, End, Insert and
// the arrows.
constexpr int kTvcKeycodes[] = {10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,  22,  24,  25,
                                26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  40,
                                41,  42,  43,  44,  45,  46,  47,  48,  49,  50,  51,  52,  53,  54,  55,
                                56,  57,  58,  59,  60,  61,  63,  64,  65,  66,  71,  72,  73,  74,  75,
                                76,  82,  86,  94,  106, 111, 113, 114, 115, 116, 118};

// The letter or digit that a key gives without Shift, 0 for the others.
int UnshiftedSymbol(int keycode, Layout layout) {
  const bool hungarian = layout == Layout::kHungarian;
  if (keycode == 49) return hungarian ? '0' : 0;
  if (keycode == 19) return hungarian ? 0 : '0';
  if (keycode >= 10 && keycode <= 18) return '1' + keycode - 10;
  const auto in = [keycode](int first, const char* letters) {
    const int index = keycode - first;
    return index >= 0 && index < static_cast<int>(std::char_traits<char>::length(letters)) ? letters[index] : 0;
  };
  const char* top = hungarian ? "qwertzuiop" : "qwertyuiop";
  const char* bottom = hungarian ? "yxcvbnm" : "zxcvbnm";
  if (const int letter = in(24, top) | in(38, "asdfghjkl") | in(52, bottom)) return letter;
  return 0;
}

}  // namespace

TEST(HostKeys, CodesByLayout) {
  // A US layout by position (letters and digits by symbol); the Hungarian layout with the codes of
  // its keys' symbols where they differ from the US place.
  constexpr Layout kUs = Layout::kUsPositions;
  constexpr Layout kHu = Layout::kHungarian;
  struct Case {
    Layout layout;
    const char* what;
    int symbol, keycode, expected;
  };
  const Case cases[] = {
      {kUs, "A by symbol", 'A', 38, 65},
      {kUs, "a lower case", 'a', 38, 65},
      {kUs, "Z on a German layout sits at Y's place", 'Z', 29, 90},
      {kUs, "digit by symbol", '7', 16, 55},
      {kUs, "Shift+1 gives '!': by position", 0, 10, 49},
      {kUs, "letter of another script: by position", 0, 24, 81},
      {kUs, "minus", 0, 20, 189},
      {kUs, "equals", 0, 21, 187},
      {kUs, "[ and ]", 0, 34, 219},
      {kUs, "semicolon", 0, 47, 186},
      {kUs, "apostrophe", 0, 48, 222},
      {kUs, "grave", 0, 49, 192},
      {kUs, "backslash", 0, 51, 220},
      {kUs, "102nd key", 0, 94, 226},
      {kUs, "comma", 0, 59, 188},
      {kUs, "slash", 0, 61, 191},
      {kUs, "right Shift", 0, 62, 16},
      {kUs, "right Alt", 0, 108, 18},
      {kUs, "keypad Enter", 0, 104, 13},
      {kUs, "keypad minus", 0, 82, 109},
      {kUs, "F1", 0, 67, Keyboard::kF1},
      {kUs, "F2", 0, 68, Keyboard::kF2},
      {kUs, "F10", 0, 76, 121},
      {kUs, "End", 0, 115, 35},
      {kUs, "Left", 0, 113, 37},
      {kUs, "no keycode and no symbol", 0, 0, 0},
      {kUs, "keycode beyond the table", 0, 300, 0},
      {kUs, "negative keycode", 0, -5, 0},
      {kHu, "0 left of 1", '0', 49, 48},
      {kHu, "Shift+0 gives a section sign", 0, 49, 48},
      {kHu, "o with diaeresis right of 9", 0, 19, 192},
      {kHu, "u with diaeresis", 0, 20, 191},
      {kHu, "o with acute", 0, 21, 187},
      {kHu, "o with double acute", 0, 34, 219},
      {kHu, "u with acute", 0, 35, 221},
      {kHu, "e with acute", 0, 47, 186},
      {kHu, "a with acute", 0, 48, 222},
      {kHu, "u with double acute", 0, 51, 220},
      {kHu, "i with acute left of Y", 0, 94, 226},
      {kHu, "comma", 0, 59, 188},
      {kHu, "period", 0, 60, 190},
      {kHu, "minus right of the period", 0, 61, 189},
      {kHu, "Z by symbol", 'Z', 29, 90},
      {kHu, "Y by symbol", 'y', 52, 89},
      {kHu, "Z in the Hungarian place", 0, 29, 90},
      {kHu, "Y in the Hungarian place", 0, 52, 89},
      {kHu, "QWERTY variant: its Y by symbol", 'Y', 29, 89},
      {kHu, "digit by symbol", '1', 10, 49},
      {kHu, "Shift+1 by position", 0, 10, 49},
      {kHu, "keys outside the character block as on US", 0, 115, 35},
      {kHu, "keycode beyond the table", 0, 256, 0},
      {kHu, "negative keycode", 0, -1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HostKeys::VirtualKey(c.symbol, c.keycode, c.layout), c.expected)
        << (c.layout == kHu ? "Hungarian: " : "US: ") << c.what;
}

TEST(HostKeys, EveryLayoutReachesAllSeventyOnePositions) {
  // Each key once, as typed and with Shift held (when a digit's symbol is another character): the
  // same code both ways, so a key is released with the code it was pressed with, and 71 positions.
  for (Layout layout : {Layout::kUsPositions, Layout::kHungarian}) {
    std::set<std::pair<int, int>> reached;
    for (int keycode : kTvcKeycodes) {
      const int typed = HostKeys::VirtualKey(UnshiftedSymbol(keycode, layout), keycode, layout);
      EXPECT_EQ(HostKeys::VirtualKey(0, keycode, layout), typed) << static_cast<int>(layout) << " " << keycode;
      const auto position = Keyboard::KeyPosition(typed);
      EXPECT_TRUE(position.has_value()) << static_cast<int>(layout) << " " << keycode;
      if (position) reached.emplace(position->row, position->mask);
    }
    EXPECT_EQ(reached.size(), 71u) << static_cast<int>(layout);
  }
}

TEST(HostKeys, LayoutByGroupName) {
  const std::pair<const char*, Layout> cases[] = {
      {"Hungarian", Layout::kHungarian},
      {"Hungarian (QWERTY)", Layout::kHungarian},
      {"Hungarian (QWERTZ, 101-key, comma, dead keys)", Layout::kHungarian},
      {"English (US)", Layout::kUsPositions},
      {"German", Layout::kUsPositions},
      {"", Layout::kUsPositions},
  };
  for (const auto& [name, layout] : cases) EXPECT_EQ(HostKeys::LayoutNamed(name), layout) << name;
}
