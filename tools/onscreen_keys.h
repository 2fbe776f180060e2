// The Tools window's on-screen TVC keyboard: 64 key labels and "Enter", pressed as PC key codes
// through the main window's keyboard handlers with no modifier.
#pragma once

#include <string>

namespace Tools {

constexpr int kOnScreenKeysCount = 64;
constexpr int kEnterKeyCode = 13;

// Key label i carries the character i + 32 (" " to "_") and presses the PC key with that code.
constexpr int OnScreenKeyCode(int label) { return label + 32; }
std::string OnScreenKeyCaption(int label);

void PressOnScreenKey(int key_code);
void ReleaseOnScreenKey(int key_code);

}  // namespace Tools
