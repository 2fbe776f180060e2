// The keyboard matrix: host key events (Windows virtual-key codes) into KeyMatrix bits.
#pragma once

#include <cstdint>
#include <optional>

namespace Keyboard {

// Modifier mask of a key event: 1 Shift, 2 Ctrl, 4 Alt, added together.
constexpr int kShift = 1;
constexpr int kCtrl = 2;
constexpr int kAlt = 4;

constexpr int kF1 = 112;   // requests "Reset"
constexpr int kF2 = 113;   // requests "Reset2"

struct MatrixBit {
  int row;
  uint8_t mask;
};

// The matrix position of a virtual-key code, nothing for an unmapped key.
std::optional<MatrixBit> KeyPosition(int key_code);

// Key down on the screen: sets the key's bit. key_code becomes 0 when the key is consumed, so
// the window does not handle it further; Alt alone, F1 and F2 leave it for the window.
void picd_KeyDown(int& key_code, int shift);

// Key up: clears the key's bit whatever the modifiers.
void picd_KeyUp(int key_code, int shift);

// Focus gained or lost, or a click on the screen: every key counts as released.
void ReleaseAll();

}  // namespace Keyboard
