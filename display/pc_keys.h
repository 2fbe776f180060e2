// PC keys by position (X11 key codes) to the virtual-key codes the keyboard matrix is mapped by.
#pragma once

#include <cstdint>

namespace PcKeys {

// The virtual-key code of a key by its X11 key code, or 0 for a key without one.
int VirtualKeyOfKeycode(uint32_t keycode);

}  // namespace PcKeys
