// The machine side of the main window's "Reset" and "Reset2" (also F1 and F2).
#pragma once

namespace ResetActions {

// A machine reset at the next instruction boundary.
void Reset();

// Marks RAM byte 0x0B22 with 0xFF first, which the TVC firmware reads after the reset.
void Reset2();

}  // namespace ResetActions
