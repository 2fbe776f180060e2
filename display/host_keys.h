// Host key events into the Windows virtual-key codes that the key map uses.
#pragma once

#include <string_view>

namespace HostKeys {

// The host layouts whose keys differ in their codes: the Hungarian one (the TVC's own) gives each key
// the code of its symbol as Windows' Hungarian layout does; every other layout goes by the key's
// position on a US keyboard.
enum class Layout { kUsPositions, kHungarian };

// The layout that a keyboard group's name stands for ("Hungarian", "Hungarian (QWERTY)", ...).
Layout LayoutNamed(std::string_view group_name);

// symbol: the character code of the letter or digit the key stands for (A-Z, a-z, 0-9), whatever
// Shift and Ctrl do to its text, else 0; x11_keycode: the hardware keycode of the event (evdev
// code + 8, 0 when unknown). Letters and digits go by their symbol, as Windows reports them; every
// other key by its position in the layout. Returns 0 for a key with no virtual-key code.
int VirtualKey(int symbol, int x11_keycode, Layout layout);

}  // namespace HostKeys
