// On-screen keys: the main window's key handlers, called as for a key with no modifier.
#include "tools/onscreen_keys.h"

#include "display/keyboard.h"

namespace Tools {

std::string OnScreenKeyCaption(int label) { return std::string(1, static_cast<char>(OnScreenKeyCode(label))); }

void PressOnScreenKey(int key_code) { Keyboard::picd_KeyDown(key_code, 0); }

void ReleaseOnScreenKey(int key_code) { Keyboard::picd_KeyUp(key_code, 0); }

}  // namespace Tools
