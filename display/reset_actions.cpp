// Reset requests of the main window's menu bar.
#include "display/reset_actions.h"

#include "machine/state.h"

namespace ResetActions {

void Reset() { z80::ResetReq = 1; }

void Reset2() {
  z80::Mem[0x0B22] = 0xFF;   // RAM U0 itself, whatever page 0 shows
  z80::ResetReq = 1;
}

}  // namespace ResetActions
