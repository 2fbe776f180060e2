// Host key events into the Windows virtual-key codes that the key map uses.
#pragma once

namespace HostKeys {

// symbol: the character code of the key's symbol when it is a letter or a digit (A-Z, a-z, 0-9),
// else 0; x11_keycode: the hardware keycode of the event (evdev code + 8, 0 when unknown).
// Letters and digits go by their symbol, as Windows reports them; every other key by its
// position on a US keyboard. Returns 0 for a key with no virtual-key code.
int VirtualKey(int symbol, int x11_keycode);

}  // namespace HostKeys
