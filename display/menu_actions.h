// What the main window's menu items do to the machine; the window only calls these and gives focus.
#pragma once

namespace Menu {

// "I/O card n" (0 to 3): toggle, then CPU reset and power-on.
void ToggleIoCard(int card);
void Toggle32K();                  // "32K": toggle, then power-on
void ToggleBasic();                // "Basic 2.2": toggle, then power-on

// "Undocumented": the undocumented opcode groups follow the new check mark.
void SetUndocumented(bool checked);

// "Pause": un-checking resumes the machine (running the loop here when none is active);
// checking stops it. Either way the Speed menu then shows "Normal".
void PauseClick();

}  // namespace Menu
