// What the main window's menu items do to the machine; the window only calls these and gives focus.
#pragma once

namespace Menu {

// Each of these checks the system ROM images the new setting powers on with first: when one
// cannot be read it is named and the setting and the running machine stay as they were.
// "I/O card n" (0 to 3): toggle, then CPU reset and power-on.
void ToggleIoCard(int card);
void Toggle32K();                  // "32K": toggle, then power-on
void ToggleBasic();                // "Basic 2.2": toggle, then power-on

// "Undocumented": the undocumented opcode groups follow the new check mark.
void SetUndocumented(bool checked);

// "Pause": un-checking resumes the machine (running the loop here when none is active);
// checking stops it. Either way the Speed menu then shows "Normal".
void PauseClick();

// "0.5x", "Normal" and "2x" (items 2 to 4): toggle, the other speed items unchecked; "Normal" and
// "2x" set the Z80 monitor's speed bar to 2 and 4.
void SpeedClick(int item);

}  // namespace Menu
